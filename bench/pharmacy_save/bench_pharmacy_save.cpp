// The medicine request window's save with 30 rows (gates, row checks, the requesting doctor and
// the user validation answered by script, then every row's request call with its drawn number
// and read-back in one transaction; no form) against inserting the same request and log-book
// rows with a plain prepared-statement loop in one transaction (ratio save / inserts).
#include "bench/support/window_bench.h"
#include "components/code_search.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/fixture.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "workspace/frmRequestingDoctor.h"

#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int rowCount = 30;

class BenchWorkspace : public pharmacy::PatientWorkspace
{
public:
    QString header(pharmacy::HeaderBox box) const override
    {
        switch (box) {
        case pharmacy::HeaderBox::Id:
            return QStringLiteral("A1");
        case pharmacy::HeaderBox::Pno:
            return QStringLiteral("H1");
        case pharmacy::HeaderBox::Patient:
            return QStringLiteral("CRUZ, ANA");
        default:
            return {};
        }
    }
    void CSR() override { }
};

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        fixture->insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                        {{"HospitalID", 1}, {"Company", "BENCH"}});
        fixture->insert(QStringLiteral("STATION..tbNursing_Settings"), {{"SettingID", 1}});
        fixture->insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                        {{"IDNum", "A1"}, {"HospNum", "H1"}});
        fixture->insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                        {{"DoctorID", "D001"}, {"LastName", "REYES"}, {"FirstName", "JOSE"}});
        return fixture;
    }();
    return *db;
}

QString itemCode(int i)
{
    return QString::number(1000 + i);
}

void BM_PlainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    int request = 0;
    for (auto _ : state) {
        data::Transaction transaction(c);
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < rowCount; ++i) {
            const QString number = QStringLiteral("P%1").arg(++request);
            c.execute(QStringLiteral(
                          "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, "
                          "IDNum, PatientType, ItemID, Amount, Quantity, Dosage, RequestDate, "
                          "RevenueID, DoctorID, UserID, Remarks, Description, StationID, Stat, "
                          "DoctorName, RecordStatus) VALUES (?, 'H1', 'A1', 'I', ?, 25, 2, 'Q6', "
                          "?, 'PH', 'D001', 'N001', '', 'MEDICINE', 'DR', 'N', 'REYES, JOSE', '')"),
                      {number, itemCode(i), now});
            c.execute(
                QStringLiteral("INSERT INTO STATION..tbNurseLogBook (RequestNum, HospNum, "
                               "IDNum, RevenueID, ItemID, Description, Quantity, Amount, "
                               "RequestDate, UserID, StationID, RecordStatus) VALUES (?, "
                               "'H1', 'A1', 'PH', ?, 'MEDICINE', 2, 25, ?, 'N001', 'DR', '')"),
                {number, itemCode(i), now});
        }
        transaction.commit();
    }
}

// The window loaded with 30 complete rows, as the user leaves it before Save.
pharmacy::frmPHEntry &filledWindow()
{
    auto &w = widgets::loaded<pharmacy::frmPHEntry>();
    widgets::FlexGrid &g = *w.mshflexEntry;
    g.setRows(rowCount + 2);
    for (int r = 1; r <= rowCount; ++r) {
        const QStringList cells {QStringLiteral(" %1").arg(r),
                                 itemCode(r),
                                 QStringLiteral("MEDICINE"),
                                 QStringLiteral("Q6"),
                                 QStringLiteral("2"),
                                 QStringLiteral("25"),
                                 QString(),
                                 QStringLiteral("0"),
                                 QStringLiteral("12.5"),
                                 QStringLiteral("N")};
        for (int c = 0; c < cells.size(); ++c)
            g.setTextMatrix(r, c, cells[c]);
    }
    return w;
}

void BM_SaveRequests(benchmark::State &state)
{
    core::AppState &s = core::app();
    s.SqlConnection = &hospital().connection();
    s.StationCode = QStringLiteral("DR");
    s.CurrentPatient.PatientType = QStringLiteral("I");
    s.CurrentPatient.AttendingDoctor1Code = QStringLiteral("D001");
    auto search = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
    search->setConnection(&hospital().connection());
    s.CodeSearch = core::ComponentSlot(search);
    static BenchWorkspace workspace;
    pharmacy::setPatientWorkspace(&workspace);
    widgets::ModalScript dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        pharmacy::frmPHEntry &w = filledWindow();
        dialogs.then([](QDialog *dialog) {
            static_cast<workspace::frmRequestingDoctor *>(dialog)->cmdOption->click();
        });
        dialogs.then([](QDialog *dialog) {
            core::app().ValidatedUserID = QStringLiteral("N001");
            static_cast<core::frmTransaction_UserValidation *>(dialog)->unload();
        });
        benchsupport::shownAsFilled();
        state.ResumeTiming();
        w.cmdMedOption[0]->click();
    }
    pharmacy::setPatientWorkspace(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital();
        std::printf("medicine request save: %d rows in one transaction\n", rowCount);
    };
    const benchsupport::Comparison save {
        "BM_SaveRequests",      BM_SaveRequests, "BM_PlainInserts", BM_PlainInserts, 2.00,
        benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, save);
}
