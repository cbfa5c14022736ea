/*
 * Opens report templates, takes their parameter values and lays their data out into a Document of
 * pages for a printer or a PDF file. A Report owns its template and its tree of sub-reports;
 * render() gives it to a Layout, which fetches the data and walks the rows, emitting headers,
 * details and footers and breaking pages as they fill. Sub-reports are fetched and laid out by the
 * same walk, below the band that holds them. Parameter values have to be set before rendering, as
 * they feed the query as well as the printed text.
 */
#include "platform/report/report.h"

#include "platform/data/connection.h"
#include "platform/report/report_error.h"
#include "platform/report/report_fit.h"
#include "platform/report/report_format.h"
#include "platform/values/decimal.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QMap>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <numeric>

namespace report {

namespace {

// Sub-reports may hold sub-reports, but a template naming itself must not loop.
constexpr int MaxDepth = 4;

// Stands in for the page count while pages are still being added; run() replaces it at the end.
// The private-use characters keep it from matching ordinary text.
const QString PageCountMark = QStringLiteral(u"\uE000PC\uE000");

// Twenty twips make a point, so 12240 x 15840 gives 612 x 792. A wide page is described as its
// upright size plus the landscape orientation, which turns it back. The margins are zero because
// the items' positions already include the template's margins.
QPageLayout pageLayout(const QSizeF &twips)
{
    QSizeF points = twips / 20.0;
    const bool landscape = points.width() > points.height();
    if (landscape)
        points.transpose();
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Tries plain dates first and then dates with a time, so the result holds a QDate or a QDateTime,
// or is invalid when no form fits. With slashes the month comes first: "03/04/2024" is 4 March.
QVariant parseDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const auto *form : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(form));
        if (d.isValid())
            return d;
    }
    for (const auto *form : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy h:mm:ss AP",
                             "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(form));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Layout: walks the data of a report (and of its sub-reports) and fills the pages.

class Layout
{
public:
    // Keeps references to the report and its template, so `top` must outlive the layout.
    explicit Layout(const Report &top);
    std::shared_ptr<Document> run();

private:
    // What a band is evaluated against.
    struct Scope
    {
        const Report *report = nullptr;
        QVariantList params;
        // Points into a Recordset that run() or runSubreport() holds, so a Scope must not outlive
        // that call.
        const QVector<QVariantList> *rows = nullptr;
        QHash<QString, int> columns; // lower-case field name → column
        // -1 when there is no data; fields then read as NULL.
        int row = -1;
        int begin = 0, end = 0; // rows that totals count over
        double x = 0; // left edge of the band, twips
    };

    void runBody(Scope &s, bool top);
    void emitBand(const Band &band, const Scope &s);
    double heightOf(const Band &band, const Scope &s) const;
    void keepLastRowWithFooter(const Scope &s, const QVector<QPair<int, int>> &range, int opening);
    void startPage();
    void placePageHeader();
    void finishPage();
    void appendItems(QVector<PageItem> items, double dy);
    QVector<PageItem> buildItems(const Band &band, const Scope &s, double &height) const;
    void runSubreport(const ReportObject &object, const Scope &parent);
    QVariant value(const Reference &ref, const Scope &s) const;
    QString text(const QVector<TextPart> &parts, const Scope &s) const;
    bool holds(const Condition &c, const Scope &s) const;
    Scope scopeFor(const Report &report, QVariantList params, const QVector<QVariantList> &rows,
                   const QStringList &fields) const;

    const Report &m_top;
    const Template &m_t;
    std::shared_ptr<Document> m_doc;
    Scope m_topScope;
    // Row that the page footer is evaluated on; -1 until the first group header or detail row of
    // the top report.
    int m_topLastRow = -1;
    double m_y = 0;
    // Lowest position body bands may fill, which is also where the page footer starts.
    double m_bodyBottom = 0;
    // Set once a band stands on the page. Breaks asked for by a band or by lack of room happen
    // only then, so a band taller than a page cannot cause endless empty pages.
    bool m_pageHasBody = false;
    bool m_pageHasRow = false; // a detail row stands on the page
    // A break that is owed but not yet made. The next band that prints carries it out, so a break
    // after the last band leaves no empty page behind.
    bool m_pendingBreak = false;
    QDateTime m_printTime;
    // The open group node of each level, as pointers into the document's nested tree; runBody()
    // renews them whenever a list they point into grows.
    QVector<GroupNode *> m_openNodes;
};

Layout::Layout(const Report &top)
    : m_top(top), m_t(top.m_template), m_doc(std::make_shared<Document>())
{
    // Fixed once, so every page shows the same print date and time.
    m_printTime
        = top.m_printDateTime.isValid() ? top.m_printDateTime : QDateTime::currentDateTime();
    m_doc->pageSize = m_t.pageSize;
    // For a page 15840 high with a bottom margin of 720 and a footer of 500 this is 14620.
    m_bodyBottom = m_t.pageSize.height() - m_t.margins.bottom()
        - (m_t.pageFooter.present ? m_t.pageFooter.height : 0);
}

Layout::Scope Layout::scopeFor(const Report &report, QVariantList params,
                               const QVector<QVariantList> &rows, const QStringList &fields) const
{
    Scope s;
    s.report = &report;
    s.params = std::move(params);
    s.rows = &rows;
    // Names are stored in lower case, so every look-up in `columns` has to lower its name first.
    for (int i = 0; i < fields.size(); ++i)
        s.columns.insert(fields[i].toLower(), i);
    s.row = rows.isEmpty() ? -1 : 0;
    s.begin = 0;
    s.end = int(rows.size());
    s.x = m_t.margins.left();
    return s;
}

std::shared_ptr<Document> Layout::run()
{
    // Must live until the layout is done, because m_topScope points at its rows.
    const data::Recordset data = m_top.fetch(m_top.effectiveValues());
    m_topScope = scopeFor(m_top, m_top.effectiveValues(), data.rows(), data.fieldNames());
    // The report header comes first on the first page, above the page header.
    m_doc->pages.append(Page {});
    m_y = m_t.margins.top();
    emitBand(m_t.reportHeader, m_topScope);
    // When the report header ends with a page break it has the first page to itself, without a
    // page header; startPage() places the page header on the next one.
    if (m_pendingBreak) {
        finishPage();
        startPage();
    } else {
        placePageHeader();
    }
    runBody(m_topScope, true);
    // Page footers are added only when a page is left, so the last page needs this call.
    finishPage();
    // The number of pages is final only here, after every band and footer has been placed.
    const QString count = QString::number(m_doc->pageCount());
    for (Page &page : m_doc->pages) {
        for (PageItem &item : page.items) {
            if (item.kind == PageItem::Text && item.text.contains(PageCountMark))
                item.text.replace(PageCountMark, count);
        }
    }
    return m_doc;
}

// buildItems() gives vertical positions from the top of the band, and `dy` moves them to the
// band's place on the page. Horizontal positions are final already.
void Layout::appendItems(QVector<PageItem> items, double dy)
{
    QVector<PageItem> &target = m_doc->pages.last().items;
    for (PageItem &item : items) {
        item.rect.translate(0, dy);
        item.line.translate(0, dy);
        target.append(std::move(item));
    }
}

void Layout::startPage()
{
    m_doc->pages.append(Page {});
    m_y = m_t.margins.top();
    m_pageHasBody = false;
    m_pageHasRow = false;
    m_pendingBreak = false;
    // The page header moves m_y but leaves m_pageHasBody false, so a page with nothing but its
    // header still counts as fresh.
    placePageHeader();
}

void Layout::placePageHeader()
{
    // Evaluated on the top report even when a sub-report caused the new page.
    if (!m_t.pageHeader.present || holds(m_t.pageHeader.suppressIf, m_topScope))
        return;
    double h = 0;
    appendItems(buildItems(m_t.pageHeader, m_topScope, h), m_y);
    m_y += h;
}

void Layout::finishPage()
{
    if (!m_t.pageFooter.present)
        return;
    Scope s = m_topScope;
    // Before any row has been started this falls back to the scope's own row: 0, or -1 without
    // data.
    s.row = m_topLastRow >= 0 ? m_topLastRow : s.row;
    if (holds(m_t.pageFooter.suppressIf, s))
        return;
    double h = 0;
    // The footer stands at the same height on each page, however little the body fills.
    appendItems(buildItems(m_t.pageFooter, s, h), m_bodyBottom);
}

// Turns the objects of a band into page items and reports the height the band needs after its
// texts have grown. It touches neither the page nor m_y, which lets heightOf() use it just to
// measure.
QVector<PageItem> Layout::buildItems(const Band &band, const Scope &s, double &height) const
{
    QVector<PageItem> items;
    height = band.height;
    // A text that grows pushes what stands below it down by its growth, so a long value never
    // prints over the next one: (original bottom, how far its bottom now lies below that).
    QVector<std::pair<double, double>> grown;
    // Takes the largest push among the grown texts that end at or above `top`. If a text ending at
    // 300 grew by 240, an object starting at 300 moves down by 240, while one starting at 200
    // beside it stays. The small tolerance lets edges that differ only by rounding count as
    // touching.
    const auto pushFor = [&grown](double top) {
        double push = 0;
        for (const auto &[bottom, by] : grown)
            if (bottom <= top + 1e-6)
                push = std::max(push, by);
        return push;
    };
    const auto topOf = [](const ReportObject &o) {
        return o.kind == ReportObject::Line ? std::min(o.line.y1(), o.line.y2()) : o.rect.top();
    };
    // Laid out from the top down, so every push is known before what it pushes; drawn in the
    // template's order.
    QList<int> order(band.objects.size());
    // Sorts indexes instead of the objects themselves, so each item can be filed under its place
    // in the template.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return topOf(band.objects.at(a)) < topOf(band.objects.at(b));
    });
    QMap<int, PageItem> laidOut;
    for (const int index : order) {
        const ReportObject &o = band.objects.at(index);
        // Sub-reports take no part in the band's height; emitBand() runs them once the band is
        // placed.
        if (o.kind == ReportObject::Subreport || holds(o.suppressIf, s))
            continue;
        const double push = pushFor(topOf(o));
        PageItem item;
        item.rect = o.rect.translated(s.x, push);
        item.pen = QPen(o.color, o.lineWidth);
        switch (o.kind) {
        case ReportObject::Text:
            item.kind = PageItem::Text;
            item.text = text(o.text, s);
            item.font = o.font;
            item.flags = o.align;
            item.pen = QPen(o.color);
            if (o.canGrow || o.whole) {
                double grownHeight = o.rect.height();
                if (o.canGrow) {
                    // The box is practically endless downwards, so the measured height is what the
                    // text needs when wrapped to the object's width.
                    const QRectF need = QFontMetricsF(o.font).boundingRect(
                        QRectF(0, 0, o.rect.width(), 1e7), o.align, item.text);
                    grownHeight = std::max(o.rect.height(), need.height());
                } else {
                    // A name or a number printed cut is a wrong name or number: it takes more
                    // lines, and past a few of them a smaller (still legible) font, instead.
                    const WholeText fit = fitWhole(item.text, o.font, o.rect.size(), o.align);
                    item.text = fit.text;
                    item.font = fit.font;
                    grownHeight = fit.height;
                }
                // A text that can grow is recorded even when its own growth is 0. A text printed
                // whole changes the layout only if it outgrew its box.
                if (o.canGrow || grownHeight > o.rect.height()) {
                    item.rect.setHeight(grownHeight);
                    // The entry includes the push the text itself received. If it was moved by 240
                    // and grew by 100, what stands below moves by 340, which is why pushFor()
                    // takes the maximum and not the sum.
                    grown.append({o.rect.bottom(), push + grownHeight - o.rect.height()});
                    height = std::max(height, item.rect.bottom());
                }
            } else if (!item.text.contains(PageCountMark)) {
                // A long value wraps or is cut inside its own box, never drawn into the next.
                // ("Page n of m" is whole: the count is only known at the end.)
                item.text = fitInBox(item.text, o.font, o.rect.size(), o.align);
            }
            break;
        case ReportObject::Line:
            item.kind = PageItem::Line;
            item.line = o.line.translated(s.x, push);
            break;
        case ReportObject::Box:
            item.kind = PageItem::Box;
            item.brush = o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush);
            break;
        case ReportObject::Picture:
            item.kind = PageItem::Picture;
            item.image = o.image;
            break;
        case ReportObject::Subreport:
            break;
        }
        // Only objects that were moved can lengthen the band here; one left in place keeps the
        // band at the template's height even if it reaches lower.
        if (push > 0)
            height = std::max(height,
                              item.kind == PageItem::Line ? std::max(item.line.y1(), item.line.y2())
                                                          : item.rect.bottom());
        laidOut.insert(index, item);
    }
    // QMap iterates by ascending key, which brings back the template's drawing order.
    for (const PageItem &item : std::as_const(laidOut))
        items.append(item);
    return items;
}

