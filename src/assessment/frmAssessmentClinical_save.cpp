// Save of a clinical assessment (every line under one number in one transaction, then the
// slip), the list of the admission's lines, the reprint and the revoke of a line.
#include "assessment/assessment_save.h"
#include "assessment/frmAssessmentClinical.h"
#include "charges/charge_row.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "workspace/frmRequestingDoctor.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessment {

using namespace charges;

namespace {

const QString notification = QStringLiteral("Notification");
const QString confirmation = QStringLiteral("Confirmation");
const QString dateTimeMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
// Counted from 0 with the blank first column included, so it must follow any change to the column
// list in LoadAssessmentsEntered.
constexpr int remarksColumn = 12; // the list's last column

bool isStatus(const QString &status, const char *value)
{
    // Trimmed, so a status padded with blanks still matches. The comparison is case-sensitive:
    // "Given" and "REVOKED" must be spelled as the status procedure returns them.
    return status.trimmed() == QLatin1String(value);
}

// The slip's remark text: one "FOR <department>: <remark>" item per line with a remark,
// comma-separated. A line without one adds nothing (a bare "FOR XR: " said nothing on paper).
void addRemarkItem(QString &remarks, const QString &dept, const QString &remark)
{
    if (remark.trimmed().isEmpty())
        return;
    // The separator depends on what has been gathered so far, so callers must start from an empty
    // text. Two lines give "FOR LB: fasting, FOR XR: left hand"; a line without a remark leaves no
    // stray comma.
    remarks += remarks.trimmed().isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ");
    remarks += dept + QStringLiteral(": ") + remark;
}

} // namespace

// --- save --------------------------------------------------------------------------------------

// Clinical numbers are always the assessment counter's "DR" form.
SlipNumberForms frmAssessmentClinical::clinicalForms()
{
    // Starts from the configured forms and switches off one of them. The early check and the write
    // in save both take their forms from here, so both work on the same kind of number.
    SlipNumberForms forms = SlipNumberForms::fromSettings();
    forms.FifteenCSlipFormat = false;
    return forms;
}

void frmAssessmentClinical::save()
{
    if (!rowsReadyToSave())
        return;
    // Refused before the questions; the draw checks again inside the save's transaction.
    if (!nextNumberCanBeDrawn([this] {
            RequireNextAssessmentNumber(core::db(), AssessmentKind::Cash, txtId->text(),
                                        clinicalForms());
        }))
        return;
    core::AppState &state = core::app();
    const QString question = QStringLiteral("You have entered invalid user information. Entered "
                                            "charges were not saved! \r\nAre you sure you want to "
                                            "save these charges?");
    if (state.Parameters.ClinAssessRequireDx()) {
        // Leaving the doctor dialog without an answer ends the save with nothing written and the
        // entered rows untouched. The answer goes into the shared state before the write begins.
        const auto doctor = workspace::frmRequestingDoctor::ask({question});
        if (!doctor)
            return;
        state.RequestingDoctorResult = *doctor;
    }
    if (!userValidatedForSave(question))
        return;
    AssessmentSave lines;
    try {
        // The server date is refreshed before stampAssessment fills the header. If that fails, the
        // drawn-number flag is reset and the save stops, with the lines still in the grid.
        core::RefreshServerDate();
    } catch (const std::exception &e) {
        state.SlipNumberDrawn = false;
        core::ShowError(e);
        return;
    }
    stampAssessment(lines);
    lines.withRemarks = true;
    lines.keepOnHand = state.HospitalSettings.AllowZeroOnHand;
    // Until now this shared text held the last remark given in the remarks dialog. It is reused
    // here to gather the slip's remark text, so without the reset that remark would stand in front
    // and be printed twice.
    state.AssessmentRemarks.clear();
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        // rowsReadyToSave has already refused any row with content that is incomplete, so what is
        // skipped here is blank rows, such as one waiting for entry at the end.
        if (!CompleteRow(r))
            continue;
        // The values are matched by position, so their order must stay that of the line's fields.
        // The amount already includes any Stat surcharge, which is why the surcharge cell is not
        // passed on.
        lines.lines.append({cell(r, ColDept), cell(r, ColItem), cell(r, ColQty), cell(r, ColAmount),
                            cell(r, ColOxygenMark), cell(r, ColInitialPSI), cell(r, ColLastPSI),
                            cell(r, ColTank), cell(r, ColRemark), cell(r, ColSpecimen),
                            cell(r, ColLocation)});
        addRemarkItem(state.AssessmentRemarks, cell(r, ColDept), cell(r, ColRemark));
    }
    // No number means the write did not go through. Returning before the grid is cleared keeps the
    // entered lines on screen for another try.
    const std::optional<QString> saved = writeAssessment(lines, clinicalForms());
    if (!saved)
        return;
    const QString number = *saved;
    const QString remarks = state.AssessmentRemarks;
    mshflexEntry->clear();
    if (state.HospitalSettings.IsPrintChargeSlip) {
        // The lines are already stored at this point, so a printing error has its own handler: it
        // is shown, and the window still resets below. Were it to end the save, the list would not
        // show the new lines.
        try {
            printSlip(number, lines.dateTime, QStringLiteral("ORIGINAL COPY"), remarks,
                      QStringLiteral("Print Assessment Slip"));
        } catch (const std::exception &e) {
            core::ShowError(e); // the lines stand
        }
    }
    InitEntryGrid();
    LoadAssessmentsEntered();
    txtEntry->setFocus();
}

