/*
 * Runs the examination pickers, one dialog class driven by a table of designs, one per department.
 * The workspace reaches them through hooks: it has the lists filled from the catalogues, opens a
 * picker for a department and unloads them all. A tick passes the status, duplicate and price
 * gates, then the remarks dialog, and ends as a row in the workspace's orders grid; removing the
 * tick removes the row. The exam's whole line is the key between list and grid. A picker must be
 * loaded before its list is used, since its controls are created on loading.
 */
#include "orders/exam_pickers.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/guarded.h"
#include "core/rates_charges.h"
#include "core/request_checks.h"
#include "orders/orders_hooks.h"
#include "platform/data/db_error.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/exam_catalogues.h"
#include "workspace/exam_price.h"
#include "workspace/frmFinal.h"
#include "workspace/frmRemarks.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>
#include <QPushButton>

namespace orders {

namespace {

using workspace::frmFinal;
using workspace::OrderRow;

// The order matters: the window constructors further down take their design by index. The list
// name is also a key, for finding the catalogue and for tracing an order row back to its picker.
const QList<PickerDesign> designs = {
    {.windowClass = "frmPTFile",
     .caption = "PTExaminations",
     .department = "PT",
     .list = "lstListPT",
     .deptBox = "txtPtDept",
     .closeButton = "cmdPTExit",
     .closeCaption = "&Close",
     .width = 5010,
     .height = 7215,
     .priced = true,
     .blanksWholeRow = false,
     .movable = false},
    {.windowClass = "frmCTfile",
     .caption = "CT Scan Examinations",
     .department = "CT",
     .list = "lstListCT",
     .deptBox = "txtCtdept",
     .closeButton = "cmdCTExit",
     .closeCaption = "&Close",
     .width = 5475,
     .height = 7080,
     .priced = true,
     .blanksWholeRow = false,
     .movable = false},
    {.windowClass = "frmRTfile",
     .caption = "Pulmonary Examinations",
     .department = "PA",
     .list = "lstListRTS",
     .deptBox = "txtRTdept",
     .closeButton = "cmdRTExit",
     .closeCaption = "&Exit",
     .width = 4845,
     .height = 7380,
     .priced = true,
     .blanksWholeRow = false,
     .movable = true},
    {.windowClass = "frmAudio",
     .caption = "Audiometry Examinations",
     .department = "AU",
     .list = "lstListAudio",
     .deptBox = "txtAUDept",
     .closeButton = "cmdAUexit",
     .closeCaption = "&Close",
     .width = 4845,
     .height = 7110,
     .priced = false,
     .blanksWholeRow = true,
     .movable = false},
    {.windowClass = "frmNuclear",
     .caption = "Nuclear Medicine Examinations",
     .department = "NU",
     .list = "lstListNuclear",
     .deptBox = "txtNUDept",
     .closeButton = "cmdNUexit",
     .closeCaption = "&Close",
     .width = 4845,
     .height = 6945,
     .priced = true,
     .blanksWholeRow = false,
     .movable = false},
    {.windowClass = "frmHeart",
     .caption = "Heart Station Examinations",
     .department = "HS",
     .list = "lstListHS",
     .deptBox = "txtHSDept",
     .closeButton = "cmdHSexit",
     .closeCaption = "&Close",
     .width = 4620,
     .height = 6930,
     .priced = true,
     .blanksWholeRow = false,
     .movable = false},
};

// Positions count from 1. In an exam's line the name takes 1 to 45, the department 51 to 52 and
// the code 54 to 57, so piece(line, 54, 4) starts at index 53. A line too short gives an empty
// text.
QString piece(const QString &line, int first, int length)
{
    return line.mid(first - 1, length).trimmed();
}

// For steps that cannot go on without the workspace. cmdExit_Click asks for the window itself
// instead, so that closing a picker works without one.
frmFinal &workspaceWindow()
{
    frmFinal *workspace = workspace::loadedWorkspace();
    if (!workspace)
        throw data::DbError(QStringLiteral("The patient workspace is not open."));
    return *workspace;
}

// A picker's price of an exam for the patient as the workspace's header stands: by the rate
// letter, the room class and the international factor; audiometry prices nothing.
QString pickerAmount(const PickerDesign &design, const QString &dept, const QString &code)
{
    if (!design.priced)
        return QString();
    const frmFinal &workspace = workspaceWindow();
    const core::AppState &state = core::app();
    const QString id = workspace.header().idNum;
    // The rate class depends on the patient's number, type and room, so the same exam can be
    // priced differently once the header changes.
    const QString rate
        = core::GetRateClass(id, state.CurrentPatient.PatientType, workspace.header().room);
    return workspace::priceExam(dept, code, {id, state.CurrentPatient.RoomClassID, rate});
}

int pickerStyles(const PickerDesign &design)
{
    const int s = widgets::FixedBorder | widgets::NoControlBox | widgets::CenterOwner;
    return design.movable ? s : s | widgets::NotMovable;
}

} // namespace

const QList<PickerDesign> &pickerDesigns()
{
    return designs;
}

// The answer points into the table above, so it stays valid and is not the caller's to delete; an
// unknown department gives null.
const PickerDesign *pickerDesign(const QString &department)
{
    for (const PickerDesign &design : designs)
        if (department.trimmed() == QLatin1String(design.department))
            return &design;
    return nullptr;
}

ExamPicker::ExamPicker(const PickerDesign &design)
    : Window(widgets::WindowKind::Dialog, pickerStyles(design)), m_design(design)
{ }

void ExamPicker::onLoad()
{
    setWindowTitle(QString::fromUtf8(m_design.caption));
    resizeTwips(m_design.width, m_design.height);
    lstList = new widgets::CheckListBox(this);
    lstList->setObjectName(QString::fromLatin1(m_design.list));
    // The sorting means a line's index is its place on the screen and not its place in the
    // catalogue.
    lstList->setSorted(true);
    // An exam's line carries its code after its name padded to the catalogue's width: the
    // picker is narrower than that padding.
    lstList->setCompactBlanks(true);
    // A fixed-pitch font keeps the codes in one column.
    lstList->setFont(QFont(QStringLiteral("Courier New"), 9));
    // The measures follow from the design: with 5010 by 7215 the list is 4770 by 6015 and ends at
    // 6075, and the close button starts at 6165, leaving a gap of 90.
    widgets::place(lstList, 60, 60, m_design.width - 240, m_design.height - 1200);
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QString::fromLatin1(m_design.deptBox));
    // Never shown: it only remembers the workspace line that opened the picker until cmdExit_Click
    // needs it.
    txtDept->hide();
    cmdExit = new QPushButton(QString::fromUtf8(m_design.closeCaption), this);
    cmdExit->setObjectName(QString::fromLatin1(m_design.closeButton));
    widgets::place(cmdExit, m_design.width - 1500, m_design.height - 1050, 1260, 435);
    // Enter in the list accepts the exams ticked: the close button is the picker's only way out.
    widgets::setDefaultButton(cmdExit);
    // The watch records real changes of a mark, and the click handler below takes that record to
    // tell a tick from a mere move.
    workspace::watchMarkToggles(lstList);
    connect(lstList, &widgets::CheckListBox::click, this, [this] {
        // A keyboard move leaves the mark as it was: no gate runs.
        if (workspace::takeMarkToggle(lstList))
            lstList_Click();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void ExamPicker::fillList(const QStringList &lines)
{
    // Loading comes first because onLoad creates the list. Clearing it then makes a second filling
    // replace the lines instead of doubling them.
    load();
    lstList->clear();
    for (const QString &line : lines)
        lstList->addItem(line);
}

// Each opening starts at the first exam with the keyboard in the list, so Up and Down move and
// Space ticks at once. Making the line current runs no gate: only a tick does.
void ExamPicker::showAtFirstExam()
{
    // An empty list, as after a catalogue that could not be read, has no line to make current, but
    // still gets the keyboard.
    if (lstList->listCount() > 0) {
        lstList->setCurrentRow(0);
        lstList->scrollToTop();
    }
    lstList->setFocus(Qt::OtherFocusReason);
}

void ExamPicker::lstList_Click()
{
    core::guarded(this, [&] { click(); });
}

void ExamPicker::uncheckCurrent(const QString &line)
{
    workspace::uncheckLine(lstList, lstList->listIndex(), line);
}

// Compares the complete line, so only a row written from this very line counts. Row 0 is the
// heading and is skipped, which makes every found row at least 1.
int ExamPicker::rowOfLine(const frmFinal &workspace, const QString &line) const
{
    const widgets::FlexGrid &g = *workspace.mshflexOrders;
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, workspace::OrderString) == line)
            return r;
    return -1;
}

void ExamPicker::click()
{
    frmFinal &workspace = workspaceWindow();
    const QString line = lstList->text();
    const int index = lstList->listIndex();
    // Looked up before the gates but used after them: a line that already has its row is still
    // checked for status and repeats.
    const bool ownRow = rowOfLine(workspace, line) >= 0;
    // The list has already changed the mark when this runs, so an unmarked line means the tick was
    // just taken away.
    if (index < 0 || !lstList->selected(index)) {
        removeRow(line);
        return;
    }
    const QString id = workspace.header().idNum;
    const QString dept = QString::fromLatin1(m_design.department);
    const QString gateCode = line.right(4).trimmed();
    // The status check goes first, and the repeat request is only looked at when it lets the exam
    // pass. Either one refusing takes the tick back before any row exists.
    if (core::CheckExamStatus(id, gateCode, dept)
        || core::IsRepeatRequestDeclined(id, gateCode, dept)) {
        uncheckCurrent(line);
        return;
    }
    // The row is there already, so the remarks are not asked again and no second row is written.
    if (ownRow)
        return;
    // One exam is one department and code: a row of the request entry window refuses it, as
    // in the workspace's lists, and the line keeps no mark that no row of its own stands for.
    if (workspace.IsExamInOrders(piece(line, 51, 2), piece(line, 54, 4))) {
        widgets::msgBox(QStringLiteral("Examination is already in the Orders List!"),
                        widgets::vbExclamation, QStringLiteral("Notification"));
        uncheckCurrent(line);
        return;
    }
    // Priced before the remarks are asked, as in the workspace's lists: an exam priced at 0
    // would be sent at no charge.
    const QString amount = pickerAmount(m_design, piece(line, 51, 2), piece(line, 54, 4));
    // Audiometry has no price at all, so its empty amount must not be taken for a zero one.
    if (m_design.priced && workspace::isZeroAmount(amount)) {
        workspace::refuseUnpricedExam();
        uncheckCurrent(line);
        return;
    }
    const workspace::RemarksEntryResult &answer = workspace::frmRemarks::ask(dept);
    if (answer.Cancelled) {
        // The result is shared through the application state; resetting the flag keeps this
        // cancellation from being read as the answer to a later request.
        core::app().RemarksEntryResult.Cancelled = false;
        // No row stands for the line, so it keeps no mark.
        uncheckCurrent(line);
        return;
    }
    writeRow(line, amount);
}

// Reads the remarks from the shared result in the application state and not from a parameter, so
// it has to run right after the remarks dialog, before another one overwrites the answer.
void ExamPicker::writeRow(const QString &line, const QString &amount)
{
    frmFinal &workspace = workspaceWindow();
    const core::AppState &state = core::app();
    const workspace::RemarksEntryResult &answer = state.RemarksEntryResult;
    const QString dept = piece(line, 51, 2);
    const QString code = piece(line, 54, 4);
    OrderRow row;
    row[workspace::OrderDept] = dept;
    row[workspace::OrderCode] = code;
    row[workspace::OrderDescription] = piece(line, 1, 45);
    row[workspace::OrderQty] = QStringLiteral("1");
    row[workspace::OrderAmount] = amount;
    // Audiometry leaves the stat column empty whatever the remarks dialog answered.
    row[workspace::OrderStat] = m_design.priced ? answer.IsStat : QString();
    row[workspace::OrderRemarks] = answer.Remarks;
    // These columns lead back to the picker: the list name selects the design for pricing again,
    // and the line lets rowOfLine find the row when the tick is removed.
    row[workspace::OrderList] = QString::fromLatin1(m_design.list);
    row[workspace::OrderString] = line;
    row[workspace::OrderIndex] = QString::number(lstList->listIndex());
    row[workspace::OrderSpecimen] = answer.SpecimenID;
    row[workspace::OrderTransplant] = answer.TransplantID;
    row[workspace::OrderDialysis] = answer.DialysisID;
    row[workspace::OrderMorningPickup]
        = answer.AMPickUp ? QStringLiteral("1") : QStringLiteral("0");
    row[workspace::OrderReason] = answer.Reason;
    if (m_design.priced)
        workspace.writeOrderRow(row, {workspace::OrderPortable});
    else
        workspace.writeOrderRow(row, {workspace::OrderAmount, workspace::OrderPortable});
}

void ExamPicker::removeRow(const QString &line)
{
    frmFinal &workspace = workspaceWindow();
    widgets::FlexGrid &g = *workspace.mshflexOrders;
    const int row = rowOfLine(workspace, line);
    // Normal for a line whose tick was refused: it never got a row.
    if (row < 0)
        return;
    // Two rows are the heading and a single order. With three or more the order's row can go; with
    // two it is only emptied, column 0 included just where the design says so.
    if (g.rows() != 2) {
        g.removeItem(row);
        return;
    }
    // The only data row stays, emptied whole, so the next exam inherits nothing.
    for (int c = m_design.blanksWholeRow ? 0 : 1; c < g.cols(); ++c)
        g.setTextMatrix(row, c, QString());
}

void ExamPicker::cmdExit_Click()
{
    if (frmFinal *workspace = workspace::loadedWorkspace()) {
        widgets::CheckListBox *others = workspace->lstListOthers;
        const QString kept = txtDept->text();
        const int count = others->listCount();
        // Takes the tick off the workspace line that opened this picker. The count is read again
        // on each turn, so the loop stays within the list even if it becomes shorter.
        for (int i = 0; i < count && i < others->listCount(); ++i)
            if (others->list(i).trimmed() == kept.trimmed())
                workspace::uncheckLine(others, i, kept);
    }
    // Hidden and not unloaded: the list and its ticks are still there at the next opening,
    // matching the rows in the grid.
    hide();
}

// The indexes must follow the table's order; a design inserted in the middle would give these
// windows the wrong department.
frmAudio::frmAudio() : ExamPicker(designs[3]) { }
frmCTfile::frmCTfile() : ExamPicker(designs[1]) { }
frmNuclear::frmNuclear() : ExamPicker(designs[4]) { }
frmPTFile::frmPTFile() : ExamPicker(designs[0]) { }
frmRTfile::frmRTfile() : ExamPicker(designs[2]) { }
frmHeart::frmHeart() : ExamPicker(designs[5]) { }

void frmCTfile::onLoad()
{
    ExamPicker::onLoad();
    // Set once, when the picker loads, and not at each opening.
    widgets::instance<workspace::frmRemarks>().DeptID = QStringLiteral("CT");
}

// No value means the list belongs to no picker and must be priced elsewhere. An empty text means a
// picker's exam without a price: "lstListAudio" gives the empty text, an unknown name gives no
// value.
std::optional<QString> pickerRowAmount(const QString &list, const QString &dept,
                                       const QString &code)
{
    for (const PickerDesign &design : designs)
        if (list == QLatin1String(design.list))
            return pickerAmount(design, dept, code);
    return std::nullopt;
}

// Each department has a window class of its own, so the choice cannot come from the table alone. A
// department added to the designs needs a branch here too; until then the functions below pass
// over it.
ExamPicker *examPicker(const QString &department)
{
    const QString code = department.trimmed();
    if (code == QLatin1String("PT"))
        return &widgets::instance<frmPTFile>();
    if (code == QLatin1String("CT"))
        return &widgets::instance<frmCTfile>();
    if (code == QLatin1String("PA"))
        return &widgets::instance<frmRTfile>();
    if (code == QLatin1String("AU"))
        return &widgets::instance<frmAudio>();
    if (code == QLatin1String("NU"))
        return &widgets::instance<frmNuclear>();
    if (code == QLatin1String("HS"))
        return &widgets::instance<frmHeart>();
    return nullptr;
}

namespace {

void fillExamPickers()
{
    for (const PickerDesign &design : designs) {
        const workspace::ExamCatalogue *catalogue
            = workspace::findCatalogue(QString::fromLatin1(design.list));
        ExamPicker *picker = examPicker(QString::fromLatin1(design.department));
        if (!catalogue || !picker)
            continue;
        // A catalogue that cannot be read leaves its picker empty; the others still fill.
        try {
            picker->fillList(workspace::readExamCatalogue(core::db(), *catalogue));
        } catch (const data::DbError &error) {
            // Only database errors are caught, and they go to the log without a message box, so
            // the user sees just an empty picker.
            core::writeErrorLog(QStringLiteral("Exam picker %1").arg(QLatin1String(design.list)),
                                error.description(), error.statement());
        }
    }
}

void showExamPicker(const QString &department, const QString &line)
{
    ExamPicker *picker = examPicker(department);
    if (!picker)
        return;
    // The boxes exist only after loading, and the line must be stored before the modal call, which
    // returns when the picker is closed.
    picker->load();
    picker->txtDept->setText(line);
    picker->showAtFirstExam();
    picker->showModal();
}

void unloadExamPickers()
{
    for (const PickerDesign &design : designs)
        if (ExamPicker *picker = examPicker(QString::fromLatin1(design.department)))
            if (picker->isLoaded())
                picker->unload();
}

// Answers null for a picker not loaded yet, whose list does not exist, as well as for a name that
// belongs to no picker.
widgets::CheckListBox *examPickerList(const QString &listName)
{
    for (const PickerDesign &design : designs) {
        if (listName != QLatin1String(design.list))
            continue;
        ExamPicker *picker = examPicker(QString::fromLatin1(design.department));
        return picker && picker->isLoaded() ? picker->lstList : nullptr;
    }
    return nullptr;
}

} // namespace

// Has to run before the workspace first calls one of these hooks.
void installExamPickerHooks()
{
    workspace::WorkspaceHooks &h = workspace::hooks();
    h.fillExamPickers = fillExamPickers;
    h.showExamPicker = showExamPicker;
    h.unloadExamPickers = unloadExamPickers;
    h.examPickerList = examPickerList;
}

} // namespace orders
