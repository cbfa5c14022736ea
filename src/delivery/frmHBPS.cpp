/*
 * Enters, shows, sends and revokes the discharge order of one patient. showHBPS sets the patient's
 * number and name and opens the window modally; the load then asks the database for a stored order
 * and either shows it or prepares a new one from the server's clock and the patient's history.
 * Sending and revoking both ask for a validated user first, call their own stored procedure, and
 * unload the window only on success. HeaderIDNum, which also tells inpatients from outpatients,
 * and the application's patient search are shared by most steps. m_status, set by the load, lets a
 * timer close the window again.
 */
#include "delivery/frmHBPS.h"

#include "components/column_limits.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "delivery/delivery_common.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace delivery {

using components::PatientFinderLib::clsPatientSearch;
using widgets::place;

namespace {

// In twips, 1440 to the inch: 9960 by 8520 comes to 664 by 568 pixels at 96 dpi.
constexpr int windowWidth = 9960;
constexpr int windowHeight = 8520;

// Besides the two stamps in the status bar, this mask shapes the send time that sendOrder passes
// as text, so a change here also changes what the stored procedure receives.
const QString stampMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// The time pickers hold a time of day on this fixed day.
QDateTime timeOfDay(const QTime &time)
{
    // The fixed day is only a carrier. sendOrder takes just the time from these pickers and joins
    // it to the day of the matching date picker.
    return QDateTime(QDate(2000, 1, 1), time);
}

clsPatientSearch *patientSearch()
{
    // May be null, so callers test the result before they use it.
    return core::app().PatientSearch.get<clsPatientSearch>();
}

QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    place(label, left, top, width, 255);
    return label;
}

// One captioned picker row of a frame: the caption at the left edge, the picker at `left`.
template<class Picker>
Picker *pickerRow(QGroupBox *frame, const QString &text, const char *name, int top,
                  int captionWidth, int left, int width)
{
    // The caption starts 60 lower than the picker so that the two texts line up: for a row at 300
    // the caption covers 360 to 615 and the picker 300 to 645.
    caption(frame, text, 120, top + 60, captionWidth);
    auto *picker = new Picker(frame);
    picker->setObjectName(QString::fromLatin1(name));
    place(picker, left, top, width, 345);
    return picker;
}

} // namespace

frmHBPS::frmHBPS()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::NotMovable
                 | widgets::CenterScreen)
{
    // Key preview gives the window the keys typed into its boxes, which onKeyPress relies on.
    setKeyPreview(true);
}

// --- controls ----------------------------------------------------------------------------------

void frmHBPS::buildControls()
{
    resizeTwips(windowWidth, windowHeight);
    buildDischargeFrame();
    buildOperationFrame();
    buildTextFrames();
    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    place(cmdRevoke, 120, 7440, 2400, 495);
    // Stays disabled for a new order, which has nothing to revoke. Only setButtons enables it,
    // once a stored order has been read.
    cmdRevoke->setEnabled(false);
    // The index in Command1 is what the click handler receives and turns into a
    // DischargeOrderCommand, so the buttons cannot change places without changing what they do.
    Command1[1] = new QPushButton(QStringLiteral("Send Final Discharge Notice to Billing"), this);
    Command1[1]->setObjectName(QStringLiteral("Command11"));
    place(Command1[1], 4560, 7440, 3720, 495);
    Command1[2] = new QPushButton(QStringLiteral("Close"), this);
    Command1[2]->setObjectName(QStringLiteral("Command12"));
    place(Command1[2], 8400, 7440, 1440, 495);
    // Panels are counted from 1 when their text is set: 1, 3 and 5 are the headings, 2 holds the
    // user's code, 4 the billing date and 6 the notice date. A panel inserted between them would
    // shift those numbers.
    StatusBar1 = new widgets::StatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // The headings and the user's code take their text's width, so the two stamps have the
    // room to show whole.
    StatusBar1->addPanel(widgets::StatusBar::Text, QStringLiteral("USERID"),
                         widgets::StatusBar::Contents);
    StatusBar1->addPanel(widgets::StatusBar::Text, QString(), widgets::StatusBar::Contents);
    StatusBar1->addPanel(widgets::StatusBar::Text, QStringLiteral("BILLING DATE"),
                         widgets::StatusBar::Contents);
    StatusBar1->addPanel(widgets::StatusBar::Text, QString(), widgets::StatusBar::Wide);
    StatusBar1->addPanel(widgets::StatusBar::Text, QStringLiteral("NOTICE DATE"),
                         widgets::StatusBar::Contents);
    StatusBar1->addPanel(widgets::StatusBar::Text, QString(), widgets::StatusBar::Wide);
    place(StatusBar1, 0, windowHeight - 420, windowWidth, 420);
    // Only created here; onLoad starts it once the order has been read and the handlers are
    // connected.
    Timer1 = new QTimer(this);
}

