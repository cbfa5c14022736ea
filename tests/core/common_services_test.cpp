/*
 * Checks the services that the rest of the program shares: error boxes, the server clock, the
 * station log, window unloading, shutdown, component slots, small text helpers and the error log
 * file. The database tests run with a fixed server clock and host name, so stored values can be
 * compared exactly. Failures are injected by statement count, and the tests then look at what
 * reached the user, the tables, the shared state and the log. Recording windows and components
 * write their events into a list owned by the test, so that list must outlive them.
 */
#include "components/component.h"
#include "core/common_services.h"
#include "core_state_fixture.h"
#include "database/embedded_backend.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "support/process_guard.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <functional>

using core::app;

namespace {

const QDateTime serverNow(QDate(2024, 3, 7), QTime(14, 15, 30));

// Fixes the embedded backend's clock and host name for the life of the object. Both are set
// through static functions, so the destructor hands back an empty clock and name; otherwise the
// fixed values would carry over into later tests.
class FixedServer
{
public:
    FixedServer()
    {
        database::EmbeddedBackend::setClock([] { return serverNow; });
        database::EmbeddedBackend::setHostName(QStringLiteral("WARD-PC-07"));
    }
    ~FixedServer()
    {
        database::EmbeddedBackend::setClock({});
        database::EmbeddedBackend::setHostName(QString());
    }
};

} // namespace

class CommonServicesTest : public CoreStateTest
{
protected:
    // As a member it is built before GoogleTest calls SetUp() and destroyed after TearDown(), so
    // the fixed clock and host name cover the whole test.
    FixedServer server;
};

TEST_F(CommonServicesTest, ErrorBoxShowsTheDescriptionABlankLineAndTheNotice)
{
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);

    // The error carries a description and the statement that failed. The box must show the
    // description alone, while the statement goes to the error log.
    core::ShowError(data::DbError(QStringLiteral("Invalid object name 'tbX'."),
                                  QStringLiteral("select * from STATION..tbX")));

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              "Invalid object name 'tbX'.\r\n\r\nPlease notify your IT department.");
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation | widgets::vbOKOnly);
    // The statement is for the log only.
    EXPECT_TRUE(errorLog().contains("select * from STATION..tbX"));
}

TEST_F(CommonServicesTest, ErrorBoxKeepsTheBlankLineForAnEmptyDescription)
{
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);

    core::ShowError(QString());

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "\r\n\r\nPlease notify your IT department.");
}

TEST_F(CommonServicesTest, RefreshServerDateReadsTheServersClock)
{
    core::RefreshServerDate();

    EXPECT_EQ(app().ServerDateTime, serverNow);
}

TEST_F(CommonServicesTest, AFailedClockReadPassesToTheCallerAndKeepsTheLastValue)
{
    core::RefreshServerDate();
    // The count starts at this call, so the refresh above is unaffected and the next statement
    // sent is the one that fails.
    fixture.connection().failStatement(1);

    EXPECT_THROW(core::RefreshServerDate(), data::DbError);

    // The stored time may be replaced only once the read has succeeded; clearing it beforehand
    // would lose the last good value.
    EXPECT_EQ(app().ServerDateTime, serverNow);
}

