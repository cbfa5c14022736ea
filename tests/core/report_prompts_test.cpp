/*
 * Drives the report prompts as a user would and checks what they hand to the reports. A
 * ModalScript holds steps that run while showModal() blocks, one for each dialog in the order they
 * open, and a MsgBoxScript holds the answers to message boxes; both must be filled before the
 * action that needs them. Viewers are checked by their title and parameter values. The report
 * templates are tested separately, by printing them to a PDF and searching its text. Application
 * state, windows, program folder and clock are shared between tests, so the fixtures set them up
 * and clear them.
 */
#include "core/app_state.h"
#include "core/frmReport.h"
#include "core/frmReportMedicationsheet.h"
#include "core/frmStockMonitoring.h"
#include "core/frmUser.h"
#include "core/frmUserLogs.h"
#include "core/report_runner.h"
#include "database/embedded_backend.h"
#include "database/fixture.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/script_failure_gtest.h"
#include "report_test_support.h"
#include "support/build_paths.h"
#include "support/ward_rows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using core::app;

namespace {

// The day most prompts here start from, and the latest one the date prompt accepts.
const QDate serverDate(2024, 3, 9);

// These labels act as buttons but have no click() to call, so a mouse event is sent to them.
void clickLink(widgets::LinkLabel *label)
{
    QTest::mouseClick(label, Qt::LeftButton);
}

// The parameter values a modal viewer was given, by field name.
QVariant shownValue(QDialog *dialog, const char *field)
{
    auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
    // A dialog of another type gives a marker text instead of a null pointer access, so the
    // comparison in the test fails with a readable value.
    if (!viewer)
        return QStringLiteral("<no viewer>");
    return viewer->CRViewer1->report()->parameterValue(QString::fromLatin1(field));
}

// Gives each test fresh application state, a database filled for reports and a temporary folder.
// The windows and the report state are torn down afterwards, since they do not belong to the
// fixture object.
class ReportPrompts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        widgets::installGTestScriptFailureHandler();
        // Report templates are looked for under the program folder, so it has to point to the
        // source tree. The failure tests later point it to an empty folder.
        sys::setProgramFolder(testsupport::sourceDir());
        useReportDatabase(db);
        // The prompts take their starting dates and their limit from this value, so it must be set
        // before a window is loaded.
        app().ServerDateTime = QDateTime(serverDate, QTime(10, 30));
    }

    void TearDown() override
    {
        // Windows go first, while the report state they may still refer to exists.
        widgets::windows::destroyAll();
        resetReportState();
    }

    // Prints the opened report to a PDF and returns its text.
    QString printOpened()
    {
        // The same file is used for each print in a test, so the text of one report must be read
        // before the next is printed.
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // The path is captured by value because the factory is stored and remains set after this
        // function has returned.
        core::setDirectPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        // Fixes the print time, so that the "Printed 03/09/2024 02:05 PM" line can be compared.
        app().CurrentReport->setPrintDateTime(QDateTime(serverDate, QTime(14, 5)));
        core::ShowReport(false, QString(), true, false);
        return pdfText(pdf);
    }

    QTemporaryDir dir;
    database::Fixture db;
};

// --- date-range prompt -------------------------------------------------------------------------

