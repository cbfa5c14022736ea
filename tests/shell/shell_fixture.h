#pragma once

// A signed-in start-up of the main window over a fresh embedded database: settings rows, one
// station user who signs in through the real sign-in dialog, the program's asset files, and
// scripted message boxes and dialogs. The process guard puts back what it changes.

#include "components/component.h"
#include "components/connection_profile.h"
#include "components/current_user.h"
#include "components/login_dialog.h"
#include "components/scramble.h"
#include "components/sign_in_store.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "database/fixture.h"
#include "database/procedures/components_sign_in.h"
#include "platform/data/connection.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "support/build_paths.h"
#include "support/test_bases.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

inline const QString testUserId = QStringLiteral("N001");
inline const QString testUserPassword = QStringLiteral("Secret-42");

class ShellTest : public testsupport::Test
{
protected:
    void SetUp() override
    {
        sys::setProgramFolder(testsupport::sourcePath("/assets"));
        components::setExitRequestHandler([this](int code) { exitRequests << code; });
        connection = components::openEmptyEmbeddedDatabase(dir.filePath(QStringLiteral("data")));
        components::loadScrambleSettings(*connection, true);
        components::SignInUser user;
        user.employeeId = testUserId;
        user.lastName = QStringLiteral("SANTOS");
        user.firstName = QStringLiteral("MARIA");
        user.middleName = QStringLiteral("CRUZ");
        user.initial = QStringLiteral("MCS");
        user.station = QStringLiteral("DR");
        components::signin::saveUser(*connection, user, QStringLiteral("82"), testUserPassword,
                                     QStringLiteral("TEST"), false);
    }

    void TearDown() override
    {
        window.reset();
        testsupport::Test::TearDown();
    }

    void insert(const QString &table, const QVariantMap &row)
    {
        database::insertRow(*connection, table, row);
    }

    // Settings rows: the hospital's (with the site code), the nursing settings, and setup
    // switches given as Field -> value.
    void settings(const QString &site, const QVariantMap &hospital = {},
                  const QVariantMap &nursing = {}, const QVariantMap &switches = {})
    {
        QVariantMap h {{"HospitalID", 1},
                       {"Company", "TEST HOSPITAL"},
                       {"Address1", "1 Test Street"},
                       {"clientname", site}};
        h.insert(hospital);
        insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), h);
        QVariantMap n {{"SettingID", 1}};
        n.insert(nursing);
        insert(QStringLiteral("STATION..tbNursing_Settings"), n);
        for (auto it = switches.cbegin(); it != switches.cend(); ++it)
            insert(QStringLiteral("STATION..tbNurseSetup"),
                   {{"Field", it.key()}, {"value", it.value()}, {"status", "1"}});
    }

    void rights(const QString &rightsText)
    {
        connection->execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE "
                                           "EmployeeID = ?"),
                            {testUserId});
        insert(QStringLiteral("STATION..tbNurseUserRights"),
               {{"EmployeeID", testUserId}, {"EmployeeRights", rightsText}});
    }

    // Queues the real sign-in: the test user types the id and password and presses OK.
    static void queueSignIn(widgets::ModalScript &modal)
    {
        modal.then([](QDialog *dialog) {
            auto *login = qobject_cast<components::frmLogin *>(dialog);
            ASSERT_NE(login, nullptr) << "expected the sign-in dialog";
            login->txtUserID->setText(testUserId);
            login->txtPassword->setText(testUserPassword);
            login->cmdOK->click();
        });
    }

    std::unique_ptr<shell::mdiDRMenu> makeWindow()
    {
        auto w = std::make_unique<shell::mdiDRMenu>();
        w->acquireSingleCopy = [] {
            return true;
        };
        w->beforeSignIn = [this](components::Orvanta_User::clsCurrentuser &user) {
            user.useConnection(connection.get(), QStringLiteral("SRV1"));
        };
        w->playSound = [this](const QString &file) {
            sounds << file;
        };
        return w;
    }

    // A whole start-up with the sign-in answered; the boxes shown go to `boxes`.
    bool startUp(widgets::MsgBoxScript &boxes)
    {
        Q_UNUSED(boxes)
        widgets::ModalScript modal;
        queueSignIn(modal);
        window = makeWindow();
        return window->Form_Load();
    }

    // The start's splash is long past when a nurse opens the windows a test drives: its timer
    // (a second) would open it inside the test's modal loops on a machine slow enough.
    void leaveTheStartBehind() { window->Timer1->stop(); }

    QTemporaryDir dir;
    std::unique_ptr<data::Connection> connection;
    std::unique_ptr<shell::mdiDRMenu> window;
    QStringList sounds;
    QList<int> exitRequests;
};
