#pragma once

#include "platform/data/connection.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace database {

// A fresh, empty embedded database in a temporary folder for one test. Rows are added per table
// by column name; the table is written as the statements write it ("STATION..tbStationLogs").
// Also the builder the demo data uses.
class Fixture
{
public:
    Fixture();
    ~Fixture();

    data::Connection &connection() { return *m_connection; }
    QString folder() const;

    // Inserts one row; columns not given take their schema default. Returns *this to chain.
    Fixture &insert(const QString &table, const QVariantMap &row);

    // Number of rows of a table, optionally with a T-SQL WHERE clause and bound values.
    int count(const QString &table, const QString &where = QString(),
              const data::Params &params = {});

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_connection;
};

// Inserts one row into `table` on any connection (used by Fixture and the demo data).
void insertRow(data::Connection &connection, const QString &table, const QVariantMap &row);

} // namespace database
