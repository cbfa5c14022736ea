// Demo rows of the workspace's nursing record: vital-sign readings, nurses' notes, the patient's
// allergies and the admission's nursing profile of one mother, and the family details the
// clinical summary prints.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

// Key of the one stay: readings, notes, the profile and the history update use it.
const QString admission = QStringLiteral("2400101");
// Key of the person across stays: the allergies and the family details hang on it, so they hold
// for her other admissions too.
const QString patient = QStringLiteral("100201");

// Inserts three finished readings four hours apart, matching the protocol named in the rows.
void readings(data::Connection &c, const QDateTime &now)
{
    const struct
    {
        int hoursAgo;
        const char *pressure, *temperature, *pulse, *respiratory, *oxygen, *user;
    } all[] = {{10, "120/80", "36.8", "82", "18", "98", "N1002"},
               {6, "118/76", "37.0", "86", "20", "97", "N1003"},
               {2, "124/82", "37.2", "88", "20", "98", "N1002"}};
    for (const auto &r : all) {
        // ScheduleTime is the time taken plus four hours, which is when the next reading is due.
        // The reading of 10 hours ago points to 6 hours ago, where the second one stands, and the
        // last, 2 hours ago, points 2 hours ahead of now. Change hoursAgo and the protocol
        // together to keep this chain.
        const QDateTime taken = now.addSecs(-r.hoursAgo * 3600);
        insertRow(c, QStringLiteral("STATION..tbNurseVitalSigns"),
                  Row {{"IDNum", admission},
                       {"TransDate", taken},
                       {"BloodPressure", r.pressure},
                       {"Temperature", r.temperature},
                       {"PulseRate", r.pulse},
                       {"RespiratoryRate", r.respiratory},
                       {"O2Sat", r.oxygen},
                       {"UserID", r.user},
                       {"Protocol", "Every 4 hours"},
                       {"ProtocolID", "4"},
                       {"Status", "DONE"},
                       {"ScheduleTime", taken.addSecs(4 * 3600)}});
    }
}

// The notes stand 9, 5 and 1 hours ago, one hour after a vital-sign reading in turn, so the two
// records interleave when shown by time.
void notes(data::Connection &c, const QDateTime &now)
{
    const struct
    {
        int hoursAgo;
        const char *shift, *text, *user;
    } all[]
        = {{9, "6AM-2PM", "Admitted via emergency room, contractions every 5 minutes.", "N1002"},
           {5, "6AM-2PM", "Membranes intact. Fetal heart tones 140s, regular.", "N1003"},
           {1, "2PM-10PM", "Resting comfortably. Encouraged oral fluids.", "N1002"}};
    // transdate and EntryDate come from the same now and offset and are therefore equal, as for a
    // note entered when it was made.
    for (const auto &n : all)
        insertRow(c, QStringLiteral("STATION..tbNurseNotes"),
                  Row {{"IDNum", admission},
                       {"transdate", now.addSecs(-n.hoursAgo * 3600)},
                       {"Dayshift", n.shift},
                       {"Notes", n.text},
                       {"UserID", n.user},
                       {"StationID", "DR"},
                       {"EntryDate", now.addSecs(-n.hoursAgo * 3600)}});
}

// Two inserts add rows of their own, while the two updates complete rows that the patient and
// admission data must already have supplied.
void profile(data::Connection &c, const QDateTime &now)
{
    // Two coded allergies and one in free text. The row has no IDNum, because it belongs to the
    // patient and not to a stay.
    insertRow(c, QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
              Row {{"Hospnum", patient},
                   {"AllergyID1", "F3"},
                   {"AllergyID2", "M1"},
                   {"Others", "Adhesive tape"},
                   {"TransDate", now.addDays(-2)},
                   {"UserID", "N1001"}});
    // Carries both keys, unlike the allergies, so another stay of the same patient can have its
    // own profile.
    insertRow(c, QStringLiteral("STATION..tbNurseProfile"),
              Row {{"Hospnum", patient},
                   {"IDNum", admission},
                   {"PH1", "1"},
                   {"PH2", "12"},
                   {"FH1", "5"},
                   {"PEskin", "Warm and dry"},
                   {"PEabdomen", "Gravid uterus, fundic height 34 cm"},
                   {"TransDate", now.addDays(-1)},
                   {"UserID", "N1001"}});
    // Values are bound by position: the four texts in the order of the SET list, then the
    // admission for WHERE. Two swapped texts would be stored in the wrong columns without an
    // error, and a missing history row would make the update do nothing.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = ?, "
                             "ChiefComplaint = ?, BriefHistory = ?, PhysicalExamination = ? "
                             "WHERE IDNum = ?"),
              {QStringLiteral("G2P1 PREGNANCY UTERINE 39 WEEKS IN LABOR"),
               QStringLiteral("LABOR PAINS"),
               QStringLiteral("Onset of regular contractions this morning."),
               QStringLiteral("Cervix 4 cm dilated, 80% effaced."), admission});
    // Matches on HospNum, so it changes the patient's master row and not that of one stay. The
    // patient must come last in the list, after the five values of SET.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Nationality = ?, Religion = ?, "
                             "SpouseName = ?, FatherName = ?, MotherName = ? WHERE HospNum = ?"),
              {QStringLiteral("FILIPINO"), QStringLiteral("ROMAN CATHOLIC"),
               QStringLiteral("ROBERTO DELA CRUZ"), QStringLiteral("ERNESTO BAUTISTA"),
               QStringLiteral("LOURDES BAUTISTA"), patient});
}

} // namespace

// The steps do not depend on each other; all the rows share the now passed in, so their distances
// hold exactly.
void buildNursingDemoData(data::Connection &connection, const QDateTime &now)
{
    readings(connection, now);
    notes(connection, now);
    profile(connection, now);
}

} // namespace database