// Places a band on the current page, or on a new one when a break is owed, asked for or needed for
// lack of room. Every body band of the top report and of the sub-reports goes through here, so m_y
// and the page flags are shared by all of them.
void Layout::emitBand(const Band &band, const Scope &s)
{
    if (!band.present || holds(band.suppressIf, s))
        return;
    double h = 0;
    QVector<PageItem> items = buildItems(band, s, h);
    // With m_y at 14000, a band of 800 and a bottom of 14620, the band would end at 14800 and goes
    // to the next page.
    const bool full = m_y + h > m_bodyBottom;
    if (m_pendingBreak || (m_pageHasBody && (band.newPageBefore || full))) {
        finishPage();
        startPage();
    }
    appendItems(std::move(items), m_y);
    m_y += h;
    m_pageHasBody = true;
    // Runs after m_y has moved past the band, so a sub-report starts below the whole band and may
    // go over several pages. Its object contributes only the left edge, not its vertical place.
    for (const ReportObject &o : band.objects) {
        if (o.kind == ReportObject::Subreport && !holds(o.suppressIf, s))
            runSubreport(o, s);
    }
    if (band.newPageAfter)
        m_pendingBreak = true;
}

double Layout::heightOf(const Band &band, const Scope &s) const
{
    // The same test as in emitBand(), so a band that will not print measures 0. The rows of a
    // sub-report inside the band are not measured.
    if (!band.present || holds(band.suppressIf, s))
        return 0;
    double h = 0;
    buildItems(band, s, h);
    return h;
}

