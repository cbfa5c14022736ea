/*
 * Each builder gathers its key and named columns in a map, and the shared insert() merges in the
 * caller's extra columns and hands the result to database::insertRow. Nothing is held back for
 * later, so a chain of calls writes its rows in the order it is read. No builder here looks up the
 * station or patient a row refers to.
 */
#include "support/ward_rows.h"

namespace testsupport {

namespace {

// Names left empty are not written, so the column keeps its default (Null).
void putText(QVariantMap &row, const char *column, const QString &value)
{
    // True for a null and for a zero-length string alike; a test that wants an empty string in the
    // column passes it through `more`.
    if (!value.isEmpty())
        row.insert(QLatin1String(column), value);
}

} // namespace

WardRows &WardRows::insert(const QString &table, QVariantMap row, const QVariantMap &more)
{
    // Merged last, so on an equal key the value from `more` wins. Keys compare by case: "lastname"
    // would join "LastName" as a second entry, not replace it.
    row.insert(more);
    database::insertRow(m_connection, table, row);
    return *this;
}

WardRows &WardRows::station(const QString &stationId, const QString &name, const QVariantMap &more)
{
    QVariantMap row {{QStringLiteral("StationID"), stationId}};
    putText(row, "Station", name);
    return insert(QStringLiteral("BUILD_FILE..tbCoStation"), row, more);
}

WardRows &WardRows::room(const QString &roomId, const QString &stationId, const QVariantMap &more)
{
    // Both columns are written even when empty, unlike the names that go through putText().
    return insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                  {{QStringLiteral("RoomID"), roomId}, {QStringLiteral("StationID"), stationId}},
                  more);
}

WardRows &WardRows::doctor(const QString &doctorId, const QString &lastName,
                           const QString &firstName, const QVariantMap &more)
{
    QVariantMap row {{QStringLiteral("DoctorID"), doctorId}};
    putText(row, "LastName", lastName);
    putText(row, "FirstName", firstName);
    return insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), row, more);
}

WardRows &WardRows::patient(const QString &hospNum, const QString &lastName,
                            const QString &firstName, const QVariantMap &more)
{
    QVariantMap row {{QStringLiteral("HospNum"), hospNum}};
    putText(row, "LastName", lastName);
    putText(row, "FirstName", firstName);
    return insert(QStringLiteral("PATIENT_DATA..tbMaster"), row, more);
}

WardRows &WardRows::admission(const QString &idNum, const QString &hospNum, const QVariantMap &more)
{
    // The match is on a capital B: "A001B" goes to tbOutPatient, "A001" and "A001b" to tbPatient.
    const bool outpatient = idNum.endsWith(QLatin1Char('B'));
    return insert(outpatient ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                             : QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("HospNum"), hospNum}}, more);
}

WardRows &WardRows::item(const QString &locationId, const QString &itemId,
                         const QString &description, const QVariantMap &more)
{
    QVariantMap row {{QStringLiteral("LocationID"), locationId},
                     {QStringLiteral("ItemID"), itemId}};
    putText(row, "Description", description);
    return insert(QStringLiteral("INVENTORY..tbInvLocationStock"), row, more);
}

} // namespace testsupport
