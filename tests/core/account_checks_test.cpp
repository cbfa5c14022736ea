/*
 * Checks the core functions that decide whether a patient's account, department clearance,
 * discharge or invoice still allows further work, and those that name payers and rate types. The
 * tests write rows through ward or fx, call a function with an admission number, and compare its
 * answer with the seeded row. Where a refusal or an error is expected, a MsgBoxScript with a
 * queued OK is set up before the call, and the box is examined afterwards. Some tests also set
 * shared state in core::app() or arm a failing statement, and they do this after seeding.
 */
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core_state_fixture.h"
#include "platform/widgets/msgbox.h"

#include <QDateTime>

namespace {

using widgets::MsgBoxScript;

// Compared as a whole string by two tests, so the blank before the first line break and both CRLF
// pairs matter.
const QString closedText = QStringLiteral(
    "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, "
    "please notify the Billing staff immediately for further instructions.");

class AccountChecks : public ScriptedCoreTest
{
protected:
    // Serves as billing, clearance and discharge date alike. The checks under test depend on a
    // date being present, so its value has no meaning of its own.
    const QDateTime billed {QDate(2024, 3, 2), QTime(9, 0)};
};

// The number and the type together pick the record. 3001 has an open admission and a billed visit
// row, so it is closed as "O" and open as "I". The case "1002 " shows that a trailing blank does
// not hide the record.
TEST_F(AccountChecks, AccountClosedReadsTheRecordOfTheNumberGiven)
{
    ward.admission("1001", "H1");
    ward.admission("1002", "H1", {{"BillingDate", billed}});
    ward.admission("2001B", "H1");
    ward.admission("2002B", "H1", {{"BillingDate", billed}});
    // Same number as an open admission: an outpatient is read from its visit only.
    ward.admission("3001", "H1");
    // A visit row under an admission's number, which the builder would file as an admission.
    fx.insert("PATIENT_DATA..tbOutPatient",
              {{"IDNum", "3001"}, {"HospNum", "H1"}, {"BillingDate", billed}});

    struct Case
    {
        const char *id;
        const char *type;
        bool closed;
    };
    const Case cases[] = {
        {"1001", "I", false}, {"1002", "I", true}, {"1002 ", "I", true}, {"2001B", "O", false},
        {"2002B", "O", true}, {"3001", "O", true}, {"3001", "I", false},
    };
    for (const Case &c : cases) {
        // The std::string in the middle is needed because two plain C strings cannot be joined
        // with +.
        SCOPED_TRACE(c.id + std::string(" ") + c.type);
        // A new script for each case keeps the count of shown boxes from adding up over the loop.
        // An answer is queued only where the account is closed.
        MsgBoxScript boxes;
        if (c.closed)
            boxes.answer(widgets::vbOK);
        EXPECT_EQ(core::IsAccountClosed(c.id, c.type), c.closed);
        if (c.closed) {
            // ASSERT rather than EXPECT: it leaves the test when the list is empty, so at(0) below
            // is not reached without an element.
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().at(0).text, closedText);
            EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
            EXPECT_EQ(boxes.shown().at(0).style, int(widgets::vbExclamation));
        }
    }
}

// The two sources disagree on purpose: the search component holds the open 1001 while
// CurrentPatient names the billed 1002. True can therefore only come from CurrentPatient.
TEST_F(AccountChecks, AccountClosedIgnoresThePatientSearchComponentsCurrentAdmission)
{
    ward.admission("1001", "H1");
    ward.admission("1002", "H1", {{"BillingDate", billed}});
    auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
    search->setConnection(&fx.connection());
    ASSERT_TRUE(search->ValidateAdmission("1001")); // an open admission held by the component
    core::app().PatientSearch.set(search);
    core::app().CurrentPatient.IDNum = "1002";
    core::app().CurrentPatient.PatientType = "I";

    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // Called without arguments, so the number and type come from the CurrentPatient fields set
    // above.
    EXPECT_TRUE(core::IsAccountClosed());
    EXPECT_EQ(boxes.texts(), QStringList {closedText});
    EXPECT_EQ(search->Admission.IDNumber, QStringLiteral("1001")); // left as it was
}

