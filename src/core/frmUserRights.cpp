/*
 * Finds a user, shows that user's rights as ticks in a list and stores the ticked set as one text
 * of codes. Loading builds the controls, wires them and fills the list; a search then lays the
 * user grid over the rights frame, and picking a row loads the user's rights, hides the grid and
 * unlocks the ticks and Save. m_pickedEmployeeID ties these steps together: empty means nobody is
 * picked, and both reading and saving use it. m_entries is renewed after the code itself changes
 * the ticks, so that only the operator's own changes count as unsaved.
 */
#include "core/frmUserRights.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace core {

namespace {

// Same scale as the place() calls below: the frames start at 120 and are 6045 wide, so 6285 leaves
// a margin of 120 on the right as well.
constexpr int windowWidth = 6285;
constexpr int windowHeight = 6720;

QString textOf(const QVariant &value)
{
    return value.isValid() ? value.toString() : QString();
}

} // namespace

// Creates no controls: the public pointers stay null until onLoad() has run.
frmUserRights::frmUserRights()
    : TitledDialog(QStringLiteral("Add/ Edit User Rights"), windowWidth, windowHeight,
                   QStringLiteral("Add/ Edit User Rights "))
{ }

// Gives an empty text when there is no item at the index, so callers need not check the range
// first.
QString frmUserRights::lineCode(int index) const
{
    const QListWidgetItem *line = lstRights->item(index);
    return line ? line->data(Qt::UserRole).toString() : QString();
}

// The order matters: connectControls() and LoadRightsList() use the pointers that buildControls()
// sets, and the list must be filled before a pick can tick anything in it.
void frmUserRights::onLoad()
{
    m_pickedEmployeeID.clear();
    buildControls();
    connectControls();
    LoadRightsList();
    // Rights ticked and not saved are asked about on every way out; the user searched for is
    // no entry, and a user's stored rights ticked by the pick are none either.
    widgets::setNotAnEntry(txtEmployeeID);
    widgets::setNotAnEntry(grdUsers);
}

void frmUserRights::buildControls()
{
    using widgets::place;
    TitledDialog::onLoad();

    fraSearch = new QGroupBox(QStringLiteral("1. Search User"), this);
    place(fraSearch, 120, 540, 6045, 780);
    txtEmployeeID = new QLineEdit(fraSearch);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    place(txtEmployeeID, 120, 300, 1500, 315);
    cmdSearch = new widgets::PictureButton(fraSearch);
    cmdSearch->setPicture(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    place(cmdSearch, 1660, 270, 420, 375);
    txtEmployee = new QLineEdit(fraSearch);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    place(txtEmployee, 2160, 300, 3765, 315);

    fraRights = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    place(fraRights, 120, 1410, 6045, 4620);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), fraRights);
    place(chkSelectAll, 120, 270, 2000, 255);
    lstRights = new widgets::CheckListBox(fraRights);
    lstRights->setFont(QFont(QStringLiteral("Courier New"), 9));
    place(lstRights, 120, 600, 5805, 3900);

    // Takes exactly the rectangle of fraRights, so the user grid and the rights list share one
    // place. It starts hidden; search() raises it over the rights and pick() hides it again.
    fmeUsers = new QGroupBox(this);
    place(fmeUsers, 120, 1410, 6045, 4620);
    grdUsers = new widgets::FlexGrid(fmeUsers);
    grdUsers->setSelectionByRow(true);
    place(grdUsers, 60, 120, 5925, 4440);
    FormatUserGrid(*grdUsers);
    fmeUsers->hide();

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    place(cmdSave, 3420, 6150, 1300, 420);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    place(cmdClose, 4860, 6150, 1300, 420);
    // In a Qt dialog Enter can press an auto-default button; with that off, Enter in the ID box is
    // left to the search.
    for (QPushButton *button : {cmdSave, cmdClose})
        button->setAutoDefault(false);
}

void frmUserRights::connectControls()
{
    widgets::onEnter(txtEmployeeID, [this] { search(); });
    // Down moves from the ID box into the grid, but only if record 1 has an EmployeeID, so the
    // focus does not land in a grid without users. The key code is a reference: setting it to 0
    // replaces the key for whoever raised the event, whether or not the focus moves.
    connect(widgets::ControlEvents::of(txtEmployeeID), &widgets::ControlEvents::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode != Qt::Key_Down)
                    return;
                keyCode = 0;
                if (!grdUsers->record(1).optionalText(QStringLiteral("EmployeeID")).isEmpty())
                    grdUsers->setFocus();
            });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserRights::search);
    connect(grdUsers, &widgets::FlexGrid::dblClick, this, &frmUserRights::pick);
    // 13 is the carriage return, so Enter on a row picks it just as a double click does.
    connect(grdUsers, &widgets::FlexGrid::keyPress, this, [this](int &keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            pick();
        }
    });
    connect(chkSelectAll, &QCheckBox::toggled, this, &frmUserRights::selectAll);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::save);
    connect(cmdClose, &QPushButton::clicked, this, [this] { leave(); });
}