bool frmAssessmentClinical::rowsReadyToSave()
{
    // Two rows mean the heading and a single entry row, so this catches a window in which nothing
    // has been entered. Blank rows among several are left to the tests below.
    if (cell(1, ColDept).trimmed().isEmpty() && mshflexEntry->rows() == 2) {
        widgets::msgBox(QStringLiteral("Can't save a blank charge! Please enter charges."),
                        widgets::vbExclamation, notification);
        mshflexEntry->setFocus();
        return false;
    }
    if (!quantitiesEntered())
        return false;
    QString descriptions;
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        descriptions += cell(r, ColDescription).trimmed();
    if (descriptions.trimmed().isEmpty()) {
        widgets::msgBox(QStringLiteral("Can't save a blank data! Please enter charges first."),
                        widgets::vbExclamation, notification);
        mshflexEntry->setFocus();
        return false;
    }
    // No row is passed over silently: a row with content is complete, a doctor's with a fee.
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        // Blank rows are passed over; the first row with content that fails stops the save and is
        // named in the message. For a doctor's line this is where the 0 written by doctorItem is
        // caught if no fee was entered.
        if (!QualifiedRow(r))
            continue;
        if (!CompleteRow(r) || (isDoctorLine(r) && !(values::val(cell(r, ColUnitPrice)) > 0))) {
            widgets::msgBox(incompleteRowText(r, cell(r, ColDescription)), widgets::vbInformation,
                            notification);
            return false;
        }
    }
    return true;
}

void frmAssessmentClinical::printSlip(const QString &number, const QString &dateTime,
                                      const QString &copyMark, const QString &remarks,
                                      const QString &caption)
{
    // Shared by save and reprint. The patient comes from the window's boxes and the current
    // patient, the user from the last validation, so call it only after the user has been
    // validated. It handles no errors itself: save catches them and reprint runs it guarded.
    const core::AppState &state = core::app();
    const core::PatientInfo &patient = state.CurrentPatient;
    AdmissionSlip slip;
    slip.number = number;
    slip.patient = txtPatient->text();
    slip.hospNum = txtPno->text();
    slip.age = txtAge->text();
    slip.sex = txtSex->text();
    slip.sexFirst = true;
    slip.PHICMembership = patient.PHICMembership;
    slip.Company = patient.Company;
    slip.room = txtRoom->text();
    slip.idNum = txtId->text();
    slip.dateTime = dateTime;
    slip.doctor = txtDoctor2->text();
    slip.ADMType = patient.ADMType;
    slip.userId = state.ValidatedUserID;
    slip.userName = state.ValidatedUserName;
    slip.copyMark = copyMark;
    slip.remarks = remarks;
    PrintAssessmentSlip(number, QStringLiteral("Assessment_Slip_BlankForm.RPT"),
                        AdmissionSlipValues(slip), caption, true);
}

