/*
 * Tests how the patient search loads patients, admissions, out-patient visits and rooms into its
 * result objects. The fixture builds three patients with one in-patient admission each, in
 * different states, plus one out-patient visit, and connects a single search object. The tests
 * call a validating or opening method and then read the members it has filled, joined from
 * patient, room, station, account and doctor data. Since these result objects are reused from call
 * to call, several tests also check that a later or failed lookup leaves nothing of the earlier
 * one behind.
 */
#include "components/patient_search.h"
#include "test_database.h"

using namespace components::PatientFinderLib;

namespace {

class PatientSearchTest : public ComponentsTest
{
protected:
    void SetUp() override
    {
        ComponentsTest::SetUp();
        // Doctor D001 has a middle name and D003 has none, so both forms of the complete name can
        // be checked.
        db.ward.station("DR", "Delivery Room")
            .room("DR-201", "DR", {{"RoomClassID", "B"}, {"RoomRate", 1500}})
            .doctor("D001", "VILLANUEVA", "CARLOS", {{"MiddleName", "M."}})
            .doctor("D003", "NAVARRO", "PAOLO");
        // Code rows that turn the room class B and the account C0001 into the texts the admission
        // shows.
        db.insert("BUILD_FILE..tbCoRoomClass",
                  {{"RoomClassID", "B"}, {"Description", "SEMI-PRIVATE"}})
            .insert("BUILD_FILE..tbCoCompany",
                    {{"AccountNum", "C0001"}, {"Company", "HARBOR MUTUAL"}});
        // Two patients share the name CARMELA RAMIREZ and differ in their middle names, which the
        // search by name relies on. 100202 has neither birth date nor civil status.
        patient("100201", "DELA CRUZ", "JOSEFINA", "BAUTISTA", QDate(1994, 3, 12), "M");
        patient("100202", "RAMIREZ", "CARMELA", "SORIANO", QDate(), QString());
        patient("100203", "RAMIREZ", "CARMELA", "DIAZ", QDate(1990, 1, 1), "S");
        // In-patient on a company account, in a room, two attending doctors.
        db.ward.admission("A1", "100201",
                          {{"AdmDate", QDateTime(QDate(2024, 3, 11), QTime(8, 30))},
                           {"RoomID", "DR-201"},
                           {"AccountNum", "C0001"},
                           {"AdmittingDr", "D001"},
                           {"AttendingDr1", "D001"},
                           {"AttendingDr2", "D003"},
                           {"CashBasis", 0}});
        // Admission A1 has a row in this second table and A2 has none, so loading an admission
        // must also work when it is absent.
        db.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "A1"}, {"OKeyDR", 1}});
        // Discharged, personal account, cash basis, no doctors, no room row.
        db.ward.admission("A2", "100202",
                          {{"AdmDate", QDateTime(QDate(2024, 2, 1), QTime(9, 0))},
                           {"DcrDate", QDateTime(QDate(2024, 2, 3), QTime(14, 0))},
                           {"RoomID", "DR-999"},
                           {"AccountNum", "100202"},
                           {"CashBasis", 1}});
        // Billed: the account is closed.
        db.ward.admission("A3", "100203",
                          {{"AdmDate", QDateTime(QDate(2024, 1, 5), QTime(7, 0))},
                           {"DcrDate", QDateTime(QDate(2024, 1, 7), QTime(10, 0))},
                           {"BillingDate", QDateTime(QDate(2024, 1, 8), QTime(11, 0))},
                           {"AccountNum", ""}});
        // Out-patient visit.
        db.ward.admission("B24-0201B", "100202",
                          {{"AdmDate", QDateTime(QDate(2024, 3, 12), QTime(10, 0))},
                           {"AccountNum", "C0001"},
                           {"RateType", "A"},
                           {"StationID", "DR"},
                           {"DoctorID1", "D003"}});
        // Connected last, once the rows are in place; the tests use this one search object for all
        // their lookups.
        search.InitConnection(*db.connection, QStringLiteral("LOCAL"));
    }

    // An invalid birth date or an empty civil status is stored as null, not as an empty value.
    // Address and city are filled for 100201 alone, so the other patients show how missing parts
    // are handled.
    void patient(const char *hosp, const char *last, const char *first, const char *middle,
                 const QDate &birth, const QString &civil)
    {
        db.ward.patient(
            hosp, last, first,
            {{"MiddleName", middle},
             {"Sex", "F"},
             {"BirthDate", birth.isValid() ? QVariant(birth) : QVariant()},
             {"CivilStatus", civil.isEmpty() ? QVariant() : QVariant(civil)},
             {"Address", hosp == QLatin1String("100201") ? QVariant("12 Pier Road") : QVariant()},
             {"City", hosp == QLatin1String("100201") ? QVariant("Port Elm") : QVariant()}});
    }

    TestDatabase db;
    clsPatientSearch search;
};

