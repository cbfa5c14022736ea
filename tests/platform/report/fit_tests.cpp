// Texts keep to their own boxes: the check over rendered pages, and the engine's wrapping and
// cutting of a value longer than its box.
#include "platform/report/report.h"
#include "platform/report/report_fit.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double mm = 1440 / 25.4;

QFont font(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qRound(points * 20));
    f.setBold(bold);
    return f;
}

report::PageItem text(const QString &t, double x, double y, double w, double h,
                      int flags = Qt::AlignLeft | Qt::AlignTop, double points = 8)
{
    report::PageItem item;
    item.kind = report::PageItem::Text;
    item.text = t;
    item.font = font(points);
    item.flags = flags;
    item.rect = QRectF(x * mm, y * mm, w * mm, h * mm);
    return item;
}

// The template `json` written into `dir` as `name` and opened, as a window opens a printout.
std::shared_ptr<report::Report> templateReport(const QTemporaryDir &dir, const QString &name,
                                               const char *json)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(json) < 0)
        return nullptr;
    file.close();
    return report::Report::open(dir.path(), name, nullptr);
}

report::Document onePage(QVector<report::PageItem> items)
{
    report::Document doc;
    doc.pageSize = QSizeF(210 * mm, 297 * mm);
    doc.pages.append(report::Page {std::move(items)});
    return doc;
}

QStringList faultsOf(const report::Document &doc)
{
    QStringList found;
    for (const report::TextFault &f : report::textFaults(doc))
        found << f.fault + QLatin1Char(':') + f.text;
    return found;
}

const int right = Qt::AlignRight | Qt::AlignTop;

