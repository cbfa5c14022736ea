/*
 * Runs report templates from opening to finished pages against canned data and checks what comes
 * out. The fixture tests share a sample report over a fake backend: values are set first, then
 * rendering fetches the rows and lays out pages, which are read back from a PDF or straight from
 * the rendered document. Other tests cover the filling of parameter fields, the refusal of bad
 * names and templates, and layout, for which they write small templates into a temporary folder.
 * Where exact places matter, positions are compared in twips, 1440 to the inch.
 */
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "sample_report.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::Report;
using report::ReportError;

namespace {

// Collapses the runs of blanks that pdftotext uses for layout.
QString squeeze(const QString &text)
{
    // Line breaks are kept, so an expected phrase such as "Item Qty Amount" matches only when its
    // words stand on one printed line. The copy is needed because replace() changes the string it
    // is called on.
    return QString(text).replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
}

// Gives each test its own folder, fake backend and opened sample report, so answers or values
// changed by one test do not reach the next.
class SampleReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs with a folder it
        // cannot write to.
        ASSERT_TRUE(dir.isValid());
        answerSampleData(*fake.backend);
        report = openSample(*fake.connection);
        // Only the first two fields are filled; CopyLabel and ShowAmount keep their template
        // defaults, "ORIGINAL COPY" and true. Tests that need other values set them again before
        // rendering.
        report->setParameterValues({"ADM-0042", QDate(2024, 3, 1)});
    }

    // Members are destroyed in reverse order, so the report goes before the connection it was
    // opened on. Keep the report declared after the fake.
    QTemporaryDir dir;
    FakeConnection fake;
    std::shared_ptr<Report> report;
};

// Follows the whole path to a PDF and reads the pages back as text: page 1 holds the laboratory
// group, pages 2 and 3 the pharmacy, page 4 radiology, the grand total and the payments
// sub-report.
TEST_F(SampleReport, RendersGroupsTotalsPageNumbersAndSubreportToPdf)
{
    const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
    report->renderPdf(pdf);
    const QStringList pages = pdfPages(pdf);
    // Fatal, because the pages are indexed up to 3 below.
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The total of 4 must stand on page 1 already, so the number of pages has to be known
        // before this text is final. The print time and the column heads are expected on each page
        // as well.
        EXPECT_TRUE(squeeze(pages[i]).contains(QStringLiteral("Page %1 of 4").arg(i + 1)))
            << pages[i].toStdString();
        EXPECT_TRUE(squeeze(pages[i]).contains(QStringLiteral("Printed 03/09/2024 02:05 PM")));
        EXPECT_TRUE(squeeze(pages[i]).contains(QStringLiteral("Item Qty Amount")));
    }
    const QString first = squeeze(pages[0]);
    EXPECT_TRUE(first.contains(QStringLiteral("ST. SAMPLE GENERAL HOSPITAL")));
    EXPECT_TRUE(first.contains(QStringLiteral("12 Example Street, Sample City")));
    EXPECT_TRUE(first.contains(QStringLiteral("STATEMENT OF CHARGES ADM-0042")));
    EXPECT_TRUE(first.contains(QStringLiteral("ORIGINAL COPY")));
    EXPECT_TRUE(first.contains(QStringLiteral("Charges from March 1, 2024")));
    EXPECT_TRUE(first.contains(QStringLiteral("Department: LABORATORY")));
    EXPECT_TRUE(first.contains(QStringLiteral("URINALYSIS 1 1,200.00")));
    EXPECT_TRUE(first.contains(QStringLiteral("Total LABORATORY (3 items) 4 1,634.75")));
    // Three laboratory items would leave room on the page; the next group's absence shows that a
    // group starts on a new page.
    EXPECT_FALSE(first.contains(QStringLiteral("PHARMACY")));

    // The pharmacy group starts a page and runs onto the next one.
    const QString second = squeeze(pages[1]);
    const QString third = squeeze(pages[2]);
    EXPECT_TRUE(second.contains(QStringLiteral("Department: PHARMACY")));
    EXPECT_TRUE(second.contains(QStringLiteral("MEDICINE 01 1 10.00")));
    EXPECT_FALSE(second.contains(QStringLiteral("MEDICINE 60")));
    EXPECT_TRUE(third.contains(QStringLiteral("MEDICINE 60 1 600.00")));
    // The total stands on the page with the last rows but counts all 60 of the group, including
    // those printed on the page before.
    EXPECT_TRUE(third.contains(QStringLiteral("Total PHARMACY (60 items) 60 18,300.00")));

    const QString last = squeeze(pages[3]);
    EXPECT_TRUE(last.contains(QStringLiteral("Department: RADIOLOGY")));
    EXPECT_TRUE(last.contains(QStringLiteral("Total RADIOLOGY (2 items) 1 4,250.50")));
    // The grand total adds the three group totals: 1,634.75 + 18,300.00 + 4,250.50 = 24,185.25.
    // The sub-report below keeps its own sum, 5,000.00 + 2,500.25 = 7,500.25, which does not enter
    // it.
    EXPECT_TRUE(last.contains(QStringLiteral("GRAND TOTAL 24,185.25")));
    EXPECT_TRUE(last.contains(QStringLiteral("PAYMENTS OF ADM-0042")));
    EXPECT_TRUE(last.contains(QStringLiteral("OR-1001 03/01/2024 5,000.00")));
    EXPECT_TRUE(last.contains(QStringLiteral("OR-1002 03/05/2024 2,500.25")));
    EXPECT_TRUE(last.contains(QStringLiteral("Payments received: 2 7,500.25")));
}

