// The department request entry window over the workspace of a delivery-room admission: the
// look-up, price and QTY rule of each department, the refusals, profiles, the quantity range,
// Accept, Delete and Exit.
#include "components/code_search.h"
#include "database/embedded_backend.h"
#include "orders/frmRequest.h"
#include "orders/orders_hooks.h"
#include "platform/widgets/grid_edit_box.h"
#include "workspace/frmRemarks.h"
#include "workspace/workspace_fixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using orders::frmRequest;
using workspace::frmFinal;

namespace {

// The answer a test gives in the remarks dialog. It is an aggregate, so the order of the fields
// matters: tests write {stat, remarks, reason} by position, or name one field as in {.cancelled =
// true}, and the rest keep the defaults of a plain non-STAT order.
struct Remarks
{
    QString stat = QStringLiteral("N");
    QString remarks = {};
    QString reason = {};
    // Stands for leaving the dialog with Escape. answerRemarks closes the dialog with the same
    // result code either way, so this flag alone tells the window that the order was given up.
    bool cancelled = false;
};

// Runs the window against the embedded database. A modal window blocks its caller, so withWindow
// queues a handler first and then opens the window; the test's body runs inside that handler, and
// the remarks dialog is answered by a second handler queued from within it. What the window hands
// over is read from ws once withWindow has returned.
class RequestWindow : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // The base SetUp has to come first, because the search is given the fixture's connection.
        auto search = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        search->setConnection(&fixture.connection());
        core::app().CodeSearch = core::ComponentSlot(search);
        addExams();
        ws = &openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
    }

    void TearDown() override
    {
        // The clock is static and would outlive the test: without this reset the fixed time set by
        // the pending-exam test would still hold in the tests run after it.
        database::EmbeddedBackend::setClock({});
        WorkspaceTest::TearDown();
    }

    // Rates A to F are 100 to 600 times the base; the patient's room is priced at "B".
    void exam(const char *table, const char *key, const char *code, const char *name, double base,
              QVariantMap more = {})
    {
        more.insert(QString::fromLatin1(key), code);
        more.insert(QStringLiteral("Description"), name);
        // RateA is the base itself and RateF six times the base. With a base of 100 the class B
        // price is 200, which is why the expected amounts below are twice the figures given in
        // addExams. No RateG is written here.
        for (int i = 0; i < 6; ++i)
            more.insert(QStringLiteral("Rate") + QChar(u'A' + i), base * (i + 1));
        fixture.insert(QStringLiteral("BUILD_FILE..") + QString::fromLatin1(table), more);
    }

    // The records are chosen so that each rule has its own exam; changing a rate or a flag here
    // changes the amounts and column moves expected throughout the tests.
    void addExams()
    {
        exam("tbCoLabExam", "LabExamID", "CBC", "COMPLETE BLOOD COUNT", 100,
             {{"LabSectionID", "HEM"}});
        // The one exam here with OpenQuantity and a MaxQty, so the cursor stops at QTY after its
        // remarks, where the other exams go straight on to STAT.
        exam("tbCoLabExam", "LabExamID", "FBS", "FASTING BLOOD SUGAR", 75,
             {{"LabSectionID", "CHE"}, {"IsProcedure", 1}, {"OpenQuantity", 1}, {"MaxQty", 3}});
        // LIPID is both an exam with its own price and, through the rows inserted below, a profile
        // of CHOL and TRIG. CHOL can also be ordered alone, which is what the overlap tests need.
        exam("tbCoLabExam", "LabExamID", "LIPID", "LIPID PROFILE", 450, {{"LabSectionID", "CHE"}});
        exam("tbCoLabExam", "LabExamID", "CHOL", "CHOLESTEROL", 60, {{"LabSectionID", "CHE"}});
        // A base of 0 makes each of the six rates 0, so the exam has a price record and still
        // cannot be charged.
        exam("tbCoLabExam", "LabExamID", "FREE", "FREE TEST", 0, {{"LabSectionID", "HEM"}});
        for (const char *member : {"CHOL", "TRIG"})
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabProfile"),
                           {{"ProfileID", "LIPID"}, {"LabExamID", member}});
        exam("tbCoXrayExam", "XrayExamID", "CXR", "CHEST PA", 150);
        exam("tbCoUltraExam", "UltraExamID", "PELV", "PELVIC ULTRASOUND", 400);
        // These rows carry prices for classes B and G only, with different amounts, so the amount
        // shown tells which class was used: 2500 for B, 2700 for G.
        for (const auto &[section, code, name] : {std::tuple {"MI", "MRI1", "MRI BRAIN"},
                                                  {"WC", "PAP", "PAP SMEAR"},
                                                  {"CT", "CT1", "CT HEAD"}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                           {{"OtherSectionID", section},
                            {"OtherRevenueID", code},
                            {"Description", name},
                            {"RateB", 2500},
                            {"RateG", 2700}});
    }

    // Opens the window for `department` and runs `body` on it while it is shown; Exit after.
    void withWindow(const QString &department, const std::function<void(frmRequest &)> &body,
                    const QString &caption = QStringLiteral("Request Entry"))
    {
        // Must be queued before the window opens, since showRequestWindow does not come back until
        // the window is closed. body can be held by reference because it lives until this function
        // returns, after the handler has run.
        modal.then([&body, caption](QDialog *dialog) {
            auto *w = qobject_cast<frmRequest *>(dialog);
            // An ASSERT inside a lambda leaves only the lambda, so after a failure here the rest
            // of the test still runs.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), caption);
            body(*w);
            // A body that pressed Accept or Exit may already have closed the window; otherwise it
            // is closed here so that the opening call can return.
            if (w->isVisible()) {
                widgets::MsgBoxScript leaving; // lines left entered ask first
                // The answer is queued only when the question will be asked. It goes to a script
                // of its own, so a test need not allow for it among the answers it queues in
                // boxes.
                if (w->holdsUnsavedLines())
                    leaving.answer(widgets::vbYes);
                // The buttons are known by index: 0 is Accept, 1 is Exit and 2 is Delete.
                w->cmdOption[1]->click();
            }
        });
        orders::showRequestWindow(caption, department);
        // Fails when the window never opened, or when a remarks answer was queued and no dialog
        // came to use it.
        EXPECT_EQ(modal.pending(), 0);
    }

    // The remarks dialog's answer, given in its place.
    void answerRemarks(const Remarks &answer = {})
    {
        // answer is captured by copy because the handler runs later, when a default argument or a
        // braced value from the caller may be gone.
        modal.then([this, answer](QDialog *dialog) {
            auto *remarks = qobject_cast<workspace::frmRemarks *>(dialog);
            ASSERT_NE(remarks, nullptr);
            // The exam is read for a laboratory exam only.
            const bool lab = remarks->cmdSpecimen->isEnabled();
            // Gives "LB/CBC/specimen" for a laboratory exam and just "XR" for an X-ray, so one
            // string checks both the department and whether the specimen button was enabled.
            shownRemarks << remarks->DeptID
                    + (lab ? QLatin1Char('/') + remarks->ExamID + QStringLiteral("/specimen")
                           : QString());
            // The shared result is filled in directly and the dialog closed, so none of the
            // dialog's own buttons or checks take part. The window reads its answer from this same
            // place.
            core::RemarksEntry &r = core::app().RemarksEntryResult;
            r.IsStat = answer.stat;
            r.Remarks = answer.remarks;
            r.Reason = answer.reason;
            // The values from here to UsePortable are fixed and mostly distinct, so each can be
            // recognised in its grid column: 47, T, D, 1 and 0 land in columns 8 to 12.
            r.SpecimenID = QStringLiteral("47");
            r.TransplantID = QStringLiteral("T");
            r.DialysisID = QStringLiteral("D");
            r.AMPickUp = true;
            r.UsePortable = false;
            r.Cancelled = answer.cancelled;
            dialog->done(0);
        });
    }

    // Selecting first makes the text replace what the box holds. An empty text presses no key at
    // all, so the old content stays; a test that wants an empty box must clear it itself.
    static void type(frmRequest &w, const QString &text)
    {
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
    }
    // Commits whatever column the cursor is on: a code in column 1, a quantity in column 3, a flag
    // in column 6. Used without a remarks answer when the entry should be refused before the
    // dialog opens.
    static void enter(frmRequest &w, const QString &text)
    {
        type(w, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // A code entered and its remarks answered.
    void order(frmRequest &w, const QString &code, const Remarks &answer = {})
    {
        answerRemarks(answer);
        enter(w, code);
    }
    // Both ends are included, so columns 1 to 5 give five cells.
    static QStringList row(const widgets::FlexGrid &grid, int r, int first, int last)
    {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << grid.textMatrix(r, c);
        return cells;
    }

    // The workspace of the admission opened in SetUp. Its orders and profile grids show what
    // Accept handed over.
    frmFinal *ws = nullptr;
    // One entry for each remarks dialog answered, in order, so its size also shows whether a
    // dialog opened at all.
    QStringList shownRemarks;
};

TEST_F(RequestWindow, EachDepartmentLooksUpPricesAndMovesOn)
{
    struct Case
    {
        const char *dept;
        const char *code;
        QStringList cells; // CODE to SECTION
        int nextCol; // QTY when more than one may be ordered, else STAT
        const char *remarks; // the dialog's department/exam and specimen part
    };
    // The amounts are class B prices, such as 75 x 2 = 150 for FBS. The first code is typed in
    // small letters and its cell must still show the record's "CBC".
    const Case cases[] = {
        {.dept = "LB",
         .code = "cbc",
         .cells = {"CBC", "COMPLETE BLOOD COUNT", "1", "200", "HEM"},
         .nextCol = 6,
         .remarks = "LB/CBC/specimen"},
        {.dept = "LB",
         .code = "FBS",
         .cells = {"FBS", "FASTING BLOOD SUGAR", "1", "150", "CHE"},
         .nextCol = 3,
         .remarks = "LB/FBS/specimen"},
        {.dept = "XR",
         .code = "CXR",
         .cells = {"CXR", "CHEST PA", "1", "300", ""},
         .nextCol = 6,
         .remarks = "XR"},
        {.dept = "US",
         .code = "PELV",
         .cells = {"PELV", "PELVIC ULTRASOUND", "1", "800", ""},
         .nextCol = 6,
         .remarks = "US"},
        {.dept = "MI",
         .code = "MRI1",
         .cells = {"MRI1", "MRI BRAIN", "1", "2500", ""},
         .nextCol = 6,
         .remarks = "MI"},
        {.dept = "WC",
         .code = "PAP",
         .cells = {"PAP", "PAP SMEAR", "1", "2500", ""},
         .nextCol = 6,
         .remarks = "WC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dept + std::string(" ") + c.code);
        shownRemarks.clear();
        withWindow(QString::fromLatin1(c.dept), [&](frmRequest &w) {
            EXPECT_EQ(w.txtDept->text(), QString::fromLatin1(c.dept));
            // Comes out true for MI and WC and false for LB, US and XR, the three departments that
            // have exam tables of their own here.
            EXPECT_EQ(w.ExcemptCol(3),
                      QString::fromLatin1(c.dept).size() == 2
                          && !QStringList({"LB", "US", "XR"}).contains(c.dept));
            EXPECT_EQ(w.lblMessage->text(),
                      QStringLiteral("Type the Examination Code or First Letter(s) of the "
                                     "Examination name then Press the <Enter> Key"));
            // The line break in the remarks must not reach the cell: CR and LF each become a
            // blank, so "A\r\nB" is expected as "A  B" with two.
            order(w, QString::fromLatin1(c.code), {QStringLiteral("Y"), QStringLiteral("A\r\nB")});
            EXPECT_EQ(row(*w.mshflexEntry, 1, 1, 5), c.cells);
            EXPECT_EQ(row(*w.mshflexEntry, 1, 6, 13),
                      (QStringList {"Y", "A  B", "47", "T", "D", "1", "0", ""}));
            EXPECT_EQ(w.mshflexEntry->col(), c.nextCol);
            // Three rows are the heading, the order just entered and one empty row.
            EXPECT_EQ(w.mshflexEntry->rows(), 3) << "the next row waits";
            EXPECT_EQ(shownRemarks, QStringList {QString::fromLatin1(c.remarks)});
        });
    }
}

// An exam without a price, or at a rate of 0, would be sent at no charge: the code is refused
// and its row emptied. Another department's class G price is taken.
TEST_F(RequestWindow, ExamsWithoutAPriceOrAtARateOfZeroAreRefused)
{
    exam("tbCoUltraExam", "UltraExamID", "TVS", "TRANSVAGINAL ULTRASOUND", 0);
    const struct
    {
        const char *dept, *code, *roomClass, *why;
    } refused[] = {
        // Letter "G": the laboratory prices A to F only.
        {"LB", "CBC", "G", "no price for the class"},
        {"LB", "FREE", "B", "a rate of 0"},
        {"US", "TVS", "B", "a rate of 0"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.why);
        // The patient stays in the same room and the room's class changes, before the window is
        // opened for this case.
        fixture.connection().execute(
            QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = ? WHERE RoomID = ?"),
            {QString::fromLatin1(c.roomClass), QStringLiteral("DR-101")});
        withWindow(QString::fromLatin1(c.dept), [&](frmRequest &w) {
            // A fresh script for each case, so texts() holds this case's message alone.
            widgets::MsgBoxScript shown;
            shown.answer(widgets::vbOK);
            enter(w, QString::fromLatin1(c.code));
            ASSERT_EQ(
                shown.texts(),
                QStringList {QStringLiteral("Cannot charge examination with Zero(0) amount.")});
            EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
            EXPECT_EQ(shown.shown()[0].style, widgets::vbExclamation);
            // Fourteen cells are columns 0 to 13, so the row number in column 0 has to be gone as
            // well.
            EXPECT_EQ(row(*w.mshflexEntry, 1, 0, 13), QStringList(14, QString()));
            EXPECT_EQ(w.txtEntry->text(), QString());
            EXPECT_EQ(w.mshflexEntry->col(), 1);
        });
    }
    // The last case left the room at class B. MRI1 costs 2500 there, so the 2700 expected below
    // can only come from RateG.
    fixture.connection().execute(
        QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'G' WHERE RoomID = ?"),
        {QStringLiteral("DR-101")});
    withWindow(QStringLiteral("MI"), [&](frmRequest &w) {
        order(w, QStringLiteral("MRI1"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("2700"));
    });
}

TEST_F(RequestWindow, InternationalPatientPaysTheRateTimesOnePointOne)
{
    settings({}, {}, {{"DRAllowInternationalRate", "1"}});
    fixture.insert(QStringLiteral("PATIENT_DATA..tbPatientInternational"),
                   {{"IDNum", "A001"}, {"isInternational", "Y"}});
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        order(w, QStringLiteral("FBS"));
        // 75 x 2 = 150 at class B, and 150 x 1.1 = 165. The quantity then multiplies the raised
        // unit price: 2 x 165 = 330.
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("165"));
        enter(w, QStringLiteral("2"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("330"));
    });
}

TEST_F(RequestWindow, QuantityIsHeldToTheExamsRange)
{
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        order(w, QStringLiteral("FBS")); // up to 3, 150 each
        ASSERT_EQ(w.mshflexEntry->col(), 3);
        // One value above the maximum of 3, one below 1 and two that do not begin with a number.
        // Each must bring a message, leave the cursor on QTY and put the old quantity back in the
        // box.
        for (const char *wrong : {"4", "0", ".", "/2"}) {
            boxes.answer(widgets::vbOK);
            enter(w, QString::fromLatin1(wrong));
            EXPECT_EQ(w.mshflexEntry->col(), 3) << wrong;
            EXPECT_EQ(w.txtEntry->text(), QStringLiteral("1")) << wrong;
        }
        ASSERT_EQ(boxes.shown().size(), 4);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Quantity should be > 0 and <=  3!"));
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbOKOnly);
        EXPECT_EQ(boxes.shown()[0].title, widgets::programTitle()) << "no title of its own";
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("150"));

        enter(w, QStringLiteral("2"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("300"));
        EXPECT_EQ(w.mshflexEntry->col(), 6);
        w.mshflexEntry->setCol(3);
        // The amount is 300 at this point, for two. Three must give 3 x 150 = 450; multiplying the
        // amount shown would give 900.
        enter(w, QStringLiteral("3"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("450"))
            << "the one-unit amount times the new quantity";
        w.mshflexEntry->setCol(3);
        // Taken as 1, the number before the slash, where "/2" above was refused; the amount falls
        // back from 450 to 150.
        enter(w, QStringLiteral("1/2"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 3), QStringLiteral("1"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 4), QStringLiteral("150"));
    });
}

