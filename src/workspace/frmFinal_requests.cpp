// The request status tab: processed, pending and resulted requests, the assessments entered,
// the cancellation of a pending request and the pending-request report links.
#include "components/other_components.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_runner.h"
#include "core/request_checks.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/progress_bar.h"
#include "workspace/frmFinal.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace workspace {

namespace {

const QString notification = QStringLiteral("Notification");
const QString emptyFormat = QStringLiteral(
    " |<ITEM DESCRIPTION                                     |QTY|DEPT|<DATE/TIME                 "
    "    |<Code");

struct RequestColumn
{
    const char *heading;
    const char *field;
};
const RequestColumn requestColumns[12] = {
    {"", ""},
    {"ITEM DESCRIPTION", "ITEM DESCRIPTION"},
    {"QTY", "QTY"},
    {"DEPT", "DEPT"},
    {"REQUEST DATE/TIME", "Request Date/Time"},
    {"Code", "Code"},
    {"REQUESTED BY", "REQUESTED BY"},
    {"PROCESS DATE/TIME", "PROCESS DATE/TIME"},
    {"PROCESSED BY", "PROCESSED BY"},
    {"RESULT DATE/TIME", "RESULT DATE/TIME"},
    {"RESULT BY", "RESULT BY"},
    {"REMARKS", "Remarks"},
};

components::WardActivityLib::clsRequest &requestActivity()
{
    auto *activity = core::app().RequestActivity.get<components::WardActivityLib::clsRequest>();
    if (!activity)
        throw data::DbError(QStringLiteral("The request list component is not available."));
    return *activity;
}

int part(int width, int divisor)
{
    return int(std::lround(double(width) / divisor));
}

} // namespace

void frmFinal::layOutRequestGrid(widgets::FlexGrid &grid, int cols)
{
    grid.clear();
    grid.setFormatString(QString());
    grid.setRows(2);
    grid.setCols(cols);
    for (int c = 0; c < cols; ++c)
        grid.setTextMatrix(1, c, QString());
    const int w = widgets::pixelsToTwips(grid.width());
    grid.setColWidth(0, 1);
    const int base = grid.colWidth(0);
    const int widths[12]
        = {1,          base + 3000, part(w, 13), part(w, 13), base + 2000, part(w, 13),
           part(w, 5), base + 2000, part(w, 5),  base + 2000, part(w, 5),  base + 3000};
    for (int c = 1; c < 12; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setTextMatrix(0, c, QString::fromLatin1(requestColumns[c].heading));
    }
    if (cols > 12) {
        grid.setColWidth(12, 1000);
        grid.setTextMatrix(0, 12, QString());
    }
}

void frmFinal::Get_CanPenProc()
{
    layOutRequestGrid(*mshflexProcessed[0], 12);
    layOutRequestGrid(*mshflexProcessed[1], 13);
    layOutRequestGrid(*mshflexProcessed[2], 12);
    core::db().setCursorLocation(data::CursorLocation::Client);
    loadPendingRequests();
    fillRequestGrid(*mshflexProcessed[0], QStringLiteral("1"));
    fillRequestGrid(*mshflexProcessed[2], QStringLiteral("3"));
    loadAssessments();
}

void frmFinal::loadPendingRequests()
{
    widgets::FlexGrid &grid = *mshflexProcessed[1];
    data::Recordset rs = requestActivity().GetRequests(core::db().connectionString(), txtId->text(),
                                                       QStringLiteral("2"));
    if (rs.eof()) {
        grid.setRows(2);
        grid.setEnabled(false);
        return;
    }
    const QList<QVariantList> rows(rs.rows().cbegin(), rs.rows().cend());
    grid.setDataSource(rs.fieldNames(), rows, 1);
    grid.setEnabled(true);
}

void frmFinal::fillRequestGrid(widgets::FlexGrid &grid, const QString &type)
{
    data::Recordset rs
        = requestActivity().GetRequests(core::db().connectionString(), txtId->text(), type);
    if (rs.eof()) {
        grid.clear();
        grid.setFormatString(emptyFormat);
        grid.setRows(2);
        grid.setEnabled(false);
        return;
    }
    const int count = rs.recordCount();
    for (int position = 1; !rs.eof(); rs.moveNext(), ++position) {
        ProgressBarMeter->setValue(int(double(position) / count * 100));
        int row = 1;
        if (!grid.textMatrix(1, 1).isEmpty()) {
            grid.setRows(grid.rows() + 1);
            row = grid.rows() - 1;
        }
        for (int c = 1; c < 12; ++c)
            grid.setTextMatrix(row, c,
                               widgets::FlexGrid::cellText(
                                   rs.field(QString::fromLatin1(requestColumns[c].field))));
    }
    grid.setEnabled(true);
}

