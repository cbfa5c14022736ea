/*
 * Tests opening, filling and showing reports through core::OpenReport, core::OpenSubreport and
 * core::ShowReport. OpenReport leaves its result in app().CurrentReport, and ShowReport then
 * prints that report directly or puts it in a modeless MDI viewer or a modal dialog, so the order
 * is open, fill, show. The fixture gives each test a temporary program folder, a database with one
 * stock item and an MDI area, and TearDown unloads viewers before those go away. Dialogs are
 * answered by a ModalScript, and printed output is checked by reading a PDF back.
 */
#include "core/app_state.h"
#include "core/frmReportMedicationsheet.h"
#include "core/frmReportViewer.h"
#include "core/report_runner.h"
#include "database/fixture.h"
#include "platform/data/db_error.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "report_test_support.h"
#include "support/build_paths.h"
#include "support/test_bases.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using core::app;

namespace {

// A signed-in state on a fresh database, with the program folder pointing at a copy of the
// project's Reports/ (plus a template whose data cannot be read).
class ReportRunner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        widgets::installGTestScriptFailureHandler();
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkdir(QStringLiteral("Reports"));
        const QDir source(testsupport::sourcePath("/Reports"));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), folder.filePath(QStringLiteral("Reports/") + name));
        // The template parses but its query names a missing table, so OpenReport accepts it and
        // the error appears only when ShowReport needs the data.
        QFile broken(folder.filePath(QStringLiteral("Reports/Broken.RPT")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(R"({ "data": { "query": "SELECT Missing FROM STATION..tbNoSuchTable" },
                          "detail": { "height": 5, "objects": [] } })");
        broken.close();
        // Reports are looked up under this temporary folder, so a test can add templates without
        // touching the source tree.
        sys::setProgramFolder(folder.path());

        useReportDatabase(db);
        // This is the one row the stock report prints: station DF, 120 on hand, reorder level 50.
        // The PDF checks look for these values.
        testsupport::WardRows(db).item(QStringLiteral("DF"), QStringLiteral("MED-001"),
                                       QStringLiteral("PARACETAMOL 500MG"),
                                       {{"Unit", "TAB"}, {"OnHand", 120}, {"ReorderLevel", 50}});
        widgets::Window::setMdiArea(&mdi);
    }

    void TearDown() override
    {
        // subWindowList() returns a list by value, so unloading windows inside the loop does not
        // disturb the iteration.
        for (QMdiSubWindow *sub : mdi.subWindowList())
            if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
                viewer->unload();
        // The MDI area is a member of this fixture and dies after TearDown, so the process-wide
        // pointer to it has to be cleared here.
        widgets::Window::setMdiArea(nullptr);
        resetReportState();
    }

    void openStock() { core::OpenReport(QStringLiteral("StockMonitoring.RPT"), {"DF"}); }

    QList<core::frmReportViewer *> viewers() const { return testsupport::reportViewers(mdi); }

    // Members are destroyed in reverse order: the MDI area with its windows first, then the
    // database, then the folder.
    QTemporaryDir folder;
    database::Fixture db;
    QMdiArea mdi;
};

TEST_F(ReportRunner, OpenReportFillsParameterFieldsInOrderAndGivesHospitalTexts)
{
    struct Case
    {
        QVariantList values;
        QStringList set; // the fields that got a value, in field order
    };
    const QStringList fields = {"HospitalName", "HospitalAddress", "TransType", "StartDate",
                                "EndDate",      "EmployeeID",      "StationID"};
    // The empty strings at the end still count as values: the first case expects EmployeeID and
    // StationID to be set. The dates are month first, so 03/01/2024 is 1 March.
    const QVariantList seven = {"H", "A", "F", "03/01/2024", "03/09/2024", "", ""};
    const QList<Case> cases = {
        {seven, fields},
        {seven + QVariantList {"extra", 42}, fields}, // values beyond the fields go nowhere
        {{"H", "A", "V"}, fields.mid(0, 3)}, // later fields keep no value
        {{}, {}}, // an empty list sets no field
    };
    for (const Case &c : cases) {
        core::OpenReport(QStringLiteral("NurseLogs.RPT"), c.values);
        ASSERT_TRUE(app().CurrentReport);
        const report::Report &report = *app().CurrentReport;
        EXPECT_EQ(report.hospitalName(), hospitalName);
        EXPECT_EQ(report.hospitalAddress(), hospitalAddress);
        EXPECT_EQ(report.parameterNames(), fields);
        for (int i = 0; i < fields.size(); ++i) {
            // With the three values H, A, V, indexes 0 to 2 are expected to be set and 3 to 6 are
            // not. The same flag keeps c.values[i] below in range for the short and empty lists.
            const bool expected = c.set.contains(fields[i]);
            EXPECT_EQ(report.isParameterSet(fields[i]), expected) << fields[i].toStdString();
            // The date fields are left out of the text comparison because they are read back as
            // dates; StartDate is checked after the loop.
            if (expected && fields[i] != QLatin1String("StartDate")
                && fields[i] != QLatin1String("EndDate")) {
                EXPECT_EQ(report.parameterValue(fields[i]).toString(), c.values[i].toString());
            }
        }
    }
    // The last case passed an empty list, so the report open at this point has no StartDate and
    // yields an invalid QVariant.
    EXPECT_EQ(app().CurrentReport->parameterValue(QStringLiteral("StartDate")), QVariant());
    core::OpenReport(QStringLiteral("NurseLogs.RPT"), seven);
    EXPECT_EQ(app().CurrentReport->parameterValue(QStringLiteral("StartDate")).toDate(),
              QDate(2024, 3, 1));
}

