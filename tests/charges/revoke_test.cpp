// Revoking a posted line from the list: the chain of checks with its texts, the stock branch
// (negated stock movement, bill-adjustment note, package re-tag), the charge branch (reversing
// line with the window's room), all in one transaction, and the list reloaded.
#include "charges/charge_writes.h"
#include "components/drug_item.h"
#include "core/common_services.h"
#include "core/load_settings.h"
#include "post_fixture.h"

#include <functional>

namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Each test queues the answers for the message boxes and the validation and supervisor dialogs,
// then fires the revoke from the current list row and compares the rows left in the tables. The
// answers have to be queued first, because the whole revoke, questions included, runs inside the
// emitted double click or the button click.
class Revoke : public PostTest
{
protected:
    // Every test starts from these five posted lines. The base set-up runs first because the
    // inserts below go through its fixture, and the A002B admission comes before the charge posted
    // to it.
    void SetUp() override
    {
        PostTest::SetUp();
        // The reversing lines are expected to carry AR-DR2 from this row, while postCharge posts
        // with AR-DR. The two codes differ so that a looked-up code can be told from one copied
        // off the posted line.
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
            {{"RevenueID", "DR"}, {"ModuleID", "DR"}, {"Kind", "2"}, {"ARCode", "AR-DR2"}});
        ward.admission(QStringLiteral("A002B"), QStringLiteral("H001"));
        postStock(QStringLiteral("A001"), QStringLiteral("PK1"));
        postCharge(QStringLiteral("A001"), QStringLiteral("DR01"), QStringLiteral("O'BRIEN"),
                   QStringLiteral("600"), QString());
        // A line that already stands at 0, for the refusal that nothing is left to revoke.
        postCharge(QStringLiteral("A001"), QStringLiteral("DR09"), QStringLiteral("REVOKED FEE"),
                   QStringLiteral("0"), QString());
        // This line is at 0 too, but it carries a package. At WIRAN it must be refused with the
        // package text, so that check has to win over the one on the amount.
        postCharge(QStringLiteral("A001"), QStringLiteral("PK01"), QStringLiteral("PACKAGE FEE"),
                   QStringLiteral("0"), QStringLiteral("PK1"));
        // The same item for an ID ending in B. Its reversal is looked for in tbBillOPDailyOut,
        // where that of A001 is looked for in tbBillDailyBill.
        postCharge(QStringLiteral("A002B"), QStringLiteral("DR01"), QStringLiteral("O'BRIEN"),
                   QStringLiteral("600"), QString());
    }

    // GAUZE, 2 for 150.50, under C0100D, tagged with `package`.
    void postStock(const QString &idNum, const QString &package)
    {
        components::DrugItemLib::StockCardLine line;
        line.HospNum = QStringLiteral("H001");
        line.IDNum = idNum;
        line.ItemID = QStringLiteral("10001");
        line.TransDate = QStringLiteral("03/01/2024 09:00:00 AM");
        line.RefNum = QStringLiteral("C0100D");
        // Amount is for the whole line, not for one pack: 150.5 for 2 makes 75.25 each, the figure
        // the partial-return tests work with. Posting takes the stock on hand from 300 to 298.
        line.Quantity = 2;
        line.Amount = 150.5;
        line.UserID = QStringLiteral("N101");
        line.DosageID = QStringLiteral("D07");
        line.LocationID = QStringLiteral("CSR");
        line.LocationType = QStringLiteral("CS");
        line.LocationType2 = line.LocationType;
        line.PatientType = QStringLiteral("I");
        line.StationID = QStringLiteral("DR");
        core::app().DrugItem.get<components::DrugItemLib::clsDrug>()->Drug.AppendStockCard(line);
        // The tag is set by a direct update after posting. It matches on the slip number alone, so
        // it would also tag any other movement already posted under C0100D; here only the line
        // just appended is there.
        fixture.connection().execute(
            QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE RefNum = "
                           "'C0100D'"),
            {package});
    }

    // The patient type follows from the ID: a trailing B posts as "O", anything else as "I". All
    // charges share slip C0200D, so the tests tell them apart by item.
    void postCharge(const QString &idNum, const QString &item, const QString &description,
                    const QString &amount, const QString &package)
    {
        fixture.connection().call(QStringLiteral("STATION..Nurse_AppendCharging"),
                                  {"H001", idNum, item, amount, "1", "03/01/2024 09:00:00 AM", "DR",
                                   "X", "N101", description, idNum.endsWith(u'B') ? "O" : "I", "D",
                                   "DR-1", "DR", "D01", "C0200D", "AR-DR", "DR. REYES", package});
    }

    // The list row of `item` becomes the current one.
    void pick(const QString &item)
    {
        // The search starts at row 1 and the first match wins. The click is emitted by hand after
        // the row is set, as a user's click would do. FAIL ends only this helper, not the calling
        // test, which would carry on with whichever row was current before.
        for (int r = 1; r < w->mshflexList->rows(); ++r)
            if (w->mshflexList->record(r).text(QStringLiteral("ItemID")) == item) {
                w->mshflexList->setRow(r);
                emit w->mshflexList->click();
                return;
            }
        FAIL() << "no list row for " << item.toStdString();
    }

    // Another workstation's revoke of the line `posted` (as its own list shows it), through the
    // revoke the windows use.
    void revokeElsewhere(const data::Recordset &posted)
    {
        // The server date is refreshed before ServerTimeText is called for the posting's date. The
        // user is N102, not the N101 who validates in the window, so the two revokes come from
        // different people.
        core::RefreshServerDate();
        charges::ChargePosting who;
        who.HospNum = QStringLiteral("H001");
        who.IDNum = QStringLiteral("A001");
        who.Room = QStringLiteral("DR-1");
        who.PatientType = QStringLiteral("I");
        who.StationID = who.ChargeStation = QStringLiteral("DR");
        who.UserID = QStringLiteral("N102");
        who.TransDate = charges::ServerTimeText();
        charges::LocationTypes types;
        // The competing revoke must itself succeed, otherwise the line would still be whole and
        // the refusal expected in the window would have no cause.
        EXPECT_TRUE(charges::RevokePostedLine(who, posted, types, who.Room, who.TransDate,
                                              charges::UnlistedLine::GoesOn));
    }

    // `quantity` of the gauze of C0100D returned under `memo`, as the return window posts it.
    void returnGauze(double quantity, double amount, const QString &memo)
    {
        // Only the item and slip number tie the return to the line from postStock, so both must
        // match it. QuantityIssued repeats the 2 packs issued there, while `quantity` and `amount`
        // cover just the returned part, such as 1 and 75.25.
        components::DrugItemLib::StockCardLine line;
        line.HospNum = QStringLiteral("H001");
        line.IDNum = QStringLiteral("A001");
        line.ItemID = QStringLiteral("10001");
        line.TransDate = QStringLiteral("03/02/2024 09:00:00");
        line.RefNum = QStringLiteral("C0100D");
        line.Quantity = quantity;
        line.QuantityIssued = 2;
        line.Amount = amount;
        line.UserID = QStringLiteral("N101");
        line.LocationID = QStringLiteral("21");
        line.RoomID = QStringLiteral("DR-1");
        line.LocationType = line.LocationType2 = QStringLiteral("CC");
        line.TransType = QStringLiteral("C");
        line.CreditMemoNum = memo;
        line.StationID = QStringLiteral("DR");
        core::app().DrugItem.get<components::DrugItemLib::clsDrug>()->Drug.AppendStockCard(line);
    }

    data::Recordset current() const { return w->mshflexList->record(w->mshflexList->row()); }

    // The caller must already have recorded a return of one pack under CM0001, because the window
    // is opened inside and its list is checked at once.
    void revokeAfterAReturnOfOne(double billLeft);

    // The sum of the row counts of the four tables a revoke writes to. Comparing it before and
    // after shows added rows, but not a changed value in an existing row.
    int written()
    {
        return fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"))
            + fixture.count(QStringLiteral("BILLING..tbBillDailyBill"))
            + fixture.count(QStringLiteral("BILLING..tbBillOPDailyOut"))
            + fixture.count(QStringLiteral("BILLING..tbBillAdjustInfo"));
    }
};

