#include "delivery/frmLabor.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "delivery/delivery_common.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace delivery {

using widgets::place;

namespace {

constexpr int windowWidth = 4890;
constexpr int windowHeight = 3540;

// The time pickers hold a time of day only, on this fixed day.
const QDate timeDay(2000, 1, 1);

QDateTime timeOfDay(const QTime &time)
{
    return QDateTime(timeDay, time);
}

const QString orderRefusal = QStringLiteral(
    "Date/time labor ended must not be equal or earlier than date/time started labor.");
const QString laterRefusal
    = QStringLiteral("Date/time labor ended must not be later than the current date/time.");

// A second after the start, within the same day: a minimum past midnight would carry the time
// picker's range onto the next day and hold every end time at midnight. After a start in the
// day's last second the order check refuses an end on that day.
QTime endTimeMinimum(const QTime &start)
{
    const QTime next = start.addSecs(1);
    return next > start ? next : start;
}

} // namespace

frmLabor::frmLabor()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NoTitleBar
                 | widgets::CenterScreen)
{
    setKeyPreview(true);
}

void frmLabor::onLoad()
{
    setObjectName(QStringLiteral("frmLabor"));
    setWindowTitle(QStringLiteral("Mother in Labor"));
    buildControls();
    core::guarded(this, [&] { core::RefreshServerDate(); });
    GetCurrentLaborData(IDNum);
    enableEnd();
    applyMinimums();
}

void frmLabor::buildControls()
{
    resizeTwips(windowWidth, windowHeight);
    setAutoFillBackground(true);
    lblHeading[0] = widgets::addTitleStrip(this, QStringLiteral("Mother in Labor"), windowWidth);
    lblHeading[0]->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    lblHeading[0]->setStyleSheet(QStringLiteral("background: rgb(0, 0, 160); color: white;"));

    shpLogin = new QFrame(this);
    shpLogin->setAutoFillBackground(true);
    shpLogin->setStyleSheet(QStringLiteral("background: rgb(229, 229, 229);"));
    place(shpLogin, 120, 600, windowWidth - 240, 2160);
    lblHeading[1]
        = new QLabel(QStringLiteral("Date and time the patient started laboring:"), shpLogin);
    place(lblHeading[1], 120, 90, 4400, 255);
    DTPicker1[0] = new widgets::DatePicker(shpLogin);
    place(DTPicker1[0], 120, 390, 2100, 315);
    DTPicker1[1] = new widgets::TimePicker(shpLogin);
    place(DTPicker1[1], 2340, 390, 2100, 315);
    chkEnded = new QCheckBox(QStringLiteral("Labor ended?"), shpLogin);
    place(chkEnded, 120, 840, 2400, 285);
    lblHeading[4]
        = new QLabel(QStringLiteral("Date and time the patient ended laboring:"), shpLogin);
    place(lblHeading[4], 120, 1260, 4400, 255);
    DTPicker1[2] = new widgets::DatePicker(shpLogin);
    place(DTPicker1[2], 120, 1560, 2100, 315);
    DTPicker1[3] = new widgets::TimePicker(shpLogin);
    place(DTPicker1[3], 2340, 1560, 2100, 315);

    lblHeading[2] = addLabelButton(this, QStringLiteral("Save"), 1890, 2880, 1335, 420);
    lblHeading[3] = addLabelButton(this, QStringLiteral("Close"), 3360, 2880, 1335, 420);
    connect(lblHeading[2], &QLabel::linkActivated, this, [this] { lblHeading_Click(2); });
    connect(lblHeading[3], &QLabel::linkActivated, this, [this] { lblHeading_Click(3); });
    widgets::onEscape(this, [this] { lblHeading_Click(3); }); // as Close does
    connect(chkEnded, &QCheckBox::clicked, this, [this] {
        enableEnd();
        applyMinimums();
    });
    for (int i : {0, 1, 2})
        connect(DTPicker1[i], &widgets::DatePicker::change, this, [this] { applyMinimums(); });
    // An end typed before the start (the end pickers' minimums) is refused in the order's words.
    DTPicker1[2]->setLimitMessage(orderRefusal);
    DTPicker1[3]->setLimitMessage(orderRefusal);
}

void frmLabor::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

void frmLabor::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    // Escape leaves as Close does (onEscape); no control of the window takes it.
    Q_UNUSED(keyCode)
}

// --- the current row ---------------------------------------------------------------------------

void frmLabor::setStart(const QDateTime &start)
{
    DTPicker1[0]->setValue(start.date());
    DTPicker1[1]->setValue(timeOfDay(start.time()));
}

void frmLabor::setEnd(const QDate &date, const QTime &time)
{
    DTPicker1[2]->setMinimumDate(QDate(1900, 1, 1));
    DTPicker1[3]->clearMinimumDateTime();
    DTPicker1[2]->setValue(date);
    DTPicker1[3]->setValue(timeOfDay(time));
}

void frmLabor::GetCurrentLaborData(const QString &idNum)
{
    chkEnded->setChecked(false);
    const QDateTime now = core::app().ServerDateTime;
    try {
        const data::Recordset rs = core::db().open(
            QStringLiteral("SELECT STARTEDLABOR, ENDLABOR FROM STATION..TBMOTHERLABOR "
                           "WHERE IDNUM = ? AND ISNULL(PREVIOUS, 0) = 0 ORDER BY LaborID"),
            {idNum});
        // The end is proposed at the moment the dialog opens, never at a time still to come: a
        // minute ahead, it was stored later than the save that kept it. A start at this very
        // moment holds it a second later (the end pickers' minimum).
        if (rs.eof()) {
            setStart(now);
            setEnd(now.date(), now.time());
            return;
        }
        setStart(rs.field(QStringLiteral("STARTEDLABOR")).toDateTime());
        const QDateTime ended = rs.field(QStringLiteral("ENDLABOR")).toDateTime();
        if (!ended.isValid()) {
            setEnd(now.date(), now.time());
            return;
        }
        chkEnded->setChecked(true);
        setEnd(ended.date(), ended.time());
    } catch (const data::DbError &error) {
        core::failureBox(error, error.description(), widgets::vbCritical,
                         QStringLiteral("GetCurrentLaborData"));
    }
}