void frmHBPS::buildDischargeFrame()
{
    Frame1 = new QGroupBox(QStringLiteral("Discharge Information"), this);
    place(Frame1, 120, 120, 4800, 1935);
    using widgets::DatePicker;
    using widgets::TimePicker;
    dtpOrder = pickerRow<DatePicker>(Frame1, QStringLiteral("Ordered Date"), "dtpOrder", 300, 1500,
                                     1680, 2900);
    dtpOrderTime = pickerRow<TimePicker>(Frame1, QStringLiteral("Ordered Time "), "dtpOrderTime",
                                         780, 1500, 1680, 2900);
    dtpBill = pickerRow<DatePicker>(Frame1, QStringLiteral("Bill Up To"), "dtpBill", 1260, 1500,
                                    1680, 2900);

    Label4 = caption(this, QStringLiteral("With Operation ?"), 120, 2175, 1600);
    // Both buttons are children of the window itself, so Qt makes them exclusive: checking one
    // unchecks the other.
    optWithOperation[0] = new QRadioButton(QStringLiteral("Yes"), this);
    place(optWithOperation[0], 1800, 2160, 900, 285);
    optWithOperation[1] = new QRadioButton(QStringLiteral("No"), this);
    place(optWithOperation[1], 2760, 2160, 900, 285);
    optWithOperation[1]->setChecked(true);
}

void frmHBPS::buildOperationFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Operation Information"), this);
    place(Frame2, 5040, 120, 4800, 2415);
    dtpOperation = pickerRow<widgets::DatePicker>(Frame2, QStringLiteral("Operation Date"),
                                                  "dtpOperation", 300, 1600, 1800, 2880);
    dtpOperTime = pickerRow<widgets::TimePicker>(Frame2, QStringLiteral("Operation Time"),
                                                 "dtpOperTime", 780, 1600, 1800, 2880);
    caption(Frame2, QStringLiteral("Operation Procedure "), 120, 1320, 2000);
    txtOperation = new QLineEdit(Frame2);
    txtOperation->setObjectName(QStringLiteral("txtOperation"));
    components::limitToColumn(txtOperation,
                              QStringLiteral("STATION..TBNURSEDISCHARGENOTICE.PROCEDURES"));
    place(txtOperation, 120, 1620, 4560, 600);
    // Comes last because enableOperation touches the two pickers and the text box made above.
    // Disabled matches the "No" that is checked by default.
    enableOperation(false);
}