// --- list, reprint, revoke ---------------------------------------------------------------------

void frmAssessmentClinical::LoadAssessmentsEntered()
{
    activationStepDone();
    const bool showAmount = core::app().HospitalSettings.IsShowAmount;
    const auto col = [](const char *heading, const char *field, int width) {
        return widgets::GridColumn {QString::fromLatin1(heading), width, Qt::AlignLeft,
                                    QString::fromLatin1(field)};
    };
    mshflexList->clear();
    // Two numbers identify a line: AssessID is its own, and revoke uses it; ASSESS # is shared by
    // the lines saved together, and reprint gathers by it. The amount column is hidden by a width
    // of 0 rather than left out, so the column positions stay the same.
    mshflexList->setColumns({{QString(), 1, {}, QString()},
                             col("REF #", "AssessID", 1000),
                             col("DESCRIPTION", "DESCRIPTION", 2500),
                             col("DEPT", "RevenueID", 1000),
                             col("QTY", "QTY", 1000),
                             col("AMOUNT", "AMOUNT", showAmount ? 2200 : 0),
                             col("ASSESS #", "ASSESS #", 1000),
                             col("ITEM", "ItemID", 1000),
                             col("USER", "UserID", 2500),
                             col("DATE", "DATE", 1800),
                             col("ADM #", "IDNum", 1000),
                             col("STATUS", "STATUS", 1000),
                             col("REMARKS", "REMARKS", 4000)});
    // A list that cannot be read shows no line, least of all the lines shown before.
    if (!core::guarded(this, [&] {
            mshflexList->bind(
                core::db().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                {txtId->text(), QStringLiteral("DR")}));
        }))
        mshflexList->bind(data::Recordset());
    // Dates, codes and amounts whole; the remarks take the room left.
    widgets::fitColumns(mshflexList, remarksColumn);
    // Only heading rows are left, either because the admission has no lines or because the read
    // failed and an empty set was bound. Returning here avoids selecting a row that does not
    // exist.
    if (mshflexList->rows() <= mshflexList->fixedRows()) {
        showEmptyChargeList();
        return;
    }
    txtMessage->hide();
    mshflexList->setEnabled(true);
    mshflexList->setRow(1);
}

bool frmAssessmentClinical::refusedByStatus(const QString &status, bool reprinting)
{
    // A revoked line can be neither reprinted nor revoked again, while a given one is barred from
    // revoking only. True means the box has already been shown, so callers just stop.
    if (isStatus(status, "REVOKED")) {
        widgets::msgBox(reprinting ? QStringLiteral("Can't reprint this asssessment! It is already "
                                                    "been REVOKED.")
                                   : QStringLiteral("Can't revoke this asssessment! It is already "
                                                    "been REVOKED."),
                        widgets::vbExclamation, notification);
        return true;
    }
    if (!reprinting && isStatus(status, "Given")) {
        widgets::msgBox(QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED "
                                       "BY the CASHIER."),
                        widgets::vbExclamation, notification);
        return true;
    }
    return false;
}

