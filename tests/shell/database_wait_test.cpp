// The station's notice while a statement waits for another workstation's lock: the hourglass and
// the wait's text in the wide status panel, both gone (the user's name back) when it is over.
#include "platform/data/lock_wait.h"
#include "platform/widgets/status_bar.h"
#include "shell/shell_hooks.h"
#include "shell_fixture.h"

#include <QApplication>

TEST_F(ShellTest, ALongDatabaseWaitShowsTheHourglassAndSaysWhyUntilItIsOver)
{
    settings(QStringLiteral("DEMO"));
    widgets::MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    shell::installShell();
    const QString name = window->StbEr->panelText(3);
    ASSERT_FALSE(name.isEmpty());

    data::showLockWaitNotice();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(window->StbEr->panelText(3),
              QStringLiteral("Waiting for the database: another workstation is using it..."));

    data::hideLockWaitNotice();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->StbEr->panelText(3), name);
}
