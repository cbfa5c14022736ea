/*
 * These tests pin down the checks run around an exam or item request: whether the item is pending,
 * already processed or billed today, locked against cancelling, and which specimen, priority,
 * quantity limit and section it gets. Rows go into the embedded database, the server clock is
 * fixed, and a message box script supplies the user's answers. Each test then calls a core
 * function and compares its return value, the boxes shown and the values left in core::app() or in
 * the widgets. Clock, rows and scripted answers must be in place before the call, because the
 * function reads them while it runs.
 */
#include "core/app_state.h"
#include "core/request_checks.h"
#include "core_state_fixture.h"
#include "database/embedded_backend.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"

#include <QRadioButton>
#include <QWidget>

namespace {

using widgets::MsgBoxScript;

// The default server time. Rows dated 7 March 2024 count as today, so 14:15 on that date is a
// repeat while the same time on 6 March is not.
const QDateTime thursdayAfternoon(QDate(2024, 3, 7), QTime(15, 0));

// Fixture that gives the tests a fixed clock, station "DR" and known wording for the pending box.
// The expected texts below depend on these values, so changing one here changes what several tests
// must compare with.
class RequestChecks : public CoreStateTest
{
protected:
    // The base runs first, so that the values below are written over whatever state it leaves in
    // core::app().
    void SetUp() override
    {
        CoreStateTest::SetUp();
        widgets::installGTestScriptFailureHandler();
        setClock(thursdayAfternoon);
        // Matches the StationID that request() stores by default. A row is therefore "own station"
        // unless a test overrides the column, which the lock test relies on.
        core::app().StationCode = QStringLiteral("DR");
        // Prefix and suffix are joined directly around the date. The suffix brings its own leading
        // blanks and the prefix has none behind it, so the expected text has no gap before the
        // date.
        core::app().ExamPendingPrefix = QStringLiteral("The same exam had been requested at...");
        core::app().ExamPendingSuffix = QStringLiteral("   and it is Pending...");
    }

    // Undoes SetUp in reverse: the clock first, the base last.
    void TearDown() override
    {
        // The clock is set through a static function, not through the fixture object, so without
        // this reset the fixed time would carry over into tests that run later.
        database::EmbeddedBackend::setClock({});
        CoreStateTest::TearDown();
    }

    static void setClock(const QDateTime &now)
    {
        // The lambda captures the time by value. Capturing the reference would leave it dangling
        // once this function returns, as the backend calls the lambda later.
        database::EmbeddedBackend::setClock([now] { return now; });
    }

    // Inserts one request row. The defaults describe a pending CBC request of patient 1001 from
    // station DR, so a test names just the columns that matter to it.
    void request(const QVariantMap &columns)
    {
        // An empty RecordStatus is the pending state. The tests use "X" for processed and "R" for
        // revoked.
        QVariantMap row {{"RequestNum", "R1"}, {"IDNum", "1001"},   {"RevenueID", "LB"},
                         {"ItemID", "CBC"},    {"StationID", "DR"}, {"RecordStatus", ""}};
        // Inserting a map replaces the values of keys already present, so the caller's columns win
        // over the defaults. A QVariant() passed here overwrites the default with Null.
        row.insert(columns);
        fixture.insert("STATION..tbNurseCommunicationFile", row);
    }
};

// --- pending and repeated items -------------------------------------------------------------

TEST_F(RequestChecks, PendingItemShowsThePendingBoxOnceAndIsLeftOut)
{
    request({{"RequestDate", QDateTime(QDate(2024, 3, 7), QTime(9, 30))}});
    MsgBoxScript boxes;
    // Queued before the call, because the check opens its box and waits for the answer before it
    // returns.
    boxes.answer(widgets::vbOK);
    // The blanks around all three arguments show that they are trimmed before the comparison: "
    // 1001 " still finds the row stored as "1001". True means the item is pending and must be left
    // out.
    EXPECT_TRUE(core::CheckExamStatus(QStringLiteral(" 1001 "), QStringLiteral("CBC "),
                                      QStringLiteral(" LB")));
    // ASSERT instead of EXPECT, since the lines below index element 0 and would read past the end
    // of an empty list.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Message "));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbOKOnly);
    // The date is written as month/day/year with a twelve-hour clock and seconds: 9:30 on 7 March
    // becomes "03/07/2024 09:30:00 AM".
    EXPECT_EQ(
        boxes.shown()[0].text.toStdString(),
        "The same exam had been requested at...03/07/2024 09:30:00 AM   and it is Pending...");
}

TEST_F(RequestChecks, ItemsNotPendingPassWithoutBox)
{
    // Both rows belong to the right patient and department, so it is the status alone, "X" or "R",
    // that keeps them from being pending.
    request({{"RecordStatus", "X"}, {"RequestDate", thursdayAfternoon}});
    request({{"ItemID", "FBS"}, {"RecordStatus", "R"}, {"RequestDate", thursdayAfternoon}});
    MsgBoxScript boxes;
    EXPECT_FALSE(core::CheckExamStatus("1001", "CBC", "LB"));
    EXPECT_FALSE(core::CheckExamStatus("1001", "FBS", "LB"));
    EXPECT_FALSE(core::CheckExamStatus("1001", "CBC", "XR")); // another department
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(RequestChecks, PendingItemWithoutRequestDateStillShowsTheBox)
{
    // A Null date becomes empty text, so prefix and suffix meet directly. The item still counts as
    // pending, because the date is needed for the message and not for the decision.
    request({{"RequestDate", QVariant()}});
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_TRUE(core::CheckExamStatus("1001", "CBC", "LB"));
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("The same exam had been requested at..."
                                          "   and it is Pending...")}));
}

