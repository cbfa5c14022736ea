/*
 * Seeds a small ward with its pharmacy before a test and drives a request window as a user would,
 * by keys and clicks. SetUp fills the application state and the database, hands in the fake
 * workspace header and puts the components on the fixture's connection; TearDown takes the
 * process-wide parts back. A test adds its medicines, dosages and switches, then opens a window,
 * which sets `w`. The typing helpers all go through `w`, so they need an opened window. Answers to
 * dialogs are queued in `modal` before the click that brings the dialogs up, in the order in which
 * they appear.
 */
#include "pharmacy_fixture.h"

#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "support/build_paths.h"
#include "workspace/frmRequestingDoctor.h"

#include <QPushButton>
#include <QTest>

using pharmacy::HeaderBox;

void PharmacyTest::SetUp()
{
    WindowTest::SetUp();
    core::AppState &state = core::app();
    state.StationCode = QStringLiteral("DR");
    state.User.EmployeeCode = QStringLiteral("NURSE1");
    state.CurrentPatient.PatientType = QStringLiteral("I");
    // D001 is also the doctor added to the ward below and the AttendingDr1 of admission A001, so
    // the three have to change together.
    state.CurrentPatient.AttendingDoctor1Code = QStringLiteral("D001");
    // The workspace sets the pending texts when it starts.
    state.ExamPendingPrefix = QStringLiteral("The same exam had been requested at...");
    state.ExamPendingSuffix = QStringLiteral("   and it is Pending...");
    ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
        .room(QStringLiteral("DR-1"))
        .doctor(QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("JOSE"))
        .patient(QStringLiteral("H001"), QStringLiteral("CRUZ"), QStringLiteral("ANA"))
        .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                   {{"RoomID", "DR-1"}, {"AccountNum", "H001"}, {"AttendingDr1", "D001"}});
    fixture.insert(QStringLiteral("PATIENT_DATA..tbPatient2"), {{"IDNum", "A001"}, {"OkeyPH", 1}});
    fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                   {{"HospitalID", 1}, {"Company", "ORVANTA GENERAL HOSPITAL"}});
    fixture.insert(QStringLiteral("STATION..tbNursing_Settings"), {{"SettingID", 1}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                   {{"LocationID", "PHA"}, {"InventoryType", "P"}});

    // The fake header answers from this map, and a box left out of it reads as an empty string.
    workspaceHeader.boxes = {{HeaderBox::Id, QStringLiteral("A001")},
                             {HeaderBox::Pno, QStringLiteral("H001")},
                             {HeaderBox::Patient, QStringLiteral("CRUZ, ANA")},
                             {HeaderBox::Age, QStringLiteral("29")},
                             {HeaderBox::Sex, QStringLiteral("F")},
                             {HeaderBox::PxAccount, QStringLiteral("PERSONAL")},
                             {HeaderBox::Room, QStringLiteral("DR-1")}};
    // The pointer is to a member of this test object, so TearDown must clear it before the object
    // goes.
    pharmacy::setPatientWorkspace(&workspaceHeader);
    sys::setProgramFolder(testsupport::sourceDir()); // the request form's template

    // Returns the component it was given, so that it has the test connection before it goes into
    // its slot.
    const auto connect = [this](auto component) {
        component->setConnection(&fixture.connection());
        return component;
    };
    state.DrugItem
        = core::ComponentSlot(connect(std::make_shared<components::DrugItemLib::clsDrug>()));
    state.DrugList
        = core::ComponentSlot(connect(std::make_shared<components::DrugListLib::clsListDrugs>()));
    state.CodeSearch = core::ComponentSlot(
        connect(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
    state.PatientSearch = core::ComponentSlot(
        connect(std::make_shared<components::PatientFinderLib::clsPatientSearch>()));
}

void PharmacyTest::TearDown()
{
    WindowTest::TearDown();
    // The workspace pointer, the program folder and the hooks outlive the test object and would
    // otherwise reach the next test.
    pharmacy::setPatientWorkspace(nullptr);
    sys::setProgramFolder(QString());
    pharmacy::hooks() = {};
}

void PharmacyTest::hospitalSetting(const QString &column, const QVariant &value)
{
    // A column name cannot be bound, so it is pasted into the statement, while the value is bound.
    // Without a WHERE the update reaches the whole table, which holds the one row SetUp inserted.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?").arg(column), {value});
}

void PharmacyTest::nursingSetting(const QString &column, const QVariant &value)
{
    fixture.connection().execute(
        QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = ?").arg(column), {value});
}

void PharmacyTest::setupSwitch(const QString &field, const QString &value)
{
    fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                   {{"Field", field}, {"value", value}, {"status", "1"}});
}

void PharmacyTest::medicine(const QString &id, const QString &name, double price, double stock,
                            const QVariantMap &profile, const QVariantMap &master)
{
    QVariantMap row {{"ItemID", id}, {"DrugName", name},        {"Description", "TAB"},
                     {"Status", 0},  {"SellingPriceIn", price}, {"SellingPriceOut", price}};
    // Inserting a map replaces keys that are already there, so `master` can override a default as
    // well as add a column; a null SellingPriceIn, for example, wins over `price`.
    row.insert(master);
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"), row);
    QVariantMap item {{"ItemID", id}, {"ItemClass", "20"}};
    // The same holds here: a profile with ItemClass "21" turns the default class "20" into a
    // supply's.
    item.insert(profile);
    fixture.insert(QStringLiteral("INVENTORY..tbInvItemProfile"), item);
    ward.item("PHA", id, {}, {{"OnHand", stock}});
}

void PharmacyTest::generic(const QString &id, const QString &name, const QString &classification)
{
    fixture.insert(
        QStringLiteral("INVENTORY..tbInvGeneric"),
        {{"GenericID", id}, {"GenericName", name}, {"ClassificationName", classification}});
}

void PharmacyTest::dosage(const QString &id, const QString &description, double frequency)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvDosage"),
                   {{"DosageID", id}, {"Description", description}, {"Frequency", frequency}});
}

