/*
 * Gives the receivable tests a seeded database and the calls that work the window like a user.
 * SetUp fills the tables, fixes the clock and installs the hooks; open() then shows the window and
 * keeps it in w, which the grid helpers and searchAndPick need. Dialogs block the click that shows
 * them, so searchAndPick and validateAs queue their handler on modal beforehand. The remaining
 * helpers read the database back or change it under the window, to check what was posted or to
 * make a write fail.
 */
#include "receivable_fixture.h"

#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "database/tsql_functions.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "receivables/receivables_hooks.h"
#include "shell/shell_hooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void ReceivableTest::SetUp()
{
    WindowTest::SetUp();
    core::AppState &state = core::app();
    state.StationCode = QStringLiteral("DR");
    // Freezes the server time at 14:05:09 on 15 March 2024, eleven days after the discharges
    // below, so dates written by a test can be compared exactly.
    database::setServerClock([] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); });
    database::setHostName(QStringLiteral("WS-1"));
    const QDateTime admitted(QDate(2024, 3, 1), QTime(8, 30));
    const QDateTime discharged(QDate(2024, 3, 4), QTime(10, 0));
    // Each case differs by a few fields: BillingDate makes A002 billed (5 March, one day after
    // discharge), CashBasis marks A005, and V004B has no room. A006 belongs to the same patient as
    // A005 but has no DcrDate, so a search for FLORES shows whether undischarged admissions are
    // filtered out.
    ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
        .room(QStringLiteral("DR-1"), QStringLiteral("DR"), {{"RoomClassID", "B"}})
        .doctor(QStringLiteral("D001"), QStringLiteral("VILLANUEVA"), QStringLiteral("CARLOS"))
        .patient(QStringLiteral("H001"), QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                 {{"MiddleName", "REYES"}, {"Sex", "F"}})
        .patient(QStringLiteral("H002"), QStringLiteral("CRUZADO"), QStringLiteral("BELLA"))
        .patient(QStringLiteral("H003"), QStringLiteral("DIZON"), QStringLiteral("CORA"))
        .patient(QStringLiteral("H004"), QStringLiteral("ESTRADA"), QStringLiteral("DINA"),
                 {{"Sex", "F"}})
        .patient(QStringLiteral("H005"), QStringLiteral("FLORES"), QStringLiteral("EVA"))
        .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                   {{"RoomID", "DR-1"},
                    {"AccountNum", "H001"},
                    {"AdmDate", admitted},
                    {"DcrDate", discharged},
                    {"AttendingDr1", "D001"},
                    {"PHICMembership", "MEM"},
                    {"AdmType", "OB"},
                    {"LateCharges", 1}})
        .admission(QStringLiteral("A002"), QStringLiteral("H002"),
                   {{"RoomID", "DR-1"},
                    {"AdmDate", admitted},
                    {"DcrDate", discharged},
                    {"BillingDate", discharged.addDays(1)}})
        .admission(QStringLiteral("A003"), QStringLiteral("H003"),
                   {{"RoomID", "DR-1"}, {"AdmDate", admitted}, {"DcrDate", discharged}})
        .admission(QStringLiteral("V004B"), QStringLiteral("H004"),
                   {{"AdmDate", admitted}, {"DcrDate", discharged}, {"LateCharges", 1}})
        .admission(
            QStringLiteral("A005"), QStringLiteral("H005"),
            {{"RoomID", "DR-1"}, {"AdmDate", admitted}, {"DcrDate", discharged}, {"CashBasis", 1}})
        // Still in the ward: never listed.
        .admission(QStringLiteral("A006"), QStringLiteral("H005"), {{"AdmDate", admitted}});
    // The invoice row alone makes A003 an invoiced account; its admission looks like any other
    // discharged one.
    fixture.insert(QStringLiteral("BILLING..tbBillInvoice"),
                   {{"IDNum", "A003"}, {"InvoiceNum", "INV-1"}});
    for (const char *dept : {"MS", "OX", "DR"})
        fixture.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
                       {{"StationID", "DR"},
                        {"RevenueID", dept},
                        {"ItemName", QStringLiteral("DEPT ") + dept}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                   {{"LocationID", "CSR"}, {"InventoryType", "C"}});
    // MS is tied to the CSR location seeded above and so goes through stock, where item 10001 has
    // 300 on hand. A DR charge goes to the daily bill instead, which gives the tests one
    // department for each branch.
    for (const auto &[id, group, location] :
         {std::tuple {"MS", "S", "CSR"}, std::tuple {"OX", "O", ""}, std::tuple {"DR", "D", ""}})
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
            {{"RevenueID", id}, {"DRCR", "C"}, {"LGRP", group}, {"LocationID", location}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                   {{"ItemID", "10001"}, {"DrugName", "GAUZE"}, {"SellingPriceIn", 45}});
    ward.item("CSR", "10001", {}, {{"OnHand", 300}});
    // The next slip takes number 57 and moves the counter to 58; the revoke tests find that slip
    // under the reference C57D.
    fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                   {{"CounterID", 1}, {"Chargeslip", 57}});
    fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                   {{"HospitalID", 1}, {"IsShowAmount", 1}});
    fixture.insert(QStringLiteral("STATION..tbNursing_Settings"), {{"ORDRMealDoctors", 0}});
    // The component works on the fixture's own connection, so it sees the rows seeded above.
    auto drug = std::make_shared<components::DrugItemLib::clsDrug>();
    drug->setConnection(&fixture.connection());
    state.DrugItem = core::ComponentSlot(drug);
    // Must happen before open(), which reaches the window through shell::hooks().
    receivables::installReceivableHooks();
}

