/*
 * Lists the patient's requests for one revenue code, shows the items of the one clicked and prints
 * a duplicate of its form. RevenueID has to be set before the window loads, because onLoad()
 * builds the grids and reads the list with it. A click runs LoadRequestDetails(), which notes the
 * request on display in m_detailRequest. That field decides what Reprint prints and which row
 * frontShownTransaction() selects when the list is read again.
 */
#include "pharmacy/frmRequestReprint.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "pharmacy/pharmacy_hooks.h"
#include "pharmacy/request_form.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QPushButton>

namespace pharmacy {

namespace {

QGroupBox *frame(const QString &caption, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: green; }"));
    return box;
}

} // namespace

frmRequestReprint::frmRequestReprint()
    : Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

void frmRequestReprint::onLoad()
{
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    setStyleSheet(QStringLiteral("frmRequestReprint { background: white; }"));
    resizeTwips(11500, 7600);
    Frame1 = frame(QStringLiteral("List of Requests (per transaction)"), this);
    widgets::place(Frame1, 120, 120, 11260, 3000);
    mshPerTransaction = new widgets::FlexGrid(Frame1);
    mshPerTransaction->setObjectName(QStringLiteral("mshPerTransaction"));
    widgets::place(mshPerTransaction, 120, 300, 11020, 2580);
    Frame2 = frame(QStringLiteral("Detailed list"), this);
    widgets::place(Frame2, 120, 3240, 11260, 3400);
    mshDetailed = new widgets::FlexGrid(Frame2);
    mshDetailed->setObjectName(QStringLiteral("mshDetailed"));
    widgets::place(mshDetailed, 120, 300, 11020, 2980);
    cmdPrint = new QPushButton(QStringLiteral("&Reprint"), this);
    widgets::place(cmdPrint, 8280, 6840, 1500, 495);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    widgets::place(cmdClose, 9880, 6840, 1500, 495);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRequestReprint::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    connect(mshPerTransaction, &widgets::FlexGrid::click, this,
            &frmRequestReprint::LoadRequestDetails);

    // RequestNum has no heading and no width: the nurse does not see it, but the code tells the
    // transactions apart by it.
    mshPerTransaction->setColumns(
        {{QStringLiteral("#"), 0, Qt::AlignLeft, QString()},
         {QStringLiteral("Date/Time Requested "), 4000, Qt::AlignLeft,
          QStringLiteral("RequestDate")},
         {QStringLiteral("Requesting Nurse    "), 4000, Qt::AlignLeft,
          QStringLiteral("RequestingNurse")},
         {QStringLiteral("No. of Items  "), 1200, Qt::AlignLeft, QStringLiteral("NoOfItems")},
         {QString(), 0, Qt::AlignLeft, QStringLiteral("RequestNum")}});
    // Two rows are the heading, row 0, and one blank row for data.
    mshPerTransaction->setRows(2);
    // Supplies carry no frequency worth showing. The column gets width 0 instead of being dropped,
    // so the column positions are the same for both revenue codes.
    const bool supplies = RevenueID == u"CS";
    mshDetailed->setColumns(
        {{QStringLiteral("#"), 0, Qt::AlignLeft, QString()},
         {QStringLiteral("Code "), 1000, Qt::AlignLeft, QStringLiteral("ItemID")},
         {QStringLiteral("Description    "), 5000, Qt::AlignLeft, QStringLiteral("Description")},
         {QStringLiteral("Frequency   "), supplies ? 0 : 1300, Qt::AlignLeft,
          QStringLiteral("Frequency")},
         {QStringLiteral("Quantity  "), 1500, Qt::AlignLeft, QStringLiteral("Quantity")},
         {QStringLiteral("Remarks"), 2000, Qt::AlignLeft, QStringLiteral("Remarks")}});
    mshDetailed->setRows(2);
    // Must come before the list is read: a number left from an earlier load would be looked for in
    // the new list and could be reprinted without a click.
    m_detailRequest.clear();
    LoadRequestTransactions();
}

