/*
 * Takes exam requests of one department in a grid, checks and prices each as its code is entered,
 * and moves the accepted rows into the workspace's order grid. showRequestWindow sets the
 * department, on which the look-up, the quantity rule and the remarks depend. commitColumn takes a
 * cell's typed text and answers false when it is refused; a code goes through look-up and price,
 * duplicates, the pending and repeat gates, profile overlap and remarks, in that order. A hidden
 * second grid holds the member exams of laboratory profiles and must be kept in step with the
 * entry rows. Accept copies both grids to the workspace once quantities and reasons are complete.
 */
#include "orders/frmRequest.h"

#include "components/code_search.h"
#include "core/app_state.h"
#include "core/lab_profiles.h"
#include "core/rates_charges.h"
#include "core/request_checks.h"
#include "orders/exam_price.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"
#include "workspace/frmRemarks.h"
#include "workspace/workspace_hooks.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <array>
#include <stdexcept>

namespace orders {

using components::CodeFinderLib::clsCodeSearch;
using components::CodeFinderLib::ExamRates;
using widgets::msgBox;

namespace {

const QString notification = QStringLiteral("Notification");
const QString messageTitle = QStringLiteral("MESSAGE");

constexpr int gridWidth = 11295;
constexpr int narrowWidth = (gridWidth + 6) / 13; // W/13, rounded: 869

workspace::frmFinal &workspaceWindow()
{
    return widgets::instance<workspace::frmFinal>();
}

// One shared component: its records and settings are those of the last search, whichever window
// ran it.
clsCodeSearch &codeSearch()
{
    return core::app().CodeSearch.require<clsCodeSearch>("code search component");
}

// These departments have a maximum quantity and may open QTY for typing; for the others QTY stays
// at the "1" of the look-up. The code must come trimmed.
bool isImagingOrLab(const QString &dept)
{
    return dept == u"LB" || dept == u"US" || dept == u"XR";
}

// What a look-up picked, whichever kind it was.
struct Picked
{
    QString code;
    QString name;
    QString section;
    // Points at the record inside the search component and is no copy, so the exam has to be
    // priced before another search runs.
    const ExamRates *rates = nullptr;
    int letters = 6; // rate letters "A" onwards the department prices
};

// picked() switches on the same numbers, and the callers compare with 21 to narrow the search by
// department. A new kind has to be added here and there together.
int lookUpKind(const QString &dept)
{
    if (dept == u"LB")
        return 18;
    if (dept == u"US")
        return 27;
    if (dept == u"XR")
        return 29;
    return 21;
}

// Reads the record that a search of this kind filled, so it must follow a successful SearchListing
// with the same kind. Only laboratory exams bring a section.
Picked picked(const clsCodeSearch &search, int kind)
{
    switch (kind) {
    case 18:
        return {search.LabExamRecord.ResultCode, search.LabExamRecord.LabExam,
                search.LabExamRecord.LabSectionID, &search.LabExamRecord, 6};
    case 27:
        return {search.UltrasoundRecord.ResultCode, search.UltrasoundRecord.UltraExam, QString(),
                &search.UltrasoundRecord, 6};
    case 29:
        return {search.XrayExamRecord.ResultCode, search.XrayExamRecord.XrayExam, QString(),
                &search.XrayExamRecord, 6};
    default:
        return {search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.OtherRevenue,
                QString(), &search.OtherRevenueRecord, 8};
    }
}

// The price of the picked exam for the rate letter; "" when the department does not price the
// letter or the exam has no price for it.
QString rateAmount(const Picked &exam, const QString &letter)
{
    // With 6 letters the bound is "A" + 6 = "G", so "A" to "F" pass and "G" gives no amount; with
    // 8 letters the last one is "H". An empty, longer or lower-case letter gives no amount either.
    if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0).unicode() >= u'A' + exam.letters)
        return {};
    const QVariant rate = exam.rates->rate(letter);
    // A missing rate gives "" while a rate of 0 gives an amount; refusedHere tests for both.
    return rate.isNull() ? QString() : plainAmountText(rate.toDouble());
}