void frmHBPS::buildTextFrames()
{
    Frame3 = new QGroupBox(QStringLiteral("Final Diagnosis"), this);
    place(Frame3, 120, 2640, 4800, 2280);
    txtMedDiagnosis = new QPlainTextEdit(Frame3);
    txtMedDiagnosis->setObjectName(QStringLiteral("txtMedDiagnosis"));
    components::limitToColumn(txtMedDiagnosis,
                              QStringLiteral("STATION..TBNURSEDISCHARGENOTICE.FINALDIAGNOSIS"));
    place(txtMedDiagnosis, 120, 300, 4560, 1860);
    Frame4 = new QGroupBox(QStringLiteral("Medical Fees"), this);
    place(Frame4, 5040, 2640, 4800, 2280);
    lblMed = new QLabel(Frame4);
    lblMed->setText(QStringLiteral("Doctor Name") + QString(40, QLatin1Char(' '))
                    + QStringLiteral("Amount"));
    place(lblMed, 120, 300, 4560, 255);
    txtMedicalFees = new QPlainTextEdit(Frame4);
    txtMedicalFees->setObjectName(QStringLiteral("txtMedicalFees"));
    components::limitToColumn(txtMedicalFees,
                              QStringLiteral("STATION..TBNURSEDISCHARGENOTICE.MEDICALFEES"));
    place(txtMedicalFees, 120, 600, 4560, 1560);
    Frame5 = new QGroupBox(QStringLiteral("Remarks"), this);
    place(Frame5, 120, 5040, 9720, 2280);
    txtRemarks = new QPlainTextEdit(Frame5);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    components::limitToColumn(txtRemarks,
                              QStringLiteral("STATION..TBNURSEDISCHARGENOTICE.REMARKS"));
    place(txtRemarks, 120, 300, 9480, 1860);
}

void frmHBPS::connectControls()
{
    // The key code comes by reference, so assigning to it changes the character that reaches the
    // box.
    for (QWidget *box :
         {static_cast<QWidget *>(txtMedDiagnosis), static_cast<QWidget *>(txtMedicalFees),
          static_cast<QWidget *>(txtOperation), static_cast<QWidget *>(txtRemarks)})
        connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
                [](int &keyAscii) { keyAscii = allUppers(keyAscii); });
    const std::pair<widgets::DatePicker *, void (frmHBPS::*)()> bounded[]
        = {{dtpOrder, &frmHBPS::applyOrderBounds},
           {dtpBill, &frmHBPS::applyBillBounds},
           {dtpOperation, &frmHBPS::applyOperationBounds}};
    // Each picker renews its own limits both on a change and when typing in it ends. The method
    // pointer is captured by value because the table is local and gone when the signals arrive.
    for (const auto &[picker, apply] : bounded) {
        connect(picker, &widgets::DatePicker::change, this, [this, apply] { (this->*apply)(); });
        connect(picker, &QDateTimeEdit::editingFinished, this, [this, apply] { (this->*apply)(); });
    }
    for (int i : {0, 1})
        connect(optWithOperation[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { optWithOperation_Click(i); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
    core::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// The apostrophe key is dropped; pasted text keeps its apostrophes ("MOTHER'S" was stored
// "MOTHERS"), as in the other windows. The order's texts are sent as bound values.
void frmHBPS::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'' && !widgets::insertingText())
        keyAscii = 0;
}

// --- the patient -------------------------------------------------------------------------------

// Read from the workspace's own admission number: the patient list's option may have changed
// since the workspace opened.
bool frmHBPS::inpatient() const
{
    // A number ending in B, in either case and with blanks around it ignored, belongs to an
    // outpatient: "1234b " gives false, "1234" gives true. An empty number counts as an inpatient.
    return !HeaderIDNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

QDate frmHBPS::admissionDate() const
{
    // The window's number only chooses which record to read; the date itself comes from the
    // patient held by the application's search. Without a search the result is an invalid date.
    const clsPatientSearch *search = patientSearch();
    if (!search)
        return {};
    return inpatient() ? search->Admission.AdmissionDate.date()
                       : search->PatientClass.clsOutPatient.AdmissionDate.date();
}

QDate frmHBPS::serverDate() const
{
    // Reads the time the application holds and does not ask the server, so the limits built on it
    // are as fresh as the last RefreshServerDate.
    return core::app().ServerDateTime.date();
}

// --- the load ----------------------------------------------------------------------------------

void frmHBPS::onLoad()
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    buildControls();
    StatusBar1->setPanelText(4, QString());
    StatusBar1->setPanelText(6, QString());
    enableOperation(false);
    // The window object is reused, so a "Y" left from an earlier patient would make the timer
    // close this one.
    m_status.reset();
    bool found = false;
    // If reading fails, the load still goes on below, and the window opens with whatever had been
    // filled in by then.
    core::guarded(this, [&] {
        found = LoadDischargeOrder();
        if (found)
            showBillingDate();
        else
            newOrder();
    });
    StatusBar1->setPanelText(2, core::app().User.EmployeeCode);
    // Connected only after the fields are filled, so nothing set during the load reaches these
    // handlers. The limit handlers, for one, would replace the limits that newOrder sets.
    connectControls();
    Timer1->start(1000);
}

bool frmHBPS::LoadDischargeOrder()
{
    data::Recordset rs
        = core::db().call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {HeaderIDNum.trimmed()});
    // No row means that no order is stored for this number, and onLoad goes on to newOrder.
    // Otherwise the first row is the one shown.
    if (rs.eof())
        return false;
    showOrder(rs);
    return true;
}

