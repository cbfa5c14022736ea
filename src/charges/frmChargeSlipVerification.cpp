/*
 * Lets a user read and replace the charge-slip counter in STATION..tbDRChargeSlip. Loading sets
 * the font, builds the controls and then fills them, in that order, because each step uses the one
 * before. Key handlers filter what is typed, but SaveChargeSlipNumber checks the text again and
 * decides inside a transaction, against the numbers already used, whether it can be stored. Enter
 * in the box saves and leaves the dialog open; the Save button goes through saveAndClose, which
 * unloads after a successful save.
 */
#include "charges/frmChargeSlipVerification.h"

#include "charges/charge_slip.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/rates_charges.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace charges {

namespace {

constexpr int apostrophe = 39;

constexpr int enter = 13;

// Compares character codes, '0' to '9' being 48 to 57, so letters, signs and digits of other
// scripts all fail.
bool isDigit(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

QLabel *boxedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

} // namespace

// With no title bar and no control box the dialog must bring its own way out: the X button and
// Close both unload without storing.
frmChargeSlipVerification::frmChargeSlipVerification()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen
                 | widgets::NoTitleBar)
{
    setWindowTitle(QStringLiteral("Charge Slip Sequence Number"));
    setKeyPreview(true);
}

void frmChargeSlipVerification::onLoad()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    // Set before buildControls, which copies the window's font to make the bold heading.
    setFont(arial);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    resizeTwips(4800, 2900);
    buildControls();
    showCounter();
}

