/*
 * Answers questions about an admission, an item or a room by running a stored procedure or a short
 * select. Several answers rest only on whether a row came back; the international check and the
 * room class read a field. The senior-citizen, emergency and room reads let a database error reach
 * the caller, while the others catch it under guardedOr and answer false. IsPHICEligible chains
 * the setup date, the admission date and IsValidPHICPatient.
 */
#include "core/patient_classification.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"

namespace core {

namespace {

QString key(const QString &admissionNumber)
{
    return values::trim(admissionNumber);
}

// Passes the argument on as given; callers with an admission number trim it through key() first.
bool callHasRow(const QString &procedure, const QString &argument)
{
    data::Recordset rs = db().call(procedure, {argument});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

} // namespace

bool IsSeniorCitizen(const QString &admissionNumber)
{
    return callHasRow(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"),
                      key(admissionNumber));
}

bool IsERPatient(const QString &admissionNumber)
{
    data::Recordset rs
        = db().open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNUM = ? "
                                   "and ernum is not null and opdstatus <> 'R'"),
                    {key(admissionNumber)});
    return !rs.eof();
}

bool IsInternational(const QString &admissionNumber)
{
    return guardedOr(false, [&] {
        data::Recordset rs
            = db().call(QStringLiteral("STATION..CheckIfInternational"), {key(admissionNumber)});
        if (rs.eof())
            return false;
        return rs.field(QStringLiteral("isInternational")).toString() == QLatin1String("Y");
    });
}

std::optional<QDate> ParseCF4Start(const QString &setting, bool *ok)
{
    const QString text = setting.trimmed();
    *ok = true;
    if (text.isEmpty())
        return std::nullopt;
    // The first form that gives a valid date wins: 2024-03-05 matches the first, 03/05/2024 the
    // second and 3/5/2024 the third, the slashed ones with the month first. 13/05/2024 fails them
    // all, as there is no month 13.
    for (const QString &form :
         {QStringLiteral("yyyy-MM-dd"), QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy")}) {
        const QDate date = QDate::fromString(text, form);
        if (date.isValid())
            return date;
    }
    *ok = false;
    return std::nullopt;
}

bool IsPHICEligible(const QString &admissionNumber)
{
    const QString id = key(admissionNumber);
    const QString setting = app().Parameters.RequireCF4Start();
    bool readable = false;
    const std::optional<QDate> start = ParseCF4Start(setting, &readable);
    // An empty setting counts as readable and gives no date, so it passes this test and also skips
    // the date check below.
    if (!readable) {
        ShowError(QStringLiteral("The setup value CF4RequireStart (\"%1\") is not a date. Write it "
                                 "as yyyy-mm-dd or mm/dd/yyyy.")
                      .arg(setting.trimmed()));
        return false;
    }
    // The ending of the id picks the table: 1234B is sought in tbOutPatient, 1234 in tbPatient. An
    // admission on the start date itself counts; an id without a row in the chosen table does not.
    if (start) {
        // Admissions dated before the claim-form start are not claimable.
        const QString sql = id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
            ? QStringLiteral("SELECT 1 FROM Patient_Data..tbOutPatient WHERE IDNum = ? "
                             "AND AdmDate >= ?")
            : QStringLiteral("SELECT 1 FROM Patient_Data..tbPatient WHERE IDNum = ? "
                             "AND AdmDate >= ?");
        const bool onOrAfter = guardedOr(false, [&] {
            data::Recordset rs = db().open(sql, {id, *start});
            return !rs.eof();
        });
        // A failed read arrives here as false. Returning before the second check keeps one outage
        // from showing two boxes.
        if (!onOrAfter)
            return false;
    }
    return IsValidPHICPatient(id);
}

bool IsValidPHICPatient(const QString &admissionNumber)
{
    return guardedOr(false, [&] {
        return callHasRow(QStringLiteral("STATION..CheckIfValidPHICPatient"), key(admissionNumber));
    });
}

bool IsPNF(const QString &itemCode)
{
    return guardedOr(false,
                     [&] { return callHasRow(QStringLiteral("Station..CheckIfPNF"), itemCode); });
}

QString GetRoomClass(const QString &roomId)
{
    data::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"),
                                   {values::trim(roomId)});
    if (rs.eof())
        return {};
    return rs.field(QStringLiteral("RoomClassID")).toString();
}

} // namespace core