void frmUserRights::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

// Fills the catalogue of rights that can be ticked. It runs once per load, and leaves the frame
// and Save disabled because no user is picked yet.
void frmUserRights::LoadRightsList()
{
    lstRights->clear();
    // A failing query is reported and the code goes on below, so the window still opens, locked,
    // with whatever lines were added before the failure.
    core::guarded(this, [&] {
        data::Recordset rs
            = db().open(QStringLiteral("SELECT Description, ItemID FROM "
                                       "STATION..tbNurseUserSettings WHERE Status = ?"),
                        {QStringLiteral("A")});
        for (; !rs.eof(); rs.moveNext()) {
            // Fields are read by position, so the order of columns in the SELECT matters: 0 is the
            // text shown, 1 the code. The code is trimmed here because LoadUserRights() compares
            // it exactly.
            const int line = lstRights->addItem(textOf(rs.field(0)));
            lstRights->item(line)->setData(Qt::UserRole, textOf(rs.field(1)).trimmed());
        }
    });
    fraRights->setEnabled(false);
    cmdSave->setEnabled(false);
}

// A search while a user is picked starts over: the box unlocks and nothing can be saved until
// the next pick, so Save always writes for the user whose rights are shown.
void frmUserRights::search()
{
    // Skipped when nobody is picked, so repeated searches before a pick only refresh the grid.
    if (!m_pickedEmployeeID.isEmpty()) {
        m_pickedEmployeeID.clear();
        txtEmployeeID->setReadOnly(false);
        txtEmployee->clear();
        selectAll(false);
        fraRights->setEnabled(false);
        cmdSave->setEnabled(false);
        m_entries.keep(); // another user's rights come next
    }
    fmeUsers->show();
    fmeUsers->raise();
    searchUserGrid(*grdUsers, txtEmployeeID->text(), fmeUsers);
}

// Makes the grid's current row the picked user. Without a user code on that row nothing changes
// and the grid stays open.
void frmUserRights::pick()
{
    const QString code = pickedUserCode(*grdUsers);
    if (code.isEmpty())
        return;
    txtEmployeeID->setText(code);
    txtEmployee->setText(grdUsers->record(grdUsers->row()).text(QStringLiteral("EmployeeName")));
    // Must be set before LoadUserRights(), which reads the rights of this ID.
    m_pickedEmployeeID = code.trimmed();
    txtEmployeeID->setReadOnly(true);
    LoadUserRights();
    fmeUsers->hide();
    fraRights->setEnabled(true);
    cmdSave->setEnabled(true);
    // Comes last, so the ticks just loaded become the starting point and are not taken for unsaved
    // changes.
    m_entries.keep();
}

// Ticks exactly the picked user's rights: the ticks of an earlier pick are cleared first.
void frmUserRights::LoadUserRights()
{
    selectAll(false);
    QString rights;
    if (!core::guarded(this, [&] { rights = readUserRights(db(), m_pickedEmployeeID); }))
        return;
    const QStringList codes = rightCodes(rights);
    // Each stored code ticks the first line with the same code. A code that has no line in the
    // catalogue ticks nothing.
    for (const QString &code : codes) {
        for (int i = 0; i < lstRights->listCount(); ++i) {
            if (lineCode(i) == code) {
                lstRights->setSelected(i, true);
                break;
            }
        }
    }
}

// Serves both the Select All box and the code that clears the ticks. When the box calls it, its
// state already equals `on` and only the lines are set.
void frmUserRights::selectAll(bool on)
{
    if (chkSelectAll->isChecked() != on) {
        // Without the blocker, changing the box here would emit toggled and run this method a
        // second time from inside itself.
        const QSignalBlocker quiet(chkSelectAll);
        chkSelectAll->setChecked(on);
    }
    for (int i = 0; i < lstRights->listCount(); ++i)
        lstRights->setSelected(i, on);
}

void frmUserRights::save()
{
    if (m_pickedEmployeeID.isEmpty())
        return;
    QString rights;
    // Every ticked code gets a bar in front, the first one too: ticks on codes 3 and 12 give
    // "|3|12", and no ticks give an empty text.
    for (int i = 0; i < lstRights->listCount(); ++i) {
        if (lstRights->selected(i))
            rights += QLatin1Char('|') + lineCode(i);
    }
    // After a failure the error has been reported and the window stays open with its ticks, so the
    // operator can press Save again. The last argument is the code of the current application
    // user, not of the user being edited.
    if (!core::guarded(this, [&] {
            db().call(QStringLiteral("STATION..spNurse_SaveUserRights"),
                      {m_pickedEmployeeID, rights, app().User.EmployeeCode});
        }))
        return;
    widgets::msgBox(QStringLiteral("User rights updated."), widgets::vbInformation,
                    QStringLiteral("Notification"));
    unload();
}

} // namespace core