TEST_F(Revoke, RefusalsAndQuestionsWriteNothing)
{
    struct Case
    {
        // One refusal: what to set up, which line to pick, and what to answer. The answers are
        // used in order, one for each box. An empty list queues no dialog, while an empty string
        // in `validations` or `supervisors` is a dialog that was refused.
        const char *name;
        std::function<void()> prepare;
        const char *item;
        QList<int> answers;
        QStringList validations; // "-" none
        QStringList supervisors;
        QString text; // the last box
        int style;
        QString title;
    };
    const QString notification = QStringLiteral("Notification");
    const auto site = [this](const char *code) {
        hospitalSetting("clientname", QLatin1String(code));
    };
    const Case cases[] = {
        {"package line under NoPackageItemExclude",
         [&] { setupSwitch("NoPackageItemExclude", QStringLiteral("1")); },
         "10001",
         {vbOK},
         {},
         {},
         QStringLiteral("Sorry, you are not allowed to revoke package items."),
         widgets::vbInformation,
         notification},
        {"a revoked package at WIRAN",
         [&] { site("WIRAN"); },
         "PK01",
         {vbOK},
         {},
         {},
         QStringLiteral("Sorry, this package is already revoked."),
         widgets::vbInformation,
         notification},
        {"nothing left to revoke",
         [] {},
         "DR09",
         {vbOK},
         {},
         {},
         QStringLiteral("Can't cancel this charge. The Total Amount is already Zero!"),
         widgets::vbCritical,
         notification},
        {"confirmation answered No",
         [] {},
         "DR01",
         {vbNo},
         {},
         {},
         QStringLiteral("Are you sure you want to revoke O'BRIEN?"),
         widgets::vbYesNo | widgets::vbQuestion,
         widgets::programTitle()},
        {"validation refused, then No",
         [] {},
         "DR01",
         {vbYes, vbNo},
         {""},
         {},
         QStringLiteral("Selected charge was not revoked. \r\nAre you sure you want to revoke "
                        "O'BRIEN?"),
         widgets::vbYesNo | widgets::vbInformation,
         QStringLiteral("Confirmation")},
        {"validated user without right 22, whatever the signed-in user holds",
         [&] {
             // NURSE1 gets both rights, yet N102 validates and the revoke is still refused. Right
             // 22 is therefore taken from the person who validated. The next case turns this
             // round: N101 validates, and the missing right 38 of the signed-in user decides.
             fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                            {{"EmployeeID", "NURSE1"}, {"EmployeeRights", "|22|38"}});
         },
         "DR01",
         {vbYes, vbOK},
         {"N102"},
         {},
         QStringLiteral("Sorry, you don't have access right to revoke charges."),
         widgets::vbInformation,
         notification},
        {"signed-in user without right 38 at WIRAN",
         [&] { site("WIRAN"); },
         "DR01",
         {vbYes, vbOK},
         {"N101"},
         {},
         QStringLiteral("Sorry, you are not allowed to revoke packages."),
         widgets::vbInformation,
         notification},
        {"supervisor refused, then No",
         [&] { hospitalSetting("IsAllowSupervisorCodeForCancellationOfCharges", 1); },
         "DR01",
         {vbYes, vbYes, vbNo},
         {"", "N101"},
         {""},
         QStringLiteral("Selected charge(s) will not be revoked! \r\nAre you sure you want to "
                        "revoke this charge?"),
         widgets::vbYesNo | widgets::vbInformation,
         QStringLiteral("Confirmation")},
    };
    // Taken once for all cases, so a row written by an earlier case would also show up in every
    // later comparison.
    const int before = written();
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The window is already open, so what prepare() stored is loaded here. The list is then
        // reloaded as well, and the row is picked only after that, on the fresh list.
        core::LoadSettings();
        w->LoadChargesEntered();
        pick(QLatin1String(c.item));
        // The script lives for one case only, so neither its boxes nor an unused answer can count
        // towards the next.
        widgets::MsgBoxScript shown;
        for (int answer : c.answers)
            shown.answer(answer);
        // The supervisor case uses the longest script: Yes to the first question, validation
        // refused, Yes to the repeated question, N101 accepted, supervisor refused, and No to the
        // last question. That makes three boxes, two validations and one supervisor dialog.
        for (const QString &user : c.validations)
            validateAs(user);
        for (const QString &supervisor : c.supervisors)
            supervisorAs(supervisor);
        emit w->mshflexList->dblClick();
        // last() must not be called on an empty list, so the test stops here if no box came up.
        ASSERT_FALSE(shown.shown().isEmpty());
        EXPECT_EQ(shown.shown().last().text, c.text);
        EXPECT_EQ(shown.shown().last().style, c.style);
        EXPECT_EQ(shown.shown().last().title, c.title);
        // No answer and no dialog may be left over. A revoke that stopped too early could show the
        // right last text and would still be caught here.
        EXPECT_EQ(shown.pending(), 0);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(written(), before);
        // Each case leaves the settings and rights as it found them. Otherwise the WIRAN name or
        // the rights of NURSE1 would carry over and change which check refuses the next line.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'NURSE1'"));
        hospitalSetting("clientname", QString());
        hospitalSetting("IsAllowSupervisorCodeForCancellationOfCharges", 0);
    }
}

