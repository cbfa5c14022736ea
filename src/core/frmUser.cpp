#include "core/frmUser.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/user_rights.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_button.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace core {

namespace {

constexpr int windowWidth = 5955;
constexpr int windowHeight = 6150;

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(widgets::twipsRect(left, top, width, height));
}

} // namespace

frmUser::frmUser()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NoTitleBar
                 | widgets::CenterScreen)
{
    setKeyPreview(true);
}

void frmUser::onLoad()
{
    app().SelectedUserCode.clear();
    app().SelectedUserName.clear();
    setWindowTitle(QStringLiteral("List Of Users"));
    resizeTwips(windowWidth, windowHeight);

    lblTitle = AddTitleStrip(this, QStringLiteral("List Of Users"), windowWidth);

    txtEmployeeID = new QLineEdit(this);
    place(txtEmployeeID, 120, 600, 1500, 315);
    cmdSearch = new widgets::PictureButton(this);
    cmdSearch->setPicture(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    place(cmdSearch, 1660, 570, 420, 375);
    txtEmployee = new QLineEdit(this);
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

    auto *idEvents = widgets::ControlEvents::of(txtEmployeeID);
    connect(idEvents, &widgets::ControlEvents::keyDown, this,
            [](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
                    keyCode = 0;
            });
    connect(idEvents, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            search();
        }
    });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUser::search);
    connect(grdUsers, &widgets::FlexGrid::dblClick, this, &frmUser::pick);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void frmUser::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

void frmUser::search()
{
    searchUserGrid(*grdUsers, txtEmployeeID->text());
}

void frmUser::pick()
{
    const QString code = pickedUserCode(*grdUsers);
    if (code.isEmpty())
        return;
    const QString name = grdUsers->textMatrix(grdUsers->row(), 2);
    txtEmployeeID->setText(code);
    txtEmployee->setText(name);
    app().SelectedUserCode = code;
    app().SelectedUserName = name;
    unload();
}

} // namespace core
