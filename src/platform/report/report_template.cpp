/*
 * Turns the JSON text of a report template into a Template with its lengths in twips.
 * loadTemplate() reads the file and hands its bytes to parseTemplate(), which runs a Reader over
 * the parsed JSON. Reader::read() must settle the unit and the base font first, because the page,
 * the bands and their objects are measured and styled with them. Texts and conditions are split
 * into references during loading, so a malformed one stops the load instead of showing up while
 * printing. Faults leave parseTemplate() as a ReportError that carries the template's name.
 */
#include "platform/report/report_template.h"

#include "platform/report/report_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <nlohmann/json.hpp>

namespace report {

using json = nlohmann::json;

namespace {

// An inch is 1440 twips and 25.4 mm, so 10 mm comes to about 567 twips.
constexpr double TwipsPerMm = 1440.0 / 25.4;
constexpr double TwipsPerPoint = 20.0;

// parseReference() accepts only these names after "@", in any case; another name stops the load.
const QStringList &specialNames()
{
    static const QStringList names {"PageNumber",   "PageCount",       "PrintDate",   "PrintTime",
                                    "HospitalName", "HospitalAddress", "RecordNumber"};
    return names;
}

// Throws a json exception when the value is not a string; parseTemplate() turns that into a
// ReportError, so callers need no type check of their own.
QString qs(const json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Reads the parts of a template; every fault names the section it was found in.
class Reader
{
public:
    Reader(const json &root, const QString &folder) : m_root(root), m_folder(folder) { }

    Template read(const QString &name);

private:
    double length(const json &obj, const char *key, double fallback = 0) const;
    QFont font(const json &obj, const QFont &base) const;
    QVector<ParameterField> parameters() const;
    DataSource data() const;
    void page(Template &t) const;
    Band band(const json &obj, const QString &where) const;
    ReportObject object(const json &obj, const QString &where) const;
    void checkKeys(const json &obj, std::initializer_list<const char *> keys,
                   const QString &where) const;

    // Held by reference: the parsed JSON must outlive the Reader, which parseTemplate() ensures by
    // keeping both in one scope.
    const json &m_root;
    QString m_folder;
    // Twips per unit of the file. read() changes it to 1 for a file in twips, before the first
    // length is read.
    double m_unit = TwipsPerMm;
    // The template's own font, from which each text object starts; a text object's "font" changes
    // only the keys it gives.
    QFont m_font;
};

// Refuses a key that is not in the list, so that a misspelt "heigth" fails the load instead of
// quietly leaving the height at its default. A new template key therefore has to be added to the
// matching list as well as read.
void Reader::checkKeys(const json &obj, std::initializer_list<const char *> keys,
                       const QString &where) const
{
    if (!obj.is_object())
        throw ReportError(QStringLiteral("%1 must be an object.").arg(where));
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char *k) { return it.key() == k; }))
            throw ReportError(QStringLiteral("Unknown key \"%1\" in %2.")
                                  .arg(QString::fromStdString(it.key()), where));
    }
}

// Converts with the file's unit: 25.4 in a millimetre file gives 1440. The fallback is returned as
// it is, so callers must pass it in twips already.
double Reader::length(const json &obj, const char *key, double fallback) const
{
    if (!obj.contains(key))
        return fallback;
    return obj.at(key).get<double>() * m_unit;
}

// Works on a copy of `base`, so whatever the "font" object leaves out is inherited. A size is
// given in points and becomes a pixel size in twips: 9 points are 180.
QFont Reader::font(const json &obj, const QFont &base) const
{
    QFont f = base;
    if (!obj.contains("font"))
        return f;
    const json &spec = obj.at("font");
    checkKeys(spec, {"family", "size", "bold", "italic", "underline"}, QStringLiteral("a font"));
    if (spec.contains("family"))
        f.setFamily(qs(spec.at("family")));
    // Fonts are sized in twips so that text measures the same on every device.
    if (spec.contains("size"))
        f.setPixelSize(qRound(spec.at("size").get<double>() * TwipsPerPoint));
    f.setBold(spec.value("bold", f.bold()));
    f.setItalic(spec.value("italic", f.italic()));
    f.setUnderline(spec.value("underline", f.underline()));
    return f;
}

