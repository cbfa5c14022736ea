/*
 * Opens the embedded database and, when it holds no hospital settings, fills it with one connected
 * set of demo rows. The functions here write the base rows (settings, users, codes, patients,
 * admissions and visits), and the builders of the other demo sources add to them in the same
 * transaction. Rows are tied together by ids repeated as plain text, so an id changed here must be
 * changed wherever it is used. One time is taken at the start and handed on, which keeps the
 * relative dates consistent. The credit lines are worked out last, from the charges already
 * written.
 */
#include "database/demo/demo_data.h"

#include "database/embedded_database.h"
#include "database/fixture.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace database {

namespace {

using Row = QVariantMap;

// Has to run before the other builders: markUps() updates the hospital row written here.
void settings(data::Connection &c)
{
    // This row is also the mark of a filled database, since isEmpty() counts the rows of this
    // table. A second row would also be caught by the UPDATE without WHERE in markUps().
    insertRow(c, QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
              Row {{"HospitalID", 1},
                   {"Company", "ORVANTA GENERAL HOSPITAL"},
                   {"Address1", "12 Riverside Avenue, Port Elm"},
                   {"PhoneNum", "(555) 010-2200"},
                   {"clientname", "DEMO"},
                   {"TinNo", "000-000-000-000"},
                   {"MTSServerName", "LOCAL"},
                   {"IsShowAmount", 1},
                   {"IsPrintChargeSlip", 1},
                   {"IsAllowNurseToDischarge", 1},
                   {"isstat", 1},
                   {"CashStatRate", 30},
                   {"PSIOxygenComputationType", 1},
                   // Stock is checked: an item is not posted beyond what its location holds.
                   {"AllowZeroOnHand", 1},
                   {"Bygeneric", 0}});
    insertRow(c, QStringLiteral("STATION..tbNursing_Settings"),
              Row {{"SettingID", 1},
                   {"EnableMotherLabor", 1},
                   {"ShowPrecautions", 1},
                   {"PrintPHCSRequest", 1},
                   {"NoRequestingAfterFinalNotice", 1},
                   {"AssessmentMaxItems", 15}});
    // Each pair becomes one row of a field-and-value table, so flags are the texts "1" and "0",
    // not numbers. markUps() later adds UseNewDRMarkUp to the same table.
    const QList<QPair<QString, QString>> setup {
        {"EnableLabResultRelease", "1"},
        {"HideServerIP", "0"},
        {"LiveServerIP", "LOCAL"},
        {"NurseShowDosage", "1"},
        // A code of the dosage table ("AS DIRECTED"), so Enter on a new row's default finds it.
        {"DRDefaultDosage", "AS DIR"},
        {"EnablePulmoResultPrint", "0"},
        {"CheckCredLim", "1"}};
    for (const auto &[field, value] : setup)
        insertRow(c, QStringLiteral("STATION..tbNurseSetup"),
                  Row {{"Field", field}, {"value", value}, {"status", "1"}});
    // A single row of counters: charge slips start from 1001 and assessments from 501.
    insertRow(c, QStringLiteral("STATION..tbDRChargeSlip"),
              Row {{"CounterID", 1},
                   {"Chargeslip", 1001},
                   {"IChargeSlip", 1},
                   {"OChargeSlip", 1},
                   {"AssessNum", 501}});
}

void rightsCatalogue(data::Connection &c)
{
    // The codes are text and have gaps (6 is followed by 9, 13 by 16). They are the numbers listed
    // in the rights strings of users(), so renumbering one here changes what those users may do.
    const QList<QPair<QString, QString>> rights {
        {"1", "Request Exams, Medicines and Supplies"},
        {"2", "Cancel Requested Exams"},
        {"3", "Post Charges"},
        {"4", "Discharge Patients"},
        {"5", "Discharge and Transfer Room"},
        {"6", "Post New Diet and Send Clearance"},
        {"9", "Assessment Entry"},
        {"10", "View Results"},
        {"11", "Update Patient Profile"},
        {"12", "Schedule Operation"},
        {"13", "Receivable Entry"},
        {"16", "Print Result Reports"},
        {"17", "Print Statement of Account"},
        {"18", "Detailed Income Report and Package Building"},
        {"19", "View Statement of Account"},
        {"20", "Charge Slip Setting"},
        {"21", "Summary Income Report"},
        {"22", "Revoke Charges and Assessments"},
        {"29", "Supervisor"},
        {"36", "Save Clinical Operation"},
        {"37", "Reset Clinical Operations"},
        {"38", "Revoke Packages"}};
    for (const auto &[code, description] : rights)
        insertRow(c, QStringLiteral("STATION..tbNurseUserSettings"),
                  Row {{"ItemID", code}, {"Description", description}, {"Status", "A"}});
}

void users(data::Connection &c)
{
    struct User
    {
        // `rights` goes to a table of its own; the other fields make up the password table's row.
        const char *id, *last, *first, *middle, *initial, *position, *rights;
    };
    // A rights string puts a bar before each code and none at the end. N1001 holds the whole
    // catalogue; the others hold parts of it, so refused actions can be shown too. Codes must be
    // compared whole: the clerk's "|13" begins with "|1", yet she does not hold right 1.
    const User all[]
        = {{"N1001", "SANTOS", "MARIA", "LOPEZ", "MLS", "HEAD NURSE",
            "|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|29|36|37|38"},
           {"N1002", "REYES", "ANA", "CRUZ", "ACR", "STAFF NURSE", "|1|3|4|5|6|9|10|11|16"},
           {"N1003", "GARCIA", "ELENA", "PEREZ", "EPG", "STAFF NURSE", "|1|3|10|11|16"},
           {"C2001", "TORRES", "JOSE", "RAMOS", "JRT", "WARD CLERK", "|3|9|13|17|19"}};
    // Writes two rows per user, joined by EmployeeID. No password column is filled.
    for (const User &u : all) {
        insertRow(c, QStringLiteral("PASSWORD..tbPasswordMain"),
                  Row {{"EmployeeID", u.id},
                       {"LastName", u.last},
                       {"FirstName", u.first},
                       {"MiddleName", u.middle},
                       {"Initial", u.initial},
                       {"Position", u.position},
                       {"OriginalDepartment", "82"},
                       {"Status", "A"}});
        insertRow(c, QStringLiteral("STATION..tbNurseUserRights"),
                  Row {{"EmployeeID", u.id}, {"EmployeeRights", u.rights}});
    }
}

// Writes the codes that later rows refer to: stations, room classes, rooms, doctors and companies.
// The admissions take their rooms, doctors and company accounts from here.
void codes(data::Connection &c)
{
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoStation"),
              Row {{"StationID", "DR"}, {"Station", "Delivery Room"}});
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoStation"),
              Row {{"StationID", "ER"}, {"Station", "ER/OP Department"}});
    const QList<QPair<QString, QString>> classes {
        {"A", "WARD"}, {"B", "SEMI-PRIVATE"}, {"C", "PRIVATE"}, {"D", "SUITE"}};
    for (const auto &[id, description] : classes)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoRoomClass"),
                  Row {{"RoomClassID", id}, {"Description", description}});
    struct Room
    {
        const char *id, *roomClass;
        double rate;
        int beds;
    };
    // The second value is a class from the list above, and the rate rises with it from 800 to
    // 4000. The admissions below use the first five rooms and leave DR-302, the one suite, free.
    const Room rooms[]
        = {{"DR-101", "A", 800, 4},  {"DR-102", "A", 800, 4},  {"DR-201", "B", 1500, 2},
           {"DR-202", "B", 1500, 2}, {"DR-301", "C", 2500, 1}, {"DR-302", "D", 4000, 1}};
    for (const Room &r : rooms)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoRoom"),
                  Row {{"RoomID", r.id},
                       {"StationID", "DR"},
                       {"RoomClassID", r.roomClass},
                       {"RoomRate", r.rate},
                       {"Beds", r.beds}});
    struct Doctor
    {
        const char *id, *last, *first, *middle, *specialty;
    };
    const Doctor doctors[] = {{"D001", "VILLANUEVA", "CARLOS", "M.", "OBSTETRICS"},
                              {"D002", "MENDOZA", "LUCIA", "R.", "OBSTETRICS"},
                              {"D003", "NAVARRO", "PAOLO", "S.", "ANESTHESIOLOGY"},
                              {"D004", "DELA ROSA", "TERESA", "A.", "PEDIATRICS"},
                              {"D005", "AQUINO", "RAMON", "B.", "GENERAL SURGERY"}};
    // Gives each doctor a master row and a fee line of 3000. The line has no Description yet;
    // proceduresAndFees() names it later and adds further lines for D001 and D003.
    for (const Doctor &d : doctors) {
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  Row {{"DoctorID", d.id},
                       {"LastName", d.last},
                       {"FirstName", d.first},
                       {"MiddleName", d.middle},
                       {"Specialty", d.specialty}});
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
                  Row {{"DoctorID", d.id}, {"Amount", 3000}, {"Status", 1}});
    }
    // The AccountNum values are used as the account of two admissions below, in place of the
    // patient's own number.
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoCompany"),
              Row {{"AccountNum", "C0001"}, {"Company", "HARBOR MUTUAL HEALTH PLAN"}});
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoCompany"),
              Row {{"AccountNum", "C0002"}, {"Company", "PORT ELM SHIPYARDS INC."}});
}