// Called before the last row's group headers: when that row, the footers that close after it
// and the report footer do not fit under what the page holds, they start the next page together
// (a page that holds no row yet keeps them; a tail taller than a whole page breaks as it must).
void Layout::keepLastRowWithFooter(const Scope &s, const QVector<QPair<int, int>> &range,
                                   int opening)
{
    if (!m_pageHasRow)
        return;
    const Template &t = s.report->m_template;
    const int last = int(s.rows->size()) - 1;
    const int levels = int(t.groups.size());
    double tail = 0;
    for (int g = 0; g < levels; ++g) {
        Scope gs = s;
        gs.row = last;
        // A group that opens on the last row holds just that row; one already open began at its
        // stored start. Both end after the last row, so totals in the measured bands have their
        // final values.
        gs.begin = g >= opening ? last : range[g].first;
        gs.end = last + 1;
        if (g >= opening)
            tail += heightOf(t.groups[g].header, gs);
        tail += heightOf(t.groups[g].footer, gs);
    }
    Scope rs = s;
    rs.row = last;
    tail += heightOf(t.detail, rs) + heightOf(t.reportFooter, rs);
    // Room for body bands on a new page, below its page header.
    const double freshPage
        = m_bodyBottom - m_t.margins.top() - heightOf(m_t.pageHeader, m_topScope);
    // With m_y at 13000, a tail of 2000 and a bottom of 14620, the tail would end at 15000, so the
    // break is made if 2000 fits a fresh page. The first of these bands to print carries it out.
    if (m_y + tail > m_bodyBottom && tail <= freshPage)
        m_pendingBreak = true;
}