TEST_F(CommonServicesTest, StationLogRowCarriesTheServersDateAndHostName)
{
    // The remark holds an apostrophe, which would end an SQL text literal early if it were pasted
    // into the statement, so it has to come back unchanged. The date and host name are not passed
    // in: they must come from the server.
    core::WriteStationLog("2024000123", "DELETED NURSE NOTES: PATIENT'S BP 120/80", "E0042", "DR");

    data::Recordset rs = fixture.connection().open(
        QStringLiteral("select Idnum, Transdate, Remarks, UserID, Hostname, StationID "
                       "from STATION..tbStationLogs"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Idnum").toString(), "2024000123");
    EXPECT_EQ(rs.field("Transdate").toDateTime(), serverNow);
    EXPECT_EQ(rs.field("Remarks").toString(), "DELETED NURSE NOTES: PATIENT'S BP 120/80");
    EXPECT_EQ(rs.field("UserID").toString(), "E0042");
    EXPECT_EQ(rs.field("Hostname").toString(), "WARD-PC-07");
    EXPECT_EQ(rs.field("StationID").toString(), "DR");
}

TEST_F(CommonServicesTest, AFailedStationLogIsSilentForTheUserButWrittenToTheErrorLog)
{
    widgets::MsgBoxScript boxes; // no answers queued: any box would fail the test
    fixture.connection().failStatement(1);

    EXPECT_NO_THROW(core::WriteStationLog("2024000123", "UPDATE PRECAUTIONS: FALL", "E0042", "DR"));

    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 0);
    const QString log = errorLog();
    EXPECT_TRUE(log.contains("Station log row lost")) << log.toStdString();
    EXPECT_TRUE(log.contains("Injected failure for testing."));
    // The log may hold the statement's text but not the values sent with it, so those values must
    // stay out of both the statement text and the error description.
    EXPECT_TRUE(log.contains("SQL: Insert Into STATION..tbStationLogs"));
    // The statement and the error only: nothing of the patient, the remarks or the user.
    for (const char *value : {"2024000123", "UPDATE PRECAUTIONS", "E0042"})
        EXPECT_FALSE(log.contains(value)) << value << " in " << log.toStdString();
}

TEST_F(CommonServicesTest, StationLogWithoutAConnectionIsAlsoSilent)
{
    widgets::MsgBoxScript boxes;
    // With no connection the failure comes before a statement can be sent, so WriteStationLog()
    // has to cover fetching the connection as well as running the insert.
    app().SqlConnection = nullptr;

    EXPECT_NO_THROW(core::WriteStationLog("E0042", "Log In: Version: 1.0.0", "E0042", "DR"));

    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(errorLog().contains("The database connection is not open."));
}

namespace {

// A window that records its unloading and may refuse it.
class RecordingWindow : public QWidget
{
public:
    RecordingWindow(const QString &name, QStringList *closed, bool refuse = false)
        : m_closed(closed), m_refuse(refuse)
    {
        setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The name is noted before the refusal is decided, so the list holds the attempts to
        // close, including those that were refused.
        m_closed->append(objectName());
        if (m_refuse)
            event->ignore();
    }

private:
    QStringList *m_closed;
    bool m_refuse;
};

// Notes Class_Terminate() and destruction as separate events, so a test can tell a component that
// was terminated from one that was merely let go, and can check the order of the two.
class RecordingComponent : public components::Component
{
public:
    RecordingComponent(const QString &name, QStringList *events)
        : m_name(name), m_events(events) { }
    ~RecordingComponent() override { m_events->append(m_name + " released"); }
    void Class_Terminate() override { m_events->append(m_name + " terminated"); }

private:
    QString m_name;
    QStringList *m_events;
};

} // namespace

TEST_F(CommonServicesTest, UnloadAllFormsUnloadsLastLoadedFirstAndKeepsTheMainWindow)
{
    QStringList closed;
    RecordingWindow mainWindow("mdiDRMenu", &closed);
    RecordingWindow list("frmSearch", &closed);
    RecordingWindow stubborn("frmFinal", &closed, true);
    RecordingWindow labor("frmLabor", &closed);
    // The windows are noted in the order main, search, final, labor, and the unloading is expected
    // to run backwards from the last.
    for (QWidget *w :
         {(QWidget *)&mainWindow, (QWidget *)&list, (QWidget *)&stubborn, (QWidget *)&labor}) {
        w->show();
        core::noteWindowLoaded(w);
    }

    core::UnloadAllForms();

    // frmFinal refuses to close, yet frmSearch is still reached after it: one refusal must not
    // stop the walk. The refusing window stays in LoadedWindows because it is still open.
    EXPECT_EQ(closed, QStringList({"frmLabor", "frmFinal", "frmSearch"}));
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(stubborn.isVisible());
    EXPECT_FALSE(list.isVisible());
    ASSERT_EQ(app().LoadedWindows.size(), 2); // the main window and the one that refused
    EXPECT_EQ(app().LoadedWindows[1], &stubborn);
}

TEST_F(CommonServicesTest, UnloadAllFormsWithOnlyTheMainWindowDoesNothing)
{
    QStringList closed;
    RecordingWindow mainWindow("mdiDRMenu", &closed);
    mainWindow.show();
    core::noteWindowLoaded(&mainWindow);

    core::UnloadAllForms();

    EXPECT_TRUE(closed.isEmpty());
}

TEST_F(CommonServicesTest, ShutDownTerminatesTheActivityListsOnlyAfterACompletedStartUp)
{
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed);
        QStringList events;
        // The slot is given the sole reference to the component, so releasing the slot destroys
        // the component at once and the "released" event shows exactly when that happened.
        auto slot = [&events](const char *name) {
            return core::ComponentRef(std::make_shared<RecordingComponent>(name, &events));
        };
        app().StartupCompleted = completed;
        app().ResultActivity = slot("ResultActivity");
        app().RequestActivity = slot("RequestActivity");
        app().ConfinementActivity = slot("ConfinementActivity");
        app().ConfinementResultActivity = slot("ConfinementResultActivity");
        app().PatientSearch = slot("PatientSearch");
        app().CurrentUser = slot("CurrentUser");
        app().LabResultViewer = slot("LabResultViewer");
        app().ICDSearch = slot("ICDSearch");

        core::ShutDown();

        if (completed) {
            // The four activity lists are terminated and released one after the other, so each is
            // gone before the next is terminated. The other three components are released without
            // a terminate call.
            EXPECT_EQ(events,
                      QStringList({"ResultActivity terminated", "ResultActivity released",
                                   "RequestActivity terminated", "RequestActivity released",
                                   "ConfinementActivity terminated", "ConfinementActivity released",
                                   "ConfinementResultActivity terminated",
                                   "ConfinementResultActivity released", "PatientSearch released",
                                   "CurrentUser released", "LabResultViewer released"}));
        } else {
            // After an incomplete start-up the activity lists are neither terminated nor released,
            // which is why ResultActivity is still set below.
            EXPECT_EQ(events,
                      QStringList({"PatientSearch released", "CurrentUser released",
                                   "LabResultViewer released"}));
            EXPECT_TRUE(app().ResultActivity);
        }
        EXPECT_FALSE(app().CurrentUser);
        EXPECT_EQ(app().SqlConnection, nullptr);
        EXPECT_TRUE(app().ICDSearch); // not among the components the shutdown releases
        // This has to happen inside the loop: slots that are still filled, such as ICDSearch,
        // write to `events` when they are released, and that list ends with the iteration.
        core::resetAppState();
    }
}