TEST_F(ReportPrompts, DatePromptLeavesTheChosenRangeOrNothing)
{
    // One row for each way out of the prompt: a valid range, a range of one day, dates in the
    // wrong order, and closing without viewing.
    struct Case
    {
        const char *name;
        QDate from;
        QDate to;
        int button; // 0 View, 1 Close
        QStringList messages; // boxes shown
        QString resultFrom;
        QString resultTo;
    };
    const QList<Case> cases = {
        {.name = "range",
         .from = QDate(2024, 3, 1),
         .to = QDate(2024, 3, 8),
         .button = 0,
         .messages = {},
         .resultFrom = "03/01/2024",
         .resultTo = "03/08/2024"},
        {.name = "same day",
         .from = QDate(2024, 3, 5),
         .to = QDate(2024, 3, 5),
         .button = 0,
         .messages = {},
         .resultFrom = "03/05/2024",
         .resultTo = "03/05/2024"},
        {.name = "from after to",
         .from = QDate(2024, 3, 6),
         .to = QDate(2024, 3, 5),
         .button = 0,
         .messages = {"Invalid dates."},
         .resultFrom = "",
         .resultTo = ""},
        {.name = "closed",
         .from = QDate(2024, 3, 1),
         .to = QDate(2024, 3, 8),
         .button = 1,
         .messages = {},
         .resultFrom = "",
         .resultTo = ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of an earlier prompt. If they survived, the caller of a closed prompt would
        // take them for a chosen range.
        app().ReportDateFrom = QStringLiteral("old");
        app().ReportDateTo = QStringLiteral("old");
        auto &prompt = widgets::loaded<core::frmReport>();
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("ENTER Report Date"));
        // Callers change the title after loading and before showing, and the dialog step checks
        // that the change survives until the prompt is shown.
        prompt.setWindowTitle(QStringLiteral("Enter Report Date for Delivery List Report"));
        EXPECT_TRUE(app().ReportDateFrom.isEmpty()) << "cleared when the prompt opens";
        widgets::MsgBoxScript boxes;
        widgets::ModalScript dialogs;
        bool stayedOpen = false;
        dialogs.then([&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(),
                      QStringLiteral("Enter Report Date for Delivery List Report"));
            EXPECT_EQ(prompt.dtpFrom->date(), serverDate);
            EXPECT_EQ(prompt.dtpTo->date(), serverDate);
            EXPECT_EQ(prompt.cmdOption[0]->text(), QStringLiteral("&View"));
            EXPECT_EQ(prompt.cmdOption[1]->text(), QStringLiteral("&Close"));
            prompt.dtpFrom->setValue(c.from);
            prompt.dtpTo->setValue(c.to);
            // Answers have to be ready before the click, because the box opens inside it.
            for (int i = 0; i < c.messages.size(); ++i)
                boxes.answer(widgets::vbOK);
            prompt.cmdOption[c.button]->click();
            // Read straight after the click. A valid range or Close hides the dialog, while a
            // refused range leaves it open for another try.
            stayedOpen = dialog->isVisible();
            if (stayedOpen) {
                EXPECT_TRUE(app().ReportDateFrom.isEmpty());
                EXPECT_TRUE(app().ReportDateTo.isEmpty());
                // A prompt that stayed open must be closed here, otherwise showModal() below would
                // not return. The range stays empty, as the expected result of that case shows.
                prompt.cmdOption[1]->click();
            }
        });
        prompt.showModal();
        EXPECT_EQ(boxes.texts(), c.messages);
        for (const widgets::ShownBox &box : boxes.shown()) {
            EXPECT_EQ(box.title, QStringLiteral("Notification"));
            EXPECT_EQ(box.style, int(widgets::vbInformation));
        }
        // The prompt stays open exactly when a message was shown.
        EXPECT_EQ(stayedOpen, !c.messages.isEmpty());
        EXPECT_EQ(app().ReportDateFrom, c.resultFrom);
        EXPECT_EQ(app().ReportDateTo, c.resultTo);
        // The prompt must unload itself on both ways out, so that the next case loads a new one
        // with fresh dates and title.
        EXPECT_FALSE(prompt.isLoaded());
    }
}