// An admission that cannot be found answers true, the same as a closed one, so a caller stops
// instead of going on. The word MARKER in the number makes it easy to search for in the log.
TEST_F(AccountChecks, AccountOfAnUnknownAdmissionIsRefused)
{
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_TRUE(core::IsAccountClosed("9999-MARKER", "I"));
    expectErrorBox(boxes, QStringLiteral("The admission was not found."));
    // The box's text reaches the error log: never the admission number.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("MARKER")));
}

// A clearance row alone is not enough; it must carry a date. The three rows cover a real date, a
// Null and an empty string, and XR covers no row.
TEST_F(AccountChecks, DepartmentClearance)
{
    fx.insert("STATION..tbNurseDepartmentClearance",
              {{"IDNum", "1001"}, {"DepartmentID", "LB"}, {"ClearDate", billed}})
        .insert("STATION..tbNurseDepartmentClearance",
                {{"IDNum", "1001"}, {"DepartmentID", "PH"}, {"ClearDate", QVariant()}})
        .insert("STATION..tbNurseDepartmentClearance",
                {{"IDNum", "1001"}, {"DepartmentID", "CS"}, {"ClearDate", ""}});
    EXPECT_TRUE(core::IsDepartmentCleared("1001", "LB"));
    // Blanks around the admission number and after the department code are ignored.
    EXPECT_TRUE(core::IsDepartmentCleared(" 1001 ", "LB "));
    EXPECT_FALSE(core::IsDepartmentCleared("1001", "PH")); // Null date
    EXPECT_FALSE(core::IsDepartmentCleared("1001", "CS")); // empty date
    EXPECT_FALSE(core::IsDepartmentCleared("1001", "XR")); // no row
}

