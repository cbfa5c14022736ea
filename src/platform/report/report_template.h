#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The in-memory form of a template file (docs/report-templates.md). Every length is in twips
// (1/1440 inch), whatever unit the file used.
namespace report {

enum class ParamType { Text, Number, Boolean, Date };

struct ParameterField
{
    QString name;
    ParamType type = ParamType::Text;
    QVariant defaultValue; // invalid: none
};

// A reference inside a text or a condition: a field of the current row, a parameter
// ("?Name"), a special value ("@PageNumber") or a total ("sum(Field)", "count()").
struct Reference
{
    enum Kind { Field, Parameter, Special, Sum, Count };
    Kind kind = Field;
    QString name;
    QString format;
};

// A text is a run of literal pieces and references: "Page {@PageNumber} of {@PageCount}".
struct TextPart
{
    bool literal = true;
    QString text;
    Reference ref;
};

// "[not] reference [= or <> literal]"; an empty condition is never true.
struct Condition
{
    bool present = false;
    bool negate = false;
    Reference ref;
    QString op; // "", "=", "<>"
    QString literal;
};

struct ReportObject
{
    enum Kind { Text, Line, Box, Picture, Subreport };
    Kind kind = Text;
    QRectF rect;
    QLineF line;
    QVector<TextPart> text;
    QFont font;
    int align = 0; // Qt::Alignment plus Qt::TextWordWrap
    bool canGrow = false;
    bool whole = false; // wraps and shrinks to print whole, never cut (names, numbers)
    double lineWidth = 20; // twips
    QColor color = Qt::black;
    QColor fill; // invalid: none
    QImage image;
    QString subreport; // name of the sub-report
    QVector<QPair<QString, Reference>> links; // sub-report parameter ← parent value
    Condition suppressIf;
};

struct Band
{
    bool present = false;
    double height = 0;
    QVector<ReportObject> objects;
    Condition suppressIf;
    bool newPageBefore = false;
    bool newPageAfter = false;
    // Report footer only: when it would not fit under the last row, the last row goes to the
    // next page with it, so totals and signatures never stand alone on a page.
    bool keepWithLastRow = false;
};

struct Group
{
    QString field;
    QString treeFormat; // format of the group value in the viewer's tree
    Band header;
    Band footer;
};

struct DataSource
{
    enum Kind { None, Procedure, Query };
    Kind kind = None;
    QString text; // "DB..procedure" or the T-SQL query
    QStringList arguments; // parameter names, in binding order
};

struct Template
{
    QString name;
    QString path;
    QVector<ParameterField> parameters;
    DataSource data;
    QMap<QString, QString> subreports; // lower-case name → template file name
    QStringList subreportNames; // as written
    QSizeF pageSize; // twips, orientation applied
    QMarginsF margins; // twips
    Band reportHeader, pageHeader, detail, pageFooter, reportFooter;
    QVector<Group> groups;
};

// Reads a template file; `folder` is where its pictures and sub-report files live.
// Throws ReportError with a description naming the file and the fault.
Template loadTemplate(const QString &path, const QString &folder);
Template parseTemplate(const QByteArray &json, const QString &name, const QString &folder);

// The file of `name` in `folder`, matched case-insensitively. Throws ReportError for a name
// that could leave the folder (path separator, "..") or that is not there.
// `what` names the kind of file in the message ("report template", "picture").
QString resolveTemplateFile(const QString &folder, const QString &name,
                            const QString &what = QStringLiteral("report template"));

QVector<TextPart> parseText(const QString &text);
Reference parseReference(const QString &text);
Condition parseCondition(const QString &text);

} // namespace report
