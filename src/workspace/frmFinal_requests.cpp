// The request status tab: processed, pending and resulted requests, the assessments entered,
// the cancellation of a pending request and the pending-request report links.
#include "components/other_components.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/request_checks.h"
#include "core/user_rights.h"
#include "core/user_validation.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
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
// Shown by fillRequestGrid when a query returns no rows. It has six columns counting the blank
// column 0, so an empty list is narrower than the twelve columns laid out before it.
const QString emptyFormat = QStringLiteral(
    " |<ITEM DESCRIPTION                                     |QTY|DEPT|<DATE/TIME                 "
    "    |<Code");

// The processed and results lists: heading and field of columns 1 to 11.
struct RequestColumn
{
    const char *heading = nullptr;
    const char *field = nullptr;
};
// The order matters: entry n is column n + 1 and pairs by position with entry n of requestWidths.
// The pending list also borrows these headings until it is bound, so a change here shows there
// too.
const RequestColumn requestColumns[11] = {
    {.heading = "ITEM DESCRIPTION", .field = "ITEM DESCRIPTION"},
    {.heading = "QTY", .field = "QTY"},
    {.heading = "DEPT", .field = "DEPT"},
    {.heading = "REQUEST DATE/TIME", .field = "Request Date/Time"},
    {.heading = "Code", .field = "Code"},
    {.heading = "REQUESTED BY", .field = "REQUESTED BY"},
    {.heading = "PROCESS DATE/TIME", .field = "PROCESS DATE/TIME"},
    {.heading = "PROCESSED BY", .field = "PROCESSED BY"},
    {.heading = "RESULT DATE/TIME", .field = "RESULT DATE/TIME"},
    {.heading = "RESULT BY", .field = "RESULT BY"},
    {.heading = "REMARKS", .field = "Remarks"},
};

// The fields of a pending request read by the cancellation, as the request list names them.
const QString pendingDescription = QStringLiteral("ITEM DESCRIPTION");
const QString pendingDept = QStringLiteral("DEPT");
// Must match the last entry of pendingFields, since the cancellation reads this field from the
// bound record and hands its text to the revoke procedure.
const QString pendingNumber = QStringLiteral("REQUEST #");

// The pending list shows the request record's own columns under its own headings, in the widths
// of the laid-out list; the request number is its last column.
const char *const pendingFields[9]
    = {"ITEM DESCRIPTION", "QTY",     "DEPT",    "REQUEST DATE/TIME", "Code",
       "REQUESTED BY",     "STATION", "REMARKS", "REQUEST #"};

// The assessment list: the stand-in's eleven columns, the ids hidden.
struct AssessmentColumn
{
    const char *field;
    int width; // -1: the amount, shown only when the hospital shows amounts
};
// A width of 0 hides a column but keeps its field bound. The -1 of AMOUNT is never passed to the
// grid: loadAssessments turns it into 3000 or 0 first.
const AssessmentColumn assessmentColumns[11] = {
    {.field = "AssessID", .width = 0},    {.field = "IDNum", .width = 0},
    {.field = "ASSESS #", .width = 1000}, {.field = "RevenueID", .width = 0},
    {.field = "AMOUNT", .width = -1},     {.field = "ItemID", .width = 0},
    {.field = "HospNum", .width = 0},     {.field = "DESCRIPTION", .width = 2500},
    {.field = "QTY", .width = 1000},      {.field = "UserID", .width = 0},
    {.field = "STATUS", .width = 1000},
};

components::WardActivityLib::clsRequest &requestActivity()
{
    return core::app().RequestActivity.require<components::WardActivityLib::clsRequest>(
        "request list component");
}

// Divides as a double and rounds to the nearest whole number: part(9995, 13) is 768.8 and gives
// 769, where integer division would give 768.
int part(int width, int divisor)
{
    return int(std::lround(double(width) / divisor));
}

// Columns 1 to 11 of a request list; the pending list's follow the grid's width alike.
QList<int> requestWidths(int gridWidth)
{
    const int base = 1; // column 0
    // Entry n belongs to column n + 1. For a width of 13000 the entries are 3001, 1000, 1000,
    // 2001, 1000, 2600, 2001, 2600, 2001, 2600 and 3001, together 22805, so the columns run wider
    // than the grid itself.
    return {base + 3000,         part(gridWidth, 13), part(gridWidth, 13), base + 2000,
            part(gridWidth, 13), part(gridWidth, 5),  base + 2000,         part(gridWidth, 5),
            base + 2000,         part(gridWidth, 5),  base + 3000};
}

