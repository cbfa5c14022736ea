/*
 * Turns the shared counter row into charge slip numbers and prints the slip that carries one. A
 * draw picks the counter from the format switches and the admission number, advances it in a
 * transaction, builds the number from the value it held and repeats while that number is already
 * used. Counter reads go through one classification of the stored value, which also words the
 * refusal when no number can be made. The preview and pre-save check read the same counter without
 * advancing it, so they reserve nothing. Printing is separate: it picks a template and passes it
 * values in fixed positions.
 */
#include "charges/charge_slip.h"

#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/rates_charges.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace charges {

namespace {

// The result is spliced into SQL as a column name, which a bound parameter cannot supply, so it
// must come from this fixed list and not from outside text.
QString columnOf(SlipCounter counter)
{
    switch (counter) {
    case SlipCounter::IChargeSlip:
        return QStringLiteral("IChargeSlip");
    case SlipCounter::OChargeSlip:
        return QStringLiteral("OChargeSlip");
    case SlipCounter::AssessNum:
        return QStringLiteral("AssessNum");
    case SlipCounter::Chargeslip:
        break;
    }
    return QStringLiteral("Chargeslip");
}

// What a counter holds: a number to draw from, the last whole number (no next one exists), a
// whole number past it, or no whole number from 0 up at all.
enum class CounterHolds { Usable, Last, PastLast, NoWholeNumber };

// Writes `value` only for Usable and Last; on the other results it stays as the caller set it, so
// the result must be tested before the value is used.
CounterHolds counterHolds(const QVariant &stored, qint64 *value = nullptr)
{
    constexpr qint64 last = std::numeric_limits<qint64>::max();
    // A Null would convert to 0 and pass as a usable counter, so it is sorted out before any
    // conversion.
    if (stored.isNull())
        return CounterHolds::NoWholeNumber;
    qint64 whole = 0;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        whole = stored.toLongLong();
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Compared while still unsigned: after the cast, a value past the last would turn negative
        // and be reported as no whole number.
        if (stored.toULongLong() > quint64(last))
            return CounterHolds::PastLast;
        whole = qint64(stored.toULongLong());
        break;
    case QMetaType::Double: {
        // A stored real is whole only without a fraction; 2^63 is the first past the last.
        const double real = stored.toDouble();
        if (!std::isfinite(real) || real != std::floor(real) || real < 0.0)
            return CounterHolds::NoWholeNumber;
        // This test must precede the cast, because converting a double outside the range of qint64
        // is undefined.
        if (real >= 9223372036854775808.0)
            return CounterHolds::PastLast;
        whole = qint64(real);
        break;
    }
    // Other types are judged by their text: " 42 " gives 42, while "-5" and "4.0" fail the digits
    // test. Once only digits remain, a failed conversion can only mean overflow, as with
    // "9223372036854775808".
    default: {
        const QString text = stored.toString().trimmed();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(text).hasMatch())
            return CounterHolds::NoWholeNumber;
        bool ok = false;
        whole = text.toLongLong(&ok);
        if (!ok)
            return CounterHolds::PastLast;
        break;
    }
    }
    if (whole < 0)
        return CounterHolds::NoWholeNumber;
    if (value)
        *value = whole;
    // The last value is kept apart because drawing it would mean storing value + 1, which
    // overflows.
    return whole == last ? CounterHolds::Last : CounterHolds::Usable;
}

// Trailing blanks and case do not matter, so "123b " counts as a visit; an empty number does not.
bool isVisit(const QString &idNum)
{
    return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

} // namespace

SlipCounterMissing::SlipCounterMissing() : std::runtime_error("Charge slip counter not found.") { }

QString slipCounterMissingText()
{
    return QStringLiteral("Charge slip counter not found. Please notify your IT department.");
}

SlipNumberKind SlipNumberKind::chargeSlip()
{
    return {QStringLiteral("charge slip number"), QStringLiteral("a"),
            QStringLiteral("Nothing was posted.")};
}

