/*
 * Works out rate classes and reads the prices, package names and charge slip numbers used when
 * entries are charged. GetRateClass and GetHMORate each settle on a class letter and put their
 * room, outpatient or emergency questions to a RateClassSources, so a caller can supply answers
 * other than the standard ones. Doctor, procedure and HMO rates are 0 when no row matches, but a
 * Null amount raises an error. The two HMO functions catch failures under guardedOr and
 * HasAdmissionPackage answers false without a message; the other reads let them reach the caller.
 */
#include "core/rates_charges.h"

#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/field_text.h"
#include "core/guarded.h"
#include "core/patient_classification.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"

#include <QLabel>

namespace core {

namespace {

// The shared patient-classification checks, in the forms that pass a failure on.
class StandardRateClassSources : public RateClassSources
{
public:
    QString roomClass(const QString &roomId) override { return GetRoomClass(roomId); }
    QString opdRateType(const QString &idNum) override { return GetOPDRateType(idNum); }
    bool isERPatient(const QString &idNum) override { return IsERPatient(idNum); }
};

// A rate read as a number; a Null is an error of the caller's action, never a price of 0.
double rateOf(const data::Recordset &rs, const QString &field)
{
    const QVariant value = rs.field(field);
    if (!value.isValid() || value.isNull())
        throw data::DbError(QStringLiteral("Invalid use of Null"));
    return value.toDouble();
}

// Lets a failed read through as an exception, which GetHMORate relies on; IsHMOClassP is the form
// that turns it into false. No row also means false.
bool hmoClassP(const QString &idNum)
{
    data::Recordset rs
        = db().call(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {idNum.trimmed()});
    return !rs.eof() && fieldText(rs.field(QStringLiteral("Class"))) == QLatin1String("P");
}

enum class Special { Ordinary, Special, Other };

// Sorts the value by number: 0 is Ordinary, 1 and 9 are Special. Null, text that is no number and
// other numbers such as 5 are Other, which GetRateClass prices by room.
Special specialKind(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return Special::Other;
    const auto number = values::toNumber(value.toString());
    if (!number)
        return Special::Other;
    if (*number == 0)
        return Special::Ordinary;
    if (*number == 1 || *number == 9)
        return Special::Special;
    return Special::Other;
}

} // namespace

RateClassSources &standardRateClassSources()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for callers that hold it.
    static StandardRateClassSources sources;
    return sources;
}

// No row gives "A" and a special patient "F", whatever the room. With isSpecial 0 and type "O",
// site WIRAN asks for the outpatient rate type and gives "H" only for the answer "H"; other sites
// give "A" at once. The remaining cases take the class of the room, so isSpecial 5 with type "O"
// goes by room too.
QString GetRateClass(const QString &idNum, const QString &patientType, const QString &roomCode,
                     RateClassSources &sources)
{
    data::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Get_PatientType"),
                                   {idNum.trimmed(), patientType.trimmed()});
    if (rs.eof())
        return QStringLiteral("A");
    switch (specialKind(rs.field(QStringLiteral("isSpecial")))) {
    case Special::Special:
        return QStringLiteral("F");
    case Special::Ordinary:
        if (patientType == QLatin1String("O")) {
            if (app().HospitalSettings.SiteCode.trimmed() != QLatin1String("WIRAN"))
                return QStringLiteral("A");
            return sources.opdRateType(idNum.trimmed()) == QLatin1String("H") ? QStringLiteral("H")
                                                                              : QStringLiteral("A");
        }
        return sources.roomClass(roomCode.trimmed());
    case Special::Other:
        break;
    }
    return sources.roomClass(roomCode.trimmed());
}

double GetDoctorRate(const QString &doctorCode, const QString &rateClass)
{
    data::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"),
                                   {doctorCode.trimmed(), rateClass.trimmed()});
    // A missing row gives 0 while a Null Amount throws, so a result of 0 does not hide a Null.
    return rs.eof() ? 0.0 : rateOf(rs, QStringLiteral("Amount"));
}

double GetProcedureRUVRate(const QString &idNum, const QString &itemCode)
{
    data::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Get_Procedure_RUV"),
                                   {idNum.trimmed(), itemCode.trimmed()});
    return rs.eof() ? 0.0 : rateOf(rs, QStringLiteral("Rate"));
}

// The conditions are part of the query: a doctor whose rows have another Status, or an Amount of 0
// or Null, answers false.
bool DoctorHasBillRate(const QString &doctorCode)
{
    data::Recordset rs
        = db().open(QStringLiteral("Select 1 from BUILD_FILE..tbCoDoctorBill "
                                   "Where DoctorID = ? and Status = 1 and Amount > 0"),
                    {doctorCode.trimmed()});
    return !rs.eof();
}

bool IsHMOClassP(const QString &idNum)
{
    return core::guardedOr<bool>(false, [&]() -> bool { return hmoClassP(idNum); });
}