namespace {

// Gives NULL a key of its own, so rows with NULL and rows with an empty text form separate groups.
QString groupKey(const QVariant &v)
{
    return v.isValid() ? v.toString() : QStringLiteral(u"\uE001");
}

} // namespace

// Emits the bands of one report in order: group headers and footers around the detail rows, then
// the report footer. `top` tells the main report from a sub-report: only the main one has had its
// header printed by run(), moves the row used by page headers and footers, and fills the group
// tree.
void Layout::runBody(Scope &s, bool top)
{
    const Template &t = s.report->m_template;
    if (!top)
        emitBand(t.reportHeader, s);
    const QVector<QVariantList> &rows = *s.rows;
    const int levels = int(t.groups.size());
    QVector<int> groupColumn(levels);
    for (int g = 0; g < levels; ++g) {
        groupColumn[g] = s.columns.value(t.groups[g].field.toLower(), -1);
        // Without rows the missing field is never read, so an empty result is not an error.
        if (groupColumn[g] < 0 && !rows.isEmpty())
            throw ReportError(QStringLiteral("The report \"%1\" groups on \"%2\", a field its data "
                                             "does not have.")
                                  .arg(t.name, t.groups[g].field));
    }
    auto key = [&](int row, int level) {
        return groupKey(rows[row].value(groupColumn[level]));
    };
    // Compares the outer levels too, because an inner group ends when an outer one does, even if
    // its own key stays the same.
    auto sameUpTo = [&](int a, int b, int level) {
        for (int g = 0; g <= level; ++g) {
            if (key(a, g) != key(b, g))
                return false;
        }
        return true;
    };
    QVector<QPair<int, int>> range(levels); // begin, end of the open group of each level
    // Closes from the innermost level outwards. Footers are evaluated on the last row of the
    // closing group, so they show that group's fields and not those of the next.
    auto closeGroups = [&](int from, int lastRow) {
        for (int g = levels - 1; g >= from; --g) {
            Scope gs = s;
            gs.row = lastRow;
            gs.begin = range[g].first;
            gs.end = range[g].second;
            emitBand(t.groups[g].footer, gs);
        }
    };
    for (int i = 0; i < rows.size(); ++i) {
        // Becomes the outermost level whose key differs from the row before; `levels` means that
        // no group changed. Going from (A, 1) to (B, 1) gives 0, so both levels close and open
        // again.
        int changed = levels;
        for (int g = 0; g < levels && i > 0; ++g) {
            if (key(i, g) != key(i - 1, g)) {
                changed = g;
                break;
            }
        }
        // The first row opens every group and has none to close.
        if (i == 0)
            changed = 0;
        if (i > 0)
            closeGroups(changed, i - 1);
        // Has to come after the footers of the finished groups, which still belong to the current
        // page and move m_y, and before the headers of the last row.
        if (i == rows.size() - 1 && t.reportFooter.keepWithLastRow)
            keepLastRowWithFooter(s, range, changed);
        for (int g = changed; g < levels; ++g) {
            // Looks ahead for the end of the group so that a total in its header already covers
            // all its rows. For the keys A, A, B the first group gets the range 0 to 2, end
            // excluded.
            int end = i + 1;
            while (end < rows.size() && sameUpTo(i, end, g))
                ++end;
            range[g] = {i, end};
            Scope gs = s;
            gs.row = i;
            gs.begin = i;
            gs.end = end;
            if (top)
                m_topLastRow = i;
            emitBand(t.groups[g].header, gs);
            if (top) {
                QVector<GroupNode> &siblings
                    = g == 0 ? m_doc->groupTree : m_openNodes[g - 1]->children;
                // The node holds the zero-based index of its page. When a break is still owed, the
                // group's next band will stand on the following page, hence the extra 1.
                siblings.append(
                    GroupNode {formatValue(rows[i].value(groupColumn[g]), t.groups[g].treeFormat),
                               m_doc->pageCount() - 1 + (m_pendingBreak ? 1 : 0),
                               {}});
                // Drops the deeper levels, which point into the previous group, and then stores
                // this one anew, since append() may have moved the siblings in memory.
                m_openNodes.resize(g + 1);
                m_openNodes[g] = &siblings.last();
            }
        }
        Scope ds = s;
        ds.row = i;
        if (top) {
            m_topLastRow = i;
            m_topScope.row = i;
        }
        emitBand(t.detail, ds);
        // A suppressed detail does not count, so keepLastRowWithFooter() acts only when a printed
        // row can stay behind on the page.
        if (t.detail.present && !holds(t.detail.suppressIf, ds))
            m_pageHasRow = true;
    }
    if (!rows.isEmpty()) {
        closeGroups(0, int(rows.size()) - 1);
        // A page break after the last group or row would only push the footer away.
        m_pendingBreak = false;
    }
    Scope fs = s;
    // Fields in the report footer come from the last row, while its totals cover the whole range
    // of the scope. Without rows the footer still prints, with its fields NULL.
    fs.row = rows.isEmpty() ? -1 : int(rows.size()) - 1;
    emitBand(t.reportFooter, fs);
}

