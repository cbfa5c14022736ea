/*
 * Checks the yes or no questions asked about a patient or an item: senior citizen, emergency
 * visit, international, PhilHealth eligibility, formulary item, and also the class of a room.
 * Numbers ending in B are outpatient visits and are stored apart from admissions. Failures are
 * treated in two ways, and callers depend on which: IsSeniorCitizen, IsERPatient and GetRoomClass
 * throw, while IsInternational, IsPHICEligible and IsPNF show the error box and answer false.
 */
#include "core/patient_classification.h"
#include "core_state_fixture.h"
#include "platform/widgets/msgbox.h"

#include <QDateTime>

namespace {

using widgets::MsgBoxScript;

class PatientClassification : public ScriptedCoreTest
{
protected:
    // The hour can be set because the eligibility test needs admissions on either side of
    // midnight.
    static QDateTime at(int y, int m, int d, int h = 8)
    {
        return QDateTime(QDate(y, m, d), QTime(h, 0));
    }
};

TEST_F(PatientClassification, SeniorCitizen)
{
    // The birth date is too recent to count by age, so the yes for this patient has to come from
    // the card number.
    ward.patient("H1", "CRUZ", {},
                 {{"SeniorCitizenID", "SC-123"}, {"BirthDate", QDate(1990, 1, 1)}});
    ward.patient("H2", "CRUZ", {}, {{"BirthDate", QDate(1940, 5, 1)}});
    ward.patient("H3", "CRUZ", {}, {{"BirthDate", QDate(1995, 5, 1)}});
    ward.admission("1001", "H1");
    ward.admission("1002", "H2");
    ward.admission("1003", "H3");
    ward.admission("2001B", "H2");
    EXPECT_TRUE(core::IsSeniorCitizen("1001")); // card holder
    EXPECT_TRUE(core::IsSeniorCitizen("1002 ")); // by age
    EXPECT_TRUE(core::IsSeniorCitizen("2001B")); // outpatient visit
    EXPECT_FALSE(core::IsSeniorCitizen("1003"));
    EXPECT_FALSE(core::IsSeniorCitizen("9999"));
    // Admission 1001 was a yes above; a failed read must not turn into a no.
    fx.connection().failStatement(1);
    EXPECT_THROW(core::IsSeniorCitizen("1001"), data::DbError);
}

TEST_F(PatientClassification, EmergencyRoomVisit)
{
    ward.admission("2001B", "H1", {{"ERNum", "ER-1"}, {"OPDStatus", "S"}});
    ward.admission("2002B", "H1", {{"ERNum", "ER-2"}, {"OPDStatus", "R"}}); // cancelled
    // No emergency number, so the visit is not an emergency one although its status is the same as
    // that of the first visit.
    ward.admission("2003B", "H1", {{"ERNum", QVariant()}, {"OPDStatus", "S"}});
    EXPECT_TRUE(core::IsERPatient("2001B "));
    EXPECT_FALSE(core::IsERPatient("2002B"));
    EXPECT_FALSE(core::IsERPatient("2003B"));
    EXPECT_FALSE(core::IsERPatient("9999B"));
}

TEST_F(PatientClassification, EmergencyRoomFailureRefusesEveryCaller)
{
    // A failed read never answers "not an emergency visit": it ends the caller's action, whose
    // handler (or the program's guard) shows the common error box.
    ward.admission("2001B", "H1", {{"ERNum", "ER-1"}, {"OPDStatus", "S"}});
    MsgBoxScript boxes; // nothing shown here
    fx.connection().failStatement(1);
    // The exception leaves with no box shown, so a caller that shows the error itself does not
    // show it twice.
    EXPECT_THROW(core::IsERPatient("2001B"), data::DbError);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Only a capital Y counts. A small y, the word YES, a null flag and a patient without a row all
// answer no.
TEST_F(PatientClassification, InternationalIsExactlyY)
{
    const struct
    {
        const char *id;
        QVariant flag;
        bool international;
    } cases[] = {{"1001", "Y", true},
                 {"1002", "y", false},
                 {"1003", "YES", false},
                 {"1004", QVariant(), false},
                 {"1005", "N", false}};
    for (const auto &c : cases)
        fx.insert("PATIENT_DATA..tbPatientInternational",
                  {{"IDNum", c.id}, {"isInternational", c.flag}});
    for (const auto &c : cases)
        EXPECT_EQ(core::IsInternational(c.id), c.international) << c.id;
    EXPECT_FALSE(core::IsInternational("9999"));

    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    fx.connection().failStatement(1);
    // The same number is a yes in the table above, so this no comes from the failed read, and the
    // box tells the user about it.
    EXPECT_FALSE(core::IsInternational("1001"));
    expectErrorBox(boxes);
}

// Blank text is valid and means that no start date is set, which is different from text that
// cannot be read as a date.
TEST_F(PatientClassification, CF4StartSettingForms)
{
    const struct
    {
        const char *text;
        bool ok;
        QDate date;
    } cases[] = {{"", true, QDate()},
                 {"   ", true, QDate()},
                 {"2024-01-01", true, QDate(2024, 1, 1)},
                 {"01/15/2024", true, QDate(2024, 1, 15)},
                 {" 2024-03-05 ", true, QDate(2024, 3, 5)},
                 {"2024-13-01", false, QDate()},
                 {"JANUARY", false, QDate()}};
    for (const auto &c : cases) {
        // Starts as the opposite of the expected answer, so the check fails if ParseCF4Start never
        // writes it.
        bool ok = !c.ok;
        const auto date = core::ParseCF4Start(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        // A missing result is turned into a null date, which lets blank and unreadable text be
        // compared in the same way as real dates.
        EXPECT_EQ(date.value_or(QDate()), c.date) << c.text;
    }
}

TEST_F(PatientClassification, PhilHealthEligibility)
{
    ward.patient("H1", "CRUZ", {}, {{"PHICNum", "PH-1"}});
    ward.patient("H2", "CRUZ");
    // Admitted at exactly 00:00 on the start date 2024-01-01 and expected to be eligible, so the
    // start date itself counts.
    ward.admission("1001", "H1", {{"AdmDate", at(2024, 1, 1, 0)}, {"PHICMembership", "M"}});
    // One hour earlier, at 23:00 on the day before, and therefore refused once the start date is
    // set, in either way of writing it.
    ward.admission("1002", "H1", {{"AdmDate", at(2023, 12, 31, 23)}, {"PHICMembership", "M"}});
    // Admitted after the start date but with neither a PhilHealth number nor a membership, so the
    // date cannot be the reason for the no.
    ward.admission("1003", "H2", {{"AdmDate", at(2024, 2, 1)}, {"PHICMembership", ""}});
    // The visit has no membership of its own; the patient's PhilHealth number is enough.
    ward.admission("2001B", "H1", {{"AdmDate", at(2024, 1, 2)}});
    // An old visit whose number also stands, newer, among the admissions: a "B" number is read
    // from the visits only.
    ward.admission("2002B", "H1", {{"AdmDate", at(2023, 6, 1)}});
    // An admission row under a visit's number, which the builder would file as a visit.
    fx.insert("PATIENT_DATA..tbPatient",
              {{"IDNum", "2002B"},
               {"HospNum", "H1"},
               {"AdmDate", at(2024, 6, 1)},
               {"PHICMembership", "M"}});

    struct Case
    {
        const char *start;
        const char *id;
        bool eligible;
    };
    // For 2002B the visit is from June 2023 and the admission row from June 2024. With a start of
    // 2024-01-01 the visit gives no and the admission row would give yes, so the expected no shows
    // which one was read.
    const Case cases[] = {
        {"", "1001", true},
        {"", "1002", true},
        {"", "1003", false},
        {"2024-01-01", "1001", true},
        {"2024-01-01", "1002", false},
        {"01/01/2024", "1002", false},
        {"2024-01-01", "2001B", true},
        {"2024-01-01", "2002B", false},
        {"2024-01-01", "9999", false},
        {"2024-01-01", "1003", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.id);
        // The setting is replaced in each pass, so the same admission can be tried with and
        // without a start date.
        core::app().Parameters.applyRow("CF4RequireStart", c.start);
        EXPECT_EQ(core::IsPHICEligible(c.id), c.eligible);
        // Validity does not look at the start date: 1002 stays valid even where it is too early to
        // be eligible.
        EXPECT_EQ(core::IsValidPHICPatient(c.id),
                  QString(c.id) != "1003" && QString(c.id) != "9999");
    }
}

TEST_F(PatientClassification, UnreadableCF4StartIsAnError)
{
    ward.patient("H1", "CRUZ");
    ward.admission("1001", "H1", {{"AdmDate", at(2024, 5, 1)}, {"PHICMembership", "M"}});
    // The 31 stands where a month is expected, so neither accepted form fits.
    core::app().Parameters.applyRow("CF4RequireStart", "2024/31/12");
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // An unreadable setting refuses the patient and is not taken as blank, which would have let
    // everybody through; the box names the setting and its value.
    EXPECT_FALSE(core::IsPHICEligible("1001"));
    expectErrorBox(boxes,
                   QStringLiteral("The setup value CF4RequireStart (\"2024/31/12\") is "
                                  "not a date."));
}

TEST_F(PatientClassification, PhilHealthFailuresShowOneBox)
{
    ward.patient("H1", "CRUZ");
    ward.admission("1001", "H1", {{"AdmDate", at(2024, 5, 1)}, {"PHICMembership", "M"}});
    core::app().Parameters.applyRow("CF4RequireStart", "2024-01-01");
    // Eligibility needs two reads, first the date and then the validity. The patient passes both
    // when they work, so each no below is caused by the one that fails, and there must be one box,
    // not one per step.
    for (int failing = 1; failing <= 2; ++failing) {
        SCOPED_TRACE(failing); // 1: the date step, 2: the validity check
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        fx.connection().failStatement(failing);
        EXPECT_FALSE(core::IsPHICEligible("1001"));
        expectErrorBox(boxes);
        fx.connection().failStatement(0);
    }
}

TEST_F(PatientClassification, FormularyAndRoomClass)
{
    fx.insert("INVENTORY..tbInvPNFList", {{"ItemID", "MED-001"}});
    ward.room("DR-1", "DR", {{"RoomClassID", "B"}});
    EXPECT_TRUE(core::IsPNF("MED-001"));
    EXPECT_FALSE(core::IsPNF("MED-002"));
    EXPECT_EQ(core::GetRoomClass(" DR-1 "), QStringLiteral("B"));
    // An unknown room gives empty text, so an empty class is an ordinary answer and a failed read
    // has to throw to be told apart from it.
    EXPECT_EQ(core::GetRoomClass("XX-9"), QString());

    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    fx.connection().failStatement(1);
    // MED-001 is on the list, so the no comes from the failed read.
    EXPECT_FALSE(core::IsPNF("MED-001"));
    expectErrorBox(boxes);
    fx.connection().failStatement(1);
    EXPECT_THROW(core::GetRoomClass("DR-1"), data::DbError);
}

} // namespace
