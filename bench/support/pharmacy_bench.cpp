/*
 * Stands in for the workspace around the medicine request window and supplies the plain inserts
 * its save is compared with. PharmacyStation puts the connection, patient and workspace in place
 * and has to exist before the window is used. filledRequestWindow() then fills the grid, and
 * answerRequestDialogs() queues the answers that the save will need. removeRequests() empties both
 * tables so that the next iteration starts level.
 */
#include "bench/support/pharmacy_bench.h"

#include "bench/support/station_bench.h"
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

#include <QDateTime>
#include <QPushButton>

namespace benchsupport {

namespace {

// Answers the header boxes with the same patient that pharmacyHospital() inserts, A1 / H1; a box
// not listed gives an empty string.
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

QString itemCode(int i)
{
    return QString::number(1000 + i);
}

} // namespace

database::Fixture &pharmacyHospital()
{
    // Built once and never deleted, so the connection pointers that PharmacyStation hands out stay
    // valid until the process ends.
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

PharmacyStation::PharmacyStation()
{
    core::AppState &s = core::app();
    s.SqlConnection = &pharmacyHospital().connection();
    s.StationCode = QStringLiteral("DR");
    s.CurrentPatient.PatientType = QStringLiteral("I");
    s.CurrentPatient.AttendingDoctor1Code = QStringLiteral("D001");
    auto search = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
    search->setConnection(&pharmacyHospital().connection());
    s.CodeSearch = core::ComponentSlot(search);
    // Static because setPatientWorkspace() is given its address; one object serves every
    // PharmacyStation in turn.
    static BenchWorkspace workspace;
    pharmacy::setPatientWorkspace(&workspace);
}

// Only the workspace is withdrawn. The connection, station code, patient and code search set by
// the constructor stay in the program's state.
PharmacyStation::~PharmacyStation()
{
    pharmacy::setPatientWorkspace(nullptr);
}

pharmacy::frmPHEntry &filledRequestWindow()
{
    auto &w = widgets::loaded<pharmacy::frmPHEntry>();
    widgets::FlexGrid &g = *w.mshflexEntry;
    // Row 0 and the last row are left unfilled: with 30 requests the grid has 32 rows, and the
    // loop writes rows 1 to 30.
    g.setRows(requestRows + 2);
    for (int r = 1; r <= requestRows; ++r) {
        // The position in this list is the grid column, starting at 0, so inserting or moving an
        // entry shifts the meaning of all that follow.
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

// The answers are queued in the order in which the save opens its dialogs. Each one casts its
// dialog without a check, so a change in that order would treat one dialog as another type.
void answerRequestDialogs(widgets::ModalScript &dialogs,
                          const std::function<void(QDialog *)> &later)
{
    dialogs.then([](QDialog *dialog) {
        static_cast<workspace::frmRequestingDoctor *>(dialog)->cmdOption->click();
    });
    dialogs.then([](QDialog *dialog) {
        // Set before the dialog is unloaded, so that the user is already known when control
        // returns from it.
        core::app().ValidatedUserID = QStringLiteral("N001");
        static_cast<core::frmTransaction_UserValidation *>(dialog)->unload();
    });
    // An empty function is not queued, since calling it would throw; the script then ends with the
    // validation.
    if (later)
        dialogs.then(later);
}

void insertPlainRequests(data::Connection &c, int &request)
{
    data::Transaction transaction(c);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < requestRows; ++i) {
        // `request` is the caller's counter and is raised before use: from 0 the first call writes
        // P1 to P30 and the next P31 to P60, even if removeRequests() ran in between.
        const QString number = QStringLiteral("P%1").arg(++request);
        c.execute(QStringLiteral(
                      "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, "
                      "IDNum, PatientType, ItemID, Amount, Quantity, Dosage, RequestDate, "
                      "RevenueID, DoctorID, UserID, Remarks, Description, StationID, Stat, "
                      "DoctorName, RecordStatus) VALUES (?, 'H1', 'A1', 'I', ?, 25, 2, 'Q6', "
                      "?, 'PH', 'D001', 'N001', '', 'MEDICINE', 'DR', 'N', 'REYES, JOSE', '')"),
                  {number, itemCode(i), now});
        // The log-book row repeats the number, item and time of the request row above, so each
        // pass of the loop leaves one matching pair.
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (RequestNum, HospNum, "
                                 "IDNum, RevenueID, ItemID, Description, Quantity, Amount, "
                                 "RequestDate, UserID, StationID, RecordStatus) VALUES (?, "
                                 "'H1', 'A1', 'PH', ?, 'MEDICINE', 2, 25, ?, 'N001', 'DR', '')"),
                  {number, itemCode(i), now});
    }
    transaction.commit();
}

void removeRequests()
{
    removeRows(pharmacyHospital().connection(),
               {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"});
}

} // namespace benchsupport
