#pragma once

// A fresh process-wide state over an empty embedded database, with the error log in a
// temporary folder, for the tests of the shared services.

#include "core/app_state.h"
#include "core/error_log.h"
#include "database/fixture.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"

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

// The same state for the tests of the checks and look-ups that answer message boxes: a box the
// test did not script fails it.
class ScriptedCoreTest : public CoreStateTest
{
protected:
    void SetUp() override
    {
        CoreStateTest::SetUp();
        widgets::installGTestScriptFailureHandler();
    }

    // Exactly one box was shown, and it was the common error box (its text starting with
    // `start`).
    static void expectErrorBox(const widgets::MsgBoxScript &boxes, const QString &start = QString())
    {
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        EXPECT_TRUE(boxes.shown().at(0).text.startsWith(start))
            << boxes.shown().at(0).text.toStdString();
        EXPECT_TRUE(boxes.shown().at(0).text.endsWith(
            QStringLiteral("\r\n\r\nPlease notify your IT department.")));
    }

    database::Fixture &fx = fixture;
};
