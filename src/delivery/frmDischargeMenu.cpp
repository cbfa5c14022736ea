#include "delivery/frmDischargeMenu.h"

#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "delivery/delivery_common.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>
#include <QPushButton>

namespace delivery {

double frmDischargeMenu::RoomRate = 0;

namespace {

const QString notification = QStringLiteral("Notification");
const QString confirmation = QStringLiteral("Confirmation");

// The patient type the account checks read the workspace's admission or visit by.
QString patientType(const workspace::frmFinal &w)
{
    return w.isInpatient() ? QStringLiteral("I") : QStringLiteral("O");
}

// The room a transfer to `room` would leave her in: her present one (the rooms compared as the
// server compares them, without case or trailing blanks).
bool isSameRoom(const QString &room, const QString &present)
{
    return !present.trimmed().isEmpty()
        && room.trimmed().compare(present.trimmed(), Qt::CaseInsensitive) == 0;
}

QString alreadyInRoom(const QString &room)
{
    return QStringLiteral("The patient is already in room ") + room
        + QStringLiteral(". Please provide a new room.");
}

// The admission's room as stored now ("" for a visit, which has none of its own).
QString storedRoom(data::Connection &c, const QString &idNum)
{
    const data::Recordset rs = c.open(
        QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum});
    return rs.eof() ? QString() : rs.field(QStringLiteral("RoomID")).toString();
}

QLineEdit *lockedBox()
{
    auto *box = new QLineEdit;
    box->setReadOnly(true);
    return box;
}

} // namespace

frmDischargeMenu::frmDischargeMenu()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NotMovable
                 | widgets::CenterScreen)
{
    setKeyPreview(true);
}

QDateTime frmDischargeMenu::transferTime(const QDateTime &server, const QTime &picked)
{
    return QDateTime(server.date(), QTime(picked.hour(), picked.minute(), picked.second()));
}

void frmDischargeMenu::onLoad()
{
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    buildControls();
    connectControls();
    workspace::frmFinal *w = workspace::loadedWorkspace();
    txtOldRoom->setText(w ? w->header().room : QString());
    txtOldStation->setText(core::app().StationDescription);
    SSTab1->setTab(0);
    // The transfer happens now unless the nurse says otherwise.
    core::guarded(this, [&] {
        core::RefreshServerDate();
        dtpTimeTransfer->setValue(core::app().ServerDateTime);
    });
}

void frmDischargeMenu::buildControls()
{
    widgets::LayoutBuilder outer(this);
    SSTab1 = outer.add(new widgets::TabControl);
    QWidget *page = SSTab1->addTab(QStringLiteral("Room Transfer"));
    widgets::LayoutBuilder rows(page);
    txtOldRoom = rows.row(QStringLiteral("Old Room Number  "), lockedBox());
    txtOldStation = rows.row(QStringLiteral("Old Station            "), lockedBox());
    txtNewRoom = rows.row(QStringLiteral("New Room Number "), new QLineEdit);
    txtNewStation = rows.row(QStringLiteral("New Station           "), lockedBox());
    dtpTimeTransfer = rows.row(QStringLiteral("Time Transferrred  "), new widgets::TimePicker);
    cmdTransfer[0] = new QPushButton(QStringLiteral("Save New Room"));
    cmdTransfer[1] = new QPushButton(QStringLiteral("Cancel"));
    outer.buttons({cmdTransfer[0], cmdTransfer[1]});
    txtNewRoom->setObjectName(QStringLiteral("txtNewRoom"));
    // Cancel leaves without validating the room typed so far.
    widgets::setCausesValidation(cmdTransfer[1], false);
    txtOldRoom->setFocusPolicy(Qt::NoFocus);
    txtOldStation->setFocusPolicy(Qt::NoFocus);
    txtNewStation->setFocusPolicy(Qt::NoFocus);
}

void frmDischargeMenu::connectControls()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdTransfer[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdTransfer_Click(i); });
    auto *events = widgets::ControlEvents::of(txtNewRoom);
    connect(events, &widgets::ControlEvents::keyPress, this, [this](int &keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            txtNewRoom_Validate();
            return;
        }
        keyAscii = allUppers(keyAscii);
    });
    // A room typed anew has no station until it is found.
    connect(txtNewRoom, &QLineEdit::textEdited, txtNewStation, &QLineEdit::clear);
    connect(events, &widgets::ControlEvents::validate, this,
            [this](bool &cancel) { cancel = !txtNewRoom_Validate(); });
}

void frmDischargeMenu::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'')
        keyAscii = 0;
}

bool frmDischargeMenu::txtNewRoom_Validate()
{
    auto *search = core::app().PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
    if (!search || !search->ValidateRoom(txtNewRoom->text())) {
        // The station shown is the found room's: beside a room not found it would mislead.
        txtNewStation->clear();
        return false;
    }
    txtNewRoom->setText(search->Room.RoomID);
    txtNewStation->setText(search->Room.Station.Description);
    RoomRate = search->Room.RoomRate;
    return true;
}