// The department name passed in, "Laboratory", appears as "(Laboratory Department)" in the first
// two texts. The OR schedule text names no department, and its title ends in an exclamation mark.
TEST_F(AccountChecks, ClearedDepartmentRefusals)
{
    fx.insert("STATION..tbNurseDepartmentClearance",
              {{"IDNum", "1001"}, {"DepartmentID", "LB"}, {"ClearDate", billed}});
    struct Case
    {
        core::ClearedAction action;
        QString text;
        QString title;
    };
    const Case cases[] = {
        {core::ClearedAction::Requests,
         "Patient is already cleared by (Laboratory Department). If you have requests to make, "
         "notify the Billing staff immediately for further instructions.",
         "Notification"},
        {core::ClearedAction::Charges,
         "Patient is already cleared by (Laboratory Department). If you have charges to make, "
         "notify the Billing staff immediately for further instructions.",
         "Notification"},
        {core::ClearedAction::ORSchedule,
         "Patient is already cleared. OR schedule may not proceed.", "Notification!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        EXPECT_TRUE(core::RefuseWhenDepartmentCleared("1001", "LB", "Laboratory", c.action));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, c.text);
        EXPECT_EQ(boxes.shown().at(0).title, c.title);
    }
    // XR has no clearance row, so no answer is queued for this call.
    MsgBoxScript none;
    EXPECT_FALSE(
        core::RefuseWhenDepartmentCleared("1001", "XR", "Xray", core::ClearedAction::Requests));
}

TEST_F(AccountChecks, DischargeNoticeCountsFinalAndProcessedOnly)
{
    const struct
    {
        const char *id;
        const char *status;
        bool counts;
    } cases[]
        = {{"1001", "F", true}, {"1002", "P", true}, {"1003", "S", false}, {"1004", "R", false}};
    // All rows are stored before the first check, so each lookup has to find its own admission
    // among the others.
    for (const auto &c : cases)
        fx.insert("STATION..TBNURSEDISCHARGENOTICE", {{"IDNUM", c.id}, {"RECORDSTATUS", c.status}});
    for (const auto &c : cases)
        EXPECT_EQ(core::HasDischargeNotice(QString::fromLatin1(c.id) + " "), c.counts) << c.id;
    EXPECT_FALSE(core::HasDischargeNotice("1005"));
}

// A refusal needs both a final notice and the setting. With the same "F" row in place, the answer
// turns from false to true once NoRequestingAfterFinalNotice is on.
TEST_F(AccountChecks, FinalNoticeRefusalFollowsTheNursingSetting)
{
    fx.insert("STATION..TBNURSEDISCHARGENOTICE", {{"IDNUM", "1001"}, {"RECORDSTATUS", "F"}});
    {
        // The inner block ends this script before the next one is created.
        MsgBoxScript none;
        EXPECT_FALSE(core::RefuseWhenFinalNoticeSent("1001", "DELA CRUZ, MARIA"));
    }
    core::app().NursingSettings.NoRequestingAfterFinalNotice = true;
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_TRUE(core::RefuseWhenFinalNoticeSent("1001", "DELA CRUZ, MARIA"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("Final discharge order was already sent for DELA CRUZ, MARIA.\r\n\r\n"
                             "You have to revoke the discharge order to send additional "
                             "requests."));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown().at(0).style, int(widgets::vbCritical));
    // The setting is still on here, but 1002 has no notice.
    EXPECT_FALSE(core::RefuseWhenFinalNoticeSent("1002", "REYES, ANA"));
}

// An unknown admission counts as not discharged, unlike IsAccountClosed, which answers true for
// one.
TEST_F(AccountChecks, Discharged)
{
    ward.admission("1001", "H1", {{"DcrDate", billed}});
    ward.admission("1002", "H1");
    EXPECT_TRUE(core::IsDischarged("1001"));
    EXPECT_TRUE(core::IsDischarged("1001 ")); // trimmed like every other check
    EXPECT_FALSE(core::IsDischarged("1002"));
    EXPECT_FALSE(core::IsDischarged("9999"));
}

TEST_F(AccountChecks, DischargedAnswersTheRefusingWayWhenTheReadFails)
{
    // No discharge date is stored, so a successful read would give false. The true below comes
    // from the failure alone.
    ward.admission("1002", "H1");
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // Armed after the admission is stored, so that the failure hits the read and not the seeding.
    fx.connection().failStatement(1);
    EXPECT_TRUE(core::IsDischarged("1002"));
    expectErrorBox(boxes);
}

// True takes an existing admission without an invoice: 1002 has an invoice and 9999 has no
// admission, so both give false.
TEST_F(AccountChecks, ReceivableUpdateAndItsRefusal)
{
    ward.admission("1001", "H1");
    ward.admission("1002", "H1");
    fx.insert("BILLING..tbBillInvoice", {{"IDNum", "1002"}, {"InvoiceNum", "INV-7"}});
    EXPECT_TRUE(core::IsForReceivableUpdate("1001 "));
    EXPECT_FALSE(core::IsForReceivableUpdate("1002"));
    EXPECT_FALSE(core::IsForReceivableUpdate("9999"));

    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::RefuseWhenInvoiced("1001"));
    EXPECT_TRUE(core::RefuseWhenInvoiced("1002"));
    // One box after two calls shows that the call for 1001 put up none.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("Record indicates that the Patient's Account was already been "
                             "invoiced ! \r\n Please contact Accounts Receivable Section.."));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
}