struct Patient
{
    // `birth` is ISO text (year-month-day). Text in another form would give an invalid QDate
    // rather than an error.
    const char *hospNum, *last, *first, *middle, *birth;
};

// The first five are admitted in patientsAndAdmissions(), the last three come as outpatients. Both
// functions repeat the hospital numbers as text.
const Patient patients[] = {{"100201", "DELA CRUZ", "JOSEFINA", "BAUTISTA", "1994-03-12"},
                            {"100202", "RAMIREZ", "CARMELA", "SORIANO", "1990-11-02"},
                            {"100203", "FERNANDEZ", "LIZA", "MORALES", "1998-07-25"},
                            {"100204", "CASTILLO", "ROSARIO", "DIAZ", "1987-01-30"},
                            {"100205", "OBRIEN", "MARGARET", "ANN", "1992-05-18"},
                            {"100206", "VILLAREAL", "IRENE", "TAN", "2000-09-09"},
                            {"100207", "MERCADO", "PATRICIA", "GO", "1995-12-01"},
                            {"100208", "LIM", "GRACE", "UY", "1989-04-14"}};

// Master rows are written for all eight patients, including the three that outpatients() gives a
// visit, so this has to run before it.
void patientsAndAdmissions(data::Connection &c, const QDateTime &now)
{
    for (const Patient &p : patients)
        insertRow(c, QStringLiteral("PATIENT_DATA..tbMaster"),
                  Row {{"HospNum", p.hospNum},
                       {"LastName", p.last},
                       {"FirstName", p.first},
                       {"MiddleName", p.middle},
                       {"Sex", "F"},
                       {"BirthDate", QDate::fromString(p.birth, Qt::ISODate)},
                       {"Address", "Port Elm"}});
    struct Admission
    {
        const char *idNum, *hospNum, *room, *account, *doctor;
        int daysAgo;
        bool cashBasis;
    };
    // The account is either the patient's own hospital number or a company's AccountNum: C0001 and
    // C0002 pay for two of the five. 2400103 is the single cash-basis admission, and 2400104 the
    // one with a discharge notice below.
    const Admission admissions[] = {{"2400101", "100201", "DR-101", "100201", "D001", 2, false},
                                    {"2400102", "100202", "DR-102", "C0001", "D002", 1, false},
                                    {"2400103", "100203", "DR-201", "100203", "D001", 0, true},
                                    {"2400104", "100204", "DR-301", "C0002", "D002", 3, false},
                                    {"2400105", "100205", "DR-202", "100205", "D001", 1, false}};
    // Spreads each admission over three tables that share the IDNum.
    for (const Admission &a : admissions) {
        // The three hours taken off keep an admission of zero days ago in the past: 2400103 came
        // in three hours before the fill, an hour ahead of the start of her labour below. D003,
        // the anesthesiologist, is the second attending doctor of all five.
        insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient"),
                  Row {{"IDNum", a.idNum},
                       {"HospNum", a.hospNum},
                       {"AdmDate", now.addDays(-a.daysAgo).addSecs(-3 * 3600)},
                       {"RoomID", a.room},
                       {"AccountNum", a.account},
                       {"AdmType", "OB"},
                       {"AdmittingDr", a.doctor},
                       {"AttendingDr1", a.doctor},
                       {"AttendingDr2", "D003"},
                       {"Diet", "REGULAR"},
                       {"CashBasis", a.cashBasis ? 1 : 0},
                       {"CashBasisRemarks", a.cashBasis ? "CASH BASIS - DEPOSIT REQUIRED" : ""}});
        // The credit line of 50000 is a starting value that soundCreditLines() replaces at the end
        // of the fill. OKeyDR is the reverse of the cash basis: 0 for 2400103, 1 for the others.
        insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient2"),
                  Row {{"IDNum", a.idNum}, {"CreditLine", 50000}, {"OKeyDR", a.cashBasis ? 0 : 1}});
        insertRow(c, QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                  Row {{"IDNum", a.idNum}, {"Precautions", ""}});
    }
    // One mother in labour, one notice waiting for clearance.
    insertRow(c, QStringLiteral("STATION..TBMOTHERLABOR"),
              Row {{"IDNUM", "2400103"},
                   {"STARTEDLABOR", now.addSecs(-2 * 3600)},
                   {"TRANSDATE", now.addSecs(-2 * 3600)},
                   {"USERID", "N1002"},
                   {"HOSTNAME", "DR-STATION-1"},
                   {"PREVIOUS", 0}});
    // The hospital number and doctor repeat those of admission 2400104 and must stay in step with
    // it. The order is 90 minutes old (5400 s) and the notice 60, so the notice follows the order.
    insertRow(c, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
              Row {{"IDNUM", "2400104"},
                   {"HOSPNUM", "100204"},
                   {"STATIONID", "DR"},
                   {"RECORDSTATUS", "S"},
                   {"NOTICEDATE", now.addSecs(-3600)},
                   {"ORDEREDDATE", now.addSecs(-5400)},
                   {"DOCTORID", "D002"},
                   {"DISCHARGENURSE", "SANTOS, MARIA"},
                   {"REMARKS", "MAY GO HOME"}});
}