// The AMOUNT of a picked exam: the record's rate of the patient's letter (its room's class, as
// the workspace's header stands) and the international factor. A letter the department does not
// price leaves no amount behind: the exam is refused as one without a price, never charged at
// another exam's amount.
QString pickedAmount(const Picked &exam)
{
    const workspace::AdmissionHeader &header = workspaceWindow().header();
    const QString idNum = header.idNum.trimmed();
    // The letter depends on the room in the workspace's header, so an exam priced after a change
    // of room can get another rate.
    const QString letter
        = core::GetRateClass(idNum, core::app().CurrentPatient.PatientType, header.room);
    QString amount = rateAmount(exam, letter);
    // The factor is applied last, to the rate already chosen by letter.
    if (internationalRateApplies(idNum))
        amount = internationalAmountText(amount);
    return amount;
}

// The number at the start of a text, as typed quantities are read ("1/2" reads 1).
double leadingNumber(const QString &text)
{
    // Stops at the first character that is neither a digit nor the first point: "2.5.1" reads 2.5
    // and ".5" reads 0.5. An empty text, "abc" and "-3" read 0, which commitQty refuses.
    int end = 0;
    bool point = false;
    const QString t = text.trimmed();
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == u'.' && !point))) {
        point = point || t.at(end) == u'.';
        ++end;
    }
    return t.left(end).toDouble();
}

QFont arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

// Up to 15 significant digits without trailing zeros: 3.0 shows as "3" and 2.5 as "2.5".
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

frmRequest::frmRequest()
    : GridEntryWindow(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::CenterScreen | widgets::NotMovable)
{ }

void frmRequest::onLoad()
{
    setFont(arial(8.25));
    resizeTwips(11520, 4800);
    buildControls();
    layOutGrids();

    GridEntryTables t;
    t.readOnly = {ReqDescription, ReqAmount, ReqSection, 0, 0, 0};
    // One value per column, starting with the number column: 10 for CODE, 2 for QTY, 1 for STAT
    // and 100 for REMARKS.
    t.maxLength = {0, 10, 45, 2, 6, 3, 1, 100};
    t.numeric[ReqQty] = true;
    t.required = {ReqCode, ReqDescription, ReqQty, ReqAmount};
    t.lastEditable = ReqRemarks;
    t.addOnEnter = {1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {1, 2, 3, 4, 5, 6};
    t.hints[ReqCode] = QStringLiteral("Type the Examination Code or First Letter(s) of the "
                                      "Examination name then Press the <Enter> Key");
    t.hints[ReqStat]
        = QStringLiteral("Type [Y]-YES if the Exam. is STAT and [N]-NO if it is Routine");
    t.hints[ReqRemarks] = QStringLiteral("Type additional Remarks.");
    t.firstRowClearedTo = ReqPortable;
    t.quantityCol = ReqQty; // AMOUNT keeps the price the next quantity is figured from
    startEntry(t);
}

void frmRequest::buildControls()
{
    fraReq = new QFrame(this);
    fraReq->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(fraReq, 60, 0, 11415, 3855);
    createEntryControls(fraReq, this);
    widgets::place(mshflexEntry, 60, 180, gridWidth, 3600);
    txtEntry->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    txtEntry->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
    // Two lines: the longest hint ("Type the Examination Code or ...") is whole.
    widgets::place(fraMessage, 60, 3900, 7155, 840);
    widgets::place(lblMessage, 60, 180, 6975, 600);
    lblMessage->setFont(arial(9.75));
    lblMessage->setWordWrap(true);

    // Holds the department code for dept(); showRequestWindow fills it.
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->setReadOnly(true);
    widgets::place(txtDept, 7320, 4080, 315, 315);
    txtDept->hide();

    // The position in this array is the index cmdOption_Click receives, not the place on the
    // window: "&Delete" has index 2 but stands leftmost, at 8040.
    const std::array<std::pair<const char *, int>, 3> buttons {
        {{"&Accept", 9240}, {"&Exit", 10380}, {"&Delete", 8040}}};
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(buttons[i].first), this);
        widgets::place(cmdOption[i], buttons[i].second, 3960, 1035, 435);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    // Serves as storage, not display: one row for each member exam of the profiles entered here.
    mshflexProfileList = new widgets::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    widgets::place(mshflexProfileList, 3060, 2340, 4935, 2175);
    mshflexProfileList->hide();
}

