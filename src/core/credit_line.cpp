#include "core/credit_line.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"

#include <QRegularExpression>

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

double toAmount(const QVariant &value)
{
    bool ok = false;
    const double amount = value.toDouble(&ok);
    if (!ok)
        throw data::DbError(QStringLiteral("An amount of the credit-line check is not a number."));
    return amount;
}

// A grid amount: a plain number, or one written with thousands separators ("1,250.50").
std::optional<double> cellAmount(const QString &text)
{
    if (const auto number = values::toNumber(text))
        return number;
    static const QRegularExpression grouped(
        QStringLiteral("^\\s*-?\\d{1,3}(,\\d{3})+(\\.\\d*)?\\s*$"));
    if (grouped.match(text).hasMatch())
        return values::toNumber(QString(text).remove(QLatin1Char(',')));
    return std::nullopt;
}

enum class CreditAnswer { Within, Over, Failed };

struct CreditFigures
{
    std::optional<std::int32_t> creditLine;
    std::int32_t bill = 0;
    double pending = 0;
    double entered = 0;
};

CreditAnswer evaluate(const QString &admissionNumber, const GridText &grid, std::int16_t mode,
                      CreditFigures &figures)
{
    bool failed = false;
    figures.entered = SumEntryGridAmounts(grid, mode, &failed);
    if (!failed)
        figures.bill = GetCurrentBill(admissionNumber, &failed);
    if (!failed)
        figures.pending = GetPendingCharges(admissionNumber, &failed);
    if (!failed)
        figures.creditLine = GetCreditLine(admissionNumber, &failed);
    if (failed)
        return CreditAnswer::Failed;
    if (!figures.creditLine)
        return CreditAnswer::Within;
    return figures.bill + figures.entered + figures.pending <= *figures.creditLine
        ? CreditAnswer::Within
        : CreditAnswer::Over;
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

std::optional<std::int32_t> GetCreditLine(const QString &admissionNumber, bool *failed)
{
    setFlag(failed, false);
    try {
        const auto value = readSum(
            QStringLiteral("select CreditLine from PATIENT_DATA..tbpatient2 where IDNum = ?"),
            admissionNumber);
        if (!value)
            return 0;
        if (!value->isValid())
            return std::nullopt;
        return values::cLng(toAmount(*value));
    } catch (const std::exception &error) {
        ShowError(error);
        setFlag(failed, true);
        return 0;
    }
}

std::int32_t GetCurrentBill(const QString &admissionNumber, bool *failed)
{
    setFlag(failed, false);
    try {
        const auto value = readSum(QStringLiteral("select isnull(sum(Amount), 0) as "
                                                  "TotalCurrentBill from BILLING..tbBillDailyBill "
                                                  "where IDNum = ?"),
                                   admissionNumber);
        return value ? values::cLng(toAmount(*value)) : 0;
    } catch (const std::exception &error) {
        ShowError(error);
        setFlag(failed, true);
        return 0;
    }
}

double GetPendingCharges(const QString &admissionNumber, bool *failed)
{
    setFlag(failed, false);
    try {
        const auto value = readSum(
            QStringLiteral("select isnull(sum(Amount), 0) as TotalPendingCurrentBill from "
                           "STATION..tbNurseLogBook WHERE IDnum = ? and RecordStatus = ''"),
            admissionNumber);
        return value ? toAmount(*value) : 0;
    } catch (const std::exception &error) {
        ShowError(error);
        setFlag(failed, true);
        return 0;
    }
}

double SumEntryGridAmounts(const GridText &grid, std::int16_t mode, bool *failed)
{
    setFlag(failed, false);
    const int column = mode == ChargeEntryGrid ? 6 : 5;
    double sum = 0;
    for (int row = 1; row < grid.rows(); ++row) {
        const QString text = grid.textMatrix(row, column);
        if (text.isEmpty())
            continue;
        const std::optional<double> amount = cellAmount(text);
        if (!amount) {
            // A partial sum would let the save pass on less than what is being entered.
            widgets::msgBox(QStringLiteral("The amount in row %1 (\"%2\") is not a number. "
                                           "Please correct it before saving.")
                                .arg(row)
                                .arg(text),
                            widgets::vbExclamation, QStringLiteral("Notification"));
            setFlag(failed, true);
            return 0;
        }
        sum += *amount;
    }
    return sum;
}

bool IsWithinCreditLine(const QString &admissionNumber, const GridText &grid, std::int16_t mode)
{
    CreditFigures figures;
    return evaluate(admissionNumber, grid, mode, figures) == CreditAnswer::Within;
}

bool CheckCreditLineForSave(const QString &admissionNumber, const GridText &grid, std::int16_t mode)
{
    const QString id = values::trim(admissionNumber);
    if (!app().Parameters.CheckCredLim() || !values::isNumeric(id))
        return true;
    CreditFigures figures;
    const CreditAnswer answer = evaluate(id, grid, mode, figures);
    if (answer != CreditAnswer::Over)
        return answer == CreditAnswer::Within;
    // The balance leaves out the amounts being entered.
    const double balance = double(*figures.creditLine) - figures.bill - figures.pending;
    widgets::msgBox(QStringLiteral("Credit amount not enough. Remaining credit balance is ")
                        + values::numberText(balance) + QLatin1Char('.'),
                    widgets::vbInformation, QStringLiteral("Notification"));
    return false;
}

} // namespace core