TEST_F(CommonServicesTest, ComponentSlotHandsOutTheComponentAsItsOwnClass)
{
    QStringList events;
    app().DrugItem = core::ComponentRef(std::make_shared<RecordingComponent>("DrugItem", &events));

    // get() answers with null both for an empty slot and for a component of another class, so a
    // caller must test the pointer before using it.
    EXPECT_NE(app().DrugItem.get<RecordingComponent>(), nullptr);
    EXPECT_EQ(app().DrugItem.get<QWidget>(), nullptr);
    EXPECT_EQ(app().CodeSearch.get<RecordingComponent>(), nullptr);

    // A caller that cannot go on without it: the error names what is missing, for an empty
    // slot and for one holding another class alike.
    EXPECT_EQ(&app().DrugItem.require<RecordingComponent>("drug item component"),
              app().DrugItem.get<RecordingComponent>());
    // Wrapping both lambdas in std::function gives them one type, which the braced list needs
    // because each lambda has a type of its own.
    for (const auto &missing :
         {std::function<void()>(
              [] { app().CodeSearch.require<RecordingComponent>("code search component"); }),
          std::function<void()>(
              [] { app().DrugItem.require<QWidget>("code search component"); })}) {
        try {
            missing();
            ADD_FAILURE() << "no error";
        } catch (const data::DbError &error) {
            EXPECT_EQ(error.description(),
                      QStringLiteral("The code search component is not available."));
        }
    }

    // A terminate call given with the component replaces Class_Terminate and runs once.
    int terminated = 0;
    app().RequestActivity.set(std::make_shared<RecordingComponent>("RequestActivity", &events),
                              [&terminated] { ++terminated; });
    app().RequestActivity.terminate();
    // The second call shows that the terminate call is used up by the first: the counter stays at
    // 1.
    app().RequestActivity.terminate();
    EXPECT_EQ(terminated, 1);
    // An empty list shows two things: Class_Terminate() was not run beside the given call, and
    // terminating does not let the component go. That takes release().
    EXPECT_TRUE(events.isEmpty());
    app().RequestActivity.release();
    EXPECT_FALSE(app().RequestActivity.isSet());
    // The components note their release in `events`: let them go while it still exists.
    core::resetAppState();
}

// The argument is taken by reference and rewritten as text, so the caller's variant changes too:
// 12.5 becomes the string "12.5". A null variant turns into one blank, while a variant holding an
// empty string stays empty.
TEST(CommonServicesHelpers, NullToBlankReplacesTheArgument)
{
    QVariant null;
    EXPECT_EQ(core::NullToBlank(null), " ");
    EXPECT_EQ(null, QVariant(QStringLiteral(" ")));
    QVariant empty = QString();
    EXPECT_EQ(core::NullToBlank(empty), "");
    QVariant number = 12.5;
    EXPECT_EQ(core::NullToBlank(number), "12.5");
    EXPECT_EQ(number, QVariant(QStringLiteral("12.5")));
    QVariant code = QStringLiteral("007");
    EXPECT_EQ(core::NullToBlank(code), "007");
}

// The trimmed length decides. " 7 " is already three characters long, but its trimmed length is 1,
// so it is cut to "7" and filled up to "7  ". " 123 " trims to 3, which is not shorter than the
// width, and comes back with its blanks. The last argument must be 1 here; 0 and 2 give an empty
// string.
TEST(CommonServicesHelpers, PadLeft)
{
    EXPECT_EQ(core::PadLeft(" 7 ", 3, 1), "7  "); // the blanks go after the text
    EXPECT_EQ(core::PadLeft("1234", 3, 1), "1234");
    EXPECT_EQ(core::PadLeft(" 123 ", 3, 1), " 123 "); // not shorter: unchanged, untrimmed
    EXPECT_EQ(core::PadLeft("7", 3, 2), "");
    EXPECT_EQ(core::PadLeft("7", 3, 0), "");
}

