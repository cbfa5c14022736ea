/*
 * Checks the test support code itself: the reset of process-wide state, the ward-row builders,
 * nested message box scripts and settle(). The reset test dirties the values first, calls
 * resetProcessState() in mid-test and then looks for anything left over. The database and window
 * tests take their connection and scripts from the bases in test_bases.h. The settle() tests queue
 * work by hand: a chain that ends, whose links are counted, and a timer that never stops, whose
 * reported failure is caught and examined instead of failing the run.
 */
#include "components/component.h"
#include "components/connection_profile.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "core/frmStockMonitoring.h"
#include "core/report_runner.h"
#include "database/tsql_functions.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure.h"
#include "platform/widgets/window_model.h"
#include "shell/shell_hooks.h"
#include "support/process_guard.h"
#include "support/test_bases.h"
#include "support/waiting.h"

#include <QDir>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

bool inTestFolder(const QString &path)
{
    // With no test folder the prefix would be just "/" and every absolute path would pass, hence
    // the first check. The added slash keeps out a sibling that shares the beginning of the name:
    // for "/tmp/t1", "/tmp/t12/error.log" does not match.
    return !testsupport::testFolder().isEmpty()
        && path.startsWith(testsupport::testFolder() + QLatin1Char('/'));
}

// A seam of a subsystem the support library does not link, as a test program registers it.
int subsystemSeam = 0;
const testsupport::ProcessReset subsystemSeamReset {[] {
    subsystemSeam = 0;
}};

TEST(ProcessGuard, PutsBackEveryProcessWideValue)
{
    subsystemSeam = 7;
    // Any non-null value serves, as the checks only ask whether the reset puts null back. It
    // points at no connection and must not be dereferenced.
    data::Connection *connection = reinterpret_cast<data::Connection *>(0x1);
    widgets::instance<core::frmStockMonitoring>();
    core::app().StationCode = QStringLiteral("DR");
    core::app().SqlConnection = connection;
    core::setDirectPrinterFactory([] { return std::make_unique<QPrinter>(); });
    core::setErrorLogPath(QStringLiteral("/elsewhere/error.log"));
    components::setSharedConnection(connection);
    components::setExitRequestHandler([](int) {});
    components::setConfigFolder(QStringLiteral("/elsewhere/config"));
    shell::hooks().showPatientList = [] {
    };
    shell::patientWindowHooks().showLabor = [](const QString &, const QString &) {
    };
    database::setServerClock([] { return QDateTime(QDate(2001, 1, 1), QTime(1, 0)); });
    sys::setProgramFolder(QStringLiteral("/elsewhere"));
    // Cleared on purpose, so that the handler found after the reset can only be one the reset
    // installed.
    widgets::setScriptFailureHandler({});

    // The guard made this test's temporary folder before the body began, so the reset first clears
    // the "/elsewhere" paths and then points them into that folder.
    testsupport::resetProcessState();

    EXPECT_EQ(widgets::windows::find(QStringLiteral("frmStockMonitoring")), nullptr);
    EXPECT_TRUE(core::app().StationCode.isEmpty());
    EXPECT_EQ(core::app().SqlConnection, nullptr);
    EXPECT_EQ(components::sharedConnection(), nullptr);
    EXPECT_FALSE(shell::hooks().showPatientList);
    EXPECT_FALSE(shell::patientWindowHooks().showLabor);
    // Only the fake clock's year can be ruled out, as the real time is not known in advance.
    EXPECT_NE(database::serverNow().date().year(), 2001);
    EXPECT_NE(sys::programFolder(), QStringLiteral("/elsewhere"));
    EXPECT_TRUE(widgets::hasScriptFailureHandler());
    EXPECT_EQ(subsystemSeam, 0) << "the registered resets run too";
    // Nothing the program writes lands in a person's own folders.
    EXPECT_TRUE(inTestFolder(core::errorLogPath())) << core::errorLogPath().toStdString();
    EXPECT_TRUE(inTestFolder(components::configFolder()));
    EXPECT_TRUE(inTestFolder(components::dataFolder()));
}

using WardRowsTest = testsupport::DatabaseTest;