void frmDischargeMenu::cmdTransfer_Click(int index)
{
    if (TransferButton(index) == TransferButton::Cancel) {
        leave();
        return;
    }
    transfer();
}

void frmDischargeMenu::transfer()
{
    workspace::frmFinal *w = workspace::loadedWorkspace();
    if (!w)
        return;
    const QString newRoom = txtNewRoom->text();
    if (!transferAllowed(*w, newRoom) || !transferTimeAccepted())
        return;
    if (widgets::msgBox(QStringLiteral("Are you sure you want to send this notification of room "
                                       "transfer  to Room ")
                            + newRoom + QLatin1Char('?'),
                        widgets::vbYesNo | widgets::vbQuestion, confirmation)
        != widgets::vbYes) {
        unload();
        return;
    }
    const auto user = core::askValidatedUser(
        {QStringLiteral("Selected patient will not be transfered to room ") + newRoom
             + QStringLiteral(" \r\nAre you sure you want to transfer this patient?"),
         widgets::vbQuestion, confirmation});
    if (!user)
        return;
    if (writeTransfer(w->header().idNum, patientType(*w), newRoom, user->id))
        closeWithWorkspace();
}

bool frmDischargeMenu::transferAllowed(workspace::frmFinal &w, const QString &newRoom)
{
    if (core::IsAccountClosed(w.header().idNum, patientType(w)))
        return false;
    if (newRoom.isEmpty()) {
        widgets::notify(QStringLiteral("Please provide a new room."));
        return false;
    }
    // A transfer to the room she is in moves nobody and would log a move that never was.
    if (isSameRoom(newRoom, txtOldRoom->text())) {
        widgets::notify(alreadyInRoom(newRoom));
        txtNewRoom->setFocus();
        txtNewRoom->selectAll();
        return false;
    }
    if (core::app().HospitalSettings.IsAllowRoomTransferWithPendingRequest)
        return true;
    w.Get_CanPenProc();
    if (!w.hasPendingRequests())
        return true;
    widgets::notify(QStringLiteral(
        "Patient can't be transferred at this time. There are still pending requests."));
    return false;
}

bool frmDischargeMenu::transferTimeAccepted()
{
    core::RefreshServerDate();
    const QDateTime server = core::app().ServerDateTime;
    if (transferTime(server, dtpTimeTransfer->value().time()) <= server)
        return true;
    widgets::notify(
        QStringLiteral("The time transferred must not be later than the current time."));
    dtpTimeTransfer->setFocus();
    return false;
}

// The transfer with the release of a maintained room, or the request, is one transaction that
// reads the closed account again first, and the message follows the commit: a refusal or a
// failure leaves the patient in her old room with the dialog open.
bool frmDischargeMenu::writeTransfer(const QString &idNum, const QString &patientType,
                                     const QString &newRoom, const QString &user)
{
    core::AppState &state = core::app();
    return core::guardedOr(this, false, [&] {
        // Checked again on the clock of the write: midnight may have passed since.
        if (!transferTimeAccepted())
            return false;
        const QString when = transferTime(state.ServerDateTime, dtpTimeTransfer->value().time())
                                 .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        data::Connection &c = *state.SqlConnection;
        const bool request = state.Parameters.DisableRoomTransferNotice();
        try {
            data::Transaction transaction(c);
            // Billing may have closed the account while the questions were open.
            core::RequireAccountOpen(idNum, patientType);
            // Another workstation may have moved her there meanwhile.
            if (isSameRoom(newRoom, storedRoom(c, idNum)))
                throw core::PostRefused(alreadyInRoom(newRoom), widgets::vbInformation);
            if (request) {
                c.call(QStringLiteral("STATION..NurseReq_RmTransfer"),
                       {idNum, newRoom, when, user.trimmed(), RoomRate, QStringLiteral("0")});
            } else {
                c.call(
                    QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                    {idNum, newRoom, when, user, RoomRate, QStringLiteral("0"), state.StationCode});
                if (!c.call(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {idNum})
                         .eof())
                    c.call(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"),
                           {idNum, user, QStringLiteral("R")});
            }
            transaction.commit();
        } catch (const core::PostRefused &refusal) {
            refusal.show(); // once the transaction has rolled back
            return false;
        }
        widgets::notify(request ? QStringLiteral("Request for room transfer to ") + newRoom
                                + QStringLiteral(" sent.")
                                : QStringLiteral("Patient successfully transfered to ") + newRoom
                                + QLatin1Char('.'));
        return true;
    });
}

void frmDischargeMenu::closeWithWorkspace()
{
    unload();
    if (workspace::frmFinal *w = workspace::loadedWorkspace())
        w->closeToPatientList();
}

void showDischargeMenu()
{
    widgets::loaded<frmDischargeMenu>().showModal();
}

} // namespace delivery