// Fetches and lays out a sub-report each time its band is emitted, so one in a detail band runs a
// query for every printed row. The recursion is bounded because the Report constructor limits the
// nesting.
void Layout::runSubreport(const ReportObject &object, const Scope &parent)
{
    const Report *sub = parent.report->subreportFor(object.subreport);
    // Starts from the sub-report's own values and defaults; the links then replace the linked ones
    // with values from the parent's current row.
    QVariantList params = sub->effectiveValues();
    for (const auto &[name, ref] : object.links) {
        const int index = sub->parameterIndex(name);
        if (index < 0)
            throw ReportError(QStringLiteral("The sub-report \"%1\" has no parameter field \"%2\".")
                                  .arg(object.subreport, name));
        params[index] = sub->coerce(index, value(ref, parent));
    }
    const data::Recordset data = sub->fetch(params);
    Scope s = scopeFor(*sub, params, data.rows(), data.fieldNames());
    // Offsets add up, so nested sub-reports are indented from the band that holds them.
    s.x = parent.x + object.rect.x();
    runBody(s, false);
}

// Resolves a reference in a scope. NULL comes back as an invalid QVariant, while a name the report
// does not know raises a ReportError so that a mistake in a template shows. A missing field is let
// pass only when there are no rows.
QVariant Layout::value(const Reference &ref, const Scope &s) const
{
    switch (ref.kind) {
    case Reference::Field: {
        const int column = s.columns.value(ref.name.toLower(), -1);
        if (column < 0) {
            if (s.rows->isEmpty())
                return {};
            throw ReportError(QStringLiteral("The report \"%1\" uses the field \"%2\", which its "
                                             "data does not have.")
                                  .arg(s.report->name(), ref.name));
        }
        return s.row >= 0 ? (*s.rows)[s.row].value(column) : QVariant();
    }
    case Reference::Parameter: {
        const int index = s.report->parameterIndex(ref.name);
        if (index < 0)
            throw ReportError(QStringLiteral("The report \"%1\" has no parameter field \"%2\".")
                                  .arg(s.report->name(), ref.name));
        return s.params.value(index);
    }
    case Reference::Special: {
        const QString n = ref.name.toLower();
        if (n == u"pagenumber")
            return m_doc->pageCount();
        if (n == u"pagecount")
            return PageCountMark;
        if (n == u"printdate")
            return m_printTime.date();
        if (n == u"printtime")
            return m_printTime.time();
        if (n == u"hospitalname")
            return m_top.m_texts[0];
        if (n == u"hospitaladdress")
            return m_top.m_texts[1];
        // Counts from 1, and gives 0 when there is no row. Every special name not matched above
        // ends here.
        return s.row + 1; // recordnumber
    }
    case Reference::Sum:
    case Reference::Count: {
        // Without a field name each row counts as 1. With one, NULL values are left out of both
        // sum and count. The rows covered are those of the scope: a group band totals its group, a
        // detail or report band the whole data.
        const int column = ref.name.isEmpty() ? -1 : s.columns.value(ref.name.toLower(), -1);
        if (!ref.name.isEmpty() && column < 0 && !s.rows->isEmpty())
            throw ReportError(QStringLiteral("The report \"%1\" totals the field \"%2\", which its "
                                             "data does not have.")
                                  .arg(s.report->name(), ref.name));
        // Amounts add exactly, as the server's money does: added as doubles 10.50 + 0.10 + 0.20
        // less 10.80 is not 0 and prints "-0.00". A value past 38 digits adds as a double.
        double sum = 0;
        std::optional<values::Decimal> exact = values::Decimal();
        int count = 0;
        for (int r = s.begin; r < s.end; ++r) {
            const QVariant v = column < 0 ? QVariant(1) : (*s.rows)[r].value(column);
            if (!v.isValid())
                continue;
            ++count;
            const double d = toNumber(v);
            sum += d;
            if (exact) {
                const std::optional<values::Decimal> x = values::Decimal::fromDouble(d);
                // Once a value or the running sum does not fit, `exact` stays empty and the double
                // sum, kept alongside all the time, is the result.
                exact = x ? values::Decimal::checkedAdd(*exact, *x) : std::nullopt;
            }
        }
        if (ref.kind == Reference::Count)
            return count;
        return exact ? exact->toDouble() : sum;
    }
    }
    return {};
}