// Visits go to tables separate from the admissions', so soundCreditLines(), which reads
// tbPatient2, gets no row for them from here.
void outpatients(data::Connection &c, const QDateTime &now)
{
    struct Visit
    {
        const char *idNum, *hospNum, *erNum, *doctor;
        int hoursAgo;
    };
    // Two visits have no ER number and one has. The third began 26 hours ago, so it always falls
    // on an earlier day than the fill, while the other two may be of the same day.
    const Visit visits[] = {{"2400201B", "100206", nullptr, "D002", 5},
                            {"2400202B", "100207", "ER-0031", "D001", 2},
                            {"2400203B", "100208", nullptr, "D004", 26}};
    for (const Visit &v : visits) {
        // A missing ER number is stored as NULL through an empty QVariant. The test is also needed
        // for the conversion, which is made only when there is text to convert. The account is the
        // patient's own hospital number.
        insertRow(c, QStringLiteral("PATIENT_DATA..tbOutPatient"),
                  Row {{"IDNum", v.idNum},
                       {"HospNum", v.hospNum},
                       {"AdmDate", now.addSecs(-v.hoursAgo * 3600)},
                       {"AccountNum", v.hospNum},
                       {"ERNum", v.erNum ? QVariant(QString::fromLatin1(v.erNum)) : QVariant()},
                       {"OPDStatus", "S"},
                       {"RateType", "A"},
                       {"StationID", "DR"},
                       {"DoctorID1", v.doctor}});
        insertRow(c, QStringLiteral("PATIENT_DATA..tbOutpatientHistory"),
                  Row {{"IDNum", v.idNum}, {"Precautions", ""}});
    }
}

