/*
 * Lets the user pick one active professional fee of a doctor from a modal list and hands the
 * amount back as an optional. DoctorCode and DoctorName have to be set on the shared instance
 * before ask(), because loading the window queries by the code and builds the heading from the
 * name. pick() stores the amount and raises m_picked before it closes the window, and ask() reads
 * both once the modal call returns. Esc leaves the flag down, so ask() then gives no value.
 */
#include "charges/frmDoctorsFee.h"

#include "core/app_state.h"
#include "platform/data/connection.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QLabel>

namespace charges {

frmDoctorsFee::frmDoctorsFee()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen)
{
    setWindowTitle(QStringLiteral("Doctor's Fee"));
}

// Uses the same filter as LoadDoctorFees, so both agree on whether a doctor has a line to show.
// Change the two queries together.
bool frmDoctorsFee::SearchRecord() const
{
    const data::Recordset rs
        = core::db().open(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctorBill WHERE DoctorID "
                                         "= ? AND Status = 1 AND Amount > 0"),
                          {DoctorCode.trimmed()});
    return !rs.eof();
}

std::optional<double> frmDoctorsFee::ask()
{
    frmDoctorsFee &dialog = widgets::instance<frmDoctorsFee>();
    // The instance outlives a showing, so a flag left up by an earlier pick would make a later Esc
    // return that old amount.
    dialog.m_picked = false;
    dialog.showModal();
    if (!dialog.m_picked)
        return std::nullopt;
    return dialog.SelectedDoctorFee;
}

void frmDoctorsFee::onLoad()
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9.75);
    setFont(tahoma);
    setKeyPreview(true);
    resizeTwips(5640, 5250);
    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    QFont bold = tahoma;
    bold.setBold(true);
    lblDoctor->setFont(bold);
    // Two lines, or as many as the doctor's whole name needs (LoadDoctorFees).
    lblDoctor->setWordWrap(true);
    lblDoctor->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    widgets::place(lblDoctor, 120, 60, 5400, 540);
    mshFlexDoctorsFee = new widgets::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    mshFlexDoctorsFee->setSelectionByRow(true);
    widgets::place(mshFlexDoctorsFee, 120, 660, 5400, 3120);
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    widgets::place(fraMessage, 120, 3900, 5400, 1200);
    lblMessage = new QLabel(QStringLiteral("Double-click the list to select the professional fee "
                                           "of the doctor or use the arrow keys Up/Down then "
                                           "press the Enter Key."),
                            fraMessage);
    lblMessage->setWordWrap(true);
    widgets::place(lblMessage, 120, 300, 5160, 800);
    connect(mshFlexDoctorsFee, &widgets::FlexGrid::dblClick, this, &frmDoctorsFee::pick);
    connect(mshFlexDoctorsFee, &widgets::FlexGrid::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
                    pick();
            });
    // Comes last because it fills the grid and the heading label created above.
    LoadDoctorFees();
}

void frmDoctorsFee::LoadDoctorFees()
{
    mshFlexDoctorsFee->setColumns(
        {{QString(), 0, {}, QString()},
         {QStringLiteral("Description"), 4000, Qt::AlignLeft, QStringLiteral("Description")},
         {QStringLiteral("Amount"), 1000, {}, QStringLiteral("Amount")}});
    mshFlexDoctorsFee->setRows(2);
    const data::Recordset fees = core::db().open(
        QStringLiteral("SELECT Description, Amount FROM BUILD_FILE..tbCoDoctorBill WHERE DoctorID "
                       "= ? AND Status = 1 AND Amount > 0 ORDER BY Description"),
        {DoctorCode.trimmed()});
    if (fees.eof()) {
        // With no fee line the grid stays disabled, which is also what pick() tests before it
        // reads a row.
        mshFlexDoctorsFee->setEnabled(false);
    } else {
        mshFlexDoctorsFee->bind(fees);
        mshFlexDoctorsFee->setEnabled(true);
        // Row 0 is the heading, so the first fee is row 1. Making it current lets Enter pick it
        // without an arrow key first.
        mshFlexDoctorsFee->setRow(1);
    }
    // The amount whole, the description in the rest.
    widgets::fitColumns(mshFlexDoctorsFee, 1);
    const QString heading = QStringLiteral("List of Professional Fees of ") + DoctorName;
    lblDoctor->setText(heading);
    // A name longer than two lines hold: more lines, the list and the message moved down.
    widgets::growToText(lblDoctor);
}

void frmDoctorsFee::pick()
{
    const int row = mshFlexDoctorsFee->row();
    if (!mshFlexDoctorsFee->isEnabled() || row < 1)
        return;
    const data::Recordset fee = mshFlexDoctorsFee->record(row);
    // The amount comes from the bound record as a number; the text displayed in the cell plays no
    // part.
    SelectedDoctorFee = fee.eof() ? 0 : fee.field(QStringLiteral("Amount")).toDouble();
    m_picked = true;
    unload();
}

void frmDoctorsFee::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    // Esc is the one way out without a pick, also for a list that has no line.
    if (keyCode == Qt::Key_Escape) {
        // keyCode is a reference, so the caller sees the 0 and finds no Esc left to act on.
        keyCode = 0;
        unload();
    }
}

} // namespace charges
