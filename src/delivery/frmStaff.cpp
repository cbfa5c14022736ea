/*
 * Lets the user pick a staff member by the start of the last name and leaves the choice in the
 * application state. Loading clears the previous choice, builds the window and runs a first search
 * with the caller's key; after that each change of the text queries the database again and rebinds
 * the grid. Enter or a double click in the grid stores the row's code and name and closes the
 * window. The caller finds the result in SelectedStaffCode and SelectedStaffName, both empty if
 * nothing was picked.
 */
#include "delivery/frmStaff.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "delivery/delivery_common.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace delivery {

using widgets::place;

namespace {

constexpr int windowWidth = 6300;
constexpr int windowHeight = 6390;

// Ends inside the WHERE clause so that searchStatement can add either a further condition or just
// the ordering. Names come out as 'CRUZ ,ANA LIM'; a null part becomes an empty string.
const QString selectPart = QStringLiteral(
    "select DISTINCT employeeid AS CODE, CONCAT(isnull(lastname,''), ' ,', isnull(firstname,''), "
    "' ', isnull(middlename,'')) AS [OR STAFF] from PASSWORD..tbpasswordmain AS tbpasswordmain "
    "where originaldepartment = '82'");

} // namespace

frmStaff::frmStaff()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NotMovable | widgets::CenterScreen)
{ }

// Builds the statement and its parameters together, so that params holds one value when the text
// adds a placeholder and none when the box is empty. An empty box lists the whole department. A
// row whose last name is null appears only in that full list, because LIKE does not match null.
QString frmStaff::searchStatement(const QString &text, QVariantList &params)
{
    params.clear();
    if (text.isEmpty())
        return selectPart + QStringLiteral(" order by [OR STAFF]");
    params << data::likePrefix(text.trimmed());
    return selectPart + QStringLiteral("  and lastname like ? ESCAPE '\\' order by [OR STAFF]");
}

void frmStaff::onLoad()
{
    core::app().SelectedStaffCode.clear();
    core::app().SelectedStaffName.clear();
    // The title bar says what the band says; left empty, the window manager would show the
    // program's name there.
    setWindowTitle(QStringLiteral("DR Staff"));
    resizeTwips(windowWidth, windowHeight);
    buildControls();
    layoutGrid();
    // The key goes in before the events are connected, so setting it does not start a search of
    // its own. The explicit search below is also what fills the list when the key is empty.
    Text1->setText(SearchKey);
    connectEvents();
    search();
    // Opened already searched, the list is what the person looks at: Enter picks its first row
    // (Escape goes back to the box to search again).
    if (!SearchKey.isEmpty() && !MSHFlexGrid1->record(1).eof())
        MSHFlexGrid1->setFocus();
}

void frmStaff::buildControls()
{
    const QFont titleFont(QStringLiteral("Tahoma"), 18, QFont::Bold);
    lblSTitle = new QLabel(QStringLiteral("DR Staff"), this);
    lblSTitle->setFont(titleFont);
    lblSTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSTitle->setAutoFillBackground(true);
    lblSTitle->setStyleSheet(QStringLiteral("color: white; background: palette(highlight);"));
    widgets::place(lblSTitle, 0, 0, windowWidth, 600);
    // Lies over lblSTitle with a transparent background, 30 twips lower and 60 further left, so
    // the white text behind shows as an offset edge to this one.
    lblTitle = new QLabel(QStringLiteral("DR Staff"), this);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setStyleSheet(QStringLiteral("color: #FFFFC0; background: transparent;"));
    widgets::place(lblTitle, 0, 30, windowWidth - 60, 600);
    // Right-aligned bold letters reach past their advance: a margin keeps the last one whole.
    for (QLabel *title : {lblSTitle, lblTitle})
        title->setIndent(widgets::twipsToPixels(120));

    lblHead = new QLabel(this);
    QFont headFont = font();
    headFont.setItalic(true);
    lblHead->setFont(headFont);
    lblHead->setStyleSheet(QStringLiteral("color: yellow; background: #000080;"));
    lblHead->setAutoFillBackground(true);
    widgets::place(lblHead, 0, 600, windowWidth, 285);
    // An italic first letter leans out past its start: a margin keeps it whole at the left edge.
    lblHead->setIndent(widgets::twipsToPixels(120));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    widgets::place(Text1, 120, 1020, 5355, 315);
    cmdConnect = new widgets::PictureButton(this);
    cmdConnect->setPicture(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16));
    cmdConnect->setToolTip(QStringLiteral("Search"));
    // Keeps Enter from pressing this button as a dialog's default; the search box and the grid
    // handle that key themselves. The same holds for cmdExit.
    cmdConnect->setAutoDefault(false);
    widgets::place(cmdConnect, 5535, 990, 615, 375);

    Frame1 = new QGroupBox(this);
    widgets::place(Frame1, 120, 1440, 6030, 3900);
    MSHFlexGrid1 = new widgets::FlexGrid(Frame1);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setSelectionByRow(true);
    widgets::place(MSHFlexGrid1, 60, 150, 5910, 3690);

    lblHelpTip = new QLabel(QStringLiteral("Type the Lastname to Search, Use the Arrow Keys to "
                                           "Select and  then Press <Enter> Press <Esc> Key to "
                                           "change search item"),
                            this);
    lblHelpTip->setWordWrap(true);
    widgets::place(lblHelpTip, 120, 5400, 4600, 600);
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setAutoDefault(false);
    widgets::place(cmdExit, 4860, 5460, 1290, 450);
}