void frmRequest::layOutGrids()
{
    mshflexEntry->setRedraw(false);
    mshflexEntry->setFormatString(
        QStringLiteral(" |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|"
                       "<SECTION|STAT|<REMARKS"));
    // The format string describes only the first eight columns; this extends the grid to the
    // hidden ones behind REMARKS.
    mshflexEntry->setCols(ReqColumnCount);
    // AMOUNT is 1 wide and the columns after REMARKS are 0 wide, so the price, specimen,
    // transplant, dialysis, pick-up, portable and reason values travel with the row unseen. The
    // list must follow the column enum when a column is added.
    const int widths[ReqColumnCount] = {1,           narrowWidth,
                                        1 + 4000,    narrowWidth,
                                        1,           narrowWidth + 200,
                                        narrowWidth, narrowWidth + 2650,
                                        0,           0,
                                        0,           0,
                                        0,           0};
    for (int c = 0; c < ReqColumnCount; ++c)
        mshflexEntry->setColWidth(c, widths[c]);
    mshflexEntry->setRedraw(true);

    mshflexProfileList->clear();
    // A heading and one blank row is the empty state that TransferProfiles tests for.
    mshflexProfileList->setRows(2);
    mshflexProfileList->setFormatString(
        QStringLiteral(" |<ExamID|<ExamName                         |<ProfileID|<ProfileName     "
                       "                 "));
    const int profileWidths[] = {1, 700, 2000, 700, 2000};
    for (int c = 0; c < 5; ++c)
        mshflexProfileList->setColWidth(c, profileWidths[c]);
}

void frmRequest::onActivate()
{
    // The activation's rule; an exam accepted in CODE may set QTY again by its maximum.
    setQtyReadOnly(!isImagingOrLab(Department().trimmed()));
}

// The whole list is written again, so an earlier lock on QTY does not linger. Column 0 fills the
// places that lock nothing further.
void frmRequest::setQtyReadOnly(bool readOnly)
{
    tables().readOnly = {ReqDescription, ReqAmount, ReqSection, readOnly ? ReqQty : 0, 0, 0};
}

// Reads the hidden box, while Department() is the base class's own value. Methods here use either
// one, so both must hold the same code.
QString frmRequest::dept() const
{
    return txtDept->text().trimmed();
}

bool frmRequest::quantityRuled() const
{
    return isImagingOrLab(Department().trimmed());
}

// Ultrasound is what remains after the two tests, so this may be called only for a department that
// passes quantityRuled().
double frmRequest::maxQuantity(const QString &code) const
{
    const QString department = Department().trimmed();
    if (department == u"LB")
        return core::GetLabExamMaxQty(code);
    if (department == u"XR")
        return core::GetXrayExamMaxQty(code);
    return core::GetUltrasoundExamMaxQty(code);
}

void frmRequest::clearCells(int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        mshflexEntry->setTextMatrix(row, c, QString());
}

// Columns without a rule of their own answer true and write nothing. For a department without a
// maximum, QTY passes unchecked.
bool frmRequest::commitColumn(int col)
{
    switch (col) {
    case ReqCode:
        return commitCode();
    case ReqQty:
        return !quantityRuled() || commitQty();
    case ReqStat:
        return commitStat();
    case ReqRemarks:
        mshflexEntry->setTextMatrix(mshflexEntry->row(), col, txtEntry->text());
        return true;
    default:
        return true;
    }
}

// lookUp fills the row first, because the later checks read the code and the amount from its
// cells. The remarks are asked last, so the user answers them only for an exam that has passed the
// other checks.
bool frmRequest::commitCode()
{
    const int row = mshflexEntry->row();
    if (!lookUp(txtEntry->text().trimmed(), row))
        return false;
    if (refusedHere(row))
        return false;
    const QString code = mshflexEntry->textMatrix(row, ReqCode).trimmed();
    const QString idNum = workspaceWindow().header().idNum.trimmed();
    // The repeat check runs only when the status check lets the exam through. A true from either
    // refuses the exam, and the row lookUp has just filled is blanked.
    if (core::CheckExamStatus(idNum, code, dept())
        || core::IsRepeatRequestDeclined(idNum, code, dept())) {
        clearCells(row, ReqCode, ReqMorningPickup);
        return false;
    }
    if (dept() == u"LB" && profileRefuses(row, code))
        return false;
    if (!takeRemarks(row, code))
        return false;
    // A maximum of 1 locks QTY at its "1". With a maximum of 3 the cell opens, and commitQty holds
    // what is typed to 3.
    if (quantityRuled())
        setQtyReadOnly(maxQuantity(code) <= 1);
    return true;
}