ParamType paramType(const QString &name)
{
    const QString t = name.toLower();
    if (t == u"text")
        return ParamType::Text;
    if (t == u"number")
        return ParamType::Number;
    if (t == u"boolean" || t == u"yesno")
        return ParamType::Boolean;
    if (t == u"date")
        return ParamType::Date;
    throw ReportError(QStringLiteral("Unknown parameter type \"%1\".").arg(name));
}

QVector<ParameterField> Reader::parameters() const
{
    QVector<ParameterField> fields;
    for (const json &p : m_root.value("parameters", json::array())) {
        checkKeys(p, {"name", "type", "default"}, QStringLiteral("a parameter field"));
        ParameterField field;
        field.name = qs(p.at("name"));
        field.type = paramType(p.contains("type") ? qs(p.at("type")) : QStringLiteral("text"));
        // The JSON type of the default decides how it is stored, not the declared parameter type:
        // a number becomes a double, and a date stays the text it was written as. A null, list or
        // object leaves the default invalid, which means none.
        if (p.contains("default")) {
            const json &d = p.at("default");
            if (d.is_boolean())
                field.defaultValue = d.get<bool>();
            else if (d.is_number())
                field.defaultValue = d.get<double>();
            else if (d.is_string())
                field.defaultValue = qs(d);
        }
        fields.append(field);
    }
    return fields;
}

// Without "data" the source keeps its default kind, None.
DataSource Reader::data() const
{
    DataSource source;
    if (!m_root.contains("data"))
        return source;
    const json &d = m_root.at("data");
    checkKeys(d, {"procedure", "query", "arguments"}, QStringLiteral("\"data\""));
    // The two tests are equal when both keys are there or when neither is, and both cases are
    // refused.
    if (d.contains("procedure") == d.contains("query"))
        throw ReportError(QStringLiteral("\"data\" needs either a procedure or a query."));
    source.kind = d.contains("procedure") ? DataSource::Procedure : DataSource::Query;
    source.text = qs(d.contains("procedure") ? d.at("procedure") : d.at("query"));
    if (d.contains("arguments")) {
        // A leading "?" is optional and dropped, so "?Ward" and "Ward" name the same parameter. An
        // empty list binds nothing, unlike a missing one.
        for (const json &a : d.at("arguments")) {
            QString arg = qs(a);
            source.arguments.append(arg.startsWith(u'?') ? arg.mid(1) : arg);
        }
    } else {
        // With no "arguments" every declared parameter is bound in the order of its declaration,
        // so reordering "parameters" reorders what the procedure or query receives.
        for (const json &p : m_root.value("parameters", json::array()))
            source.arguments.append(qs(p.at("name")));
    }
    return source;
}

