/*
 * Runs what the assessment entry windows have in common: it lays out the entry grid and the list
 * of stored assessments, sends keys and button clicks to the matching rule, and writes or revokes
 * an assessment. The window's own save relies on shared application state: requestingDoctorNamed
 * refreshes the server time and resets the doctor, stampAssessment copies time, user and doctor
 * out of that state, and writeAssessment stores the result. Revoking starts from the list's
 * current record and ends with the list read again. Differences between windows come in through
 * m_differences and the virtual steps.
 */
#include "assessment/assessment_window.h"

#include "charges/charge_row.h"
#include "charges/charge_slip.h"
#include "charges/frmMarkUp.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/revenue_lookups.h"
#include "core/user_rights.h"
#include "core/user_validation.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmRequestingDoctor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

namespace {

const QString notification = QStringLiteral("Notification");

// The note stands left of the option buttons, or, when they stand left of it, runs to the entry
// frame's right edge.
int noteWidth(int optionsLeft, int noteLeft)
{
    // The 60 is the gap kept before the buttons. Options at 9000 and a note at 3900 give 9000 -
    // 3900 - 60 = 5040; options at 1320 stand left of that note, so it gets 11820 - 3900 = 7920.
    return optionsLeft > noteLeft ? optionsLeft - noteLeft - 60 : 11820 - noteLeft;
}

bool isStatus(const QString &status, const char *value)
{
    // Surrounding blanks are ignored but case counts: "Given " matches "Given", while "given" does
    // not.
    return status.trimmed() == QLatin1String(value);
}

} // namespace

core::RetryQuestion AssessmentWindow::chargesNotSavedQuestion()
{
    return {
        QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save "
                       "these Charge(s)?"),
        widgets::vbInformation, QStringLiteral("Notification")};
}

bool AssessmentWindow::requestingDoctorNamed()
{
    // Starts true so that a grid where no line needs a requesting doctor passes without a
    // question.
    bool named = true;
    // A failed look-up makes guarded answer false, and the && then keeps the starting true of
    // named from letting the save go on.
    return core::guarded(this,
                         [&] {
                             core::RefreshServerDate();
                             // A doctor named for an earlier save must never reach this one's
                             // lines.
                             core::app().RequestingDoctorResult = {};
                             // Only whether the dialog was answered is kept here; stampAssessment
                             // takes the code and name from RequestingDoctorResult in the
                             // application state.
                             if (core::GridHasRequestingDoctorRevenue(*mshflexEntry))
                                 named = workspace::frmRequestingDoctor::ask(
                                             chargesNotSavedQuestion())
                                             .has_value();
                         })
        && named;
}

// The base class is constructed before m_differences, so it has to be given the parameter's fields
// and not the member's.
AssessmentWindow::AssessmentWindow(const AssessmentDifferences &differences)
    : ChargeEntryWindow(differences.windowKind, differences.windowStyles),
      m_differences(differences)
{ }

void AssessmentWindow::buildAssessmentList(const Place &frame)
{
    buildList({QStringLiteral("List of Cash Assessment Entered"),
               QStringLiteral("No Assessment Entered"), frame.height, frame.height / 2 - 200});
    // The grid sits 60 inside the frame at the left, right and bottom and starts 240 down: a frame
    // of 9000 by 3000 holds a grid of 8880 by 2700.
    widgets::place(fraList, frame.left, frame.top, frame.width, frame.height);
    widgets::place(mshflexList, 60, 240, frame.width - 120, frame.height - 300);
    if (m_differences.reprintAlwaysEnabled)
        connect(mshflexList, &widgets::FlexGrid::click, this, [this] {
            // The list is tested at each click, so clicking a list that has been disabled does not
            // enable Reprint.
            if (mshflexList->isEnabled())
                cmdOption[0]->setEnabled(true);
        });
}

void AssessmentWindow::buildAssessmentButtons(const std::array<Place, 5> &stack,
                                              const std::array<Place, 2> &options, int noteLeft,
                                              int noteTop)
{
    // The zero positions do not matter, since the loop below puts every button in its place from
    // the stack. The order does matter: it must match AssessmentCommand, by which Command1_Click
    // reads the index.
    buildCommandButtons(
        {{"&Save", 0, 0},
         {m_differences.kind == AssessmentKind::Cash ? "&Ignore All" : "&Ignore", 0, 0},
         {"E&xit", 0, 0},
         {"&Refresh", 0, 0},
         {"&Delete", 0, 0}});
    for (int i = 0; i < 5; ++i)
        widgets::place(Command1[i], stack[i].left, stack[i].top, stack[i].width, stack[i].height);
    buildOptionButtons(options[0].left, options[0].top,
                       QStringLiteral("Note  :  To cancel assessment, click on the list of cash "
                                      "assessment entered.Use the Arrow Keys to choose and then "
                                      "press the Enter Key or Double Click the Assessment.."),
                       noteLeft, noteWidth(options[0].left, noteLeft), 600);
    for (int i = 0; i < 2; ++i)
        widgets::place(cmdOption[i], options[i].left, options[i].top, options[i].width,
                       options[i].height);
    // Placed once more because buildOptionButtons is given no top for the note; the width has to
    // be the same expression as above.
    widgets::place(lblNote, noteLeft, noteTop, noteWidth(options[0].left, noteLeft), 600);
}