// Goes through the shell hook, as the application does, instead of building the window itself.
// Until this has run w is null, and writeRow, at and searchAndPick would dereference it.
receivables::frmRecievable &ReceivableTest::open()
{
    shell::hooks().showReceivable();
    w = &widgets::instance<receivables::frmRecievable>();
    return *w;
}

void ReceivableTest::pickPatient(const QString &idNum, int type)
{
    auto &search = widgets::instance<receivables::frmSearchRecievable>();
    // The patient type comes first because changing it empties the list. `type` is used as an
    // index without a check.
    search.optPatientType[type]->click();
    search.txtSearch[2]->setFocus();
    search.txtSearch[2]->setText(idNum);
    QTest::keyClick(search.txtSearch[2], Qt::Key_Return);
    // Takes the row that the search made current, so the number typed must find the wanted
    // admission first.
    search.pick();
}

void ReceivableTest::searchAndPick(const QString &idNum, int type)
{
    // Queued before the click, which does not return until the dialog has closed. The arguments
    // are captured by value because the handler runs later.
    modal.then([this, idNum, type](QDialog *) { pickPatient(idNum, type); });
    w->Command1[3]->click();
}

void ReceivableTest::validateAs(const QString &user)
{
    modal.then([user](QDialog *dialog) {
        auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
        // A failed assertion leaves just this lambda: the dialog is then not unloaded and the test
        // itself goes on.
        ASSERT_NE(validation, nullptr) << "expected the user validation";
        core::app().ValidatedUserID = user;
        core::app().ValidatedUserName
            = user.isEmpty() ? QString() : QStringLiteral("NURSE ") + user;
        // Takes the focus away while the dialog still stands, so that any focus-out handling runs
        // before the unload and not during it.
        if (QWidget *focus = validation->focusWidget())
            focus->clearFocus();
        validation->unload();
    });
}

// Fills cells directly, without the entry box and its key handling. Column 0 is left alone:
// cells[0] lands in column 1, so the quantity at index 3 lands in column 4. Missing rows are added
// first.
void ReceivableTest::writeRow(int row, const QStringList &cells)
{
    while (w->mshflexEntry->rows() <= row)
        w->mshflexEntry->setRows(w->mshflexEntry->rows() + 1);
    for (int c = 0; c < cells.size(); ++c)
        w->mshflexEntry->setTextMatrix(row, c + 1, cells[c]);
}

QString ReceivableTest::at(int row, int col) const
{
    return w->mshflexEntry->textMatrix(row, col);
}

// Returns the first field of the first row. The "<no row>" marker keeps an empty result apart from
// a null field, but turns into 0 through toInt, as in counter().
QVariant ReceivableTest::value(const QString &sql, const data::Params &params)
{
    data::Recordset rs = fixture.connection().open(sql, params);
    return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
}

int ReceivableTest::counter()
{
    return value(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toInt();
}

// Needs the embedded backend; the reference cast throws std::bad_cast for another one. The trigger
// name is fixed, so a database takes one such failure at a time. The trigger fires per row, before
// the change, and ABORT undoes the statement that set it off.
void ReceivableTest::failOn(const QString &database, const QString &table, const QString &event)
{
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    backend.executeScript(
        QStringLiteral("CREATE TRIGGER %1.injectedFailure BEFORE %3 ON %2 BEGIN "
                       "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
            .arg(database, table, event));
}

// The column name is put into the text because a placeholder can stand for a value but not for an
// identifier. There is no WHERE, which suits the single row that SetUp inserts.
void ReceivableTest::hospitalSetting(const char *column, const QVariant &value)
{
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?").arg(QLatin1String(column)),
        {value});
}
