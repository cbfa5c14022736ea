#pragma once

#include "platform/data/backend.h"
#include "platform/data/connection.h"

#include <QMap>
#include <QVector>
#include <memory>

// Answers canned recordsets by procedure name or SQL text, and records every statement.
class FakeBackend : public data::Backend
{
public:
    struct Call
    {
        QString kind; // "open", "execute", "call"
        QString text;
        data::Params params;
    };

    QMap<QString, data::Recordset> answers;
    QVector<Call> calls;

    data::Recordset open(const QString &sql, const data::Params &params) override
    {
        calls.append({QStringLiteral("open"), sql, params});
        return answers.value(sql);
    }
    int execute(const QString &sql, const data::Params &params) override
    {
        calls.append({QStringLiteral("execute"), sql, params});
        return 0;
    }
    data::Recordset call(const QString &procedure, const data::Params &params) override
    {
        calls.append({QStringLiteral("call"), procedure, params});
        return answers.value(procedure);
    }
    void begin() override { }
    void commit() override { }
    void rollback() override { }
    void setCommandTimeout(int) override { }
    QString connectionString() const override { return QStringLiteral("fake"); }
};

// A connection over a fake backend; the backend stays reachable for answers and checks.
struct FakeConnection
{
    FakeConnection()
    {
        auto owned = std::make_unique<FakeBackend>();
        backend = owned.get();
        connection = std::make_unique<data::Connection>(std::move(owned));
    }
    FakeBackend *backend = nullptr;
    std::unique_ptr<data::Connection> connection;
};
