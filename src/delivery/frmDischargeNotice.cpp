/*
 * Lets the user pick one discharge notice from a modal list and hands its admission number back to
 * the caller. showDischargeNotice opens the window and waits; the load forgets the last pick,
 * builds the controls and fills the list from the database. Select copies the number out of the
 * chosen row, Close blanks it, and both then unload the window. The pick lives in m_idNum and
 * m_valid, which outlast the unload, so the caller's side reads them once showModal has returned.
 */
#include "delivery/frmDischargeNotice.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/window_parts.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace delivery {

using widgets::place;

namespace {

// Sizes are in twips, 1440 to the inch: 10200 by 5400 comes to 680 by 360 pixels at 96 dpi.
constexpr int windowWidth = 10200;
constexpr int windowHeight = 5400;

// A small round status light: the list's icons and the legend's pictures.
QPixmap statusLight(const QColor &colour)
{
    // The circle is 11 wide and starts at 2.5, so it ends at 13.5 and leaves the same 2.5 margin
    // on the far side of the 16 pixels.
    QPixmap picture(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before the circle is drawn; otherwise
    // the corners could show rubbish.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return picture;
}

// The general date and time of a stored value; empty when there is none.
QString noticeTime(const QVariant &value)
{
    // Two cases give an empty text: a null value, and one that is not null but does not convert to
    // a valid date and time.
    const QDateTime when = value.toDateTime();
    return value.isNull() || !when.isValid() ? QString() : values::dateText(when);
}

} // namespace

frmDischargeNotice::frmDischargeNotice()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::ToolWindow | widgets::NoTaskbar
                 | widgets::CenterScreen)
{ }

frmDischargeNotice::~frmDischargeNotice()
{
    // The image list is made without a parent, so Qt does not free it with the window's children.
    delete imlStatus;
}

void frmDischargeNotice::onLoad()
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    m_idNum.clear();
    m_valid = false;
    buildControls();
    loadNotices();
    // The legend takes its pictures from the same image list as the rows, so the two cannot
    // differ. The labels and the list exist only after buildControls.
    imgClear->setPixmap(imlStatus->picture(QStringLiteral("clear")));
    imgOpen->setPixmap(imlStatus->picture(QStringLiteral("open")));
}

void frmDischargeNotice::buildControls()
{
    resizeTwips(windowWidth, windowHeight);
    // Made once per window object and kept for later loads, unlike the controls below, which are
    // made anew each time this method runs.
    if (!imlStatus) {
        imlStatus = new widgets::ImageList;
        imlStatus->add(QStringLiteral("clear"), statusLight(QColor(0, 160, 0)));
        imlStatus->add(QStringLiteral("open"), statusLight(QColor(210, 0, 0)));
    }
    Label1 = widgets::addTitleStrip(this, QStringLiteral("Discharge Notice"), windowWidth);
    Label1->setStyleSheet(QStringLiteral("background: rgb(0, 0, 128); color: white;"));

    Frame1 = new QGroupBox(this);
    place(Frame1, 120, 540, windowWidth - 240, 3900);
    lvwRequest = new widgets::ListView(Frame1);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setSmallIcons(imlStatus);
    place(lvwRequest, 90, 150, windowWidth - 420, 3630);

    Label2 = new QLabel(QStringLiteral("Legend:"), this);
    place(Label2, 120, 4560, 800, 255);
    imgClear = new QLabel(this);
    place(imgClear, 960, 4530, 300, 300);
    Label3 = new QLabel(QStringLiteral("Cleared"), this);
    place(Label3, 1320, 4560, 1000, 255);
    imgOpen = new QLabel(this);
    place(imgOpen, 2400, 4530, 300, 300);
    Label4 = new QLabel(QStringLiteral("Not Cleared"), this);
    place(Label4, 2760, 4560, 1400, 255);

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    place(cmdSelect, windowWidth - 2760, 4560, 1215, 405);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    place(cmdClose, windowWidth - 1440, 4560, 1215, 405);
    setCancelButton(cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// A failing load is reported and the list opens empty, under its headings.
void frmDischargeNotice::loadNotices()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvwRequest->clear();
    lvwRequest->setColumnCount(0);
    // The order of the columns matters beyond the looks: the sub-item numbers below follow it, and
    // cmdSelect_Click reads the admission number from sub-item 2.
    lvwRequest->addColumn(QStringLiteral("Patient"), 3000);
    lvwRequest->addColumn(QStringLiteral("Room"));
    lvwRequest->addColumn(QStringLiteral("Adm. #"));
    lvwRequest->addColumn(QStringLiteral("Discharge Nurse"));
    lvwRequest->addColumn(QStringLiteral("Notice Time"), 2100);
    try {
        data::Recordset rs = core::db().call(QStringLiteral("STATION..spDR_LoadDischargeNotice"));
        for (; !rs.eof(); rs.moveNext()) {
            // ClearDate alone decides the light: null shows the red "open" picture, a stored date
            // the green "clear" one.
            const QString icon = rs.isNull(QStringLiteral("ClearDate")) ? QStringLiteral("open")
                                                                        : QStringLiteral("clear");
            const int item = lvwRequest->addItem(
                QString(), rs.field(QStringLiteral("PatientName")).toString(), icon);
            lvwRequest->setSubItem(item, 1, rs.field(QStringLiteral("RoomID")).toString());
            lvwRequest->setSubItem(item, 2, rs.field(QStringLiteral("IDNum")).toString());
            lvwRequest->setSubItem(item, 3, rs.field(QStringLiteral("DischargeNurse")).toString());
            lvwRequest->setSubItem(item, 4, noticeTime(rs.field(QStringLiteral("Noticedate"))));
        }
    } catch (const data::DbError &error) {
        // Rows added before the failure are dropped, so a partial list is not taken for the whole.
        // The wait cursor is restored before the error box, and each path out restores it once, to
        // match the one override above.
        lvwRequest->clear();
        QApplication::restoreOverrideCursor();
        core::ShowError(error);
        return;
    }
    // The room, number and time whole; the patient's name takes the room left.
    lvwRequest->fitColumns(1);
    QApplication::restoreOverrideCursor();
}

void frmDischargeNotice::cmdSelect_Click()
{
    const int item = lvwRequest->selectedItem();
    // With no row selected the window stays open and the pick stays unset.
    if (item == 0)
        return;
    // Read before the unload, while the row is still there to read from.
    m_idNum = lvwRequest->subItem(item, 2);
    m_valid = true;
    unload();
}

void frmDischargeNotice::cmdClose_Click()
{
    m_idNum.clear();
    m_valid = false;
    unload();
}

// However the list closes, the main window's notice poll runs again.
void frmDischargeNotice::onUnload(bool &cancel)
{
    // cancel is left as it came, so this handler does not hold the window open.
    Q_UNUSED(cancel)
    if (shell::mdiDRMenu *menu = shell::mainWindow(); menu && menu->tmrNotice)
        menu->tmrNotice->start();
}

// idNum is overwritten even when the answer is false, and is then empty, so a caller should test
// the result before using the number.
bool showDischargeNotice(QString &idNum)
{
    auto &list = widgets::instance<frmDischargeNotice>();
    list.showModal();
    idNum = list.IDNum();
    return list.Valid();
}

} // namespace delivery