TEST_F(PatientSearchTest, InpatientAdmissionDescribesPatientRoomAccountAndDoctors)
{
    // The blanks around the number are ignored, and IDNumber holds the trimmed form.
    ASSERT_TRUE(search.ValidateAdmission(" A1 "));
    // A reference and not a copy, so it shows whatever the search object holds at the moment it is
    // read.
    const AdmissionInfo &a = search.Admission;
    EXPECT_EQ(a.IDNumber, "A1");
    EXPECT_EQ(a.HospitalNumber, "100201");
    EXPECT_EQ(a.AdmissionDate, QDateTime(QDate(2024, 3, 11), QTime(8, 30)));
    EXPECT_TRUE(a.DischargeDate.isNull());
    EXPECT_TRUE(a.BillingDate.isNull());
    // Age is counted at admission: born on 12 March 1994 and admitted on 11 March 2024, the
    // patient is one day short of 30. Counting by years alone would give 30.
    EXPECT_EQ(a.Age, "29");
    EXPECT_EQ(a.Room.text(), "DR-201");
    EXPECT_EQ(a.Room.RoomClassID, "B");
    EXPECT_EQ(a.Room.RoomRate, 1500);
    EXPECT_EQ(a.Room.Station.Description, "Delivery Room");
    EXPECT_EQ(a.Room.Accomodation.Description, "SEMI-PRIVATE");
    EXPECT_EQ(a.Account.AccountNumber, "C0001");
    EXPECT_EQ(a.Account.Company, "HARBOR MUTUAL");
    EXPECT_EQ(a.AttendingDoctor1.Code, "D001");
    // Last name, comma, first name, then the middle name if there is one. For D003 nothing follows
    // the first name, not even a blank.
    EXPECT_EQ(a.AttendingDoctor1.CompleteName, "VILLANUEVA, CARLOS M.");
    EXPECT_EQ(a.AttendingDoctor2.CompleteName, "NAVARRO, PAOLO");
    EXPECT_EQ(a.AdmittingDoctor.Code, "D001");
    EXPECT_TRUE(a.OkeyPH);
    EXPECT_TRUE(a.OkeyCS);
    EXPECT_EQ(a.Patient.Lastname, "DELA CRUZ");
    // Street and town are joined with a comma; a patient with neither gets an empty text.
    EXPECT_EQ(a.Patient.Address.CompleteAddress(), "12 Pier Road, Port Elm");
    EXPECT_EQ(a.Patient.CivilStatus.Description, "MARRIED");
}

