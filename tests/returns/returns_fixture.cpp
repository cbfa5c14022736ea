/*
 * Seeds a small ward with two admissions, three items and their issued lines, and drives the
 * return window through its own widgets. SetUp() also hands the components the same test database.
 * open() must come before the entry helpers, since they all work on the window it keeps in w.
 * pickIssued() and validateAs() only queue a handler for a modal dialog, so they have to be called
 * before the step that opens it. The remaining helpers read single values back from the database,
 * add an earlier return or make a chosen statement fail.
 */
#include "returns_fixture.h"

#include "components/drug_item.h"
#include "components/other_components.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "database/tsql_functions.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "returns/returns_hooks.h"

#include <QTableWidget>
#include <QTest>

void ReturnsTest::SetUp()
{
    WindowTest::SetUp();
    core::AppState &state = core::app();
    state.StationCode = QStringLiteral("DR");
    state.User.EmployeeCode = QStringLiteral("N900");
    // A fixed clock keeps dates independent of the day of the run. It stands one day after the
    // issued lines, which are dated 14 March.
    database::setServerClock([] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); });
    database::setHostName(QStringLiteral("WS-1"));
    // A001 has a room and a doctor, whereas V002B has neither and is tied to the station directly.
    ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
        .room(QStringLiteral("DR-1"), QStringLiteral("DR"), {{"RoomClassID", "B"}})
        .doctor(QStringLiteral("D001"), QStringLiteral("VILLANUEVA"), QStringLiteral("CARLOS"))
        .patient(QStringLiteral("H001"), QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                 {{"MiddleName", "REYES"}, {"Sex", "F"}, {"BirthDate", QDate(1994, 1, 2)}})
        .patient(QStringLiteral("H002"), QStringLiteral("DIZON"), QStringLiteral("CORA"))
        .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                   {{"RoomID", "DR-1"}, {"AttendingDr1", "D001"}})
        .admission(QStringLiteral("V002B"), QStringLiteral("H002"), {{"StationID", "DR"}});
    // The list of posted items shows this text after the room, as in DR-1 - SEMI-PRIVATE.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoRoomClass"),
                   {{"RoomClassID", "B"}, {"Description", "SEMI-PRIVATE"}});
    // Two medicines kept at PHA and one supply kept at CSR, so that each mode of the windows has
    // something to show.
    const struct
    {
        const char *id, *name, *description, *itemClass, *location;
    } items[] = {{"20001", "OXYTOCIN", "10IU AMPULE", "20", "PHA"},
                 {"20002", "CEFAZOLIN", "1G VIAL", "20", "PHA"},
                 {"21001", "GAUZE", "4X4", "21", "CSR"}};
    for (const auto &i : items) {
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", i.id}, {"DrugName", i.name}, {"Description", i.description}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvItemProfile"),
                       {{"ItemID", i.id}, {"ItemClass", i.itemClass}});
        ward.item(i.location, i.id, {}, {{"OnHand", 50}});
    }
    // Slip C10D carries both medicines, at 10 and 25 apiece (40 / 4 and 50 / 2). The supply has
    // its own slip, C20D, at 5 apiece.
    issue(QStringLiteral("A001"), QStringLiteral("C10D"), QStringLiteral("20001"),
          QStringLiteral("PHA"), 4, 40);
    issue(QStringLiteral("A001"), QStringLiteral("C10D"), QStringLiteral("20002"),
          QStringLiteral("PHA"), 2, 50);
    issue(QStringLiteral("A001"), QStringLiteral("C20D"), QStringLiteral("21001"),
          QStringLiteral("CSR"), 6, 30);
    fixture.insert(QStringLiteral("INVENTORY..tbInvSlipCounter"),
                   {{"CounterID", 1}, {"CreditMemo", "CM0001"}, {"AdjustmentSlip", "AJ0005"}});
    // Matches the oxytocin line of slip C10D by admission, item and reference number.
    fixture.insert(QStringLiteral("STATION..tbNurseLogBook"),
                   {{"IDNum", "A001"},
                    {"RevenueID", "PC"},
                    {"ItemID", "20001"},
                    {"ReferenceNum", "C10D"},
                    {"StationID", "PH"}});
    fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
    // Generic because the three components have different types. Each gets the fixture's
    // connection before it goes into its slot, so it sees the rows seeded above.
    const auto connect = [this](auto component) {
        component->setConnection(&fixture.connection());
        return core::ComponentSlot(component);
    };
    state.DrugItem = connect(std::make_shared<components::DrugItemLib::clsDrug>());
    state.IssuedMeds = connect(std::make_shared<components::IssuedMedsLib::clsIssuedMedicines>());
    state.PatientRecord = connect(std::make_shared<components::PatientRecLib::Patient>());
    returns::installReturnHooks();
}