void frmStaff::connectEvents()
{
    connect(Text1, &QLineEdit::textChanged, this, [this] { search(); });
    auto *textEvents = widgets::ControlEvents::of(Text1);
    // The key arrives by reference, so what is written here is what the box goes on with; 0 drops
    // the Enter after it has repeated the search.
    connect(textEvents, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            search();
            return;
        }
        keyAscii = allUppers(keyAscii);
    });
    connect(textEvents, &widgets::ControlEvents::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode == Qt::Key_Down) {
                    keyCode = 0;
                    MSHFlexGrid1->setFocus();
                }
            });
    connect(MSHFlexGrid1, &widgets::FlexGrid::dblClick, this, [this] { pick(); });
    connect(MSHFlexGrid1, &widgets::FlexGrid::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
                    keyCode = 0;
                    pick();
                } else if (keyCode == Qt::Key_Escape) {
                    keyCode = 0;
                    Text1->setFocus();
                }
            });
    connect(cmdConnect, &QPushButton::clicked, this, [this] { search(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmStaff::layoutGrid()
{
    // For the grid's 5910 twips this gives about 454 + 500 = 954 for the code and 3954 for the
    // name.
    const int codeWidth = widgets::pixelsToTwips(MSHFlexGrid1->width()) / 13 + 500;
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setColumns(
        {{QStringLiteral(" "), 1, {}, QString()},
         {QStringLiteral("CODE  #"), codeWidth, Qt::AlignHCenter, QStringLiteral("CODE")},
         {QStringLiteral("OR STAFF                            "), codeWidth + 3000, Qt::AlignLeft,
          QStringLiteral("OR STAFF")}});
}

void frmStaff::search()
{
    QVariantList params;
    const QString sql = searchStatement(Text1->text(), params);
    core::guarded(this, [&] {
        const data::Recordset rs = core::db().open(sql, params);
        // Runs only after the query has succeeded: if the open fails, the previous list stays in
        // the grid.
        layoutGrid();
        MSHFlexGrid1->bind(rs);
    });
}

void frmStaff::pick()
{
    const data::Recordset staff = MSHFlexGrid1->record(MSHFlexGrid1->row());
    // Row 0 is the heading. With no staff row chosen nothing is stored, yet the window still
    // closes, which leaves the caller the same empty result as Exit.
    if (MSHFlexGrid1->row() > 0 && !staff.eof()) {
        core::app().SelectedStaffCode = staff.text(QStringLiteral("CODE"));
        core::app().SelectedStaffName = staff.field(QStringLiteral("OR STAFF")).toString();
    }
    unload();
}

void showStaffPicker(const QString &searchKey)
{
    auto &picker = widgets::instance<frmStaff>();
    // SearchKey has to be set before load, because onLoad searches with it; lblHead can be filled
    // only after load, which creates it.
    picker.SearchKey = searchKey;
    picker.load();
    picker.lblHead->setText(core::app().HospitalSettings.HospitalCompany);
    picker.showModal();
}

} // namespace delivery