// STAT is "Y" or "N": anything else, an emptied box too, is refused with a word and the cell
// keeps its flag, at Enter and at Accept, which commits the box as it shows; a row never reaches
// the workspace with an empty STAT.
TEST_F(RequestWindow, StatTakesOnlyYesOrNo)
{
    const QString refusal
        = QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non STAT.");
    withWindow(QStringLiteral("XR"), [&](frmRequest &w) {
        order(w, QStringLiteral("CXR"));
        ASSERT_EQ(w.mshflexEntry->col(), 6);
        for (const QString &typed : {QStringLiteral("X"), QString()}) {
            SCOPED_TRACE(typed.toStdString());
            boxes.answer(widgets::vbOK);
            // The box is emptied by key first because enter() types nothing for an empty text, and
            // the second pass would otherwise send the "N" still standing there.
            w.txtEntry->selectAll();
            QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
            enter(w, typed);
            EXPECT_EQ(boxes.texts().value(boxes.shown().size() - 1), refusal);
            EXPECT_EQ(w.mshflexEntry->textMatrix(1, 6), QStringLiteral("N"));
            EXPECT_EQ(w.mshflexEntry->col(), 6);
            EXPECT_EQ(w.txtEntry->text(), QStringLiteral("N"));
        }
        // The remarks entered, back on STAT, its "N" emptied with BackSpace and Accept clicked.
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        ASSERT_EQ(w.mshflexEntry->col(), 7);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        // Moving the grid's cursor back loads the cell into the entry box again, as the check on
        // its text confirms.
        w.mshflexEntry->setRow(1);
        w.mshflexEntry->setCol(6);
        ASSERT_EQ(w.txtEntry->text(), QStringLiteral("N"));
        w.txtEntry->end(false);
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        ASSERT_EQ(w.txtEntry->text(), QString());
        QApplication::setActiveWindow(&w); // in front again after the remarks dialog
        // click() does not move the keyboard focus as a real mouse click does, so the focus is
        // moved by hand; otherwise the box would never lose it, and the later check that it
        // returns to STAT would prove nothing.
        w.cmdOption[0]->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w.cmdOption[0]);
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        // The third message, after the two typed refusals. value() gives an empty text when there
        // is no third one, so the check fails without reading past the end.
        EXPECT_EQ(boxes.texts().value(2), refusal);
        EXPECT_TRUE(w.isVisible()) << "Accept stops at the refusal";
        EXPECT_EQ(ws->mshflexOrders->textMatrix(1, workspace::OrderDept), QString());
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 6), QStringLiteral("N"));
        EXPECT_EQ(QPoint(w.mshflexEntry->row(), w.mshflexEntry->col()), QPoint(1, 6));
        EXPECT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.txtEntry)
            << "the keyboard stays on STAT, not in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");

        enter(w, QStringLiteral("y"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 6), QStringLiteral("Y"));
        EXPECT_EQ(w.mshflexEntry->col(), 7);
        EXPECT_EQ(w.lblMessage->text(), QStringLiteral("Type additional Remarks."));
        w.cmdOption[0]->click();
    });
    // Two refusals at Enter and one at the first Accept. The second Accept asked nothing.
    EXPECT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(ws->mshflexOrders->textMatrix(1, workspace::OrderStat), QStringLiteral("Y"));
}