// Fills in the page size and margins; needs m_unit to be set. An explicit width or height takes
// the place of a named size, and giving just one of them leaves the other at 0, which the size
// check below refuses.
void Reader::page(Template &t) const
{
    const json spec = m_root.value("page", json::object());
    checkKeys(spec, {"size", "width", "height", "orientation", "margins"},
              QStringLiteral("\"page\""));
    QSizeF size;
    if (spec.contains("width") || spec.contains("height")) {
        size = QSizeF(length(spec, "width"), length(spec, "height"));
    } else {
        const QString name = spec.contains("size") ? qs(spec.at("size")) : QStringLiteral("A4");
        QPageSize::PageSizeId id = QPageSize::A4;
        if (name.compare(u"Letter", Qt::CaseInsensitive) == 0)
            id = QPageSize::Letter;
        else if (name.compare(u"Legal", Qt::CaseInsensitive) == 0)
            id = QPageSize::Legal;
        else if (name.compare(u"A5", Qt::CaseInsensitive) == 0)
            id = QPageSize::A5;
        else if (name.compare(u"A4", Qt::CaseInsensitive) != 0)
            throw ReportError(QStringLiteral("Unknown page size \"%1\".").arg(name));
        // Qt gives the size in points: Letter is 612 x 792, which becomes 12240 x 15840 twips.
        size = QPageSize(id).size(QPageSize::Point) * TwipsPerPoint;
    }
    if (size.width() <= 0 || size.height() <= 0)
        throw ReportError(QStringLiteral("The page needs a width and a height."));
    // Swaps explicit sizes as well as named ones, so a landscape page is written with its portrait
    // width and height: 100 by 200 becomes 200 by 100.
    if (spec.value("orientation", std::string("portrait")) == "landscape")
        size.transpose();
    t.pageSize = size;
    const json m = spec.value("margins", json::object());
    checkKeys(m, {"left", "top", "right", "bottom"}, QStringLiteral("the page margins"));
    // Ten millimetres whatever unit the file uses. It applies side by side to a margin that is
    // left out; a margin written as 0 stays 0.
    const double fallback = 10 * TwipsPerMm;
    t.margins = QMarginsF(m.contains("left") ? length(m, "left") : fallback,
                          m.contains("top") ? length(m, "top") : fallback,
                          m.contains("right") ? length(m, "right") : fallback,
                          m.contains("bottom") ? length(m, "bottom") : fallback);
}

// Packs both alignments and the wrap flag into the one int that ReportObject::align holds. A word
// it does not know falls back to left or top without an error.
int alignment(const json &obj)
{
    int flags = 0;
    const std::string h = obj.value("align", std::string("left"));
    flags |= h == "center" ? Qt::AlignHCenter : h == "right" ? Qt::AlignRight : Qt::AlignLeft;
    const std::string v = obj.value("valign", std::string("top"));
    flags |= v == "middle" ? Qt::AlignVCenter : v == "bottom" ? Qt::AlignBottom : Qt::AlignTop;
    if (obj.value("wrap", false))
        flags |= Qt::TextWordWrap;
    return flags;
}

// The fallback is not checked and may be an invalid colour; that is how a box without "fill" ends
// up with none. A colour that is written but not understood stops the load.
QColor color(const json &obj, const char *key, const QColor &fallback)
{
    if (!obj.contains(key))
        return fallback;
    QColor c(qs(obj.at(key)));
    if (!c.isValid())
        throw ReportError(QStringLiteral("Unknown colour \"%1\".").arg(qs(obj.at(key))));
    return c;
}

