#pragma once

// Charge-slip numbers and the charge slip. Every posted charge carries the number of its slip;
// the numbers come from the one counter row of STATION..tbDRChargeSlip that every workstation and
// every charge, assessment and receivable window share. The slip is printed from the
// workstation's own lines of the print buffer STATION..tbDRChargePrint with one of two templates
// (pre-printed form or blank paper) and sixteen values in a fixed order.

#include "components/counter_refusal.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <stdexcept>

namespace data {
class Connection;
}

namespace charges {

// The counters of the counter row.
enum class SlipCounter { Chargeslip, IChargeSlip, OChargeSlip, AssessNum };

// The counter row is missing: no number can be drawn.
class SlipCounterMissing : public std::runtime_error
{
public:
    SlipCounterMissing();
};

// The refusal shown when the counter row is missing (critical icon, title "Notification").
QString slipCounterMissingText();

// What a window draws its numbers as: the name used in a refusal and the words of a refusal.
struct SlipNumberKind
{
    QString name; // "charge slip number"
    QString article; // "a"
    QString nothingDone; // "Nothing was posted."

    static SlipNumberKind chargeSlip();
};

// No number can be drawn until the counter is set again; what() is the refusal's text (critical
// icon, title "Notification"), so a window that shows failures in the common box says the same.
class SlipNumberRefused : public components::CounterRefused
{
public:
    using components::CounterRefused::CounterRefused;
};

// The next number would not fit the reference columns a slip is posted to.
class SlipNumberTooLong : public SlipNumberRefused
{
public:
    explicit SlipNumberTooLong(const QString &number,
                               const SlipNumberKind &kind = SlipNumberKind::chargeSlip(),
                               int size = -1);
};

// The counter holds what no number can be made of: text, Null, a negative, a fraction (which
// would give "C0D" or "C-5D"), or the largest whole number or one past it, which has no next
// number ("C-9223372036854775808D").
class SlipCounterUnusable : public SlipNumberRefused
{
public:
    SlipCounterUnusable(const QString &column, const QVariant &stored, const SlipNumberKind &kind);
};

// The refusal of a number too long; `size` -1: ChargeSlipNumberSize().
QString slipNumberTooLongText(const QString &number,
                              const SlipNumberKind &kind = SlipNumberKind::chargeSlip(),
                              int size = -1);
QString slipCounterUnusableText(const QString &column, const QVariant &stored,
                                const SlipNumberKind &kind);

// The setup switches that choose the form of a number.
struct SlipNumberForms
{
    QString NewCSlipFormat; // mask of the "C"..."D" form; empty: the plain form
    bool FifteenCSlipFormat = false; // with a mask: "DR1"/"DR2" by the admission
    QString BirCSlipFormat; // mask of the "DR1"/"DR2" forms

    // The station's switches as loaded (app().Parameters).
    static SlipNumberForms fromSettings();
};

// The counter a charge slip of the admission is drawn from under `forms`.
SlipCounter chargeSlipCounter(const SlipNumberForms &forms, const QString &idNum);

// The number a counter value gives for the admission: "C" + value + "D" (the value formatted
// with NewCSlipFormat when that mask is set), or "DR1" (visits, numbers ending in "B") / "DR2"
// followed by the value formatted with BirCSlipFormat when FifteenCSlipFormat is on as well.
// Every digit of the value is kept, however many it has.
QString ChargeSlipNumber(qint64 counterValue, const SlipNumberForms &forms, const QString &idNum);

// The number the admission's next slip would get (the counter not advanced, a number already
// used not passed over); "" without a counter row. Throws SlipCounterUnusable.
QString NextChargeSlipNumber(data::Connection &connection, const QString &idNum,
                             const SlipNumberForms &forms);

// The check before a save's questions that its charge slip number can be drawn: throws
// SlipCounterMissing, SlipCounterUnusable or SlipNumberTooLong as the draw would.
void RequireNextChargeSlipNumber(data::Connection &connection, const QString &idNum,
                                 const SlipNumberForms &forms);

// The value a counter holds: a whole number from 0 up. Throws SlipCounterMissing without a
// counter row and SlipCounterUnusable for anything else it holds.
qint64 ReadSlipCounter(data::Connection &connection, SlipCounter counter,
                       const SlipNumberKind &kind = SlipNumberKind::chargeSlip());

// Advances one counter under the write lock (taken first, so no other workstation reads the
// same value) and answers the value drawn (the value before the increment). Throws as
// ReadSlipCounter, the counter unchanged.
qint64 AdvanceSlipCounter(data::Connection &connection, SlipCounter counter,
                          const SlipNumberKind &kind = SlipNumberKind::chargeSlip());

// Whether the counter row is there.
bool SlipCounterExists(data::Connection &connection);

// The highest number that stands in a "C" + digits + "D" reference (the plain and masked forms)
// in billing or on the stock card; 0 when none does.
qint64 HighestChargeSlipUsed(data::Connection &connection);

// The characters a slip number may have: the size of the reference columns a slip is posted to
// and looked up in (the bill rows and the stock card: 20).
int ChargeSlipNumberSize();

// The most digits a charge-slip counter may hold: its number "C" + digits + "D" must fit every
// reference column a slip is posted to and looked up in (18 for their 20 characters).
int MaxChargeSlipDigits();

// Draws the next free charge-slip number of the admission: advances the counter and builds the
// number, again while the number already stands as a reference in billing or on the stock card
// (each used number stays consumed). Runs inside the caller's transaction when one is open, else
// in one of its own, so two workstations never draw the same number. Throws SlipCounterMissing,
// and SlipNumberTooLong for a number longer than ChargeSlipNumberSize() (the caller's
// transaction then rolls back, the counter with it).
QString DrawChargeSlipNumber(data::Connection &connection, const QString &idNum,
                             const SlipNumberForms &forms);
// The same on the shared connection with the station's switches; sets SlipNumberDrawn.
QString DrawChargeSlipNumber(const QString &idNum);

// Empties this workstation's lines of the print buffer (the other workstations' stay).
void EmptyChargePrintBuffer(data::Connection &connection);

// What a charge slip shows besides its lines.
struct ChargeSlipPrint
{
    QString SlipNumber;
    QString PatientName;
    QString HospNum;
    QString Age;
    QString Sex;
    QString PHICMembership;
    QString Company;
    QString Room;
    QString IDNum;
    QString DateTime; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString Doctor; // the first attending doctor
    QString ADMType;
    QString UserID;
    QString UserName;
    QString CopyMark; // "ORIGINAL COPY" or "REPRINTED COPY"
    QString Prompt; // the question pre-printed form or blank paper
    QString PromptTitle;
    // The question also offers Cancel (Escape): a reprint may be called off, the slip of a save
    // may not.
    bool MayCancel = false;
    QString Caption; // of the viewer
    QString Template; // set: always this template, nothing asked (the receivable slip)
};

// The sixteen values of the charge-slip templates, in their order.
QVariantList ChargeSlipValues(const ChargeSlipPrint &slip);

// The template: Template when it is set; else the blank-paper form when the nursing setting
// DRNoPreprinted is on, else the answer to the prompt (Yes the pre-printed form, No, the
// default, blank paper; Cancel, offered with MayCancel, none: "").
QString ChargeSlipTemplate(const ChargeSlipPrint &slip);

// Chooses the template, opens it with the sixteen values and shows it in a new modeless viewer;
// a cancelled prompt prints nothing. Failures are thrown (report::ReportError, data::DbError).
void PrintChargeSlip(const ChargeSlipPrint &slip);

} // namespace charges