// Payments of 10.5, 0.1, 0.2 and -10.8 must come to exactly zero. The new answer replaces the
// fixture's in time because the backend looks answers up when a statement runs, which is during
// render().
TEST_F(SampleReport, SumsAmountsExactly)
{
    // Added as doubles these come to -1.8E-15, shown as "-0.00".
    fake.backend->answers.insert(paymentsQuery(),
                                 data::Recordset({"ORNumber", "PaidOn", "Amount"},
                                                 {{"OR-1001", QDate(2024, 3, 1), 10.5},
                                                  {"OR-1002", QDate(2024, 3, 2), 0.1},
                                                  {"OR-1003", QDate(2024, 3, 3), 0.2},
                                                  {"OR-1004", QDate(2024, 3, 4), -10.8}}));
    const QStringList last = report->render()->pageTexts(3);
    // The list's contains() compares whole texts, so "0.00" is not satisfied by "-0.00" or
    // "10.00".
    EXPECT_TRUE(last.contains(QStringLiteral("0.00"))) << last.join(u'|').toStdString();
    EXPECT_FALSE(last.contains(QStringLiteral("-0.00")));
}

// Rendering sends exactly two statements, in this order: the main procedure with both values by
// position, then the payments query. The query gets the admission number alone, since the
// sub-report receives what its link passes and not the parent's full list.
TEST_F(SampleReport, BindsParametersToProcedureAndLinkedSubreport)
{
    report->render();
    const auto &calls = fake.backend->calls;
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].kind, QStringLiteral("call"));
    EXPECT_EQ(calls[0].text, QStringLiteral("STATION..sp_Sample_Charges"));
    EXPECT_EQ(calls[0].params, (data::Params {"ADM-0042", QDate(2024, 3, 1)}));
    EXPECT_EQ(calls[1].kind, QStringLiteral("open"));
    EXPECT_EQ(calls[1].text, paymentsQuery());
    EXPECT_EQ(calls[1].params, (data::Params {"ADM-0042"}));
}

// Pages in the tree count from 0. The pharmacy group covers pages 1 and 2 but has a single node,
// which points to the page where the group starts.
TEST_F(SampleReport, GroupTreeHasOneNodePerGroupValueWithItsPage)
{
    const auto doc = report->render();
    ASSERT_EQ(doc->groupTree.size(), 3);
    EXPECT_EQ(doc->groupTree[0].label, QStringLiteral("LABORATORY"));
    EXPECT_EQ(doc->groupTree[0].page, 0);
    EXPECT_EQ(doc->groupTree[1].label, QStringLiteral("PHARMACY"));
    EXPECT_EQ(doc->groupTree[1].page, 1);
    EXPECT_EQ(doc->groupTree[2].label, QStringLiteral("RADIOLOGY"));
    EXPECT_EQ(doc->groupTree[2].page, 3);
}