TEST_F(Revoke, StockLineIsNegatedNotedAndReTagged)
{
    struct Case
    {
        bool supervisorRequired;
        const char *reason, *approvedBy, *remarks;
    };
    // The reason given is recorded, an approval kept apart from it; "Allowed" only without one.
    for (const Case c : {Case {false, "WRONG PATIENT", "", "WRONG PATIENT"},
                         Case {true, "WRONG PATIENT", "SUP1", "WRONG PATIENT"},
                         Case {true, "", "SUP1", "Allowed"}}) {
        SCOPED_TRACE(c.remarks);
        // With the setting on, a supervisor dialog follows the validation, so one is queued below
        // only in those cases. A dialog queued but not shown would fail the check on
        // modal.pending().
        hospitalSetting("IsAllowSupervisorCodeForCancellationOfCharges", c.supervisorRequired);
        openWindow();
        core::LoadSettings();
        pick(QStringLiteral("10001"));
        boxes.answer(vbYes);
        validateAs(QStringLiteral("N101"), QLatin1String(c.reason));
        if (c.supervisorRequired)
            supervisorAs(QStringLiteral("SUP1"));
        // This test revokes through the button; the others use the double click on the list.
        w->cmdOption[1]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Are you sure you want to revoke GAUZE?"));
        EXPECT_EQ(modal.pending(), 0);
        // The newest negative movement must mirror the posted line: 2 for 150.5 becomes -2 for
        // -150.5, with the same slip, package and dosage. The room is DR-1 although postStock sets
        // none, so it is supplied by the revoke.
        EXPECT_EQ(
            rowOf(QStringLiteral("SELECT Quantity, Amount, RefNum, TransType, PackageID, "
                                 "DosageID, UserID, LocationType, RoomID FROM "
                                 "INVENTORY..tbInvStockCard WHERE Quantity < 0 ORDER BY "
                                 "StockCardID DESC")),
            (QStringList {"-2", "-150.5", "C0100D", "D", "PK1", "D07", "N101", "CS", "DR-1"}));
        // Notes from earlier rounds are not deleted below, so the newest one is read by its
        // AdjustID.
        EXPECT_EQ(rowOf(QStringLiteral("SELECT IDNum, LocationType, ItemID, Amount, ApprovedBy, "
                                       "Quantity, RefNum, Remarks FROM BILLING..tbBillAdjustInfo "
                                       "ORDER BY AdjustID DESC")),
                  (QStringList {"A001", "CS", "10001", "-150.5", QLatin1String(c.approvedBy), "-2",
                                "C0100D", QLatin1String(c.remarks)}));
        EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                                QStringLiteral("TransType = 'C'")),
                  0)
            << "no charge update for a stock line";
        EXPECT_FALSE(w->cmdOption[0]->isEnabled());
        EXPECT_TRUE(w->cmdOption[1]->isEnabled());
        // The list is reloaded: the line stays, at 0.
        pick(QStringLiteral("10001"));
        EXPECT_EQ(w->mshflexList->record(w->mshflexList->row())
                      .field(QStringLiteral("Amount"))
                      .toDouble(),
                  0);
        // The line is posted again for the next case.
        fixture.connection().execute(
            QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE Quantity < 0"));
        // The negative rows go from both the stock card and the bill. If they stayed, the line
        // would still total 0 and the next round would be refused before it asked anything.
        fixture.connection().execute(
            QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE Quantity < 0"));
    }
}