// The request lists take their column widths from their own width, which their page settles
// only once it is shown: the widths follow every resize, so no heading is left a sliver.
class RequestColumnsFollowWidth : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // The cast is unchecked and holds because keepRequestColumnsToWidth installs this
            // filter on a FlexGrid; do not install it on another kind of widget.
            auto *grid = static_cast<widgets::FlexGrid *>(watched);
            const QList<int> widths = requestWidths(widgets::pixelsToTwips(grid->width()));
            // The grid may have fewer or more columns than there are widths. The six-column empty
            // list stops at column 5; the unbound pending list has 13 columns, so min(12, 11)
            // stops at 11 and column 12 keeps its own width.
            const int last = std::min(grid->cols() - 1, int(widths.size()));
            for (int c = 1; c <= last; ++c)
                grid->setColWidth(c, widths.at(c - 1));
        }
        // False passes the event on, so the grid still does its own resize handling.
        return false;
    }
};

} // namespace

// The filter is a child of the grid and is deleted with it. One call per grid is enough; a second
// would install another filter doing the same work.
void frmFinal::keepRequestColumnsToWidth(widgets::FlexGrid *grid)
{
    grid->installEventFilter(new RequestColumnsFollowWidth(grid));
}

// Brings a request list back to its blank, unbound state: headings, widths, field bindings and one
// empty row. The loaders rely on it, because bind() fills the columns declared here.
void frmFinal::layOutRequestGrid(widgets::FlexGrid &grid, bool pending)
{
    grid.clear();
    // An earlier empty load may have left emptyFormat on the grid, so it is removed before the
    // columns are declared.
    grid.setFormatString(QString());
    grid.setRows(2);
    const QList<int> widths = requestWidths(widgets::pixelsToTwips(grid.width()));
    widgets::GridColumns columns {{.width = 1}};
    if (pending) {
        // Bound, the list takes the request record's own columns and headings.
        for (int c = 0; c < 9; ++c) {
            // Column 0 is already in the list, so field c lands in column c + 1, the column that
            // widths.at(c) is meant for.
            const QString field = QString::fromLatin1(pendingFields[c]);
            columns << widgets::GridColumn {
                .heading = field, .width = widths.at(c), .field = field};
        }
    } else {
        for (int c = 0; c < 11; ++c)
            columns << widgets::GridColumn {.heading
                                            = QString::fromLatin1(requestColumns[c].heading),
                                            .width = widths.at(c),
                                            .field = QString::fromLatin1(requestColumns[c].field)};
    }
    grid.setColumns(columns);
    if (pending) {
        // Until it is bound, the pending list shows the other lists' headings and a 13th column.
        grid.setCols(13);
        // These headings cover the pending list's own: column 7, bound to STATION, reads PROCESS
        // DATE/TIME while the list is empty. This has to follow setColumns, which declares only
        // ten columns.
        for (int c = 1; c < 12; ++c) {
            grid.setColWidth(c, widths.at(c - 1));
            grid.setTextMatrix(0, c, QString::fromLatin1(requestColumns[c - 1].heading));
        }
        grid.setColWidth(12, 1000);
        grid.setTextMatrix(0, 12, QString());
    }
    for (int c = 0; c < grid.cols(); ++c)
        grid.setTextMatrix(1, c, QString());
}

// Reloads the whole tab. All three lists are blanked before the first query, so if a query throws,
// the lists not yet loaded stay blank and show no rows of an earlier load. Nothing is caught here;
// the handlers in this file call it inside core::guarded.
void frmFinal::Get_CanPenProc()
{
    layOutRequestGrid(*mshflexProcessed[ProcessedList], false);
    layOutRequestGrid(*mshflexProcessed[PendingList], true);
    layOutRequestGrid(*mshflexProcessed[ResultsList], false);
    // This changes the shared connection and is not put back afterwards.
    core::db().setCursorLocation(data::CursorLocation::Client);
    loadPendingRequests();
    // The type argument selects the list: "1" processed, "2" pending (asked for in
    // loadPendingRequests) and "3" resulted.
    fillRequestGrid(*mshflexProcessed[ProcessedList], QStringLiteral("1"));
    fillRequestGrid(*mshflexProcessed[ResultsList], QStringLiteral("3"));
    loadAssessments();
}

// Answers from the grid without a query, so it reflects the last load. It looks at the description
// in row 1, which is blank when the list came back empty.
bool frmFinal::hasPendingRequests() const
{
    return !widgets::recordText(*mshflexProcessed[PendingList], 1,
                                QString::fromLatin1(pendingFields[0]))
                .isEmpty();
}

// Must run after layOutRequestGrid: with no rows it returns without binding and leaves the blank
// row and borrowed headings from there on screen.
void frmFinal::loadPendingRequests()
{
    widgets::FlexGrid &grid = *mshflexProcessed[PendingList];
    data::Recordset rs = requestActivity().GetRequests(core::db().connectionString(), txtId->text(),
                                                       QStringLiteral("2"));
    if (rs.eof()) {
        grid.setRows(2);
        // Disabled while there is nothing to cancel; the bound path below has to enable it again,
        // since the grid is reused by each reload.
        grid.setEnabled(false);
        return;
    }
    grid.bind(rs);
    grid.setEnabled(true);
}

