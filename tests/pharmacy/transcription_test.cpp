// Transcription notes: the header from the workspace, the grid computed at load, entry rules and
// their untitled boxes, the save under one assessment number (and its failures), Delete, and the
// status list with its refusals and revoke.
#include "components/patient_search.h"
#include "components/pick_list_dialog.h"
#include "core/app_state.h"
#include "database/embedded_database.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmTranscription.h"
#include "pharmacy/frmTranscriptionStatus.h"
#include "pharmacy_fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "support/waiting.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <mutex>
#include <thread>

namespace {

using pharmacy::frmTranscription;
using pharmacy::frmTranscriptionStatus;
using pharmacy::HeaderBox;

// Expected in lblMessage right after loading, when the entry box stands on the code column of row
// 1.
const QString codeHint
    = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");

// Sets up a small catalogue, a number counter and the workspace header, then drives the window
// through its floating entry box as a user would. Tests type with enter() and key() and read the
// result back from the grid with at(), row() and cell().
class TranscriptionTest : public PharmacyTest
{
protected:
    // The base SetUp comes first because the inserts below go through the fixture it prepares.
    // Each record serves a particular rule: 10001 and 10002 can be noted, 10003 is refused for its
    // Status of 1, and 10004 is refused because its SellingPriceIn is overridden with an empty
    // value.
    void SetUp() override
    {
        PharmacyTest::SetUp();
        medicine(QStringLiteral("10001"), QStringLiteral("PARACETAMOL"), 12.5, 100);
        medicine(QStringLiteral("10002"), QStringLiteral("AMOXICILLIN"), 7, 100);
        medicine(QStringLiteral("10003"), QStringLiteral("OLD SYRUP"), 5, 100, {}, {{"Status", 1}});
        medicine(QStringLiteral("10004"), QStringLiteral("NO PRICE SYRUP"), 0, 100, {},
                 {{"SellingPriceIn", QVariant()}});
        // The frequency of 3 becomes the quantity when TID is picked, so a line of 10001 costs 3 x
        // 12.5 = 37.5 and one of 10002 costs 3 x 7 = 21.
        dosage(QStringLiteral("TID"), QStringLiteral("THREE TIMES A DAY"), 3);
        // The counter holds the next number to hand out: the first save writes AS1234 and leaves
        // 1235 here.
        fixture.insert(QStringLiteral("BILLING..tbAssessmentNum"), {{"AssessmentNum", 1234}});
        workspaceHeader.boxes.insert({{HeaderBox::Doctor1, QStringLiteral("SANTOS, JOSE")},
                                      {HeaderBox::Doctor2, QStringLiteral("REYES, MARIA")},
                                      {HeaderBox::DateAdmitted, QStringLiteral("07/01/2024")},
                                      {HeaderBox::AdmDiagnosis, QStringLiteral("G1P0 PU 38 WKS")},
                                      {HeaderBox::CivilStatus, QStringLiteral("MARRIED")}});
        // The application state is shared by the whole process, so the search result is filled in
        // here directly. Saved lines are expected to carry H001 as HospNum and D001 as DoctorID.
        auto *search
            = core::app().PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
        search->PatientMaster.Account.AccountNumber = QStringLiteral("H001");
        search->Admission.AttendingDoctor1.Code = QStringLiteral("D001");
    }