QString Layout::text(const QVector<TextPart> &parts, const Scope &s) const
{
    if (parts.size() == 1 && parts[0].literal)
        return parts[0].text;
    QString out;
    for (const TextPart &p : parts) {
        // The page-count mark is added without formatValue(), so it reaches the page unchanged and
        // run() can find it.
        if (p.literal)
            out += p.text;
        else if (p.ref.kind == Reference::Special
                 && p.ref.name.compare(u"PageCount", Qt::CaseInsensitive) == 0)
            out += PageCountMark;
        else
            out += formatValue(value(p.ref, s), p.ref.format);
    }
    return out;
}

// Decides whether a condition is met, chiefly to suppress a band or an object. An absent condition
// is never met, whatever `negate` says.
bool Layout::holds(const Condition &c, const Scope &s) const
{
    if (!c.present)
        return false;
    const QVariant v = value(c.ref, s);
    bool result = false;
    if (c.op.isEmpty()) {
        result = isTruthy(v);
    } else {
        bool okValue = false, okLiteral = false;
        const double a = toNumber(v, &okValue);
        const double b = c.literal.toDouble(&okLiteral);
        // Compares as numbers when both sides are numbers, so 5 equals "5.00"; otherwise as
        // formatted text without regard to case.
        const bool equal = okValue && okLiteral
            ? a == b
            : formatValue(v).trimmed().compare(c.literal, Qt::CaseInsensitive) == 0;
        // Any operator other than "=" is taken as "not equal".
        result = c.op == u"=" ? equal : !equal;
    }
    return c.negate ? !result : result;
}