// What the check finds on a page, case by case: the faults of the issue and their sound twins.
TEST(ReportFit, CheckFindsTextsThatLeaveTheirRoom)
{
    const struct
    {
        const char *name;
        QVector<report::PageItem> items;
        QStringList faults;
    } cases[] = {
        {"a right-aligned heading ending where the next begins runs into it",
         {text("QTY", 80, 20, 12, 5, right), text("REQUESTED", 92, 20, 36, 5)},
         {"runs into:QTY"}},
        {"a quantity against a date reads as part of it",
         {text("1", 80, 30, 12, 5, right), text("12/14/2026 04:00 AM", 92, 30, 36, 5)},
         {"runs into:1"}},
        {"a blank or more between them is sound",
         {text("QTY", 80, 20, 10, 5, right), text("REQUESTED", 92, 20, 36, 5)},
         {}},
        {"a name running over the next column is cut and covers it",
         {text("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA", 20, 40, 60, 5),
          text("Age/Sex : 28 / Female", 50, 40, 40, 5)},
         {"cut:DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA",
          "overlaps:DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA"}},
        {"a box lower than its font clips the line",
         {text("CLINICAL SUMMARY", 0, 0, 100, 3, Qt::AlignHCenter | Qt::AlignVCenter, 12)},
         {"cut (height):CLINICAL SUMMARY"}},
        {"a text past the paper's edge",
         {text("SOFT DIET, LOW SALT", 190, 50, 40, 5)},
         {"off the page:SOFT DIET, LOW SALT"}},
        {"lines of a list, one under the other, are sound",
         {text("CBC", 0, 60, 30, 5), text("URINALYSIS", 0, 65, 30, 5), text("   ", 0, 60, 30, 5)},
         {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(faultsOf(onePage(c.items)), c.faults) << c.name;
}

// A form whose long values meet their boxes: a name beside the age, a diet that wraps in a
// box of two lines, a short value, and a name in a box lower than one line.
TEST(ReportFit, LongValuesWrapOrAreCutInsideTheirBoxes)
{
    QTemporaryDir dir;
    const auto report = templateReport(dir, QStringLiteral("Form.RPT"), R"({
      "font": { "family": "DejaVu Sans", "size": 8 },
      "parameters": [ { "name": "Name" }, { "name": "Diet" } ],
      "detail": { "height": 20, "objects": [
        { "type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{?Name}" },
        { "type": "text", "x": 42, "y": 0, "width": 30, "height": 5, "text": "28 / F" },
        { "type": "text", "x": 0, "y": 6, "width": 40, "height": 8, "text": "{?Diet}",
          "wrap": true },
        { "type": "text", "x": 42, "y": 6, "width": 30, "height": 5, "text": "SHORT" } ] }
    })");
    ASSERT_TRUE(report);
    const QString name = QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA");
    const QString diet = QStringLiteral("SOFT DIET, LOW SALT, LOW FAT, NO COFFEE OR TEA, SMALL "
                                        "FREQUENT FEEDINGS, PLENTY OF FLUIDS");
    report->setParameterValues({name, diet});
    const auto doc = report->render();

    EXPECT_EQ(report::describe(report::textFaults(*doc)), QString());
    const QStringList texts = doc->pageTexts(0);
    ASSERT_EQ(texts.size(), 4);
    // Cut inside its box, and seen to be cut.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("DELA CRUZ"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(QChar(0x2026))) << texts[0].toStdString();
    EXPECT_TRUE(name.startsWith(texts[0].chopped(1)));
    EXPECT_EQ(texts[1], QStringLiteral("28 / F"));
    // Two whole lines of the diet, the second ending in the ellipsis.
    const QStringList lines = texts[2].split(u'\n');
    ASSERT_EQ(lines.size(), 2) << texts[2].toStdString();
    EXPECT_TRUE(diet.startsWith(lines[0]));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_EQ(texts[3], QStringLiteral("SHORT"));

    // A value that fits is left as it is, its line breaks too.
    EXPECT_EQ(report::fitInBox(QStringLiteral("A\nB"), font(8), QSizeF(40 * mm, 10 * mm), 0),
              QStringLiteral("A\nB"));
}

// Every letter of `value` printed, in order: what a reader of the printed field gets back once
// the field's line breaks are taken out.
QString letters(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A field marked "whole" (a name, a number) is never cut and never too small to read: a value too
// long for its box takes more lines at its own size (its box grows), up to three; longer still it
// prints smaller, never below 6 points, where it takes the lines it needs.
TEST(ReportFit, WholeValuesWrapThenShrinkButAreNeverCutNorIllegible)
{
    const int legible = font(6).pixelSize();
    const struct
    {
        const char *name;
        const char *value;
        double width, height; // mm
        int lines; // as printed (0: more than three)
        int size; // as printed: 0 its own, -1 smaller but legible, else that size in points
    } cases[] = {
        {"a value that fits is left as it is", "SANTOS, ANA", 73, 5, 1, 0},
        {"a little too long: a second line at its own size",
         "DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA", 50, 5, 2, 0},
        {"a box of two lines takes two lines at its own size first",
         "DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA", 50, 8, 2, 0},
        {"far too long: three lines at its own size",
         "RAMIREZ-WOLFENSTEIN DE LOS SANTOS Y VILLAVICENCIO, MARIA WILHELMINA WENCESLAWA", 60, 4, 3,
         0},
        {"one word far wider than the box: broken, in three lines, smaller",
         "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 40, 5, 3, -1},
        {"too long for three lines at 6 points: as many lines as it needs at 6 points",
         "RAMIREZ-WOLFENSTEIN DE LOS SANTOS Y VILLAVICENCIO, MARIA WILHELMINA WENCESLAWA", 20, 4, 0,
         6},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        const QSizeF box(c.width * mm, c.height * mm);
        const report::WholeText fit = report::fitWhole(value, font(8), box, 0);
        EXPECT_EQ(letters(fit.text), letters(value)) << c.name;
        EXPECT_FALSE(fit.text.contains(QChar(0x2026))) << c.name;
        const qsizetype lines = fit.text.split(u'\n').size();
        if (c.lines > 0)
            EXPECT_EQ(lines, c.lines) << c.name << ": " << fit.text.toStdString();
        else
            EXPECT_GT(lines, 3) << c.name << ": " << fit.text.toStdString();
        const int size = fit.font.pixelSize();
        if (c.size == 0)
            EXPECT_EQ(size, font(8).pixelSize()) << c.name;
        else if (c.size < 0)
            EXPECT_TRUE(size < font(8).pixelSize() && size >= legible) << c.name << ": " << size;
        else
            EXPECT_EQ(size, font(c.size).pixelSize()) << c.name;
        // The box grows to hold its lines, and only as far as it must.
        EXPECT_EQ(fit.height > box.height(), lines > 1 && c.height < 8) << c.name;
        report::PageItem item = text(fit.text, 10, 10, c.width, fit.height / mm);
        item.font = fit.font;
        EXPECT_EQ(faultsOf(onePage({item})), QStringList()) << c.name;
    }
}

// The option on a template's field: the name prints whole at its own size beside a neighbour it
// never reaches, its box grown to a second line and what stands below moved down, while a field
// without it is still cut with "…".
TEST(ReportFit, TemplateFieldMarkedWholePrintsTheWholeName)
{
    QTemporaryDir dir;
    const auto report = templateReport(dir, QStringLiteral("Slip.RPT"), R"({
      "font": { "family": "DejaVu Sans", "size": 8 },
      "parameters": [ { "name": "Name" } ],
      "detail": { "height": 10, "objects": [
        { "type": "text", "x": 0, "y": 0, "width": 40, "height": 5, "text": "{?Name}",
          "whole": true },
        { "type": "text", "x": 42, "y": 0, "width": 30, "height": 5, "text": "28 / F" },
        { "type": "text", "x": 0, "y": 5, "width": 40, "height": 5, "text": "{?Name}" } ] }
    })");
    ASSERT_TRUE(report);
    const QString name = QStringLiteral("DELA CRUZ-VILLANUEVA, JOSEFINA BAUTISTA");
    report->setParameterValues({name});
    const auto doc = report->render();
    EXPECT_EQ(report::describe(report::textFaults(*doc)), QString());
    const QStringList texts = doc->pageTexts(0);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(letters(texts[0]), letters(name));
    EXPECT_EQ(texts[0].count(u'\n'), 1) << texts[0].toStdString();
    const QVector<report::PageItem> &items = doc->pages[0].items;
    EXPECT_EQ(items[0].font.pixelSize(), font(8).pixelSize());
    EXPECT_GE(items[2].rect.top(), items[0].rect.bottom());
    EXPECT_TRUE(texts[2].endsWith(QChar(0x2026))) << texts[2].toStdString();
}

} // namespace