// Reads the geometry, condition, colour and line width first, whatever the type, and then lets the
// type's branch check the keys. A key that does not belong to the type, such as "fill" on a text,
// is thus still refused although the shared values have been read by then.
ReportObject Reader::object(const json &obj, const QString &where) const
{
    ReportObject o;
    const std::string type = obj.value("type", std::string());
    const QRectF rect(length(obj, "x"), length(obj, "y"), length(obj, "width"),
                      length(obj, "height"));
    o.rect = rect;
    o.suppressIf = parseCondition(QString::fromStdString(obj.value("suppressIf", std::string())));
    o.color = color(obj, "color", Qt::black);
    // Line widths are in points even in a millimetre file: 0.5 gives 10 twips, and the default of
    // 1 gives 20.
    o.lineWidth = obj.value("lineWidth", 1.0) * TwipsPerPoint;
    if (type == "text") {
        checkKeys(obj,
                  {"type", "x", "y", "width", "height", "text", "font", "align", "valign", "wrap",
                   "canGrow", "whole", "color", "suppressIf"},
                  where);
        o.kind = ReportObject::Text;
        o.text = parseText(obj.contains("text") ? qs(obj.at("text")) : QString());
        o.font = font(obj, m_font);
        o.align = alignment(obj);
        o.canGrow = obj.value("canGrow", false);
        o.whole = obj.value("whole", false);
        // Growing implies wrapping, so "canGrow" turns word wrap on even where "wrap" is false or
        // missing.
        if (o.canGrow)
            o.align |= Qt::TextWordWrap;
    } else if (type == "line") {
        checkKeys(obj, {"type", "x", "y", "x2", "y2", "lineWidth", "color", "suppressIf"}, where);
        o.kind = ReportObject::Line;
        // A missing end coordinate repeats the start, so giving only "x2" draws a horizontal line
        // and only "y2" a vertical one. The fallbacks come from `rect` and are already in twips.
        o.line
            = QLineF(rect.x(), rect.y(), length(obj, "x2", rect.x()), length(obj, "y2", rect.y()));
    } else if (type == "box") {
        checkKeys(obj,
                  {"type", "x", "y", "width", "height", "lineWidth", "color", "fill", "suppressIf"},
                  where);
        o.kind = ReportObject::Box;
        o.fill = color(obj, "fill", QColor());
    } else if (type == "picture") {
        checkKeys(obj, {"type", "x", "y", "width", "height", "file", "suppressIf"}, where);
        o.kind = ReportObject::Picture;
        // The picture is found and decoded now, so a missing or unreadable file fails the load and
        // the object carries its image with it.
        const QString file
            = resolveTemplateFile(m_folder, qs(obj.at("file")), QStringLiteral("picture"));
        if (!o.image.load(file))
            throw ReportError(QStringLiteral("The picture \"%1\" cannot be read.").arg(file));
    } else if (type == "subreport") {
        checkKeys(obj, {"type", "x", "y", "width", "height", "name", "links", "suppressIf"}, where);
        o.kind = ReportObject::Subreport;
        o.subreport = qs(obj.at("name"));
        // Each key is a parameter of the sub-report and each value a bare reference, without the
        // braces used in texts: "?Ward" passes on a parameter, "Ward" a field.
        const json links = obj.value("links", json::object());
        for (auto it = links.begin(); it != links.end(); ++it)
            o.links.append({QString::fromStdString(it.key()), parseReference(qs(it.value()))});
    } else {
        throw ReportError(QStringLiteral("Unknown object type \"%1\" in %2.")
                              .arg(QString::fromStdString(type), where));
    }
    return o;
}

// A null stands for a band that is not there, and `present` stays false. An empty object {} is
// different: it gives a present band with no height and no objects.
Band Reader::band(const json &obj, const QString &where) const
{
    Band b;
    if (obj.is_null())
        return b;
    checkKeys(
        obj,
        {"height", "objects", "suppressIf", "newPageBefore", "newPageAfter", "keepWithLastRow"},
        where);
    b.present = true;
    b.height = length(obj, "height");
    b.suppressIf = parseCondition(QString::fromStdString(obj.value("suppressIf", std::string())));
    b.newPageBefore = obj.value("newPageBefore", false);
    b.newPageAfter = obj.value("newPageAfter", false);
    b.keepWithLastRow = obj.value("keepWithLastRow", false);
    for (const json &o : obj.value("objects", json::array()))
        b.objects.append(object(o, where));
    return b;
}

