/*
 * Checks the guard placed around single handlers: connectGuarded for signals and guarded for a
 * direct call. Each failure must be caught at the handler itself, shown in one box and logged with
 * the place it came from, and the window must stay usable. The probe window supplies a handler
 * whose failure can be swapped between clicks, and the clicks are sent from a running event loop.
 * The application-wide guard has its own counter, which is compared before and after to show that
 * nothing got as far as that.
 */
#include "core/guarded.h"
#include "core/guarded_application.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "support/test_bases.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

const QString notifyIt = QStringLiteral("\r\n\r\nPlease notify your IT department.");

// A window with a box the user typed into and a button whose handler fails. (Without a
// meta-object of its own, the log names its class as Qt knows it: QWidget.)
class frmProbe : public QWidget
{
public:
    frmProbe()
    {
        setObjectName(QStringLiteral("frmProbe"));
        txtName = new QLineEdit(this);
        cmdSave = new QPushButton(QStringLiteral("Save"), this);
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
    }

    // Counts the call before it can fail, so saves tells how often the handler was entered and the
    // text box tells whether it got to its end.
    void save()
    {
        ++saves;
        if (failure)
            failure();
        txtName->clear(); // only a save that went through clears the box
    }

    QLineEdit *txtName;
    QPushButton *cmdSave;
    // Called in the middle of save when set; an empty function means that the save goes through.
    std::function<void()> failure;
    int saves = 0;
};

class GuardedHandlerTest : public testsupport::Test
{
protected:
    // Clicks the button from a running event loop, as a nurse's click arrives.
    void clickInEventLoop()
    {
        // The click is queued before the quit, so the handler has finished, box included, when
        // exec returns. Were the exception to leave the handler, it would pass through Qt's event
        // delivery.
        QEventLoop loop;
        QTimer::singleShot(0, window.get(), [this] { window->cmdSave->click(); });
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::unique_ptr<frmProbe> window = std::make_unique<frmProbe>();
};

} // namespace

TEST_F(GuardedHandlerTest, AFailureInAConnectedHandlerIsTheErrorBoxAndTheWindowStaysOpen)
{
    // The three cases cover a database error with its SQL, a standard exception, and a thrown int
    // that has no message.
    const struct
    {
        const char *name;
        std::function<void()> failure;
        QString description;
        QString logged; // after the place: description and, for a failed statement, its SQL
    } cases[] = {
        {"a failed statement",
         [] {
             throw data::DbError(QStringLiteral("Injected failure for testing."),
                                 QStringLiteral("STATION..sp_Nurse_Save"));
         },
         QStringLiteral("Injected failure for testing."),
         QStringLiteral("Injected failure for testing.\tSQL: STATION..sp_Nurse_Save")},
        {"any other exception", [] { throw std::runtime_error("The printer is not ready."); },
         QStringLiteral("The printer is not ready."), QStringLiteral("The printer is not ready.")},
        {"not even an exception", [] { throw 42; }, QStringLiteral("Unknown failure."),
         QStringLiteral("Unknown failure.")},
    };
    // Connected once, outside the loop. Connecting in each pass would stack the handlers, and
    // three clicks would give 1 + 2 + 3 = 6 saves instead of 3.
    core::connectGuarded(window->cmdSave, &QPushButton::clicked, window.get(), &frmProbe::save);
    window->show();
    // The counter belongs to the application and may already be above zero, so the test compares
    // it with this starting value.
    const int backstop = core::GuardedApplication::backstopCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->txtName->setText(QStringLiteral("DELA CRUZ"));
        window->failure = c.failure;
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);

        clickInEventLoop();

        // Stops the test when no box came up, since the next lines read the first entry.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, c.description + notifyIt);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
        EXPECT_TRUE(errorLog().contains(
            QStringLiteral("Unhandled error (QPushButton cmdSave in QWidget)\t") + c.logged))
            << errorLog().toStdString();
        // The window is still there with what was typed, and its next click is served.
        EXPECT_TRUE(window->isVisible());
        // The text is still there because the exception left save before its clear.
        EXPECT_EQ(window->txtName->text(), QStringLiteral("DELA CRUZ"));
    }
    EXPECT_EQ(window->saves, 3);
    // An unchanged count means that the guard of the connection caught all three failures and none
    // fell through to the application.
    EXPECT_EQ(core::GuardedApplication::backstopCount(), backstop);

    // With no failure set, the same connection serves a fourth click and the box is cleared, so
    // earlier failures did not disable it.
    window->failure = nullptr;
    clickInEventLoop();
    EXPECT_EQ(window->saves, 4);
    EXPECT_EQ(window->txtName->text(), QString());
}

// The guard must pass the signal's arguments on to the handler, and it must also work when the
// handler runs later, outside the call that sent the signal.
TEST_F(GuardedHandlerTest, ALambdaTakesTheSignalsArgumentsAndAQueuedConnectionIsGuardedToo)
{
    QString typed;
    core::connectGuarded(
        window->txtName, &QLineEdit::textChanged, window.get(),
        [&](const QString &text) {
            typed = text;
            throw data::DbError(QStringLiteral("Injected failure for testing."));
        },
        Qt::QueuedConnection);
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);

    // The signal is sent inside setText, but the queued connection only posts the call. A box at
    // this point would mean that the handler ran directly.
    window->txtName->setText(QStringLiteral("ROSE"));
    EXPECT_TRUE(boxes.shown().isEmpty()); // not before the event loop runs it
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(typed, QStringLiteral("ROSE"));
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("Injected failure for testing.") + notifyIt}));
    // The line edit has no object name, so the log gives its class alone, unlike "QPushButton
    // cmdSave" for the named button.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Unhandled error (QLineEdit in QWidget)\t")));
}

TEST_F(GuardedHandlerTest, GuardedRunsAHandlerAndSaysWhetherItWentThrough)
{
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    bool ran = false;
    EXPECT_TRUE(core::guarded(window.get(), [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The exception does not leave guarded: the caller gets false, and the user has already been
    // told.
    EXPECT_FALSE(core::guarded(window.get(), [] { throw std::runtime_error("Timer failed."); }));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Timer failed.") + notifyIt}));
    // Here the window itself is the context, so the log shows its own class and object name with
    // no "in" part.
    EXPECT_TRUE(
        errorLog().contains(QStringLiteral("Unhandled error (QWidget frmProbe)\tTimer failed.")));
}