// An issued line has a positive quantity and amount and no memo number, the reverse of a returned
// one.
void ReturnsTest::issue(const QString &idNum, const QString &slip, const QString &item,
                        const QString &location, double quantity, double amount)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                   {{"IDNum", idNum},
                    {"RefNum", slip},
                    {"ItemID", item},
                    {"LocationID", location},
                    {"Quantity", quantity},
                    {"Amount", amount},
                    {"TransDate", QDateTime(QDate(2024, 3, 14), QTime(9, 0))},
                    {"UserID", "N101"}});
}

// Takes back one of the four ampules on C10D at the same price of 10, which leaves 3 worth 30.
void ReturnsTest::oneOxytocinReturnedEarlier()
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                   {{"IDNum", "A001"},
                    {"RefNum", "C10D"},
                    {"ItemID", "20001"},
                    {"CreditMemoNum", "CM0000"},
                    {"Quantity", -1},
                    {"Amount", -10},
                    {"TransType", "C"}});
}

// The mode, patient and kind of transaction are set before load(). The reference returned is the
// same window that w points to.
returns::frmReturn &ReturnsTest::open(const QString &patientId, bool supplies)
{
    w = &widgets::instance<returns::frmReturn>();
    w->isCSRMode = supplies;
    w->PatientID = patientId;
    w->ReturnOrAdjustment = 1;
    w->load();
    return *w;
}

// Queues the choice for the list of issued items. An empty code cancels the list. The arguments
// are captured by value because the handler runs after this method has returned.
void ReturnsTest::pickIssued(const QString &code, const QString &slip, double issued)
{
    modal.then([code, slip, issued](QDialog *dialog) {
        // The list's own pick: the row of that slip and item, or Escape.
        auto *table = dialog->findChild<QTableWidget *>();
        ASSERT_NE(table, nullptr);
        if (code.isEmpty()) {
            dialog->reject();
            return;
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            // Slip and code are both compared, as one slip can hold several items.
            if (table->item(r, 0)->text() == slip && table->item(r, 1)->text() == code) {
                table->setCurrentCell(r, 0);
                // Compared as numbers, so the way the cell formats the quantity does not matter.
                EXPECT_EQ(table->item(r, 3)->text().toDouble(), issued);
                QTest::keyClick(table, Qt::Key_Return);
                return;
            }
        }
        // Without a matching row the test fails, and the list is still closed so that the run does
        // not hang on it.
        ADD_FAILURE() << "no issued row " << slip.toStdString() << " " << code.toStdString();
        dialog->reject();
    });
}

void ReturnsTest::enter(const QString &text)
{
    w->txtEntry->setText(text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

// Fills one line with two Return keys. The first, on an empty code, opens the list of issued
// items, where the queued pick fills the line. The second confirms the returned quantity.
void ReturnsTest::entry(int line, const QString &code, const QString &slip, double issued,
                        const QString &quantity)
{
    w->mshflexEntry->setRow(line);
    w->mshflexEntry->setCol(returns::frmReturn::ColCode);
    pickIssued(code, slip, issued);
    enter(QString());
    // If the pick did not move on to this column, the quantity would land in the wrong cell. The
    // assertion leaves this helper only, not the calling test.
    ASSERT_EQ(w->mshflexEntry->col(), returns::frmReturn::ColReturned);
    enter(quantity);
}

// Answers the user validation through the application state: user N101 gives the name REYES, ANA
// N101, and an empty user gives an empty name.
void ReturnsTest::validateAs(const QString &user, const QString &remarks,
                             const std::function<void()> &meanwhile)
{
    modal.then([user, remarks, meanwhile](QDialog *dialog) {
        auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
        ASSERT_NE(validation, nullptr) << "expected the user validation";
        EXPECT_EQ(validation->PostOrCancel, 1);
        // Runs while the dialog is still open, so a test can change the data between the request
        // for validation and its answer.
        if (meanwhile)
            meanwhile();
        core::app().ValidatedUserID = user;
        core::app().ValidatedUserName
            = user.isEmpty() ? QString() : QStringLiteral("REYES, ANA ") + user;
        core::app().ValidationRemarks = remarks;
        // Closed last, so the answer is in place when the waiting window continues.
        validation->unload();
    });
}

QString ReturnsTest::at(int line, int col) const
{
    return w->mshflexEntry->textMatrix(line, col);
}

// Gives the first column of the first row. The marker text tells a missing row from a field that
// is null.
QVariant ReturnsTest::value(const QString &sql, const data::Params &params)
{
    data::Recordset rs = fixture.connection().open(sql, params);
    return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
}

QString ReturnsTest::counter()
{
    return value(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvSlipCounter")).toString();
}

// The trigger aborts the statement with a known message. ABORT undoes that statement alone and
// leaves an open transaction as it was, so earlier changes go away only if the caller rolls back.
// The trigger name is fixed, so a database can take one such failure at a time.
void ReturnsTest::failOn(const QString &database, const QString &table, const QString &event)
{
    // The cast to a reference throws if the connection runs on another backend.
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    backend.executeScript(
        QStringLiteral("CREATE TRIGGER %1.injectedFailure BEFORE %3 ON %2 BEGIN "
                       "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
            .arg(database, table, event));
}
