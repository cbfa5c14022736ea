/*
 * Builds the controls of a charge entry window and holds the steps its saving and revoking go
 * through. The build methods create the header, department list, entry grid, posted list and
 * buttons; applySetup and showHeader then fill them, so they must run after the controls exist.
 * Charges are typed into the entry grid, whose row 0 is the heading, and are checked there before
 * posting, while lines already posted appear in the list below, where one can be reprinted or
 * revoked. Checks that refuse show their own message and return false, so a caller only has to
 * stop.
 */
#include "charges/charge_entry_window.h"

#include "components/drug_item.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/revenue_lookups.h"
#include "core/user_validation.h"
#include "platform/data/recordset.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/focus_return.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/held_admission.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/workspace_hooks.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <algorithm>

namespace charges {

namespace {

// The header's four columns: a caption, then a box; the first column holds the patient's name,
// the others doctors' names and dates, each wide enough for the longest the station holds.
constexpr int headerCaptionWidth = 1100;
// In twips, like the other positions here. With four captions of 1100, three gaps of 60 and the
// left margin of 60, the boxes end at 17240, inside the frame's 17340; widening one means widening
// headerWidth too, which also moves the department list.
constexpr std::array<int, 4> headerBoxWidths {3900, 2900, 2900, 2900};
constexpr int headerWidth = 17340;

// The header's boxes, row by row across the four columns, and what each shows of the patient.
struct HeaderBox
{
    // Pointers to members let one table both create the boxes in buildHeader and fill them in
    // showHeader, so a box and its field cannot drift apart.
    QLineEdit *ChargeEntryWindow::*box;
    const char *name;
    const char *label;
    QString workspace::AdmissionHeader::*field;
};

using Header = workspace::AdmissionHeader;
using W = ChargeEntryWindow;

// The position in the table is the place on screen: entry i goes to column i % 4 and line i / 4,
// so txtRoom at index 9 lands in the second column of the third line. buildHeader also knows the
// diagnosis by its index 15, so inserting or reordering entries moves boxes and can change which
// one gets the diagnosis font.
const HeaderBox headerBoxes[16] = {
    {&W::txtPatient, "txtPatient", "Patient Name", &Header::patientName},
    {&W::txtDoctor1, "txtDoctor1", "Admitting Dr.:", &Header::admittingDoctor},
    {&W::txtDoctor2, "txtDoctor2", "Attending Dr.:", &Header::attendingDoctor1},
    {&W::txtDoctor3, "txtDoctor3", "Attending Dr.:", &Header::attendingDoctor2},
    {&W::txtId, "txtId", "Admission#", &Header::idNum},
    {&W::txtPno, "txtPno", "Hospital#", &Header::hospNum},
    {&W::txtDateAdmitted, "txtDateAdmitted", "ADM. Date", &Header::dateAdmitted},
    {&W::txtDateDischarged, "txtDateDischarged", "DCR. Date", &Header::dateDischarged},
    {&W::txtDob, "txtDob", "Birthdate", &Header::birthDate},
    {&W::txtRoom, "txtRoom", "Room #", &Header::room},
    {&W::txtAge, "txtAge", "Age", &Header::age},
    {&W::txtSex, "txtSex", "Sex", &Header::sex},
    {&W::txtBloodType, "txtBloodType", "B.T.", &Header::bloodType},
    {&W::txtStatus, "txtStatus", "Status", &Header::civilStatus},
    {&W::txtAdiet, "txtAdiet", "Diet", &Header::diet},
    {&W::txtDiagnosis, "txtDiagnosis", "Diag.", &Header::diagnosis},
};

} // namespace

QFont ChargeEntryWindow::arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// --- building ----------------------------------------------------------------------------------

void ChargeEntryWindow::buildHeader(double diagnosisPoints)
{
    frame3 = new QFrame(this);
    frame3->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(frame3, 60, 0, headerWidth, 1560);
    std::array<int, 4> lefts {};
    // Each column starts after the caption, box and 60 gap of the one before, giving 0, 5060, 9120
    // and 13180.
    for (int col = 1; col < 4; ++col)
        lefts[col] = lefts[col - 1] + headerCaptionWidth + headerBoxWidths[col - 1] + 60;
    for (int i = 0; i < 16; ++i) {
        const int col = i % 4;
        const int line = i / 4;
        const HeaderBox &h = headerBoxes[i];
        auto *label = new QLabel(QString::fromLatin1(h.label), frame3);
        widgets::place(label, 60 + lefts[col], 90 + line * 360, headerCaptionWidth - 40, 300);
        auto *box = new QLineEdit(frame3);
        box->setObjectName(QString::fromLatin1(h.name));
        box->setReadOnly(true);
        // Only the last box, the diagnosis, takes the size the caller passes; the others stay at
        // 8.25 points.
        box->setFont(arial(i == 15 ? diagnosisPoints : 8.25));
        widgets::place(box, 60 + lefts[col] + headerCaptionWidth, 60 + line * 360,
                       headerBoxWidths[col], 315);
        // Stores the new box in the window's own member named by the table row; showHeader
        // dereferences all sixteen, so none may be left unset.
        this->*h.box = box;
    }
    // The admission the window charges; one without (the walk-in assessments) holds none.
    widgets::holdsAdmission(this, [this]() -> std::optional<QString> {
        // Read from m_admission at each call, so the answer follows the patient the window holds
        // at that moment. A blank number counts as no admission, but a filled one is returned
        // untrimmed.
        if (m_admission.IDNum.trimmed().isEmpty())
            return std::nullopt;
        return m_admission.IDNum;
    });
}

void ChargeEntryWindow::showHeader(const workspace::AdmissionHeader &header)
{
    for (const HeaderBox &h : headerBoxes)
        (this->*h.box)->setText(header.*h.field);
}

// Needs buildHeader and buildDepartments to have run, since it writes to their controls. The
// department list is emptied first, so a second setup replaces the codes instead of adding to
// them. An empty caption keeps the title the window already has.
void ChargeEntryWindow::applySetup(const workspace::ChargeWindowSetup &setup)
{
    lvwDepartments->clearItems();
    for (const auto &[code, name] : setup.departments) {
        // The code is the item's own text and the name its sub-item 1. CheckDepartment and
        // pickDepartment read the item text, so the code has to stay there.
        const int index = lvwDepartments->addItem(QString(), code);
        lvwDepartments->setSubItem(index, 1, name);
    }
    lblDeptCode->setText(setup.deptCode);
    if (!setup.caption.isEmpty())
        setWindowTitle(setup.caption);
    showHeader(setup.header);
}

void ChargeEntryWindow::buildDepartments()
{
    Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    Frame1->setFont(arial(8.25, true));
    // Right of the header, above the posted list, which spans the window's width under it.
    widgets::place(Frame1, 60 + headerWidth + 60, 0, 2880, 5520);
    lvwDepartments = new widgets::ListView(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setFont(arial(8.25));
    lvwDepartments->addColumn(QStringLiteral("Code"), 700);
    lvwDepartments->addColumn(QStringLiteral("Department"), 1950);
    widgets::place(lvwDepartments, 60, 240, 2760, 5220);
    connect(lvwDepartments, &widgets::ListView::dblClick, this, &ChargeEntryWindow::pickDepartment);
    // Never shown; it only carries the department code that applySetup puts in it.
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
}

void ChargeEntryWindow::buildEntryFrame(int height)
{
    fraCharges = new QFrame(this);
    fraCharges->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(fraCharges, 60, 1620, 11760, height);
    // mshflexEntry and txtEntry must exist after this call, because the lines below place and
    // style them.
    createEntryControls(fraCharges, this);
    widgets::place(mshflexEntry, 60, 120, 11640, height - 180);
    txtEntry->setFont(arial(9, true));
    txtEntry->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
    mshflexPackageItems = new widgets::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();
}

void ChargeEntryWindow::buildList(const ListFrame &frame)
{
    fraList = new QGroupBox(frame.title, this);
    fraList->setFont(arial(8.25, true));
    widgets::place(fraList, 60, 5640, listWidth, frame.height);
    mshflexList = new widgets::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setFont(arial(8.25));
    widgets::place(mshflexList, 60, 240, listWidth - 120, frame.height - 300);
    // The empty text lies over the list in the same frame and starts hidden; showChargeList and
    // showEmptyChargeList switch it together with the list's enabled state.
    txtMessage = new QLineEdit(frame.emptyText, fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFrame(false);
    txtMessage->setFont(arial(14.25, true));
    txtMessage->setAlignment(Qt::AlignCenter);
    widgets::place(txtMessage, 3000, frame.messageTop, 5000, 450);
    txtMessage->hide();
    connect(mshflexList, &widgets::FlexGrid::click, this, &ChargeEntryWindow::listClick);
    // A double-click revokes the line, and so does Enter, as the window's note says.
    connect(mshflexList, &widgets::FlexGrid::dblClick, this, &ChargeEntryWindow::revokeFromList);
    connect(mshflexList, &widgets::FlexGrid::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers shift) {
                // Both Enter keys count. The one on the number pad arrives with the keypad
                // modifier, which is masked out, while Enter with Shift, Ctrl or Alt is left
                // alone.
                if ((keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
                    || (shift & ~Qt::KeypadModifier))
                    return;
                // The code is passed by reference; clearing it before the revoke marks the key as
                // used up.
                keyCode = 0;
                revokeFromList();
            });
}

// Runs the same handler as the Revoke button, index 1, and then returns the keyboard as that
// button does, so all three ways of revoking end alike.
void ChargeEntryWindow::revokeFromList()
{
    if (!mshflexList->isEnabled())
        return; // the empty list's row is no line to revoke
    cmdOption_Click(1);
    keyboardBackToEntry();
}

void ChargeEntryWindow::keyboardBackToEntry()
{
    // What is typed next is the next line: the keyboard goes to the entry grid's box, not to
    // the list or the button (the keys went to them and were lost).
    if (isLoaded())
        widgets::returnFocusTo(*this,
                               txtEntry && !txtEntry->isHidden() ? static_cast<QWidget *>(txtEntry)
                                                                 : mshflexEntry);
}

// A button's number is its place in the given list, starting at 0, and that number is what
// Command1_Click receives. Reordering the list therefore changes what each button does.
void ChargeEntryWindow::buildCommandButtons(std::initializer_list<ButtonPlace> buttons)
{
    Command1.clear();
    for (const ButtonPlace &place : buttons) {
        const int i = int(Command1.size());
        auto *button = new QPushButton(QString::fromLatin1(place.caption), this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        widgets::place(button, place.left, place.top, place.width, 495);
        // The index is captured by value, because the loop's variable is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1 << button;
    }
}

void ChargeEntryWindow::buildOptionButtons(int left, int top, const QString &note, int noteLeft,
                                           int noteWidth, int noteHeight)
{
    const std::array<const char *, 2> options {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Both start disabled, since no posted line is chosen yet; listClick enables them.
        cmdOption[i]->setEnabled(false);
        widgets::place(cmdOption[i], left + i * 1260, top, 1215, 495);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] {
            cmdOption_Click(i);
            // The slip is read in its viewer and what is typed next is the next line: once the
            // viewer closes the keyboard is in the entry grid, not on Reprint, where the code
            // typed was lost and Enter printed the slip again. A revoke disables its button
            // when it is done, and the keyboard went to the first box of the header then.
            keyboardBackToEntry();
        });
    }
    lblNote = new QLabel(note, this);
    lblNote->setWordWrap(true);
    widgets::place(lblNote, noteLeft, top, noteWidth, noteHeight);
}

// --- the posted list ---------------------------------------------------------------------------

void ChargeEntryWindow::setChargeListColumns()
{
    // Without the setting the amount column stays in place at width 0, so the column numbers are
    // the same either way.
    const bool showAmount = core::app().HospitalSettings.IsShowAmount;
    const int w = widgets::pixelsToTwips(mshflexList->width());
    const int c1 = w / 15;
    const int amount = showAmount ? c1 * 2 + 60 : 0;
    const int slip = c1 * 2 + 160;
    const int date = 2000;
    // The description takes what the other columns leave, less a vertical scroll bar's room,
    // so the list never scrolls sideways.
    const int others = 1 + c1 + w / 13 + w / 20 + amount + slip + date + 360;
    // With w 15000 and amounts shown, the other columns take 9484 and the description gets the
    // remaining 5516. With amounts hidden they take 7424, leaving 7576, and the cap of 7.5 times
    // c1 holds it at 7500.
    const int description = std::min(int(values::bankersRound(c1 * 7.5)), w - others);
    // The last text of each column names the record field it shows. IDNum is kept at width 1,
    // present in the row but practically out of sight.
    mshflexList->setColumns(
        {{QStringLiteral("  "), 1, {}, QStringLiteral("IDNum")},
         {QStringLiteral("Dept. "), c1, Qt::AlignLeft, QStringLiteral("Dept")},
         {QStringLiteral("Item. #"), w / 13, Qt::AlignLeft, QStringLiteral("ItemID")},
         {QStringLiteral(" Item   Description    "), description, Qt::AlignLeft,
          QStringLiteral("Description")},
         {QStringLiteral("QTY"), w / 20, Qt::AlignLeft, QStringLiteral("Qty")},
         {QStringLiteral("Amount "), amount, Qt::AlignLeft, QStringLiteral("Amount")},
         {QStringLiteral("ChargeSlip #"), slip, Qt::AlignLeft, QStringLiteral("ChargeSlip")},
         {QString(), date, {}, QStringLiteral("TransDate")}});
}

void ChargeEntryWindow::showChargeList(const data::Recordset &lines)
{
    if (lines.eof()) {
        showEmptyChargeList();
        return;
    }
    mshflexList->bind(lines);
    txtMessage->hide();
    // Undoes the disabling by showEmptyChargeList; while the list is disabled, listClick and
    // revokeFromList do nothing.
    mshflexList->setEnabled(true);
}

void ChargeEntryWindow::showEmptyChargeList()
{
    // No line of anyone: the rows of the patient shown before go with their records, so neither
    // a greyed line nor a Reprint or Revoke of it is left under the empty text.
    mshflexList->bind(data::Recordset());
    mshflexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    txtMessage->show();
}

void ChargeEntryWindow::listClick()
{
    if (!mshflexList->isEnabled())
        return;
    // Reprint depends on the hospital's setting for printing charge slips, while Revoke becomes
    // available on any click in a filled list.
    cmdOption[0]->setEnabled(core::app().HospitalSettings.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
}

// Runs the caller's check and turns a failure into a message and false. The two slip errors are
// caught ahead of the general handler, which would otherwise take any of them that is a
// std::exception and lose its critical box.
bool ChargeEntryWindow::nextNumberCanBeDrawn(const std::function<void()> &check)
{
    try {
        check();
        return true;
    } catch (const SlipCounterMissing &) {
        widgets::notify(slipCounterMissingText(), widgets::vbCritical);
    } catch (const SlipNumberRefused &refusal) {
        widgets::notify(QString::fromStdString(refusal.what()), widgets::vbCritical);
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
    return false;
}

// Returns true when the failure was a known refusal and the user has been told. False means
// nothing was shown, so the caller still has to report the error.
bool ChargeEntryWindow::showSaveRefusal(const std::exception &failure)
{
    if (const auto *refusal = dynamic_cast<const core::PostRefused *>(&failure)) {
        refusal->show();
        return true;
    }
    // Found by the draw inside the save's transaction, whichever window posts.
    if (dynamic_cast<const SlipNumberRefused *>(&failure)) {
        widgets::notify(QString::fromStdString(failure.what()), widgets::vbCritical);
        return true;
    }
    const auto *stock = dynamic_cast<const components::DrugItemLib::StockNotEnough *>(&failure);
    if (!stock)
        return false;
    widgets::notify(stock->description(), widgets::vbInformation);
    // Puts the user on the quantity to correct: the first row with the refused item that also has
    // a location. A row with the same item but no location is passed over, and if none matches the
    // cell stays where it was.
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (cell(r, ColItem).trimmed() == stock->ItemID
            && !cell(r, ColLocation).trimmed().isEmpty()) {
            moveQuietly(r, ColQty);
            break;
        }
    }
    return true;
}

void ChargeEntryWindow::pickDepartment()
{
    const int selected = lvwDepartments->selectedItem();
    // The code is taken only while the entry grid stands in the department column, so a
    // double-click cannot overwrite an item or quantity being typed. Items count from 1, and 0
    // means none is selected.
    if (mshflexEntry->col() != ColDept || selected == 0)
        return;
    // Goes into the edit box, not the cell, so it is still text being entered, just as if typed.
    txtEntry->setText(lvwDepartments->itemText(selected));
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

// --- rows --------------------------------------------------------------------------------------

QString ChargeEntryWindow::cell(int row, int col) const
{
    return mshflexEntry->textMatrix(row, col);
}

void ChargeEntryWindow::setCell(int row, int col, const QString &text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

void ChargeEntryWindow::clearCells(int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        setCell(row, c, QString());
}

// Adds a row only when the given row is complete and, once there is more than one entry row, the
// last one too. That keeps a single unfinished row at the end. With rows() at 4, row 3 and the
// given row must be complete; the new row is then 4 and shows " 4".
void ChargeEntryWindow::AddRow(int row)
{
    const int last = mshflexEntry->rows() - 1;
    if (mshflexEntry->rows() > 2 && !CompleteRow(last))
        return;
    if (!CompleteRow(row))
        return;
    mshflexEntry->setRows(mshflexEntry->rows() + 1);
    const int added = mshflexEntry->rows() - 1;
    setCell(added, ColNumber, QLatin1Char(' ') + QString::number(added));
    setRowCounter(std::int16_t(added));
}

// The comparison is exact: case counts, and blanks around a code are not removed, so " LB" does
// not match a listed "LB". A blank code is refused before the list is searched.
bool ChargeEntryWindow::CheckDepartment(const QString &code) const
{
    if (code.trimmed().isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->itemCount(); ++i)
        if (lvwDepartments->itemText(i) == code)
            return true;
    return false;
}

// Tells whether another row already has this item under the current row's department. The current
// row is skipped so it cannot match itself, and the last row is left out: with rows() at 5, rows 1
// to 3 are compared. HasDuplicateItems does include the last row.
bool ChargeEntryWindow::Check_Code(const QString &code) const
{
    const int current = mshflexEntry->row();
    const QString dept = cell(current, ColDept).trimmed();
    for (int r = 1; r <= mshflexEntry->rows() - 2; ++r)
        if (r != current && cell(r, ColDept).trimmed() == dept
            && cell(r, ColItem).trimmed() == code.trimmed())
            return true;
    return false;
}

// Unlike Check_Code, the description is part of the comparison, so the same department and item
// with two different descriptions is not a duplicate.
bool ChargeEntryWindow::HasDuplicateItems() const
{
    QSet<QString> seen;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        const QString dept = cell(r, ColDept).trimmed();
        const QString item = cell(r, ColItem).trimmed();
        const QString description = cell(r, ColDescription).trimmed();
        // An empty row is the row waiting for the next charge, not a second charge.
        if (dept.isEmpty() && item.isEmpty() && description.isEmpty())
            continue;
        // Keys compared whole: "AB"+"C" is not "A"+"BC".
        const QString key = dept + QChar(0x1F) + item + QChar(0x1F) + description;
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}

// Reads the patient from the header boxes, not from m_admission, so showHeader must have filled
// them for the patient being charged. The doctor is the first attending one, not the admitting one
// in txtDoctor1.
ChargeSlipPrint ChargeEntryWindow::slipHeaderOf(const QString &membership, const QString &company,
                                                const QString &admType) const
{
    ChargeSlipPrint slip;
    slip.PatientName = txtPatient->text();
    slip.HospNum = txtPno->text();
    slip.Age = txtAge->text();
    slip.Sex = txtSex->text();
    slip.PHICMembership = membership;
    slip.Company = company;
    slip.Room = txtRoom->text();
    slip.IDNum = txtId->text();
    slip.Doctor = txtDoctor2->text();
    slip.ADMType = admType;
    return slip;
}

bool ChargeEntryWindow::HasZeroAmountRow() const
{
    // Rows without a description are skipped, so the row waiting for the next charge does not
    // count as a zero amount.
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (!cell(r, ColDescription).trimmed().isEmpty() && values::val(cell(r, ColAmount)) == 0)
            return true;
    return false;
}

void ChargeEntryWindow::deleteEntryRow()
{
    deleteRequestRow(ColNumber);
}

// --- save and revoke, common steps -------------------------------------------------------------

bool ChargeEntryWindow::entryChecksPass(const QString &blankText)
{
    // The checks run from the most basic to the finest and stop at the first that fails, so the
    // user sees one message at a time. The two blank tests also return the keyboard to the grid.
    const int rows = mshflexEntry->rows();
    // The blank test reads what the rows hold, not how many there are.
    bool content = false;
    for (int r = 1; r < rows; ++r)
        content = content || QualifiedRow(r);
    if (!content) {
        widgets::notify(blankText, widgets::vbExclamation);
        mshflexEntry->setFocus();
        return false;
    }
    if (!quantitiesEntered())
        return false;
    QString descriptions;
    // Joins all descriptions just to learn whether there is any: rows may qualify by other cells
    // and still name nothing to charge.
    for (int r = 1; r < rows; ++r)
        descriptions += cell(r, ColDescription).trimmed();
    if (descriptions.trimmed().isEmpty()) {
        widgets::notify(QStringLiteral("Can't save a blank data! Please enter charges first."),
                        widgets::vbExclamation);
        mshflexEntry->setFocus();
        return false;
    }
    if (HasDuplicateItems()) {
        widgets::notify(QStringLiteral("Please double-check list for duplicate items."),
                        widgets::vbInformation);
        return false;
    }
    // Zero amounts are refused only where the parameter asks for it; the setting is tested first,
    // so otherwise the rows are not scanned.
    if (core::app().Parameters.NotifyZeroAmount() && HasZeroAmountRow()) {
        widgets::notify(QStringLiteral("Please check items with zero amount."),
                        widgets::vbInformation);
        return false;
    }
    return true;
}

bool ChargeEntryWindow::quantitiesEntered()
{
    // The first function picks the rows that need a quantity, those with a description; the second
    // gives the message for the row found lacking one. The helper answers true when it refused,
    // hence the negation.
    return !emptyQuantityRefused(
        ColQty, [this](int r) { return !cell(r, ColDescription).isEmpty(); },
        [this](int r) {
            widgets::notify(QStringLiteral("Please enter quantity to request for ")
                                + cell(r, ColDescription) + QLatin1Char('.'),
                            widgets::vbInformation);
        });
}

// Checks the rows that qualify and stops at the first fault. With dosageCheck on, a missing dosage
// is reported before an incomplete row, so the user gets the more exact message.
bool ChargeEntryWindow::rowsReadyToPost(bool dosageCheck)
{
    QHash<QString, bool> groupP; // a grid holds few departments
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!QualifiedRow(r))
            continue;
        const QString description = cell(r, ColDescription);
        const QString dept = cell(r, ColDept);
        if (dosageCheck) {
            // The group is looked up once per department and remembered: five rows under one
            // department cause one lookup.
            if (!groupP.contains(dept))
                groupP.insert(dept, core::IsRevenueGroupP(dept));
            if (groupP.value(dept) && cell(r, ColDosage).isEmpty()) {
                widgets::notify(
                    QStringLiteral("DOSAGE ID for ") + description
                        + QStringLiteral(" is empty. The system can't process the specified item."),
                    widgets::vbCritical);
                return false;
            }
        }
        if (!CompleteRow(r)) {
            widgets::notify(incompleteRowText(r, description), widgets::vbInformation);
            return false;
        }
    }
    return true;
}

// Anything but Yes, including closing the box, counts as a refusal.
bool ChargeEntryWindow::confirmSave()
{
    return widgets::msgBox(
               QStringLiteral("Please verify that the item(s) entered are true and correct. "
                              "Especially the Department Code and the Item Code of the "
                              "Procedure/Item.\n\rDo you want to proceed in saving this "
                              "charge(s)?"),
               widgets::vbYesNo | widgets::vbInformation, QStringLiteral("Important Message"))
        == widgets::vbYes;
}

// An empty result means nobody was validated, and the save must not go on.
std::optional<core::ValidatedUser> ChargeEntryWindow::userValidatedForSave(const QString &question,
                                                                           const QString &title)
{
    return core::askValidatedUser({question, widgets::vbInformation, title});
}

// Asks for a user as for a save, but validates for cancellation.
std::optional<core::ValidatedUser> ChargeEntryWindow::revokeUserValidated(const QString &question)
{
    return core::askValidatedUser({question}, core::ValidationFor::Cancellation);
}

bool ChargeEntryWindow::revokeSupervisorApproved(const QString &question)
{
    core::AppState &state = core::app();
    if (!state.HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges) {
        // Without the supervisor rule the revoke is approved at once. The stored supervisor is
        // cleared so that one left from an earlier approval is not taken for the approver of this
        // revoke.
        state.SupervisorUserID.clear();
        return true;
    }
    return core::askSupervisor({question}).has_value();
}

} // namespace charges