// The values are given as text: "03/01/2024" is accepted for a date field and "N" turns ShowAmount
// off. That removes the Amount heading and the sums, while the group's caption, a text of its own,
// stays.
TEST_F(SampleReport, ParametersDriveSuppressionAndCopyLabel)
{
    report->setParameterValues({"ADM-0042", "03/01/2024", "REPRINTED COPY", "N"});
    const auto doc = report->render();
    const QStringList first = doc->pageTexts(0);
    EXPECT_TRUE(first.contains(QStringLiteral("REPRINTED COPY")));
    EXPECT_FALSE(first.contains(QStringLiteral("ORIGINAL COPY")));
    EXPECT_FALSE(first.contains(QStringLiteral("Amount")));
    EXPECT_FALSE(first.contains(QStringLiteral("1,634.75")));
    EXPECT_TRUE(first.contains(QStringLiteral("Total LABORATORY (3 items)")));
}

// The sub-report has two fields. The first is linked to the parent's admission number, so
// "IGNORED" must not show; the second has no link and prints "DEPOSITS". Asking for a sub-report
// the template does not name throws.
TEST_F(SampleReport, RunnerFillsSubreportParametersByName)
{
    report->subreport(QStringLiteral("PAYMENTS")).setParameterValues({"IGNORED", "DEPOSITS"});
    const QStringList last = report->render()->pageTexts(3);
    // The link from the parent wins over the runner's value; the other field keeps the runner's.
    EXPECT_TRUE(last.contains(QStringLiteral("DEPOSITS OF ADM-0042")));
    EXPECT_THROW(report->subreport(QStringLiteral("Missing")), ReportError);
}

// Printing through QPrinter has to give the same four pages as the PDF route. The printer writes
// to a file, so the result can be read back.
TEST_F(SampleReport, DirectPrintToPdfPrinterNeedsNoDialog)
{
    report->setParameterPrompting(false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    report->print(printer);
    const QStringList pages = pdfPages(printer.outputFileName());
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(squeeze(pages[3]).contains(QStringLiteral("GRAND TOTAL 24,185.25")));
    // Read after print(), so this checks the page size that printing left on the printer.
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
}

// The failure happens while the rows are fetched and has to leave render() as a DbError, so a
// caller can catch it as a data error.
TEST_F(SampleReport, DataErrorReachesTheCaller)
{
    fake.connection->failStatement(1);
    EXPECT_THROW(report->render(), data::DbError);
}

// Values fill the fields from the first on. Fields beyond the list keep their default or stay
// null, and surplus values are dropped: of six values the last row uses four.
TEST(ReportParameters, ValuesFillFieldsInOrder)
{
    FakeConnection fake;
    answerSampleData(*fake.backend);
    struct Case
    {
        QVariantList values;
        QStringList set;
        QVariantList effective; // AdmNum, FromDate, CopyLabel, ShowAmount
        // Only fields with neither a value nor a default are missing, so CopyLabel and ShowAmount
        // do not appear here even when nothing was set.
        QStringList missing;
    };
    const QVector<Case> cases {
        {{}, {}, {QVariant(), QVariant(), "ORIGINAL COPY", true}, {"AdmNum", "FromDate"}},
        {{"A-1"}, {"AdmNum"}, {"A-1", QVariant(), "ORIGINAL COPY", true}, {"FromDate"}},
        {{"A-1", QDate(2024, 1, 2), "DUPLICATE COPY"},
         {"AdmNum", "FromDate", "CopyLabel"},
         {"A-1", QDate(2024, 1, 2), "DUPLICATE COPY", true},
         {}},
        {{"A-1", QDate(2024, 1, 2), "X", false, "extra", 99},
         {"AdmNum", "FromDate", "CopyLabel", "ShowAmount"},
         {"A-1", QDate(2024, 1, 2), "X", false},
         {}},
    };
    for (const Case &c : cases) {
        // A fresh report for each row, since values set for one row would otherwise still be there
        // for the next.
        auto report = openSample(*fake.connection);
        report->setParameterValues(c.values);
        QStringList set;
        QVariantList effective;
        for (const QString &name : report->parameterNames()) {
            if (report->isParameterSet(name))
                set.append(name);
            effective.append(report->parameterValue(name));
        }
        EXPECT_EQ(set, c.set) << c.values.size();
        EXPECT_EQ(effective, c.effective) << c.values.size();
        EXPECT_EQ(report->missingParameters(), c.missing) << c.values.size();
    }
    // The procedure gets NULL for a field left without a value.
    auto report = openSample(*fake.connection);
    report->setParameterValues({"A-1"});
    fake.backend->calls.clear();
    report->render();
    ASSERT_FALSE(fake.backend->calls.isEmpty());
    // The parameter list keeps its length of two, so the values stay in their positions; the
    // second is an invalid QVariant rather than being left out.
    EXPECT_EQ(fake.backend->calls[0].params.size(), 2);
    EXPECT_FALSE(fake.backend->calls[0].params[1].isValid());
}

// A value is checked against its field's type when it is set, before any data is fetched. The
// message names the value, the field and the report.
TEST(ReportParameters, ValueThatDoesNotSuitItsFieldIsRefused)
{
    FakeConnection fake;
    auto report = openSample(*fake.connection);
    try {
        report->setParameterValues({"A-1", "not a date"});
        FAIL() << "accepted";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("The value \"not a date\" does not suit the "
                                 "parameter field \"FromDate\" of the report "
                                 "\"Sample_Charges.RPT\"."));
    }
    // The first three values suit their fields, so the refusal comes from "maybe", which is
    // neither true nor false.
    EXPECT_THROW(report->setParameterValues({"A-1", QDate(2024, 1, 1), "X", "maybe"}), ReportError);
}

