// Demo rows of the pharmacy request windows: the classes, handling flags and generics of the
// demo medicines and supplies, a generic name to request by and a company price; a processed
// dosage request and supply request to reprint; the transcription counter and a patient's notes
// in each status.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

// One processed request of 2400102 per department, so the reprint has a form of each.
void earlierRequests(data::Connection &c)
{
    // Holds what differs between the two requests. Both inserts in the loop read the same entry,
    // so the request file and the log book agree on number, item, quantity and amount.
    struct Request
    {
        const char *number, *revenue, *item, *description, *dosage, *frequency;
        int quantity;
        double amount;
    };
    // The supply has empty dosage and frequency strings, not nulls. The item ids must have
    // profiles in buildPharmacyDemoData: 20002 is there with class 20 and 10002 with class 21.
    const Request requests[] = {
        {"RQ-9101", "PH", "20002", "PARACETAMOL 500MG", "Q8", "1 TAB EVERY 8 HRS", 3, 10.5},
        {"RQ-9102", "CS", "10002", "SYRINGE 5CC", "", "", 2, 25},
    };
    // Read once, so both requests carry the same time. Run at 10:00, the requests are dated 08:00
    // the day before and, with the hour added for ProcessDate, processed at 09:00 that day.
    const QDateTime requested = QDateTime::currentDateTime().addSecs(-26 * 3600);
    for (const Request &r : requests) {
        // RecordStatus X, ProcessBy and ProcessDate together make the row a processed request. The
        // dosage, the doctor and the processing fields are stored here and not in the log book
        // row.
        insertRow(c, QStringLiteral("STATION..tbNurseCommunicationFile"),
                  Row {{"RequestNum", r.number},
                       {"HospNum", "100202"},
                       {"IDNum", "2400102"},
                       {"PatientType", "I"},
                       {"RevenueID", r.revenue},
                       {"ItemID", r.item},
                       {"Description", r.description},
                       {"Dosage", r.dosage},
                       {"Frequency", r.frequency},
                       {"Quantity", r.quantity},
                       {"Amount", r.amount},
                       {"RequestDate", requested},
                       {"DoctorID", "D002"},
                       {"UserID", "N1001"},
                       {"StationID", "DR"},
                       {"Stat", "N"},
                       {"RecordStatus", "X"},
                       {"ProcessBy", "PHA01"},
                       {"ProcessDate", requested.addSecs(3600)}});
        // Second record of the same request, joined to the first by RequestNum. Its RecordStatus
        // has to stay the same as in the request file, or the two tables would tell different
        // states.
        insertRow(c, QStringLiteral("STATION..tbNurseLogBook"),
                  Row {{"RequestNum", r.number},
                       {"HospNum", "100202"},
                       {"IDNum", "2400102"},
                       {"RevenueID", r.revenue},
                       {"ItemID", r.item},
                       {"Description", r.description},
                       {"Frequency", r.frequency},
                       {"Quantity", r.quantity},
                       {"Amount", r.amount},
                       {"RequestDate", requested},
                       {"UserID", "N1001"},
                       {"StationID", "DR"},
                       {"RecordStatus", "X"}});
    }
}

// 2400101's notes: one pending, one revoked, one the pharmacy has processed.
void transcriptionNotes(data::Connection &c)
{
    // The counter stands above AS1000, the highest assessment number in the notes below. Keep it
    // above them when adding notes, or a number taken from it could repeat one in use.
    insertRow(c, QStringLiteral("BILLING..tbAssessmentNum"), Row {{"AssessmentNum", 1001}});
    struct Note
    {
        const char *item, *description, *dosage, *assess, *status;
        int quantity;
        double amount;
    };
    // Status decides the state of a note: an empty string is pending, REVOKED is revoked, and an
    // OR- number marks the processed one. The pending and the revoked note share AS1000, so one
    // assessment holds notes in two different states.
    const Note notes[] = {
        {"20001", "OXYTOCIN 10IU", "OD", "AS999", "OR-000451", 1, 150.25},
        {"20002", "PARACETAMOL 500MG", "Q8", "AS1000", "", 3, 10.5},
        {"20004", "METHYLERGONOVINE 0.2MG", "BID", "AS1000", "REVOKED", 2, 196},
    };
    // The three notes share this time, so sorting by TransDate cannot tell them apart; the item or
    // the assessment number has to.
    const QDateTime noted = QDateTime::currentDateTime().addSecs(-5 * 3600);
    for (const Note &n : notes)
        insertRow(c, QStringLiteral("STATION..tbNurseTranscriptionNote"),
                  Row {{"HospNum", "100201"},
                       {"IDNum", "2400101"},
                       {"PatientType", "I"},
                       {"ItemID", n.item},
                       {"Amount", n.amount},
                       {"Quantity", n.quantity},
                       {"DosageID", n.dosage},
                       {"TransDate", noted},
                       {"RevenueID", "PH"},
                       {"DoctorID", "D001"},
                       {"UserID", "N1001"},
                       {"Description", n.description},
                       {"StationID", "DR"},
                       {"Transcribed", "Y"},
                       {"IsGeneric", "0"},
                       {"AssessNum", n.assess},
                       {"RoomID", "DR-101"},
                       {"Status", n.status}});
}

} // namespace

// Inserts the item profiles that buildReturnsDemoData later updates for item 20003. Run this
// builder before that one, because an UPDATE that finds no profile row changes nothing and raises
// no complaint.
void buildPharmacyDemoData(data::Connection &c)
{
    struct Profile
    {
        const char *id, *itemClass, *route, *generic;
        int highAlert, refrigerated;
    };
    // Items 10001 to 10004 are class 21 with no route, and 20001 to 20006 are class 20 with one.
    // The two flags occur in each combination: 20001 has both, 20003 is refrigerated only, 20004
    // is high alert only, and 20005 has neither.
    const Profile profiles[] = {
        {"10001", "21", "", "", 0, 0},   {"10002", "21", "", "", 0, 0},
        {"10003", "21", "", "", 0, 0},   {"10004", "21", "", "", 0, 0},
        {"20001", "20", "IV", "", 1, 1}, {"20002", "20", "PO", "30001", 0, 0},
        {"20003", "20", "IV", "", 0, 1}, {"20004", "20", "IM", "", 1, 0},
        {"20005", "20", "PO", "", 0, 0}, {"20006", "20", "IM", "", 0, 0},
    };
    for (const Profile &p : profiles)
        insertRow(c, QStringLiteral("INVENTORY..tbInvItemProfile"),
                  Row {{"ItemID", p.id},
                       {"ItemClass", p.itemClass},
                       {"Route", p.route},
                       {"GenericID", p.generic},
                       {"HighAlert", p.highAlert},
                       {"Refrigerated", p.refrigerated}});
    // The id must equal the GenericID in the profile of 20002, the one item here that names a
    // generic. The other profiles leave it empty and so find no generic name.
    insertRow(c, QStringLiteral("INVENTORY..tbInvGeneric"),
              Row {{"GenericID", "30001"},
                   {"GenericName", "PARACETAMOL"},
                   {"ClassificationName", "ANALGESIC"}});
    // The price differs from the 230 a unit at which demo_returns.cpp issues the same item, so it
    // shows which of the two a window has used. The other items get no company price here.
    insertRow(c, QStringLiteral("INVENTORY..tbInvCompanyPrice"),
              Row {{"ItemID", "20003"}, {"LocationID", "PHA"}, {"CompanyPrice", 195.5}});
    earlierRequests(c);
    transcriptionNotes(c);
}

} // namespace database
