/*
 * Checks that an exception which no handler catches ends in one message box and a log entry, while
 * the window and its event loop carry on. One test fails a database statement behind a button of a
 * real modal dialog; the other throws plain exceptions from timer callbacks. Both need the running
 * application object to be the guarded one, which the fixture confirms first. Boxes and dialogs
 * are answered by scripts that must be in place before the code that opens them runs.
 */
#include "access_test_support.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded_application.h"
#include "support/process_guard.h"
#include "support/waiting.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using core::app;
using core::frmTransaction_UserValidation;
using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

const QString itDepartment = QStringLiteral("\r\n\r\nPlease notify your IT department.");

class ErrorGuardTest : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so under a plain QApplication
        // the exceptions below are never thrown into an event loop that cannot handle them.
        ASSERT_TRUE(qobject_cast<core::GuardedApplication *>(QCoreApplication::instance()));
    }
};

} // namespace

TEST_F(ErrorGuardTest, AFailedQueryBehindAButtonIsTheErrorBoxAndTheWindowStaysOpen)
{
    addUser(QStringLiteral("N001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
            QStringLiteral("SANTOS"), QStringLiteral("ROSE12"));
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    bool stayedOpen = false;
    QString userId;
    QString reason;
    // The script is registered before showModal, since that call does not return until the dialog
    // closes. Results are copied into locals because they are checked after that.
    modal.then([&](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        QTest::keyClicks(d->txtUserID, QStringLiteral("N001"));
        d->txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
        // "Search CM Remarks" clicked from the dialog's own event loop; the pick list's load is
        // the statement that fails.
        fixture.connection().failStatement(1);
        // The click is queued, so it is delivered by the event loop and the failure takes the same
        // path as a user's click. A direct call would throw into this script instead.
        QMetaObject::invokeMethod(d->Command1, &QPushButton::click, Qt::QueuedConnection);
        // Lets the queued click run, and with it the failure and its box, before the state of the
        // dialog is read.
        testsupport::settle();
        stayedOpen = d->isVisible();
        userId = d->txtUserID->text();
        reason = d->txtRemarks->toPlainText();
        // Closes the dialog so that showModal returns; by now everything to be checked has been
        // copied.
        QTest::keyClick(d->txtUserID, Qt::Key_Escape);
    });
    widgets::instance<frmTransaction_UserValidation>().PostOrCancel = 1;
    widgets::instance<frmTransaction_UserValidation>().showModal();

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("Injected failure for testing.") + itDepartment);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(userId, QStringLiteral("N001"));
    EXPECT_EQ(reason, QStringLiteral("WRONG PATIENT"));
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Unhandled error (QPushButton in frmTransaction_UserValidation)\t"
                       "Injected failure for testing.\tSQL: STATION..sp_Nurse_Get_CMRemarks")))
        << log.toStdString();
    // The log names the place, the error and the statement, but must not carry what the user typed
    // about a patient.
    EXPECT_FALSE(log.contains(QStringLiteral("WRONG PATIENT")));
}

TEST_F(ErrorGuardTest, AnyOtherExceptionIsTheErrorBoxToo)
{
    // The thrown int has no message to show, so the fixed text "Unknown failure." stands in for
    // it.
    const struct
    {
        std::function<void()> fail;
        QString description;
    } cases[] = {
        {[] { throw std::runtime_error("The printer is not ready."); },
         QStringLiteral("The printer is not ready.")},
        {[] { throw 42; }, QStringLiteral("Unknown failure.")},
    };
    // Announces that these failures are meant to reach the application's last guard, as no handler
    // of their own catches them.
    testsupport::expectBackstop();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, c.fail);
        // Queued after the failing callback, so the loop ends only if it survives the exception
        // and goes on to the next event.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(boxes.texts(), QStringList({c.description + itDepartment}));
        // The log names QEventLoop because the loop is the context object of the timer, and so the
        // receiver of the failing call.
        EXPECT_TRUE(
            errorLog().contains(QStringLiteral("Unhandled error (QEventLoop)\t") + c.description));
    }
}