TEST_F(Revoke, ChargeLineIsReversedWithTheWindowsRoom)
{
    struct Case
    {
        const char *idNum, *table, *room, *type;
    };
    // postCharge passes DR-1 for both patients, so OPD/ER on the A002B reversal shows that the
    // room is not copied from the posted line.
    const Case cases[] = {{"A001", "BILLING..tbBillDailyBill", "DR-1", "I"},
                          {"A002B", "BILLING..tbBillOPDailyOut", "OPD/ER", "O"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        open(QLatin1String(c.idNum));
        pick(QStringLiteral("DR01"));
        boxes.answer(vbYes);
        validateAs(QStringLiteral("N101"), QStringLiteral("DOUBLE ENTRY"));
        emit w->mshflexList->dblClick();
        // The amount is the posted 600 negated, with quantity -1. The date is the server's time at
        // the revoke and not the 03/01/2024 of the charge. ApprovedBy stays empty because no
        // supervisor was asked.
        EXPECT_EQ(
            rowOf(QStringLiteral("SELECT HospNum, ItemID, Amount, Quantity, TransDate, "
                                 "RevenueID, UserID, PatientType, TransType, RoomID, RefNum, "
                                 "ARCode, ApprovedBy, Remarks, Description, StationID FROM %1 "
                                 "WHERE TransType = 'C'")
                      .arg(QLatin1String(c.table))),
            (QStringList {"H001", "DR01", "-600", "-1", serverTime().toString(Qt::ISODateWithMs),
                          "DR", "N101", QLatin1String(c.type), "C", QLatin1String(c.room), "C0200D",
                          "AR-DR2", "", "DOUBLE ENTRY", "O'BRIEN", "DR"}));
        // The adjustment note belongs to the stock branch; here the reason is kept in the Remarks
        // of the reversing line itself.
        EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillAdjustInfo")), 0);
        pick(QStringLiteral("DR01"));
        EXPECT_EQ(w->mshflexList->record(w->mshflexList->row())
                      .field(QStringLiteral("Amount"))
                      .toDouble(),
                  0);
    }
    // The one movement left is the gauze from SetUp, so neither charge revoke touched the stock
    // card.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard")), 1);
}

TEST_F(Revoke, AFailingWriteLeavesNoPartOfTheRevoke)
{
    openWindow();
    // The failure is set on the note because the stock movement is written in the same revoke.
    // Only a rollback of the whole can then leave the stock card as it was.
    failOn(QStringLiteral("BILLING"), QStringLiteral("tbBillAdjustInfo"), QStringLiteral("INSERT"));
    pick(QStringLiteral("10001"));
    // Yes answers the question whether to revoke, OK closes the box with the error.
    boxes.answer(vbYes).answer(vbOK);
    validateAs(QStringLiteral("N101"));
    emit w->mshflexList->dblClick();
    EXPECT_TRUE(boxes.shown().last().text.startsWith(u"Injected failure for testing."));
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard")), 1)
        << "the stock movement went with the failed note";
    // 298 is the 300 at the start less the 2 packs posted. A value of 300 would mean that the
    // movement had survived the failed note.
    EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE ItemID "
                                   "= '10001'"))
                  .toInt(),
              298);
}