pharmacy::frmPHEntry &PharmacyTest::openEntry()
{
    return openWindow<pharmacy::frmPHEntry>();
}

void PharmacyTest::enter(const QString &text)
{
    // Emptying the box first makes the text replace what the cell offered. An empty `text`
    // therefore enters a blank.
    w->txtEntry->selectAll();
    w->txtEntry->del();
    QTest::keyClicks(w->txtEntry, text);
    key(Qt::Key_Return);
}

void PharmacyTest::key(Qt::Key k)
{
    QTest::keyClick(w->txtEntry, k);
}

void PharmacyTest::go(int row, int col)
{
    w->mshflexEntry->setRow(row);
    w->mshflexEntry->setCol(col);
}

QString PharmacyTest::at(int row, int col) const
{
    return w->mshflexEntry->textMatrix(row, col);
}

QPoint PharmacyTest::cell() const
{
    return {w->mshflexEntry->row(), w->mshflexEntry->col()};
}

QStringList PharmacyTest::rowCells(int row) const
{
    QStringList cells;
    // Column 0 holds the row number and is left out.
    for (int c = 1; c <= 9; ++c)
        cells << at(row, c);
    return cells;
}

void PharmacyTest::requestRow(const QString &code, const QString &dosageCode,
                              const QString &quantity)
{
    // Each Enter moves the cursor on, so the calls follow the plain window's column order. A
    // window with a dosage or route column of its own needs one more entry before the quantity.
    enter(code);
    enter(dosageCode);
    enter(quantity);
    key(Qt::Key_Return); // remarks as they are
    key(Qt::Key_Return); // STAT as it is
}

void PharmacyTest::confirmDoctor()
{
    // This only queues the answer, so it must come before the click that saves. Another dialog in
    // its place fails the assertion before the cast pointer is used.
    modal.then([](QDialog *dialog) {
        auto *doctor = qobject_cast<workspace::frmRequestingDoctor *>(dialog);
        ASSERT_NE(doctor, nullptr) << "expected the requesting-doctor dialog";
        doctor->cmdOption->click();
    });
}

void PharmacyTest::validateAs(const QString &user, const std::function<void()> &meanwhile)
{
    modal.then([user, meanwhile](QDialog *dialog) {
        auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
        ASSERT_NE(validation, nullptr) << "expected the user validation";
        // Runs before the user is filled in, so its changes are in the database by the time the
        // save goes on.
        if (meanwhile)
            meanwhile();
        // An empty `user` empties both fields, which is how the tests refuse the validation. The
        // name is the same for any other id.
        core::app().ValidatedUserID = user;
        core::app().ValidatedUserName = user.isEmpty() ? QString() : QStringLiteral("REYES, LIZA");
        validation->unload();
    });
}

int PharmacyTest::count(const QString &table, const QString &where, const data::Params &params)
{
    return fixture.count(table, where, params);
}
