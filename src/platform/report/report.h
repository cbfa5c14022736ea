#pragma once

#include "platform/report/report_document.h"
#include "platform/report/report_template.h"

#include <QDateTime>
#include <QVariantList>
#include <map>
#include <memory>

class QPrinter;

namespace data {
class Connection;
class Recordset;
} // namespace data

namespace report {

// An opened report template with its parameter values: what the report runner opens, fills,
// prints or hands to a viewer. Data is read through the connection it is given, when it is
// rendered. Errors are thrown as ReportError (template, values, printer) or data::DbError.
class Report
{
public:
    // Opens the template `name` ("Charge_Slip_New.RPT", any case) of `reportsFolder`, and its
    // sub-reports. A name with a path separator or ".." is refused.
    static std::shared_ptr<Report> open(const QString &reportsFolder, const QString &name,
                                        data::Connection *connection);
    ~Report();

    QString name() const { return m_template.name; }
    const Template &templ() const { return m_template; }

    // The two report-level texts: the hospital's name and its first address line.
    void setReportTexts(const QString &hospitalName, const QString &hospitalAddress);
    QString hospitalName() const { return m_texts[0]; }
    QString hospitalAddress() const { return m_texts[1]; }

    // Fills the parameter fields in template order: value i goes to field i. Values beyond the
    // fields are dropped; fields beyond the values keep no value (the template's default, else
    // NULL). An empty list sets no field. Throws when a value does not suit its field's type.
    void setParameterValues(const QVariantList &values);
    QStringList parameterNames() const;
    bool isParameterSet(const QString &name) const;
    // The value used when rendering: the one set, else the default, else NULL.
    QVariant parameterValue(const QString &name) const;
    // Fields without a value and without a default.
    QStringList missingParameters() const;

    // The engine's one yes/no option: whether a viewer may ask for missing parameter values.
    // The engine itself never prompts; the runner switches it off before a direct print.
    void setParameterPrompting(bool on) { m_prompting = on; }
    bool parameterPrompting() const { return m_prompting; }

    // The sub-reports the template names, and one of them (any case) to fill its own
    // parameter fields. Throws for an unknown name.
    QStringList subreportNames() const { return m_template.subreportNames; }
    Report &subreport(const QString &name);

    // The date and time printed by "@PrintDate"/"@PrintTime"; the clock when not set.
    void setPrintDateTime(const QDateTime &when) { m_printDateTime = when; }

    // Reads the data and lays out every page.
    std::shared_ptr<const Document> render() const;
    // Prints on the printer as it is set up, without a dialog: page size and orientation come
    // from the template, the origin is the paper's corner so pre-printed forms line up.
    void print(QPrinter &printer) const;
    // Prints on the system's default printer without a dialog.
    void printToDefaultPrinter() const;
    void renderPdf(const QString &path) const;

private:
    friend class Layout;

    Report(Template t, QString folder, data::Connection *connection, int depth);
    int parameterIndex(const QString &name) const; // -1 when unknown
    QVariantList effectiveValues() const;
    QVariant coerce(int index, const QVariant &value) const;
    data::Recordset fetch(const QVariantList &values) const;
    const Report *subreportFor(const QString &name) const;

    Template m_template;
    QString m_folder;
    data::Connection *m_connection = nullptr;
    QString m_texts[2];
    QVariantList m_values; // invalid: not set
    QVector<bool> m_set;
    bool m_prompting = true;
    std::map<QString, std::unique_ptr<Report>> m_subreports; // lower-case name
    QDateTime m_printDateTime;
};

// Prints a rendered report on the printer without a dialog: page size and orientation from the
// report, origin at the paper's corner.
void printDocument(const Document &document, QPrinter &printer, const QString &docName);

} // namespace report