void frmHBPS::showOrder(const data::Recordset &rs)
{
    const QString status = rs.field(QStringLiteral("RecordStatus")).toString();
    setButtons(status.trimmed());
    // The limits go in before the values, because a Qt date edit keeps its value inside its
    // current range.
    applyOrderBounds();
    applyBillBounds();
    applyOperationBounds();
    dtpBill->setValue(rs.field(QStringLiteral("BillUpTo")).toDateTime().date());
    const QDateTime operation = rs.field(QStringLiteral("OperationDate")).toDateTime();
    // The operation date alone decides between "Yes" and "No". Without a valid one the procedure
    // text is not shown either, even if the row has one.
    if (rs.isNull(QStringLiteral("OperationDate")) || !operation.isValid()) {
        optWithOperation[1]->setChecked(true);
        enableOperation(false);
    } else {
        enableOperation(true);
        optWithOperation[0]->setChecked(true);
        dtpOperation->setValue(operation.date());
        dtpOperTime->setValue(timeOfDay(operation.time()));
        txtOperation->setText(rs.field(QStringLiteral("Procedures")).toString());
    }
    // One stored moment is split over two pickers here and joined again in sendOrder.
    const QDateTime ordered = rs.field(QStringLiteral("OrderedDate")).toDateTime();
    dtpOrder->setValue(ordered.date());
    dtpOrderTime->setValue(timeOfDay(ordered.time()));
    txtMedicalFees->setPlainText(rs.field(QStringLiteral("MedicalFees")).toString());
    txtRemarks->setPlainText(rs.field(QStringLiteral("Remarks")).toString());
    txtMedDiagnosis->setPlainText(rs.field(QStringLiteral("FinalDiagnosis")).toString());
    const QString trimmed = status.trimmed();
    const QDateTime noticed = rs.field(QStringLiteral("Noticedate")).toDateTime();
    // The notice date is shown only for status P or F, and only when it is a valid date; otherwise
    // the panel is blank. F is the status sendOrder writes.
    StatusBar1->setPanelText(6,
                             (trimmed == QLatin1String("P") || trimmed == QLatin1String("F"))
                                     && noticed.isValid()
                                 ? values::format(noticed, stampMask)
                                 : QString());
    // A null status is kept as one blank, which differs from the unset m_status of a new order.
    // Neither equals "Y", so neither makes the timer close the window.
    m_status = rs.isNull(QStringLiteral("RecordStatus")) ? QStringLiteral(" ") : status;
}