// Both kinds of slash, an absolute path, ".." and the empty name are refused with one message,
// which differs from the one for a plain name that has no file.
TEST(ReportOpen, NamesThatCouldLeaveTheFolderAreRefused)
{
    FakeConnection fake;
    for (const QString name : {"../Sample_Charges.RPT", "..\\Sample_Charges.RPT",
                               "templates/Sample_Charges.RPT", "/etc/passwd", "..", ""}) {
        try {
            Report::open(templatesFolder(), name, fake.connection.get());
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining names are still
            // tried.
            ADD_FAILURE() << "opened " << name.toStdString();
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("not a plain file name")))
                << e.description().toStdString();
        }
    }
    try {
        Report::open(templatesFolder(), QStringLiteral("Nowhere.RPT"), fake.connection.get());
        ADD_FAILURE() << "opened a missing template";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.description().startsWith(
            QStringLiteral("The report template \"Nowhere.RPT\" was not found in ")));
    }
    // Letter case does not matter when a template is looked up, and name() gives the template's
    // spelling, not the caller's.
    EXPECT_EQ(
        Report::open(templatesFolder(), QStringLiteral("SAMPLE_CHARGES.rpt"), fake.connection.get())
            ->name(),
        QStringLiteral("Sample_Charges.RPT"));
}

// The JSON goes straight to the parser, so no files are needed. Each message has to begin with the
// template's name and contain the fault. Unknown keys are errors: "heigth" is reported instead of
// being passed over, which would leave the band without its height.
TEST(ReportOpen, TemplateFaultsAreNamed)
{
    struct Case
    {
        const char *json;
        const char *fault;
    };
    const Case cases[] = {
        {R"({"detail": {"heigth": 5}})", "Unknown key \"heigth\" in \"detail\"."},
        {R"({"detail": {"objects": [{"type": "circle"}]}})", "Unknown object type \"circle\""},
        {R"({"parameters": [{"name": "A", "type": "money"}]})", "Unknown parameter type"},
        {R"({"detail": {"objects": [{"type": "text", "text": "{@Today}"}]}})",
         "Unknown special value \"@Today\"."},
        {R"({"detail": {"objects": [{"type": "text", "text": "{Field"}]}})", "without \"}\""},
        {R"({"units": "inch"})", "Unknown units"},
        {R"({"data": {"query": "SELECT 1"}, "detail": )", "is not valid"},
        {R"({"data": {"procedure": "X..p", "query": "SELECT 1"}})", "either a procedure or"},
    };
    for (const Case &c : cases) {
        try {
            report::parseTemplate(c.json, QStringLiteral("T.RPT"), templatesFolder());
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The report template \"T.RPT\"")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.fault)))
                << e.description().toStdString();
        }
    }
}

} // namespace

