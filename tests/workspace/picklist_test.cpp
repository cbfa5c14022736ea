// Adding exams from the workspace's pick lists and taking them out again: the gates in their
// order, the order row, the price with the international factor, profiles, the Other Departments
// dispatch, and the removal by unchecking, double-click and Delete.
#include "platform/widgets/check_list_box.h"
#include "workspace/exam_price.h"
#include "workspace/frmRemarks.h"
#include "workspace_fixture.h"

#include <QPushButton>
#include <QTest>

using workspace::frmFinal;
using workspace::frmRemarks;

namespace {

// Sets up a small catalogue of laboratory, x-ray, ultrasound and other-department entries, and
// replaces the two hooks that open further windows with ones that write to a log. A test opens the
// workspace, queues the answers to the dialogs it expects, toggles list lines by exam code, and
// then compares the order grid, the check marks and the boxes shown.
class PickListTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        lab("101", "COMPLETE BLOOD COUNT", "HEM", 350);
        lab("103", "BLOOD TYPING", "BB", 200);
        lab("111", "PRENATAL PROFILE", "HEM", 900);
        // Profile 111 contains both 101 and 103, so ordering it together with either one is an
        // overlap.
        for (const char *member : {"101", "103"})
            fixture.insert("BUILD_FILE..tbCoLabProfile",
                           {{"ProfileID", "111"}, {"LabExamID", member}});
        other("STATION..XrayExams", "XR", "201", "CHEST PA", 500);
        // Shares code 101 with the blood count on purpose: anything that looks up an order by code
        // alone would hit the wrong row.
        other("STATION..XrayExams", "XR", "101", "SKULL APL", 450);
        // The negative price means that no price row is written for this exam.
        other("STATION..UltraExams", "US", "301", "PELVIC ULTRASOUND", -1);
        const char *departments[][2]
            = {{"CT SCAN", "CT"}, {"REHABILITATION", "PT"}, {"MRI", "MR"},
               {"CENTRE", "WC"},  {"NEUROLOGY", "NE"},      {"DIALYSIS UNIT", "DU"}};
        for (const auto &d : departments)
            fixture.insert("STATION..OtherExams", {{"ItemName", d[0]}, {"RevenueID", d[1]}});
        // Logs the department and the first seven characters of the trimmed line instead of
        // opening the picker. REHABILITATION is therefore logged as "picker PT REHABIL".
        workspace::hooks().showExamPicker = [this](const QString &dept, const QString &line) {
            opened << "picker " + dept + " " + line.trimmed().left(7);
        };
        // Logs the department and the caption the request window would have been given.
        workspace::hooks().showRequestEntry = [this](const QString &caption, const QString &dept) {
            opened << "request " + dept + " " + caption;
        };
    }

    // A laboratory exam needs an entry in the laboratory's own table, one in the station's pick
    // list and a price for room class B. Unlike other(), this helper writes the price row whatever
    // the amount.
    void lab(const QString &code, const QString &name, const QString &section, double price)
    {
        fixture.insert("BUILD_FILE..tbCoLabExam",
                       {{"LabExamID", code}, {"Description", name}, {"LabSectionID", section}});
        fixture.insert(
            "STATION..LaboratoryExams",
            {{"Code", code}, {"Description", name}, {"sectioncode", section}, {"Common", "Y"}});
        fixture.insert(
            "STATION..tbNurse_ExamAmount",
            {{"DepartmentID", "LB"}, {"RoomClassID", "B"}, {"ExamID", code}, {"Amount", price}});
    }

    void other(const char *catalogue, const QString &dept, const QString &code, const QString &name,
               double price)
    {
        fixture.insert(catalogue, {{"Code", code}, {"Description", name}, {"Common", "Y"}});
        // Zero still writes a row, so a price of 0 and a missing price remain two different cases.
        // Only a negative amount leaves the row out.
        if (price >= 0)
            fixture.insert("STATION..tbNurse_ExamAmount",
                           {{"DepartmentID", dept},
                            {"RoomClassID", "B"},
                            {"ExamID", code},
                            {"Amount", price}});
    }

    // Pairs the visit with its hospital number: A001 belongs to H001, and any other visit is
    // opened under H007. Tests that open the window several times unload it before the next call.
    frmFinal &open(const QString &idNum = "A001")
    {
        return openPatient(idNum == "A001" ? "H001" : "H007", idNum);
    }

    // The code is looked for in the last four characters of the line, trimmed: a line ending in "
    // 101" gives "101". A code longer than four characters can never match, and a missing one
    // gives -1.
    static int lineOf(widgets::CheckListBox *list, const QString &code)
    {
        for (int i = 0; i < list->listCount(); ++i)
            if (list->list(i).right(4).trimmed() == code)
                return i;
        return -1;
    }

    // A click on the line's check box, as the mouse or the space bar gives it.
    static void toggle(widgets::CheckListBox *list, const QString &code)
    {
        // The space key acts on the current line, so the line has to be made current first.
        list->setCurrentRow(lineOf(list, code));
        QTest::keyClick(list, Qt::Key_Space);
    }

    static bool checked(widgets::CheckListBox *list, const QString &code)
    {
        return list->selected(lineOf(list, code));
    }

    // Answers the remarks dialog with Enter (or Escape).
    void remarks(bool enter = true, std::function<void(frmRemarks &)> before = {})
    {
        // Only queues the answer, so it must be called before the toggle that opens the dialog.
        // Both arguments are captured by value because the handler runs after this method has
        // returned. The cast is unchecked: the next dialog to open has to be the remarks dialog.
        modal.then([enter, before](QDialog *d) {
            auto &r = *static_cast<frmRemarks *>(d);
            // Runs while the dialog is open and before it is closed, which lets a test set options
            // that end up in the order row.
            if (before)
                before(r);
            if (enter)
                r.Command1_Click();
            else
                r.cancel();
        });
    }

    // Column 0 is left out, so index 0 of the result is grid column 1. A whole row gives 17 texts.
    static QStringList row(const frmFinal &w, int r)
    {
        QStringList cells;
        for (int c = 1; c < workspace::OrderColumnCount; ++c)
            cells << w.mshflexOrders->textMatrix(r, c);
        return cells;
    }

    // Lists the rows below the header as department/code. An empty grid keeps one blank row, so it
    // gives a single "/" and not an empty list.
    static QStringList codes(const frmFinal &w)
    {
        QStringList list;
        for (int r = 1; r < w.mshflexOrders->rows(); ++r)
            list << w.mshflexOrders->textMatrix(r, workspace::OrderDept) + "/"
                    + w.mshflexOrders->textMatrix(r, workspace::OrderCode);
        return list;
    }

    // What the two hooks logged, in the order of the calls. It stays empty when each click was
    // refused.
    QStringList opened;
};

} // namespace