void frmHBPS::showBillingDate()
{
    clsPatientSearch *search = patientSearch();
    if (!search)
        return;
    QDateTime billed;
    if (inpatient()) {
        // Refreshed first so that the billing date is the current one and not the one read when
        // the patient was chosen.
        search->Admission.Refresh();
        billed = search->Admission.BillingDate;
    } else {
        search->PatientClass.clsOutPatient.Refresh();
        billed = search->PatientClass.clsOutPatient.BillingDate;
    }
    StatusBar1->setPanelText(4, billed.isValid() ? values::format(billed, stampMask) : QString());
}

void frmHBPS::newOrder()
{
    optWithOperation[1]->setChecked(true);
    // The clock is read once and all the defaults come from that reading, so the dates and times
    // agree even around midnight.
    core::RefreshServerDate();
    const QDateTime now = core::app().ServerDateTime;
    dtpOrder->setMinDate(now.date());
    dtpBill->setMinDate(now.date());
    // The operation date is held to today for now. A click on "Yes" or "No" runs
    // applyOperationBounds, which widens it: with an admission on 3 May and today 7 May, the range
    // goes from 7 May alone to 3 to 7 May.
    dtpOperation->setMinDate(now.date());
    dtpOperation->setMaxDate(now.date());
    dtpOrder->setValue(now.date());
    dtpBill->setValue(now.date());
    dtpOperation->setValue(now.date());
    dtpOrderTime->setValue(timeOfDay(now.time()));
    dtpOperTime->setValue(timeOfDay(now.time()));
    const clsPatientSearch *search = patientSearch();
    // Only an inpatient's history supplies a diagnosis and a procedure. The procedure is filled in
    // although its box is disabled; it shows up ready for use on "Yes" and is not sent on "No".
    if (inpatient() && search) {
        txtMedDiagnosis->setPlainText(search->Admission.History.FinalDiagnosis);
        txtOperation->setText(search->Admission.History.Procedures);
    } else {
        txtMedDiagnosis->clear();
        txtOperation->clear();
    }
}

void frmHBPS::setButtons(const QString &status)
{
    // P and R block both buttons; every other status, a blank one included, leaves both enabled.
    // The comparison is exact, so the caller passes the status already trimmed.
    const bool closed = status == QLatin1String("P") || status == QLatin1String("R");
    Command1[1]->setEnabled(!closed);
    cmdRevoke->setEnabled(!closed);
}

void frmHBPS::enableOperation(bool on)
{
    dtpOperation->setEnabled(on);
    dtpOperTime->setEnabled(on);
    txtOperation->setEnabled(on);
}

void frmHBPS::applyOrderBounds()
{
    dtpOrder->setMinDate(admissionDate());
    dtpOrder->setMaxDate(serverDate());
}

void frmHBPS::applyBillBounds()
{
    // No upper limit is set here, unlike for the order and operation dates, so billing may run
    // past today.
    dtpBill->setMinDate(admissionDate());
}

void frmHBPS::applyOperationBounds()
{
    dtpOperation->setMinDate(admissionDate());
    dtpOperation->setMaxDate(serverDate());
}

void frmHBPS::optWithOperation_Click(int index)
{
    optWithOperation[std::size_t(index)]->setChecked(true);
    // The limits are renewed before the pickers are enabled, so the user does not meet the narrow
    // range set by newOrder.
    applyOperationBounds();
    enableOperation(index == 0);
}

void frmHBPS::Timer1_Timer()
{
    // m_status is not read again from the database while the window is open. An order loaded with
    // "Y" therefore closes at the first tick, about a second after the load, and for any other
    // status the ticks do nothing.
    if (m_status != QStringLiteral("Y"))
        return;
    // Stopped first: the box waits for the nurse while the timer would tick on.
    Timer1->stop();
    widgets::msgBox(QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To "
                                   "Billing..."),
                    widgets::vbOKOnly);
    unload();
}

// --- the send ----------------------------------------------------------------------------------