TEST_F(RequestChecks, RepeatQuestionsAnswerByTheUsersChoice)
{
    // Processed by the laboratory today, and the same item posted to the bill today.
    request({{"RecordStatus", "X"}, {"ProcessDate", QDateTime(QDate(2024, 3, 7), QTime(14, 15))}});
    // The charge check reads the daily bill and the request check reads the nurse file. Using
    // PH/D1 here and LB/CBC above makes each question come from its own table.
    fixture.insert("BILLING..tbBillDailyBill",
                   {{"IDNum", "1001"},
                    {"RevenueID", "PH"},
                    {"ItemID", "D1"},
                    {"TransDate", QDateTime(QDate(2024, 3, 7), QTime(8, 5))}});
    struct Case
    {
        // Chooses the function under test: true calls IsRepeatChargeDeclined, false calls
        // IsRepeatRequestDeclined.
        bool charge;
        QString item;
        QString department;
        int answer;
        // The result is the refusal, not the permission: Yes gives false and the item goes ahead,
        // No gives true and it is dropped.
        bool declined;
        QString text;
    };
    const QList<Case> cases = {
        {.charge = false,
         .item = "CBC",
         .department = "LB",
         .answer = widgets::vbYes,
         .declined = false,
         .text
         = "This Request has been PROCCESSED TODAY AT 02:15:00 PM! Do you wish to REPEAT it ?"},
        {.charge = false,
         .item = "CBC",
         .department = "LB",
         .answer = widgets::vbNo,
         .declined = true,
         .text
         = "This Request has been PROCCESSED TODAY AT 02:15:00 PM! Do you wish to REPEAT it ?"},
        {.charge = true,
         .item = "D1",
         .department = "PH",
         .answer = widgets::vbYes,
         .declined = false,
         .text = "This Item has been POSTED TODAY AT 08:05:00 AM! Do you wish to REPEAT it ?"},
        {.charge = true,
         .item = "D1",
         .department = "PH",
         .answer = widgets::vbNo,
         .declined = true,
         .text = "This Item has been POSTED TODAY AT 08:05:00 AM! Do you wish to REPEAT it ?"},
    };
    for (const Case &c : cases) {
        // A new script for each case, so that shown() counts the boxes of this call alone and an
        // answer cannot pass to the next case.
        MsgBoxScript boxes;
        boxes.answer(c.answer);
        const bool declined = c.charge
            ? core::IsRepeatChargeDeclined("1001", c.item, c.department)
            : core::IsRepeatRequestDeclined("1001", c.item, c.department);
        EXPECT_EQ(declined, c.declined) << c.text.toStdString();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Message "));
        // Yes is the default button, so Enter repeats the item.
        EXPECT_EQ(boxes.shown()[0].style,
                  widgets::vbYesNo | widgets::vbCritical | widgets::vbDefaultButton1);
    }
}

