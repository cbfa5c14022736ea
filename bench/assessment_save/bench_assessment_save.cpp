// A 30-line cash assessment saved through the cash window's Save with its dialogs scripted (no
// slip), against the same lines inserted by a plain prepared-statement loop through the data API
// in one transaction.
#include "assessment/frmCashAssessment.h"
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "workspace/workspace_hooks.h"

#include <QPushButton>
#include <cstdio>

namespace {

constexpr int lineCount = 30;

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *f = new database::Fixture;
        data::Connection &c = f->connection();
        data::Transaction transaction(c);
        database::insertRow(c, QStringLiteral("STATION..tbDRChargeSlip"),
                            {{"CounterID", 1}, {"Chargeslip", 1}, {"AssessNum", 1}});
        database::insertRow(c, QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
        database::insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{"IDNum", "A001"}, {"HospNum", "H001"}, {"RoomID", "DR-1"}});
        transaction.commit();
        core::AppState &state = core::app();
        state.SqlConnection = &c;
        state.StationCode = QStringLiteral("DR");
        return f;
    }();
    return *db;
}

workspace::ChargeWindowSetup setup()
{
    workspace::ChargeWindowSetup s;
    s.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}};
    s.deptCode = QStringLiteral("DR");
    s.header[0] = QStringLiteral("REYES, ROSA");
    s.header[4] = QStringLiteral("A001");
    s.header[5] = QStringLiteral("H001");
    s.header[9] = QStringLiteral("DR-1");
    return s;
}

void fillLines(assessment::frmCashAssessment &w)
{
    widgets::FlexGrid &grid = *w.mshflexEntry;
    grid.setRows(lineCount + 1);
    for (int r = 1; r <= lineCount; ++r) {
        const QStringList cells {
            "LB", QStringLiteral("LB%1").arg(100 + r), QStringLiteral("TEST %1").arg(r), "1", "350",
            "350"};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c + 1, cells[c]);
    }
}

// Both sides start every iteration from the same rows.
void removeSaved()
{
    hospital().connection().execute(QStringLiteral("DELETE FROM STATION..tbDRAssessment"));
}

void saveAssessment(benchmark::State &state)
{
    hospital();
    assessment::showCashAssessment(setup());
    auto &w = widgets::instance<assessment::frmCashAssessment>();
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved();
        fillLines(w);
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbYes);
        widgets::ModalScript modal;
        modal.then([](QDialog *dialog) {
            core::app().ValidatedUserID = QStringLiteral("N101");
            static_cast<widgets::Window *>(dialog)->unload();
        });
        state.ResumeTiming();
        w.Command1[0]->click();
        if (w.mshflexEntry->rows() != 2 || boxes.pending() != 0)
            state.SkipWithError("the assessment was not saved");
    }
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    int number = 1000000;
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
        const QString ref = QStringLiteral("DR%1").arg(++number);
        data::Transaction transaction(c);
        for (int r = 1; r <= lineCount; ++r)
            c.execute(QStringLiteral("INSERT INTO STATION..tbDRAssessment (AssessNum, IDNum, "
                                     "HospNum, PatientName, AssessDate, RevenueID, ItemID, "
                                     "Quantity, Amount, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?)"),
                      {ref, "A001", "H001", "REYES, ROSA", when, "LB",
                       QStringLiteral("LB%1").arg(100 + r), 1, 350, "N101"});
        transaction.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::Comparison comparison;
    comparison.ours = "SaveCashAssessment_30_lines";
    comparison.oursBody = saveAssessment;
    comparison.baseline = "PlainInserts_30_lines";
    comparison.baselineBody = plainInserts;
    comparison.target = 2.0;
    comparison.unit = benchmark::kMillisecond;
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            hospital();
            std::printf("A 30-line cash assessment of laboratory tests\n");
        },
        comparison);
}