void frmHBPS::Command1_Click(int index)
{
    if (DischargeOrderCommand(index) == DischargeOrderCommand::Send)
        send();
    else if (DischargeOrderCommand(index) == DischargeOrderCommand::Close)
        leave();
}

void frmHBPS::send()
{
    // The window closes only when sendOrder returns true. If the user check is given up or the
    // database call fails, it stays open with the typed text in place.
    core::guarded(this, [&] {
        if (sendOrder())
            unload();
    });
}

// The dates go as date-time values; with "No" under "With Operation ?" no operation date is
// sent, so the order reopens with "No".
bool frmHBPS::sendOrder()
{
    core::RefreshServerDate();
    const QDateTime ordered(dtpOrder->value().date(), dtpOrderTime->value().time());
    const bool operated = optWithOperation[0]->isChecked();
    const QVariant operation = operated
        ? QVariant(QDateTime(dtpOperation->value().date(), dtpOperTime->value().time()))
        : QVariant();
    core::RefreshServerDate();
    core::AppState &state = core::app();
    // Taken before the user is asked, so the time spent in that box does not count towards the
    // send time.
    const QString sentAt = values::format(state.ServerDateTime, stampMask);
    // Asked before the transaction begins, so none is held open while the user types. Without a
    // validated user nothing is written.
    const auto user = core::askValidatedUser();
    if (!user)
        return false;
    // The values go by position, so their order must match the procedure's parameters. The billing
    // date is sent as midnight at the start of its day, and with "No" the operation text goes out
    // empty even if the disabled box holds one.
    const data::Params values = {HeaderIDNum,
                                 user->id,
                                 sentAt,
                                 ordered,
                                 QDateTime(dtpBill->value().date(), QTime(0, 0)),
                                 operation,
                                 txtMedDiagnosis->toPlainText(),
                                 operated ? txtOperation->text() : QString(),
                                 txtMedicalFees->toPlainText(),
                                 txtRemarks->toPlainText(),
                                 QStringLiteral("F"),
                                 HeaderPatient.trimmed(),
                                 inpatient() ? QStringLiteral("I") : QStringLiteral("O")};
    data::Connection &db = core::db();
    // The commit is reached only if the procedure call returns; an exception leaves before it and
    // ends up in send's guard.
    data::Transaction transaction(db);
    db.call(QStringLiteral("STATION..Nurse_SendDcrNotice"), values);
    transaction.commit();
    return true;
}

// --- the revoke --------------------------------------------------------------------------------

// A failing revoke is reported and the window stays open; the success box comes only after
// Billing's procedure has run.
void frmHBPS::cmdRevoke_Click()
{
    if (widgets::msgBox(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    // The Cancellation form of the check is used here, and the user's remarks go to Billing
    // together with the id; the send passes the id alone.
    const auto user = core::askValidatedUser(
        {QStringLiteral("You have entered invalid user information! ") + QStringLiteral("\r\n")
         + QStringLiteral("Are you sure you want to revoke  Discharge Order?")},
        core::ValidationFor::Cancellation);
    if (!user)
        return;
    if (!core::guarded(this, [&] {
            core::db().call(QStringLiteral("Billing..sp_Billing_RevokeHBPS"),
                            {HeaderIDNum.trimmed(), user->id, user->remarks});
        }))
        return;
    widgets::msgBox(QStringLiteral("Discharge Order Successfully Revoked!"),
                    widgets::vbOKOnly | widgets::vbExclamation);
    unload();
}

void showHBPS(const QString &idNum, const QString &patientName)
{
    auto &window = widgets::instance<frmHBPS>();
    // Unloaded first so that a window still loaded for another patient starts afresh. The number
    // and name must be set before showModal, since the load uses the number to find the order and
    // to tell the patient's class.
    window.unload();
    window.HeaderIDNum = idNum;
    window.HeaderPatient = patientName;
    window.showModal();
}

} // namespace delivery