TEST_F(RequestWindow, DuplicatesHereAndInTheWorkspaceAreRefused)
{
    // The same code counts as a duplicate only within its department: LB/FBS blocks FBS in this
    // window, while LIPID stands under XR and must still be accepted for LB.
    ws->mshflexOrders->setTextMatrix(1, workspace::OrderDept, QStringLiteral("LB"));
    ws->mshflexOrders->setTextMatrix(1, workspace::OrderCode, QStringLiteral("FBS"));
    ws->mshflexOrders->setRows(3);
    ws->mshflexOrders->setTextMatrix(2, workspace::OrderDept, QStringLiteral("XR"));
    ws->mshflexOrders->setTextMatrix(2, workspace::OrderCode, QStringLiteral("LIPID"));
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        order(w, QStringLiteral("CBC"));
        // After CBC the cursor is on STAT of row 1, so it is moved to the code column of the
        // waiting row before the next code is typed.
        w.mshflexEntry->setRow(2);
        w.mshflexEntry->setCol(1);
        boxes.answer(widgets::vbOK).answer(widgets::vbOK);
        enter(w, QStringLiteral("CBC"));
        enter(w, QStringLiteral("FBS"));
        EXPECT_EQ(boxes.texts(),
                  (QStringList {"Can't Request the Same Examination!",
                                "Examination is already in the Orders List!"}));
        for (const widgets::ShownBox &box : boxes.shown()) {
            EXPECT_EQ(box.title, QStringLiteral("Notification"));
            EXPECT_EQ(box.style, widgets::vbExclamation);
        }
        EXPECT_EQ(row(*w.mshflexEntry, 2, 1, 11), QStringList(11, QString()));
        EXPECT_EQ(w.txtEntry->text(), QString());
        order(w, QStringLiteral("LIPID")); // ordered under another department only
        EXPECT_EQ(w.mshflexEntry->textMatrix(2, 1), QStringLiteral("LIPID"));
    });
}

