#pragma once

// The contract tests of the stored-procedure stand-ins, one test per area: what goes in (the
// arguments, untrimmed where the client sends them so), which columns come out, how many rows,
// and what is refused with which message.

#include "database/fixture.h"
#include "platform/data/db_error.h"

#include <QStringList>
#include <gtest/gtest.h>

struct Contract
{
    const char *procedure;
    data::Params args;
    QStringList columns; // empty: the procedure answers no recordset
    int rows = 0;
};

struct Refusal
{
    const char *procedure;
    data::Params args;
    QString message;
};

inline void expectContracts(database::Fixture &fx, const QList<Contract> &contracts)
{
    for (const Contract &c : contracts) {
        SCOPED_TRACE(c.procedure);
        data::Recordset rs = fx.connection().call(QString::fromLatin1(c.procedure), c.args);
        EXPECT_EQ(rs.fieldNames(), c.columns);
        EXPECT_EQ(rs.recordCount(), c.rows);
    }
}

inline void expectRefusals(database::Fixture &fx, const QList<Refusal> &refusals)
{
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.procedure);
        try {
            fx.connection().call(QString::fromLatin1(r.procedure), r.args);
            ADD_FAILURE() << "accepted";
        } catch (const data::DbError &e) {
            EXPECT_EQ(e.description(), r.message);
        }
    }
}