// The look-up and the price: CODE, DESCRIPTION, AMOUNT, SECTION, QTY "1" and STAT "N".
bool frmRequest::lookUp(const QString &searchText, int row)
{
    clsCodeSearch &search = codeSearch();
    const int kind = lookUpKind(dept());
    // This kind serves several departments, so the search is narrowed to the current one;
    // otherwise it would run with the section left by an earlier search.
    if (kind == 21)
        search.OtherSectionID = dept();
    // Leaves before a cell is written, so a search without a result keeps the row as it was.
    if (!search.SearchListing(searchText, kind))
        return false;
    const Picked exam = picked(search, kind);
    // The user may have typed the first letters of a name. The box now gets the code itself, which
    // is what refusedHere compares.
    txtEntry->setText(exam.code);
    mshflexEntry->setTextMatrix(row, ReqCode, exam.code);
    mshflexEntry->setTextMatrix(row, ReqDescription, exam.name);
    mshflexEntry->setTextMatrix(row, ReqAmount, pickedAmount(exam));
    mshflexEntry->setTextMatrix(row, ReqSection, exam.section);
    // Set together with AMOUNT, which is the price of one unit here: commitQty divides AMOUNT by
    // QTY and relies on the two agreeing.
    mshflexEntry->setTextMatrix(row, ReqQty, QStringLiteral("1"));
    mshflexEntry->setTextMatrix(row, ReqStat, QStringLiteral("N"));
    return true;
}

// Duplicates here or in the workspace, and an exam without a price or priced at 0.
bool frmRequest::refusedHere(int row)
{
    const QString code = txtEntry->text();
    // This window is checked before the workspace, so an exam found in both gets the first
    // message.
    QString refusal;
    if (Check_Code(code))
        refusal = QStringLiteral("Can't Request the Same Examination!");
    else if (Check_Code_Exist(code))
        refusal = QStringLiteral("Examination is already in the Orders List!");
    if (!refusal.isEmpty()) {
        msgBox(refusal, widgets::vbExclamation, notification);
        txtEntry->clear();
        clearCells(row, ReqCode, ReqMorningPickup);
        return true;
    }
    // A rate of 0 would send the exam at no charge, which the message refuses as well.
    if (const QString amount = mshflexEntry->textMatrix(row, ReqAmount);
        amount.isEmpty() || isZeroAmount(amount)) {
        refuseUnpricedExam();
        txtEntry->clear();
        clearCells(row, ReqNumber, ReqReason);
        return true;
    }
    return false;
}

// True means that the commit must stop. A profile is tested for members already ordered singly,
// first in this window and then in the workspace; a code that is no profile is tested for being a
// member of one listed in either place.
bool frmRequest::profileRefuses(int row, const QString &code)
{
    // Committing a profile again replaces its members rather than listing them twice.
    core::RemoveProfileRows(code, *mshflexProfileList);
    workspace::frmFinal &ws = workspaceWindow();
    if (core::LoadProfileExams(code, *mshflexProfileList)) {
        if (core::CheckProfileOverlap(*mshflexProfileList, *mshflexEntry, ReqCode)) {
            // The commit ends here, before the remarks are asked, but the profile's own code stays
            // in its row and its members stay listed.
            removeEntryRowsInProfile();
            return true;
        }
        if (core::CheckProfileOverlap(*mshflexProfileList, *ws.mshflexOrders,
                                      workspace::OrderCode)) {
            core::RemoveOrdersInProfile(*mshflexProfileList, *ws.mshflexOrders,
                                        workspace::OrderCode, &ws);
            return true;
        }
        return false;
    }
    // Such an exam is already covered by a profile, so its row is blanked rather than ordered a
    // second time.
    if (core::IsExamInProfile(code, *mshflexProfileList)
        || core::IsExamInProfile(code, *ws.mshflexProfileList)) {
        clearCells(row, ReqCode, ReqMorningPickup);
        return true;
    }
    return false;
}