TEST_F(Revoke, TwoWorkstationsRevokingOneLineTakeItBackOnce)
{
    openWindow();
    for (const char *item : {"10001", "DR01"}) {
        SCOPED_TRACE(item);
        pick(QLatin1String(item));
        // The row is copied before the revoke starts, so the other workstation works from the same
        // view of the line as this window, with the amount still open.
        const data::Recordset listed = current();
        widgets::MsgBoxScript shown;
        shown.answer(vbYes).answer(vbOK);
        // The other workstation takes the line back while this one's validation is open.
        validateAs(QStringLiteral("N101"), QStringLiteral("DOUBLE ENTRY"),
                   [&] { onSecondWorkstation([&] { revokeElsewhere(listed); }); });
        emit w->mshflexList->dblClick();
        // Exactly two boxes: the question, then the refusal. The amount was not yet 0 when the
        // question was asked, so it must be looked at again after the validation.
        ASSERT_EQ(shown.shown().size(), 2);
        EXPECT_EQ(shown.shown().last().text,
                  QStringLiteral("Can't cancel this charge. The Total Amount is already Zero!"));
        EXPECT_EQ(shown.shown().last().style, widgets::vbCritical);
        pick(QLatin1String(item));
        EXPECT_EQ(current().field(QStringLiteral("Amount")).toDouble(), 0);
    }
    // The one movement and the one note are those of the other workstation. DR01 adds to neither
    // and has its single reversal counted below.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("TransType = 'D'")),
              1);
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillAdjustInfo")), 1);
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                            QStringLiteral("TransType = 'C' AND ItemID = 'DR01'")),
              1);
    // 298 plus the 2 packs is 300; taking the line back twice would give 302.
    EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE ItemID "
                                   "= '10001'"))
                  .toDouble(),
              300)
        << "the two packs come back once";
    // The bill holds 150.5 and 600 against -150.5 and -600. A second revoke of both lines would
    // leave it at -750.5.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum "
                                   "= 'A001' AND ItemID IN ('10001', 'DR01')"))
                  .toDouble(),
              0);
}