Template Reader::read(const QString &name)
{
    checkKeys(m_root,
              {"description", "units", "page", "font", "parameters", "data", "subreports",
               "reportHeader", "pageHeader", "groups", "detail", "pageFooter", "reportFooter"},
              QStringLiteral("the template"));
    // Must come before page() and the bands, since length() multiplies by m_unit.
    const std::string units = m_root.value("units", std::string("mm"));
    if (units == "twips")
        m_unit = 1.0;
    else if (units != "mm")
        throw ReportError(QStringLiteral("Unknown units \"%1\" (mm or twips).")
                              .arg(QString::fromStdString(units)));
    m_font = QFont(QStringLiteral("DejaVu Sans"));
    m_font.setPixelSize(qRound(9 * TwipsPerPoint));
    // The template's "font" is laid over the 9 point default, and the result becomes the base for
    // text objects. This has to happen before the first band is read.
    m_font = font(m_root, m_font);

    Template t;
    t.name = name;
    t.parameters = parameters();
    t.data = data();
    page(t);
    const json subs = m_root.value("subreports", json::object());
    // The JSON library keeps object keys sorted, so subreportNames follows key order and not the
    // order in the file. The map is keyed in lower case, while the list keeps the spelling as
    // written.
    for (auto it = subs.begin(); it != subs.end(); ++it) {
        const QString sub = QString::fromStdString(it.key());
        t.subreports.insert(sub.toLower(), qs(it.value()));
        t.subreportNames.append(sub);
    }
    // A missing section reads as null, which band() turns into an absent band. The quoted key is
    // the place named in error messages.
    auto section = [&](const char *key) {
        return band(m_root.value(key, json()), QStringLiteral("\"%1\"").arg(QLatin1String(key)));
    };
    t.reportHeader = section("reportHeader");
    t.pageHeader = section("pageHeader");
    t.detail = section("detail");
    t.pageFooter = section("pageFooter");
    t.reportFooter = section("reportFooter");
    // Groups keep the order of the file. "field" is required; header and footer may each be left
    // out and are then absent bands.
    for (const json &g : m_root.value("groups", json::array())) {
        checkKeys(g, {"field", "treeFormat", "header", "footer"}, QStringLiteral("a group"));
        Group group;
        group.field = qs(g.at("field"));
        group.treeFormat = QString::fromStdString(g.value("treeFormat", std::string()));
        const QString where = QStringLiteral("the group on \"%1\"").arg(group.field);
        group.header = band(g.value("header", json()), where);
        group.footer = band(g.value("footer", json()), where);
        t.groups.append(group);
    }
    return t;
}

} // namespace

// Decides the kind by the first character, then by the sum( or count( form, and takes whatever is
// left as a field name. The format is not handled here; parseText() adds it afterwards.
Reference parseReference(const QString &text)
{
    const QString t = text.trimmed();
    Reference ref;
    if (t.isEmpty())
        throw ReportError(QStringLiteral("An empty reference \"{}\"."));
    if (t.startsWith(u'?')) {
        ref.kind = Reference::Parameter;
        ref.name = t.mid(1).trimmed();
    } else if (t.startsWith(u'@')) {
        ref.kind = Reference::Special;
        ref.name = t.mid(1).trimmed();
        if (!specialNames().contains(ref.name, Qt::CaseInsensitive))
            throw ReportError(QStringLiteral("Unknown special value \"%1\".").arg(t));
    } else if (t.endsWith(u')')
               && (t.startsWith(u"sum(", Qt::CaseInsensitive)
                   || t.startsWith(u"count(", Qt::CaseInsensitive))) {
        // For "sum(Amount)" the bracket is at 3 and the length is 11, so 6 characters from
        // position 4 give "Amount". "count()" gives an empty name, which only sum() refuses.
        const qsizetype open = t.indexOf(u'(');
        ref.kind = t.startsWith(u's', Qt::CaseInsensitive) ? Reference::Sum : Reference::Count;
        ref.name = t.mid(open + 1, t.size() - open - 2).trimmed();
        if (ref.kind == Reference::Sum && ref.name.isEmpty())
            throw ReportError(QStringLiteral("sum() needs a field."));
    } else {
        ref.name = t;
    }
    return ref;
}