TEST_F(ReportRunner, TemplatesComeOnlyFromTheReportsFolder)
{
    openStock();
    const auto before = app().CurrentReport;
    // The second name resolves to a template that exists in the folder, so checking only that the
    // file exists would let it through; the path in the name must be refused.
    for (const QString &name :
         {QStringLiteral("Missing.RPT"), QStringLiteral("../Reports/NurseLogs.RPT"),
          QStringLiteral("/etc/passwd")}) {
        EXPECT_THROW(core::OpenReport(name, {}), report::ReportError) << name.toStdString();
        // A failed open leaves the previously opened report current.
        EXPECT_EQ(app().CurrentReport, before);
    }
    // EXPECT_THROW discards the exception, so a separate try block is needed to look at its
    // description.
    try {
        core::OpenReport(QStringLiteral("Missing.RPT"), {});
        FAIL();
    } catch (const report::ReportError &e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_F(ReportRunner, DirectPrintOpensNoWindowAndReleasesTheReport)
{
    const QString pdf = folder.filePath(QStringLiteral("direct.pdf"));
    // The path is captured by value because the factory is kept process-wide and could otherwise
    // hold a reference to a dead local.
    core::setDirectPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    widgets::ModalScript dialogs; // any dialog would fail the test
    openStock();
    // The arguments are group tree, window title, direct print and modal, in that order.
    core::ShowReport(true, QStringLiteral("Stocks"), true, false);
    EXPECT_FALSE(app().CurrentReport);
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("STOCK MONITORING"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MED-001 PARACETAMOL 500MG TAB 120 50")))
        << text.toStdString();
}

TEST_F(ReportRunner, ModelessViewerIsAnMdiChildAtZoom125WithPrintAsAllowed)
{
    struct Case
    {
        bool printAllowed;
        bool groupTree;
    };
    for (const Case c : {Case {true, true}, Case {false, false}}) {
        app().ReportPrintAllowed = c.printAllowed;
        openStock();
        core::ShowReport(c.groupTree, QStringLiteral("Stock Report"), false, false);
        ASSERT_EQ(viewers().size(), 1);
        core::frmReportViewer *viewer = viewers().first();
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Stock Report"));
        EXPECT_TRUE(viewer->subWindow()->isMaximized());
        EXPECT_EQ(viewer->CRViewer1->zoom(), 125);
        EXPECT_EQ(viewer->CRViewer1->isPrintEnabled(), c.printAllowed);
        EXPECT_EQ(viewer->CRViewer1->isGroupTreeVisible(), c.groupTree);
        EXPECT_EQ(viewer->CRViewer1->groupTree()->isEnabled(), c.groupTree);
        EXPECT_EQ(viewer->CRViewer1->report(), app().CurrentReport);
        viewer->close();
        EXPECT_FALSE(app().CurrentReport) << "closing a viewer releases the current report";
        // The closed window is removed by a deferred delete, which needs event processing. Without
        // this call the viewer could still be listed, and the next pass expects exactly one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(viewers().isEmpty());
    }
}

TEST_F(ReportRunner, TwoModelessViewersKeepTheirOwnReports)
{
    openStock();
    core::ShowReport(false, QStringLiteral("First"), false, false);
    core::OpenReport(QStringLiteral("NurseLogs.RPT"),
                     {hospitalName, hospitalAddress, "F", "03/01/2024", "03/09/2024", "", ""});
    core::ShowReport(false, QStringLiteral("Second"), false, false);
    ASSERT_EQ(viewers().size(), 2);
    core::frmReportViewer *first = viewers()[0];
    core::frmReportViewer *second = viewers()[1];
    EXPECT_EQ(first->CRViewer1->report()->name(), QStringLiteral("StockMonitoring.RPT"));
    // After the deferred delete below, first is dangling; only second may be used from there on.
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the first viewer clears the current report even though the second was opened later.
    // The second viewer still shows NurseLogs because it keeps its own report.
    EXPECT_FALSE(app().CurrentReport);
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers()[0], second);
    EXPECT_EQ(second->CRViewer1->report()->name(), QStringLiteral("NurseLogs.RPT"));
    EXPECT_GE(second->CRViewer1->pageCount(), 1);
}

TEST_F(ReportRunner, ModalViewerIsADialogAtZoom100WithPrintAlwaysOn)
{
    // Printing is disallowed here to show that the modal viewer, unlike the modeless one, ignores
    // this flag.
    app().ReportPrintAllowed = false;
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    widgets::ModalScript dialogs;
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag proves that the
    // handler ran and met the expected dialog type.
    bool checked = false;
    dialogs
        .then([&](QDialog *dialog) {
            auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
            ASSERT_NE(viewer, nullptr);
            checked = true;
            EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Stocks Monitoring"));
            EXPECT_TRUE(viewer->isModal());
            EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
            EXPECT_EQ(viewer->CRViewer1->zoom(), 100);
            EXPECT_TRUE(viewer->CRViewer1->isPrintEnabled());
            EXPECT_TRUE(viewer->CRViewer1->isGroupTreeVisible());
            viewer->CRViewer1->printButton()->click(); // the print dialog below answers
            // Closing the dialog ends its modal loop, which lets ShowReport return to the test.
            viewer->close();
        })
        .then([&](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            ASSERT_NE(print, nullptr);
            // The printer is redirected to a PDF file before the dialog is accepted, so no real
            // printer is used.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            print->done(QDialog::Accepted);
        });
    openStock();
    core::ShowReport(true, QStringLiteral("Stocks Monitoring"), false, true);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(app().CurrentReport);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("MED-001 PARACETAMOL 500MG")));
}