// Billing closes or clears the account while this revoke's validation is open: the revoke is
// refused at its write with the words of the checks before the questions, and nothing is taken
// back, whichever branch the line takes.
TEST_F(Revoke, AccountClosedOrClearedDuringTheQuestionsIsRefusedAtTheWrite)
{
    struct Case
    {
        const char *name;
        // Run from the validation's callback, after the first question has been answered. The
        // checks made before the questions have passed by then, so only one made later can notice
        // the change.
        const char *meanwhile;
        QString text;
        int style;
    };
    const Case cases[] = {
        {"the account closed by Billing",
         "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-15' WHERE IDNum = 'A001'",
         QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                        "transactions to make, please notify the Billing staff immediately for "
                        "further instructions."),
         widgets::vbExclamation},
        {"the station's department cleared",
         "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentID, ClearDate) "
         "VALUES ('A001', 'DR', '2024-03-15')",
         QStringLiteral("Patient is already cleared by (DR Department). If you have charges to "
                        "make, notify the Billing staff immediately for further instructions."),
         widgets::vbInformation},
    };
    openWindow();
    const int before = written();
    for (const Case &c : cases) {
        // One stock line and one charge line, so that both branches have to make the check.
        for (const char *item : {"10001", "DR01"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + item);
            pick(QLatin1String(item));
            widgets::MsgBoxScript shown;
            shown.answer(vbYes).answer(vbOK);
            validateAs(QStringLiteral("N101"), QStringLiteral("DOUBLE ENTRY"), [&] {
                onSecondWorkstation([&] { core::db().execute(QString::fromLatin1(c.meanwhile)); });
            });
            emit w->mshflexList->dblClick();
            EXPECT_EQ(modal.pending(), 0);
            ASSERT_EQ(shown.shown().size(), 2);
            EXPECT_EQ(shown.shown()[1].text, c.text);
            EXPECT_EQ(shown.shown()[1].style, c.style);
            EXPECT_EQ(shown.shown()[1].title, QStringLiteral("Notification"));
            EXPECT_EQ(written(), before);
            // The refusal must also end its transaction; one left open would take in the clean-up
            // below and the next revoke.
            EXPECT_FALSE(fixture.connection().inTransaction());
            // Both changes are undone whichever case ran. Were the account still closed or
            // cleared, the next line would be refused before its question and show one box instead
            // of two.
            fixture.connection().execute(QStringLiteral(
                "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'A001'"));
            fixture.connection().execute(
                QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance"));
        }
    }
}

