/*
 * Builds the remarks pick-list and turns the user's choice into a text the caller reads after the
 * window has closed. onLoad() creates the widgets and then calls LoadCMRemarks(), which fills the
 * grid from a stored procedure. From there two ways lead out: pickCurrentRow() stores the row's
 * remark, leaveWithoutPick() stores an empty one, and both end in unload(). The result lives in
 * m_selectedRemarks and not in a widget, so it does not depend on the grid still being there.
 */
#include "core/frmCMRemarks.h"

#include "core/app_state.h"
#include "platform/data/connection.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/window_parts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace core {

namespace {

// The standard remarks: the number and the text, after the row-number column.
widgets::GridColumns remarkColumns()
{
    // The three entries match the setCols(3) in LoadCMRemarks(). The name "Remarks" is also what
    // pickCurrentRow() asks for, so the two have to change together.
    return {{QString(), 0, {}, QString()},
            {QStringLiteral("RemarksID"), 800, {}, QStringLiteral("RemarksID")},
            {QStringLiteral("Remarks"), 2500, {}, QStringLiteral("Remarks")}};
}

} // namespace

frmCMRemarks::frmCMRemarks()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen
                 | widgets::NoTaskbar)
{
    // The heading's text: the window manager's title bar says it too.
    setWindowTitle(QStringLiteral("List of CM Remarks"));
}

void frmCMRemarks::onLoad()
{
    setWindowTitle(QStringLiteral("List of CM Remarks")); // its heading's text
    // The layout is in twips. The strip takes the full 4470 width, while the grid and the message
    // box start at 60 and are 4350 wide, which leaves 60 free on either side.
    resizeTwips(4470, 4545);
    setFont(QFont(QStringLiteral("Tahoma"), 10));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, widgets::bgr(0x00E0E0E0));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setAutoFillBackground(true);
    QPalette strip = Image1->palette();
    // The digits run blue, green, red: 0x00804000 is blue 128, green 64 and red 0, a dark blue.
    strip.setColor(QPalette::Window, widgets::bgr(0x00804000));
    Image1->setPalette(strip);
    widgets::place(Image1, 0, 0, 4470, 420);

    // Created after Image1 so that it is stacked above the strip; its translucent background lets
    // the strip's colour show around the text. The exit button lies on the strip the same way.
    lblDoctor = new QLabel(this);
    lblDoctor->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblDoctor->setAttribute(Qt::WA_TranslucentBackground);
    widgets::place(lblDoctor, 120, 60, 3600, 300);

    auto *exit = new QToolButton(this);
    exit->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    exit->setAutoRaise(true);
    exit->setToolTip(QStringLiteral("Exit"));
    // A picture takes no keyboard: the list has it, so the first Down moves down the list.
    exit->setFocusPolicy(Qt::NoFocus);
    widgets::place(exit, 3960, 30, 360, 360);
    imgLegend[1] = exit;
    setCancelButton(exit); // Escape leaves without a pick, as the exit picture does
    connect(exit, &QToolButton::clicked, this, &frmCMRemarks::leaveWithoutPick);

    mshFlexCMRemarks = new widgets::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));
    mshFlexCMRemarks->setSelectionByRow(true);
    widgets::place(mshFlexCMRemarks, 60, 480, 4350, 2760);
    connect(mshFlexCMRemarks, &widgets::FlexGrid::dblClick, this, &frmCMRemarks::pickCurrentRow);
    // 13 is the carriage return that Enter sends; other keys are left to the grid.
    connect(mshFlexCMRemarks, &widgets::FlexGrid::keyPress, this, [this](int &keyAscii) {
        if (keyAscii == 13)
            pickCurrentRow();
    });

    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    fraMessage->setStyleSheet(QStringLiteral("QGroupBox { color: #006400; }"));
    widgets::place(fraMessage, 60, 3300, 4350, 1140);
    lblMsg = new QLabel(QStringLiteral("Double-click the list to select the CM Remark(s) or use "
                                       "the arrow keys Up/Down to choose then press Enter Key."),
                        fraMessage);
    lblMsg->setWordWrap(true);
    lblMsg->setFont(QFont(QStringLiteral("Tahoma"), 9));
    widgets::place(lblMsg, 120, 300, 4110, 780);

    mshFlexCMRemarks->setFocus();
    // Loading comes last because LoadCMRemarks() writes to the grid and to lblDoctor, which must
    // exist by then.
    try {
        LoadCMRemarks();
    } catch (...) {
        // The caller reports the failure; the next showing loads afresh.
        unload();
        throw;
    }
}

void frmCMRemarks::LoadCMRemarks()
{
    widgets::FlexGrid *grid = mshFlexCMRemarks;
    grid->clear();
    grid->setCols(3);
    grid->setRows(2);
    data::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {3});
    const widgets::GridColumns columns = remarkColumns();
    // With no remarks the grid is disabled, and that is also the sign by which pickCurrentRow()
    // refuses the blank row under the headings.
    if (rs.eof()) {
        grid->setEnabled(false);
        // The headings over no remark, as over a list of them.
        grid->setColumns(columns);
        grid->setRows(2);
        widgets::fitColumns(grid, 2);
    } else {
        grid->setColumns(columns);
        grid->bind(rs);
        // The number whole; the remark takes the room left.
        widgets::fitColumns(grid, 2);
        // Enabled again explicitly, to undo what an empty load may have set on the same grid.
        grid->setEnabled(true);
    }
    lblDoctor->setText(QStringLiteral("List of CM Remarks"));
}

void frmCMRemarks::pickCurrentRow()
{
    widgets::FlexGrid *grid = mshFlexCMRemarks;
    // A double-click or Enter can arrive with no remark under it: the list may be empty, or the
    // current row may be a heading. The window then stays open and the earlier pick is untouched.
    if (!grid->isEnabled() || grid->row() < grid->fixedRows())
        return;
    // The text has to be taken before unload(), while the grid still holds its rows.
    m_selectedRemarks = widgets::recordText(*grid, grid->row(), QStringLiteral("Remarks"));
    unload();
}

void frmCMRemarks::leaveWithoutPick()
{
    m_selectedRemarks.clear();
    unload();
}

} // namespace core