// ---------------------------------------------------------------------------------------------

Report::Report(Template t, QString folder, data::Connection *connection, int depth)
    : m_template(std::move(t)), m_folder(std::move(folder)), m_connection(connection)
{
    // m_values and m_set run parallel to the template's parameters and share their indexes.
    m_values.resize(m_template.parameters.size());
    m_set.fill(false, m_template.parameters.size());
    // Checked once here, so that fetch() can look the arguments up without testing for -1.
    for (const QString &arg : m_template.data.arguments) {
        if (parameterIndex(arg) < 0)
            throw ReportError(QStringLiteral("The report template \"%1\" binds \"%2\", which is "
                                             "not one of its parameter fields.")
                                  .arg(name(), arg));
    }
    for (auto it = m_template.subreports.cbegin(); it != m_template.subreports.cend(); ++it) {
        // The top report has depth 0, so up to four levels of sub-reports can stand below it. The
        // test comes before loading, which ends a template that names itself with an error instead
        // of endless recursion.
        if (depth >= MaxDepth)
            throw ReportError(QStringLiteral("The report template \"%1\" nests sub-reports too "
                                             "deeply.")
                                  .arg(name()));
        const QString file = resolveTemplateFile(m_folder, it.value());
        // subreport() searches with the name in lower case, so the keys must already be in lower
        // case.
        m_subreports[it.key()] = std::unique_ptr<Report>(
            new Report(loadTemplate(file, m_folder), m_folder, connection, depth + 1));
    }
    // Defaults are brought to the parameter's type at once, so an unsuitable one fails when the
    // report is opened and not while it prints.
    for (int i = 0; i < m_template.parameters.size(); ++i) {
        const QVariant d = m_template.parameters[i].defaultValue;
        if (d.isValid())
            m_template.parameters[i].defaultValue = coerce(i, d);
    }
}

Report::~Report() = default;

// Loads the template and all its sub-reports but runs no query yet. The connection is not owned
// and has to stay alive for as long as the report is rendered.
std::shared_ptr<Report> Report::open(const QString &reportsFolder, const QString &name,
                                     data::Connection *connection)
{
    const QString file = resolveTemplateFile(reportsFolder, name);
    return std::shared_ptr<Report>(
        new Report(loadTemplate(file, reportsFolder), reportsFolder, connection, 0));
}

void Report::setReportTexts(const QString &hospitalName, const QString &hospitalAddress)
{
    // The layout reads these texts from the top report only, so sub-reports show the same ones.
    m_texts[0] = hospitalName;
    m_texts[1] = hospitalAddress;
}