TEST_F(RequestWindow, PendingOrRepeatedExamsAreLeftOut)
{
    // With the time held at 10:00, the requests below are two hours and one hour old on every run.
    database::EmbeddedBackend::setClock([] { return QDateTime(QDate(2024, 3, 9), QTime(10, 0)); });
    core::app().ExamPendingPrefix = QStringLiteral("Pending since ");
    // Entries in more replace the defaults of the same name. CXR gets an empty status and a
    // request date and is met as pending; SKULL gets status X and a process date and is met as a
    // repeat, which the user may allow.
    auto request = [&](const char *item, const char *status, const QVariantMap &more) {
        QVariantMap r {{"RequestNum", item}, {"IDNum", "A001"},   {"RevenueID", "XR"},
                       {"ItemID", item},     {"StationID", "DR"}, {"RecordStatus", status}};
        r.insert(more);
        fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"), r);
    };
    exam("tbCoXrayExam", "XrayExamID", "SKULL", "SKULL AP", 100);
    request("CXR", "", {{"RequestDate", QDateTime(QDate(2024, 3, 9), QTime(8, 0))}});
    request("SKULL", "X", {{"ProcessDate", QDateTime(QDate(2024, 3, 9), QTime(9, 0))}});
    withWindow(QStringLiteral("XR"), [&](frmRequest &w) {
        // OK closes the pending notice, which offers no way on; No declines the repeat. Neither
        // entry reaches the remarks, so plain enter() is used.
        boxes.answer(widgets::vbOK).answer(widgets::vbNo);
        enter(w, QStringLiteral("CXR"));
        EXPECT_EQ(row(*w.mshflexEntry, 1, 1, 11), QStringList(11, QString()));
        EXPECT_EQ(w.txtEntry->text(), QStringLiteral("CXR")) << "the box keeps the code";
        enter(w, QStringLiteral("SKULL"));
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 1), QString());
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Pending since ")));
        EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Message "));
        boxes.answer(widgets::vbYes);
        order(w, QStringLiteral("SKULL")); // repeated on purpose
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 1), QStringLiteral("SKULL"));
    });
}