SlipNumberTooLong::SlipNumberTooLong(const QString &number, const SlipNumberKind &kind, int size)
    : SlipNumberRefused(slipNumberTooLongText(number, kind, size).toStdString())
{ }

SlipCounterUnusable::SlipCounterUnusable(const QString &column, const QVariant &stored,
                                         const SlipNumberKind &kind)
    : SlipNumberRefused(slipCounterUnusableText(column, stored, kind).toStdString())
{ }

QString slipNumberTooLongText(const QString &number, const SlipNumberKind &kind, int size)
{
    // The two-argument call fills %1, in both places, and %2 together; the size then takes %3, the
    // lowest marker left, and the last call fills %4 and %5. The order of the calls therefore
    // matters.
    return QStringLiteral("The next %1, %2, has more than the %3 characters %4 %1 can have. %5 "
                          "Please notify your IT department to set the charge slip counter.")
        .arg(kind.name, number)
        .arg(size < 0 ? ChargeSlipNumberSize() : size)
        .arg(kind.article, kind.nothingDone);
}

QString slipCounterUnusableText(const QString &column, const QVariant &stored,
                                const SlipNumberKind &kind)
{
    QString why;
    // Classifies the stored value again with the same function that led ReadSlipCounter to refuse
    // it, so the reason given matches the refusal.
    switch (counterHolds(stored)) {
    case CounterHolds::Last:
        why = QStringLiteral("the largest whole number it can hold, so no next %1 exists.");
        break;
    case CounterHolds::PastLast:
        why = QStringLiteral("past the largest whole number it can hold, so no next %1 exists.");
        break;
    default:
        why = QStringLiteral("not a whole number from 0 up, so no %1 can be drawn from it.");
        break;
    }
    return components::counterRefusalText(QStringLiteral("charge slip counter ") + column, stored,
                                          why.arg(kind.name), kind.nothingDone,
                                          QStringLiteral("charge slip counter"));
}

SlipNumberForms SlipNumberForms::fromSettings()
{
    const core::clsParameters &switches = core::app().Parameters;
    return {switches.NewCSlipFormat(), switches.FifteenCSlipFormat(), switches.BirCSlipFormat()};
}

// Tests the switches in the same order as ChargeSlipNumber, and the two must stay in step, or a
// number would be built from another form's counter. Without a NewCSlipFormat mask,
// FifteenCSlipFormat has no effect.
SlipCounter chargeSlipCounter(const SlipNumberForms &forms, const QString &idNum)
{
    if (forms.NewCSlipFormat.isEmpty() || !forms.FifteenCSlipFormat)
        return SlipCounter::Chargeslip;
    return isVisit(idNum) ? SlipCounter::OChargeSlip : SlipCounter::IChargeSlip;
}

QString ChargeSlipNumber(qint64 counterValue, const SlipNumberForms &forms, const QString &idNum)
{
    if (forms.NewCSlipFormat.isEmpty())
        return QLatin1Char('C') + QString::number(counterValue) + QLatin1Char('D');
    if (!forms.FifteenCSlipFormat)
        return QLatin1Char('C') + values::formatWhole(counterValue, forms.NewCSlipFormat)
            + QLatin1Char('D');
    const QString prefix = isVisit(idNum) ? QStringLiteral("DR1") : QStringLiteral("DR2");
    return prefix + values::formatWhole(counterValue, forms.BirCSlipFormat);
}

bool SlipCounterExists(data::Connection &connection)
{
    return connection.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbDRChargeSlip"))
               .field(0)
               .toInt()
        > 0;
}