// Every in-patient's credit line leaves room for a stay's charges: 50,000 above what her account
// already holds (the posted bill and the requests still pending), in whole thousands. So the
// check applies as a ward runs it, and no demo patient starts over her line.
void soundCreditLines(data::Connection &c)
{
    // The ids are collected first and the rows changed afterwards, so tbPatient2 is not updated
    // while a recordset is still reading it.
    QStringList admissions;
    for (data::Recordset rs = c.open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient2"));
         !rs.eof(); rs.moveNext())
        admissions << rs.text(QStringLiteral("IDNum"));
    for (const QString &id : admissions) {
        // A SUM without GROUP BY returns one row even when nothing matches, and ISNULL turns its
        // NULL into 0. That is why field(0) is read without testing for the end of the recordset.
        const double bill = c.open(QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM "
                                                  "BILLING..tbBillDailyBill WHERE IDNum = ?"),
                                   {id})
                                .field(0)
                                .toDouble();
        // Requests count as well as the bill, because they will use up credit once they are
        // charged. A row added after this point would not be included.
        const double pending
            = c.open(QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM STATION..tbNurseLogBook "
                                    "WHERE IDNum = ? AND RecordStatus = ''"),
                     {id})
                  .field(0)
                  .toDouble();
        const double line = std::ceil((bill + pending) / 1000) * 1000 + 50000;
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET CreditLine = ? WHERE "
                                 "IDNum = ?"),
                  {line, id});
    }
}

} // namespace

