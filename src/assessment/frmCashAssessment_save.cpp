// Save of the cash assessment (one number, one transaction, then the slip), the list of the
// admission's assessments, the reprint and the revoke.
#include "assessment/assessment_save.h"
#include "assessment/frmCashAssessment.h"
#include "charges/charge_row.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_runner.h"
#include "core/revenue_lookups.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "workspace/frmRequestingDoctor.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

using namespace charges;

namespace {

const QString notification = QStringLiteral("Notification");
const QString dateTimeMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

bool isStatus(const QString &status, const char *value)
{
    return status.trimmed() == QLatin1String(value);
}

} // namespace

// --- save --------------------------------------------------------------------------------------

void frmCashAssessment::save()
{
    if (!rowsReadyToSave())
        return;
    if (widgets::msgBox(QStringLiteral("Please verify that the item(s) entered are true and "
                                       "correct. Especially the Department Code and the Item Code "
                                       "of the Procedure/Item.\n\rDo you want to proceed in saving "
                                       "these charge(s)?"),
                        widgets::vbYesNo | widgets::vbInformation,
                        QStringLiteral("Important Message"))
        != widgets::vbYes)
        return;
    if (!userValidated(QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you "
                                      "want to save these Charge(s)?"),
                       notification))
        return;
    core::AppState &state = core::app();
    AssessmentSave lines;
    QString number;
    try {
        core::RefreshServerDate();
        // A doctor named for an earlier save must never reach this one's lines.
        state.RequestingDoctorResult = {};
        if (core::GridHasRequestingDoctorRevenue(*mshflexEntry))
            workspace::frmRequestingDoctor::ask();
        lines.hospNum = txtPno->text();
        lines.idNum = txtId->text();
        lines.patientName = txtPatient->text();
        lines.dateTime = values::format(state.ServerDateTime, dateTimeMask);
        lines.userId = state.ValidatedUserID;
        lines.doctorCode = state.RequestingDoctorResult.Code;
        lines.doctorName = state.RequestingDoctorResult.Name;
        for (int r = 1; r < mshflexEntry->rows(); ++r)
            if (CompleteRow(r))
                lines.lines.append({cell(r, ColDept), cell(r, ColItem), cell(r, ColQty),
                                    cell(r, ColAmount), cell(r, ColOxygenMark),
                                    cell(r, ColInitialPSI), cell(r, ColLastPSI), cell(r, ColTank)});
        number = SaveAssessment(core::db(), lines, SlipNumberForms::fromSettings());
        state.SlipNumberDrawn = true;
    } catch (const SlipCounterMissing &) {
        state.SlipNumberDrawn = false;
        widgets::msgBox(slipCounterMissingText(), widgets::vbCritical, notification);
        return;
    } catch (const std::exception &e) {
        state.SlipNumberDrawn = false;
        core::ShowError(e);
        return;
    }
    InitEntryGrid();
    txtEntry->setFocus();
    if (state.HospitalSettings.IsPrintChargeSlip) {
        try {
            printSlip(number, lines.dateTime, QStringLiteral("ORIGINAL COPY"),
                      QStringLiteral("Print Assessment Slip"));
        } catch (const std::exception &e) {
            core::ShowError(e);
        }
    }
    LoadAssessmentsEntered();
}

bool frmCashAssessment::rowsReadyToSave()
{
    bool any = false;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!QualifiedRow(r))
            continue;
        if (!CompleteRow(r)) {
            widgets::msgBox(QStringLiteral("Row %1 (%2) is not complete. Please complete or delete "
                                           "it before saving.")
                                .arg(r)
                                .arg(cell(r, ColDescription).trimmed()),
                            widgets::vbInformation, notification);
            return false;
        }
        any = true;
    }
    if (!any) {
        widgets::msgBox(QStringLiteral("Can't save a blank charge! Please enter a charge first."),
                        widgets::vbExclamation, notification);
        mshflexEntry->setFocus();
    }
    return any;
}

bool frmCashAssessment::userValidated(const QString &question, const QString &title)
{
    for (;;) {
        auto &validation = widgets::instance<core::frmTransaction_UserValidation>();
        validation.PostOrCancel = 0;
        validation.showModal();
        if (!core::app().ValidatedUserID.isEmpty())
            return true;
        if (widgets::msgBox(question, widgets::vbYesNo | widgets::vbInformation, title)
            != widgets::vbYes)
            return false;
    }
}

