#include <QProcess>
#include <gtest/gtest.h>

// The keeper of typed-ahead keys goes with the application object that made it: a second
// application object, made after the first is gone, keeps typed-ahead keys too.
TEST(TypeAhead, ASecondApplicationObjectKeepsKeysTypedAhead)
{
    QProcess helper;
    helper.start(QStringLiteral(SECOND_APPLICATION_EXE), {});
    ASSERT_TRUE(helper.waitForFinished(120000)) << helper.errorString().toStdString();
    const QString said = QString::fromLatin1(helper.readAllStandardOutput()).trimmed();
    EXPECT_EQ(said, QStringLiteral("kept\nkept"));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
}