int Report::parameterIndex(const QString &name) const
{
    for (int i = 0; i < m_template.parameters.size(); ++i) {
        if (m_template.parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Brings a value to the type of the parameter or throws a ReportError. NULL stays NULL for every
// type. A blank text becomes NULL for numbers and dates but false for booleans, and a text
// parameter keeps it as it is.
QVariant Report::coerce(int index, const QVariant &value) const
{
    const ParameterField &field = m_template.parameters[index];
    if (!value.isValid())
        return {};
    const bool blank = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    auto refuse = [&] {
        return ReportError(QStringLiteral("The value \"%1\" does not suit the parameter field "
                                          "\"%2\" of the report \"%3\".")
                               .arg(value.toString(), field.name, name()));
    };
    switch (field.type) {
    case ParamType::Text:
        return value.typeId() == QMetaType::QString ? value : QVariant(formatValue(value));
    case ParamType::Number: {
        if (blank)
            return {};
        bool ok = false;
        const double d = toNumber(value, &ok);
        if (!ok)
            throw refuse();
        return d;
    }
    case ParamType::Boolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed().toUpper();
            // The accepted words for "no" are listed here; any other text must count as true for
            // isTruthy() or it is refused, so a typing error does not silently become false.
            if (t.isEmpty() || t == u"N" || t == u"NO" || t == u"FALSE" || t == u"0")
                return false;
            if (!isTruthy(value))
                throw refuse();
            return true;
        }
        return isTruthy(value);
    }
    case ParamType::Date: {
        // A date with a time keeps its time.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return value;
        if (blank)
            return {};
        const QVariant d = parseDate(value.toString());
        if (!d.isValid())
            throw refuse();
        return d;
    }
    }
    return value;
}

void Report::setParameterValues(const QVariantList &values)
{
    // Values are matched by position. Surplus values are ignored, and parameters beyond the list
    // keep what they had.
    const int n = std::min(int(values.size()), int(m_template.parameters.size()));
    for (int i = 0; i < n; ++i) {
        m_values[i] = coerce(i, values[i]);
        // A NULL that is passed in also counts as set and so hides the default.
        m_set[i] = true;
    }
}

QStringList Report::parameterNames() const
{
    QStringList names;
    for (const ParameterField &f : m_template.parameters)
        names.append(f.name);
    return names;
}

bool Report::isParameterSet(const QString &name) const
{
    const int i = parameterIndex(name);
    return i >= 0 && m_set[i];
}

QVariant Report::parameterValue(const QString &name) const
{
    const int i = parameterIndex(name);
    return i < 0 ? QVariant() : effectiveValues().value(i);
}

// The values in template order, with the default for each parameter that was not set. Layout
// starts from this list, and parameterValue() reads from it.
QVariantList Report::effectiveValues() const
{
    QVariantList values = m_values;
    for (int i = 0; i < values.size(); ++i) {
        if (!m_set[i])
            values[i] = m_template.parameters[i].defaultValue;
    }
    return values;
}

QStringList Report::missingParameters() const
{
    QStringList missing;
    for (int i = 0; i < m_template.parameters.size(); ++i) {
        // A parameter set to NULL is not missing; only one with neither a value nor a default is.
        if (!m_set[i] && !m_template.parameters[i].defaultValue.isValid())
            missing.append(m_template.parameters[i].name);
    }
    return missing;
}

// The sub-report stays owned by this report. Values set on it serve as its starting values in
// runSubreport(), where links may replace them.
Report &Report::subreport(const QString &name)
{
    const auto it = m_subreports.find(name.toLower());
    if (it == m_subreports.end())
        throw ReportError(
            QStringLiteral("The report \"%1\" has no sub-report \"%2\".").arg(this->name(), name));
    return *it->second;
}

const Report *Report::subreportFor(const QString &name) const
{
    return &const_cast<Report *>(this)->subreport(name);
}

data::Recordset Report::fetch(const QVariantList &values) const
{
    const DataSource &source = m_template.data;
    // A report without a data source gets one row without fields, so its detail band prints once.
    if (source.kind == DataSource::None)
        return data::Recordset({}, {QVariantList {}});
    if (!m_connection)
        throw ReportError(
            QStringLiteral("The report \"%1\" has no database connection.").arg(name()));
    data::Params params;
    // The order of the template's arguments gives the order of the query's parameters; the values
    // themselves are found by name.
    for (const QString &arg : source.arguments)
        params.append(values.value(parameterIndex(arg)));
    return source.kind == DataSource::Procedure ? m_connection->call(source.text, params)
                                                : m_connection->open(source.text, params);
}

// Fetches the data anew on each call, so two renderings may differ if the database has changed in
// between.
std::shared_ptr<const Document> Report::render() const
{
    Layout layout(*this);
    return layout.run();
}

void printDocument(const Document &document, QPrinter &printer, const QString &docName)
{
    // Puts the origin at the corner of the paper, which is where the template's coordinates start.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document.pageSize));
    printer.setDocName(docName);
    document.print(printer);
}

void Report::print(QPrinter &printer) const
{
    printDocument(*render(), printer, name());
}

void Report::printToDefaultPrinter() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("No printer is installed."));
    QPrinter printer(info, QPrinter::HighResolution);
    print(printer);
}

void Report::renderPdf(const QString &path) const
{
    // Rendered before the writer is created, so an error in the data or the template is thrown
    // before the output file is involved.
    const std::shared_ptr<const Document> doc = render();
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout(doc->pageSize));
    writer.setTitle(QFileInfo(name()).completeBaseName());
    doc->print(writer);
}

} // namespace report
