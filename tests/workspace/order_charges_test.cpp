// An order entered with a price is never sent at no charge: priced again for another room class
// (F5 after the room's class changed, or the room move a save finds) it is refused as the
// request entry window refuses an exam without a price, and a price removed while the save's
// questions are open is refused inside the save's transaction.
#include "platform/widgets/check_list_box.h"
#include "save_orders_fixture.h"
#include "workspace/frmRemarks.h"

#include <QTest>

using workspace::frmFinal;

namespace {

class OrderChargesTest : public SaveOrdersTest
{
protected:
    void SetUp() override
    {
        SaveOrdersTest::SetUp();
        // The patient lies in DR-101 (class B); W-201 and W-301 are rooms of classes C and G.
        ward.room(QStringLiteral("W-201"), QStringLiteral("WARD2"), {{"RoomClassID", "C"}});
        ward.room(QStringLiteral("W-301"), QStringLiteral("WARD3"), {{"RoomClassID", "G"}});
        fixture.insert("STATION..LaboratoryExams",
                       {{"Code", "101"},
                        {"Description", "COMPLETE BLOOD COUNT"},
                        {"sectioncode", "HEM"},
                        {"Common", "Y"}});
        fixture.insert("STATION..UltraExams",
                       {{"Code", "301"}, {"Description", "PELVIC ULTRASOUND"}, {"Common", "Y"}});
        // Class G prices the blood count only.
        price("LB", "101", "B", 350);
        price("LB", "101", "C", 420);
        price("LB", "101", "G", 380);
        price("US", "301", "B", 325);
        price("US", "301", "C", 400);
        ws->Form_Initialize();
    }

    void price(const char *dept, const char *code, const char *roomClass, double amount)
    {
        fixture.insert("STATION..tbNurse_ExamAmount",
                       {{"DepartmentID", dept},
                        {"RoomClassID", roomClass},
                        {"ExamID", code},
                        {"Amount", amount}});
    }

    static int lineOf(widgets::CheckListBox *list, const QString &code)
    {
        for (int i = 0; i < list->listCount(); ++i)
            if (list->list(i).right(4).trimmed() == code)
                return i;
        return -1;
    }

    // A click on the line's check box, the remarks dialog answered by Enter.
    void pick(widgets::CheckListBox *list, const QString &code)
    {
        modal.then([](QDialog *d) { static_cast<workspace::frmRemarks *>(d)->Command1_Click(); });
        list->setCurrentRow(lineOf(list, code));
        QTest::keyClick(list, Qt::Key_Space);
    }

    // The blood count and the pelvic ultrasound, picked from the workspace's lists.
    void pickBoth()
    {
        pick(ws->lstListLaboratory, "101");
        pick(ws->lstListUltra, "301");
        ASSERT_EQ(amounts(), (QStringList {"101= 350", "301= 325"}));
    }

    QStringList amounts() const
    {
        QStringList cells;
        for (int r = 1; r < ws->mshflexOrders->rows(); ++r)
            cells << ws->mshflexOrders->textMatrix(r, workspace::OrderCode) + '='
                    + ws->mshflexOrders->textMatrix(r, workspace::OrderAmount);
        return cells;
    }

    // The requests written, "item=amount" in their order.
    QStringList written()
    {
        QStringList rows;
        data::Recordset rs = fixture.connection().open(
            "SELECT ItemID, Amount FROM STATION..tbNurseCommunicationFile ORDER BY RequestID");
        for (; !rs.eof(); rs.moveNext())
            rows << rs.text("ItemID") + '=' + rs.field("Amount").toString();
        return rows;
    }

    // The two ways a change Billing makes on another workstation (`billing`) reaches the orders:
    // F5, and a save whose questions were open while it was made.
    struct Way
    {
        const char *name;
        std::function<void()> act;
    };
    QList<Way> waysBillingIsRead(const std::function<void()> &billing)
    {
        return {{"F5",
                 [this, billing] {
                     billing();
                     QTest::keyClick(ws->txtPatient, Qt::Key_F5);
                     ASSERT_TRUE(ws->headerPending());
                     ws->Timer1_Timer();
                 }},
                {"a save whose questions were open", [this, billing] {
                     validateAs(QStringLiteral("N001"), billing);
                     confirmDoctor();
                     ws->cmdSave->click();
                     EXPECT_EQ(modal.pending(), 0);
                     EXPECT_FALSE(fixture.connection().inTransaction());
                 }}};
    }

