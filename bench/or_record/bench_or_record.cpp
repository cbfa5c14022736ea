// The operation record's load: a full record (every column filled, site "RUPO", every switch
// on) read by STATION..Get_DRChartDetails and put into the surgical record's controls offscreen,
// against the same call alone through the data API. And its save: at site "RUPO" with every
// switch on (the head and 80 updates in one transaction, after the checks and a scripted
// validation), and at site "MIVEK" with 20 sponge rows, each against the same statements run
// as prepared statements in a plain loop in one transaction.
#include "bench/support/window_bench.h"
#include "components/code_search.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/load_settings.h"
#include "database/fixture.h"
#include "or_record/chart_field_update.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/or_record_hooks.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

namespace {

// Keys of the setup rows that hospital() inserts with value and status "1". They have to be in the
// database before window() loads the memo.
const char *switchesOn[]
    = {"ORShowSignature",       "ORHideOpenHeartCategory", "ORShowOperationDone",
       "ORShowSpecimen",        "ORShowCompleteInc",       "ORShowAnesthesiaDone",
       "EnableORPrcAsstNurse",  "ORShowOrtechWarning",     "OREnableCaseNumberEntry",
       "ORRequireChartCategory"};

constexpr int spongeRows = 20;

// Number of the single chart row. It is set while hospital() builds the fixture, so it is empty
// until hospital() or window() has run once.
QString recordNumber;

// Builds the hospital once and keeps it until the process ends. The rows refer to each other by
// key: the chart names patient H1, admission A1, surgeon D01 and nurse N01, so a changed key must
// be changed in each place, including window(), callAlone() and plainWrite().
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
        f->insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  {{"OtherSectionID", "OR"}, {"OtherRevenueID", "59514"}, {"Description", "CS"}});
        f->insert(QStringLiteral("STATION..tbNurseUserRights"),
                  {{"EmployeeID", "N01"}, {"EmployeeRights", "|36|"}});
        f->insert(QStringLiteral("MEDICARE..tbMedRVS"),
                  {{"node_key", "59514"}, {"Description", "Cesarean"}, {"Unit", 12.5}});
        // Every column filled: texts, dates, stored times, codes.
        const data::Recordset columns
            = f->connection().open(QStringLiteral("SELECT * FROM STATION..tbDRChart WHERE 1 = 0"));
        QVariantMap row;
        const QDateTime when(QDate(2024, 3, 2), QTime(10, 30));
        for (const QString &name : columns.fieldNames()) {
            // The key is left out of the insert and read back further down with MAX.
            if (name == QLatin1String("OperatingNum"))
                continue;
            const QString lower = name.toLower();
            // The order of the tests matters: a name holding "date" gets a real date value even if
            // it also holds "time", and timeofinduction has to be caught here before the general
            // "time" test would give it a text. The remaining time columns store date and time as
            // a string.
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
        // These replace the filler "X" or date given above, because the columns hold keys or
        // codes. QVariantMap keys are case-sensitive, so each name must be spelled as the table
        // spells it; otherwise a second entry is added and the filler stays.
        const std::pair<const char *, QVariant> codes[]
            = {{"HospNum", "H1"},       {"IDNUM", "A1"},     {"PHICCODE", "59514"},
               {"Category", "3"},       {"PostOPTO", 1},     {"SC", "Y"},
               {"Instrument", "N"},     {"Sutures", "Y"},    {"PresentationCBF", "B"},
               {"PresentationDS", "S"}, {"Episiotomy", "M"}, {"EpisiotomyDegree", "2"},
               {"SurgeonID1", "D01"},   {"CnurseID1", "N01"}};
        for (const auto &[name, value] : codes)
            row.insert(QString::fromLatin1(name), value);
        f->insert(QStringLiteral("STATION..tbDRChart"), row);
        // The chart table holds just the row inserted above, so the highest number is that row's.
        recordNumber = f->connection()
                           .open(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbDRChart"))
                           .field(0)
                           .toString();
        return f;
    }();
    return *db;
}

// Loads the memo once and hands the same window to each benchmark. The connection, both search
// components, the current patient and the selected record go into the shared application state
// before load(), and so does the hand-over. The first statement calls hospital(), which also fills
// recordNumber before it is copied further down.
or_record::frmSurgicalMemo &window()
{
    static or_record::frmSurgicalMemo *w = [] {
        core::AppState &s = core::app();
        s.SqlConnection = &hospital().connection();
        auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
        search->setConnection(&hospital().connection());
        s.PatientSearch = core::ComponentSlot(search);
        auto codes = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        codes->setConnection(&hospital().connection());
        s.CodeSearch = core::ComponentSlot(codes);
        s.CurrentPatient.HospNum = QStringLiteral("H1");
        s.CurrentPatient.IDNum = QStringLiteral("A1");
        s.SelectedRecordNum = recordNumber;
        auto &memo = widgets::instance<or_record::frmSurgicalMemo>();
        memo.setHandOver(QStringLiteral("C1"), QStringLiteral("59514"), QStringLiteral("CS"));
        memo.load();
        // A memo that did not load would give meaningless timings, so the run stops here.
        if (memo.loadFailed())
            std::abort();
        return &memo;
    }();
    return *w;
}