// Takes out this window's rows of the profile's members and keeps the current cell on the
// profile's own row, which may have moved up.
void frmRequest::removeEntryRowsInProfile()
{
    // The codes are gathered and the rows counted before the removal, since row numbers shift once
    // rows are gone.
    QStringList members;
    for (int r = 1; r < mshflexProfileList->rows(); ++r)
        members << mshflexProfileList->textMatrix(r, core::ProfileExamIdCol).trimmed();
    const int current = mshflexEntry->row();
    // Counts the member rows above the current one: with the profile in row 5 and members in rows
    // 2 and 4 this is 2, and the profile ends up in row 3.
    int above = 0;
    for (int r = 1; r < current; ++r)
        if (members.contains(mshflexEntry->textMatrix(r, ReqCode).trimmed()))
            ++above;
    const int before = mshflexEntry->rows();
    core::RemoveOrdersInProfile(*mshflexProfileList, *mshflexEntry, ReqCode);
    // Lowered by the rows that really went: 6 rows before and 4 after take 2 off the counter.
    setRowCounter(std::int16_t(rowCounter() - (before - mshflexEntry->rows())));
    moveQuietly(current - above, ReqCode);
}

bool frmRequest::takeRemarks(int row, const QString &code)
{
    const QString department = dept();
    // Only a laboratory exam hands its code to the remarks window; the other departments pass an
    // empty text.
    const workspace::RemarksEntryResult &answer
        = workspace::frmRemarks::ask(department, department == u"LB" ? code : QString());
    if (answer.Cancelled) {
        // An exam whose remarks were cancelled is never ordered.
        core::app().RemarksEntryResult.Cancelled = false;
        // profileRefuses listed the members before the question was asked, so they have to go
        // together with the cancelled row.
        if (department == u"LB")
            core::RemoveProfileRows(code, *mshflexProfileList);
        clearCells(row, ReqCode, ReqReason);
        txtEntry->clear();
        enterCell();
        return false;
    }
    QString remarks = answer.Remarks;
    // Each break character becomes one space, so the remark stays on one line of the grid; a
    // "\r\n" pair leaves two spaces.
    remarks.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Replaces the "N" that lookUp wrote. The answers below go into the hidden columns, yes or no
    // as "1" or "0", and transferRows copies them to the order.
    mshflexEntry->setTextMatrix(row, ReqStat, answer.IsStat);
    mshflexEntry->setTextMatrix(row, ReqRemarks, remarks);
    mshflexEntry->setTextMatrix(row, ReqSpecimen, answer.SpecimenID);
    mshflexEntry->setTextMatrix(row, ReqTransplant, answer.TransplantID);
    mshflexEntry->setTextMatrix(row, ReqDialysis, answer.DialysisID);
    mshflexEntry->setTextMatrix(row, ReqMorningPickup,
                                answer.AMPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    mshflexEntry->setTextMatrix(row, ReqPortable,
                                answer.UsePortable ? QStringLiteral("1") : QStringLiteral("0"));
    mshflexEntry->setTextMatrix(row, ReqReason, answer.Reason);
    return true;
}

bool frmRequest::commitQty()
{
    const int row = mshflexEntry->row();
    const double max = maxQuantity(mshflexEntry->textMatrix(row, ReqCode));
    const double quantity = leadingNumber(txtEntry->text());
    // A refused quantity leaves QTY and AMOUNT as they were, so the two still agree.
    if (quantity <= 0 || quantity > max) {
        refuseQty(max);
        enterCell();
        return false;
    }
    // AMOUNT holds the price of the quantity before; the one-unit amount is kept through it.
    const double before = leadingNumber(mshflexEntry->textMatrix(row, ReqQty));
    const QString amount = mshflexEntry->textMatrix(row, ReqAmount);
    mshflexEntry->setTextMatrix(row, ReqQty, plainNumber(quantity));
    // An empty AMOUNT stays empty; figuring with it would turn a missing price into 0.
    if (!amount.trimmed().isEmpty()) {
        // QTY 2 with AMOUNT 300 means 150 a unit, so a new quantity of 3 gives 450. A former QTY
        // that is empty or 0 counts as one unit, which also avoids a division by zero.
        const double unit = amount.toDouble() / (before > 0 ? before : 1);
        mshflexEntry->setTextMatrix(row, ReqAmount, plainAmountText(unit * quantity));
    }
    return true;
}

void frmRequest::refuseQty(double max)
{
    msgBox(QStringLiteral("Quantity should be > 0 and <= ") + QLatin1Char(' ') + plainNumber(max)
           + QLatin1Char('!'));
}

bool frmRequest::quantitiesEntered()
{
    if (!quantityRuled())
        return true; // QTY is the exam's own "1", never typed
    const auto code = [this](int r) {
        return mshflexEntry->textMatrix(r, ReqCode).trimmed();
    };
    // The first function limits the check to rows with a code, so a blank row does not hold up
    // Accept. The second names the maximum of the exam in the refused row.
    return !emptyQuantityRefused(
        ReqQty, [&](int r) { return !code(r).isEmpty(); },
        [&](int r) { refuseQty(maxQuantity(code(r))); });
}

bool frmRequest::commitStat()
{
    const QString stat = txtEntry->text().trimmed();
    // The comparison minds the case, so "y" gets the message too.
    if (stat != u"Y" && stat != u"N") {
        // STAT is Yes or No; anything else (an emptied box too) leaves the cell as it was, and
        // says so: refused without a word at Accept, the nurse never knew why nothing happened.
        msgBox(QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non STAT."),
               widgets::vbInformation, QStringLiteral("Notification"));
        enterCell();
        return false;
    }
    mshflexEntry->setTextMatrix(mshflexEntry->row(), ReqStat, stat);
    return true;
}

bool frmRequest::Check_Code_Exist(const QString &code) const
{
    const widgets::FlexGrid &orders = *workspaceWindow().mshflexOrders;
    const QString wanted = code.trimmed();
    // Department and code must both match, because the order grid mixes departments: the same code
    // under another one is no duplicate. Row 0 is the heading.
    for (int r = 1; r < orders.rows(); ++r)
        if (orders.textMatrix(r, workspace::OrderDept).trimmed() == dept()
            && orders.textMatrix(r, workspace::OrderCode).trimmed() == wanted)
            return true;
    return false;
}

// The profile's members go first, because the code that names them is read from the row about to
// be removed.
void frmRequest::DeleteRow(int row)
{
    core::RemoveProfileRows(mshflexEntry->textMatrix(row, ReqCode).trimmed(), *mshflexProfileList);
    GridEntryWindow::DeleteRow(row);
}

void frmRequest::cmdOption_Click(int index)
{
    switch (RequestOption(index)) {
    case RequestOption::Accept:
        accept();
        break;
    case RequestOption::Exit:
        leave();
        break;
    case RequestOption::DeleteRow:
        deleteCurrentRow();
        break;
    default:
        break;
    }
}

// The checks run in this order and stop at the first refusal, before anything reaches the
// workspace. The window is unloaded last, since both transfers read its grids.
void frmRequest::accept()
{
    // Each box is read as it shows: a QTY emptied there is refused as Enter refuses it.
    if (!commitShownText() || !quantitiesEntered() || reasonMissing())
        return;
    transferRows();
    TransferProfiles();
    unload();
}

bool frmRequest::reasonMissing()
{
    const core::HospitalSettingValues &settings = core::app().HospitalSettings;
    static const QStringList departments {QStringLiteral("MR"), QStringLiteral("MI"),
                                          QStringLiteral("CT"), QStringLiteral("US"),
                                          QStringLiteral("XR")};
    // A reason is demanded only when the site code or the setting asks for it and the department
    // is one of the five listed; otherwise Accept goes on.
    if ((settings.SiteCode != u"VOQ" && !settings.blnRequireRadioReason)
        || !departments.contains(dept()))
        return false;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        // Rows without a code are passed over. The first exam without a reason is named and ends
        // the check.
        if (mshflexEntry->textMatrix(r, ReqCode).trimmed().isEmpty()
            || !mshflexEntry->textMatrix(r, ReqReason).isEmpty())
            continue;
        msgBox(QStringLiteral("Please enter reason of procedure: ")
                   + mshflexEntry->textMatrix(r, ReqDescription) + QStringLiteral("  ."),
               widgets::vbCritical, notification);
        return true;
    }
    return false;
}