    void expectRefusedOnce(const widgets::MsgBoxScript &shown, int at = 0)
    {
        ASSERT_GT(shown.shown().size(), at);
        EXPECT_EQ(shown.shown()[at].text, "Cannot charge examination with Zero(0) amount.");
        EXPECT_EQ(shown.shown()[at].style, widgets::vbExclamation);
        EXPECT_EQ(shown.shown()[at].title, "Notification");
    }
};

// The blood count has a class G price and is priced again; the ultrasound has none and leaves
// the grid with the request window's words, its line unchecked. The save then sends the blood
// count alone, at the new class's price.
TEST_F(OrderChargesTest, ARowPricedAgainWithoutAPriceLeavesTheGridWithTheRefusal)
{
    struct Case
    {
        const char *name;
        std::function<void()> move; // ends with the header's reload pending
        QStringList boxes;
    };
    const QList<Case> cases = {
        {"F5 after the room's class became G",
         [this] {
             onSecondWorkstation([] {
                 core::db().execute(
                     "UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'G' WHERE RoomID = 'DR-101'");
             });
             QTest::keyClick(ws->txtPatient, Qt::Key_F5);
         },
         {"Cannot charge examination with Zero(0) amount."}},
        {"the move to a class G room found by Save",
         [this] {
             onSecondWorkstation([] {
                 core::db().execute(
                     "UPDATE PATIENT_DATA..tbPatient SET RoomID = 'W-301' WHERE IDNum = 'A001'");
             });
             ws->cmdSave->click();
         },
         {"Patient is transfered to room W-301  -WARD3",
          "Cannot charge examination with Zero(0) amount."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pickBoth();
        widgets::MsgBoxScript shown;
        for (int i = 0; i < 3; ++i)
            shown.answer(widgets::vbOK);
        c.move();
        ASSERT_TRUE(ws->headerPending());
        ws->Timer1_Timer();
        EXPECT_EQ(shown.texts(), c.boxes);
        expectRefusedOnce(shown, int(c.boxes.size()) - 1);
        EXPECT_EQ(amounts(), QStringList {"101= 380"});
        EXPECT_FALSE(ws->lstListUltra->selected(lineOf(ws->lstListUltra, "301")));
        EXPECT_TRUE(ws->lstListLaboratory->selected(lineOf(ws->lstListLaboratory, "101")));

        save();
        EXPECT_EQ(shown.shown().size(), c.boxes.size()) << "the save asks nothing more";
        EXPECT_EQ(written(), QStringList {"101=380"});
        EXPECT_EQ(count("STATION..tbNurseLogBook", "ISNULL(Amount, 0) = 0"), 0);

        fixture.connection().execute("DELETE FROM STATION..tbNurseCommunicationFile");
        fixture.connection().execute("DELETE FROM STATION..tbNurseLogBook");
        fixture.connection().execute(
            "UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'B' WHERE RoomID = 'DR-101'");
        fixture.connection().execute(
            "UPDATE PATIENT_DATA..tbPatient SET RoomID = 'DR-101' WHERE IDNum = 'A001'");
        ws->reloadHeader();
        ws->Timer1_Timer();
        ws->Form_Initialize();
    }
}

// Billing puts the laboratory on cash basis while a blood count waits in the grid: F5 takes it
// out, and a save whose questions were open meanwhile refuses under its write lock, sends
// nothing, and takes it out too. The ultrasound, still charged, is then sent alone.
TEST_F(OrderChargesTest, OrdersOfADepartmentGoneOnCashBasisLeaveWithItsName)
{
    const auto cashBasisLab = [this] {
        onSecondWorkstation([] {
            core::db().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0 WHERE IDNum = "
                               "'A001'");
        });
    };
    const QList<Way> cases = waysBillingIsRead(cashBasisLab);
    for (const Way &c : cases) {
        SCOPED_TRACE(c.name);
        pickBoth();
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        c.act();
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.texts()[0].toStdString(),
                  "The patient's account has been placed under cash basis for ( Laboratory "
                  "Charges ) by the Billing Officer. Please advise the patient/watcher to see the "
                  "Billing staff immediately for further instructions.\r\n\r\nTaken out of the "
                  "orders: Complete blood count.");
        EXPECT_EQ(shown.shown()[0].style, widgets::vbExclamation);
        EXPECT_EQ(shown.shown()[0].title, "Notification");
        EXPECT_EQ(written(), QStringList {});
        EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
        EXPECT_EQ(amounts(), QStringList {"301= 325"});
        EXPECT_FALSE(ws->lstListLaboratory->selected(lineOf(ws->lstListLaboratory, "101")));
        EXPECT_FALSE(ws->lstListLaboratory->isEnabled());
        EXPECT_TRUE(ws->cmdSave->isEnabled());

        save();
        EXPECT_EQ(shown.shown().size(), 1) << "the save asks nothing more";
        EXPECT_EQ(written(), QStringList {"301=325"});

        fixture.connection().execute("DELETE FROM STATION..tbNurseCommunicationFile");
        fixture.connection().execute("DELETE FROM STATION..tbNurseLogBook");
        fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 1");
        ws->reloadHeader();
        ws->Timer1_Timer();
        ws->Form_Initialize();
    }
}

// A visit registered cash by Billing while its orders wait puts every department on cash basis:
// F5 takes the orders out, and a save whose questions were open meanwhile reads the visit again
// under its write lock, sends nothing and takes them out too, each department with its words.
TEST_F(OrderChargesTest, OrdersOfAVisitGoneOnCashBasisLeaveWithTheirDepartments)
{
    price("LB", "101", "A", 300);
    price("US", "301", "A", 275);
    ws->unload();
    ws = &openPatient(QStringLiteral("H007"), QStringLiteral("0007B"));
    const auto registerCash = [this] {
        onSecondWorkstation([] {
            core::db().execute(
                "UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A' WHERE IDNum = '0007B'");
        });
    };
    const QList<Way> cases = waysBillingIsRead(registerCash);
    const QString opening
        = QStringLiteral("The patient's account has been placed under cash basis for ( ");
    const QString advice = QStringLiteral(
        " ) by the Billing Officer. Please advise the patient/watcher to see the Billing staff "
        "immediately for further instructions.\r\n\r\nTaken out of the orders: ");
    for (const Way &c : cases) {
        SCOPED_TRACE(c.name);
        pick(ws->lstListLaboratory, "101");
        pick(ws->lstListUltra, "301");
        ASSERT_EQ(amounts(), (QStringList {"101= 300", "301= 275"}));
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK).answer(widgets::vbOK);
        c.act();
        EXPECT_EQ(shown.texts(),
                  (QStringList {opening + "Laboratory Charges" + advice + "Complete blood count.",
                                opening + "Ultrasound Charges" + advice + "Pelvic ultrasound."}));
        EXPECT_EQ(written(), QStringList {});
        EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
        EXPECT_EQ(amounts(), QStringList {"="});
        EXPECT_FALSE(ws->lstListLaboratory->isEnabled());
        EXPECT_FALSE(ws->lstListUltra->isEnabled());

        fixture.connection().execute("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'B'");
        ws->reloadHeader();
        ws->Timer1_Timer();
        ws->Form_Initialize();
    }
}

