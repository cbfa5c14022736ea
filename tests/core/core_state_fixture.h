#pragma once

// A fresh process-wide state over an empty embedded database, with the error log in a
// temporary folder, for the tests of the shared services.

#include "core/app_state.h"
#include "core/error_log.h"
#include "database/fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CoreStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        core::app().SqlConnection = &fixture.connection();
        core::setErrorLogPath(logDir.filePath(QStringLiteral("error.log")));
    }

    void TearDown() override
    {
        core::resetAppState();
        core::setErrorLogPath(QString());
    }

    QString errorLog() const
    {
        QFile file(core::errorLogPath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    database::Fixture fixture;
    QTemporaryDir logDir;
};
