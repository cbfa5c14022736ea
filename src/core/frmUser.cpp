/*
 * Lets the user look up and pick one person from a grid. onLoad empties the two result slots in
 * the application state, then builds and wires the controls; search refills the grid from the
 * typed text, and a double click runs pick. pick writes the slots before it closes the window, and
 * ask turns them into its return value afterwards.
 */
#include "core/frmUser.h"

#include "core/app_state.h"
#include "core/user_rights.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_button.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>

namespace core {

std::optional<frmUser::Result> frmUser::ask()
{
    widgets::instance<frmUser>().showModal();
    // The slots are the result: a caller (or a test standing in for the window) that fills
    // them is read the same way.
    if (app().SelectedUserCode.isEmpty())
        return std::nullopt;
    return Result {app().SelectedUserCode, app().SelectedUserName};
}

frmUser::frmUser() : TitledDialog(QStringLiteral("List Of Users"), 5955, 6150) { }

void frmUser::onLoad()
{
    // Emptied before a pick is possible, so that leaving through Close reads as no pick in ask.
    app().SelectedUserCode.clear();
    app().SelectedUserName.clear();
    TitledDialog::onLoad();
    // The controls have to exist before the connections below can refer to them.
    buildControls();
    widgets::onEnter(txtEmployeeID, [this] { search(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUser::search);
    connect(grdUsers, &widgets::FlexGrid::dblClick, this, &frmUser::pick);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void frmUser::buildControls()
{
    using widgets::place;
    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    place(txtEmployeeID, 120, 600, 1500, 315);
    cmdSearch = new widgets::PictureButton(this);
    cmdSearch->setPicture(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    place(cmdSearch, 1660, 570, 420, 375);
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    place(txtEmployee, 2160, 600, 3675, 315);

    fmeUsers = new QGroupBox(this);
    place(fmeUsers, 120, 1020, 5715, 4380);
    grdUsers = new widgets::FlexGrid(fmeUsers);
    grdUsers->setSelectionByRow(true);
    place(grdUsers, 60, 120, 5595, 4200);
    FormatUserGrid(*grdUsers);

    cmdClose = new widgets::PictureButton(this);
    cmdClose->setText(QStringLiteral("&Close"));
    place(cmdClose, 4500, 5550, 1335, 450);
}

void frmUser::onKeyPress(int &keyAscii)
{
    // An apostrophe is dropped before it reaches the search box.
    if (keyAscii == '\'')
        keyAscii = 0;
}

void frmUser::search()
{
    // Enter in the box and the search button both end here, and the text is passed on as typed,
    // untrimmed.
    searchUserGrid(*grdUsers, txtEmployeeID->text());
}

void frmUser::pick()
{
    const QString code = pickedUserCode(*grdUsers);
    // A double click that yields no user code changes nothing and leaves the window open.
    if (code.isEmpty())
        return;
    // The name is taken by field name from the record of the current row, so it does not depend on
    // the order of the grid's columns.
    const QString name = grdUsers->record(grdUsers->row()).text(QStringLiteral("EmployeeName"));
    txtEmployeeID->setText(code);
    txtEmployee->setText(name);
    app().SelectedUserCode = code;
    app().SelectedUserName = name;
    unload();
}

} // namespace core