TEST_F(RequestWindow, EscapeInTheRemarksEmptiesTheRow)
{
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        order(w, QStringLiteral("LIPID"), {.cancelled = true});
        EXPECT_EQ(row(*w.mshflexEntry, 1, 1, 13), QStringList(13, QString()));
        // The result is shared by each opening of the dialog, so the window has to put the flag
        // back; left set, it could make the next order look cancelled too.
        EXPECT_FALSE(core::app().RemarksEntryResult.Cancelled);
        EXPECT_EQ(w.mshflexEntry->col(), 1);
        EXPECT_EQ(w.mshflexProfileList->textMatrix(1, 1), QString())
            << "the cancelled profile's exams go too";
        // Accept on the emptied row must hand over neither an order nor a profile member, which
        // the two checks after the window confirm.
        w.cmdOption[0]->click();
    });
    EXPECT_EQ(ws->mshflexOrders->textMatrix(1, workspace::OrderDept), QString());
    EXPECT_EQ(ws->mshflexProfileList->textMatrix(1, 1), QString());
}

TEST_F(RequestWindow, AProfileTakesOutItsMembersAndReachesTheWorkspaceOnce)
{
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        order(w, QStringLiteral("CHOL"));
        w.mshflexEntry->setRow(2);
        w.mshflexEntry->setCol(1);
        boxes.answer(widgets::vbOK);
        // The warning takes out CHOL's row and moves LIPID from row 2 to row 1 but does not go on
        // to the remarks. The code has to be entered a second time to complete the order.
        enter(w, QStringLiteral("LIPID"));
        ASSERT_EQ(boxes.shown().size(), 1) << "the overlap warning";
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 1), QStringLiteral("LIPID"))
            << "CHOL's row went; the profile's row moved up";
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 7), QString()) << "no remarks yet";
        EXPECT_EQ(w.mshflexEntry->row(), 1);
        EXPECT_TRUE(shownRemarks.size() == 1);

        order(w, QStringLiteral("LIPID"), {QStringLiteral("N"), QStringLiteral("FASTING")});
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 7), QStringLiteral("FASTING"));
        // A heading and two members. The code was entered twice, so a second copy of the members
        // would make five rows.
        EXPECT_EQ(w.mshflexProfileList->rows(), 3) << "the two members, once";

        w.mshflexEntry->setRow(2);
        w.mshflexEntry->setCol(1);
        boxes.answer(widgets::vbOK);
        enter(w, QStringLiteral("CHOL"));
        EXPECT_EQ(boxes.shown().size(), 2) << "a member of an entered profile";
        EXPECT_EQ(w.mshflexEntry->textMatrix(2, 1), QString());
        w.cmdOption[0]->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(ws->mshflexOrders->textMatrix(1, workspace::OrderCode), QStringLiteral("LIPID"));
    EXPECT_EQ(ws->mshflexOrders->textMatrix(2, workspace::OrderDept), QString());
    ASSERT_EQ(ws->mshflexProfileList->rows(), 3);
    // The columns are the member's code and name, then the profile's code and name.
    EXPECT_EQ(row(*ws->mshflexProfileList, 1, 1, 4),
              (QStringList {"CHOL", "CHOLESTEROL", "LIPID", "LIPID PROFILE"}));
    EXPECT_EQ(ws->mshflexProfileList->textMatrix(2, 1), QStringLiteral("TRIG"));
}