TEST_F(ReportRunner, FailuresReachTheCallerAndOpenNoViewer)
{
    widgets::ModalScript dialogs;
    // No report has been opened yet in this test, hence a ReportError rather than a DbError.
    EXPECT_THROW(core::ShowReport(false, QStringLiteral("Nothing open"), false, true),
                 report::ReportError);
    core::OpenReport(QStringLiteral("Broken.RPT"), {});
    EXPECT_THROW(core::ShowReport(false, QStringLiteral("Broken"), false, true), data::DbError);
    // The report is not reopened between the two calls. Getting a DbError again, not the
    // ReportError of the first check, shows that a failed show keeps the report current.
    EXPECT_THROW(core::ShowReport(false, QStringLiteral("Broken"), false, false), data::DbError);
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_TRUE(viewers().isEmpty());
    // This also covers windows outside the MDI area, which viewers() would not list.
    EXPECT_TRUE(widgets::windows::loadedWindows().isEmpty());
}

TEST_F(ReportRunner, OpenSubreportFillsANamedSubreportOfTheOpenedReport)
{
    EXPECT_THROW(core::OpenSubreport(QStringLiteral("Payments"), {"x"}), report::ReportError);
    const QDir samples(testsupport::sourcePath("/tests/platform/report/templates"));
    // QFile::copy does not overwrite, so the assertion also fails if a template of that name is
    // already in the folder.
    for (const QString &name :
         {QStringLiteral("Sample_Charges.RPT"), QStringLiteral("Sample_Payments.RPT")})
        ASSERT_TRUE(QFile::copy(samples.filePath(name),
                                folder.filePath(QStringLiteral("Reports/") + name)));
    core::OpenReport(QStringLiteral("Sample_Charges.RPT"), {"ADM-1"});
    // This refers to the subreport inside the current report, so the value set by OpenSubreport
    // below is visible through it. It must not be used once that report is released.
    const report::Report &payments = app().CurrentReport->subreport(QStringLiteral("Payments"));
    // value(0) gives an empty string when there are no parameters, so the next assertion fails
    // cleanly instead of indexing out of range.
    const QString field = payments.parameterNames().value(0);
    ASSERT_FALSE(field.isEmpty());
    // ADM-1 went to the main report's field only; opening a report does not fill its subreport.
    EXPECT_FALSE(payments.isParameterSet(field));
    core::OpenSubreport(QStringLiteral("Payments"), {"ADM-2"});
    EXPECT_EQ(payments.parameterValue(field).toString(), QStringLiteral("ADM-2"));
    // The report-level texts belong to the main report only.
    EXPECT_TRUE(payments.hospitalName().isEmpty());
    EXPECT_THROW(core::OpenSubreport(QStringLiteral("NoSuchPart"), {"x"}), report::ReportError);
}

} // namespace