TEST_F(PatientSearchTest, AnotherAdmissionLeavesNoValueOfThePreviousPatientBehind)
{
    ASSERT_TRUE(search.ValidateAdmission("A1"));
    // A1 fills nearly every member, while A2 lacks doctors, a known room, a birth date and an
    // address. Whatever the second load didn't reset would still show values of the first patient.
    ASSERT_TRUE(search.ValidateAdmission("A2"));
    const AdmissionInfo &a = search.Admission;
    EXPECT_EQ(a.HospitalNumber, "100202");
    EXPECT_EQ(a.DischargeDate, QDateTime(QDate(2024, 2, 3), QTime(14, 0)));
    // The account number equals the patient's own hospital number, which marks a personal account,
    // so the company reads PERSONAL and not HARBOR MUTUAL.
    EXPECT_EQ(a.Account.AccountNumber, "100202");
    EXPECT_EQ(a.Account.Company, "PERSONAL");
    EXPECT_EQ(a.Room.RoomID, "DR-999"); // a room the code file does not know
    EXPECT_EQ(a.Room.RoomRate, 0);
    EXPECT_EQ(a.Room.Station.Description, QString());
    EXPECT_EQ(a.AttendingDoctor1.Code, QString());
    EXPECT_EQ(a.AttendingDoctor2.CompleteName, QString());
    // A2 differs from A1 in having CashBasis set to 1, and both flags are false for it where they
    // were true for A1.
    EXPECT_FALSE(a.OkeyPH) << "cash basis";
    EXPECT_FALSE(a.OkeyCS);
    // Age is text, so an unknown age can be empty and isn't mistaken for 0.
    EXPECT_EQ(a.Age, QString()) << "no birth date";
    EXPECT_TRUE(a.Patient.BirthDate.isNull());
    EXPECT_EQ(a.Patient.Address.CompleteAddress(), QString());
    EXPECT_EQ(a.Patient.CivilStatus.Description, QString());

    // A failed validation empties the admission instead of keeping the last one.
    EXPECT_FALSE(search.ValidateAdmission("NOPE"));
    EXPECT_EQ(search.Admission.IDNumber, QString());
    EXPECT_EQ(search.Admission.Patient.Lastname, QString());
    EXPECT_TRUE(search.Admission.DischargeDate.isNull());
}

TEST_F(PatientSearchTest, BilledAdmissionAndRefresh)
{
    ASSERT_TRUE(search.ValidateAdmission("A3"));
    EXPECT_EQ(search.Admission.BillingDate, QDateTime(QDate(2024, 1, 8), QTime(11, 0)));
    // A3 is stored with an empty account number, and the hospital number takes its place.
    EXPECT_EQ(search.Admission.Account.AccountNumber, "100203") << "no account: personal";

    ASSERT_TRUE(search.ValidateAdmission("A1"));
    // Changes the row behind the search object's back. The loaded admission is a snapshot, so
    // BillingDate stays null until Refresh reads the same admission again.
    db.connection->execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'A1'",
                           {QDateTime(QDate(2024, 3, 15), QTime(9, 0))});
    EXPECT_TRUE(search.Admission.BillingDate.isNull());
    search.Admission.Refresh();
    EXPECT_EQ(search.Admission.BillingDate, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
}

TEST_F(PatientSearchTest, DischargeWritesTheDateOnce)
{
    ASSERT_TRUE(search.ValidateAdmission("A1"));
    // The date is passed as 12-hour text; 02:15 PM becomes 14:15 in DischargeDate, which is
    // updated at once without a Refresh.
    EXPECT_TRUE(search.Admission.DischargePatient("A1", "03/14/2024 02:15:00 PM", "1", "RECOVERED",
                                                  "N1001", "DR-201", "D001"));
    EXPECT_EQ(search.Admission.DischargeDate, QDateTime(QDate(2024, 3, 14), QTime(14, 15)));
    // The second discharge is refused and doesn't replace the first date with the later one.
    EXPECT_FALSE(search.Admission.DischargePatient("A1", "03/15/2024 02:15:00 PM", "1", "X",
                                                   "N1001", "DR-201", "D001"))
        << "already discharged";
    EXPECT_FALSE(search.Admission.DischargePatient("A1", "not a date", "1", "X", "N1001", "", ""));
    // After both refused calls the loaded admission still shows the first discharge date.
    EXPECT_EQ(search.Admission.DischargeDate, QDateTime(QDate(2024, 3, 14), QTime(14, 15)));
}

