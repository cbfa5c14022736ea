// A newcomer's first start: an empty data folder, the first user's creation offered by the
// sign-in, then the main window with the demo station. Set ORVANTA_SHOT to a file name to keep a
// picture of the main window.
#include "components/first_user_dialog.h"
#include "platform/widgets/status_bar.h"
#include "shell/frmSearch.h"
#include "shell/frmSplash.h"
#include "shell_fixture.h"
#include "support/waiting.h"

#include <QMdiSubWindow>

TEST_F(ShellTest, FirstStartOnAnEmptyDataFolderLeadsToTheMainWindow)
{
    QTemporaryDir home;
    components::setConfigFolder(home.filePath(QStringLiteral("config")));
    components::setDataFolder(home.filePath(QStringLiteral("data")));
    shell::installShell();

    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbYes); // create the first user now
    widgets::ModalScript modal;
    modal.then([](QDialog *dialog) {
        auto *first = qobject_cast<components::frmFirstUser *>(dialog);
        ASSERT_NE(first, nullptr);
        first->txtUserID->setText(QStringLiteral("RN01"));
        first->txtLastName->setText(QStringLiteral("REYES"));
        first->txtFirstName->setText(QStringLiteral("CLARA"));
        first->txtMiddleName->setText(QStringLiteral("LIM"));
        first->txtPassword->setText(QStringLiteral("Welcome-2024"));
        first->txtConfirm->setText(QStringLiteral("Welcome-2024"));
        first->cmdCreate->click();
    });
    modal.then([](QDialog *dialog) {
        auto *login = qobject_cast<components::frmLogin *>(dialog);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->txtUserID->text(), QStringLiteral("RN01"));
        login->txtPassword->setText(QStringLiteral("Welcome-2024"));
        login->cmdOK->click();
    });
    modal.then([](QDialog *dialog) { // the splash closes itself
        EXPECT_TRUE(testsupport::waitUntil([dialog] { return !dialog->isVisible(); }))
            << "the splash stayed";
    });

    auto w = std::make_unique<shell::mdiDRMenu>();
    w->acquireSingleCopy = [] {
        return true;
    };
    w->playSound = [](const QString &) {
    };
    ASSERT_TRUE(w->Form_Load()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    w->showMaximized();
    const QString shot = qEnvironmentVariable("ORVANTA_SHOT");
    if (!shot.isEmpty()) {
        testsupport::settle();
        w->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-frame.png")));
    }
    ASSERT_TRUE(testsupport::waitUntil([&w] { return !w->mdiArea->subWindowList().isEmpty(); }))
        << "no window opened in the frame";

    // A maximised child adds its own caption after the frame's.
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Orvanta - Delivery Room ")
                                            + shell::mdiDRMenu::versionText()));
    EXPECT_EQ(w->StbEr->panelText(3), QStringLiteral("REYES, CLARA LIM"));
    EXPECT_FALSE(core::app().HospitalSettings.HospitalCompany.isEmpty()); // the demo station
    EXPECT_EQ(w->mdiArea->subWindowList().size(), 1); // the patient list
    EXPECT_EQ(boxes.shown().size(), 1);

    if (!shot.isEmpty()) {
        w->resize(1280, 800);
        testsupport::settle();
        w->grab().save(shot);
    }
    w->close();
    w.reset();
    components::setConfigFolder(QString());
    components::setDataFolder(QString());
}
