#pragma once

#include "platform/data/recordset.h"

#include <QString>
#include <QVariantList>

namespace data {

using Params = QVariantList;

// What a database engine behind a Connection must do. SQL text arrives as T-SQL; each backend
// either runs it as is (ODBC to a real server) or translates it (the embedded database).
// Every value arrives as a bound parameter, one per `?` in order.
class Backend
{
public:
    virtual ~Backend() = default;

    virtual Recordset open(const QString &sql, const Params &params) = 0;
    virtual int execute(const QString &sql, const Params &params) = 0;
    // `procedure` is "DB..name" (also "DB.dbo.name"); arguments in the documented order.
    virtual Recordset call(const QString &procedure, const Params &params) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    virtual void setCommandTimeout(int seconds) = 0;
    // How long a statement waits for another workstation's lock, finer than the command
    // time-out; a backend without the distinction waits whole seconds.
    virtual void setLockWait(int milliseconds) { setCommandTimeout((milliseconds + 999) / 1000); }
    // Safe to show or log: never contains a password.
    virtual QString connectionString() const = 0;
};

} // namespace data