TEST_F(PickListTest, OrdersWriteWholeRowsFirstIntoRowOneThenAtTheEnd)
{
    frmFinal &w = open();
    // The second option marks the request as urgent: the row gets "Y" and "STAT", where the x-ray
    // ordered below with its option untouched has "N" and an empty text.
    remarks(true, [](frmRemarks &r) { r.Option1[1]->click(); });
    toggle(w.lstListLaboratory, "101");
    const QString labLine = w.lstListLaboratory->list(lineOf(w.lstListLaboratory, "101"));
    // The row also keeps where it came from: the list's name, the line's text and its index. The
    // amount has a leading space in the place of a sign, so 350 is " 350".
    EXPECT_EQ(row(w, 1),
              (QStringList {"LB", "101", "Complete blood count", "1", " 350", "HEM", "Y", "STAT",
                            "lstListLaboratory", labLine,
                            QString::number(lineOf(w.lstListLaboratory, "101")), "0", "0", "0", "0",
                            "", ""}));
    remarks(true, [](frmRemarks &r) { r.chkPortable->setChecked(true); });
    toggle(w.lstListXray, "201");
    // The header and two orders. The test stops here if the second row is missing, since it is
    // read next.
    ASSERT_EQ(w.mshflexOrders->rows(), 3);
    EXPECT_EQ(row(w, 2).mid(0, 9),
              (QStringList {"XR", "201", "Chest pa", "1", " 500", "", "N", "", "lstListXray"}));
    EXPECT_EQ(w.mshflexOrders->textMatrix(2, workspace::OrderPortable), "1");
    EXPECT_TRUE(checked(w.lstListLaboratory, "101"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PickListTest, GatesRunInTheirOrderAndRefuseWithTheirBoxes)
{
    // One refusal and the box it must show. An empty text or an icon of 0 means that this part is
    // not compared.
    struct Case
    {
        const char *name;
        // Runs after the window is open, so the refusal has to come from the state at the click
        // and not from what was loaded at opening.
        std::function<void()> arrange;
        QString text;
        int icon;
        QString title;
    };
    const QList<Case> cases = {
        {"right", [this] { rights("|2|3"); },
         "Sorry, you don't have access right to Request Xray Exams!", widgets::vbInformation,
         "Notification"},
        {"cleared",
         [this] {
             fixture.insert("STATION..tbNurseDepartmentClearance",
                            {{"IDNum", "A001"},
                             {"DepartmentID", "XR"},
                             {"ClearDate", QDateTime(QDate(2024, 3, 9), QTime(9, 0))}});
         },
         "Patient is already cleared by (Xray Department). If you have requests to make, notify "
         "the Billing staff immediately for further instructions.",
         widgets::vbInformation, "Notification"},
        {"discharge notice",
         [this] {
             settings({}, {{"NoRequestingAfterFinalNotice", 1}}, {});
             fixture.insert("STATION..TBNURSEDISCHARGENOTICE",
                            {{"IDNUM", "A001"}, {"RECORDSTATUS", "F"}});
         },
         "Final discharge order was already sent for DELA CRUZ, MARIA SANTOS.\r\n\r\nYou have to "
         "revoke the discharge order to send additional requests.",
         widgets::vbCritical, "Notification"},
        // The flag is read as it stands now, after the header was loaded.
        {"cash basis",
         [this] {
             fixture.connection().execute(
                 "UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = 0 WHERE IDNum = 'A001'");
         },
         "The patient's account has been placed under cash basis for ( Xray Charges ) by the "
         "Billing Officer. Please advise the patient/watcher to see the Billing staff immediately "
         "for further instructions.",
         widgets::vbExclamation, "Notification"},
        {"pending",
         [this] {
             // A request of the day before for the same patient, department and exam. For this
             // case only the number of boxes, the title and the outcome are checked.
             fixture.insert("STATION..tbNurseCommunicationFile",
                            {{"RequestNum", "R1"},
                             {"IDNum", "A001"},
                             {"ItemID", "201"},
                             {"RevenueID", "XR"},
                             {"RequestDate", QDateTime(QDate(2024, 3, 8), QTime(9, 0))}});
         },
         {},
         0,
         "Message "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmFinal &w = open();
        c.arrange();
        // A script of its own for each case, so the count of boxes starts at zero every time. No
        // remarks answer is queued, because the refusal has to come before that dialog.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        toggle(w.lstListXray, "201");
        ASSERT_EQ(shown.shown().size(), 1);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(shown.shown()[0].text, c.text);
        }
        if (c.icon) {
            // The mask keeps only the icon bits of the style. vbInformation is 64, so it compares
            // equal whatever button or default-button bits are added to it.
            EXPECT_EQ(shown.shown()[0].style & 0x70, c.icon);
        }
        EXPECT_EQ(shown.shown()[0].title, c.title);
        EXPECT_FALSE(checked(w.lstListXray, "201"));
        EXPECT_EQ(codes(w), QStringList {"/"});
        // Everything a case may have arranged is put back, the rights, settings, rows and cash
        // flag. Otherwise the next case could be stopped by an earlier gate and show the wrong
        // box.
        w.unload();
        rights(QStringLiteral("|1|2|10|11|12|16|17|18|19|21"));
        settings({}, {}, {});
        for (const char *table :
             {"STATION..tbNurseDepartmentClearance", "STATION..TBNURSEDISCHARGENOTICE",
              "STATION..tbNurseCommunicationFile"})
            fixture.connection().execute(QStringLiteral("DELETE FROM %1").arg(table));
        fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = 1");
    }
}

TEST_F(PickListTest, OneExamIsOneDepartmentAndCode)
{
    frmFinal &w = open();
    remarks();
    toggle(w.lstListLaboratory, "101");
    // The x-ray exam of the same code is another exam.
    remarks();
    toggle(w.lstListXray, "101");
    EXPECT_EQ(codes(w), (QStringList {"LB/101", "XR/101"}));
    // The code is compared without its surrounding spaces, and the department has to match as
    // well: 101 is ordered for LB and XR but not for US.
    EXPECT_TRUE(w.IsExamInOrders("XR", " 101 "));
    EXPECT_FALSE(w.IsExamInOrders("US", "101"));
    // Taking the x-ray back removes its own row, not the laboratory's.
    toggle(w.lstListXray, "101");
    EXPECT_EQ(codes(w), QStringList {"LB/101"});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PickListTest, AKeyboardMoveRunsNoGate)
{
    frmFinal &w = open();
    remarks();
    toggle(w.lstListLaboratory, "101");
    // The rights change once the order is in. Only a click may judge the line again, not a change
    // of the current line.
    rights("|2");
    // Moving onto the checked line and off again: no box, the mark and the row stay.
    w.lstListLaboratory->setListIndex(lineOf(w.lstListLaboratory, "103"));
    w.lstListLaboratory->setListIndex(lineOf(w.lstListLaboratory, "101"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(checked(w.lstListLaboratory, "101"));
    EXPECT_EQ(codes(w), QStringList {"LB/101"});
}

TEST_F(PickListTest, EscapeInTheRemarksWritesNoRowAndUnchecksTheLine)
{
    frmFinal &w = open();
    remarks(false);
    toggle(w.lstListUltra, "301");
    EXPECT_FALSE(checked(w.lstListUltra, "301"));
    EXPECT_EQ(codes(w), QStringList {"/"});
    // The flag lives in the application's shared state and outlasts the dialog. It has to be down
    // again, or the next order could be taken for a cancelled one.
    EXPECT_FALSE(core::app().RemarksEntryResult.Cancelled);
    // The next click orders it.
    remarks();
    toggle(w.lstListUltra, "301");
    EXPECT_TRUE(checked(w.lstListUltra, "301"));
    EXPECT_EQ(codes(w), QStringList {"US/301"});
}

// A closed account refuses the click and the line gets back the mark it had, both ways.
TEST_F(PickListTest, AClosedAccountLeavesTheMarksAsTheyWere)
{
    frmFinal &w = open();
    remarks();
    // Ordered while the account is still open, so that the refusals below meet one line without a
    // mark and one with it.
    toggle(w.lstListXray, "201");
    fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? "
                                 "WHERE IDNum = 'A001'",
                                 {QDateTime(QDate(2024, 3, 9), QTime(11, 0))});
    // One answer for each of the two clicks. Neither reaches the remarks dialog, so nothing is
    // queued for it.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    toggle(w.lstListLaboratory, "101");
    toggle(w.lstListXray, "201");
    ASSERT_EQ(boxes.shown().size(), 2);
    for (const auto &box : boxes.shown())
        EXPECT_TRUE(box.text.startsWith("The patient's account has already been closed."));
    EXPECT_FALSE(checked(w.lstListLaboratory, "101"));
    EXPECT_TRUE(checked(w.lstListXray, "201"));
    EXPECT_EQ(codes(w), QStringList {"XR/201"});
}

TEST_F(PickListTest, PriceWithAndWithoutTheInternationalFactor)
{
    struct Case
    {
        bool allow;
        bool international;
        const char *list; // "LB" or "US"
        QString amount;
    };
    // The factor applies only when the setting allows it and the patient is international: 350
    // becomes 385, a tenth more. That text has no leading space, unlike the plain " 350".
    const Case cases[] = {
        {false, true, "LB", " 350"},
        {true, false, "LB", " 350"},
        {true, true, "LB", "385"},
        // No price row: AMOUNT stays empty, with or without the factor.
        {false, false, "US", ""},
        {true, true, "US", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.allow ? " allowed" : "")
                     + (c.international ? " intl" : ""));
        settings({}, {},
                 c.allow ? QVariantMap {{"DRAllowInternationalRate", "1"}} : QVariantMap {});
        // Cleared for every case, because a row left by an international case would make the next
        // patient international too.
        fixture.connection().execute("DELETE FROM PATIENT_DATA..tbPatientInternational");
        if (c.international)
            fixture.insert("PATIENT_DATA..tbPatientInternational",
                           {{"IDNum", "A001"}, {"isInternational", "Y"}});
        frmFinal &w = open();
        remarks();
        if (QString(c.list) == "LB")
            toggle(w.lstListLaboratory, "101");
        else
            toggle(w.lstListUltra, "301");
        EXPECT_EQ(w.mshflexOrders->textMatrix(1, workspace::OrderAmount), c.amount);
        w.unload();
    }
    // Zero still gives a text, unlike a missing price. For a negative number the minus takes the
    // place of the leading space.
    EXPECT_EQ(workspace::amountText(0), " 0");
    EXPECT_EQ(workspace::amountText(-12.5), "-12.5");
    // The input is an amount as the grid holds it, leading space included: 1234.5 and a tenth more
    // is 1357.95.
    EXPECT_EQ(workspace::internationalAmountText(" 1234.5"), "1357.95");
}

TEST_F(PickListTest, RemovalByUncheckDoubleClickAndDelete)
{
    frmFinal &w = open();
    remarks(true, [](frmRemarks &r) { r.chkPortable->setChecked(true); });
    toggle(w.lstListXray, "201");
    // The only row is emptied whole, AMOUNT and the portable cell included.
    toggle(w.lstListXray, "201");
    EXPECT_EQ(row(w, 1), QStringList(17, QString()));
    remarks();
    toggle(w.lstListLaboratory, "101");
    remarks();
    toggle(w.lstListXray, "201");
    remarks();
    toggle(w.lstListUltra, "301");
    EXPECT_EQ(codes(w), (QStringList {"LB/101", "XR/201", "US/301"}));
    // The double-click acts on the grid's current row, here the x-ray. Its removal moves the
    // ultrasound up from row 3 to row 2.
    w.mshflexOrders->setRow(2);
    w.mshflexOrders_DblClick();
    EXPECT_FALSE(checked(w.lstListXray, "201"));
    EXPECT_EQ(codes(w), (QStringList {"LB/101", "US/301"}));
    w.mshflexOrders->setRow(1);
    w.cmdDelete->click();
    EXPECT_FALSE(checked(w.lstListLaboratory, "101"));
    // Row 1 again, because the ultrasound moved up when the laboratory row was deleted.
    w.mshflexOrders->setRow(1);
    w.cmdDelete->click();
    EXPECT_FALSE(checked(w.lstListUltra, "301"));
    EXPECT_EQ(row(w, 1), QStringList(17, QString()));
    // On the empty grid nothing changes.
    w.cmdDelete->click();
    // The header and one blank row are the least the grid holds, so deleting from an empty grid
    // must not shrink it.
    EXPECT_EQ(w.mshflexOrders->rows(), 2);
    // A row without a list (the request entry window's) touches no list.
    w.mshflexOrders->setTextMatrix(1, workspace::OrderDept, "MR");
    w.mshflexOrders->setTextMatrix(1, workspace::OrderCode, "M01");
    w.mshflexOrders->setRow(1);
    w.mshflexOrders_DblClick();
    EXPECT_EQ(codes(w), QStringList {"/"});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PickListTest, AProfileDisplacesItsMembersOnlyOnceItsRemarksAreIn)
{
    frmFinal &w = open();
    remarks();
    toggle(w.lstListLaboratory, "101");
    remarks();
    toggle(w.lstListXray, "101");
    // The overlap is told first; Escape leaves the member ordered and the profile grid empty.
    boxes.answer(widgets::vbOK);
    // Both answers are queued before the click: the box about the overlap comes first, the remarks
    // dialog after it.
    remarks(false);
    toggle(w.lstListLaboratory, "111");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              "The Exam COMPLETE BLOOD COUNT in the ORDER LIST is included "
              "in this Profile(PRENATAL PROFILE)");
    // The member is given up only when the profile's remarks are accepted, so Escape leaves the
    // orders exactly as they were.
    EXPECT_EQ(codes(w), (QStringList {"LB/101", "XR/101"}));
    EXPECT_TRUE(w.mshflexProfileList->textMatrix(1, 1).isEmpty());
    EXPECT_FALSE(checked(w.lstListLaboratory, "111"));
    // Ordered again with Enter: the laboratory member goes, the x-ray of the same code stays.
    boxes.answer(widgets::vbOK);
    remarks();
    toggle(w.lstListLaboratory, "111");
    // The laboratory's 101 is removed and the profile added at the end, which leaves the x-ray in
    // front.
    EXPECT_EQ(codes(w), (QStringList {"XR/101", "LB/111"}));
    EXPECT_FALSE(checked(w.lstListLaboratory, "101"));
    // A member on its own is refused now.
    boxes.answer(widgets::vbOK);
    // No remarks answer is queued, as a member of an ordered profile is refused before that
    // dialog.
    toggle(w.lstListLaboratory, "103");
    EXPECT_EQ(boxes.shown().last().text,
              "This Exam BLOOD TYPING is included in this Profile(PRENATAL PROFILE)");
    EXPECT_FALSE(checked(w.lstListLaboratory, "103"));
    // Taking the profile back frees its members.
    toggle(w.lstListLaboratory, "111");
    EXPECT_EQ(codes(w), QStringList {"XR/101"});
    EXPECT_TRUE(w.mshflexProfileList->textMatrix(1, 1).isEmpty());
    remarks();
    toggle(w.lstListLaboratory, "103");
    EXPECT_EQ(codes(w), (QStringList {"XR/101", "LB/103"}));
}

TEST_F(PickListTest, OtherDepartmentsOpenPickersAndTheRequestWindow)
{
    frmFinal &w = open();
    widgets::CheckListBox *others = w.lstListOthers;
    // CT and PT open the exam picker, the other four the request window. The log is compared as a
    // whole, so the order of the clicks counts.
    for (const char *code : {"CT", "PT", "MR", "WC", "NE", "DU"})
        toggle(others, code);
    EXPECT_EQ(
        opened,
        (QStringList {"picker CT CT SCAN", "picker PT REHABIL", "request MR MRI Request Entry",
                      "request WC Centre for Women Request Entry", "request NE NEUROLOGY",
                      "request DU DIALYSIS UNIT"}));
    // These lines only open another window, so no mark may stay behind once it has been called.
    EXPECT_EQ(others->selCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PickListTest, OtherDepartmentsRefusals)
{
    frmFinal &w = open();
    widgets::CheckListBox *others = w.lstListOthers;
    // Each department is refused for a different reason: CT by its cash flag, DU by its clearance.
    // The boxes therefore also show that each line is judged by its own department.
    fixture.connection().execute(
        "UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 0 WHERE IDNum = 'A001'");
    fixture.insert("STATION..tbNurseDepartmentClearance",
                   {{"IDNum", "A001"},
                    {"DepartmentID", "DU"},
                    {"ClearDate", QDateTime(QDate(2024, 3, 9), QTime(9, 0))}});
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    toggle(others, "CT");
    toggle(others, "DU");
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text,
              "The patient's account has been placed under cash basis for ( CT Scan Charges ) by "
              "the Billing Officer. Please advise the patient/watcher to see the Billing staff "
              "immediately for further instructions.");
    EXPECT_EQ(boxes.shown()[1].text,
              "Patient is already cleared by (DIALYSIS UNIT Department). If you have requests to "
              "make, notify the Billing staff immediately for further instructions.");
    // A closed account stops the click with its own box; the line keeps the click's mark.
    fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? "
                                 "WHERE IDNum = 'A001'",
                                 {QDateTime(QDate(2024, 3, 9), QTime(11, 0))});
    boxes.answer(widgets::vbOK);
    toggle(others, "MR");
    EXPECT_TRUE(boxes.shown().last().text.startsWith("The patient's account has already been "
                                                     "closed."));
    // This differs from the exam lists, where a closed account gives the line back the mark it had
    // before the click.
    EXPECT_TRUE(checked(others, "MR"));
    // None of the three clicks got as far as a picker or a request window.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PickListTest, AnOutpatientPassesThePickerCashGate)
{
    frmFinal &w = open("0007B");
    // The shared admission holds another patient's refused flags; the visit is not judged by
    // them.
    fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPT = 0");
    toggle(w.lstListOthers, "PT");
    EXPECT_EQ(opened, QStringList {"picker PT REHABIL"});
    EXPECT_TRUE(boxes.shown().isEmpty());
}
