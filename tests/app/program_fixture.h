#pragma once

// The program as a nurse meets it: every subsystem's seams installed as main() installs them,
// the program's fonts, the ward's 1366×768 screen, the demo data with the longest names the
// station holds, the head nurse signed in through the real sign-in, the patient list open. The
// windows are opened through their openers and walked for texts that are not whole.

#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/text_fit.h"
#include "shell/mdiDRMenu.h"
#include "support/test_bases.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace workspace {
class frmFinal;
}

// Its members are public: the openers of the windows are free functions of a table.
class ProgramTest : public testsupport::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Walks a shown window for texts that are not whole; the findings are kept under the
    // window's class name.
    void walk(QWidget *window, const widgets::FitOptions &options = {});
    // The next modal dialog is walked and closed.
    void walkDialog(const widgets::FitOptions &options = {});
    // The next modal dialog is handed to `drive` (which opens what it leads to) and closed.
    void driveDialog(std::function<void(QDialog *)> drive);
    static void closeDialog(QDialog *dialog);

    // The patient list's row of a hospital number becomes the current patient.
    void selectPatient(const QString &hospNum);
    // The patient's workspace, opened from the patient list as a double-click opens it, with
    // its header loaded.
    workspace::frmFinal &openWorkspace(const QString &hospNum, const QString &idNum, int tab = 0);
    // Runs the windows' queued work and the timers due at once (support/waiting.h).
    static void settle();

    // The admissions of the demo data used here: the long-named mother (admitted, charge
    // account) and a cash-basis one.
    static constexpr const char *longHospNum = "100201";
    static constexpr const char *longIdNum = "2400101";

    QTemporaryDir dir;
    std::unique_ptr<data::Connection> connection;
    std::unique_ptr<shell::mdiDRMenu> frame;
    widgets::MsgBoxScript boxes; // a box while opening is a fault of the opener
    widgets::ModalScript modal;
    QStringList walked; // class names of the windows walked
    QList<widgets::ClippedText> found;
    QList<widgets::ClippedText> signInFound; // the sign-in dialog's, walked on the way in
};
