// The six department exam pickers as one table: their designs, the row each writes (price, rate
// F, audiometry's differences), the gates, unchecking and removal, and the close button.
#include "../workspace/workspace_fixture.h"
#include "orders/exam_pickers.h"
#include "orders/orders_hooks.h"
#include "platform/widgets/check_list_box.h"
#include "support/waiting.h"
#include "workspace/frmRemarks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using orders::ExamPicker;
using workspace::frmFinal;
using workspace::frmRemarks;

namespace {

// One department's picker as the tests expect it. windowClass, caption, list, close and
// closeCaption are compared with the live window, while catalogue, table and key name where SetUp
// writes its exams and its rate F. A null table means the department has no rate F row.
struct Member
{
    const char *windowClass, *caption, *dept, *list, *close, *closeCaption, *catalogue, *table,
        *key;
    bool movable;
};

// The order matters: several tests take members[0] as audiometry and members[1] as CT, and the
// tests that loop over the table number the order rows by position, so audiometry lands in row 1
// and CT in row 2. Add a new department at the end.
const Member members[] = {
    {.windowClass = "frmAudio",
     .caption = "Audiometry Examinations",
     .dept = "AU",
     .list = "lstListAudio",
     .close = "cmdAUexit",
     .closeCaption = "&Close",
     .catalogue = "STATION..AudioExams",
     .table = nullptr,
     .key = nullptr,
     .movable = false},
    {.windowClass = "frmCTfile",
     .caption = "CT Scan Examinations",
     .dept = "CT",
     .list = "lstListCT",
     .close = "cmdCTExit",
     .closeCaption = "&Close",
     .catalogue = "STATION..CTExams",
     .table = "BUILD_FILE..tbCoCTExam",
     .key = "CTExamID",
     .movable = false},
    {.windowClass = "frmNuclear",
     .caption = "Nuclear Medicine Examinations",
     .dept = "NU",
     .list = "lstListNuclear",
     .close = "cmdNUexit",
     .closeCaption = "&Close",
     .catalogue = "STATION..NuclearExams",
     .table = "BUILD_FILE..tbCoNucExam",
     .key = "NucExamID",
     .movable = false},
    {.windowClass = "frmPTFile",
     .caption = "PTExaminations",
     .dept = "PT",
     .list = "lstListPT",
     .close = "cmdPTExit",
     .closeCaption = "&Close",
     .catalogue = "STATION..PTExams",
     .table = "BUILD_FILE..tbCoPTExam",
     .key = "PTExamID",
     .movable = false},
    {.windowClass = "frmRTfile",
     .caption = "Pulmonary Examinations",
     .dept = "PA",
     .list = "lstListRTS",
     .close = "cmdRTExit",
     .closeCaption = "&Exit",
     .catalogue = "STATION..RTSExams",
     .table = "BUILD_FILE..tbCoRTSExam",
     .key = "RTSExamID",
     .movable = true},
    {.windowClass = "frmHeart",
     .caption = "Heart Station Examinations",
     .dept = "HS",
     .list = "lstListHS",
     .close = "cmdHSexit",
     .closeCaption = "&Close",
     .catalogue = "STATION..HSExams",
     .table = "BUILD_FILE..tbCoHSExam",
     .key = "HSExamID",
     .movable = false},
};

// Seeds the same small catalogue for all six departments and holds the helpers that work the
// pickers through scripted dialogs. A modal window blocks the call that opens it, so each helper
// queues its dialog handler before the key press that opens the window.
class PickerTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through its fixture. They all
        // have to be in before a test calls openPatient, since the workspace fills the pickers as
        // it initialises.
        WorkspaceTest::SetUp();
        orders::installExamPickerHooks();
        for (const Member &m : members) {
            // Two exams per department, 11 and 12, described for CT as "EXAM CT 11" and "EXAM CT
            // 12". Two lines are the least that let a test move between lines and tell one mark
            // from another.
            for (const char *code : {"11", "12"})
                fixture.insert(
                    m.catalogue,
                    {{"Code", code}, {"Description", QString("EXAM %1 %2").arg(m.dept, code)}});
            // Only exam 11 gets a price, 500 for room class B. Exam 12 has no price row, and
            // picking it still writes an order; that differs from a price of 0, which is refused.
            fixture.insert("STATION..tbNurse_ExamAmount",
                           {{"DepartmentID", m.dept},
                            {"RoomClassID", "B"},
                            {"ExamID", "11"},
                            {"Amount", 500}});
            // Rate F is 400, different from the 500 above, so the amount written shows which of
            // the two was used. Audiometry has no table and is skipped.
            if (m.table)
                fixture.insert(m.table, {{m.key, "11"}, {"rateF", 400}});
            // Gives the Other Departments list a line for the department. The code in RevenueID is
            // what toggle looks for when throughOthers opens the picker.
            fixture.insert("STATION..OtherExams",
                           {{"ItemName", QString("DEPARTMENT ") + m.dept}, {"RevenueID", m.dept}});
        }
    }

    // The result is dereferenced directly, so the department has to be one that examPicker knows.
    static ExamPicker &picker(const Member &m) { return *orders::examPicker(m.dept); }

    // Finds a line by the code at its end: the last four characters, trimmed, must equal the code.
    // A line ending in two blanks and "11" matches "11", but one ending in "CT 11" does not,
    // because "T 11" is left. Returns -1 when no line matches.
    static int lineOf(widgets::CheckListBox *list, const QString &code)
    {
        for (int i = 0; i < list->listCount(); ++i)
            if (list->list(i).right(4).trimmed() == code)
                return i;
        return -1;
    }

    // Ticks or unticks a line the way a user does, with Space on the current line, so the list's
    // own handling runs. The code must be in the list, as lineOf's -1 is passed on unchecked. When
    // the pick opens a dialog, its handler has to be queued before this call.
    static void toggle(widgets::CheckListBox *list, const QString &code)
    {
        list->setCurrentRow(lineOf(list, code));
        QTest::keyClick(list, Qt::Key_Space);
    }

    // Opens the picker from the Other Departments list; `drive` acts in it, then it is closed.
    void throughOthers(frmFinal &w, const Member &m, std::function<void(ExamPicker &)> drive)
    {
        // Queued before the toggle below, which opens the picker and returns only once it is
        // closed. Whatever drive queues in turn serves the dialogs opened from inside the picker.
        modal.then([drive](QDialog *d) {
            auto &p = *static_cast<ExamPicker *>(d);
            drive(p);
            // Without this click the picker would stay open and the toggle that opened it would
            // not return.
            p.cmdExit->click();
        });
        toggle(w.lstListOthers, m.dept);
    }

    // Queues the answer to the next remarks dialog, so call it just before the pick that asks for
    // remarks. If the pick is refused and no dialog opens, the answer stays queued, which the
    // checks on modal.pending() bring to light.
    void remarks(bool enter = true)
    {
        modal.then([enter](QDialog *d) {
            auto &r = *static_cast<frmRemarks *>(d);
            // This option is the one that gives the remark "STAT" and, outside audiometry, the "Y"
            // in the stat column.
            r.Option1[1]->click();
            enter ? r.Command1_Click() : r.cancel();
        });
    }

    // The pick was refused with one warning box of `text`.
    static void expectOneWarning(const widgets::MsgBoxScript &script, const char *text)
    {
        // Guards the indexing below when no box was shown. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, text);
        EXPECT_EQ(script.shown()[0].style, widgets::vbExclamation);
        EXPECT_EQ(script.shown()[0].title, "Notification");
    }

    // Row 0 is the heading. An empty grid already has a blank row 1, which the first order fills,
    // so n orders make n + 1 rows.
    static QString cell(const frmFinal &w, int row, int col)
    {
        return w.mshflexOrders->textMatrix(row, col);
    }
};

} // namespace