void frmAssessmentClinical::reprint()
{
    // The selected row names the assessment to print; with no line under it the record is at its
    // end and nothing happens.
    const data::Recordset line = mshflexList->record(mshflexList->row());
    if (line.eof() || refusedByStatus(line.text(QStringLiteral("STATUS")), true))
        return;
    if (!userValidatedForSave(QStringLiteral("Can't reprint this assessment! \r\nAre you sure you "
                                             "want to reprint this assessment?")))
        return;
    if (!core::app().HospitalSettings.IsPrintChargeSlip)
        return;
    const QString number = line.text(QStringLiteral("ASSESS #")).trimmed();
    QString remarks;
    // The slip covers the whole assessment, not just the selected line, so the remarks of every
    // listed line with the same number are gathered again in the form save gave them.
    for (int r = 1; r < mshflexList->rows(); ++r) {
        const data::Recordset other = mshflexList->record(r);
        if (other.text(QStringLiteral("ASSESS #")).trimmed() == number)
            addRemarkItem(remarks, other.text(QStringLiteral("RevenueID")),
                          other.text(QStringLiteral("REMARKS")));
    }
    core::guarded(this, [&] {
        // The line's own date is printed, not the time of the reprint, while the user shown on the
        // slip is the one who has just validated.
        const QString when
            = values::format(line.field(QStringLiteral("DATE")).toDateTime(), dateTimeMask);
        printSlip(number, when, QStringLiteral("REPRINTED COPY"), remarks.trimmed(),
                  QStringLiteral("Reprint Assessment Slip"));
    });
}

void frmAssessmentClinical::revoke()
{
    const data::Recordset line = mshflexList->record(mshflexList->row());
    if (line.eof() || refusedByStatus(line.text(QStringLiteral("STATUS")), false))
        return;
    if (widgets::msgBox(QStringLiteral("Are you sure you want to revoke ")
                            + line.text(QStringLiteral("DESCRIPTION")) + QLatin1Char('?'),
                        widgets::vbYesNo | widgets::vbInformation, confirmation)
        != widgets::vbYes)
        return;
    if (!revokeUserValidated(QStringLiteral("Selected Assessment(s) were not revoked! \r\nAre you "
                                            "sure you want to revoke this Assessment(s)?")))
        return;
    const core::AppState &state = core::app();
    // The right is checked for the user who has just validated, who need not be the one logged in.
    // The check must therefore follow revokeUserValidated.
    if (!core::HasUserRight(QStringLiteral("22"), state.ValidatedUserID)) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to revoke "
                                       "Assessment(s)!"),
                        widgets::vbInformation, notification);
        return;
    }
    // Revoking works on this one line; other lines saved under the same assessment number are left
    // alone.
    const QString key = line.text(QStringLiteral("AssessID")).trimmed();
    QString statusNow;
    const bool revoked = core::guardedOr(this, false, [&] {
        // Reads the line's status afresh from the procedure that fills the list. It is handed over
        // as a function so that the status can be read at the time of the revoke, not taken from
        // the list on screen, which may be out of date.
        const auto listedNow = [&] {
            return ListedStatus(
                core::db().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                {txtId->text(), QStringLiteral("DR")}),
                QStringLiteral("AssessID"), key);
        };
        if (!RevokeAssessmentOnce(txtId->text(), key, state.ValidatedUserID,
                                  state.ValidationRemarks, listedNow, statusNow)) {
            // Paid or revoked since the list was loaded: the list shows the line as it stands.
            LoadAssessmentsEntered();
            // Reloading puts the selection on the first line, so the line in question is looked up
            // by its key and selected again before the box explains its present status.
            for (int r = 1; r < mshflexList->rows(); ++r)
                if (mshflexList->record(r).text(QStringLiteral("AssessID")).trimmed() == key)
                    mshflexList->setRow(r);
            refusedByStatus(statusNow, false);
            return false;
        }
        return true;
    });
    // False covers both a line refused by its present status and an error caught by the guard,
    // which falls back to false. Only a revoke that went through goes on to reload the list below.
    if (!revoked)
        return;
    cmdOption[1]->setEnabled(false);
    LoadAssessmentsEntered();
}

} // namespace assessment