TEST(CommonServicesHelpers, InitProgressBar)
{
    widgets::ProgressBar bar;
    bar.setMin(5);
    bar.setMax(10);
    // A total of 0 leaves the bar's range alone, here 5 to 10, whereas 25 sets it to 0 to 25.
    core::InitProgressBar(bar, 1, 0);
    EXPECT_EQ(bar.min(), 5);
    EXPECT_EQ(bar.max(), 10);
    core::InitProgressBar(bar, 1, 25);
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 25);
}

// The first two commas divide the name and later ones stay in the last part, so "A, B, C, D"
// leaves "C, D" as the middle name. Blanks inside a part are kept, and parts that are absent come
// back empty.
TEST(CommonServicesHelpers, SplitName)
{
    QString last, first, middle;
    core::SplitName(" DELA CRUZ ", last, first, middle);
    EXPECT_EQ(QStringList({last, first, middle}), QStringList({"DELA CRUZ", "", ""}));
    core::SplitName("DELA CRUZ, MARIA", last, first, middle);
    EXPECT_EQ(QStringList({last, first, middle}), QStringList({"DELA CRUZ", "MARIA", ""}));
    core::SplitName("A, B, C, D", last, first, middle);
    EXPECT_EQ(QStringList({last, first, middle}), QStringList({"A", "B", "C, D"}));
}

// Empty text counts as all digits, so a caller that needs an actual number has to test for
// emptiness itself. A decimal point or a sign makes the answer false.
TEST(CommonServicesHelpers, IsAllDigits)
{
    EXPECT_TRUE(core::IsAllDigits(""));
    EXPECT_TRUE(core::IsAllDigits("0123"));
    EXPECT_FALSE(core::IsAllDigits("12.5"));
    EXPECT_FALSE(core::IsAllDigits("-1"));
}

TEST(CommonServicesHelpers, RecordsetHasField)
{
    data::Recordset rs({"HospNum", "IDNum"}, {{"1", "2"}});
    EXPECT_TRUE(core::RecordsetHasField(rs, "IDNum"));
    EXPECT_FALSE(core::RecordsetHasField(rs, "RoomID"));
    EXPECT_FALSE(core::RecordsetHasField(rs, ""));
    rs.close();
    // A closed recordset must answer false here and not throw.
    EXPECT_FALSE(core::RecordsetHasField(rs, "IDNum"));
}

TEST(CommonServicesHelpers, AppendClinicalTextAddsStyledTextAfterOrBeforeTheSelection)
{
    widgets::RichTextBox box;
    core::AppendClinicalText(box, "VITAL SIGNS", 10, "Arial", Qt::blue, true);
    EXPECT_EQ(box.text(), "VITAL SIGNS");
    box.setSelStart(0);
    box.setSelLength(5);
    // The last argument puts the new text before the selection. "VITAL" is selected at this point
    // and must survive, so the text is inserted and does not replace the selection.
    core::AppendClinicalText(box, "- ", 10, "Arial", Qt::black, false, true);
    EXPECT_EQ(box.text(), "- VITAL SIGNS");
}

TEST_F(CommonServicesTest, AFullErrorLogIsRenewedAndTheOldOneKept)
{
    {
        // The block closes the file before the log is written, so the bytes are on disk by then.
        // Exactly 1024 * 1024 bytes must already count as full: the next entry moves the old log
        // to ".1" and starts a new one.
        QFile file(core::errorLogPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024 * 1024, 'x'));
    }

    core::writeErrorLog("Test", "after the renewal");

    EXPECT_TRUE(QFile::exists(core::errorLogPath() + ".1"));
    EXPECT_TRUE(errorLog().contains("after the renewal"));
    // The small size shows that the old content was not carried over into the new log.
    EXPECT_LT(QFileInfo(core::errorLogPath()).size(), 1024);
}

TEST_F(CommonServicesTest, TheErrorLogAndTheFoldersMadeForItAreTheOwnersAlone)
{
    const QString root = testsupport::testFolder();
    // Neither folder has been made by this test, so writing the entry has to create both as well
    // as the file.
    core::setErrorLogPath(QDir(root).filePath(QStringLiteral("share/Orvanta/error.log")));
    core::writeErrorLog("Test", "an entry");
    // Masks the group and other bits, so a result of 0 means that nobody but the owner has access.
    // The owner's own bits are not compared.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char *made : {"share", "share/Orvanta", "share/Orvanta/error.log"})
        EXPECT_EQ(QFileInfo(QDir(root).filePath(QLatin1String(made))).permissions() & others, 0)
            << made;
}