TEST_F(PickerTest, SixPickersOneDesign)
{
    frmFinal &w = openPatient("H001", "A001");
    for (const Member &m : members) {
        SCOPED_TRACE(m.windowClass);
        ExamPicker &p = picker(m);
        // The meta-object gives the name with its namespace; the part after the last "::" is
        // compared.
        EXPECT_EQ(QString(p.metaObject()->className()).section("::", -1), m.windowClass);
        // Filled and loaded hidden by the workspace's initialisation.
        EXPECT_TRUE(p.isLoaded());
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(p.lstList->listCount(), 2);
        EXPECT_EQ(p.windowTitle(), m.caption);
        EXPECT_EQ(p.cmdExit->objectName(), m.close);
        EXPECT_EQ(p.cmdExit->text(), m.closeCaption);
        EXPECT_EQ(p.lstList->objectName(), m.list);
        // The window style says "not movable" while the table says "movable", hence the negation.
        // Only the frmRTfile entry is movable.
        EXPECT_EQ(bool(p.styles() & widgets::NotMovable), !m.movable);
        EXPECT_EQ(p.lstList->font().family(), "Courier New");
    }
    (void)w;
}

TEST_F(PickerTest, EachPickerWritesItsRowAndCloseUnchecksTheDepartment)
{
    frmFinal &w = openPatient("H001", "A001");
    // Orders pile up in one grid across the loop, so the nth department is expected in row n.
    int row = 0;
    for (const Member &m : members) {
        SCOPED_TRACE(m.windowClass);
        // Audiometry writes neither an amount nor a stat mark, even though its remark is still
        // "STAT".
        const bool audio = QString(m.dept) == "AU";
        QString line;
        throughOthers(w, m, [&](ExamPicker &p) {
            EXPECT_EQ(p.txtDept->text().right(2), m.dept);
            remarks();
            toggle(p.lstList, "11");
            // Keeps the whole text of the picked line, to be compared with the string column of
            // the order row.
            line = p.lstList->list(lineOf(p.lstList, "11"));
        });
        ++row;
        // Stops the test if the row is missing, since the checks below read its cells.
        ASSERT_EQ(w.mshflexOrders->rows(), row + 1);
        EXPECT_EQ(cell(w, row, workspace::OrderDept), m.dept);
        EXPECT_EQ(cell(w, row, workspace::OrderCode), "11");
        // The catalogue's capitals become a sentence: "EXAM CT 11" is written as "Exam ct 11".
        EXPECT_EQ(cell(w, row, workspace::OrderDescription),
                  QString("Exam %1 11").arg(QString(m.dept).toLower()));
        // An amount taken straight from a price carries a leading blank, so 500 is expected as "
        // 500".
        EXPECT_EQ(cell(w, row, workspace::OrderAmount), audio ? "" : " 500");
        EXPECT_EQ(cell(w, row, workspace::OrderStat), audio ? "" : "Y");
        EXPECT_EQ(cell(w, row, workspace::OrderRemarks), "STAT");
        EXPECT_EQ(cell(w, row, workspace::OrderList), m.list);
        EXPECT_EQ(cell(w, row, workspace::OrderString), line);
        EXPECT_EQ(cell(w, row, workspace::OrderSpecimen), "0");
        EXPECT_EQ(cell(w, row, workspace::OrderPortable), "");
        // The exam keeps its mark after the picker closes, while the department's own line is
        // unticked again and can open the picker another time.
        EXPECT_TRUE(picker(m).lstList->selected(lineOf(picker(m).lstList, "11")));
        EXPECT_EQ(w.lstListOthers->selCount(), 0);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Every picker is worked from the keyboard: it opens with the keyboard in its list and the first
// exam current, Up and Down move, Space ticks the current exam (its remarks, its row), and
// Enter closes the picker. A picker once opened with no exam current, where Down and Space
// ticked nothing and Tab then Space closed it.
TEST_F(PickerTest, EveryPickerIsWorkedFromTheKeyboard)
{
    frmFinal &w = openPatient("H001", "A001");
    mdi.show();
    // Focus and key handling depend on an active window, so the main window has to be active
    // before a picker opens.
    ASSERT_TRUE(testsupport::waitUntil([&] { return mdi.isActiveWindow(); }));
    int row = 0;
    for (const Member &m : members) {
        SCOPED_TRACE(m.windowClass);
        // The first opening orders exam 12. The second only looks: the mark must still be there,
        // and closing with Enter must not add another row.
        for (int opening = 0; opening < 2; ++opening) {
            modal.then([&](QDialog *d) {
                auto &p = *static_cast<ExamPicker *>(d);
                ASSERT_TRUE(testsupport::waitUntil([&] { return p.isActiveWindow(); }));
                EXPECT_EQ(QApplication::focusWidget(), p.lstList);
                EXPECT_EQ(p.lstList->listIndex(), 0);
                if (opening == 0) {
                    // With two lines the index goes 0, 1, 0, 1. Ending on 1 takes both a working
                    // Down and a working Up, as Down alone would not show that Up moves.
                    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
                        QTest::keyClick(QApplication::focusWidget(), key);
                    EXPECT_EQ(p.lstList->listIndex(), 1);
                    remarks();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                }
                EXPECT_TRUE(p.lstList->selected(lineOf(p.lstList, "12")));
                // To the list itself: offscreen no window manager hands the activation back to
                // the picker after the remarks dialog.
                QTest::keyClick(p.lstList, Qt::Key_Return);
                EXPECT_FALSE(p.isVisible()) << "Enter closes the picker";
                // Closes the picker by its button if Enter failed, so the test reports the failure
                // instead of hanging in an open modal window.
                if (p.isVisible())
                    p.cmdExit->click();
            });
            toggle(w.lstListOthers, m.dept);
        }
        ++row;
        ASSERT_EQ(w.mshflexOrders->rows(), row + 1);
        EXPECT_EQ(cell(w, row, workspace::OrderDept), m.dept);
        EXPECT_EQ(cell(w, row, workspace::OrderCode), "12");
    }
    // Every queued handler was used, so each remarks dialog did open.
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(PickerTest, RateFAndTheInternationalFactor)
{
    struct Case
    {
        bool special, international;
        QString amount, audio;
    };
    // Base price 500, rate F 400. Special alone gives 400, international alone 500 x 1.1 = 550,
    // and both together 400 x 1.1 = 440. The raised amounts are written without the leading blank.
    // Audiometry stays empty in each case.
    const Case cases[]
        = {{true, false, " 400", ""}, {false, true, "550", ""}, {true, true, "440", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.special) + std::to_string(c.international));
        // The cases share one database, so the flags of the case before are cleared first.
        fixture.connection().execute("DELETE FROM PATIENT_DATA..tbPatientSpecialRate");
        fixture.connection().execute("DELETE FROM PATIENT_DATA..tbPatientInternational");
        if (c.special)
            fixture.insert("PATIENT_DATA..tbPatientSpecialRate",
                           {{"IDNum", "A001"}, {"isSpecial", "1"}});
        if (c.international)
            fixture.insert("PATIENT_DATA..tbPatientInternational",
                           {{"IDNum", "A001"}, {"isInternational", "Y"}});
        // The setting is on in every case, also for the patient who is not international, whose
        // 400 must stay unraised.
        settings({}, {}, {{"DRAllowInternationalRate", "1"}});
        frmFinal &w = openPatient("H001", "A001");
        // CT goes first, so its amount is in row 1 and audiometry's in row 2.
        for (const Member &m : {members[1], members[0]}) {
            throughOthers(w, m, [&](ExamPicker &p) {
                remarks();
                toggle(p.lstList, "11");
            });
        }
        EXPECT_EQ(cell(w, 1, workspace::OrderAmount), c.amount);
        EXPECT_EQ(cell(w, 2, workspace::OrderAmount), c.audio);
        // Unloads the workspace so that the next case opens the patient anew with its own flags.
        w.unload();
    }
}

TEST_F(PickerTest, UncheckingAndRemovalFollowTheRows)
{
    frmFinal &w = openPatient("H001", "A001");
    for (const Member &m : {members[0], members[1]}) {
        SCOPED_TRACE(m.windowClass);
        // The only row is emptied whole when its line is unchecked: audiometry from column 0.
        w.mshflexOrders->setTextMatrix(1, 0, "x");
        // One remarks answer for two toggles: the second one unticks the line and asks nothing.
        throughOthers(w, m, [&](ExamPicker &p) {
            remarks();
            toggle(p.lstList, "11");
            toggle(p.lstList, "11");
        });
        EXPECT_EQ(cell(w, 1, 0), QString(m.dept) == "AU" ? "" : "x");
        for (int c = 1; c < workspace::OrderColumnCount; ++c)
            EXPECT_EQ(cell(w, 1, c), "") << c;
    }
    // A row removed in the workspace unchecks the picker's line, seen at its next showing.
    const Member &ct = members[1];
    // Exam 12 is ordered first and so takes row 1; exam 11 follows in row 2. Each pick gets its
    // own remarks answer.
    throughOthers(w, ct, [&](ExamPicker &p) {
        remarks();
        toggle(p.lstList, "12");
        remarks();
        toggle(p.lstList, "11");
    });
    // The double-click acts on the current row, so row 1 with exam 12 goes and exam 11 moves up
    // into its place.
    w.mshflexOrders->setRow(1);
    w.mshflexOrders_DblClick();
    ExamPicker &p = picker(ct);
    EXPECT_FALSE(p.lstList->selected(lineOf(p.lstList, "12")));
    EXPECT_TRUE(p.lstList->selected(lineOf(p.lstList, "11")));
    EXPECT_EQ(cell(w, 1, workspace::OrderCode), "11");
    // Back to the patient list unloads the pickers with the workspace.
    w.unload();
    EXPECT_FALSE(p.isLoaded());
}

TEST_F(PickerTest, GatesEscapeAndKeyboardMoves)
{
    frmFinal &w = openPatient("H001", "A001");
    const Member &ct = members[1];
    // An earlier CT request of exam 12 for this patient, which makes picking 12 bring up the
    // pending message. Exam 11 has none and stays free to order.
    fixture.insert("STATION..tbNurseCommunicationFile",
                   {{"RequestNum", "R1"},
                    {"IDNum", "A001"},
                    {"ItemID", "12"},
                    {"RevenueID", "CT"},
                    {"RequestDate", QDateTime(QDate(2024, 3, 8), QTime(9, 0))}});
    boxes.answer(widgets::vbOK);
    throughOthers(w, ct, [&](ExamPicker &p) {
        // Pending: its box, no remarks dialog, the line unchecked.
        toggle(p.lstList, "12");
        EXPECT_FALSE(p.lstList->selected(lineOf(p.lstList, "12")));
        // Escape: no row, and no mark without a row.
        remarks(false);
        toggle(p.lstList, "11");
        EXPECT_FALSE(p.lstList->selected(lineOf(p.lstList, "11")));
        // The cancel flag has to be cleared again, otherwise the next pick could be taken as
        // cancelled too.
        EXPECT_FALSE(core::app().RemarksEntryResult.Cancelled);
        EXPECT_EQ(cell(w, 1, workspace::OrderDept), "");
        // Ordered with Enter; a keyboard move onto the checked line runs nothing.
        remarks();
        toggle(p.lstList, "11");
        // Moves to the other line and back, so that landing on the ticked line is a real change of
        // the current line.
        p.lstList->setListIndex(lineOf(p.lstList, "12"));
        p.lstList->setListIndex(lineOf(p.lstList, "11"));
        EXPECT_TRUE(p.lstList->selected(lineOf(p.lstList, "11")));
    });
    // Only the pending exam showed a box; cancelling the remarks and moving through the list
    // showed none.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "Message ");
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("The same exam had been requested at..."));
    EXPECT_EQ(w.mshflexOrders->rows(), 2);
    EXPECT_EQ(cell(w, 1, workspace::OrderCode), "11");
    EXPECT_EQ(modal.pending(), 0);
}

// An exam the request entry window ordered is refused as in the workspace's lists: its box, no
// second row, and the line keeps no mark that no row of its own stands for.
TEST_F(PickerTest, AnExamOrderedThroughTheRequestWindowIsRefused)
{
    frmFinal &w = openPatient("H001", "A001");
    const Member &ct = members[1];
    // Written straight to the grid with no list name, so the row belongs to none of the picker's
    // own lines.
    workspace::OrderRow row;
    row[workspace::OrderDept] = "CT";
    row[workspace::OrderCode] = "11";
    row[workspace::OrderDescription] = "CT HEAD";
    row[workspace::OrderQty] = "1";
    w.writeOrderRow(row);
    boxes.answer(widgets::vbOK);
    throughOthers(w, ct, [&](ExamPicker &p) {
        toggle(p.lstList, "11");
        EXPECT_FALSE(p.lstList->selected(lineOf(p.lstList, "11")));
    });
    expectOneWarning(boxes, "Examination is already in the Orders List!");
    EXPECT_EQ(w.mshflexOrders->rows(), 2);
    EXPECT_EQ(modal.pending(), 0) << "no remarks dialog";
}

// An exam priced at 0 for the room's class is refused at the pick, as in the workspace's lists:
// the request window's words, no remarks asked, no row, and the line unchecked.
TEST_F(PickerTest, AnExamPricedAtZeroIsRefusedAtThePick)
{
    // Done before the patient is opened, and for exam 11 of every department at once.
    fixture.connection().execute(
        "UPDATE STATION..tbNurse_ExamAmount SET Amount = 0 WHERE ExamID = '11'");
    frmFinal &w = openPatient("H001", "A001");
    for (const Member &m : members) {
        if (QString(m.dept) == "AU") // prices nothing
            continue;
        SCOPED_TRACE(m.windowClass);
        // A script of its own per department, so that the count of exactly one box holds in every
        // round.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        throughOthers(w, m, [&](ExamPicker &p) {
            toggle(p.lstList, "11");
            EXPECT_FALSE(p.lstList->selected(lineOf(p.lstList, "11")));
        });
        expectOneWarning(shown, "Cannot charge examination with Zero(0) amount.");
        EXPECT_EQ(modal.pending(), 0) << "no remarks dialog";
        // Nothing is ever written, so row 1 is still the blank one in every round.
        EXPECT_EQ(cell(w, 1, workspace::OrderCode), "");
    }
}