TEST_F(RequestWindow, AcceptNeedsEveryReasonThenAppendsTheRows)
{
    core::app().HospitalSettings.blnRequireRadioReason = true;
    ws->mshflexOrders->setTextMatrix(1, workspace::OrderDept, QStringLiteral("LB"));
    ws->mshflexOrders->setTextMatrix(1, workspace::OrderCode, QStringLiteral("CBC"));
    exam("tbCoXrayExam", "XrayExamID", "SKULL", "SKULL AP", 100);
    withWindow(QStringLiteral("XR"), [&](frmRequest &w) {
        // This order has its reason and SKULL below does not, so the refusal must name SKULL; the
        // whole Accept is held back, not just that row.
        order(w, QStringLiteral("CXR"),
              {QStringLiteral("Y"), QStringLiteral("PORTABLE"), QStringLiteral("COUGH")});
        QTest::keyClick(w.txtEntry, Qt::Key_Return); // STAT as it is
        QTest::keyClick(w.txtEntry, Qt::Key_Return); // REMARKS: to the next row
        order(w, QStringLiteral("SKULL"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        EXPECT_EQ(boxes.texts(),
                  QStringList {QStringLiteral("Please enter reason of procedure: SKULL AP  .")});
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbCritical);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
        EXPECT_TRUE(w.isVisible());
        // The reason is written straight into its column, without going through the remarks dialog
        // again.
        w.mshflexEntry->setTextMatrix(2, 13, QStringLiteral("FALL"));
        w.cmdOption[0]->click();
    });
    ASSERT_EQ(ws->mshflexOrders->rows(), 4);
    // Each entry column moves up in the workspace row, which starts with the department: the
    // quantity goes from column 3 to 4, the STAT flag from 6 to 7 and the reason from 13 to 17.
    // Row 1 keeps the CBC that was there before.
    EXPECT_EQ(row(*ws->mshflexOrders, 2, 1, 17),
              (QStringList {"XR", "CXR", "CHEST PA", "1", "300", "", "Y", "PORTABLE", "", "", "",
                            "47", "T", "D", "1", "0", "COUGH"}));
    EXPECT_EQ(ws->mshflexOrders->textMatrix(3, workspace::OrderCode), QStringLiteral("SKULL"));
}

TEST_F(RequestWindow, DeleteAsksAndRenumbers)
{
    withWindow(QStringLiteral("XR"), [&](frmRequest &w) {
        // Inserted with the window already open, so the exam is found only because the code is
        // looked up when it is entered.
        exam("tbCoXrayExam", "XrayExamID", "SKULL", "SKULL AP", 100);
        boxes.answer(widgets::vbOK);
        w.cmdOption[2]->click();
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Row cannot be deleted because there are no entries yet."));
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("MESSAGE"));

        order(w, QStringLiteral("CXR"));
        w.mshflexEntry->setRow(2);
        w.mshflexEntry->setCol(1);
        order(w, QStringLiteral("SKULL"));
        w.mshflexEntry->setRow(1);
        boxes.answer(widgets::vbNo);
        w.cmdOption[2]->click();
        EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("Are you sure to delete the request?"));
        EXPECT_EQ(boxes.shown()[1].style, widgets::vbQuestion | widgets::vbYesNo);
        // The heading, two orders and the waiting row: No has removed nothing.
        EXPECT_EQ(w.mshflexEntry->rows(), 4);
        EXPECT_EQ(row(*w.mshflexEntry, 1, 0, 1), (QStringList {"1", "CXR"}));
        EXPECT_EQ(w.mshflexEntry->textMatrix(2, 0), QStringLiteral("2"));

        boxes.answer(widgets::vbYes);
        w.cmdOption[2]->click();
        EXPECT_EQ(w.mshflexEntry->rows(), 3);
        // SKULL moves up from row 2 and takes number 1, and the waiting row is numbered 2 again.
        EXPECT_EQ(row(*w.mshflexEntry, 1, 0, 1), (QStringList {"1", "SKULL"}));
        EXPECT_EQ(w.mshflexEntry->textMatrix(2, 0), QStringLiteral("2"));
        w.mshflexEntry->setRow(2);
        // F3 takes the waiting row away without a question, so no answer is queued for it and
        // SKULL's is the only row left to delete.
        QTest::keyClick(w.txtEntry, Qt::Key_F3);
        w.mshflexEntry->setRow(1);
        boxes.answer(widgets::vbYes);
        w.cmdOption[2]->click();
        EXPECT_EQ(w.mshflexEntry->rows(), 2) << "the only row is emptied and stays";
        EXPECT_EQ(row(*w.mshflexEntry, 1, 1, 13), QStringList(13, QString()));
    });
}