// The caller must keep three results apart: an empty optional means a read failed, 0 means that no
// HMO rate was found or applies, and another number is the rate. For a class P patient, id 1234B
// is priced at "A", or at "I" when RateIforER is on and the visit is an emergency one; id 1234
// takes the class of its room.
std::optional<double> GetHMORate(const QString &idNum, const QString &roomCode,
                                 const QString &revenueCode, const QString &itemCode,
                                 RateClassSources &sources)
{
    const QString id = idNum.trimmed();
    return guardedOr<std::optional<double>>(std::nullopt, [&]() -> std::optional<double> {
        // Read strictly: a failed class check must not pass for "no HMO" and price the line.
        if (!hmoClassP(id))
            return 0.0;
        QString rateClass;
        if (id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
            rateClass = QStringLiteral("A");
            // The switch is tested first, so the emergency look-up runs only when its answer can
            // change the class.
            if (app().Parameters.RateIforER() && sources.isERPatient(id))
                rateClass = QStringLiteral("I");
        } else {
            rateClass = sources.roomClass(roomCode.trimmed());
        }
        // GetRoomClass gives empty text for an unknown room. Without a class there is no rate to
        // ask for, so the result is 0 and the procedure is not called.
        if (rateClass.trimmed().isEmpty())
            return 0.0;
        data::Recordset rs
            = db().call(QStringLiteral("Station..Nurse_GetHMORateByClass"),
                        {revenueCode.trimmed(), itemCode.trimmed(), rateClass.trimmed()});
        // A Null rate throws inside the guard and so comes back as an empty optional, not as 0.
        return rs.eof() ? 0.0 : rateOf(rs, QStringLiteral("HMORate"));
    });
}

// The price column is named "Rate" plus the class letter, so class "C" reads RateC. An unknown
// package gives empty text, and so do the letters "F" and "H" that GetRateClass can return; a Null
// in the chosen column throws.
QString GetPackageRate(const QString &packageId, const QString &rateClass)
{
    data::Recordset rs
        = db().open(QStringLiteral("Select * from INVENTORY..tbInvPackage where packageid = ?"),
                    {packageId.trimmed()});
    if (rs.eof())
        return {};
    const QString letter = rateClass.trimmed();
    static const QStringList letters
        = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
           QStringLiteral("E")};
    // The letter becomes part of a column name, so it has to be one of the listed ones before the
    // field is read. The comparison minds case: "a" is refused.
    if (!letters.contains(letter))
        return {};
    // Plain digits: the text goes straight into a unit price, so no leading blank.
    return values::numberText(rateOf(rs, QStringLiteral("Rate") + letter));
}

QString GetAdmissionPackage(const QString &idNum, const QString &patientType)
{
    // A table name cannot be a bound parameter, so one of two fixed names is put into the text and
    // only the admission number is bound. Any type other than "I" reads the outpatient table.
    const QString table = patientType.trimmed() == QLatin1String("I")
        ? QStringLiteral("Patient_data..tbPatient2")
        : QStringLiteral("Patient_data..tbOutPatient");
    data::Recordset rs = db().open(
        QStringLiteral("Select Isnull(B.Package,'') AS Package from %1 A "
                       "Left Outer Join Build_file..tbCoADmPackage B On A.PackageID = B.PackageID "
                       "Where A.IDnum = ?")
            .arg(table),
        {idNum.trimmed()});
    return rs.eof() ? QString() : fieldText(rs.field(QStringLiteral("Package")));
}

bool HasAdmissionPackage(const QString &idNum)
{
    try {
        data::Recordset rs
            = db().open(QStringLiteral("SELECT 1 FROM Patient_Data..tbPatient2 WHERE IDNum = ? "
                                       "and isnull(PackageId,'') <> ''"),
                        {idNum.trimmed()});
        return !rs.eof();
    } catch (const std::exception &) {
        // A failed read is neither shown nor passed on; to the caller it looks the same as an
        // admission without a package.
        return false;
    }
}

bool IsRefNumUsed(const QString &refNum)
{
    return IsRefNumUsed(db(), refNum);
}

// Takes the connection as a parameter, so the check can run on one other than the shared
// connection. The number is bound three times, once for each select of the union; a single row
// from any of them marks it as used.
bool IsRefNumUsed(data::Connection &connection, const QString &refNum)
{
    const QString number = refNum.trimmed();
    data::Recordset rs = connection.open(
        QStringLiteral("Select Refnum From BILLING..tbBillDailyBill Where Refnum = ? "
                       "Union All Select Refnum From BILLING..tbBillOPDailyOut Where Refnum = ? "
                       "Union All Select Refnum From INVENTORY..tbInvStockcard Where Refnum = ?"),
        {number, number, number});
    return !rs.eof();
}

void RefreshNextChargeSlip(QLabel *label)
{
    data::Recordset rs
        = db().open(QStringLiteral("Select Chargeslip from STATION..tbDRChargeSlip"));
    // With no row or no label nothing changes, and the text shown before stays. The number is only
    // read here, not advanced.
    if (rs.eof() || !label)
        return;
    label->clear();
    label->setText(fieldText(rs.field(QStringLiteral("Chargeslip"))).trimmed());
}

} // namespace core