    // Loads and shows the window and points t at it, which the typing and reading helpers need.
    // Tests that unload and open again go on using their first reference, so they count on getting
    // the same window object back.
    frmTranscription &open()
    {
        auto &window = widgets::loaded<frmTranscription>();
        t = &window;
        window.show();
        return window;
    }
    // Empties the box before typing, since it may already hold the current cell's text and the
    // keys would be added to that. Nothing is committed to the grid until a key such as Enter
    // follows.
    void type(const QString &text)
    {
        t->txtEntry->selectAll();
        t->txtEntry->del();
        QTest::keyClicks(t->txtEntry, text);
    }
    // With an empty string this is Enter on an emptied box, which is how a blank remark is passed.
    void enter(const QString &text)
    {
        type(text);
        key(Qt::Key_Return);
    }
    // Sends the key straight to the entry box, wherever the keyboard focus is.
    void key(Qt::Key k) { QTest::keyClick(t->txtEntry, k); }
    QString at(int row, int col) const { return t->mshflexEntry->textMatrix(row, col); }
    // The point's x is the grid row and its y the column, so QPoint(1, 3) means row 1, dosage
    // column.
    QPoint cell() const { return {t->mshflexEntry->row(), t->mshflexEntry->col()}; }
    // Takes in the columns too narrow to see as well, so a comparison also covers the amount, the
    // generic mark and the unit price.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < t->mshflexEntry->cols(); ++c)
            cells << at(r, c);
        return cells;
    }
    // Code, dosage and quantity, remarks passed with Enter.
    void noteLine(const QString &code, const QString &dose, const QString &quantity,
                  const QString &remarks = QString())
    {
        // Expects the box on a code cell. The window moves it from code to dosage, quantity and
        // remarks, passing over the description and amount, and the last Enter lands on the next
        // row's code, so calls can follow one another.
        enter(code);
        enter(dose);
        enter(quantity);
        enter(remarks);
    }
    // Returns each stored line as one string with its fields joined by "|", in TRANSNUM order. The
    // column list is placed in the SQL as it stands, and an empty last field shows as a trailing
    // "|".
    QStringList notes(const QString &columns)
    {
        QStringList out;
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT %1 FROM STATION..tbNurseTranscriptionNote ORDER BY TRANSNUM")
                .arg(columns));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << widgets::FlexGrid::cellText(rs.field(i));
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    // Gives "none" when the counter table has no row, so a missing counter can be told from an
    // unchanged one.
    QString counter()
    {
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"));
        return rs.eof() ? QStringLiteral("none") : rs.field(0).toString();
    }

    // Null until open() runs; at(), cell(), row(), key() and type() all go through it without a
    // check.
    frmTranscription *t = nullptr;
};

TEST_F(TranscriptionTest, LoadFillsTheHeaderAndComputesTheGrid)
{
    frmTranscription &w = open();
    EXPECT_EQ(w.windowTitle(), "PHARMACY TRANSCRIPTION NOTES");
    const QList<std::pair<QLineEdit *, QString>> header {{w.txtPatient, "CRUZ, ANA"},
                                                         {w.txtDoctor1, "SANTOS, JOSE"},
                                                         {w.txtDoctor2, "REYES, MARIA"},
                                                         {w.txtId, "A001"},
                                                         {w.txtPno, "H001"},
                                                         {w.txtDateAdmitted, "07/01/2024"},
                                                         {w.txtAccount, "H001"},
                                                         {w.txtAssessment, ""},
                                                         {w.txtDiagnosis, "G1P0 PU 38 WKS"},
                                                         {w.txtRoom, "DR-1"},
                                                         {w.txtStatus, "MARRIED"},
                                                         {w.txtSex, "F"},
                                                         {w.txtAge, "29"}};
    for (const auto &[box, text] : header) {
        EXPECT_EQ(box->text(), text);
        // The civil status is the one header box that may be edited; the others listed are
        // read-only.
        EXPECT_EQ(box->isReadOnly(), box != w.txtStatus) << text.toStdString();
    }
    widgets::FlexGrid *g = w.mshflexEntry;
    ASSERT_EQ(g->cols(), 9);
    // The heading row plus one blank entry row.
    EXPECT_EQ(g->rows(), 2);
    // The ninth column is left out of this list. The last two columns are working data: 7 holds
    // "1" for a generic and "0" for an ordinary medicine, and 8 the unit price from which the
    // amount is recalculated.
    const QStringList headings {"# ",       "Code ",   "Item Description    ", "Dosage ",
                                "Quantity", "Amount ", "Remarks    ",          ""};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(g->textMatrix(0, c), headings[c]) << c;
    EXPECT_EQ(g->textMatrix(1, 0), " 1");
    // Widths are in twips and derive from the grid's width and from one another. If column 0 were
    // 400 wide, the code and dosage columns would be 900 and the description 3600.
    const int quantity = widgets::pixelsToTwips(g->width()) / 11;
    EXPECT_EQ(g->colWidth(4), quantity);
    EXPECT_EQ(g->colWidth(1), g->colWidth(0) + 500);
    EXPECT_EQ(g->colWidth(2), g->colWidth(1) * 4);
    EXPECT_EQ(g->colWidth(3), g->colWidth(0) + 500);
    EXPECT_EQ(g->colWidth(6), quantity * 2 + 500);
    // Amount, generic mark and unit price are squeezed to at most one twip: present for the code,
    // out of the user's sight.
    for (int c : {5, 7, 8})
        EXPECT_LE(g->colWidth(c), 1) << c;
    EXPECT_EQ(cell(), QPoint(1, 1));
    EXPECT_TRUE(w.txtEntry->isVisible());
    EXPECT_EQ(w.lblMessage->text(), codeHint);
}

