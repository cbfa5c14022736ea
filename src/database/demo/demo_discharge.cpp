// Demo rows of the discharge: the result and disposition catalogues, a discharge order that
// Billing has processed and the station has cleared (the patient waits on the Discharge alert),
// and that admission's final diagnosis.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

// Both lists number their entries from 1 by position and store the id as text, so RECOVERED is "1"
// and HPR is "6". Reordering a list changes what an id already stored elsewhere means.
void catalogues(data::Connection &c)
{
    const char *results[] = {"RECOVERED", "IMPROVED", "UNIMPROVED", "DIED", "DIAGNOSIS ONLY"};
    for (int i = 0; i < 5; ++i)
        insertRow(
            c, QStringLiteral("PATIENT_DATA..tbAdmResult"),
            Row {{"ResultID", QString::number(i + 1)}, {"Result", results[i]}, {"Status", 1}});
    const char *dispositions[]
        = {"DISCHARGED", "TRANSFERRED", "ABSCONDED", "AUTOPSIED", "DAMA/HAMA", "HPR"};
    // The bound is written by hand and must equal the length of the list: a smaller one drops
    // entries, a larger one reads past the array.
    for (int i = 0; i < 6; ++i)
        insertRow(c, QStringLiteral("PATIENT_DATA..tbAdmDisposition"),
                  Row {{"DispositionID", QString::number(i + 1)},
                       {"Disposition", dispositions[i]},
                       {"Status", 1}});
}

void processedOrder(data::Connection &c, const QDateTime &now)
{
    // The times follow the course of a discharge: ordered five hours ago, notice four hours ago,
    // cleared two hours ago. BILLUPTO is midnight at the start of today, so in the early hours it
    // can lie later than the order itself.
    insertRow(c, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
              Row {{"IDNUM", "2400102"},
                   {"HOSPNUM", "100202"},
                   {"STATIONID", "DR"},
                   {"RECORDSTATUS", "P"},
                   {"NOTICEDATE", now.addSecs(-4 * 3600)},
                   {"ORDEREDDATE", now.addSecs(-5 * 3600)},
                   {"BILLUPTO", QDateTime(now.date(), QTime(0, 0))},
                   {"FINALDIAGNOSIS", "G1P1 PREGNANCY UTERINE DELIVERED"},
                   {"MEDICALFEES", "DR. MENDOZA  15,000.00"},
                   {"REMARKS", "FOR DISCHARGE THIS AFTERNOON"},
                   {"PATIENTTYPE", "I"},
                   {"DOCTORID", "D002"},
                   {"DISCHARGENURSE", "REYES, ANA"},
                   {"USERID", "N1001"},
                   {"CLEARDATE", now.addSecs(-2 * 3600)},
                   {"CLEAREDBY", "N1001"},
                   {"CLEARREMARKS", "NO PENDING REQUESTS"}});
    // Changes an existing history row and adds none. If admission 2400102 has not been built yet,
    // the statement matches nothing and the diagnosis is lost without an error. The text repeats
    // FINALDIAGNOSIS of the notice, so edit both together.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = ? "
                             "WHERE IDNum = ?"),
              {QStringLiteral("G1P1 PREGNANCY UTERINE DELIVERED"), QStringLiteral("2400102")});
}

} // namespace

// The two steps can run in either order, as the notice refers to no result or disposition id. The
// admission's history row must exist before the second.
void buildDischargeDemoData(data::Connection &connection, const QDateTime &now)
{
    catalogues(connection);
    processedOrder(connection, now);
}

} // namespace database