TEST_F(RequestChecks, ItemProcessedOnAnotherDayIsNoRepeat)
{
    // One day before the fixed clock but at the same 14:15 as in the test above, so only the date
    // can make the difference.
    request({{"RecordStatus", "X"}, {"ProcessDate", QDateTime(QDate(2024, 3, 6), QTime(14, 15))}});
    MsgBoxScript boxes;
    EXPECT_FALSE(core::IsRepeatRequestDeclined("1001", "CBC", "LB"));
    // No bill row exists in this test, so the charge check has nothing to ask about and returns
    // false without a box.
    EXPECT_FALSE(core::IsRepeatChargeDeclined("1001", "CBC", "LB"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// --- cancelling a pending request -----------------------------------------------------------

TEST_F(RequestChecks, RequestLockedAnswersAndExplains)
{
    // The nine seconds are there so that the expected text "02:15:09 PM" proves the seconds come
    // from the row.
    const QDateTime stamp(QDate(2024, 3, 7), QTime(14, 15, 9));
    request({{"RequestNum", "R1"}, {"StationID", "OR"}});
    request(
        {{"RequestNum", "R2"}, {"RecordStatus", "R"}, {"RevokeBy", "N1"}, {"RevokeDate", stamp}});
    request({{"RequestNum", "R3"},
             {"RecordStatus", "X"},
             {"ProcessBy", "LAB2"},
             {"ProcessDate", stamp}});
    // R4 keeps all the defaults, station DR and empty status, and is the one stored request here
    // that may still be cancelled.
    request({{"RequestNum", "R4"}});
    request({{"RequestNum", "R5"}, {"StationID", QVariant()}});
    request({{"RequestNum", "R6"},
             {"RecordStatus", "R"},
             {"RevokeBy", QVariant()},
             {"RevokeDate", QVariant()}});
    // R7 would be locked for two reasons, another station and a processed status. The expected
    // text tells which of them is reported.
    request({{"RequestNum", "R7"}, {"StationID", "OR"}, {"RecordStatus", "X"}});
    struct Case
    {
        QString number;
        bool locked;
        QString text; // empty: no box
    };
    const QList<Case> cases = {
        {"R1", true, "You can't revoked item(s)/exam(s) requested from station: OR"},
        {" R2 ", true,
         "Item(s)/exam(s) requested has been revoked By: N1 at 03/07/2024 02:15:09 PM"},
        {"R3", true,
         "Item(s)/exam(s) requested has been processed By: LAB2 at 03/07/2024 02:15:09 PM"},
        {"R4", false, ""},
        {"NOSUCH", false, ""},
        // Null station and dates read as empty text.
        {"R5", true, "You can't revoked item(s)/exam(s) requested from station: "},
        {"R6", true, "Item(s)/exam(s) requested has been revoked By:  at "},
        // The station test comes first, whatever the status.
        {"R7", true, "You can't revoked item(s)/exam(s) requested from station: OR"},
    };
    for (const Case &c : cases) {
        MsgBoxScript boxes;
        // An answer is queued only where a box is expected. The cases without text check instead
        // that nothing was shown.
        if (!c.text.isEmpty())
            boxes.answer(widgets::vbOK);
        EXPECT_EQ(core::CheckRequestLocked(c.number), c.locked) << c.number.toStdString();
        if (c.text.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbOKOnly | widgets::vbInformation);
    }
}

// --- default specimen -------------------------------------------------------------------------

TEST_F(RequestChecks, DefaultSpecimenByNumberOfSpecimens)
{
    // The rows give CBC one specimen, UA two, X1 one whose ID S9 has no description row, and FBS
    // none. These are the four outcomes the cases go through.
    fixture.insert("BUILD_FILE..tbcoLabSpecimen", {{"SpecimenID", "S1"}, {"Specimen", "BLOOD"}});
    fixture.insert("BUILD_FILE..tbcoLabSpecimen", {{"SpecimenID", "S2"}, {"Specimen", "URINE"}});
    fixture.insert("BUILD_FILE..tbcoLabSpecimenExam", {{"LabExamID", "CBC"}, {"SpecimenID", "S1"}});
    fixture.insert("BUILD_FILE..tbcoLabSpecimenExam", {{"LabExamID", "UA"}, {"SpecimenID", "S1"}});
    fixture.insert("BUILD_FILE..tbcoLabSpecimenExam", {{"LabExamID", "UA"}, {"SpecimenID", "S2"}});
    fixture.insert("BUILD_FILE..tbcoLabSpecimenExam", {{"LabExamID", "X1"}, {"SpecimenID", "S9"}});
    struct Case
    {
        QString exam;
        QString caption;
        QString code;
        bool multiple;
    };
    // One specimen gives its description and code. Two give empty texts and set the multiple flag,
    // leaving the choice open. None gives "None" with code "0". A code without description is
    // still returned, with an empty caption.
    const QList<Case> cases = {
        {" CBC ", "BLOOD", "S1", false},
        {"UA", "", "", true},
        {"FBS", "None", "0", false},
        {"X1", "", "S9", false}, // a specimen without description
    };
    for (const Case &c : cases) {
        // Each output starts with a value that differs from the expected one: the flag is inverted
        // and both codes are "old". A function that forgot to write one of them would fail the
        // case.
        core::app().MultipleSpecimens = !c.multiple;
        core::app().RemarksEntryResult.SpecimenID = QStringLiteral("old");
        QString code = QStringLiteral("old");
        EXPECT_EQ(core::GetLabExamSpecimen(c.exam, code), c.caption) << c.exam.toStdString();
        EXPECT_EQ(code, c.code);
        // The code is delivered twice, through the reference parameter and in RemarksEntryResult,
        // and both must agree.
        EXPECT_EQ(core::app().RemarksEntryResult.SpecimenID, c.code);
        EXPECT_EQ(core::app().MultipleSpecimens, c.multiple);
    }
}

TEST_F(RequestChecks, FailedSpecimenLookUpLeavesTheValues)
{
    core::app().MultipleSpecimens = true;
    core::app().RemarksEntryResult.SpecimenID = QStringLiteral("S7");
    QString code = QStringLiteral("S7");
    // Makes the next statement on this connection fail, which here is the first one the lookup
    // runs.
    fixture.connection().failStatement(1);
    EXPECT_THROW(core::GetLabExamSpecimen("CBC", code), data::DbError);
    // The outputs may change only after the reads have succeeded. If they were cleared beforehand,
    // a failed lookup would lose the specimen S7 that was already chosen.
    EXPECT_EQ(code, QStringLiteral("S7"));
    EXPECT_EQ(core::app().RemarksEntryResult.SpecimenID, QStringLiteral("S7"));
    EXPECT_TRUE(core::app().MultipleSpecimens);
}

// --- Routine or Stat -------------------------------------------------------------------------

TEST_F(RequestChecks, StatOptionFollowsTheFlagAndTheServerClock)
{
    // The Stat column decides first: "Y" forces Stat, "N" forces Routine, and Null leaves the
    // choice to the server clock.
    fixture.insert("BUILD_FILE..tbCoLabExam", {{"LabExamID", "ALW"}, {"Stat", "Y"}});
    fixture.insert("BUILD_FILE..tbCoLabExam", {{"LabExamID", "NEV"}, {"Stat", "N"}});
    fixture.insert("BUILD_FILE..tbCoLabExam", {{"LabExamID", "CLK"}, {"Stat", QVariant()}});
    const QDate thursday(2024, 3, 7);
    const QDate saturday(2024, 3, 9);
    struct Case
    {
        QString exam;
        QDateTime now;
        bool stat;
        bool routineEnabled;
        bool statEnabled;
    };
    // ALW is tried in working hours and NEV on a Saturday evening, so the clock alone would give
    // the opposite result. For CLK on a weekday, 17:00:00 is still Routine and 17:00:01 is Stat,
    // so the limit itself belongs to the working day. Saturday is Stat even at 8:00. A forced
    // choice disables the other button, a clock choice leaves both enabled.
    const QList<Case> cases = {
        {.exam = "ALW",
         .now = QDateTime(thursday, QTime(9, 0)),
         .stat = true,
         .routineEnabled = false,
         .statEnabled = true},
        {.exam = "NEV",
         .now = QDateTime(saturday, QTime(20, 0)),
         .stat = false,
         .routineEnabled = true,
         .statEnabled = false},
        {.exam = "CLK",
         .now = QDateTime(thursday, QTime(17, 0, 0)),
         .stat = false,
         .routineEnabled = true,
         .statEnabled = true},
        {.exam = "CLK",
         .now = QDateTime(thursday, QTime(17, 0, 1)),
         .stat = true,
         .routineEnabled = true,
         .statEnabled = true},
        {.exam = "CLK",
         .now = QDateTime(thursday, QTime(8, 0)),
         .stat = false,
         .routineEnabled = true,
         .statEnabled = true},
        {.exam = "CLK",
         .now = QDateTime(saturday, QTime(8, 0)),
         .stat = true,
         .routineEnabled = true,
         .statEnabled = true},
    };
    for (const Case &c : cases) {
        setClock(c.now);
        // Both buttons share this parent, which makes Qt treat them as exclusive: checking one
        // unchecks the other. The parent is declared first so that the buttons are destroyed
        // before it and it never deletes objects that live on the stack.
        QWidget dialog;
        QRadioButton routine(QStringLiteral("Routine"), &dialog);
        QRadioButton stat(QStringLiteral("Stat"), &dialog);
        routine.setChecked(true);
        core::SetStatOption(c.exam, &routine, &stat);
        // Names exam and time in a failure message, since four of the cases share the exam CLK.
        const std::string label = (c.exam + " " + c.now.toString()).toStdString();
        EXPECT_EQ(stat.isChecked(), c.stat) << label;
        EXPECT_EQ(routine.isChecked(), !c.stat) << label;
        EXPECT_EQ(routine.isEnabled(), c.routineEnabled) << label;
        EXPECT_EQ(stat.isEnabled(), c.statEnabled) << label;
    }
}

TEST_F(RequestChecks, StatOptionOfUnknownExamLeavesTheButtons)
{
    QWidget dialog;
    QRadioButton routine(&dialog);
    QRadioButton stat(&dialog);
    // The buttons start in a state that differs from the Routine default, Stat checked and Routine
    // disabled, so any write by the function would show.
    stat.setChecked(true);
    routine.setEnabled(false);
    core::SetStatOption("NOSUCH", &routine, &stat);
    EXPECT_TRUE(stat.isChecked());
    EXPECT_FALSE(routine.isEnabled());
}

// --- max quantity and section ----------------------------------------------------------------

TEST_F(RequestChecks, MaxQuantityOnlyForOpenQuantityProcedures)
{
    // Inserts one lab exam with the three columns that decide the limit: it must be a procedure,
    // have open quantity and carry a MaxQty.
    auto lab = [this](const char *id, int procedure, int open, const QVariant &max) {
        fixture.insert("BUILD_FILE..tbCoLabExam",
                       {{"LabExamID", id},
                        {"IsProcedure", procedure},
                        {"OpenQuantity", open},
                        {"MaxQty", max}});
    };
    // Each row after P5 breaks one condition: PNULL has no maximum, CLOSED has no open quantity,
    // PLAIN is no procedure. All three fall back to 1 although two of them store 5.
    lab("P5", 1, 1, 5);
    lab("PNULL", 1, 1, QVariant());
    lab("CLOSED", 1, 0, 5);
    lab("PLAIN", 0, 1, 5);
    fixture.insert("BUILD_FILE..tbCoXrayExam",
                   {{"XrayExamID", "XR3"}, {"IsProcedure", 1}, {"OpenQuantity", 1}, {"MaxQty", 3}});
    fixture.insert(
        "BUILD_FILE..tbCoUltraExam",
        {{"UltraExamID", "US4"}, {"IsProcedure", 1}, {"OpenQuantity", 1}, {"MaxQty", 4}});
    EXPECT_EQ(core::GetLabExamMaxQty(" P5 "), 5);
    EXPECT_EQ(core::GetLabExamMaxQty("PNULL"), 1);
    EXPECT_EQ(core::GetLabExamMaxQty("CLOSED"), 1);
    EXPECT_EQ(core::GetLabExamMaxQty("PLAIN"), 1);
    EXPECT_EQ(core::GetLabExamMaxQty("NOSUCH"), 1);
    EXPECT_EQ(core::GetXrayExamMaxQty("XR3"), 3);
    // P5 exists as a lab exam only. The X-ray lookup reads its own table, finds no row and returns
    // 1 instead of 5.
    EXPECT_EQ(core::GetXrayExamMaxQty("P5"), 1);
    EXPECT_EQ(core::GetUltrasoundExamMaxQty("US4"), 4);
    EXPECT_EQ(core::GetUltrasoundExamMaxQty("NOSUCH"), 1);
}

TEST_F(RequestChecks, LabSectionTrimmedOrEmpty)
{
    // A stored " HEM " comes back as "HEM". A Null section and an unknown exam both give an empty
    // string, so the caller cannot tell them apart.
    fixture.insert("BUILD_FILE..tbCoLabExam", {{"LabExamID", "CBC"}, {"LabSectionID", " HEM "}});
    fixture.insert("BUILD_FILE..tbCoLabExam", {{"LabExamID", "FBS"}, {"LabSectionID", QVariant()}});
    EXPECT_EQ(core::GetLabSection("CBC"), QStringLiteral("HEM"));
    EXPECT_EQ(core::GetLabSection("FBS"), QString());
    EXPECT_EQ(core::GetLabSection("NOSUCH"), QString());
}

} // namespace