// Walks the text once, collecting literal characters until a reference starts. "Total
// {sum(Amount)|#,##0.00}" gives the literal "Total " and a Sum of Amount with the format
// "#,##0.00".
QVector<TextPart> parseText(const QString &text)
{
    QVector<TextPart> parts;
    QString literal;
    // Skips an empty run, so two references side by side get no blank part between them and an
    // empty text gives an empty list.
    auto flush = [&] {
        if (!literal.isEmpty())
            parts.append({true, literal, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled brace stands for one printed brace: "{{x}}" prints "{x}". This has to be
        // tested before the single "{", which would otherwise open a reference. A lone "}" is
        // plain text.
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
            literal += c;
            ++i;
        } else if (c == u'{') {
            // The first "}" ends the reference, so a format cannot contain one.
            const qsizetype close = text.indexOf(u'}', i);
            if (close < 0)
                throw ReportError(QStringLiteral("A \"{\" without \"}\" in \"%1\".").arg(text));
            const QString inner = text.mid(i + 1, close - i - 1);
            // Only the first bar separates name and format; later bars belong to the format.
            const qsizetype bar = inner.indexOf(u'|');
            TextPart part {false, {}, parseReference(bar < 0 ? inner : inner.left(bar))};
            if (bar >= 0)
                part.ref.format = inner.mid(bar + 1);
            // The literal collected so far has to go in ahead of the reference to keep the
            // printing order.
            flush();
            parts.append(part);
            // Stops on the closing brace; the loop's own step then moves past it.
            i = close;
        } else {
            literal += c;
        }
    }
    flush();
    return parts;
}

// Splits a condition without evaluating it. "not Status <> 'X'" gives negate, the field Status,
// the operator "<>" and the literal "X". Without an operator only the reference is kept, and `op`
// stays empty.
Condition parseCondition(const QString &text)
{
    Condition c;
    QString t = text.trimmed();
    if (t.isEmpty())
        return c;
    c.present = true;
    if (t.startsWith(u'!')) {
        c.negate = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(u"not ", Qt::CaseInsensitive)) {
        c.negate = true;
        t = t.mid(4).trimmed();
    }
    // "<>" is looked for before "=", so that in "Code <> 'a=b'" the equals sign inside the literal
    // is not taken for the operator.
    qsizetype at = t.indexOf(u"<>");
    c.op = at >= 0 ? QStringLiteral("<>") : QString();
    if (at < 0) {
        at = t.indexOf(u'=');
        if (at >= 0)
            c.op = QStringLiteral("=");
    }
    c.ref = parseReference(at < 0 ? t : t.left(at));
    if (at >= 0) {
        QString lit = t.mid(at + c.op.size()).trimmed();
        // Quotes go only as a matching pair, and blanks inside them survive the trimming: ' A ' in
        // quotes keeps its blanks. The length test stops a single quote character from counting as
        // its own partner.
        if (lit.size() >= 2 && (lit.startsWith(u'\'') || lit.startsWith(u'"'))
            && lit.endsWith(lit[0]))
            lit = lit.mid(1, lit.size() - 2);
        c.literal = lit;
    }
    return c;
}

// Refuses a name with a separator, a colon, ".." or a null character before the folder is looked
// at. The test for ".." covers the whole name, so "a..b" is refused too.
QString resolveTemplateFile(const QString &folder, const QString &name, const QString &what)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u"..")
        || name.contains(u':') || name.contains(QChar(0)))
        throw ReportError(
            QStringLiteral("The %1 name \"%2\" is not a plain file name.").arg(what, name));
    const QDir dir(folder);
    // Compares with the actual listing, so a name in another case is found on a case-sensitive
    // file system as well. The path returned has the spelling on disk, and the first match wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    throw ReportError(QStringLiteral("The %1 \"%2\" was not found in %3.")
                          .arg(what, name, QDir::toNativeSeparators(dir.absolutePath())));
}

// Single point where faults gain the template's name. Missing required keys and wrong types
// surface as json exceptions, while the Reader's own checks throw ReportError; callers see
// ReportError for both.
Template parseTemplate(const QByteArray &text, const QString &name, const QString &folder)
{
    try {
        const json root = json::parse(text.constData(), text.constData() + text.size());
        Reader reader(root, folder);
        return reader.read(name);
    } catch (const json::exception &e) {
        throw ReportError(QStringLiteral("The report template \"%1\" is not valid: %2")
                              .arg(name, QString::fromUtf8(e.what())));
    } catch (const ReportError &e) {
        throw ReportError(QStringLiteral("The report template \"%1\" is not valid: %2")
                              .arg(name, e.description()));
    }
}

// `folder` is searched for pictures and need not be the folder of `path`. Only this function sets
// Template::path; a template from parseTemplate() alone has it empty.
Template loadTemplate(const QString &path, const QString &folder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report template \"%1\" cannot be read: %2")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    Template t = parseTemplate(file.readAll(), QFileInfo(path).fileName(), folder);
    t.path = path;
    return t;
}

} // namespace report
