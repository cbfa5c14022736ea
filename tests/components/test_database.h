#pragma once

// A fresh embedded database with the sign-in store and every procedure, in a temporary folder,
// plus the scripted boxes and dialogs every test of this folder uses.

#include "components/component.h"
#include "components/connection_profile.h"
#include "database/embedded_backend.h"
#include "database/fixture.h"
#include "platform/widgets/script_failure_gtest.h"
#include "support/test_bases.h"
#include "support/ward_rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class TestDatabase
{
public:
    TestDatabase() : connection(components::openEmptyEmbeddedDatabase(dir.path())) { }

    TestDatabase &insert(const QString &table, const QVariantMap &row)
    {
        database::insertRow(*connection, table, row);
        return *this;
    }

    int count(const QString &sql, const data::Params &params = {})
    {
        return connection->open(sql, params).field(0).toInt();
    }

    database::EmbeddedBackend &backend() { return *database::embeddedBackend(*connection); }

    QTemporaryDir dir;
    std::unique_ptr<data::Connection> connection;
    testsupport::WardRows ward {*connection};
};

// The process guard already scripts the boxes and dialogs and puts back the shared connection
// and the exit handler.
using ComponentsTest = testsupport::Test;