TEST_F(WardRowsTest, EachBuilderWritesItsRowWithTheColumnsGiven)
{
    const QDateTime admitted(QDate(2024, 3, 5), QTime(8, 30));
    ward.station("DR", "Delivery Room")
        .room("DR-101", "DR", {{"RoomRate", 800}})
        .doctor("D1", "LIM", "JOSE")
        .patient("H1", "DELA CRUZ", "MARIA", {{"Sex", "F"}})
        .admission("A1", "H1", {{"RoomID", "DR-101"}, {"AdmDate", admitted}})
        .admission("B1B", "H1", {{"StationID", "DR"}})
        .item("DF", "MED-1", "PARACETAMOL 500MG", {{"OnHand", 12}});

    // The inner joins return a row only if the builders' keys link up: A1 to patient H1 and room
    // DR-101, and that room to station DR. A broken link gives no row, and the ASSERT below stops
    // before any field is read.
    data::Recordset rs = fixture.connection().open(QStringLiteral(
        "SELECT S.Station, R.RoomRate, M.LastName, M.FirstName, M.Sex, M.MiddleName, P.AdmDate "
        "FROM PATIENT_DATA..tbPatient P "
        "INNER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
        "INNER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
        "INNER JOIN BUILD_FILE..tbCoStation S ON S.StationID = R.StationID "
        "WHERE P.IDNum = 'A1'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("Station").toString(), "Delivery Room");
    EXPECT_EQ(rs.field("RoomRate").toDouble(), 800);
    EXPECT_EQ(rs.field("LastName").toString(), "DELA CRUZ");
    EXPECT_EQ(rs.field("FirstName").toString(), "MARIA");
    EXPECT_EQ(rs.field("Sex").toString(), "F");
    EXPECT_FALSE(rs.field("MiddleName").isValid()) << "a column not given keeps its default";
    EXPECT_EQ(rs.field("AdmDate").toDateTime(), admitted);
    // Both admissions came from the same builder, yet B1B is expected among the outpatients and A1
    // alone in tbPatient.
    EXPECT_EQ(fixture.count("PATIENT_DATA..tbOutPatient", "IDNum = ? AND StationID = 'DR'",
                            {QStringLiteral("B1B")}),
              1);
    EXPECT_EQ(fixture.count("PATIENT_DATA..tbPatient"), 1);
    EXPECT_EQ(fixture.count("BUILD_FILE..tbCoDoctor", "LastName = 'LIM' AND FirstName = 'JOSE'"),
              1);
    EXPECT_EQ(fixture.count("INVENTORY..tbInvLocationStock", "ItemID = 'MED-1' AND OnHand = 12"),
              1);
    EXPECT_EQ(core::app().SqlConnection, &fixture.connection());
}

using WindowTestBase = testsupport::WindowTest;

TEST_F(WindowTestBase, ANestedScriptAnswersThenTheTestsOwnAgain)
{
    // The two scripts hold different answers, so each returned value shows which one replied. This
    // vbNo has to stay queued while the inner script is in charge.
    boxes.answer(widgets::vbNo);
    {
        widgets::MsgBoxScript inner;
        inner.answer(widgets::vbYes);
        EXPECT_EQ(widgets::msgBox(QStringLiteral("inner"), widgets::vbYesNo), widgets::vbYes);
        EXPECT_EQ(inner.texts(), QStringList {QStringLiteral("inner")});
    }
    EXPECT_EQ(widgets::msgBox(QStringLiteral("outer"), widgets::vbYesNo), widgets::vbNo);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("outer")});
}

TEST_F(WindowTestBase, ReadsBackTheCommonErrorBoxAndTheErrorLog)
{
    boxes.answer(widgets::vbOK);
    // The title and the closing sentence are the ones expectErrorBox() insists on; only the start
    // of the text is the test's own choice.
    widgets::msgBox(QStringLiteral("Table missing\r\n\r\nPlease notify your IT department."),
                    widgets::vbCritical, QStringLiteral("Notification"));
    core::writeErrorLog(QStringLiteral("frmTest"), QStringLiteral("Table missing"));
    expectErrorBox(boxes, QStringLiteral("Table missing"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Table missing")));
}

// Work queued behind work, as a show queues its layout, which queues the activation, which
// moves the focus: settle() returns only once the last link has run, whatever the length of the
// chain or the kind of timer at its end.
TEST(Settle, RunsEveryLinkOfAChainOfQueuedWork)
{
    int ran = 0;
    // The queued calls hold `link` and `ran` by reference, so the chain has to be finished before
    // this test returns.
    std::function<void(int)> link = [&](int left) {
        ++ran;
        if (left > 0)
            QMetaObject::invokeMethod(
                qApp, [&link, left] { link(left - 1); }, Qt::QueuedConnection);
        else
            QTimer::singleShot(5, qApp, [&ran] { ++ran; }); // a static one-shot, no QTimer to find
    };
    // The first link is queued too, so nothing has run yet when settle() is called.
    QMetaObject::invokeMethod(
        qApp, [&link] { link(40); }, Qt::QueuedConnection);
    EXPECT_TRUE(testsupport::settle());
    // link(40) down to link(0) makes 41 runs, and the timer at the end adds one.
    EXPECT_EQ(ran, 42);
}

// Work that never runs out fails the test at the deadline instead of hanging it.
TEST(Settle, FailsWhenQueuedWorkNeverRunsOut)
{
    // At 0 ms it is below the 20 ms from which a timer armed again by its own tick counts as going
    // on by itself, so settle() treats it as unfinished work until the 300 ms are over.
    QTimer busy(qApp);
    busy.setInterval(0);
    busy.start();
    ::testing::TestPartResultArray failures;
    // Starts as true so that only settle() can make it false. It is checked outside the block
    // because a failed check inside would be captured by the reporter too.
    bool settled = true;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        settled = testsupport::settle(300);
    }
    EXPECT_FALSE(settled);
    // Fatal, because the next line reads entry 0, which must exist.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
}

} // namespace
