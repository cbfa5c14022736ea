#include "core/credit_line.h"

#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/values/decimal.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"

#include <QRegularExpression>
#include <functional>

namespace core {

namespace {

void setFlag(bool *flag, bool value)
{
    if (flag)
        *flag = value;
}

// The first column of the first row of a sum over the admission, or nothing without a row.
// Empty admission numbers send no statement.
std::optional<QVariant> readSum(const QString &sql, const QString &admissionNumber)
{
    const QString id = values::trim(admissionNumber);
    if (id.isEmpty())
        return std::nullopt;
    data::Recordset rs = db().open(sql, {id});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0);
}

// Every figure is an amount as money holds it (four places) and is added exactly, so that sums
// of fractions (10.50 + 0.10 + 0.20 against a line of 10.80) neither pass nor fail by a binary
// rounding error.
values::Decimal toAmount(const QVariant &value)
{
    const auto amount = values::Decimal::fromVariant(value);
    if (!amount)
        throw data::DbError(QStringLiteral("An amount of the credit-line check is not a number."));
    return amount->money();
}

// A grid amount: a plain number, or one written with thousands separators ("1,250.50").
std::optional<values::Decimal> cellAmount(const QString &text)
{
    QString plain = text;
    if (!values::toNumber(text)) {
        static const QRegularExpression grouped(
            QStringLiteral("^\\s*-?\\d{1,3}(,\\d{3})+(\\.\\d*)?\\s*$"));
        if (!grouped.match(text).hasMatch())
            return std::nullopt;
        plain.remove(QLatin1Char(','));
    }
    if (const auto exact = values::Decimal::fromText(plain))
        return exact->money();
    return values::Decimal::exact(values::cDbl(plain)).money();
}

// The database sums, thrown on failure.
std::optional<values::Decimal> creditLineOf(const QString &admissionNumber)
{
    const auto value
        = readSum(QStringLiteral("select CreditLine from PATIENT_DATA..tbpatient2 where IDNum = ?"),
                  admissionNumber);
    if (!value)
        return values::Decimal();
    if (!value->isValid())
        return std::nullopt;
    return toAmount(*value);
}

values::Decimal currentBillOf(const QString &admissionNumber)
{
    const auto value = readSum(QStringLiteral("select isnull(sum(Amount), 0) as TotalCurrentBill "
                                              "from BILLING..tbBillDailyBill where IDNum = ?"),
                               admissionNumber);
    return value ? toAmount(*value) : values::Decimal();
}

values::Decimal pendingChargesOf(const QString &admissionNumber)
{
    const auto value
        = readSum(QStringLiteral("select isnull(sum(Amount), 0) as TotalPendingCurrentBill from "
                                 "STATION..tbNurseLogBook WHERE IDnum = ? and RecordStatus = ''"),
                  admissionNumber);
    return value ? toAmount(*value) : values::Decimal();
}

// A partial sum would let the save pass on less than what is being entered.
values::Decimal gridSumOf(const GridText &grid, std::int16_t mode)
{
    const int column = mode == ChargeEntryGrid ? 6 : 5;
    values::Decimal sum;
    for (int row = 1; row < grid.rows(); ++row) {
        const QString text = grid.textMatrix(row, column);
        if (text.isEmpty())
            continue;
        const std::optional<values::Decimal> amount = cellAmount(text);
        if (!amount)
            throw PostRefused(QStringLiteral("The amount in row %1 (\"%2\") is not a number. "
                                             "Please correct it before saving.")
                                  .arg(row)
                                  .arg(text),
                              widgets::vbExclamation);
        sum += *amount;
    }
    return sum;
}

template<typename T> T shownOnFailure(bool *failed, T fallback, const std::function<T()> &read)
{
    setFlag(failed, false);
    try {
        return read();
    } catch (const std::exception &error) {
        ShowError(error);
        setFlag(failed, true);
        return fallback;
    }
}

// The refusal of an entry over the line (IsWithinCreditLine answers it without a box).
class OverCreditLine : public PostRefused
{
public:
    using PostRefused::PostRefused;
};

// The comparison, in the order the figures are read: the amounts being entered, the posted
// bill, the pending requests, the credit line. Throws the refusal with the balance, which
// leaves out the amounts being entered.
void requireWithin(const QString &admissionNumber, const GridText &grid, std::int16_t mode)
{
    const values::Decimal entered = gridSumOf(grid, mode);
    const values::Decimal bill = currentBillOf(admissionNumber);
    const values::Decimal pending = pendingChargesOf(admissionNumber);
    const std::optional<values::Decimal> creditLine = creditLineOf(admissionNumber);
    if (!creditLine || bill + entered + pending <= *creditLine)
        return;
    const values::Decimal balance = *creditLine - bill - pending;
    throw OverCreditLine(QStringLiteral("Credit amount not enough. Remaining credit balance is ")
                             + values::numberText(balance.toDouble()) + QLatin1Char('.'),
                         widgets::vbInformation);
}

} // namespace

int FlexGridText::rows() const
{
    return m_grid.rows();
}

QString FlexGridText::textMatrix(int row, int col) const
{
    return m_grid.textMatrix(row, col);
}

std::optional<double> GetCreditLine(const QString &admissionNumber, bool *failed)
{
    return shownOnFailure<std::optional<double>>(failed, 0.0, [&]() -> std::optional<double> {
        const auto line = creditLineOf(admissionNumber);
        return line ? std::optional<double>(line->toDouble()) : std::nullopt;
    });
}

double GetCurrentBill(const QString &admissionNumber, bool *failed)
{
    return shownOnFailure<double>(failed, 0,
                                  [&] { return currentBillOf(admissionNumber).toDouble(); });
}

double GetPendingCharges(const QString &admissionNumber, bool *failed)
{
    return shownOnFailure<double>(failed, 0,
                                  [&] { return pendingChargesOf(admissionNumber).toDouble(); });
}

double SumEntryGridAmounts(const GridText &grid, std::int16_t mode, bool *failed)
{
    setFlag(failed, false);
    try {
        return gridSumOf(grid, mode).toDouble();
    } catch (const PostRefused &notANumber) {
        notANumber.show();
        setFlag(failed, true);
        return 0;
    }
}

bool IsWithinCreditLine(const QString &admissionNumber, const GridText &grid, std::int16_t mode)
{
    try {
        requireWithin(admissionNumber, grid, mode);
        return true;
    } catch (const OverCreditLine &) {
    } catch (const PostRefused &notANumber) {
        notANumber.show();
    } catch (const std::exception &error) {
        ShowError(error);
    }
    return false;
}

bool CheckCreditLineForSave(const QString &admissionNumber, const GridText &grid, std::int16_t mode)
{
    try {
        return PassesChecks([&] { RequireWithinCreditLine(admissionNumber, grid, mode); });
    } catch (const std::exception &error) {
        ShowError(error);
        return false;
    }
}

void RequireWithinCreditLine(const QString &admissionNumber, const GridText &grid,
                             std::int16_t mode)
{
    const QString id = values::trim(admissionNumber);
    if (!app().Parameters.CheckCredLim() || !values::isNumeric(id))
        return;
    requireWithin(id, grid, mode);
}

} // namespace core