// --- lines -------------------------------------------------------------------------------------

void AssessmentWindow::AddRow(int row)
{
    // The heading counts as a row, so rows() is one more than the number of lines. With a limit of
    // 10, a grid of 10 rows (9 lines) still grows and one of 11 rows does not. Zero or a negative
    // setting means no limit.
    const int maxItems = core::app().NursingSettings.AssessmentMaxItems;
    if (maxItems > 0 && mshflexEntry->rows() > maxItems)
        return;
    ChargeEntryWindow::AddRow(row);
}

void AssessmentWindow::layoutEntryColumns(bool showAmount)
{
    using namespace charges;
    const widgets::FlexGrid::HeaderBatch batch(*mshflexEntry);
    mshflexEntry->clear();
    mshflexEntry->setFormatString(QStringLiteral(
        "<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount "));
    // The caption string names seven columns; this sets the window's full count, so that the
    // further columns a line keeps its values in exist as well.
    mshflexEntry->setCols(m_differences.columns);
    mshflexEntry->setColWidth(ColQty, 1000);
    // The number and code columns are worked out from the description's width as it stands here,
    // so this must come before that width is set to 4000. From a width of 2400 the number column
    // gets 2400 / 3 + 50 = 850 and the code columns 850 * 2 - 300 = 1400.
    mshflexEntry->setColWidth(ColNumber, mshflexEntry->colWidth(ColDescription) / 3 + 50);
    mshflexEntry->setColWidth(ColDept, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColItem, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColDescription, 4000);
    // Width 0 only hides the price and amount; their cells still exist and are still read, for
    // example by commitItemCode.
    mshflexEntry->setColWidth(ColUnitPrice, showAmount ? 1000 : 0);
    mshflexEntry->setColWidth(ColAmount, showAmount ? 1000 : 0);
}

bool AssessmentWindow::commitDepartment()
{
    return commitDepartmentCode(QStringLiteral("Department code does not exist! Please refer to "
                                               "the list of department codes."),
                                QStringLiteral("Notification!"));
}

bool AssessmentWindow::commitItemCode()
{
    using namespace charges;
    const int row = mshflexEntry->row();
    if (!CheckDepartment(cell(row, ColDept)))
        return true;
    const auto priced = [&] {
        return QStringList {cell(row, ColItem), cell(row, ColQty), cell(row, ColUnitPrice),
                            cell(row, ColAmount)};
    };
    // Taken before lookUpItem, which may rewrite these cells. An amount of 130.00 holding a
    // surcharge of 30.00 that comes back as 100.00 differs, so the surcharge is cleared; if all
    // four texts come back the same, it stays.
    const QStringList before = priced();
    const bool committed = lookUpItem(row);
    // A Stat surcharge belongs to the amount it was added to: a line priced anew (another item,
    // or the same one looked up again) carries none until its quantity asks again. The walk-in
    // grid has no such column and keeps none.
    if (priced() != before)
        setCell(row, ColStatSurcharge, QString());
    // Answered only after the comparison, so a refused look-up that changed the line loses its
    // surcharge too.
    return committed;
}

bool AssessmentWindow::lookUpItem(int row)
{
    using namespace charges;
    // The stock location is asked first, so a department that has one is handled as stock even if
    // it would also pass as a doctor's department.
    if (core::GetRevenueLocation(cell(row, ColDept).trimmed()))
        return stockItem(row);
    if (isDoctorDepartment(cell(row, ColDept)))
        return doctorItem(row);
    return otherRevenueItem(row);
}

bool AssessmentWindow::commitColumn(int col)
{
    using namespace charges;
    // An exception thrown by a column's rule turns into false here, the same answer as a refused
    // entry, so no rule needs its own handling.
    return core::guardedOr<bool>(this, false, [&]() -> bool {
        switch (col) {
        case ColDept:
            return commitDepartment();
        case ColItem:
            return commitItemCode();
        case ColQty:
            return commitQuantity();
        case ColUnitPrice:
            return commitUnitPrice();
        case ColAmount:
            return commitAmount();
        // Columns without a rule, such as the description, count as committed.
        default:
            return true;
        }
    });
}