TEST_F(RequestWindow, ExitAndF3DiscardWhatTheyTakeAway)
{
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        order(w, QStringLiteral("CBC"));
        // Entered lines ask before Exit drops them; No keeps them.
        boxes.answer(widgets::vbNo);
        w.cmdOption[1]->click();
        ASSERT_EQ(boxes.texts(),
                  QStringList {QStringLiteral("You have unsaved entry.  Do you wish to exit?")});
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 1), QStringLiteral("CBC"));
        boxes.answer(widgets::vbYes);
        w.cmdOption[1]->click();
    });
    EXPECT_EQ(ws->mshflexOrders->textMatrix(1, workspace::OrderDept), QString());
    withWindow(QStringLiteral("LB"), [&](frmRequest &w) {
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 1), QString()) << "each opening starts empty";
        order(w, QStringLiteral("LIPID"));
        // Entering LIPID leaves its members in the profile grid, so F3 must clear those along with
        // the row, or Accept would pass on members of a profile that was not ordered.
        w.mshflexEntry->setRow(1);
        QTest::keyClick(w.txtEntry, Qt::Key_F3);
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, 1), QString());
        EXPECT_EQ(w.mshflexProfileList->textMatrix(1, 1), QString());
        w.cmdOption[0]->click();
    });
    EXPECT_EQ(ws->mshflexProfileList->textMatrix(1, 1), QString())
        << "a profile taken away with F3 never reaches the workspace";
}

