#pragma once

// Builders for the rows most tests of a ward need: stations, rooms, doctors, patients, their
// admissions and stock items. Each writes one row with its key and the columns named in its
// arguments (a name or description left empty is not written); `more` adds any other column by
// name (or overrides one), and every column not given takes its schema default, so a test states
// exactly the values its checks depend on.
//
//   ward.room("DR-101").patient("H001", "DELA CRUZ", "MARIA")
//       .admission("A001", "H001", {{"RoomID", "DR-101"}, {"AdmDate", admitted}});

#include "database/fixture.h"
#include "platform/data/connection.h"

#include <QVariantMap>

namespace testsupport {

class WardRows
{
public:
    explicit WardRows(data::Connection &connection) : m_connection(connection) { }
    explicit WardRows(database::Fixture &fixture) : m_connection(fixture.connection()) { }

    // BUILD_FILE..tbCoStation.
    WardRows &station(const QString &stationId, const QString &name = QString(),
                      const QVariantMap &more = {});
    // BUILD_FILE..tbCoRoom of a station (the delivery room unless given).
    WardRows &room(const QString &roomId, const QString &stationId = QStringLiteral("DR"),
                   const QVariantMap &more = {});
    // BUILD_FILE..tbCoDoctor.
    WardRows &doctor(const QString &doctorId, const QString &lastName = QString(),
                     const QString &firstName = QString(), const QVariantMap &more = {});
    // PATIENT_DATA..tbMaster, the patient's master row under her hospital number.
    WardRows &patient(const QString &hospNum, const QString &lastName = QString(),
                      const QString &firstName = QString(), const QVariantMap &more = {});
    // An admission of the patient `hospNum`: PATIENT_DATA..tbPatient, or PATIENT_DATA..tbOutPatient
    // for an outpatient or emergency visit (a number ending in "B", as the program tells them).
    WardRows &admission(const QString &idNum, const QString &hospNum, const QVariantMap &more = {});
    // INVENTORY..tbInvLocationStock: an item of a stock location.
    WardRows &item(const QString &locationId, const QString &itemId,
                   const QString &description = QString(), const QVariantMap &more = {});

    data::Connection &connection() { return m_connection; }

private:
    WardRows &insert(const QString &table, QVariantMap row, const QVariantMap &more);

    data::Connection &m_connection;
};

} // namespace testsupport
