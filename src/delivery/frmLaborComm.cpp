/*
 * Shows the mothers in labour in a grid filled by the GetLaborMothers procedure and lets the user
 * edit or revoke the chosen one's record. Loading the window builds the controls and fills the
 * grid, and the label buttons and Escape all go through one dispatch by index. Editing passes the
 * admission number to the labour dialog, while revoking writes to the database here. The choice is
 * not stored: each action reads the grid's current row, and a completed one ends by refilling the
 * grid.
 */
#include "delivery/frmLaborComm.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "delivery/delivery_common.h"
#include "delivery/frmLabor.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>

namespace delivery {

using widgets::place;

namespace {

constexpr int windowWidth = 11385;
constexpr int windowHeight = 5340;

// The zero-width IDNUM column stays out of sight; edit and revoke identify the admission by that
// field, not by the patient's name.
const widgets::GridColumns columns = {
    {.width = 0},
    {.heading = QStringLiteral("Patient"), .width = 2500, .field = QStringLiteral("Patient")},
    {.heading = QStringLiteral("Start Labor"),
     .width = 2000,
     .field = QStringLiteral("Start Labor")},
    {.heading = QStringLiteral("Laboring for"),
     .width = 1500,
     .field = QStringLiteral("Laboring for")},
    {.heading = QStringLiteral("Entered By"), .width = 2500, .field = QStringLiteral("Entered By")},
    {.heading = QStringLiteral("Transaction Date"),
     .width = 2500,
     .field = QStringLiteral("Transaction Date")},
    {.width = 0, .field = QStringLiteral("IDNUM")},
};

} // namespace

frmLaborComm::frmLaborComm()
    : Window(widgets::WindowKind::TopLevel,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NoTitleBar
                 | widgets::NotMovable | widgets::CenterScreen)
{ }

void frmLaborComm::onLoad()
{
    setObjectName(QStringLiteral("frmLaborComm"));
    setWindowTitle(QStringLiteral("Mothers in Labor"));
    resizeTwips(windowWidth, windowHeight);
    setStyleSheet(QStringLiteral("frmLaborComm { background: white; }"));
    lblHeading0 = widgets::addTitleStrip(this, QStringLiteral("Mothers in Labor"), windowWidth);
    lblHeading0->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    lblHeading0->setStyleSheet(QStringLiteral("background: rgb(0, 0, 160); color: white;"));

    mshflexLabor = new widgets::FlexGrid(this);
    mshflexLabor->setObjectName(QStringLiteral("mshflexLabor"));
    mshflexLabor->setSelectionByRow(true);
    place(mshflexLabor, 120, 600, windowWidth - 240, 4000);

    // The order follows LaborListButton, since the loop index is what reaches lblbutton_Click. A
    // step of 1395 twips with a width of 1275 leaves gaps of 120; the last button runs from 9885
    // to 11160, inside the window's 11385.
    const char *captions[4] = {"Print", "Edit", "Revoke", "Close"};
    for (int i = 0; i < 4; ++i) {
        lblbutton[i] = addLabelButton(this, QString::fromLatin1(captions[i]), 5700 + i * 1395, 4740,
                                      1275, 420);
        connect(lblbutton[i], &QLabel::linkActivated, this, [this, i] { lblbutton_Click(i); });
    }
    // Edit and Revoke wait for the first click in the grid. A reload does not disable them again,
    // so both handlers still have to check that the row holds a patient.
    lblbutton[1]->setEnabled(false);
    lblbutton[2]->setEnabled(false);
    widgets::onEscape(this, [this] { lblbutton_Click(3); }); // as Close does
    connect(mshflexLabor, &widgets::FlexGrid::click, this, [this] {
        lblbutton[1]->setEnabled(true);
        lblbutton[2]->setEnabled(true);
    });
    LoadList();
}

void frmLaborComm::LoadList()
{
    // The headings are laid out before the query, so an empty result or a failed call leaves a
    // blank grid rather than the old list.
    mshflexLabor->clear();
    mshflexLabor->setRows(2);
    mshflexLabor->setColumns(columns);
    core::guarded(this, [&] {
        const data::Recordset rs = core::db().call(QStringLiteral("STATION..GetLaborMothers"));
        if (!rs.eof())
            mshflexLabor->bind(rs);
    });
    // The dates and names whole; the patient's name takes the room left.
    widgets::fitColumns(mshflexLabor, 1);
}

void frmLaborComm::lblbutton_Click(int index)
{
    switch (LaborListButton(index)) {
    case LaborListButton::Edit:
        edit();
        break;
    case LaborListButton::Revoke:
        revoke();
        break;
    case LaborListButton::Close:
        unload();
        break;
    default:
        break;
    }
}

void frmLaborComm::edit()
{
    const data::Recordset mother = mshflexLabor->record(mshflexLabor->row());
    if (mother.eof() || mother.text(QStringLiteral("Patient")).isEmpty())
        return;
    showLabor(mother.text(QStringLiteral("IDNUM")),
              QStringLiteral("Mother in Labor - ")
                  + mother.field(QStringLiteral("Patient")).toString());
    // The dialog is modal, so this runs once it has closed; a save there may have changed the
    // start of labour.
    LoadList();
}

void frmLaborComm::revoke()
{
    const data::Recordset mother = mshflexLabor->record(mshflexLabor->row());
    if (mother.eof() || mother.text(QStringLiteral("Patient")).isEmpty())
        return;
    const QString idNum = mother.text(QStringLiteral("IDNUM"));
    const auto user = core::askValidatedUser(
        {QStringLiteral("Transaction was not saved! ") + QStringLiteral("\r\n")
         + QStringLiteral("Are you sure to revoke patient's labor record?")});
    if (!user)
        return;
    // The rows are only marked; the station log keeps who revoked them, with the marking or
    // not at all.
    if (!core::guarded(this, [&] {
            data::Transaction transaction(core::db());
            // The prefix hides the rows from the labour dialog's lookups: '12345' becomes
            // 'X12345', so GetCurrentLaborData for 12345 finds none and proposes a new start.
            // Without a filter on PREVIOUS, earlier rows are marked along with the current one.
            core::db().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET IDNUM = "
                                              "CONCAT('X', IDNUM) WHERE IDNUM = ?"),
                               {idNum});
            core::AppendStationLog(idNum, QStringLiteral("REVOKE LABOR: ") + idNum, user->id,
                                   core::app().StationCode);
            transaction.commit();
        }))
        return;
    widgets::msgBox(QStringLiteral("Labor record revoked."), widgets::vbInformation,
                    QStringLiteral("Notification"));
    LoadList();
}

// A list already on screen is not read again here, so it still shows what its last LoadList found.
void showLaborComm()
{
    auto &window = widgets::instance<frmLaborComm>();
    if (window.isLoaded() && window.isVisible()) {
        window.raise();
        window.activateWindow();
        return;
    }
    window.load();
    window.showWindow();
}

} // namespace delivery