bool frmLabor::CheckPreviousLaborDate(const QString &idNum)
{
    return core::guardedOr<bool>(this, false, [&]() -> bool {
        return !core::db()
                    .open(QStringLiteral("SELECT TOP 1 1 FROM STATION..TBMOTHERLABOR "
                                         "WHERE IDNUM = ?"),
                          {idNum})
                    .eof();
    });
}

void frmLabor::enableEnd()
{
    DTPicker1[2]->setEnabled(chkEnded->isChecked());
    DTPicker1[3]->setEnabled(chkEnded->isChecked());
}

// The end date may not precede the start date; on the start date the end time may not precede
// the start time (on a later day any time will do).
void frmLabor::applyMinimums()
{
    DTPicker1[2]->setMinDate(DTPicker1[0]->value().date());
    if (DTPicker1[2]->value().date() == DTPicker1[0]->value().date())
        DTPicker1[3]->setMinimumDateTime(timeOfDay(endTimeMinimum(DTPicker1[1]->value().time())));
    else
        DTPicker1[3]->clearMinimumDateTime();
}

// --- the save ----------------------------------------------------------------------------------

void frmLabor::lblHeading_Click(int index)
{
    if (LaborHeading(index) == LaborHeading::Save)
        save();
    else if (LaborHeading(index) == LaborHeading::Close)
        leave();
}

// An end is a moment that has come: one later than the server's clock at the save would be
// stored as a labour over before it is. A clock that cannot be read stops the save.
bool frmLabor::endsByNow()
{
    if (!chkEnded->isChecked())
        return true;
    if (!core::guarded(this, [] { core::RefreshServerDate(); }))
        return false;
    const QDateTime end(DTPicker1[2]->value().date(), DTPicker1[3]->value().time());
    if (end <= core::app().ServerDateTime)
        return true;
    widgets::msgBox(laterRefusal, widgets::vbInformation, QStringLiteral("Notification"));
    DTPicker1[3]->setFocus(Qt::OtherFocusReason);
    DTPicker1[3]->selectAll();
    return false;
}

bool frmLabor::endsAfterStart() const
{
    const QDate startDate = DTPicker1[0]->value().date();
    const QDate endDate = DTPicker1[2]->value().date();
    if (endDate < startDate)
        return false;
    const QString format = QStringLiteral("HH:mm:ss");
    return endDate != startDate
        || DTPicker1[3]->value().time().toString(format)
        > DTPicker1[1]->value().time().toString(format);
}

void frmLabor::save()
{
    // The label buttons leave a typed date or time unread in its box.
    if (!widgets::takeTypedDates(this))
        return;
    if (!endsAfterStart()) {
        widgets::msgBox(orderRefusal, widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (!endsByNow())
        return;
    const bool earlier = CheckPreviousLaborDate(IDNum);
    if (earlier
        && widgets::msgBox(QStringLiteral("Previous labor record will be overwritten. Are you "
                                          "sure to perform this transaction?"),
                           widgets::vbYesNo | widgets::vbInformation,
                           QStringLiteral("Confirmation"))
            != widgets::vbYes)
        return;
    const auto user = core::askValidatedUser(
        {QStringLiteral("Labor data was not saved! ") + QStringLiteral("\r\n")
         + QStringLiteral("Are you sure this mother is in labor?")});
    if (!user)
        return;
    try {
        writeLabor(earlier, user->id);
    } catch (const data::DbError &error) {
        core::failureBox(error, error.description(), widgets::vbCritical,
                         QStringLiteral("lblheading_click"));
        return;
    }
    widgets::msgBox(QStringLiteral("Mother successfully tagged as in labor."),
                    widgets::vbInformation, QStringLiteral("Notification"));
    unload();
}

// The earlier rows are flagged and the new current row inserted together: a failure leaves
// the admission's current row as it was.
void frmLabor::writeLabor(bool flagEarlier, const QString &userId)
{
    data::Connection &db = core::db();
    const QDateTime start(DTPicker1[0]->value().date(), DTPicker1[1]->value().time());
    const QVariant end = chkEnded->isChecked()
        ? QVariant(QDateTime(DTPicker1[2]->value().date(), DTPicker1[3]->value().time()))
        : QVariant();
    data::Transaction transaction(db);
    if (flagEarlier)
        db.execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET PREVIOUS = 1 WHERE IDNUM = ?"),
                   {IDNum});
    db.execute(QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, ENDLABOR, "
                              "TRANSDATE, USERID, HOSTNAME, PREVIOUS) "
                              "VALUES (?, ?, ?, GETDATE(), ?, HOST_NAME(), 0)"),
               {IDNum, start, end, userId});
    transaction.commit();
}

void showLabor(const QString &idNum, const QString &heading)
{
    auto &dialog = widgets::instance<frmLabor>();
    dialog.unload();
    dialog.IDNum = idNum;
    dialog.load();
    widgets::setStripText(dialog.lblHeading[0], heading);
    dialog.showModal();
}

} // namespace delivery