TEST_F(TranscriptionTest, ALineIsEnteredAndTheAmountFollowsTheQuantity)
{
    frmTranscription &w = open();
    // A code alone puts the unit price in both the amount and column 8 while the quantity is still
    // blank.
    enter(QStringLiteral("10001"));
    EXPECT_EQ(row(1),
              (QStringList {" 1", "10001", "PARACETAMOL", "", "", "12.5", "", "0", "12.5"}));
    EXPECT_EQ(cell(), QPoint(1, 3)) << "the description takes no box after a code";
    // One typed letter is enough to change the hint; enter() below clears it before typing the
    // full code.
    type(QStringLiteral("T"));
    EXPECT_EQ(w.lblMessage->text(),
              "Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    // The pick writes the frequency 3 into the quantity and 3 x 12.5 into the amount. With code,
    // dosage and quantity present the row counts as complete, before any Enter in the quantity.
    enter(QStringLiteral("TID"));
    EXPECT_EQ(at(1, 4), "3");
    EXPECT_EQ(at(1, 5), "37.5") << "a dosage pick prices its frequency";
    EXPECT_EQ(t->mshflexEntry->rows(), 3) << "the complete row adds the next";
    EXPECT_EQ(at(2, 0), " 2");
    // Overwrites the proposed 3: the amount is worked out again from the unit price in column 8, 2
    // x 12.5 = 25, not from the earlier 37.5.
    enter(QStringLiteral("2"));
    EXPECT_EQ(at(1, 5), "25");
    EXPECT_EQ(cell(), QPoint(1, 6)) << "the amount column is passed over";
    type(QStringLiteral("after"));
    EXPECT_EQ(w.lblMessage->text(), "Type Addition Remarks and then Press <Enter>....");
    key(Qt::Key_Return);
    EXPECT_EQ(at(1, 6), "AFTER");
    EXPECT_EQ(cell(), QPoint(2, 1)) << "Enter in the remarks goes to the next row's code";

    // A new code on a used row replaces the whole row.
    w.mshflexEntry->setRow(1);
    w.mshflexEntry->setCol(1);
    // Dosage, quantity and remarks of the old medicine must go, or the new one would be saved with
    // them; the amount falls back to the unit price of 7.
    enter(QStringLiteral("10002"));
    EXPECT_EQ(row(1), (QStringList {" 1", "10002", "AMOXICILLIN", "", "", "7", "", "0", "7"}));
}

// Runs each refusal in a freshly loaded window: the entries in before bring the box to the cell
// under test, then typed triggers one message box. The box must have the right text, title and
// icon, and neither the current cell nor its row may change.
TEST_F(TranscriptionTest, RefusalsShowTheWindowsOwnBoxes)
{
    struct Case
    {
        const char *name;
        QStringList before; // typed with Enter first
        QString typed;
        QString text;
        int icon;
        QString title;
        QPoint stays;
    };
    // A message box given no title of its own shows the program's title.
    const QString untitled = widgets::programTitle();
    // The before lists follow the box's path. "10001" leads to the dosage at (1, 3), adding "TID"
    // leads to the quantity at (1, 4), and "2" with an empty remark completes the row and leads to
    // the code at (2, 1).
    const Case cases[] = {
        {.name = "unknown code",
         .before = {},
         .typed = "99999",
         .text = "Code Not Exists!",
         .icon = 0,
         .title = untitled,
         .stays = {1, 1}},
        {.name = "inactive",
         .before = {},
         .typed = "10003",
         .text = "Record is inactive...please reenter...",
         .icon = widgets::vbExclamation,
         .title = "Notification",
         .stays = {1, 1}},
        {.name = "no selling price", // once noted at 0
         .before = {},
         .typed = "10004",
         .text = "The unit price of this item is missing. \r\nPlease contact EDP for further "
                 "assistance.",
         .icon = widgets::vbInformation,
         .title = "Notification",
         .stays = {1, 1}},
        {.name = "unknown dosage",
         .before = {"10001"},
         .typed = "XX",
         .text = "Dosage Code Does not Exist !",
         .icon = 0,
         .title = untitled,
         .stays = {1, 3}},
        {.name = "quantity zero",
         .before = {"10001", "TID"},
         .typed = "0",
         .text = "Quantity should be greater than zero!",
         .icon = 0,
         .title = untitled,
         .stays = {1, 4}},
        {.name = "same medicine",
         .before = {"10001", "TID", "2", ""},
         .typed = "10001",
         .text = "Can't Request the Same Medicine!",
         .icon = 0,
         .title = untitled,
         .stays = {2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const QString &text : c.before)
            enter(text);
        // Taken after the preparing entries, so it holds what they wrote. For a quantity of zero,
        // that is the 3 and 37.5 from TID, which must survive the refusal.
        const QStringList rowBefore = row(c.stays.x());
        // A new script for each case, so shown() lists only this case's boxes. The answer has to
        // be queued before the Enter that raises the box.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        // An unknown dosage first opens the dosage list, and the message follows once that is
        // closed without a pick. The closing step is queued beforehand because the modal list
        // holds up enter() until it ends.
        if (QString::fromLatin1(c.name) == u"unknown dosage")
            modal.then([](QDialog *list) { list->close(); }); // the dosage list, left unpicked
        enter(c.typed);
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text, c.text);
        EXPECT_EQ(shown.shown()[0].title, c.title);
        // The mask keeps the icon bits of the style and drops the button bits; 0 means a box
        // without an icon.
        EXPECT_EQ(shown.shown()[0].style & 0xF0, c.icon);
        EXPECT_EQ(cell(), c.stays);
        EXPECT_EQ(row(c.stays.x()), rowBefore) << "no cell written";
        if (QString::fromLatin1(c.name) == u"same medicine") {
            EXPECT_EQ(t->txtEntry->text(), "") << "the box is emptied";
        }
        // Unloading makes the next case start from an empty grid.
        t->unload();
    }
}

TEST_F(TranscriptionTest, ANameGoesThroughThePickList)
{
    open();
    // The same name is entered twice, first closing the list and then picking from it. Each
    // handler is queued before its Enter, as the list is modal and enter() returns only after it
    // closes.
    modal.then([](QDialog *dialog) { dialog->close(); });
    enter(QStringLiteral("AMOX"));
    EXPECT_EQ(t->txtEntry->text(), "") << "nothing picked: the box is emptied, nothing said";
    EXPECT_EQ(cell(), QPoint(1, 1));
    modal.then([](QDialog *dialog) {
        // The cast proves that the dialog which opened is the pick list. Searching there and
        // pressing Enter must fill the row just as typing the code 10002 would.
        auto *list = qobject_cast<components::frmPickList *>(dialog);
        ASSERT_NE(list, nullptr);
        list->txtSearch->setText(QStringLiteral("AMOX"));
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
    });
    enter(QStringLiteral("AMOX"));
    EXPECT_EQ(row(1), (QStringList {" 1", "10002", "AMOXICILLIN", "", "", "7", "", "0", "7"}));
    EXPECT_EQ(cell(), QPoint(1, 3));
}

TEST_F(TranscriptionTest, GenericsByCodeAndItemsWhileGenericsAreOn)
{
    // Set before the window opens. With this on, a typed code can be that of a generic, and
    // ordinary items take a shorter way in.
    core::app().HospitalSettings.Bygeneric = true;
    generic(QStringLiteral("501"), QStringLiteral("PARACETAMOL"), QStringLiteral("ANALGESIC"));
    open();
    enter(QStringLiteral("501"));
    // The description joins the generic's name and its group in brackets. Column 7 is "1" and the
    // unit price 0, so the amount stays 5 x 0 = 0 for the quantity entered below.
    EXPECT_EQ(row(1),
              (QStringList {" 1", "501", "PARACETAMOL(ANALGESIC)", "", "", "0", "", "1", "0"}));
    enter(QStringLiteral("TID"));
    enter(QStringLiteral("5"));
    EXPECT_EQ(at(1, 5), "0") << "a generic line costs nothing whatever the quantity";
    enter(QString());
    // An item typed while generics are on: PRN and 1, complete at once.
    enter(QStringLiteral("10002"));
    // The amount is 1 x 7, and column 7 is left blank here instead of "0". The row is complete
    // without a dosage entry, so the grid has the heading, two lines and a new blank row.
    EXPECT_EQ(row(2), (QStringList {" 2", "10002", "AMOXICILLIN", "PRN", "1", "7", "", "", "7"}));
    EXPECT_EQ(t->mshflexEntry->rows(), 4);
}

// Follows the description column through its two states: open to free text until a code has been
// entered, passed over afterwards. The mark lives in ExemptCols, which outlasts an unload, so the
// order of the openings matters.
TEST_F(TranscriptionTest, KeysOpenRowAndTheDescriptionOnceCoded)
{
    frmTranscription &w = open();
    // Another test in the same process may already have entered a code, so the mark is cleared by
    // hand and the window reopened to start from a known state.
    w.ExemptCols[1] = 0; // as at the first opening of the run
    w.unload();
    open();
    // Entering "00" moves on and leaves the code cell blank.
    enter(QStringLiteral("00"));
    EXPECT_EQ(cell(), QPoint(1, 2)) << "before any code the description takes text";
    enter(QStringLiteral("free text"));
    EXPECT_EQ(at(1, 2), "FREE TEXT");
    EXPECT_EQ(at(1, 1), "");
    key(Qt::Key_Home);
    key(Qt::Key_Home);
    EXPECT_EQ(cell(), QPoint(1, 1)) << "Home stops at the code";
    enter(QStringLiteral("10001"));
    EXPECT_EQ(cell(), QPoint(1, 3));
    key(Qt::Key_Home);
    EXPECT_EQ(cell(), QPoint(1, 1)) << "the description is passed over from now on";
    // More presses than there are open columns to the right of the code (dosage, quantity and
    // remarks), so the extra ones must leave the box where it is.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_End);
    EXPECT_EQ(cell(), QPoint(1, 6)) << "End stops at the remarks";
    // Typed but not entered: Left discards it and shows the cell's stored text, here empty.
    type(QStringLiteral("DROPPED"));
    key(Qt::Key_Left);
    EXPECT_EQ(w.txtEntry->text(), "") << "Left reloads the cell";
    key(Qt::Key_F3);
    EXPECT_EQ(at(1, 1), "10001") << "F3 deletes nothing";

    w.unload();
    open();
    // The same entry as at the start now skips to the dosage, since the code 10001 entered in the
    // previous opening set the mark.
    enter(QStringLiteral("00"));
    EXPECT_EQ(cell(), QPoint(1, 3)) << "the next opening keeps the description exempt";
}

TEST_F(TranscriptionTest, SaveWritesEveryLineUnderOneNumber)
{
    frmTranscription &w = open();
    // The trailing blank here, like the one in the room below, must not reach the saved lines:
    // both are expected back trimmed.
    workspaceHeader.boxes[HeaderBox::Id] = QStringLiteral("A001 ");
    noteLine(QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"),
             QStringLiteral("it's after meals"));
    enter(QStringLiteral("10002"));
    // The pick alone completes the line with quantity 3 and amount 3 x 7 = 21. It also adds a
    // blank third row, which the save must leave out.
    enter(QStringLiteral("TID")); // no Enter in the quantity: the frequency stands
    w.txtRoom->setText(QStringLiteral("DR-1 "));
    boxes.answer(widgets::vbOK);
    w.cmdMedOption[0]->click();
    ASSERT_EQ(boxes.texts(), QStringList {"DATA Successfully Save!!"});
    EXPECT_EQ(boxes.shown()[0].title, widgets::programTitle());
    EXPECT_FALSE(w.isLoaded());
    // Both lines share AS1234, the counter's value before it was raised.
    EXPECT_EQ(counter(), "1235");
    // The remark is stored in capitals and without its apostrophe. The trailing "|" is the empty
    // Status, the state in which a line can still be revoked.
    EXPECT_EQ(notes(QStringLiteral("HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                                   "DosageID, RevenueID, DoctorID, UserID, Remarks, Description, "
                                   "StationID, Transcribed, IsGeneric, AssessNum, RoomID, "
                                   "Status")),
              (QStringList {"H001|A001|I|10001|25|2|TID|PH|D001|NURSE1|ITS AFTER "
                            "MEALS|PARACETAMOL|DR|Y|0|AS1234|DR-1|",
                            "H001|A001|I|10002|21|3|TID|PH|D001|NURSE1||AMOXICILLIN|DR|Y|0|"
                            "AS1234|DR-1|"}));
}

// A save that would write nothing (an empty grid by Alt+S, or lines none of which is complete)
// is refused as the request windows refuse a blank one, never told as saved: no number is
// drawn, the window stays with its rows and the keyboard in its box.
TEST_F(TranscriptionTest, ASaveWithoutCompleteLinesIsRefused)
{
    const struct
    {
        const char *name;
        const char *code; // typed in row 1 before the save; none: the grid stays empty
        bool accessKey;
    } cases[] = {{"an empty grid, Alt+S", nullptr, true},
                 {"a line without its dosage, Save clicked", "10001", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmTranscription &w = open();
        if (c.code)
            enter(QString::fromLatin1(c.code));
        const QStringList rowBefore = row(1);
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        // Qt delivers the Alt+S shortcut only within the active window, so activation is waited
        // for before the key is sent to the focused widget.
        if (c.accessKey) {
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(testsupport::waitForWindowActive(&w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        } else
            w.cmdMedOption[0]->click();
        ASSERT_EQ(shown.texts(), QStringList {"Please enter medicines to request."});
        EXPECT_EQ(shown.shown()[0].title, "Notification");
        // Compared whole, without the icon mask, so a button choice added to the style would fail
        // here.
        EXPECT_EQ(shown.shown()[0].style, widgets::vbInformation);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(row(1), rowBefore);
        EXPECT_EQ(w.focusWidget(), w.txtEntry);
        EXPECT_EQ(counter(), "1234");
        EXPECT_TRUE(notes(QStringLiteral("ItemID")).isEmpty());
        w.unload();
    }
}

TEST_F(TranscriptionTest, AFailedSaveRollsBackAndKeepsTheRows)
{
    struct Case
    {
        const char *name;
        bool noCounter;
        int failingStatement; // 0: none
    };
    // Statements of the save: the server time, the counter's update and read, the lines.
    const Case cases[] = {{"second line fails", false, 5}, {"no counter row", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noCounter)
            fixture.connection().execute(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum"));
        frmTranscription &w = open();
        noteLine(QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"));
        noteLine(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("1"));
        // Set only after the lines are entered, so the count starts with the save's own statements
        // and not with the item lookups.
        if (c.failingStatement)
            fixture.connection().failStatement(c.failingStatement);
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        w.cmdMedOption[0]->click();
        // Turned off before the checks, which run queries on the same connection.
        fixture.connection().failStatement(0);
        expectErrorBox(shown);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(at(2, 1), "10002");
        // The number drawn in the failed attempt must not be left showing, as the rollback returns
        // it to the counter.
        EXPECT_EQ(w.txtAssessment->text(), "");
        EXPECT_FALSE(fixture.connection().inTransaction());
        EXPECT_TRUE(notes(QStringLiteral("ItemID")).isEmpty());
        EXPECT_EQ(counter(), c.noCounter ? "none" : "1234");
        w.unload();
    }
}

// Two threads draw 20 numbers each from the same database. A number handed out twice would
// collapse in the set and leave fewer than 40; the 40 must run from 1234 to 1273 and leave the
// counter at 1274.
TEST_F(TranscriptionTest, TwoConnectionsDrawingAtOnceNeverShareANumber)
{
    const QString folder = fixture.folder();
    QSet<QString> numbers;
    std::mutex lock;
    auto draw = [&] {
        // Each thread opens its own connection, so the draws meet in the database and not in a
        // shared object.
        auto connection = database::openEmbedded(folder);
        for (int i = 0; i < 20; ++i) {
            const QString n = pharmacy::DrawTranscriptionNumber(*connection);
            // The lock guards only the set and is taken after the draw, so the draws themselves
            // may overlap.
            std::lock_guard guard(lock);
            numbers.insert(n);
        }
    };
    std::thread a(draw), b(draw);
    a.join();
    b.join();
    EXPECT_EQ(numbers.size(), 40);
    EXPECT_TRUE(numbers.contains(QStringLiteral("AS1234")));
    EXPECT_TRUE(numbers.contains(QStringLiteral("AS1273")));
    EXPECT_EQ(counter(), "1274");
}

TEST_F(TranscriptionTest, DeleteAsksAndRenumbers)
{
    frmTranscription &w = open();
    boxes.answer(widgets::vbOK);
    w.cmdMedOption[2]->click();
    ASSERT_EQ(boxes.texts(),
              QStringList {"Row cannot be deleted because there are no entries yet."});
    EXPECT_EQ(boxes.shown()[0].title, "MESSAGE");

    noteLine(QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"));
    noteLine(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("1"));
    ASSERT_EQ(w.mshflexEntry->rows(), 4);
    // Delete acts on the current row, and after two lines the box is on the blank third one.
    w.mshflexEntry->setRow(1);
    boxes.answer(widgets::vbNo);
    w.cmdMedOption[2]->click();
    EXPECT_EQ(boxes.texts().last(), "Are you sure to delete the request?");
    EXPECT_EQ(boxes.shown().last().title, "MESSAGE");
    EXPECT_EQ(at(1, 1), "10001") << "No leaves the rows";
    // Rows are first numbered with a leading blank, " 1"; the renumbering after the question
    // writes a bare "1", whichever answer is given.
    EXPECT_EQ(at(1, 0), "1") << "but numbers them";
    boxes.answer(widgets::vbYes);
    w.cmdMedOption[2]->click();
    EXPECT_EQ(w.mshflexEntry->rows(), 3);
    EXPECT_EQ(at(1, 1), "10002");
    EXPECT_EQ((QStringList {at(1, 0), at(2, 0)}), (QStringList {"1", "2"}));
    // The next appended row takes its position.
    w.mshflexEntry->setRow(2);
    w.mshflexEntry->setCol(1);
    // 10001 is accepted again because its earlier row is gone. Completing row 2 appends row 3,
    // numbered by its position and not by how many rows were ever added.
    noteLine(QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"));
    EXPECT_EQ(at(3, 0), " 3");
}

TEST_F(TranscriptionTest, MenuAndListButtonOpenTheirWindows)
{
    auto &menu = widgets::instance<pharmacy::frmPharmacyRequest>();
    // The revenue is set before each load and decides what the first request button does: nothing
    // for CS, the transcription window for PH.
    menu.SetRevenue(QStringLiteral("CS"));
    menu.load();
    menu.cmdRequest_Click(0); // supply mode: nothing
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    menu.unload();
    menu.SetRevenue(QStringLiteral("PH"));
    menu.load();
    modal.then([](QDialog *dialog) {
        auto *notes = qobject_cast<frmTranscription *>(dialog);
        ASSERT_NE(notes, nullptr);
        ASSERT_TRUE(notes->isLoaded());
        EXPECT_FALSE(notes->cmdListTranscription->text().isEmpty());
        // This button closes the window, which ends the modal run and lets the click below return.
        notes->cmdMedOption[1]->click();
    });
    menu.cmdRequest_Click(0);
    EXPECT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_FALSE(menu.cmdRequest[0]->isVisible());

    frmTranscription &w = open();
    modal.then([](QDialog *dialog) {
        EXPECT_NE(qobject_cast<frmTranscriptionStatus *>(dialog), nullptr);
        dialog->close();
    });
    w.cmdListTranscription->click();
    // The script's list keeps growing through the test: the transcription window opened from the
    // menu, then the status list.
    EXPECT_EQ(modal.shownDialogs().size(), 2);
}

// Adds helpers that write notes straight into the table and read them back, so the status list can
// be tested without first saving from the entry window.
class TranscriptionStatusTest : public TranscriptionTest
{
protected:
    // Takes TRANSNUM from the caller so that a test knows each line's identity. The patient,
    // description and amount are the same for every line, whatever the item.
    void note(int transnum, const QString &item, const QString &assess, const QString &status)
    {
        fixture.insert(QStringLiteral("STATION..tbNurseTranscriptionNote"),
                       {{"TRANSNUM", transnum},
                        {"HospNum", "H001"},
                        {"IDNum", "A001"},
                        {"ItemID", item},
                        {"Description", "PARACETAMOL"},
                        {"AssessNum", assess},
                        {"Amount", 25},
                        {"Status", status}});
    }
    // Leaves t alone, so the entry helpers of the base class are not for use with this window.
    frmTranscriptionStatus &list()
    {
        auto &window = widgets::loaded<frmTranscriptionStatus>();
        window.show();
        return window;
    }
    // Reads the table and not the grid, so it shows what a revoke really stored.
    QString status(int transnum)
    {
        return fixture.connection()
            .open(QStringLiteral("SELECT Status FROM STATION..tbNurseTranscriptionNote WHERE "
                                 "TRANSNUM = ?"),
                  {transnum})
            .text(QStringLiteral("Status"));
    }
};

TEST_F(TranscriptionStatusTest, AnEmptyListDisablesRevoke)
{
    frmTranscriptionStatus &w = list();
    EXPECT_EQ(w.windowTitle(), "Transcription Status");
    // Only the heading row is there; with nothing to select, both the grid and the revoke button
    // are disabled.
    EXPECT_EQ(w.MSHFlexAssess->rows(), 1);
    EXPECT_FALSE(w.MSHFlexAssess->isEnabled());
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    EXPECT_EQ(w.lblMessage->text(), "Double Click the Request to Cancel / Revoke the request.");
    w.cmdOption[1]->click();
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(TranscriptionStatusTest, ListRefusalsAndRevoke)
{
    // The blanks around this status must not hide that the line is revoked, and the status is
    // expected back without them.
    note(1, QStringLiteral("10001"), QStringLiteral("AS1234"), QStringLiteral(" REVOKED "));
    note(2, QStringLiteral("10002"), QStringLiteral("AS1234"), QStringLiteral("OR-5521"));
    note(3, QStringLiteral("10001"), QStringLiteral("AS1240"), QStringLiteral("revoked"));
    note(4, QStringLiteral("10002"), QStringLiteral("AS1240"), QString());
    note(5, QStringLiteral("10001"), QStringLiteral("AS1250"), QStringLiteral("or-5530"));
    note(6, QStringLiteral("10003"), QStringLiteral("AS1240"), QString());
    // Set before the list loads: despite the blanks, the id must still find the lines stored under
    // A001.
    workspaceHeader.boxes[HeaderBox::Id] = QStringLiteral(" A001 ");
    frmTranscriptionStatus &w = list();
    widgets::FlexGrid *g = w.MSHFlexAssess;
    ASSERT_EQ(g->rows(), 7);
    const QStringList headings {" ",           "TRANSNUM", "PATIENT NAME ", "CODE",
                                "DESCRIPTION", "ASSESS #", "AMOUNT",        "STATUS"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g->textMatrix(0, c), headings[c]);
    EXPECT_EQ((QStringList {g->textMatrix(3, 1), g->textMatrix(3, 2), g->textMatrix(3, 3),
                            g->textMatrix(3, 5), g->textMatrix(3, 6), g->textMatrix(3, 7)}),
              (QStringList {"3", "CRUZ, ANA", "10001", "AS1240", "25", "revoked"}));
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());

    struct Case
    {
        // Serves as both the grid row and the TRANSNUM. The two agree because the lines are
        // numbered 1 to 6 and listed in that order.
        int row;
        int answer; // 0: refused before the question
        QString text;
        QString after;
    };
    // The status is compared as the server compares text: its letter case does not matter.
    const QString revoked = "Can't Revoke this Transcription! It is already been REVOKED..";
    const QString processed
        = "Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY..";
    const Case cases[] = {
        {1, 0, revoked, "REVOKED"},
        {2, 0, processed, "OR-5521"},
        {3, 0, revoked, "revoked"},
        {5, 0, processed, "or-5530"},
        {4, widgets::vbNo, "Are you sure to revoke?", ""},
        {6, widgets::vbYes, "Are you sure to revoke?", "REVOKED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        widgets::MsgBoxScript shown;
        // A refusal is only acknowledged with OK; the other cases answer the question with Yes or
        // No.
        shown.answer(c.answer ? c.answer : widgets::vbOK);
        g->setRow(c.row);
        w.cmdOption[0]->click();
        ASSERT_EQ(shown.texts(), QStringList {c.text});
        EXPECT_EQ(shown.shown()[0].title, c.answer ? "Confirmation" : "Notification");
        // A question also carries button bits: vbYesNo with vbQuestion is 4 + 32 = 36, and the
        // mask brings it back to 32.
        EXPECT_EQ(shown.shown()[0].style & 0xF0,
                  c.answer ? widgets::vbQuestion : widgets::vbExclamation);
        EXPECT_EQ(status(c.row), c.after);
    }
    EXPECT_EQ(status(4), "") << "the revoke names its item and number only";
    EXPECT_EQ(g->textMatrix(6, 7), "REVOKED") << "the list is read again";
}

TEST_F(TranscriptionStatusTest, AFailingRevokeShowsTheErrorAndKeepsTheList)
{
    note(1, QStringLiteral("10001"), QStringLiteral("AS1234"), QString());
    frmTranscriptionStatus &w = list();
    widgets::MsgBoxScript shown;
    // Answers are used in order: Yes to the question, then OK to the error that follows.
    shown.answer(widgets::vbYes).answer(widgets::vbOK);
    // Set after the list has loaded, so the first statement to fail is the revoke's own.
    fixture.connection().failStatement(1);
    w.MSHFlexAssess->setRow(1);
    w.cmdOption[0]->click();
    // Turned off so that status() below can run its query.
    fixture.connection().failStatement(0);
    ASSERT_EQ(shown.shown().size(), 2);
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(w.MSHFlexAssess->textMatrix(1, 1), "1");
    EXPECT_TRUE(w.isLoaded());
}

} // namespace
