#pragma once

#include "platform/data/backend.h"
#include "platform/data/recordset.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace database {

// What a stored-procedure stand-in may do: run T-SQL (the same subset the windows send, with
// bound parameters) inside the caller's transaction, and read the server's clock and the
// calling workstation's name.
class ProcedureContext
{
public:
    virtual ~ProcedureContext() = default;
    virtual data::Recordset open(const QString &sql, const data::Params &params = {}) = 0;
    virtual int execute(const QString &sql, const data::Params &params = {}) = 0;
    virtual QDateTime now() const = 0;
    virtual QString hostName() const = 0;
    // Runs `writes` as one transaction. In a procedure registered with addOutsideTransaction it
    // is a short one of its own, the write lock taken first; in any other procedure it is part
    // of the procedure's transaction.
    virtual void transaction(const std::function<void()> &writes) = 0;
};

// The number the procedure's last insert gave its new row (SCOPE_IDENTITY()). An insert that
// wrote no row leaves none: that is a failure, never a number of another row or 0.
qlonglong insertedIdentity(ProcedureContext &context);

// A stored procedure of the hospital's server, re-implemented in C++. It receives the arguments
// in the documented order and answers with the rows the client reads back (or an empty
// Recordset). Refusals the client expects as errors are thrown as data::DbError.
using Procedure = std::function<data::Recordset(ProcedureContext &, const data::Params &)>;

// Procedures by "DB..name" (also accepted as "DB.dbo.name"); names match case-insensitively.
class ProcedureRegistry
{
public:
    void add(const QString &name, Procedure procedure);
    // A procedure with slow work between its statements (a hash): called alone it runs in no
    // transaction, so it holds no lock while it works; each statement is a transaction of its
    // own, and what must be written together goes through ProcedureContext::transaction. Inside
    // a caller's transaction it is refused: the slow work would hold that transaction's locks.
    void addOutsideTransaction(const QString &name, Procedure procedure);
    const Procedure *find(const QString &name) const;
    // Whether the procedure of this name (as normalise() gives it) was added to run outside
    // transactions.
    bool runsOutsideTransaction(const QString &normalisedName) const
    {
        return m_outsideTransaction.contains(normalisedName);
    }
    QStringList names() const;
    // The one name every spelling of a procedure has ("DB..NAME", upper-cased).
    static QString normalise(const QString &name);

    // The registry every embedded connection dispatches to, filled once with every procedure
    // of every area.
    static const ProcedureRegistry &standard();

private:
    QHash<QString, Procedure> m_procedures;
    QSet<QString> m_outsideTransaction;
};

} // namespace database
