#include "charges/charge_slip.h"

#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/rates_charges.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

namespace charges {

namespace {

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

SlipNumberTooLong::SlipNumberTooLong(const QString &number)
    : std::runtime_error(slipNumberTooLongText(number).toStdString())
{ }

QString slipNumberTooLongText(const QString &number)
{
    return QStringLiteral("The next charge slip number, %1, has more than the %2 characters a "
                          "charge slip number can have. Nothing was posted. Please notify your "
                          "IT department to set the charge slip counter.")
        .arg(number)
        .arg(ChargeSlipNumberSize());
}

SlipNumberForms SlipNumberForms::fromSettings()
{
    const core::clsParameters &switches = core::app().Parameters;
    return {switches.NewCSlipFormat(), switches.FifteenCSlipFormat(), switches.BirCSlipFormat()};
}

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
    return rs.eof() ? 0 : rs.field(0).toLongLong();
}

int ChargeSlipNumberSize()
{
    int size = 0;
    for (const char *column :
         {"BILLING..tbBillDailyBill.RefNum", "BILLING..tbBillOPDailyOut.RefNum",
          "INVENTORY..tbInvStockCard.RefNum"}) {
        const int own = components::columnSize(QString::fromLatin1(column));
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
    const data::Recordset rs
        = connection.open(QStringLiteral("SELECT TOP 1 ISNULL(%1, 0) FROM STATION..tbDRChargeSlip")
                              .arg(columnOf(chargeSlipCounter(forms, idNum))));
    return rs.eof() ? QString() : ChargeSlipNumber(rs.field(0).toLongLong(), forms, idNum);
}

qint64 AdvanceSlipCounter(data::Connection &connection, SlipCounter counter)
{
    const QString column = columnOf(counter);
    data::Transaction transaction(connection);
    // The increment takes the write lock first, so no other workstation reads the same value.
    const int changed = connection.execute(
        QStringLiteral("UPDATE STATION..tbDRChargeSlip SET %1 = ISNULL(%1, 0) + 1").arg(column));
    if (changed < 1)
        throw SlipCounterMissing();
    const data::Recordset rs = connection.open(
        QStringLiteral("SELECT TOP 1 %1 FROM STATION..tbDRChargeSlip").arg(column));
    const qint64 next = rs.field(0).toLongLong();
    transaction.commit();
    return next - 1;
}

QString DrawChargeSlipNumber(data::Connection &connection, const QString &idNum,
                             const SlipNumberForms &forms)
{
    const SlipCounter counter = chargeSlipCounter(forms, idNum);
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
    core::app().SlipNumberDrawn = true;
    return number;
}

void EmptyChargePrintBuffer(data::Connection &connection)
{
    connection.execute(
        QStringLiteral("DELETE FROM STATION..tbDRChargePrint WHERE HostName = HOST_NAME()"));
}

QVariantList ChargeSlipValues(const ChargeSlipPrint &slip)
{
    const QString userLine
        = QLatin1Char('(') + slip.UserID.trimmed() + QStringLiteral(") ") + slip.UserName;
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
    const int answer
        = widgets::msgBox(slip.Prompt, buttons | widgets::vbInformation | widgets::vbDefaultButton2,
                          slip.PromptTitle);
    if (answer == widgets::vbCancel)
        return QString();
    return answer == widgets::vbYes ? QStringLiteral("Charge_Slip_New.RPT") : blank;
}

void PrintChargeSlip(const ChargeSlipPrint &slip)
{
    const QString name = ChargeSlipTemplate(slip);
    if (name.isEmpty())
        return;
    core::OpenReport(name, ChargeSlipValues(slip));
    core::ShowReport(false, slip.Caption, false, false);
}

} // namespace charges