TEST_F(PatientSearchTest, OutpatientVisit)
{
    OutPatientInfo &visit = search.PatientClass.clsOutPatient;
    // The visit is found by its number together with the hospital number, and both have to match.
    ASSERT_TRUE(visit.OpenOutPatient("B24-0201B", "100202"));
    EXPECT_EQ(visit.IDNumber, "B24-0201B");
    EXPECT_EQ(visit.HospitalNumber, "100202");
    EXPECT_EQ(visit.AdmissionDate, QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    EXPECT_TRUE(visit.DischargeDate.isNull());
    EXPECT_TRUE(visit.BillingDate.isNull());
    EXPECT_EQ(visit.Account.Company, "HARBOR MUTUAL");
    EXPECT_EQ(visit.Doctor1.CompleteName, "NAVARRO, PAOLO");
    EXPECT_EQ(visit.Doctor2.Code, QString());
    EXPECT_EQ(visit.Patient.Lastname, "RAMIREZ");
    // Loading another patient through the visit replaces its patient details; here the first name
    // becomes that of 100201.
    EXPECT_TRUE(visit.Patient.LoadPatient("100201"));
    EXPECT_EQ(visit.Patient.FirstName, "JOSEFINA");

    // The visit exists but belongs to 100202. The refusal also empties the visit and its patient,
    // including the one loaded just above.
    EXPECT_FALSE(visit.OpenOutPatient("B24-0201B", "100201")) << "another patient's visit";
    EXPECT_EQ(visit.IDNumber, QString());
    EXPECT_EQ(visit.Patient.Lastname, QString());
    // A1 does belong to 100201, so it is refused for being an in-patient admission and not for a
    // mismatch of numbers.
    EXPECT_FALSE(visit.OpenOutPatient("A1", "100201")) << "an in-patient admission";
}

TEST_F(PatientSearchTest, PatientByHospitalNumberOrByName)
{
    ASSERT_TRUE(search.ValidatePatient("100201"));
    EXPECT_EQ(search.PatientMaster.Lastname, "DELA CRUZ");
    // No account is stored with the patient itself, so the master record shows a personal account
    // under the hospital number.
    EXPECT_EQ(search.PatientMaster.Account.AccountNumber, "100201");
    EXPECT_EQ(search.PatientMaster.Account.Company, "PERSONAL");
    EXPECT_EQ(search.PatientMaster.BirthDate, QDate(1994, 3, 12));
    EXPECT_EQ(search.PatientMaster.Address.Town, "Port Elm");

    struct Case
    {
        const char *last, *first, *middle;
        bool found;
        const char *hospital;
    };
    // A name search succeeds when exactly one patient fits, whatever the letter case. An empty
    // middle name doesn't narrow the search, so CARMELA RAMIREZ fits two patients and is refused,
    // while adding DIAZ leaves 100203.
    const Case cases[]
        = {{.last = "dela cruz",
            .first = "josefina",
            .middle = "",
            .found = true,
            .hospital = "100201"},
           {.last = "RAMIREZ",
            .first = "CARMELA",
            .middle = "",
            .found = false,
            .hospital = ""}, // two patients
           {.last = "RAMIREZ",
            .first = "CARMELA",
            .middle = "DIAZ",
            .found = true,
            .hospital = "100203"},
           {.last = "NOBODY", .first = "X", .middle = "", .found = false, .hospital = ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(search.ValidatePatient(c.last, c.first, c.middle), c.found) << c.last << c.middle;
        // Checked after failures as well: the hospital number must then be empty, not that of the
        // case before.
        EXPECT_EQ(search.PatientMaster.HospitalNumber, QString::fromLatin1(c.hospital));
    }
    // An unknown number fails and clears the patient, as a failed name search does.
    EXPECT_FALSE(search.ValidatePatient("999999"));
    EXPECT_EQ(search.PatientMaster.Lastname, QString());
}

TEST_F(PatientSearchTest, ValidateRoom)
{
    // The room number is matched without regard to case, and RoomID takes the stored spelling
    // DR-201 and not the typed one.
    ASSERT_TRUE(search.ValidateRoom("dr-201"));
    EXPECT_EQ(search.Room.RoomID, "DR-201");
    EXPECT_EQ(search.Room.Station.Description, "Delivery Room");
    EXPECT_EQ(search.Room.RoomRate, 1500);
    // An admission may carry the unknown room DR-999, but validating that room by itself fails and
    // clears both the room and its station.
    EXPECT_FALSE(search.ValidateRoom("DR-999"));
    EXPECT_EQ(search.Room.RoomID, QString());
    EXPECT_EQ(search.Room.Station.Description, QString());
}

} // namespace