namespace {

// A form in twips on landscape paper with a picture and a growing remark: where things land.
TEST(ReportLayout, TwipsPicturesAndGrowingTextLandWhereTheFormSays)
{
    QTemporaryDir dir;
    QImage logo(16, 16, QImage::Format_RGB32);
    // The file is saved as Logo.png but the template asks for logo.PNG, and Form.RPT is opened as
    // form.rpt below, so both lookups must ignore letter case.
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("Logo.png"))));
    QFile file(dir.filePath(QStringLiteral("Form.RPT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({
      "units": "twips",
      "page": { "size": "A5", "orientation": "landscape",
                "margins": { "left": 720, "top": 360, "right": 720, "bottom": 360 } },
      "parameters": [ { "name": "Remark" } ],
      "reportHeader": { "height": 600, "objects": [
        { "type": "picture", "x": 0, "y": 0, "width": 480, "height": 480, "file": "logo.PNG" },
        { "type": "text", "x": 1440, "y": 100, "width": 1440, "height": 240, "text": "{?Remark}",
          "canGrow": true } ] },
      "detail": { "height": 300, "objects": [
        { "type": "text", "x": 1440, "y": 0, "width": 3000, "height": 300, "text": "NEXT" } ] }
    })");
    file.close();

    // No connection is needed because the template has no data section. Its detail band still
    // prints once, which gives the third item.
    auto report = Report::open(dir.path(), QStringLiteral("form.rpt"), nullptr);
    report->setParameterValues({QStringLiteral("A long remark that has to wrap over several lines "
                                               "of its narrow box on the form")});
    const auto doc = report->render();
    EXPECT_GT(doc->pageSize.width(), doc->pageSize.height());
    const auto &items = doc->pages[0].items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].kind, report::PageItem::Picture);
    EXPECT_EQ(items[0].rect, QRectF(720, 360, 480, 480));
    // Places are the page margins plus the object's own offset: 720 + 1440 = 2160 across and 360 +
    // 100 = 460 down.
    EXPECT_EQ(items[1].rect.topLeft(), QPointF(720 + 1440, 360 + 100));
    EXPECT_GT(items[1].rect.height(), 600); // grew past its 240 twips
    EXPECT_EQ(items[2].text, QStringLiteral("NEXT"));
    // The header is 600 twips high in the form, but its text now ends below that, so the detail
    // band has to start at the text's bottom edge.
    EXPECT_DOUBLE_EQ(items[2].rect.y(), items[1].rect.bottom());
}

// Growing texts stacked in one band, listed bottom first: each pushes what stands below it down
// by its growth (the line under them too), so no long value prints over the next; the text
// beside the first keeps its place, and the band is as tall as what it holds.
TEST(ReportLayout, AGrowingTextPushesWhatStandsBelowIt)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Stack.RPT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({
      "units": "twips",
      "parameters": [ { "name": "Long" } ],
      "reportHeader": { "height": 1260, "objects": [
        { "type": "line", "x": 0, "y": 1200, "x2": 3600, "y2": 1200 },
        { "type": "text", "x": 0, "y": 840, "width": 3600, "height": 300, "text": "C" },
        { "type": "text", "x": 0, "y": 420, "width": 3600, "height": 300, "canGrow": true,
          "text": "B {?Long}" },
        { "type": "text", "x": 0, "y": 0, "width": 3600, "height": 300, "canGrow": true,
          "text": "A {?Long}" },
        { "type": "text", "x": 4000, "y": 0, "width": 1800, "height": 300, "text": "SIDE" } ] },
      "detail": { "height": 300, "objects": [
        { "type": "text", "x": 0, "y": 0, "width": 3600, "height": 300, "text": "NEXT" } ] }
    })");
    file.close();

    auto report = Report::open(dir.path(), QStringLiteral("Stack.RPT"), nullptr);
    report->setParameterValues({QStringLiteral("a value long enough to wrap over several lines "
                                               "of its box, as a long diagnosis does on a form")});
    const auto document = report->render();
    const auto &items = document->pages[0].items;
    // Items come in the order of the template, not from top to bottom: line, C, B, A, SIDE, then
    // the detail's NEXT.
    ASSERT_EQ(items.size(), 6);
    const auto &line = items[0];
    const auto &c = items[1];
    const auto &b = items[2];
    const auto &a = items[3];
    const auto &side = items[4];
    const auto &next = items[5];
    EXPECT_GT(a.rect.height(), 600);
    EXPECT_GT(b.rect.height(), 600);
    // In the form A ends at 300 and B starts at 420, a gap of 120; C ends at 1140 and the line
    // stands at 1200, a gap of 60. If A grows by 500, B starts at 920, and C moves by the growth
    // of both.
    EXPECT_NEAR(b.rect.top() - a.rect.bottom(), 120, 0.01); // the gap of the form kept
    EXPECT_NEAR(c.rect.top() - b.rect.bottom(), 120, 0.01);
    EXPECT_NEAR(line.line.y1() - c.rect.bottom(), 60, 0.01);
    EXPECT_DOUBLE_EQ(side.rect.top(), a.rect.top());
    EXPECT_GE(next.rect.top(), line.line.y1());
}

} // namespace