void frmRequest::transferRows()
{
    widgets::FlexGrid &orders = *workspaceWindow().mshflexOrders;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (mshflexEntry->textMatrix(r, ReqCode).isEmpty())
            continue;
        // An order grid without orders still has a blank row 1, which is filled before rows are
        // added: two exams sent to an empty grid go to rows 1 and 2.
        int target = 1;
        if (!orders.textMatrix(1, workspace::OrderDept).isEmpty()) {
            orders.setRows(orders.rows() + 1);
            target = orders.rows() - 1;
        }
        // An empty department in row 1 marks the grid as empty, so this cell must be written or
        // the next exam would overwrite the row.
        orders.setTextMatrix(target, workspace::OrderDept, dept());
        // Copied by offset: the workspace's columns from OrderCode on must keep the order of CODE
        // to REMARKS here, and those from OrderSpecimen on the order of the hidden columns.
        for (int c = ReqCode; c <= ReqRemarks; ++c)
            orders.setTextMatrix(target, workspace::OrderCode + c - ReqCode,
                                 mshflexEntry->textMatrix(r, c));
        for (int c = ReqSpecimen; c <= ReqReason; ++c)
            orders.setTextMatrix(target, workspace::OrderSpecimen + c - ReqSpecimen,
                                 mshflexEntry->textMatrix(r, c));
    }
}