// The window is fetched before the loop, so the timing covers reading the record and filling the
// controls, not building the form.
void loadRecord(benchmark::State &state)
{
    or_record::frmSurgicalMemo &w = window();
    for (auto _ : state)
        w.LoadOperationRecord();
}

// Calls the procedure for the same patient, admission and record number that window() puts into
// the application state, so both sides of the ratio concern one record.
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

// --- the save ---

// Opens the record again at `site`: the layout and the site's write follow the load.
void reloadAt(const char *site)
{
    hospital().connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"),
        {QString::fromLatin1(site)});
    or_record::frmSurgicalMemo &w = window();
    // The form is already open with the previous site's layout, so it is unloaded first and loaded
    // again after the site has been changed in the database.
    w.unload();
    w.load();
    if (w.loadFailed())
        std::abort();
}

// Entries that pass every check.
void fillForSave(or_record::frmSurgicalMemo &w)
{
    w.txtSurgeon[0]->setText(QStringLiteral("D01"));
    w.txtAnesthesiologist->setText(QStringLiteral("D01"));
    w.txtOPerformed->setText(QStringLiteral("59514"));
    w.txtPhicCode->setText(QStringLiteral("59514"));
    w.cboCategory->setEditText(QStringLiteral("Major"));
    const QDate day(2024, 3, 2);
    for (widgets::DatePicker *d :
         {w.dtpOp, w.dtpAnesDate, w.dtpCutDate, w.dtpCloseDate, w.dtpAnesDoneDate, w.dtpOut,
          w.dateSpecimenIn, w.dateSpecimenOut})
        d->setValue(QDateTime(day, QTime(0, 0)));
    // Despite its name this counts steps of 600 seconds. The six times run in list order from 8:00
    // for dtpTimeIn through 8:10, 8:20, 8:30 and 8:40 to 8:50 for dtpTimeOut, so reordering the
    // list changes which event comes first.
    int minutes = 0;
    for (widgets::DatePicker *t : {w.dtpTimeIn, w.dtpAnesTime, w.dtpCuttingTime, w.dtpClosingTime,
                                   w.dtpAnesDone, w.dtpTimeOut})
        t->setValue(QDateTime(day, QTime(8, 0).addSecs(600 * minutes++)));
    // Both specimen times lie between the 8:00 and 8:50 set above, with the way in before the way
    // out.
    w.dtpSpecimenIn->setValue(QDateTime(day, QTime(8, 30)));
    w.dtpSpecimenOut->setValue(QDateTime(day, QTime(8, 45)));
}

void fillSponges(or_record::frmSurgicalMemo &w)
{
    widgets::FlexGrid &grid = *w.grdSponges;
    // Row 0 is the heading, so 20 sponge rows need 21 grid rows.
    grid.setRows(spongeRows + 1);
    for (int row = 1; row <= spongeRows; ++row) {
        grid.setTextMatrix(row, 0, QStringLiteral(" %1").arg(row));
        grid.setTextMatrix(row, 1, QStringLiteral("SPONGE %1").arg(row));
        // Each of the seven count cells gets row plus column, so row 3, column 5 holds 8.
        // plainWrite() reads these cells back for the baseline.
        for (int col = 2; col <= 8; ++col)
            grid.setTextMatrix(row, col, QString::number(row + col));
    }
}

// The save as the "&Save" button runs it, the validation answered by a script.
void saveRecord(benchmark::State &state)
{
    or_record::frmSurgicalMemo &w = window();
    widgets::ModalScript script;
    widgets::MsgBoxScript boxes;
    for (auto _ : state) {
        // The answer has to be scripted before the save starts, because the dialog opens inside
        // SaveOperationRecord(). Each iteration adds one answer for one validation. The cast is
        // not checked at run time, so the dialog that reaches this handler must be the validation
        // form.
        script.then([](QDialog *dialog) {
            core::app().ValidatedUserID = QStringLiteral("N01");
            static_cast<core::frmTransaction_UserValidation *>(dialog)->unload();
        });
        boxes.answer(widgets::vbOK);
        // A refused save would be timed as a very fast one, so it ends the run instead.
        if (!w.SaveOperationRecord())
            std::abort();
    }
}

// The same statements through the data API: the head, then the updates (or sponge rows).
struct PlainWrite
{
    QVariantList head;
    QList<or_record::ChartUpdate> updates;
    QList<QVariantList> sponges;
};

