// Orders kept while the patient moved to a room of another class: every kind of row is priced
// again as its writer prices it (the workspace's list, an exam picker, the request entry
// window), a request row without a price for the new class leaves the grid as the window would
// refuse it, and the next save sends the new prices.
#include "../workspace/save_orders_fixture.h"
#include "orders/exam_pickers.h"
#include "orders/orders_hooks.h"
#include "platform/widgets/check_list_box.h"
#include "workspace/frmRemarks.h"

#include <QTest>

namespace {

class RoomMoveTest : public SaveOrdersTest
{
protected:
    void SetUp() override
    {
        SaveOrdersTest::SetUp();
        orders::installExamPickerHooks();
        orders::installOrderPricingHook();
        ward.room(QStringLiteral("W-201"), QStringLiteral("WARD2"), {{"RoomClassID", "C"}});
        fixture.insert("STATION..LaboratoryExams",
                       {{"Code", "101"},
                        {"Description", "COMPLETE BLOOD COUNT"},
                        {"sectioncode", "HEM"},
                        {"Common", "Y"}});
        fixture.insert("STATION..CTExams", {{"Code", "11"}, {"Description", "CT HEAD"}});
        fixture.insert("STATION..OtherExams", {{"ItemName", "CT SCAN"}, {"RevenueID", "CT"}});
        for (const auto &[dept, code, b, c] :
             {std::tuple {"LB", "101", 350, 420}, std::tuple {"CT", "11", 500, 650}})
            for (const auto &[roomClass, amount] : {std::pair {"B", b}, std::pair {"C", c}})
                fixture.insert("STATION..tbNurse_ExamAmount",
                               {{"DepartmentID", dept},
                                {"RoomClassID", roomClass},
                                {"ExamID", code},
                                {"Amount", amount}});
        // The request entry window's exams: rates of the look-up records, one without a rate C.
        fixture.insert(
            "BUILD_FILE..tbCoXrayExam",
            {{"XrayExamID", "CXR"}, {"Description", "CHEST PA"}, {"RateB", 300}, {"RateC", 450}});
        fixture.insert("BUILD_FILE..tbCoXrayExam",
                       {{"XrayExamID", "SKL"}, {"Description", "SKULL APL"}, {"RateB", 200}});
        fixture.insert("BUILD_FILE..tbCoUltraExam",
                       {{"UltraExamID", "PELV"},
                        {"Description", "PELVIC ULTRASOUND"},
                        {"RateB", 400},
                        {"RateC", 500}});
        ws->Form_Initialize();
    }

    static int lineOf(widgets::CheckListBox *list, const QString &code)
    {
        for (int i = 0; i < list->listCount(); ++i)
            if (list->list(i).right(4).trimmed() == code)
                return i;
        return -1;
    }

    // A click on the line's check box, with the remarks dialog answered by Enter.
    void pick(widgets::CheckListBox *list, const QString &code)
    {
        modal.then([](QDialog *d) { static_cast<workspace::frmRemarks *>(d)->Command1_Click(); });
        list->setCurrentRow(lineOf(list, code));
        QTest::keyClick(list, Qt::Key_Space);
    }

    // A row as the request entry window hands it over: no list.
    void requestRow(const QString &dept, const QString &code, const QString &qty,
                    const QString &amount)
    {
        workspace::OrderRow row;
        row[workspace::OrderDept] = dept;
        row[workspace::OrderCode] = code;
        row[workspace::OrderDescription] = code;
        row[workspace::OrderQty] = qty;
        row[workspace::OrderAmount] = amount;
        row[workspace::OrderStat] = QStringLiteral("N");
        row[workspace::OrderMorningPickup] = QStringLiteral("0");
        ws->writeOrderRow(row);
    }

    QStringList amounts() const
    {
        QStringList cells;
        for (int r = 1; r < ws->mshflexOrders->rows(); ++r)
            cells << ws->mshflexOrders->textMatrix(r, workspace::OrderCode) + '='
                    + ws->mshflexOrders->textMatrix(r, workspace::OrderAmount);
        return cells;
    }
};

} // namespace

TEST_F(RoomMoveTest, KeptOrdersArePricedForTheNewRoomClassBeforeTheyAreSaved)
{
    pick(ws->lstListLaboratory, "101");
    modal.then([this](QDialog *d) {
        auto &picker = *static_cast<orders::ExamPicker *>(d);
        pick(picker.lstList, "11");
        picker.cmdExit->click();
    });
    ws->lstListOthers->setCurrentRow(lineOf(ws->lstListOthers, "CT"));
    QTest::keyClick(ws->lstListOthers, Qt::Key_Space);
    requestRow("XR", "CXR", "1", "300");
    requestRow("XR", "SKL", "1", "200");
    requestRow("US", "PELV", "2", "800");
    ASSERT_EQ(amounts(), (QStringList {"101= 350", "11= 500", "CXR=300", "SKL=200", "PELV=800"}));

    // Another workstation moves the patient to a room of class C.
    onSecondWorkstation([] {
        core::db().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'W-201' "
                           "WHERE IDNum = 'A001'");
    });
    boxes.answer(widgets::vbOK);
    ws->cmdSave->click();
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    ASSERT_TRUE(ws->headerPending());
    boxes.answer(widgets::vbOK);
    ws->Timer1_Timer();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.texts()[0], "Patient is transfered to room W-201  -WARD2");
    EXPECT_EQ(boxes.texts()[1], "Cannot charge examination with Zero(0) amount.");
    EXPECT_EQ(boxes.shown()[1].style, widgets::vbExclamation);
    EXPECT_EQ(boxes.shown()[1].title, "Notification");
    EXPECT_EQ(amounts(), (QStringList {"101= 420", "11= 650", "CXR=450", "PELV=1000"}));

    save();
    EXPECT_EQ(boxes.shown().size(), 2);
    QStringList written;
    data::Recordset rs = fixture.connection().open(
        "SELECT ItemID, Amount FROM STATION..tbNurseCommunicationFile ORDER BY RequestID");
    for (; !rs.eof(); rs.moveNext())
        written << rs.text("ItemID") + '=' + rs.field("Amount").toString();
    EXPECT_EQ(written, (QStringList {"101=420", "11=650", "CXR=450", "PELV=1000"}));
}