// Creates every control as a child of this window, so Qt deletes them with it. Must run before
// showCounter, which writes to the box and the station labels through these pointers.
void frmChargeSlipVerification::buildControls()
{
    lblheading = new QLabel(QStringLiteral("Charge Slip Sequence Number"), this);
    lblheading->setObjectName(QStringLiteral("lblheading"));
    QFont bold = font();
    bold.setBold(true);
    lblheading->setFont(bold);
    lblheading->setStyleSheet(QStringLiteral("color: red;"));
    widgets::place(lblheading, 120, 120, 3900, 360);
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend_1"));
    imgLegend->setText(QStringLiteral("X"));
    imgLegend->setToolTip(QStringLiteral("Exit"));
    widgets::place(imgLegend, 4320, 90, 360, 360);
    connect(imgLegend, &QToolButton::clicked, this, [this] { unload(); });

    lblInfo[0] = new QLabel(QStringLiteral("Charge Slip #"), this);
    widgets::place(lblInfo[0], 120, 720, 1500, 315);
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    // As many digits as a slip number's column holds: the counter it shows is never cut, and a
    // longer number would make slip numbers that do not fit.
    txtChargeSlip->setMaxLength(MaxChargeSlipDigits());
    widgets::place(txtChargeSlip, 1680, 690, 1800, 360);
    lblInfo[1] = new QLabel(QStringLiteral("Nurse Station"), this);
    widgets::place(lblInfo[1], 120, 1260, 1500, 315);
    for (int i = 0; i < 2; ++i) {
        lblStation[i] = boxedLabel(this);
        lblStation[i]->setObjectName(QStringLiteral("lblStation_%1").arg(i));
    }
    widgets::place(lblStation[0], 1680, 1230, 700, 360);
    widgets::place(lblStation[1], 2440, 1230, 2220, 360);

    auto *rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    widgets::place(rule, 120, 1860, 4560, 30);
    // Index 0 is Close and 1 is Save; the captions, object names, positions and click connections
    // below all rely on that order.
    const std::array<const char *, 2> captions {"Close", "Save"};
    for (int i = 0; i < 2; ++i) {
        lblExit[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setFlat(true);
        // In a Qt dialog Enter can press an auto-default button; with this off, Enter in the
        // number box is left to numberBoxKeyPress.
        lblExit[i]->setAutoDefault(false);
        // Save stands left of Close although its index is higher: it spans 2040 to 3240, and Close
        // starts at 3360.
        widgets::place(lblExit[i], i == 1 ? 2040 : 3360, 2040, 1200, 420);
    }
    connect(lblExit[0], &QPushButton::clicked, this, [this] { unload(); });
    connect(lblExit[1], &QPushButton::clicked, this, &frmChargeSlipVerification::saveAndClose);
    connect(widgets::ControlEvents::of(txtChargeSlip), &widgets::ControlEvents::keyPress, this,
            &frmChargeSlipVerification::numberBoxKeyPress);
    txtChargeSlip->setFocus();
}

void frmChargeSlipVerification::showCounter()
{
    const data::Recordset rs
        = core::db().open(QStringLiteral("Select Chargeslip from STATION..tbDRChargeSlip "));
    // Without a counter row the box stays blank, and a later save ends in the NoCounter message.
    if (!rs.eof()) {
        txtChargeSlip->clear();
        txtChargeSlip->setText(rs.field(0).toString().trimmed());
    }
    lblStation[0]->setText(core::app().StationCode);
    lblStation[1]->setText(core::app().StationDescription);
}

void frmChargeSlipVerification::onKeyPress(int &keyAscii)
{
    // Setting the code to 0 through the reference drops the key.
    if (keyAscii == apostrophe)
        keyAscii = 0;
}

void frmChargeSlipVerification::numberBoxKeyPress(int &keyAscii)
{
    // Digits only; Enter stores. Other keys (Backspace, Escape and the like) act as usual.
    if (keyAscii == enter) {
        // Cleared first, so that Enter has no further effect once the save and its messages are
        // done.
        keyAscii = 0;
        SaveChargeSlipNumber();
    } else if (keyAscii >= ' ' && !isDigit(keyAscii)) {
        keyAscii = 0;
    }
}

bool frmChargeSlipVerification::SaveChargeSlipNumber()
{
    // Checked again here because pasted text does not come through the key filter.
    const QString typed = txtChargeSlip->text().trimmed();
    if (typed.isEmpty() || !values::isAllDigits(typed)) {
        widgets::msgBox(QStringLiteral("Please enter the charge slip number in digits."),
                        widgets::vbExclamation, QStringLiteral("Notification"));
        return false;
    }
    const int maxDigits = MaxChargeSlipDigits();
    // Counts characters, leading zeros included: "007" has length 3 here but becomes the number 7
    // below.
    if (typed.size() > maxDigits) {
        tooManyDigits(maxDigits);
        return false;
    }
    // The transaction's body returns one of these instead of showing a message, so no message box
    // waits for the user while the transaction is open.
    enum class Outcome { Stored, NoCounter, Used, TooLong, Failed };
    qint64 number = typed.toLongLong();
    qint64 highest = 0;
    // The highest number used is read inside the write's transaction: a slip another workstation
    // posts meanwhile is seen, so the counter never goes back to a number already printed.
    const Outcome outcome = core::guardedOr(this, Outcome::Failed, [&] {
        data::Connection &db = core::db();
        data::Transaction transaction(db);
        // Tested first, because an Update on a table without rows changes nothing and would still
        // be reported as Stored.
        if (!SlipCounterExists(db))
            return Outcome::NoCounter;
        highest = HighestChargeSlipUsed(db);
        // The highest used number is itself refused: with 500 used, 500 fails and 501 goes on.
        if (number <= highest)
            return Outcome::Used;
        // Skips numbers whose reference "C<number>D" is taken: if 501 is typed and C501D and C502D
        // exist, 503 is stored. The raised value reaches the code after the lambda because number
        // is captured by reference.
        while (
            core::IsRefNumUsed(db, QLatin1Char('C') + QString::number(number) + QLatin1Char('D')))
            ++number;
        // Measured again because the loop can add a digit: with a limit of three, 999 may have
        // moved on to 1000.
        if (QString::number(number).size() > maxDigits)
            return Outcome::TooLong;
        // There is no Where clause: the table is treated as one counter row, just as showCounter
        // reads it.
        db.execute(QStringLiteral("Update Station..tbDRChargeSlip Set ChargeSlip = ?"), {number});
        // Every return above leaves without this commit, so the counter keeps its old value.
        transaction.commit();
        return Outcome::Stored;
    });
    // Stored alone reaches the code after the switch; each other outcome returns false, which
    // keeps the dialog open in saveAndClose.
    switch (outcome) {
    case Outcome::Stored:
        break;
    case Outcome::NoCounter:
        widgets::msgBox(slipCounterMissingText(), widgets::vbCritical,
                        QStringLiteral("Notification"));
        return false;
    case Outcome::Used:
        widgets::msgBox(QStringLiteral("Charge slip numbers up to %1 are already used. Please "
                                       "enter a number above %1.")
                            .arg(highest),
                        widgets::vbExclamation, QStringLiteral("Notification"));
        txtChargeSlip->setFocus();
        // Selected so that the next digit typed replaces the refused number.
        txtChargeSlip->selectAll();
        return false;
    case Outcome::TooLong:
        tooManyDigits(maxDigits);
        return false;
    case Outcome::Failed:
        return false;
    }
    // Shows the number really stored, which may be higher than the one typed.
    txtChargeSlip->setText(QString::number(number));
    widgets::msgBox(QStringLiteral("Available Charge Slip Number : ") + QString::number(number),
                    widgets::vbInformation, QStringLiteral("Notification"));
    return true;
}

// Serves both length checks, the one on the typed text and the one on the number raised inside the
// transaction.
void frmChargeSlipVerification::tooManyDigits(int maxDigits)
{
    widgets::msgBox(
        QStringLiteral("The charge slip number can have at most %1 digits.").arg(maxDigits),
        widgets::vbExclamation, QStringLiteral("Notification"));
    txtChargeSlip->setFocus();
    txtChargeSlip->selectAll();
}

void frmChargeSlipVerification::saveAndClose()
{
    // A refused number keeps the dialog open for another.
    if (SaveChargeSlipNumber())
        unload();
}

} // namespace charges