bool AssessmentWindow::hasContent() const
{
    // Row 0 holds the headings. A grid with just one blank line therefore answers false although
    // it has two rows.
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (QualifiedRow(r))
            return true;
    return false;
}

// --- buttons -----------------------------------------------------------------------------------

void AssessmentWindow::Command1_Click(int index)
{
    switch (AssessmentCommand(index)) {
    case AssessmentCommand::Save:
        // Each box is read as it shows: a quantity emptied there is asked for.
        withActivationsHeld([this] {
            // If the text still in the edit box is refused, nothing is saved, so a half-typed
            // value cannot be left out of the save unnoticed.
            if (commitShownText())
                save();
        });
        break;
    case AssessmentCommand::IgnoreAll:
        ignoreAll();
        break;
    case AssessmentCommand::Exit:
        leave();
        break;
    case AssessmentCommand::Refresh:
        LoadAssessmentsEntered();
        break;
    case AssessmentCommand::DeleteRow:
        deleteLine();
        break;
    default:
        break;
    }
}

void AssessmentWindow::deleteLine()
{
    // The row is noted before the deletion, which may move the current row. The row count tells
    // whether a line really went: if it is unchanged, lineRemoved is not called and what the
    // window keeps per line stays as it is.
    const int row = mshflexEntry->row();
    const int before = mshflexEntry->rows();
    deleteEntryRow();
    if (mshflexEntry->rows() < before)
        lineRemoved(row);
}

void AssessmentWindow::cmdOption_Click(int index)
{
    if (AssessmentOption(index) == AssessmentOption::Reprint)
        reprint();
    else
        revoke();
}

// --- save --------------------------------------------------------------------------------------

void AssessmentWindow::stampAssessment(AssessmentSave &save) const
{
    // Nothing is looked up or asked here. The server time, validated user and requesting doctor
    // are whatever the state holds, so the steps that fill them must have run for this save first.
    const core::AppState &state = core::app();
    save.hospNum = txtPno->text();
    save.idNum = txtId->text();
    save.patientName = txtPatient->text();
    save.dateTime
        = values::format(state.ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    save.userId = state.ValidatedUserID;
    save.doctorCode = state.RequestingDoctorResult.Code;
    save.doctorName = state.RequestingDoctorResult.Name;
}

std::optional<QString> AssessmentWindow::writeAssessment(const AssessmentSave &save)
{
    return writeAssessment(save, charges::SlipNumberForms::fromSettings());
}

std::optional<QString> AssessmentWindow::writeAssessment(const AssessmentSave &save,
                                                         const charges::SlipNumberForms &forms)
{
    core::AppState &state = core::app();
    try {
        const QString number = SaveAssessment(core::db(), save, forms);
        // The number counts as drawn only once SaveAssessment has returned; an exception skips the
        // next line and ends at the reset below.
        state.SlipNumberDrawn = true;
        return number;
    } catch (const charges::SlipCounterMissing &) {
        // The missing counter is caught ahead of std::exception so that it gets its own text.
        widgets::msgBox(charges::slipCounterMissingText(), widgets::vbCritical, notification);
    } catch (const std::exception &e) {
        // showSaveRefusal gets the first try at the exception; the general error is shown only
        // when it answers false, so the user does not see two boxes for one failure.
        if (!showSaveRefusal(e))
            core::ShowError(e);
    }
    // Nothing of this save stands, so the next one draws its own number.
    state.SlipNumberDrawn = false;
    return std::nullopt;
}

// --- list, revoke ------------------------------------------------------------------------------

void AssessmentWindow::LoadAssessmentsEntered()
{
    activationStepDone();
    // Runs before the read, so the old lines are gone whatever the read brings.
    layOutAssessmentList();
    data::Recordset rs;
    // A list that cannot be read shows no line, least of all the lines shown before.
    if (!core::guarded(this,
                       [&] {
                           rs = core::db().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"),
                                                {listAccount()});
                       })
        || rs.eof()) {
        // A failed read and an answer without lines end here alike; below this point the recordset
        // has at least one record.
        showEmptyChargeList();
        return;
    }
    mshflexList->bind(rs);
    // The numbers, amounts and dates whole; the patient's name takes the room left.
    widgets::fitColumns(mshflexList, 2);
    txtMessage->hide();
    mshflexList->setEnabled(true);
    cmdOption[1]->show();
    // Makes the first assessment current, so listEntry has a record for Revoke before the user has
    // picked a line.
    mshflexList->setRow(1);
}

