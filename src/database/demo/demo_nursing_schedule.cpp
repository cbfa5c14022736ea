// Demo rows of the clinical summary and the operation schedule: an earlier, discharged
// confinement of the first demo mother with its medicines and X-ray and ultrasound results, the
// operating room's day layout and a few bookings around today.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// The stay has its own IDNum, 2300042, but the HospNum 100201 of the current admission 2400101.
// That shared number is what makes it an earlier confinement of the same patient.
void earlierConfinement(data::Connection &c, const QDateTime &now)
{
    // All dates of the stay are offsets from this one. Discharge is on day 3, and the medicines
    // and results fall on days 0 and 1, so they lie inside the stay; keep new rows below 3.
    const QDateTime admitted = now.addDays(-400);
    insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient"),
              Row {{"IDNum", "2300042"},
                   {"HospNum", "100201"},
                   {"AdmDate", admitted},
                   {"DcrDate", admitted.addDays(3)},
                   {"RoomID", "DR-101"},
                   {"AccountNum", "100201"},
                   {"AdmType", "OB"},
                   {"AdmittingDr", "D001"},
                   {"AttendingDr1", "D001"}});
    // Inserted and not updated, because this function creates the admission itself and no history
    // row comes with it.
    insertRow(c, QStringLiteral("PATIENT_DATA..tbPatientHistory"),
              Row {{"IDNum", "2300042"},
                   {"ADMDiagnosis", "PRETERM LABOR, 34 WEEKS"},
                   {"ChiefComplaint", "ABDOMINAL TIGHTENING"},
                   {"FinalDiagnosis", "THREATENED PRETERM LABOR, RESOLVED"}});
    // Each medicine is a stock item, charged at its in-patient price.
    struct Medicine
    {
        const char *item, *drug, *dosage;
        // day counts from admission, so 0 is the day of admission.
        int qty, day;
    };
    const Medicine medicines[] = {{"20005", "NIFEDIPINE 10MG TAB", "10MG Q6H", 12, 0},
                                  {"20006", "BETAMETHASONE 12MG/2ML AMP", "12MG IM Q24H", 2, 0},
                                  {"20002", "PARACETAMOL 500MG TAB", "500MG Q4H PRN", 6, 1}};
    // Asks the stock master for the price, so the item must be there before this runs. A Null
    // price reads as 0 and would give the medicine an amount of 0.
    const auto price = [&c](const char *item) {
        return c
            .open(QStringLiteral("SELECT SellingPriceIn FROM INVENTORY..tbInvMaster WHERE "
                                 "ItemID = ?"),
                  {QString::fromLatin1(item)})
            .field(0)
            .toDouble();
    };
    // The names bind to the members of Medicine in declaration order, so reordering the struct
    // changes what they mean. Amount is quantity times unit price: 12 tablets at 5.50 would give
    // 66. RecordStatus is filled, which keeps these rows out of the later pricing of open
    // requests, and processing follows half an hour after the request.
    for (const auto &[item, drug, dosage, qty, day] : medicines)
        insertRow(c, QStringLiteral("STATION..tbNurseCommunicationFile"),
                  Row {{"IDNum", "2300042"},
                       {"HospNum", "100201"},
                       {"RevenueID", "PH"},
                       {"ItemID", item},
                       {"Description", drug},
                       {"Dosage", dosage},
                       {"Quantity", qty},
                       {"Amount", qty * price(item)},
                       {"RequestDate", admitted.addDays(day)},
                       {"RecordStatus", "X"},
                       {"ProcessBy", "PHARM1"},
                       {"ProcessDate", admitted.addDays(day).addSecs(1800)},
                       {"StationID", "DR"}});
    const std::tuple<const char *, const char *, const char *> results[] = {
        {"XR", "CHEST PA", "Both lung fields are clear. Heart is not enlarged."},
        {"US", "PELVIC ULTRASOUND", "Single live intrauterine pregnancy, 34 weeks by biometry."}};
    // Both results are dated one day after admission, within the stay.
    for (const auto &[section, exam, reading] : results)
        insertRow(c, QStringLiteral("RADIOLOGY..tbRadResult"),
                  Row {{"IDNum", "2300042"},
                       {"SectionID", section},
                       {"Examination", exam},
                       {"ExamDate", admitted.addDays(1)},
                       {"Interpretation", reading}});
}

void operatingRoomDay(data::Connection &c, const QDateTime &now)
{
    // The day opens at 7:00 and divides into 720 / 30 = 24 steps. In minutes, it ends at 19:00; a
    // booking below should start and finish between the two.
    insertRow(c, QStringLiteral("SCHEDULE..tbORApplication"),
              Row {{"StartTime", QDateTime(now.date(), QTime(7, 0))},
                   {"DayLength", 720},
                   {"ScheduleIncrement", 30}});
    // The numbers are days from today, room, starting hour and length. The third entry is today in
    // room 1 at 13:00 for 120; the first uses the same room at 8:00 for 90, so they do not
    // overlap. Nothing checks this on insert.
    const std::tuple<int, int, int, int, const char *, const char *> bookings[]
        = {{0, 1, 8, 90, "CAESAREAN SECTION - RAMIREZ, CARMELA", "Elective"},
           {0, 2, 10, 60, "DILATATION AND CURETTAGE - OUTPATIENT", "Elective"},
           {0, 1, 13, 120, "CAESAREAN SECTION, REPEAT - CASTILLO, ROSARIO", "Emergency"},
           {1, 3, 9, 60, "BILATERAL TUBAL LIGATION - FERNANDEZ, LIZA", "Elective"}};
    // The day offset is added to the date before the hour is set, so tomorrow's booking stays at
    // 9:00 and rolls over a month's end correctly. The time of now plays no part.
    for (const auto &[day, room, hour, length, text, category] : bookings)
        insertRow(c, QStringLiteral("SCHEDULE..tbORBooking"),
                  Row {{"RoomID", room},
                       {"StartTime", QDateTime(now.date().addDays(day), QTime(hour, 0))},
                       {"Length", length},
                       {"Description", text},
                       {"CategoryName", category}});
}

} // namespace

// The stock items must be in place first, for the prices of the medicines. The two steps
// themselves are independent.
void buildNursingScheduleDemoData(data::Connection &connection, const QDateTime &now)
{
    earlierConfinement(connection, now);
    operatingRoomDay(connection, now);
}

} // namespace database