// Looks at the settings table alone, so a database with its hospital row counts as filled whatever
// the other tables hold.
bool isEmpty(data::Connection &connection)
{
    // COUNT(*) yields one row even for an empty table, so the field can be read at once.
    data::Recordset rs
        = connection.open(QStringLiteral("SELECT COUNT(*) AS N FROM PATIENT_DATA..tbHospitalInfo"));
    return rs.field(0).toInt() == 0;
}

// Meant for an empty database: it deletes nothing and does not look for rows already there.
// openWithDemoData() makes that check before calling it.
void buildDemoData(data::Connection &connection)
{
    // Taken once, so that times set apart by offsets, such as an admission and the labour that
    // follows it, keep their distance however long the fill takes.
    const QDateTime now = QDateTime::currentDateTime();
    // settings() writes the row that isEmpty() looks for before anything else is there. Without
    // one transaction, a fill broken off halfway would leave that row behind, and the next start
    // would take the partial set for a complete one.
    data::Transaction transaction(connection);
    // The order matters from here on: base rows come first, because later builders refer to their
    // ids or update them. The charges' rows precede their pricing and the pharmacy's, and the
    // operation records precede the nursing schedule.
    settings(connection);
    rightsCatalogue(connection);
    users(connection);
    codes(connection);
    patientsAndAdmissions(connection, now);
    outpatients(connection, now);
    buildDeliveryDemoData(connection, now);
    buildWorkspaceDemoData(connection, now);
    buildTransferDietDemoData(connection, now);
    buildDischargeDemoData(connection, now);
    buildOrdersDemoData(connection);
    buildWorkspaceOrdersDemoData(connection);
    buildChargesDemoData(connection, now);
    buildChargePricingDemoData(connection, now);
    buildOperationRecordDemoData(connection, now);
    buildNursingDemoData(connection, now);
    buildNursingScheduleDemoData(connection, now);
    buildResultsDemoData(connection, now);
    buildResultsHeartDemoData(connection, now);
    buildPharmacyDemoData(connection);
    buildReceivablesDemoData(connection, now);
    buildAssessmentDemoData(connection, now);
    buildClinicalAssessmentDemoData(connection);
    buildReturnsDemoData(connection, now);
    // Must remain the last builder. It sums the bills and requests written so far, so charges
    // added after it could leave a patient with less room than intended.
    soundCreditLines(connection);
    // Reached only when each builder has returned; an exception from one of them skips the commit.
    transaction.commit();
}

// The caller owns the returned connection. On later starts the settings row is found and the data
// is left as it stands, so changes to the demo rows show up only in a new folder.
std::unique_ptr<data::Connection> openWithDemoData(const QString &folder)
{
    auto connection = openEmbedded(folder);
    if (isEmpty(*connection))
        buildDemoData(*connection);
    return connection;
}

} // namespace database