// Collects the values from the filled controls, so the fill functions must have run at this site
// first. The work happens before the baseline's loop, which leaves only the statements themselves
// to be timed.
PlainWrite plainWrite(or_record::frmSurgicalMemo &w, const char *site)
{
    // The same user that the scripted validation enters in saveRecord().
    core::app().ValidatedUserID = QStringLiteral("N01");
    PlainWrite plain {w.headValues(QStringLiteral("Y")), {}, {}};
    const or_record::RecordContext context {QString::fromLatin1(site), &core::app().Parameters,
                                            w.SSTab2->tabVisible(3)};
    plain.updates = chartUpdatePlan(w.controls(), context, or_record::SurgicalMemo);
    // At another site the list stays empty, and the sponge loop in writePlain() then does nothing.
    if (QLatin1String(site) == QLatin1String("MIVEK"))
        for (int row = 1; row <= spongeRows; ++row) {
            // The values are positional and must keep the order of the procedure's parameters.
            // There are 16: three keys, the description, seven counts, two empty texts, the code,
            // the row label from column 0 and the record number.
            QVariantList v {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("C1"),
                            w.grdSponges->textMatrix(row, 1)};
            for (int col = 2; col <= 8; ++col)
                v << w.grdSponges->textMatrix(row, col);
            v << QString() << QString() << QStringLiteral("59514")
              << w.grdSponges->textMatrix(row, 0) << recordNumber;
            plain.sponges << v;
        }
    return plain;
}

void writePlain(benchmark::State &state, const PlainWrite &plain)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        // One transaction covers the head, the updates and the sponge rows of an iteration, and
        // commit() is part of the timing.
        data::Transaction transaction(c);
        c.call(QStringLiteral("STATION..Save_DRChart"), plain.head);
        for (const or_record::ChartUpdate &u : plain.updates)
            c.execute(QStringLiteral("UPDATE STATION..tbDRChart SET ") + u.column
                          + QStringLiteral(" = ? WHERE OperatingNum = ?"),
                      {u.value, recordNumber});
        for (const QVariantList &row : plain.sponges)
            c.call(QStringLiteral("STATION..sp_OR_SaveSpongeCount"), row);
        transaction.commit();
    }
}

// Google Benchmark may call a body several times while it looks for an iteration count. Reloading
// and filling here, before the timed loop, gives each call the same starting state.
void saveRupo(benchmark::State &state)
{
    reloadAt("RUPO");
    fillForSave(window());
    saveRecord(state);
}

void plainRupo(benchmark::State &state)
{
    reloadAt("RUPO");
    fillForSave(window());
    writePlain(state, plainWrite(window(), "RUPO"));
}

// The sponge grid is filled after the reload, as the other entries are. Going back to "RUPO" at
// the end matters because the window and the hospital row are shared, and loadRecord() does not
// set a site itself.
void saveMivek(benchmark::State &state)
{
    reloadAt("MIVEK");
    fillForSave(window());
    fillSponges(window());
    saveRecord(state);
    reloadAt("RUPO");
}

void plainMivek(benchmark::State &state)
{
    reloadAt("MIVEK");
    fillForSave(window());
    fillSponges(window());
    writePlain(state, plainWrite(window(), "MIVEK"));
    reloadAt("RUPO");
}

void registerSaves()
{
    // reportSaves() finds the times by these exact names, so a renamed benchmark has to be renamed
    // there too; otherwise its pair drops out of the report without a message.
    const std::pair<const char *, void (*)(benchmark::State &)> saves[]
        = {{"SaveOperationRecord_RUPO", saveRupo},
           {"PlainWrite_RUPO", plainRupo},
           {"SaveOperationRecord_MIVEK_20_sponges", saveMivek},
           {"PlainWrite_MIVEK_20_sponges", plainMivek}};
    for (const auto &[name, body] : saves)
        benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMicrosecond);
}

void reportSaves(const benchsupport::Times &times)
{
    const std::pair<const char *, const char *> pairs[]
        = {{"SaveOperationRecord_RUPO", "PlainWrite_RUPO"},
           {"SaveOperationRecord_MIVEK_20_sponges", "PlainWrite_MIVEK_20_sponges"}};
    for (const auto &[ours, plain] : pairs) {
        const auto a = times.find(ours);
        const auto b = times.find(plain);
        // A pair is left out when either benchmark has no time, for example because a filter
        // excluded it. The test for a positive baseline also prevents a division by zero. With 900
        // us against 500 us the printed ratio would be 1.80.
        if (a == times.end() || b == times.end() || b->second <= 0)
            continue;
        std::printf("%s %.0f us, %s %.0f us: save ratio %.2f (target <= 2)\n", ours, a->second,
                    plain, b->second, a->second / b->second);
    }
}

} // namespace

// The load is the main comparison, while the four save benchmarks are registered separately and
// compared by reportSaves(). Both ratios have a target of 2.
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
        argc, argv,
        [] {
            window(); // built once, outside the timings
            // Registration has to come before the benchmarks run, so it is part of the
            // preparation.
            registerSaves();
        },
        comparison, reportSaves);
}
