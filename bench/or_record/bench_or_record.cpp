// The operation record's load: a full record (every column filled, site "RUPO", every switch
// on) read by STATION..Get_DRChartDetails and put into the surgical record's controls offscreen,
// against the same call alone through the data API.
#include "bench/support/window_bench.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/load_settings.h"
#include "database/fixture.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/or_record_hooks.h"

#include <cstdio>

namespace {

const char *switchesOn[]
    = {"ORShowSignature",       "ORHideOpenHeartCategory", "ORShowOperationDone",
       "ORShowSpecimen",        "ORShowCompleteInc",       "ORShowAnesthesiaDone",
       "EnableORPrcAsstNurse",  "ORShowOrtechWarning",     "OREnableCaseNumberEntry",
       "ORRequireChartCategory"};

QString recordNumber;

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *f = new database::Fixture;
        f->insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                  {{"HospitalID", 1}, {"Company", "BENCH HOSPITAL"}, {"clientname", "RUPO"}});
        f->insert(QStringLiteral("STATION..tbNursing_Settings"), {{"SettingID", 1}});
        for (const char *key : switchesOn)
            f->insert(QStringLiteral("STATION..tbNurseSetup"),
                      {{"Field", key}, {"value", "1"}, {"status", "1"}});
        f->insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{"DoctorID", "D01"}, {"LastName", "RIZAL"}, {"FirstName", "JOSE"}});
        f->insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                  {{"EmployeeID", "N01"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
        f->insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                  {{"HospNum", "H1"}, {"LastName", "CRUZ"}, {"FirstName", "MARIA"}});
        f->insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IDNum", "A1"},
                   {"HospNum", "H1"},
                   {"AdmDate", QDateTime(QDate(2024, 3, 1), QTime(8, 0))}});
        f->insert(QStringLiteral("MEDICARE..tbMedRVS"),
                  {{"node_key", "59514"}, {"Description", "Cesarean"}, {"Unit", 12.5}});
        // Every column filled: texts, dates, stored times, codes.
        const data::Recordset columns
            = f->connection().open(QStringLiteral("SELECT * FROM STATION..tbDRChart WHERE 1 = 0"));
        QVariantMap row;
        const QDateTime when(QDate(2024, 3, 2), QTime(10, 30));
        for (const QString &name : columns.fieldNames()) {
            if (name == QLatin1String("OperatingNum"))
                continue;
            const QString lower = name.toLower();
            if (lower.contains(QLatin1String("date")) || lower == QLatin1String("patientin")
                || lower == QLatin1String("patientout") || lower == QLatin1String("menarche")
                || lower == QLatin1String("lmp") || lower == QLatin1String("babyout")
                || lower == QLatin1String("placentaout")
                || lower == QLatin1String("timeofinduction"))
                row.insert(name, when);
            else if (lower.contains(QLatin1String("time")))
                row.insert(name, QStringLiteral("3/2/2024 10:45:00 AM"));
            else
                row.insert(name, QStringLiteral("X"));
        }
        const std::pair<const char *, QVariant> codes[]
            = {{"HospNum", "H1"},       {"IDNUM", "A1"},     {"PHICCODE", "59514"},
               {"Category", "3"},       {"PostOPTO", 1},     {"SC", "Y"},
               {"Instrument", "N"},     {"Sutures", "Y"},    {"PresentationCBF", "B"},
               {"PresentationDS", "S"}, {"Episiotomy", "M"}, {"EpisiotomyDegree", "2"},
               {"SurgeonID1", "D01"},   {"CnurseID1", "N01"}};
        for (const auto &[name, value] : codes)
            row.insert(QString::fromLatin1(name), value);
        f->insert(QStringLiteral("STATION..tbDRChart"), row);
        recordNumber = f->connection()
                           .open(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbDRChart"))
                           .field(0)
                           .toString();
        return f;
    }();
    return *db;
}

or_record::frmSurgicalMemo &window()
{
    static or_record::frmSurgicalMemo *w = [] {
        core::AppState &s = core::app();
        s.SqlConnection = &hospital().connection();
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        search->setConnection(&hospital().connection());
        s.PatientSearch = core::ComponentSlot(search);
        s.CurrentPatient.HospNum = QStringLiteral("H1");
        s.CurrentPatient.IDNum = QStringLiteral("A1");
        s.SelectedRecordNum = recordNumber;
        auto &memo = widgets::instance<or_record::frmSurgicalMemo>();
        memo.setHandOver(QStringLiteral("C1"), QStringLiteral("59514"), QStringLiteral("CS"));
        memo.load();
        if (memo.loadFailed())
            std::abort();
        return &memo;
    }();
    return *w;
}

void loadRecord(benchmark::State &state)
{
    or_record::frmSurgicalMemo &w = window();
    for (auto _ : state)
        w.LoadOperationRecord();
}

void callAlone(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        const data::Recordset rs
            = c.call(QStringLiteral("STATION..Get_DRChartDetails"),
                     {QStringLiteral("H1"), QStringLiteral("A1"), recordNumber});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::Comparison comparison;
    comparison.ours = "LoadOperationRecord";
    comparison.oursBody = loadRecord;
    comparison.baseline = "Get_DRChartDetails_alone";
    comparison.baselineBody = callAlone;
    comparison.target = 2.0;
    comparison.unit = benchmark::kMicrosecond;
    return benchsupport::runWithWindows(
        argc, argv, [] { window(); }, // built once, outside the timings
        comparison);
}