void frmFinal::loadAssessments()
{
    widgets::FlexGrid &grid = *mshflexList;
    grid.clear();
    grid.setRows(2);
    grid.setCols(12);
    data::Recordset rs = core::db().call(
        QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {txtId->text()});
    const QList<QVariantList> rows(rs.rows().cbegin(), rs.rows().cend());
    if (rows.isEmpty()) {
        grid.setRows(1);
        grid.setCols(12);
        for (int c = 1; c < rs.fieldCount() + 1 && c < 12; ++c)
            grid.setTextMatrix(0, c, rs.fieldNames().value(c - 1));
    } else {
        grid.setDataSource(rs.fieldNames(), rows, 1);
    }
    const bool amounts = core::app().HospitalSettings.IsShowAmount;
    const int widths[12] = {1, 0, 0, 1000, 0, amounts ? 3000 : 0, 0, 0, 2500, 1000, 0, 1000};
    for (int c = 0; c < 12 && c < grid.cols(); ++c)
        grid.setColWidth(c, widths[c]);
    const bool none = grid.rows() <= 1;
    txtMessage->setVisible(none);
    if (!none)
        grid.setRow(1);
}

// --- cancellation ------------------------------------------------------------------------------

void frmFinal::mshflexProcessed_DblClick(int index)
{
    if (index != 1) {
        try {
            Get_CanPenProc();
        } catch (const std::exception &error) {
            core::ShowError(error);
        }
        return;
    }
    cancelPendingRequest();
}

void frmFinal::cancelPendingRequest()
{
    core::AppState &state = core::app();
    widgets::FlexGrid &grid = *mshflexProcessed[1];
    const int row = grid.row();
    try {
        if (state.Parameters.DisableLBCancellation()
            && grid.textMatrix(row, 3).trimmed() == QLatin1String("LB")) {
            widgets::msgBox(QStringLiteral("Sorry, cancellation of laboratory requests was "
                                           "disabled by your administrator.\r\n\r\nPlease notify "
                                           "the laboratory department to do the cancellation "
                                           "instead."),
                            widgets::vbInformation, notification);
            return;
        }
        if (!core::HasUserRight(QStringLiteral("2"))) {
            widgets::msgBox(QStringLiteral("Sorry, you don't have access right to Cancel "
                                           "Requested Exams!"),
                            widgets::vbInformation, notification);
            return;
        }
        const QString requestNumber = grid.textMatrix(row, grid.cols() - 1);
        if (!core::CheckRequestLocked(requestNumber)
            && widgets::msgBox(QStringLiteral("Are you sure you want to cancel ")
                                   + grid.textMatrix(row, 1) + QStringLiteral("?"),
                               widgets::vbYesNo, QStringLiteral("Confirmation"))
                == widgets::vbYes) {
            if (!revokeRequest(requestNumber.trimmed()))
                return;
        }
        Get_CanPenProc();
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

// The validation loop and the revoke. False when the revoke failed (already shown; nothing
// is reloaded, the request stays pending).
bool frmFinal::revokeRequest(const QString &requestNumber)
{
    core::AppState &state = core::app();
    for (;;) {
        auto &validation = widgets::loaded<core::frmTransaction_UserValidation>();
        validation.PostOrCancel = 1;
        validation.showModal();
        if (!state.ValidatedUserID.isEmpty())
            break;
        if (widgets::msgBox(QStringLiteral("Request was not revoked! \r\nAre you sure you want to "
                                           "revoke this request?"),
                            widgets::vbYesNo | widgets::vbInformation,
                            QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return true;
    }
    data::Connection &connection = core::db();
    try {
        core::RefreshServerDate();
        data::Transaction transaction(connection);
        connection.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"),
                        {requestNumber, state.ValidatedUserID, state.ValidationRemarks});
        transaction.commit();
    } catch (const std::exception &error) {
        core::ShowError(error);
        return false;
    }
    return true;
}

// --- links and buttons -------------------------------------------------------------------------

void frmFinal::imgPendingRequest_Click(int index)
{
    const bool thisStation = index == 0;
    try {
        core::OpenReport(QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                         {thisStation ? core::app().StationCode : QString()});
        core::ShowReport(false,
                         thisStation
                             ? QStringLiteral("List of All Pending Requests By Station")
                             : QStringLiteral("List of All Pending Requests By All Station"),
                         false, false);
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

void frmFinal::cmdView_Click(int index)
{
    if (index == 1) {
        cmdExit_Click();
        return;
    }
    try {
        Get_CanPenProc();
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

} // namespace workspace