// Calls the same procedure as LoadRequestDetails(), with 1 as the third argument for the list of
// transactions; the details pass 0 and a request number. An empty result is not bound, so on the
// first load the blank row stays.
void frmRequestReprint::LoadRequestTransactions()
{
    const data::Recordset rows
        = core::db().call(QStringLiteral("STATION..GetRequestByRevenueID"),
                          {RevenueID, patientWorkspace().header(HeaderBox::Id), 1});
    if (!rows.eof())
        mshPerTransaction->bind(rows);
    frontShownTransaction();
}

// The row in front is the transaction whose items show below, so Reprint prints the one
// highlighted: a list read again keeps the transaction shown in front. Until the nurse clicks
// one, no transaction is chosen and none is highlighted: Reprint asks her to choose.
void frmRequestReprint::frontShownTransaction()
{
    // Starts at 1 to skip the heading, and does not run at all while no request is shown. If the
    // request on display was in row 3 and a newer one now stands above it, the number is found in
    // row 4 and that row is selected.
    for (int row = 1; !m_detailRequest.isEmpty() && row < mshPerTransaction->rows(); ++row)
        if (mshPerTransaction->record(row).text(QStringLiteral("RequestNum")) == m_detailRequest) {
            mshPerTransaction->setRow(row);
            return;
        }
    if (m_detailRequest.isEmpty())
        mshPerTransaction->clearSelection();
}

// Takes the number from the record behind the current row, so it is meaningful only while that row
// is the one the nurse clicked.
QString frmRequestReprint::shownRequestNum() const
{
    return mshPerTransaction->record(mshPerTransaction->row()).text(QStringLiteral("RequestNum"));
}

void frmRequestReprint::LoadRequestDetails()
{
    // The list shows what the user clicked first: the previous items go even when the new
    // transaction's cannot be read.
    mshDetailed->setRows(2);
    // The one data row that is left still has to be blanked cell by cell, or the first item of the
    // previous request would remain on screen.
    for (int c = 0; c < mshDetailed->cols(); ++c)
        mshDetailed->setTextMatrix(1, c, QString());
    // Cleared before the read, so that after a failed or empty read Reprint asks for a choice
    // instead of printing the request shown earlier.
    m_detailRequest.clear();
    core::guarded(this, [&] {
        const QString requestNum = shownRequestNum();
        const data::Recordset rows
            = core::db().call(QStringLiteral("STATION..GetRequestByRevenueID"),
                              {RevenueID, patientWorkspace().header(HeaderBox::Id), 0, requestNum});
        if (!rows.eof()) {
            mshDetailed->bind(rows);
            // Set only once the items are bound, so a number in this field means that its items
            // are on display.
            m_detailRequest = requestNum;
        }
    });
}

void frmRequestReprint::cmdPrint_Click()
{
    // Both a loaded request and an item in the current detail row are required; the blank row has
    // no ItemID and leads to the message.
    if (m_detailRequest.isEmpty()
        || widgets::recordText(*mshDetailed, mshDetailed->row(), QStringLiteral("ItemID"))
               .isEmpty()) {
        widgets::msgBox(QStringLiteral("Please select request transaction to reprint."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // Without a validated user the click ends here, with nothing printed and the list left as it
    // was.
    if (!core::askValidatedUser())
        return;
    PrintRequestCopy();
    // m_detailRequest is kept through the reread, so the same transaction comes back selected and
    // can be printed again. Printing and rereading are guarded separately.
    core::guarded(this, [&] { LoadRequestTransactions(); });
}

// Prints the request in m_detailRequest and not the highlighted row, so the form matches the items
// on display. A RevenueID other than PH gets the supplies title.
void frmRequestReprint::PrintRequestCopy()
{
    core::guarded(this, [&] {
        showRequestForm(
            requestFormValues(QStringLiteral("DUPLICATE COPY"), RevenueID, true, m_detailRequest),
            RevenueID == u"PH" ? QStringLiteral("PHARMACY REQUEST FORM")
                               : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"));
    });
}

} // namespace pharmacy
