// Save of the cash assessment (one number, one transaction, then the slip) and its reprint.
#include "assessment/assessment_save.h"
#include "assessment/frmCashAssessment.h"
#include "charges/charge_row.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/revenue_lookups.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

using namespace charges;

namespace {

const QString notification = QStringLiteral("Notification");
const QString dateTimeMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Trims the stored status first, since padding around it would defeat the comparison; case still
// matters.
bool isStatus(const QString &status, const char *value)
{
    return status.trimmed() == QLatin1String(value);
}

} // namespace

// --- save --------------------------------------------------------------------------------------

void frmCashAssessment::save()
{
    // Each test from here to the requesting doctor can end the save, and none of these exits
    // resets the grid, so the clerk can correct the lines and try again. The cheap row checks come
    // before any question is put.
    if (!rowsReadyToSave())
        return;
    // Refused before the questions; the draw checks again inside the save's transaction.
    if (!nextNumberCanBeDrawn([this] {
            RequireNextAssessmentNumber(core::db(), AssessmentKind::Cash, txtId->text(),
                                        SlipNumberForms::fromSettings());
        }))
        return;
    if (widgets::msgBox(QStringLiteral("Please verify that the item(s) entered are true and "
                                       "correct. Especially the Department Code and the Item Code "
                                       "of the Procedure/Item.\n\rDo you want to proceed in saving "
                                       "these charge(s)?"),
                        widgets::vbYesNo | widgets::vbInformation,
                        QStringLiteral("Important Message"))
        != widgets::vbYes)
        return;
    if (!userValidatedForSave(chargesNotSavedQuestion().text, chargesNotSavedQuestion().title))
        return;
    core::AppState &state = core::app();
    AssessmentSave lines;
    if (!requestingDoctorNamed())
        return;
    lines.kind = AssessmentKind::Cash;
    // The slip printed further down uses lines.dateTime, so the paper shows the date held with the
    // saved lines.
    stampAssessment(lines);
    lines.keepOnHand = state.HospitalSettings.AllowZeroOnHand;
    // Row 0 holds the headings. CompleteRow leaves out unfinished rows, such as the blank one
    // waiting for the next entry. The values are matched by position, so their order must follow
    // the fields of the line structure.
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (CompleteRow(r))
            lines.lines.append({cell(r, ColDept), cell(r, ColItem), cell(r, ColQty),
                                cell(r, ColAmount), cell(r, ColOxygenMark), cell(r, ColInitialPSI),
                                cell(r, ColLastPSI), cell(r, ColTank), QString(), QString(),
                                cell(r, ColLocation)});
    // An empty result means nothing was saved: the grid is kept and no slip is printed.
    const std::optional<QString> saved = writeAssessment(lines);
    if (!saved)
        return;
    const QString number = *saved;
    // Cleared as soon as the write has succeeded, so the same lines cannot be saved a second time.
    // The number was copied out first because the slip still needs it.
    InitEntryGrid();
    txtEntry->setFocus();
    if (state.HospitalSettings.IsPrintChargeSlip) {
        // Printing comes after the write and in a guard of its own, so a printer failure does not
        // undo the assessment.
        core::guarded(this, [&] {
            printSlip(number, lines.dateTime, QStringLiteral("ORIGINAL COPY"),
                      QStringLiteral("Print Assessment Slip"));
        });
    }
    // Brings the new assessment into the list, which InitEntryGrid has just disabled.
    LoadAssessmentsEntered();
}

bool frmCashAssessment::rowsReadyToSave()
{
    if (!hasContent()) {
        widgets::msgBox(QStringLiteral("Can't save a blank charge! Please enter a charge first."),
                        widgets::vbExclamation, notification);
        mshflexEntry->setFocus();
        return false;
    }
    // Quantities are checked first; rowsReadyToPost runs only if they all pass.
    return quantitiesEntered() && rowsReadyToPost(false);
}

void frmCashAssessment::printSlip(const QString &number, const QString &dateTime,
                                  const QString &copyMark, const QString &caption)
{
    // The slip mixes the header fields on screen, the admission captured at opening and the
    // validated user from the shared state. Both callers run the user validation beforehand;
    // without it the slip would carry whichever user was validated last. The values below are
    // positional.
    const core::AppState &state = core::app();
    const AdmissionSlip slip {number,
                              txtPatient->text(),
                              txtPno->text(),
                              txtAge->text(),
                              txtSex->text(),
                              m_admission.PHICMembership,
                              m_admission.Company,
                              txtRoom->text(),
                              txtId->text(),
                              dateTime,
                              txtDoctor2->text(),
                              m_admission.ADMType,
                              state.ValidatedUserID,
                              state.ValidatedUserName,
                              copyMark,
                              QString()};
    PrintAssessmentSlip(number, QStringLiteral("Assessment_Slip_BlankForm.RPT"),
                        AdmissionSlipValues(slip), caption);
}

// --- reprint -----------------------------------------------------------------------------------

void frmCashAssessment::reprint()
{
    // At end of file there is no list entry to reprint, and the method ends without a message.
    const data::Recordset line = listEntry();
    if (line.eof())
        return;
    // Tested before the user is asked to validate, so a revoked assessment never gets that far.
    if (isStatus(line.text(QStringLiteral("STATUS")), "REVOKED")) {
        widgets::msgBox(QStringLiteral("You can't print this assessment. This assessment is "
                                       "already REVOKED."),
                        widgets::vbExclamation, notification);
        return;
    }
    if (!userValidatedForSave(QStringLiteral("Can't reprint this assessment! \r\nAre you sure "
                                             "you want to reprint this assessment?")))
        return;
    if (!core::app().HospitalSettings.IsPrintChargeSlip)
        return;
    // The number and date come from the list entry, while the patient details come from the window
    // through printSlip.
    core::guarded(this, [&] {
        // The date of the assessment itself, the same on every reprint.
        const QString when
            = values::format(line.field(QStringLiteral("DATE")).toDateTime(), dateTimeMask);
        printSlip(line.text(QStringLiteral("ASSESS #")).trimmed(), when,
                  QStringLiteral("REPRINTED COPY"), QStringLiteral("Reprint Assessment Slip"));
    });
}

} // namespace assessment