// Enter that no control takes views the report: in a date of the date prompt, on a location of
// the stock monitoring.
TEST_F(ReportPrompts, EnterInAPromptViews)
{
    auto &prompt = widgets::loaded<core::frmReport>();
    widgets::ModalScript dialogs;
    dialogs.then([&prompt](QDialog *dialog) {
        // Just the start date is changed. The end date keeps the server's date, which gives
        // 03/09/2024 in the result.
        prompt.dtpFrom->setValue(QDate(2024, 3, 1));
        QTest::keyClick(prompt.dtpFrom, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        // If Enter did not close the prompt, this does, so the test fails on the check above
        // instead of hanging.
        if (dialog->isVisible())
            prompt.cmdOption[1]->click();
    });
    prompt.showModal();
    EXPECT_EQ(app().ReportDateFrom, QStringLiteral("03/01/2024"));
    EXPECT_EQ(app().ReportDateTo, QStringLiteral("03/09/2024"));

    auto &stock = widgets::loaded<core::frmStockMonitoring>();
    QString caption;
    // The key press opens the viewer from inside this step, so the step queued next handles the
    // viewer before keyClick returns.
    dialogs.then([&stock](QDialog *) {
        stock.optLocations[1]->click();
        QTest::keyClick(stock.optLocations[1], Qt::Key_Return);
    });
    dialogs.then([&caption](QDialog *viewer) {
        caption = viewer->windowTitle();
        viewer->close();
    });
    stock.showModal();
    EXPECT_EQ(caption, QStringLiteral("Stocks Monitoring"));
    EXPECT_FALSE(stock.isLoaded());
}

TEST_F(ReportPrompts, DatePromptCannotGoPastTheServerDateAsLastRead)
{
    auto &prompt = widgets::loaded<core::frmReport>();
    for (widgets::DatePicker *picker : {prompt.dtpFrom, prompt.dtpTo}) {
        EXPECT_EQ(picker->maxDate(), serverDate);
        // One day past the limit is pulled back to the limit itself. The pickers therefore cannot
        // hold a later day, even when it is set from code.
        picker->setValue(serverDate.addDays(1));
        EXPECT_EQ(picker->date(), serverDate);
    }
    // The prompt was loaded but not shown, so nothing else in this test closes it.
    prompt.unload();
}

// --- stock monitoring --------------------------------------------------------------------------

TEST_F(ReportPrompts, StockMonitoringAsksForARevenueThenShowsItsStocks)
{
    auto &window = widgets::loaded<core::frmStockMonitoring>();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stock Monitoring"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Revenue Selection"));
    EXPECT_EQ(window.optLocations[0]->text(), QStringLiteral("Station Medicines"));
    EXPECT_EQ(window.optLocations[1]->text(), QStringLiteral("Station Supplies"));
    // No location is preselected, which makes the message about a missing selection reachable.
    EXPECT_FALSE(window.optLocations[0]->isChecked());
    EXPECT_FALSE(window.optLocations[1]->isChecked());

    widgets::MsgBoxScript boxes;
    // One answer for the one message expected, from pressing View with nothing selected.
    boxes.answer(widgets::vbOK);
    widgets::ModalScript dialogs;
    QVariant location;
    // Shows that the second step really ran. Without it, a viewer that failed to open would leave
    // the checks inside that step silently skipped.
    bool viewerChecked = false;
    dialogs
        .then([&](QDialog *) {
            window.cmdBtn[0]->click(); // nothing selected
            EXPECT_TRUE(window.isVisible());
            window.optLocations[1]->click();
            window.cmdBtn[0]->click(); // the viewer below, then the window closes
        })
        .then([&](QDialog *viewer) {
            viewerChecked = true;
            EXPECT_EQ(viewer->objectName(), QStringLiteral("frmReportMedicationsheet"));
            EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Stocks Monitoring"));
            // If this cast fails, shownValue() fails in the same way, and its marker text does not
            // match the "VS" expected below.
            auto *sheet = qobject_cast<core::frmReportMedicationsheet *>(viewer);
            EXPECT_FALSE(sheet && sheet->CRViewer1->isGroupTreeVisible());
            location = shownValue(viewer, "LocationID");
            viewer->close();
        });
    window.showModal();
    EXPECT_TRUE(viewerChecked);
    // The second option, Station Supplies, must pass the location code and not its label.
    EXPECT_EQ(location.toString(), QStringLiteral("VS"));
    EXPECT_EQ(boxes.texts(), QStringList {"Please select revenue to view stock monitoring."});
    EXPECT_EQ(boxes.shown().value(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown().value(0).style, int(widgets::vbInformation));
    EXPECT_FALSE(window.isLoaded()) << "the window closes once the viewer is closed";
}