void AssessmentWindow::layOutAssessmentList()
{
    const bool amounts
        = m_differences.amountColumnAlwaysShown || core::app().HospitalSettings.IsShowAmount;
    // One string serves as heading and as field name, so rewording a heading also changes the
    // field asked for. The records themselves are read by such names too: revoke uses "STATUS" and
    // "REF #".
    const auto col = [](const char *field, int width) {
        return widgets::GridColumn {QString::fromLatin1(field), width, Qt::AlignLeft,
                                    QString::fromLatin1(field)};
    };
    // The narrow column without a name takes index 0, which puts the patient's name at index 2,
    // the column handed to fitColumns. A column inserted before it would need both fitColumns
    // calls changed.
    mshflexList->setColumns({{QString(), 1, {}, QString()},
                             col("REF #", 1000),
                             col("PATIENT NAME", 2500),
                             col("HOSP #", 1000),
                             col("ADM #", 1000),
                             col("TOTAL", amounts ? 3000 : 0),
                             col("ASSESS #", m_differences.numberWidth),
                             col("ITEMS", 1000),
                             col("USER", 2500),
                             col("DATE", widgets::dateTimeBoxWidth),
                             col("REQ. DOCTOR", 1250),
                             col("STATUS", 1000)});
    // An empty list too: the headings whole, the patient's name taking the room left.
    widgets::fitColumns(mshflexList, 2);
}

double AssessmentWindow::markedUp(double price)
{
    const charges::frmMarkUp::Result markup = charges::frmMarkUp::ask();
    // Written as a negated test so that zero, a negative value and a value that is not a number
    // all leave the price alone.
    if (!(markup.value > 0))
        return price;
    // In the old scheme the value is the whole factor: 200 with 1.2 gives 240.
    if (!core::app().Parameters.UseNewDRMarkUp())
        return price * markup.value;
    // In the new scheme the value is the part added: 200 with 0.2 gives 240 here, and with
    // operation 2 a value of 20 gives 220. An operation other than 1 or 2 leaves the price
    // unchanged.
    if (markup.operation == 1)
        return price * (1 + markup.value);
    if (markup.operation == 2)
        return price + markup.value;
    return price;
}

data::Recordset AssessmentWindow::listEntry() const
{
    return mshflexList->record(mshflexList->row());
}

void AssessmentWindow::revoke()
{
    const data::Recordset line = listEntry();
    if (line.eof())
        return;
    // A first check on the status as listed, which spares the user the validation when the
    // assessment is already closed. The status may have changed since, so it is looked at again
    // below.
    if (refusedByStatus(line.text(QStringLiteral("STATUS"))))
        return;
    const auto user = m_differences.revokeAsksAgain
        ? revokeUserValidated(QStringLiteral("Selected Assessment(s) were not revoked! \r\nAre "
                                             "you sure you want to revoke this assessment?"))
        : core::askValidatedUser(core::ValidationFor::Cancellation);
    if (!user)
        return;
    // The right is checked for the user who has just validated, whose id also goes into the
    // revoke.
    if (!core::HasUserRight(QStringLiteral("22"), user->id)) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to revoke this "
                                       "assessment!"),
                        widgets::vbInformation, notification);
        return;
    }
    // Identifies the assessment when the list is read anew, where its row may have changed.
    const QString reference = line.text(QStringLiteral("REF #"));
    QString statusNow;
    const bool revoked = core::guardedOr(this, false, [&] {
        // Handed over as a function, not as a value, so that the status is read when
        // RevokeAssessmentOnce calls it and not before.
        const auto listedNow = [&] {
            return ListedStatus(
                core::db().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {listAccount()}),
                QStringLiteral("REF #"), reference);
        };
        if (!RevokeAssessmentOnce(listAccount(), reference, user->id, user->remarks, listedNow,
                                  statusNow)) {
            // Processed or revoked elsewhere since the list was read: shown as it stands now.
            LoadAssessmentsEntered();
            // The list is reloaded first so that it already shows the new state behind this box.
            refusedByStatus(statusNow);
            return false;
        }
        return true;
    });
    // The user has been told by now, either by the refusal's box or by the error guardedOr shows.
    if (!revoked)
        return;
    cmdOption[1]->setEnabled(false);
    LoadAssessmentsEntered();
}

bool AssessmentWindow::refusedByStatus(const QString &status)
{
    // An open status shows no box and lets the caller go on.
    if (!IsClosedStatus(status))
        return false;
    // Every closed status other than "Given" gets the revoked text.
    widgets::msgBox(isStatus(status, "Given") ? m_differences.revokeGivenText
                                              : m_differences.revokeRevokedText,
                    widgets::vbExclamation, notification);
    return true;
}

} // namespace assessment