void frmCashAssessment::printSlip(const QString &number, const QString &dateTime,
                                  const QString &copyMark, const QString &caption)
{
    const core::AppState &state = core::app();
    FillAssessmentPrint(core::db(), number);
    const QString user = state.ValidatedUserName;
    core::OpenReport(
        QStringLiteral("Assessment_Slip_BlankForm.RPT"),
        {number, txtPatient->text(), txtPno->text(),
         txtAge->text().trimmed() + QStringLiteral(" / ") + txtSex->text().trimmed(),
         m_admission.PHICMembership, m_admission.Company, txtRoom->text(), txtId->text(), dateTime,
         dateTime, txtDoctor2->text(), m_admission.ADMType, user,
         QLatin1Char('(') + state.ValidatedUserID.trimmed() + QStringLiteral(") ") + user, user,
         copyMark, QString()});
    core::app().ReportPrintAllowed = true;
    core::ShowReport(false, caption, false, false);
}

// --- list, reprint, revoke ---------------------------------------------------------------------

void frmCashAssessment::LoadAssessmentsEntered()
{
    const bool showAmount = core::app().HospitalSettings.IsShowAmount;
    const auto col = [](const char *field, int width) {
        return widgets::GridColumn {QString::fromLatin1(field), width, Qt::AlignLeft,
                                    QString::fromLatin1(field)};
    };
    mshflexList->setColumns({{QString(), 1, {}, QString()},
                             col("REF #", 1000),
                             col("PATIENT NAME", 2500),
                             col("HOSP #", 1000),
                             col("ADM #", 1000),
                             col("TOTAL", showAmount ? 3000 : 0),
                             col("ASSESS #", 1500),
                             col("ITEMS", 1000),
                             col("USER", 2500),
                             col("DATE", 1000),
                             col("REQ. DOCTOR", 1000),
                             col("STATUS", 1000)});
    const data::Recordset rs
        = core::db().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {txtId->text()});
    if (rs.eof()) {
        mshflexList->setRows(2);
        mshflexList->setEnabled(false);
        txtMessage->show();
        return;
    }
    mshflexList->bind(rs);
    txtMessage->hide();
    mshflexList->setEnabled(true);
    cmdOption[1]->show();
    mshflexList->setRow(1);
}

QString frmCashAssessment::listCell(int col) const
{
    return mshflexList->textMatrix(mshflexList->row(), col);
}

void frmCashAssessment::listClick()
{
    cmdOption[0]->setEnabled(core::app().HospitalSettings.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
}

void frmCashAssessment::reprint()
{
    const data::Recordset line = mshflexList->record(mshflexList->row());
    if (line.eof())
        return;
    if (isStatus(line.text(QStringLiteral("STATUS")), "REVOKED")) {
        widgets::msgBox(QStringLiteral("You can't print this assessment. This assessment is "
                                       "already REVOKED."),
                        widgets::vbExclamation, notification);
        return;
    }
    if (!userValidated(QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want "
                                      "to reprint this assessment?"),
                       QStringLiteral("Confirmation")))
        return;
    if (!core::app().HospitalSettings.IsPrintChargeSlip)
        return;
    try {
        // The date of the assessment itself, the same on every reprint.
        const QString when
            = values::format(line.field(QStringLiteral("DATE")).toDateTime(), dateTimeMask);
        printSlip(line.text(QStringLiteral("ASSESS #")).trimmed(), when,
                  QStringLiteral("REPRINTED COPY"), QStringLiteral("Reprint Assessment Slip"));
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
}

void frmCashAssessment::revoke()
{
    const data::Recordset line = mshflexList->record(mshflexList->row());
    if (line.eof())
        return;
    const QString status = line.text(QStringLiteral("STATUS"));
    if (isStatus(status, "Given") || isStatus(status, "REVOKED")) {
        widgets::msgBox(isStatus(status, "Given")
                            ? QStringLiteral("Can't revoke this Assessment! It is already been "
                                             "PROCESSED BY the CASHIER.")
                            : QStringLiteral("Can't revoke this Assessment! It is already been "
                                             "REVOKED."),
                        widgets::vbExclamation, notification);
        return;
    }
    auto &validation = widgets::instance<core::frmTransaction_UserValidation>();
    validation.PostOrCancel = 1;
    validation.showModal();
    const core::AppState &state = core::app();
    if (state.ValidatedUserID.isEmpty())
        return;
    if (!core::HasUserRight(QStringLiteral("22"), state.ValidatedUserID)) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to revoke this "
                                       "assessment!"),
                        widgets::vbInformation, notification);
        return;
    }
    try {
        core::db().call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                        {txtId->text(), line.text(QStringLiteral("REF #")), state.ValidatedUserID,
                         state.ValidationRemarks});
    } catch (const std::exception &e) {
        core::ShowError(e);
        return;
    }
    cmdOption[1]->setEnabled(false);
    LoadAssessmentsEntered();
}

} // namespace assessment