// For "C123D" the length is 5, so three characters from the second on are cast, giving 123. The
// limit of 20 characters leaves at most 18 digits, which fit a BIGINT. References that yield NULL
// are ignored by MAX, and "DR1"/"DR2" numbers never match the pattern.
qint64 HighestChargeSlipUsed(data::Connection &connection)
{
    // The digits between "C" and "D", read only where there are nothing but digits (a CASE, so no
    // other reference is ever converted).
    static const QString digits
        = QStringLiteral("CASE WHEN LEN(RefNum) < 3 OR LEN(RefNum) > 20 THEN NULL "
                         "WHEN SUBSTRING(RefNum, 2, LEN(RefNum) - 2) LIKE '%[^0-9]%' THEN NULL "
                         "ELSE CAST(SUBSTRING(RefNum, 2, LEN(RefNum) - 2) AS BIGINT) END");
    const data::Recordset rs = connection.open(
        QStringLiteral("SELECT MAX(%1) FROM (SELECT RefNum FROM BILLING..tbBillDailyBill "
                       "WHERE RefNum LIKE 'C%D' UNION ALL SELECT RefNum FROM "
                       "BILLING..tbBillOPDailyOut WHERE RefNum LIKE 'C%D' UNION ALL SELECT RefNum "
                       "FROM INVENTORY..tbInvStockcard WHERE RefNum LIKE 'C%D') U")
            .arg(digits));
    // MAX over no usable reference still returns one row holding NULL, which converts to 0.
    return rs.eof() ? 0 : rs.field(0).toLongLong();
}

int ChargeSlipNumberSize()
{
    int size = 0;
    for (const char *column :
         {"BILLING..tbBillDailyBill.RefNum", "BILLING..tbBillOPDailyOut.RefNum",
          "INVENTORY..tbInvStockCard.RefNum"}) {
        const int own = components::columnSize(QString::fromLatin1(column));
        // The smallest column decides, since one number goes into them all: sizes 20, 15 and 20
        // would give 15. The first pass takes its column's size as it is, because the starting 0
        // would otherwise win the minimum.
        size = size > 0 ? std::min(size, own) : own;
    }
    return size;
}

int MaxChargeSlipDigits()
{
    return ChargeSlipNumberSize() - 2; // "C" and "D"
}

QString NextChargeSlipNumber(data::Connection &connection, const QString &idNum,
                             const SlipNumberForms &forms)
{
    // Tested first so that a missing row gives an empty string here, where ReadSlipCounter would
    // throw.
    if (!SlipCounterExists(connection))
        return QString();
    return ChargeSlipNumber(ReadSlipCounter(connection, chargeSlipCounter(forms, idNum)), forms,
                            idNum);
}

void RequireNextChargeSlipNumber(data::Connection &connection, const QString &idNum,
                                 const SlipNumberForms &forms)
{
    // Needed although NextChargeSlipNumber tests the row too: its empty string for a missing row
    // would pass the length test below.
    if (!SlipCounterExists(connection))
        throw SlipCounterMissing();
    if (const QString next = NextChargeSlipNumber(connection, idNum, forms);
        next.size() > ChargeSlipNumberSize())
        throw SlipNumberTooLong(next);
}

qint64 ReadSlipCounter(data::Connection &connection, SlipCounter counter,
                       const SlipNumberKind &kind)
{
    const QString column = columnOf(counter);
    const data::Recordset rs = connection.open(
        QStringLiteral("SELECT TOP 1 %1 FROM STATION..tbDRChargeSlip").arg(column));
    if (rs.eof())
        throw SlipCounterMissing();
    const QVariant stored = rs.field(0);
    qint64 value = 0;
    if (counterHolds(stored, &value) != CounterHolds::Usable)
        throw SlipCounterUnusable(column, stored, kind);
    return value;
}

// With 41 stored, this leaves 42 in the column and returns 41. A throw on the way skips the
// commit.
qint64 AdvanceSlipCounter(data::Connection &connection, SlipCounter counter,
                          const SlipNumberKind &kind)
{
    const QString column = columnOf(counter);
    data::Transaction transaction(connection);
    // An update that changes nothing takes the write lock before the read, so no other
    // workstation reads the same value; the value is checked before it is advanced.
    const int changed = connection.execute(
        QStringLiteral("UPDATE STATION..tbDRChargeSlip SET %1 = %1").arg(column));
    if (changed < 1)
        throw SlipCounterMissing();
    // Must come after the locking update and before the increment: read earlier, two workstations
    // could get the same value. The throw for an unusable value also keeps the increment from
    // running on it.
    const qint64 drawn = ReadSlipCounter(connection, counter, kind);
    // The sum cannot overflow, because ReadSlipCounter refuses the largest whole number.
    connection.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET %1 = ?").arg(column),
                       {drawn + 1});
    transaction.commit();
    return drawn;
}

