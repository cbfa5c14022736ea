/*
 * Brings the whole program up for a test and gives the tests their means of driving it. SetUp
 * builds a database in the fixture's temporary folder, signs in through the real dialog and leaves
 * the patient list showing. From there tests pick a patient, open the workspace and queue handlers
 * for modal dialogs. Each walk adds to the shared walked and found lists, which a test reads
 * afterwards.
 */
#include "program_fixture.h"

#include "app/fonts.h"
#include "app/install_subsystems.h"
#include "components/component.h"
#include "components/connection_profile.h"
#include "components/current_user.h"
#include "components/login_dialog.h"
#include "components/scramble.h"
#include "components/sign_in_store.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"
#include "shell/frmSearch.h"
#include "shell/shell_hooks.h"
#include "support/build_paths.h"
#include "support/waiting.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString userId = QStringLiteral("N1001");
const QString accessCode = QStringLiteral("Ward-Pass-2024");

} // namespace

void ProgramTest::SetUp()
{
    useClassicFonts();
    installSubsystems();
    sys::setProgramFolder(testsupport::programDir());
    // An exit request is swallowed, so it cannot end the test process.
    components::setExitRequestHandler([](int) {});

    connection = components::openEmbeddedDatabase(dir.filePath(QStringLiteral("data")));
    components::loadScrambleSettings(*connection, true);
    components::signin::setAccessCode(*connection, userId, accessCode, userId);
    // The longest names the station holds: a mother's double surname and full middle name.
    connection->execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ?, "
                                       "FirstName = ?, MiddleName = ? WHERE HospNum = ?"),
                        {QStringLiteral("DELA CRUZ-VILLANUEVA"), QStringLiteral("JOSEFINA"),
                         QStringLiteral("BAUTISTA"), QString::fromLatin1(longHospNum)});
    // The largest professional fee a doctor bills, in a figure of seven places.
    connection->execute(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, "
                       "Description, Amount, Status) VALUES (?, ?, ?, 1)"),
        {QStringLiteral("D001"), QStringLiteral("CESAREAN SECTION, PRIVATE ROOM"), 1234567.5});

    frame = std::make_unique<shell::mdiDRMenu>();
    frame->acquireSingleCopy = [] {
        return true;
    };
    // The signing-in user reads the same database the access code was just stored in.
    frame->beforeSignIn = [this](components::Orvanta_User::clsCurrentuser &user) {
        user.useConnection(connection.get(), QStringLiteral("SRV1"));
    };
    frame->playSound = [](const QString &) {
    };
    // Queued before Form_Load, because the sign-in dialog runs inside that call and has to be
    // answered while it is open. Its findings move to signInFound and both lists are cleared, so a
    // test starts with empty ones.
    modal.then([this](QDialog *dialog) {
        auto *login = qobject_cast<components::frmLogin *>(dialog);
        ASSERT_NE(login, nullptr) << "expected the sign-in dialog";
        walk(login);
        signInFound = found;
        found.clear();
        walked.clear();
        login->txtUserID->setText(userId);
        login->txtPassword->setText(accessCode);
        login->cmdOK->click();
    });
    ASSERT_TRUE(frame->Form_Load());
    // The alerts and the start-up's splash are walked on their own; here they would only
    // interrupt.
    for (QTimer *timer : frame->findChildren<QTimer *>())
        timer->stop();
    frame->showMaximized();
    settle();
    shell::hooks().showPatientList();
    settle();
}

void ProgramTest::TearDown()
{
    // Windows go before the frame, and the connection, a member declared ahead of the frame,
    // outlives both.
    widgets::windows::unloadAll();
    frame.reset();
    testsupport::Test::TearDown();
}

void ProgramTest::settle()
{
    testsupport::settle();
}

void ProgramTest::walk(QWidget *window, const widgets::FitOptions &options)
{
    if (!window) {
        ADD_FAILURE() << "the window to walk did not open";
        return;
    }
    settle();
    // Without an object name the class name serves, less its namespace: "shell::frmSearch" gives
    // "frmSearch".
    const QString name = window->objectName().isEmpty()
        ? QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1)
        : window->objectName();
    walked << name;
    for (widgets::ClippedText c : widgets::clippedTexts(window, options)) {
        c.widget = name + QStringLiteral(": ") + c.widget;
        found << c;
    }
}

void ProgramTest::closeDialog(QDialog *dialog)
{
    // A loaded program window is closed by unloading it. If unload returns false, or the dialog is
    // of another kind, it is rejected, provided it is still visible.
    if (auto *window = qobject_cast<widgets::Window *>(dialog); window && window->isLoaded())
        if (window->unload())
            return;
    if (dialog->isVisible())
        dialog->reject();
}

void ProgramTest::walkDialog(const widgets::FitOptions &options)
{
    // The options are captured by copy: the handler runs after this function has returned, when a
    // defaulted argument no longer exists.
    modal.then([this, options](QDialog *dialog) {
        walk(dialog, options);
        closeDialog(dialog);
    });
}

void ProgramTest::driveDialog(std::function<void(QDialog *)> drive)
{
    modal.then([drive](QDialog *dialog) {
        drive(dialog);
        closeDialog(dialog);
    });
}

void ProgramTest::selectPatient(const QString &hospNum)
{
    auto &list = widgets::instance<shell::frmSearch>();
    // Row 0 is passed over and the first match wins. Without a match the failure is recorded but
    // the test runs on, with the current patient unchanged.
    for (int row = 1; row < list.mshflexList->rows(); ++row)
        if (list.listText(row, shell::frmSearch::ColHospNum) == hospNum) {
            list.mshflexList->setRow(row);
            list.mshflexList_Click();
            return;
        }
    ADD_FAILURE() << "no patient " << hospNum.toStdString() << " in the list";
}

workspace::frmFinal &ProgramTest::openWorkspace(const QString &hospNum, const QString &idNum,
                                                int tab)
{
    // Goes through the seam that SetUp installed, so a different patient than the loaded one
    // unloads the workspace first, while the same patient reopens it as it stands.
    shell::patientWindowHooks().openWorkspace(hospNum, idNum, tab);
    settle();
    return widgets::instance<workspace::frmFinal>();
}