// An account number equal to the hospital number H1 reads as PERSONAL, others by their company
// name. A Null or empty second account adds neither a slash nor a name. An unmatched first account
// leaves its place empty, so C99 with C20 gives "/BLUE CROSS".
TEST_F(AccountChecks, PatientAccountNamesBothPayers)
{
    fx.insert("BUILD_FILE..tbCoCompany", {{"AccountNum", "C10"}, {"Company", "ACME HEALTH"}})
        .insert("BUILD_FILE..tbCoCompany", {{"AccountNum", "C20"}, {"Company", "BLUE CROSS"}});
    struct Case
    {
        const char *id;
        // QVariant lets a case hold a Null as well as an empty string.
        QVariant first;
        QVariant second;
        const char *payer;
    };
    const Case cases[] = {
        {"1001", "H1", QVariant(), "PERSONAL"},
        {"1002", "H1", "", "PERSONAL"},
        {"1003", "C10", "H1", "ACME HEALTH/PERSONAL"},
        {"1004", "C10", "C20", "ACME HEALTH/BLUE CROSS"},
        {"1005", "C99", "C20", "/BLUE CROSS"}, // a first account that matches no company
    };
    for (const Case &c : cases)
        ward.admission(c.id, "H1", {{"AccountNum", c.first}, {"AccountNumII", c.second}});
    for (const Case &c : cases)
        EXPECT_EQ(core::GetPatientAccount(QString::fromLatin1(c.id) + " "),
                  QString::fromLatin1(c.payer))
            << c.id;
    // An unknown admission gives an empty text, not PERSONAL.
    EXPECT_EQ(core::GetPatientAccount("9999"), QString());
}

// The second account H1 still reads as PERSONAL, and the slash stays in front of it although the
// first name is empty.
TEST_F(AccountChecks, PatientAccountSkipsAFailingStep)
{
    ward.admission("1003", "H1", {{"AccountNum", "C10"}, {"AccountNumII", "H1"}});
    fx.connection().failStatement(1);
    EXPECT_EQ(core::GetPatientAccount("1003"), QStringLiteral("/PERSONAL"));
}

// Null and 0 both give true; 1 gives false.
TEST_F(AccountChecks, CashBasisForTheStationsCharges)
{
    fx.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1001"}, {"OKeyDR", QVariant()}})
        .insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1002"}, {"OKeyDR", 0}})
        .insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1003"}, {"OKeyDR", 1}});
    EXPECT_TRUE(core::IsNotOkeyDR("1001"));
    EXPECT_TRUE(core::IsNotOkeyDR("1002 "));
    EXPECT_FALSE(core::IsNotOkeyDR("1003"));
    EXPECT_FALSE(core::IsNotOkeyDR("9999")); // no second admission record
}

// GetOPDRateType returns the stored letter, or an empty text for an unknown visit. IsOPDRateTypeH
// is true only for a capital H, so a Null rate type gives false.
TEST_F(AccountChecks, OutpatientRateType)
{
    ward.admission("2001B", "H1", {{"RateType", "A"}});
    ward.admission("2002B", "H1", {{"RateType", "H"}});
    ward.admission("2003B", "H1", {{"RateType", "h"}});
    ward.admission("2004B", "H1", {{"RateType", QVariant()}});
    EXPECT_EQ(core::GetOPDRateType("2001B "), QStringLiteral("A"));
    EXPECT_EQ(core::GetOPDRateType("9999B"), QString());
    EXPECT_TRUE(core::IsOPDRateTypeH("2002B"));
    EXPECT_TRUE(core::IsOPDRateTypeH("2002B ")); // trimmed like every other check
    EXPECT_FALSE(core::IsOPDRateTypeH("2003B")); // exact: "h" is not "H"
    EXPECT_FALSE(core::IsOPDRateTypeH("2004B"));
    EXPECT_FALSE(core::IsOPDRateTypeH("9999B"));

    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // 2002B answered true above, so the false below is the effect of the failed read. This check
    // falls back to false, where IsDischarged falls back to true.
    fx.connection().failStatement(1);
    EXPECT_FALSE(core::IsOPDRateTypeH("2002B"));
    expectErrorBox(boxes);
}

} // namespace