TEST_F(ReportPrompts, StockMonitoringShowsAFailureAndStaysOpen)
{
    // The folder is a fresh temporary one, so opening the template fails.
    sys::setProgramFolder(dir.path()); // no Reports/ here
    auto &window = widgets::loaded<core::frmStockMonitoring>();
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    widgets::ModalScript dialogs;
    dialogs.then([&](QDialog *) {
        window.optLocations[0]->click();
        window.cmdBtn[0]->click();
        EXPECT_TRUE(window.isVisible());
        // After the failure the window is still open, and the step has to close it for showModal()
        // to return.
        window.cmdBtn[1]->click();
    });
    window.showModal();
    ASSERT_EQ(boxes.shown().size(), 1);
    // Both kinds of line break are accepted in front of the closing sentence.
    EXPECT_TRUE(
        boxes.shown()[0].text.endsWith(QStringLiteral("\r\n\r\nPlease notify your IT department."))
        || boxes.shown()[0].text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    // The one dialog counted is the stock window itself.
    EXPECT_EQ(dialogs.shownDialogs().size(), 1) << "no viewer opened";
}

TEST_F(ReportPrompts, StockMonitoringTemplateListsTheLocationsStock)
{
    // Adds an item to a location's stock. The unit, the quantity on hand and the reorder level are
    // the columns the report prints.
    const auto stock = [this](const char *location, const char *item, const char *name,
                              const char *unit, double onHand, double reorder) {
        testsupport::WardRows(db).item(
            location, item, name, {{"Unit", unit}, {"OnHand", onHand}, {"ReorderLevel", reorder}});
    };
    // The rows cover both sides of the reorder rule and its limit: 1250 against 200 is not marked,
    // 40 against 50 is, and 12 against 12 is too, so an equal quantity counts as low. That gives
    // the expected 2 of 3 items. PARACETAMOL goes in first but must print last, which proves the
    // sorting.
    stock("DF", "MED-002", "PARACETAMOL 500MG", "TAB", 1250, 200);
    stock("DF", "MED-001", "AMOXICILLIN 500MG", "CAP", 40, 50);
    stock("DF", "MED-003", "OXYTOCIN 10IU", "AMP", 12, 12);
    stock("VS", "SUP-001", "COTTON BALLS", "PACK", 3, 10);

    core::OpenReport(QStringLiteral("StockMonitoring.RPT"), {"DF"});
    const QString text = printOpened();
    for (const QString &line :
         {hospitalName, hospitalAddress, QStringLiteral("STOCK MONITORING"),
          QStringLiteral("STATION MEDICINES"),
          QStringLiteral("Item Code Description Unit On Hand Reorder Status"),
          QStringLiteral("MED-001 AMOXICILLIN 500MG CAP 40 50 REORDER"),
          QStringLiteral("MED-003 OXYTOCIN 10IU AMP 12 12 REORDER"),
          QStringLiteral("MED-002 PARACETAMOL 500MG TAB 1250 200"),
          QStringLiteral("Items listed: 3"), QStringLiteral("Items to reorder: 2"),
          QStringLiteral("Printed 03/09/2024 02:05 PM"), QStringLiteral("Page 1 of 1")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // The line without a mark was matched as part of the text above, which would also pass with
    // REORDER behind it. This rules that out.
    EXPECT_FALSE(text.contains(QStringLiteral("1250 200 REORDER")));
    EXPECT_FALSE(text.contains(QStringLiteral("COTTON")));
    EXPECT_FALSE(text.contains(QStringLiteral("STATION SUPPLIES")));
    // Sorted by description.
    EXPECT_LT(text.indexOf(QStringLiteral("AMOXICILLIN")),
              text.indexOf(QStringLiteral("OXYTOCIN")));
    EXPECT_LT(text.indexOf(QStringLiteral("OXYTOCIN")),
              text.indexOf(QStringLiteral("PARACETAMOL")));

    // The same template with the other location: heading and rows must both follow the parameter.
    core::OpenReport(QStringLiteral("StockMonitoring.RPT"), {"VS"});
    const QString supplies = printOpened();
    EXPECT_TRUE(supplies.contains(QStringLiteral("STATION SUPPLIES")));
    EXPECT_TRUE(supplies.contains(QStringLiteral("SUP-001 COTTON BALLS PACK 3 10 REORDER")));
    EXPECT_FALSE(supplies.contains(QStringLiteral("PARACETAMOL")));
}

// --- user-activity log -------------------------------------------------------------------------

class UserLogs : public ReportPrompts
{
protected:
    // The clock is replaced before the window is loaded, because the window reads it on opening.
    // It is set to one minute before midnight, which must still count as the same day.
    void SetUp() override
    {
        ReportPrompts::SetUp();
        database::EmbeddedBackend::setClock([] { return QDateTime(fixtureDate, QTime(23, 59)); });
        window = &widgets::loaded<core::frmUserLogs>();
    }

    void TearDown() override
    {
        // The clock is a static setting of the backend, so leaving it in place would give later
        // tests the wrong date.
        database::EmbeddedBackend::setClock({});
        ReportPrompts::TearDown();
    }

    // The server's date in the fixture: neither the workstation's day nor the stale ServerDateTime.
    static inline const QDate fixtureDate {2023, 11, 30};

    // Runs `steps` inside the shown window, then closes it; each viewer that opens is checked
    // by `onViewer` and closed.
    void run(const std::function<void()> &steps, int viewers = 0,
             const std::function<void(QDialog *)> &onViewer = {})
    {
        // The steps are queued first and run once showModal() blocks. Clicking the close link at
        // the end lets showModal() return, so callers need not close the window themselves.
        dialogs.then([this, steps](QDialog *) {
            steps();
            clickLink(window->lblClose);
        });
        // Queued behind the window's own step, because the viewers open while that step is still
        // running.
        for (int i = 0; i < viewers; ++i)
            dialogs.then([onViewer](QDialog *viewer) {
                if (onViewer)
                    onViewer(viewer);
                viewer->close();
            });
        window->showModal();
        // A step left over means that an expected viewer did not open.
        EXPECT_EQ(dialogs.pending(), 0);
    }

    // A pointer to the window that widgets::loaded() returned. It is not deleted here;
    // destroyAll() in the base TearDown takes care of the windows.
    core::frmUserLogs *window = nullptr;
    widgets::MsgBoxScript boxes;
    widgets::ModalScript dialogs;
};

TEST_F(UserLogs, OpensOnTheServersDateWithTheTransactionLayout)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("NURSE Logs -  Search Options"));
    EXPECT_EQ(window->lblHeading->text(), QStringLiteral("NURSE Logs -  Search Options"));
    EXPECT_EQ(window->fTransactions->title(), QStringLiteral("Search by Transaction"));
    EXPECT_EQ(window->fUser->title(), QStringLiteral("Search by User"));
    EXPECT_TRUE(window->Option1[0]->isChecked());
    QStringList entries;
    // Lists the entries in display order, so the comparison covers their order as well as their
    // text.
    for (int i = 0; i < window->cboTransactions->count(); ++i)
        entries << window->cboTransactions->itemText(i);
    EXPECT_EQ(entries,
              (QStringList {"Cancel Request", "Change Diet", "Change Height and Weight",
                            "Delivery Operation", "Edit Patient Profile", "Revoke Discharge Order",
                            "Send Request"}));
    // The clock was read again as the window opened: the server's date, not the workstation's.
    const QDate today = app().ServerDateTime.date();
    EXPECT_EQ(today, fixtureDate);
    for (auto *picker :
         {window->dtpStartDate, window->dtpEndDate, window->dtpStartUser, window->dtpEndUser})
        EXPECT_EQ(picker->date(), today);

    // Visibility is checked inside the shown window, because a child of a hidden window reports
    // itself as not visible whatever its own setting is.
    run([this] {
        EXPECT_TRUE(window->fTransactions->isVisible());
        EXPECT_FALSE(window->fUser->isVisible());
        // The hidden frame must be disabled as well as out of sight, and switching back must
        // disable it again.
        EXPECT_FALSE(window->fUser->isEnabled());
        window->Option1[1]->click();
        EXPECT_FALSE(window->fTransactions->isVisible());
        EXPECT_TRUE(window->fUser->isVisible());
        EXPECT_TRUE(window->fUser->isEnabled());
        window->Option1[0]->click();
        EXPECT_TRUE(window->fTransactions->isVisible());
        EXPECT_FALSE(window->fUser->isEnabled());
    });
    EXPECT_FALSE(window->isLoaded());
}

TEST_F(UserLogs, TransactionSearchNeedsAKnownTypeAndOrderedDates)
{
    struct Case
    {
        const char *typed;
        QDate start;
        QDate end;
        QString message;
    };
    // "Send Requests" is close to an entry but is not one, so it is refused like an empty text.
    // "send request" is accepted despite its case and gets as far as the date check, where the 9th
    // to the 8th is refused.
    const QList<Case> cases = {
        {"", QDate(2024, 3, 1), QDate(2024, 3, 9), "Please select transaction type."},
        {"Send Requests", QDate(2024, 3, 1), QDate(2024, 3, 9), "Please select transaction type."},
        {"send request", QDate(2024, 3, 9), QDate(2024, 3, 8), "Invalid dates."},
    };
    run([&] {
        // All the cases run in one opened window, which also shows that each refusal leaves it
        // usable for the next try.
        for (const Case &c : cases) {
            boxes.answer(widgets::vbOK);
            window->cboTransactions->setEditText(QString::fromLatin1(c.typed));
            window->dtpStartDate->setValue(c.start);
            window->dtpEndDate->setValue(c.end);
            clickLink(window->lblSearch);
        }
    });
    QStringList expected;
    for (const Case &c : cases)
        expected << c.message;
    EXPECT_EQ(boxes.texts(), expected);
    for (const widgets::ShownBox &box : boxes.shown()) {
        EXPECT_EQ(box.title, QStringLiteral("Notification"));
        EXPECT_EQ(box.style, int(widgets::vbInformation));
    }
}

// Enter that no button takes views the log of the search in use ("View" is a label no key reaches).
TEST_F(UserLogs, EnterViewsTheSearchInUse)
{
    QString caption;
    // Enter is pressed twice. With the transaction search in use it opens the one expected viewer;
    // after the switch to the user search it stops at the missing employee. So the key follows the
    // option chosen and not the control that has the focus.
    run(
        [this] {
            window->cboTransactions->setEditText(QStringLiteral("Send Request"));
            QTest::keyClick(window->Option1[0], Qt::Key_Return);
            window->Option1[1]->click();
            boxes.answer(widgets::vbOK);
            QTest::keyClick(window->dtpStartUser, Qt::Key_Return);
        },
        1, [&caption](QDialog *viewer) { caption = viewer->windowTitle(); });
    EXPECT_EQ(caption, QStringLiteral("Nurse Log"));
    EXPECT_EQ(boxes.texts(), QStringList {"Please select employee."});
}

TEST_F(UserLogs, TransactionSearchPrintsTheTypesLetterWithTheHospitalsName)
{
    QVariantList values;
    run(
        [this] {
            // Extra spaces and mixed case must still match the entry "Change Height and Weight",
            // whose letter is C.
            window->cboTransactions->setEditText(QStringLiteral("  change height AND weight "));
            window->dtpStartDate->setValue(QDate(2024, 3, 1));
            window->dtpEndDate->setValue(QDate(2024, 3, 9));
            clickLink(window->lblSearch);
        },
        1,
        [&values](QDialog *viewer) {
            EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Nurse Log"));
            // The order of these names fixes the indexes used in the checks below.
            for (const char *field : {"HospitalName", "HospitalAddress", "TransType", "StartDate",
                                      "EndDate", "EmployeeID", "StationID"})
                values << shownValue(viewer, field);
        });
    // Must stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(values.size(), 7);
    EXPECT_EQ(values[0].toString(), hospitalName);
    EXPECT_EQ(values[1].toString(), hospitalAddress);
    EXPECT_EQ(values[2].toString(), QStringLiteral("C"));
    EXPECT_EQ(values[3].toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(values[4].toDate(), QDate(2024, 3, 9));
    // A transaction search leaves the employee and the station empty, which the report takes as no
    // restriction.
    EXPECT_EQ(values[5].toString(), QString());
    EXPECT_EQ(values[6].toString(), QString());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(UserLogs, UserSearchPicksAnEmployeeAndPrintsWithLetterV)
{
    QVariantList values;
    // Queued directly and not through run(), because the pick window opens between the main window
    // and the viewer and needs a step of its own.
    dialogs.then([this](QDialog *) {
        boxes.answer(widgets::vbOK);
        window->Option1[1]->click();
        clickLink(window->lblViewUser); // nobody picked yet
        // This click returns after the pick window has been closed, so the next lines can already
        // read the chosen employee.
        window->cmdSearch->click(); // the pick window below
        EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("DELA CRUZ, MARIA"));
        EXPECT_EQ(window->txtCode->text(), QStringLiteral("N-0101"));
        // The code is kept in a hidden field and is what the report receives. The name is there
        // for the user to see.
        EXPECT_FALSE(window->txtCode->isVisible());
        window->dtpStartUser->setValue(QDate(2024, 2, 1));
        window->dtpEndUser->setValue(QDate(2024, 2, 29));
        clickLink(window->lblViewUser);
        clickLink(window->lblClose);
    });
    dialogs.then([](QDialog *pick) {
        EXPECT_NE(qobject_cast<core::frmUser *>(pick), nullptr);
        app().SelectedUserCode = QStringLiteral("N-0101");
        app().SelectedUserName = QStringLiteral("DELA CRUZ, MARIA");
        pick->close(); // stands in for a pick: the results stay, the window ends
    });
    dialogs.then([&values](QDialog *viewer) {
        for (const char *field : {"TransType", "StartDate", "EndDate", "EmployeeID", "StationID"})
            values << shownValue(viewer, field);
        viewer->close();
    });
    window->showModal();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(boxes.texts(), QStringList {"Please select employee."});
    ASSERT_EQ(values.size(), 5);
    // V takes the place of a transaction letter and tells the report to list by employee.
    EXPECT_EQ(values[0].toString(), QStringLiteral("V"));
    EXPECT_EQ(values[1].toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(values[2].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(values[3].toString(), QStringLiteral("N-0101"));
    EXPECT_EQ(values[4].toString(), QString());
}

TEST_F(UserLogs, NurseLogsTemplateListsTheActivityByTypeOrByUser)
{
    // Just N-0101 has a name on record. The line of N-0202 is expected with the code alone, so an
    // employee without a name must not drop out of the log.
    db.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
              {{"EmployeeID", "N-0101"}, {"LastName", "DELA CRUZ"}, {"FirstName", "MARIA"}});
    // Writes one log entry. The station defaults to "DR", since both reports below leave the
    // station empty.
    const auto log
        = [this](const char *type, const QDateTime &when, const char *user, const char *adm,
                 const char *patient, const char *remarks, const char *station = "DR") {
              db.insert(QStringLiteral("STATION..tbNurseUserLogs"),
                        {{"TransType", type},
                         {"TransDate", when},
                         {"UserID", user},
                         {"IDNum", adm},
                         {"PatientName", patient},
                         {"Remarks", remarks},
                         {"StationID", station}});
          };
    log("F", QDateTime(QDate(2024, 3, 1), QTime(8, 15)), "N-0101", "ADM-1", "SANTOS, ANA",
        "CBC, URINALYSIS");
    // Ten minutes before midnight on the last day of the range, and the entry after it is five
    // minutes past. The first must be listed and the second not, so the end date covers its whole
    // day.
    log("F", QDateTime(QDate(2024, 3, 9), QTime(23, 50)), "N-0202", "ADM-2", "REYES, LIZA",
        "CHEST X-RAY");
    log("F", QDateTime(QDate(2024, 3, 10), QTime(0, 5)), "N-0101", "ADM-3", "CRUZ, BEA",
        "NEXT DAY");
    log("B", QDateTime(QDate(2024, 3, 2), QTime(9, 0)), "N-0101", "ADM-1", "SANTOS, ANA",
        "NEWDIET: SOFT");
    log("B", QDateTime(QDate(2024, 2, 28), QTime(9, 0)), "N-0101", "ADM-1", "SANTOS, ANA",
        "BEFORE RANGE");

    core::OpenReport(QStringLiteral("NurseLogs.RPT"),
                     {hospitalName, hospitalAddress, "F", "03/01/2024", "03/09/2024", "", ""});
    QString text = printOpened();
    for (const QString &line :
         {hospitalName, hospitalAddress, QStringLiteral("NURSE LOGS"),
          QStringLiteral("From 03/01/2024 to 03/09/2024"),
          QStringLiteral("Date and Time Employee Adm. No. Patient Remarks"),
          QStringLiteral("Transaction: Send Request"),
          QStringLiteral(
              "03/01/2024 08:15 AM N-0101 DELA CRUZ, MARIA ADM-1 SANTOS, ANA CBC, URINALYSIS"),
          QStringLiteral("03/09/2024 11:50 PM N-0202 ADM-2 REYES, LIZA CHEST X-RAY"),
          QStringLiteral("Total entries: 2")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // Leaves out the entry after the range, the entry of another type and the employee heading,
    // which belongs to the listing by user.
    for (const char *absent : {"NEXT DAY", "NEWDIET", "Employee:"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;

    // The end date is now one day later, so the entry at 00:05 on 03/10 counts. Together with the
    // requests of 03/01 and the diet change of 03/02 that makes the 3 entries expected. The entry
    // of 02/28 is too early and the X-ray belongs to another employee.
    core::OpenReport(
        QStringLiteral("NurseLogs.RPT"),
        {hospitalName, hospitalAddress, "V", "03/01/2024", "03/10/2024", "N-0101", ""});
    text = printOpened();
    for (const QString &line :
         {QStringLiteral("Employee: N-0101"), QStringLiteral("Transaction: Change Diet"),
          QStringLiteral("NEWDIET: SOFT"), QStringLiteral("Transaction: Send Request"),
          QStringLiteral("CBC, URINALYSIS"), QStringLiteral("NEXT DAY"),
          QStringLiteral("Total entries: 3")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    for (const char *absent : {"CHEST X-RAY", "BEFORE RANGE"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
    // The listing by user is grouped by transaction type, with Change Diet ahead of Send Request
    // although its entry is dated a day later.
    EXPECT_LT(text.indexOf(QStringLiteral("Change Diet")),
              text.indexOf(QStringLiteral("Send Request")));
}

TEST_F(UserLogs, AFailureShowsTheErrorBoxAndTheWindowStaysOpen)
{
    sys::setProgramFolder(dir.path()); // no Reports/ here
    run([this] {
        boxes.answer(widgets::vbOK);
        // The first entry is a valid type and both dates still have their equal starting values,
        // so the search passes its checks and fails at the missing template.
        window->cboTransactions->setCurrentIndex(0);
        clickLink(window->lblSearch);
        EXPECT_TRUE(window->isVisible());
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(
        boxes.shown()[0].text.contains(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(dialogs.shownDialogs().size(), 1) << "no viewer opened";
}

} // namespace