TEST_F(RequestWindow, TheWorkspaceSeamOpensTheWindow)
{
    orders::installRequestEntryHook();
    ASSERT_TRUE(workspace::hooks().showRequestEntry);
    // Queued by hand and not through withWindow, because here the window is opened by the
    // workspace's hook. Nothing is entered, so Exit asks no question.
    modal.then([](QDialog *dialog) {
        auto *w = qobject_cast<frmRequest *>(dialog);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("MRI Request Entry"));
        EXPECT_EQ(w->Department(), QStringLiteral("MR"));
        w->cmdOption[1]->click();
    });
    workspace::hooks().showRequestEntry(QStringLiteral("MRI Request Entry"), QStringLiteral("MR"));
}

// The message's own box is its one frame under the title "Message": nothing of the frame
// around it shows beside it or under it (a second, light frame stood there, as if left behind).
TEST_F(RequestWindow, TheMessageShowsInItsOneFrame)
{
    for (const char *dept : {"LB", "US", "XR"}) {
        SCOPED_TRACE(dept);
        withWindow(QString::fromLatin1(dept), [&](frmRequest &w) {
            // Pending layout and paint work has to finish before the picture is taken, since the
            // label's geometry is compared with it.
            testsupport::settle();
            const QImage drawn = w.fraMessage->grab().toImage();
            const QRect box = w.lblMessage->geometry();
            const QRgb background = w.fraMessage->palette().color(QPalette::Window).rgb();
            int strayDots = 0;
            int titleDots = 0; // "Message", above the box
            // Each dot outside the label's box that differs from the background is counted: above
            // the box as part of the title, beside or below it as stray. One stray dot is enough
            // to fail.
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (!box.contains(x, y) && drawn.pixel(x, y) != background)
                        ++(y < box.top() ? titleDots : strayDots);
            EXPECT_EQ(strayDots, 0);
            // The title has to be there as well; without this check a frame that drew nothing at
            // all would pass.
            EXPECT_GT(titleDots, 20);
        });
    }
}

} // namespace