namespace {

// A sub-report in the detail band runs once per parent row, linked by a field of that row.
TEST(ReportLayout, DetailSubreportRunsPerRowWithTheRowsField)
{
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so its content is on disk before the report is
    // opened. ASSERT_TRUE returns from the lambda only, not from the test.
    auto write = [&](const char *name, const char *json) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    write("Parent.RPT", R"({
      "data": { "query": "SELECT AdmNum, Name FROM PATIENT_DATA..tbPatients" },
      "subreports": { "Orders": "Orders.RPT" },
      "detail": { "height": 5, "objects": [
        { "type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "{Name}" },
        { "type": "subreport", "x": 10, "name": "Orders", "links": { "Adm": "AdmNum" } } ] }
    })");
    write("Orders.RPT", R"({
      "parameters": [ { "name": "Adm" } ],
      "data": { "query": "SELECT Item FROM STATION..tbOrders WHERE AdmNum = ?" },
      "detail": { "height": 5, "objects": [
        { "type": "text", "x": 0, "y": 0, "width": 80, "height": 5, "text": "- {Item}" } ] }
    })");
    FakeConnection fake;
    const QString orders = QStringLiteral("SELECT Item FROM STATION..tbOrders WHERE AdmNum = ?");
    fake.backend->answers.insert(
        QStringLiteral("SELECT AdmNum, Name FROM PATIENT_DATA..tbPatients"),
        data::Recordset({"AdmNum", "Name"}, {{"A1", "CRUZ"}, {"A2", "REYES"}}));
    // Answers are found by query text alone, so both patients get the same item; the recorded
    // parameters show which patient each run was for.
    fake.backend->answers.insert(orders, data::Recordset({"Item"}, {{"CBC"}}));
    auto report = Report::open(dir.path(), QStringLiteral("Parent.RPT"), fake.connection.get());
    const auto doc = report->render();
    EXPECT_EQ(doc->pageTexts(0), (QStringList {"CRUZ", "- CBC", "REYES", "- CBC"}));
    // One parent query plus one sub-report query for each of the two rows.
    ASSERT_EQ(fake.backend->calls.size(), 3);
    EXPECT_EQ(fake.backend->calls[1].params, (data::Params {"A1"}));
    EXPECT_EQ(fake.backend->calls[2].params, (data::Params {"A2"}));
    // The sub-report's rows are indented by its x and follow the parent's band.
    const auto &items = doc->pages[0].items;
    // The template gives no units, and its x of 10 counts as millimetres: 10 * 1440 / 25.4 is
    // about 567 twips. Taking the difference of two items cancels the page margin.
    EXPECT_DOUBLE_EQ(items[1].rect.x() - items[0].rect.x(), 10 * 1440 / 25.4);
    EXPECT_DOUBLE_EQ(items[1].rect.y(), items[0].rect.bottom());
}

} // namespace