// A partly returned gauze line: the list shows what it still holds, a revoke takes back only
// that, and then nothing is left. `billLeft` is what the item's bill keeps after the revoke.
void Revoke::revokeAfterAReturnOfOne(double billLeft)
{
    openWindow();
    pick(QStringLiteral("10001"));
    // 2 packs less the 1 returned leaves 1, and 150.5 less 75.25 leaves 75.25.
    EXPECT_EQ(current().field(QStringLiteral("Qty")).toDouble(), 1);
    EXPECT_EQ(current().field(QStringLiteral("Amount")).toDouble(), 75.25);
    for (int r = 1; r < w->mshflexList->rows(); ++r)
        EXPECT_NE(w->mshflexList->record(r).text(QStringLiteral("ChargeSlip")), u"CM0001")
            << "the return's credit is counted on its slip's line, not listed apart";
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"), QStringLiteral("WRONG ITEM"));
    emit w->mshflexList->dblClick();
    // Returns are posted with TransType C, so D picks out the revoke's own movement.
    EXPECT_EQ(rowOf(QStringLiteral("SELECT Quantity, Amount FROM INVENTORY..tbInvStockCard WHERE "
                                   "TransType = 'D'")),
              (QStringList {"-1", "-75.25"}));
    EXPECT_EQ(rowOf(QStringLiteral("SELECT Amount, Quantity, Remarks FROM "
                                   "BILLING..tbBillAdjustInfo")),
              (QStringList {"-75.25", "-1", "WRONG ITEM"}));
    // The bill starts at 150.5 and the revoke takes off 75.25. If the return was credited too, 0
    // is left; if it was only recorded, 75.25 remains.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE "
                                   "ItemID = '10001'"))
                  .toDouble(),
              billLeft);
    // Nothing is left: the line shows nothing and is refused before any question.
    pick(QStringLiteral("10001"));
    EXPECT_EQ(current().field(QStringLiteral("Qty")).toDouble(), 0);
    EXPECT_EQ(current().field(QStringLiteral("Amount")).toDouble(), 0);
    // A new script, so that the texts compared below are those of the second attempt alone. The
    // list must hold just the refusal, with no question before it.
    widgets::MsgBoxScript again;
    again.answer(vbOK);
    emit w->mshflexList->dblClick();
    EXPECT_EQ(again.texts(),
              QStringList {
                  QStringLiteral("Can't cancel this charge. The Total Amount is already Zero!")});
}

TEST_F(Revoke, AfterAPartlyReturnOnlyWhatIsLeftIsTakenBack)
{
    returnGauze(1, 75.25, QStringLiteral("CM0001"));
    revokeAfterAReturnOfOne(0); // the item's bill ends at nothing, not below
    // The return brings stock from 298 to 299 and the revoke of the remaining pack brings it to
    // 300.
    EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE ItemID "
                                   "= '10001'"))
                  .toDouble(),
              300);
}

// A return posted while the station does not return supplies directly leaves only its return
// record, no stock-card credit; the returned pack still goes back to the patient, so the line
// holds one pack, not two, and its credit stays for the return's own processing.
TEST_F(Revoke, AfterAReturnRecordedWithoutACreditOnlyWhatIsLeftIsTakenBack)
{
    // Of the 2 packs issued on slip C0100D, 1 is returned for 75.25 under CM0001. The record is
    // made before the window opens, so the list already has to allow for it.
    fixture.connection().call(
        QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
        {"H001", "A001", "CC", "10001", 2, 1, 75.25, "C0100D", "CM0001", "", "N101", "DR"});
    revokeAfterAReturnOfOne(75.25);
    // Only the revoked pack is back: 298 plus 1. A revoke that ignored the return record would
    // take back both and give 300.
    EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE ItemID "
                                   "= '10001'"))
                  .toDouble(),
              299)
        << "the recorded pack comes back with its credit";
}

} // namespace
