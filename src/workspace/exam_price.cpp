/*
 * Finds the price of an exam for a patient and returns it as text. The rate letter and department
 * choose between a rate F table and the stored procedure; the amount is then formatted and, for an
 * international patient, raised by a tenth. Empty text means no price was found, which differs
 * from a price of zero.
 */
#include "workspace/exam_price.h"

#include "core/app_state.h"
#include "core/patient_classification.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"

#include <array>

namespace workspace {

namespace {

// The department tables that hold a rate F, and the statement that reads it.
struct RateFTable
{
    const char *department;
    const char *statement;
};

// Each statement names its rate column Amount, the field firstAmount reads; a new row must do the
// same.
constexpr std::array<RateFTable, 5> rateFTables {{
    {"CT",
     "Select CtExamID as Code ,rateF as Amount From Build_FIle..tbCoCTExam where CtExamid = ?"},
    {"NU",
     "Select NucExamID as Code ,rateF as Amount From Build_FIle..tbCoNucExam where NucExamID = ?"},
    {"PT",
     "Select PTExamID as Code ,rateF as Amount From Build_FIle..tbCoPTExam where PTExamid = ?"},
    {"PA",
     "Select rtsExamID as Code ,rateF as Amount From Build_FIle..tbCoRTSExam where RTSExamid = ?"},
    {"HS",
     "Select HSExamID as Code ,rateF as Amount From Build_FIle..tbCoHSExam where HSExamid = ?"},
}};

const RateFTable *rateFTable(const QString &department)
{
    // Trimming lets a padded code such as "CT " match "CT".
    for (const RateFTable &table : rateFTables)
        if (department.trimmed() == QLatin1String(table.department))
            return &table;
    return nullptr;
}

std::optional<double> firstAmount(data::Recordset rs)
{
    if (rs.eof())
        return std::nullopt;
    const QVariant amount = rs.field(QStringLiteral("Amount"));
    bool ok = false;
    const double value = amount.toDouble(&ok);
    // Null is tested separately from the conversion, so a missing amount is not mistaken for a
    // price of zero.
    if (amount.isNull() || !ok)
        return std::nullopt;
    return value;
}

} // namespace

QString plainAmountText(double amount)
{
    // Fifteen significant digits hide binary rounding: 100 * 1.1 is stored slightly above 110 but
    // prints as "110".
    return QString::number(amount, 'g', 15);
}

QString amountText(double amount)
{
    const QString plain = plainAmountText(amount);
    // The blank stands in the sign's place: 250 gives " 250" and -5 gives "-5".
    return amount >= 0 ? QLatin1Char(' ') + plain : plain;
}

std::optional<double> examAmount(const QString &department, const QString &roomClass,
                                 const QString &examCode)
{
    return firstAmount(core::db().call(QStringLiteral("STATION..Nurse_GetExamAmount"),
                                       {department, roomClass, examCode}));
}

std::optional<double> rateFAmount(const QString &department, const QString &examCode)
{
    const RateFTable *table = rateFTable(department);
    if (!table)
        return std::nullopt;
    return firstAmount(core::db().open(QString::fromLatin1(table->statement), {examCode}));
}

bool internationalRateApplies(const QString &admissionNumber)
{
    return core::app().Parameters.AllowInternationalRate()
        && core::IsInternational(admissionNumber);
}

QString internationalAmountText(const QString &amount)
{
    bool ok = false;
    const double value = amount.trimmed().toDouble(&ok);
    // " 250" becomes "275", without the leading blank. Text that is not a number comes back
    // unchanged.
    return ok ? plainAmountText(value * 1.1) : amount;
}

bool isZeroAmount(const QString &amount)
{
    bool ok = false;
    const double value = amount.trimmed().toDouble(&ok);
    // Empty text is not a number and answers false, so a caller must test for a missing price
    // separately.
    return ok && value == 0;
}

void refuseUnpricedExam()
{
    widgets::msgBox(QStringLiteral("Cannot charge examination with Zero(0) amount."),
                    widgets::vbExclamation, QStringLiteral("Notification"));
}

QString priceExam(const QString &department, const QString &examCode, const PriceFor &patient)
{
    // Rate F applies just where the department has a table: "XR" with letter F still uses the room
    // class price. Once the table is chosen, a missing rate gives empty text and does not fall
    // back to that price.
    const std::optional<double> amount
        = patient.rateLetter.trimmed() == QLatin1String("F") && rateFTable(department)
        ? rateFAmount(department, examCode)
        : examAmount(department, patient.roomClass, examCode);
    if (!amount)
        return QString();
    QString text = amountText(*amount);
    if (internationalRateApplies(patient.admissionNumber))
        text = internationalAmountText(text);
    return text;
}

} // namespace workspace
