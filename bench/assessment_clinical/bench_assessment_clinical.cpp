// A 30-line clinical assessment saved through the window's Save with its dialogs scripted (no
// slip), against the same 30 lines and the counter update written by a plain prepared-statement
// loop through the data API in one transaction.
#include "assessment/frmAssessmentClinical.h"
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"

#include <QLineEdit>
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

// The window as the workspace leaves it, without its modal showing (the loop drives it).
assessment::frmAssessmentClinical &window()
{
    auto &w = widgets::instance<assessment::frmAssessmentClinical>();
    w.load();
    w.lvwDepartments->clearItems();
    w.lvwDepartments->addItem(QString(), QStringLiteral("LB"));
    w.header[0]->setText(QStringLiteral("REYES, ROSA"));
    w.header[4]->setText(QStringLiteral("A001"));
    w.header[5]->setText(QStringLiteral("H001"));
    w.header[9]->setText(QStringLiteral("DR-1"));
    return w;
}

void fillLines(assessment::frmAssessmentClinical &w)
{
    widgets::FlexGrid &grid = *w.mshflexEntry;
    grid.setRows(lineCount + 1);
    for (int r = 1; r <= lineCount; ++r) {
        const QStringList cells {
            "LB", QStringLiteral("LB%1").arg(100 + r), QStringLiteral("TEST %1").arg(r), "1", "350",
            "350"};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c + 1, cells[c]);
        grid.setTextMatrix(r, assessment::ColSpecimen, QStringLiteral("01"));
        grid.setTextMatrix(r, assessment::ColRemark, QStringLiteral("FASTING"));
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
    auto &w = window();
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved();
        fillLines(w);
        widgets::ModalScript modal;
        modal.then([](QDialog *dialog) {
            core::app().ValidatedUserID = QStringLiteral("N101");
            static_cast<widgets::Window *>(dialog)->unload();
        });
        state.ResumeTiming();
        w.Command1[0]->click();
        if (w.mshflexEntry->rows() != 2 || modal.pending() != 0)
            state.SkipWithError("the assessment was not saved");
    }
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
        data::Transaction transaction(c);
        c.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET AssessNum = AssessNum + 1"),
                  {});
        const QString ref = QStringLiteral("DR")
            + c.open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"), {})
                  .field(0)
                  .toString();
        for (int r = 1; r <= lineCount; ++r)
            c.execute(QStringLiteral("INSERT INTO STATION..tbDRAssessment (AssessNum, IDNum, "
                                     "HospNum, PatientName, AssessDate, RevenueID, ItemID, "
                                     "Quantity, Amount, UserID, Remarks, SpecimenID) VALUES (?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {ref, "A001", "H001", "REYES, ROSA", when, "LB",
                       QStringLiteral("LB%1").arg(100 + r), 1, 350, "N101", "FASTING", "01"});
        transaction.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::Comparison comparison;
    comparison.ours = "SaveClinicalAssessment_30_lines";
    comparison.oursBody = saveAssessment;
    comparison.baseline = "PlainInserts_30_lines";
    comparison.baselineBody = plainInserts;
    comparison.target = 2.0;
    comparison.unit = benchmark::kMillisecond;
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            hospital();
            std::printf("A 30-line clinical assessment of laboratory tests\n");
        },
        comparison);
}