// The workspace needs the members as well, because profileRefuses of a later showing looks there
// for exams already covered by a profile.
void frmRequest::TransferProfiles()
{
    const widgets::FlexGrid &from = *mshflexProfileList;
    // A first row without an exam id in a grid of at most two rows means that no profile was
    // entered; copying it would only add a blank row.
    if (from.textMatrix(1, core::ProfileExamIdCol).isEmpty() && from.rows() <= 2)
        return;
    widgets::FlexGrid &to = *workspaceWindow().mshflexProfileList;
    for (int r = 1; r < from.rows(); ++r) {
        // The same rule as for the orders, with the exam id telling whether row 1 is still free.
        int target = 1;
        if (!to.textMatrix(1, core::ProfileExamIdCol).isEmpty()) {
            to.setRows(to.rows() + 1);
            target = to.rows() - 1;
        }
        for (int c = core::ProfileExamIdCol; c <= core::ProfileNameCol; ++c)
            to.setTextMatrix(target, c, from.textMatrix(r, c));
    }
}

void frmRequest::deleteCurrentRow()
{
    // Read before the question, because after a deletion the current row may hold another exam or
    // none.
    const QString code = mshflexEntry->textMatrix(mshflexEntry->row(), ReqCode).trimmed();
    const RowDeletion done = deleteRowAsked(QStringLiteral("Are you sure to delete the request?"),
                                            messageTitle, messageTitle);
    // Only a deletion that took place touches the profile members and the counter.
    if (done == RowDeletion::Removed || done == RowDeletion::Emptied) {
        core::RemoveProfileRows(code, *mshflexProfileList);
        setRowCounter(std::int16_t(lastRow()));
    }
    // Closes the gap in the numbers: when row 2 of 4 is gone, the former row 3 shows 2.
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        mshflexEntry->setTextMatrix(r, ReqNumber, QString::number(r));
    // Whatever the answer, the keyboard goes back to the grid: after a delete where a new entry
    // starts, else to the cell it was on.
    boxOverCell(mshflexEntry->row(), mshflexEntry->col());
}

// Figures a row's AMOUNT anew from its department, code and quantity, with the rate letter of the
// header as it stands now. Nothing is returned when the code is not found or has no rate, so the
// caller can tell that from a real amount.
std::optional<QString> requestRowAmount(const QString &department, const QString &code,
                                        const QString &quantity)
{
    clsCodeSearch &search = codeSearch();
    const int kind = lookUpKind(department);
    // The code as the window took it, found without a list; the search's own settings stay.
    const auto restore
        = qScopeGuard([&search, mode = search.SearchMode, section = search.OtherSectionID] {
              search.SearchMode = mode;
              search.OtherSectionID = section;
          });
    // Changed only after the guard above has taken the old values, which it puts back on each way
    // out, early returns and exceptions included.
    search.SearchMode = false;
    if (kind == 21)
        search.OtherSectionID = department;
    if (!search.SearchListing(code, kind))
        return std::nullopt;
    const QString amount = pickedAmount(picked(search, kind));
    if (amount.trimmed().isEmpty())
        return std::nullopt;
    // QTY times the one-unit amount, as a committed quantity gives it.
    const double units = leadingNumber(quantity);
    // One unit gives the amount's text unchanged, as lookUp writes it; 150 with a quantity of "3"
    // gives 450.
    if (units == 1)
        return amount;
    return plainAmountText(amount.toDouble() * units);
}

void showRequestWindow(const QString &caption, const QString &department)
{
    // The window is loaded before it is filled, as txtDept exists only after onLoad. The
    // department goes into the box and the base class before the showing, because onActivate sets
    // the QTY rule by it.
    frmRequest &window = widgets::loaded<frmRequest>();
    window.setWindowTitle(caption);
    window.txtDept->setText(department);
    window.setDepartment(department);
    window.showModal();
}

} // namespace orders
