// Demo rows of the receivable update: mothers who have left the ward. A discharged inpatient
// not yet invoiced, a billed one, an invoiced one (refused at the pick), a discharged visit and
// a discharged inpatient on cash basis.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

// One stay that has ended. The room decides whether leftPatient writes it as an inpatient or as a
// visit.
struct LeftPatient
{
    // A null room means an outpatient visit. The test is on the pointer, so an empty string would
    // count as an inpatient with a blank room.
    const char *hospNum, *last, *first, *middle, *idNum, *room;
    // Whole days back from now. The admission must not be nearer to now than the discharge; equal
    // values are fine.
    int admittedDaysAgo, dischargedDaysAgo;
    // The flags act separately: billed fills BillingDate, invoiced adds an invoice row, and
    // cashBasis is read for inpatients alone.
    bool billed, invoiced, cashBasis;
};

// Keep at most one entry invoiced, since leftPatient writes a fixed invoice number and a second
// one would repeat it.
const LeftPatient leftPatients[] = {
    {"100211", "SANTOS", "MARIBEL", "LOPEZ", "2400091", "DR-101", 6, 2, false, false, false},
    {"100212", "AGUILAR", "REGINA", "PASCUAL", "2400092", "DR-102", 7, 3, true, false, false},
    {"100213", "BAUTISTA", "NORMA", "CRUZ", "2400093", "DR-201", 9, 5, true, true, false},
    {"100214", "ESPIRITU", "DIANA", "RAMOS", "2400194B", nullptr, 2, 2, false, false, false},
    {"100215", "GONZAGA", "TERESITA", "LIM", "2400095", "DR-202", 5, 1, false, false, true},
};

void leftPatient(data::Connection &c, const LeftPatient &p, const QDateTime &now)
{
    insertRow(c, QStringLiteral("PATIENT_DATA..tbMaster"),
              Row {{"HospNum", p.hospNum},
                   {"LastName", p.last},
                   {"FirstName", p.first},
                   {"MiddleName", p.middle},
                   {"Sex", "F"},
                   {"BirthDate", QDate(1993, 6, 15)},
                   {"Address", "Port Elm"}});
    // The fixed hours keep admission before discharge even on the same day. With 2 and 2 days and
    // now at 12:00, the visit runs from 09:00 to 11:00 two days ago.
    const QDateTime admitted = now.addDays(-p.admittedDaysAgo).addSecs(-3 * 3600);
    const QDateTime discharged = now.addDays(-p.dischargedDaysAgo).addSecs(-3600);
    // An unbilled stay gets a null date rather than an empty text, and a billed one gets half an
    // hour after discharge.
    const QVariant billing = p.billed ? QVariant(discharged.addSecs(1800)) : QVariant();
    if (!p.room) {
        insertRow(c, QStringLiteral("PATIENT_DATA..tbOutPatient"),
                  Row {{"IDNum", p.idNum},
                       {"HospNum", p.hospNum},
                       {"AdmDate", admitted},
                       {"DcrDate", discharged},
                       {"BillingDate", billing},
                       {"AccountNum", p.hospNum},
                       {"OPDStatus", "S"},
                       {"RateType", "A"},
                       {"StationID", "DR"},
                       {"DoctorID1", "D002"},
                       {"LateCharges", 1}});
        // Shares the IDNum of the visit row above, so the two must be written with the same
        // number.
        insertRow(c, QStringLiteral("PATIENT_DATA..tbOutpatientHistory"),
                  Row {{"IDNum", p.idNum}, {"Precautions", ""}});
    } else {
        insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient"),
                  Row {{"IDNum", p.idNum},
                       {"HospNum", p.hospNum},
                       {"AdmDate", admitted},
                       {"DcrDate", discharged},
                       {"BillingDate", billing},
                       {"RoomID", p.room},
                       {"AccountNum", p.hospNum},
                       {"AdmType", "OB"},
                       {"AdmittingDr", "D001"},
                       {"AttendingDr1", "D001"},
                       {"Diet", "REGULAR"},
                       {"CashBasis", p.cashBasis ? 1 : 0},
                       {"CashBasisRemarks", p.cashBasis ? "CASH BASIS - DEPOSIT REQUIRED" : ""},
                       {"LateCharges", 1}});
    }
    // Joined to the stay by IDNum and dated a day after discharge: for 2400093, discharged 5 days
    // and an hour ago, that is 4 days and an hour ago.
    if (p.invoiced)
        insertRow(c, QStringLiteral("BILLING..tbBillInvoice"),
                  Row {{"IDNum", p.idNum},
                       {"InvoiceNum", "INV-0093"},
                       {"InvoiceDate", discharged.addDays(1)}});
}

} // namespace

// Takes now from the caller and hands the same value to each stay, so the spacing between stays
// does not depend on how long the inserts take.
void buildReceivablesDemoData(data::Connection &connection, const QDateTime &now)
{
    for (const LeftPatient &p : leftPatients)
        leftPatient(connection, p, now);
}

} // namespace database