// Rows the order windows let in without a price (here an exam with no price row) are not
// refused: only a row that had a price is kept from losing it.
TEST_F(OrderChargesTest, ARowEnteredWithoutAPriceIsSentAsItWasEntered)
{
    fixture.connection().execute("DELETE FROM STATION..tbNurse_ExamAmount WHERE ExamID = '301'");
    pick(ws->lstListUltra, "301");
    ASSERT_EQ(amounts(), QStringList {"301="});
    save();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(written(), QStringList {"301=0"});
}

// Another workstation removes the ultrasound's price, or sets it to 0, while the user validation
// is open: the save reads it again under its write lock, rolls back, and only then refuses the
// row; nothing is written and the other order stays for the next save. Set to 0 before Save is
// pressed, it is refused by the save's checks, before any question.
TEST_F(OrderChargesTest, APriceRemovedOrZeroBeforeTheWriteIsRefused)
{
    const struct
    {
        const char *name;
        const char *change;
        bool duringQuestions;
    } cases[] = {
        {"removed during the questions",
         "DELETE FROM STATION..tbNurse_ExamAmount WHERE ExamID = '301' AND RoomClassID = 'B'",
         true},
        {"set to 0 during the questions",
         "UPDATE STATION..tbNurse_ExamAmount SET Amount = 0 WHERE ExamID = '301'", true},
        {"set to 0 before Save",
         "UPDATE STATION..tbNurse_ExamAmount SET Amount = 0 WHERE ExamID = '301'", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pickBoth();
        const auto change = [this, &c] {
            onSecondWorkstation([&c] { core::db().execute(QString::fromLatin1(c.change)); });
        };
        if (c.duringQuestions) {
            validateAs(QStringLiteral("N001"), change);
            confirmDoctor();
        } else {
            change();
        }
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        ws->cmdSave->click();
        EXPECT_EQ(modal.pending(), 0);
        ASSERT_EQ(shown.shown().size(), 1);
        expectRefusedOnce(shown);
        EXPECT_TRUE(written().isEmpty());
        EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
        EXPECT_FALSE(fixture.connection().inTransaction());
        EXPECT_EQ(amounts(), QStringList {"101= 350"});
        EXPECT_FALSE(ws->lstListUltra->selected(lineOf(ws->lstListUltra, "301")));
        EXPECT_TRUE(ws->cmdSave->isEnabled());

        save();
        EXPECT_EQ(written(), QStringList {"101=350"});

        fixture.connection().execute("DELETE FROM STATION..tbNurseCommunicationFile");
        fixture.connection().execute("DELETE FROM STATION..tbNurseLogBook");
        fixture.connection().execute(
            "DELETE FROM STATION..tbNurse_ExamAmount WHERE ExamID = '301' AND RoomClassID = 'B'");
        price("US", "301", "B", 325);
        ws->Form_Initialize();
    }
}

// An exam whose price for the room's class is 0 would be sent at no charge: picked from the
// workspace's list it is refused before its remarks are asked, its line unchecked, no row
// written. A laboratory profile priced at 0 leaves the profile grid as well.
TEST_F(OrderChargesTest, AnExamPricedAtZeroIsRefusedAtThePick)
{
    fixture.connection().execute(
        "UPDATE STATION..tbNurse_ExamAmount SET Amount = 0 WHERE ExamID = '301'");
    fixture.insert("STATION..LaboratoryExams",
                   {{"Code", "111"},
                    {"Description", "PRENATAL PROFILE"},
                    {"sectioncode", "HEM"},
                    {"Common", "Y"}});
    fixture.insert("BUILD_FILE..tbCoLabProfile",
                   {{"ProfileID", "111"}, {"LabExamID", "101"}, {"SortOrder", 1}});
    price("LB", "111", "B", 0);
    ws->Form_Initialize();
    const struct
    {
        widgets::CheckListBox *list;
        const char *code;
    } picks[] = {{ws->lstListUltra, "301"}, {ws->lstListLaboratory, "111"}};
    for (const auto &p : picks) {
        SCOPED_TRACE(p.code);
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        p.list->setCurrentRow(lineOf(p.list, p.code));
        QTest::keyClick(p.list, Qt::Key_Space);
        ASSERT_EQ(shown.shown().size(), 1);
        expectRefusedOnce(shown);
        EXPECT_EQ(modal.pending(), 0) << "no remarks asked";
        EXPECT_EQ(amounts(), QStringList {"="});
        EXPECT_FALSE(p.list->selected(lineOf(p.list, p.code)));
    }
    EXPECT_EQ(ws->mshflexProfileList->textMatrix(1, 1), QString());
}

} // namespace
