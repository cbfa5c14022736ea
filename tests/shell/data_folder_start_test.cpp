// A data folder that cannot be opened ends the start-up with one box naming the file and the
// cause; the network box belongs to a real server connection and does not follow.
#include "shell_fixture.h"

#include <QDir>

TEST_F(ShellTest, RefusedDataFolderIsNamedWithoutTheNetworkBox)
{
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString station = QDir(data).filePath(QStringLiteral("STATION.db"));
    {
        QFile file(station);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    components::setConfigFolder(home.filePath(QStringLiteral("config")));
    components::setDataFolder(data);

    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    widgets::ModalScript modal; // no sign-in can follow
    window = makeWindow();
    window->beforeSignIn = nullptr; // the profile's folder is opened, as on a station
    EXPECT_FALSE(window->Form_Load());

    EXPECT_EQ(boxes.texts(),
              QStringList {QStringLiteral("The database cannot be opened: ")
                           + QDir::toNativeSeparators(station)
                           + QStringLiteral(" is not a database file.")});
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    EXPECT_FALSE(core::app().StartupCompleted);
    components::setConfigFolder(QString());
    components::setDataFolder(QString());
}