void frmFinal::fillRequestGrid(widgets::FlexGrid &grid, const QString &type)
{
    data::Recordset rs
        = requestActivity().GetRequests(core::db().connectionString(), txtId->text(), type);
    if (rs.eof()) {
        grid.clear();
        // Set after clear(), and it replaces the laid-out columns. The next layOutRequestGrid
        // restores them before another bind.
        grid.setFormatString(emptyFormat);
        grid.setRows(2);
        grid.setEnabled(false);
        return;
    }
    grid.bind(rs);
    ProgressBarMeter->setValue(100);
    grid.setEnabled(true);
}

void frmFinal::loadAssessments()
{
    widgets::FlexGrid &grid = *mshflexList;
    grid.clear();
    const bool amounts = core::app().HospitalSettings.IsShowAmount;
    widgets::GridColumns columns {{.width = 1}};
    for (const AssessmentColumn &column : assessmentColumns) {
        const QString field = QString::fromLatin1(column.field);
        // With amounts shown, AMOUNT gets 3000, otherwise 0; DESCRIPTION keeps its 2500 either
        // way.
        const int width = column.width >= 0 ? column.width : (amounts ? 3000 : 0);
        columns << widgets::GridColumn {.heading = field, .width = width, .field = field};
    }
    grid.setColumns(columns);
    grid.setRows(2);
    grid.bind(core::db().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                              {txtId->text()}));
    // Only heading rows are left when the procedure returned nothing. In that case the message is
    // shown and row 1 is not selected, as it may not exist.
    const bool none = grid.rows() <= grid.fixedRows();
    txtMessage->setVisible(none);
    if (!none)
        grid.setRow(1);
}

// --- cancellation ------------------------------------------------------------------------------

void frmFinal::mshflexProcessed_DblClick(int index)
{
    // A double click on the processed or results list just reloads the tab. The pending list goes
    // to the cancellation, which has its own guard.
    if (index != PendingList) {
        core::guarded(this, [this] { Get_CanPenProc(); });
        return;
    }
    cancelPendingRequest();
}

void frmFinal::cancelPendingRequest()
{
    core::AppState &state = core::app();
    // Taken once, before any question is asked, so the checks, the prompt and the revoke all speak
    // of the same request.
    const data::Recordset request
        = mshflexProcessed[PendingList]->record(mshflexProcessed[PendingList]->row());
    core::guarded(this, [&] {
        if (request.eof())
            return; // the empty list: nothing to cancel
        // Both conditions are needed: with the parameter on, a request of another department can
        // still be cancelled, and with it off an LB request goes on to the rights check.
        if (state.Parameters.DisableLBCancellation()
            && request.text(pendingDept) == QLatin1String("LB")) {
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
        const QString requestNumber = request.text(pendingNumber);
        // A locked request ends the condition before the question is asked. A locked request and a
        // No both skip the revoke but still reach the reload below.
        if (!core::CheckRequestLocked(requestNumber)
            && widgets::msgBox(QStringLiteral("Are you sure you want to cancel ")
                                   + request.text(pendingDescription) + QStringLiteral("?"),
                               widgets::vbYesNo, QStringLiteral("Confirmation"))
                == widgets::vbYes) {
            // A failed revoke leaves the lists untouched, skipping the reload.
            if (!revokeRequest(requestNumber))
                return;
        }
        Get_CanPenProc();
    });
}

// The validation loop and the revoke. False when the revoke failed (already shown; nothing
// is reloaded, the request stays pending).
bool frmFinal::revokeRequest(const QString &requestNumber)
{
    const auto user = core::askValidatedUser(
        {QStringLiteral("Request was not revoked! \r\nAre you sure you want to revoke this "
                        "request?")},
        core::ValidationFor::Cancellation);
    // Giving up the validation is not a failure: nothing is revoked, but true lets the caller
    // reload the lists.
    if (!user)
        return true;
    data::Connection &connection = core::db();
    if (!core::guarded(this, [&] {
            core::RefreshServerDate();
            // Without the commit below, leaving this scope by an exception rolls the revoke back,
            // and guarded then returns false.
            data::Transaction transaction(connection);
            connection.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"),
                            {requestNumber, user->id, user->remarks});
            transaction.commit();
        }))
        return false;
    return true;
}

// --- links and buttons -------------------------------------------------------------------------

void frmFinal::imgPendingRequest_Click(int index)
{
    const bool thisStation = index == 0;
    core::guarded(this, [&] {
        // Both links open the same report; an empty station code asks for all stations, and index
        // 0 passes this workstation's code.
        core::OpenReport(QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                         {thisStation ? core::app().StationCode : QString()});
        core::ShowReport(false,
                         thisStation
                             ? QStringLiteral("List of All Pending Requests By Station")
                             : QStringLiteral("List of All Pending Requests By All Station"),
                         false, false);
    });
}

void frmFinal::cmdView_Click(int index)
{
    // Exit is the one button told apart here; any other index reloads the tab.
    if (RequestListButton(index) == RequestListButton::Exit) {
        cmdExit_Click();
        return;
    }
    core::guarded(this, [&] { Get_CanPenProc(); });
}

} // namespace workspace