// With the plain form, a counter at 100 and "C100D" already used, the first pass moves the counter
// to 101, the second draws 101 and leaves 102, and "C101D" is returned if free.
QString DrawChargeSlipNumber(data::Connection &connection, const QString &idNum,
                             const SlipNumberForms &forms)
{
    const SlipCounter counter = chargeSlipCounter(forms, idNum);
    // Spans all passes, so the advances over used numbers are committed together with the one that
    // yields the free number.
    data::Transaction transaction(connection);
    QString number;
    do {
        number = ChargeSlipNumber(AdvanceSlipCounter(connection, counter), forms, idNum);
        // A longer number would be cut or refused by every column it is posted to.
        if (number.size() > ChargeSlipNumberSize())
            throw SlipNumberTooLong(number);
    } while (core::IsRefNumUsed(connection, number));
    transaction.commit();
    return number;
}

QString DrawChargeSlipNumber(const QString &idNum)
{
    const QString number = DrawChargeSlipNumber(core::db(), idNum, SlipNumberForms::fromSettings());
    // Set only after the draw has returned; a refused draw throws first and leaves the flag as it
    // was.
    core::app().SlipNumberDrawn = true;
    return number;
}

void EmptyChargePrintBuffer(data::Connection &connection)
{
    // HOST_NAME() is the workstation name of the connection, so sessions under the same name share
    // these lines and empty them for each other.
    connection.execute(
        QStringLiteral("DELETE FROM STATION..tbDRChargePrint WHERE HostName = HOST_NAME()"));
}

QVariantList ChargeSlipValues(const ChargeSlipPrint &slip)
{
    const QString userLine
        = QLatin1Char('(') + slip.UserID.trimmed() + QStringLiteral(") ") + slip.UserName;
    // The values carry no names, so position alone tells them apart: the repeated date and user
    // name must stay, and a value added or moved shifts those after it. Age "34" and sex "F"
    // become "34 / F" in fourth place.
    return {slip.SlipNumber,     slip.PatientName,
            slip.HospNum,        slip.Age.trimmed() + QStringLiteral(" / ") + slip.Sex.trimmed(),
            slip.PHICMembership, slip.Company,
            slip.Room,           slip.IDNum,
            slip.DateTime,       slip.DateTime,
            slip.Doctor,         slip.ADMType,
            slip.UserName,       userLine,
            slip.UserName,       slip.CopyMark};
}

QString ChargeSlipTemplate(const ChargeSlipPrint &slip)
{
    static const QString blank = QStringLiteral("Charge_Slip_BlankForm.RPT");
    if (!slip.Template.isEmpty())
        return slip.Template;
    if (core::app().NursingSettings.DRNoPreprinted)
        return blank;
    const int buttons = slip.MayCancel ? widgets::vbYesNoCancel : widgets::vbYesNo;
    // The second button is No in both button sets, so pressing Enter at once chooses blank paper.
    const int answer
        = widgets::msgBox(slip.Prompt, buttons | widgets::vbInformation | widgets::vbDefaultButton2,
                          slip.PromptTitle);
    if (answer == widgets::vbCancel)
        return QString();
    return answer == widgets::vbYes ? QStringLiteral("Charge_Slip_New.RPT") : blank;
}

// Neither fills nor empties the print buffer, so the slip's lines must be there before the call.
void PrintChargeSlip(const ChargeSlipPrint &slip)
{
    const QString name = ChargeSlipTemplate(slip);
    // An empty name is how ChargeSlipTemplate reports Cancel, so no report is opened.
    if (name.isEmpty())
        return;
    core::OpenReport(name, ChargeSlipValues(slip));
    core::ShowReport(false, slip.Caption, false, false);
}

} // namespace charges
