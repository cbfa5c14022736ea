/*
 * Drives the yes/no message window by button click and by closing it, then checks what it
 * displayed and the answer left in the shared MessageAnswer. Each test hands show() the action
 * that answers the prompt; show() scripts it, opens the window modally and returns the captions
 * seen while it was up. Window and answer are shared between showings, so the fixture resets both
 * around a test.
 */
#include "core/app_state.h"
#include "core/frmMessage.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "support/label_lines.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using core::app;
using core::frmMessage;
using widgets::ModalScript;

namespace {

class YesNoPromptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        widgets::installGTestScriptFailureHandler();
    }
    void TearDown() override
    {
        // Windows go before the state, so whatever one still writes while being destroyed is wiped
        // by the reset.
        widgets::windows::destroyAll();
        core::resetAppState();
    }

    // Shows the prompt, lets `act` answer it, and returns what the window showed.
    struct Shown
    {
        QString title;
        QString message;
        QString yes;
        QString no;
        QStringList lines; // as the message reads, line by line
    };
    static Shown show(const std::function<void(frmMessage *)> &act)
    {
        Shown shown;
        // The script must be in place before showModal(), which does not return until the window
        // is answered.
        ModalScript modal;
        modal.then([&](QDialog *dlg) {
            // Unchecked cast: it holds because the one dialog opened here is frmMessage.
            auto *d = static_cast<frmMessage *>(dlg);
            // Copied before act() answers, since captions a caller changed are back to their
            // defaults by the next showing. The values follow the field order of Shown.
            shown = {d->windowTitle(), d->lblMessage->text(), d->cmdOption[0]->text(),
                     d->cmdOption[1]->text(), testsupport::shownLines(d->lblMessage)};
            act(d);
        });
        widgets::instance<frmMessage>().showModal();
        return shown;
    }
};

TEST_F(YesNoPromptTest, ButtonsAnswerYesAndNo)
{
    const Shown shown
        = show([](frmMessage *d) { QTest::mouseClick(d->cmdOption[0], Qt::LeftButton); });
    EXPECT_EQ(shown.title, QStringLiteral("IMPORTANT MESSAGE"));
    EXPECT_EQ(shown.message,
              QStringLiteral("  The requests entered are not yet sent to the departments!"
                             "                      Press YES Button to send the requests now"
                             "                                  "
                             "Press NO Button to cancel the requests."));
    // The blanks lay the message out on three lines, each sentence whole on its own.
    EXPECT_EQ(shown.lines,
              (QStringList {"The requests entered are not yet sent to the departments!",
                            "Press YES Button to send the requests now",
                            "Press NO Button to cancel the requests."}));
    EXPECT_EQ(shown.yes, QStringLiteral("YES"));
    EXPECT_EQ(shown.no, QStringLiteral("NO"));
    EXPECT_TRUE(app().MessageAnswer);

    // The flag is true from the first click, so false here must come from this one.
    show([](frmMessage *d) { QTest::mouseClick(d->cmdOption[1], Qt::LeftButton); });
    EXPECT_FALSE(app().MessageAnswer);
}

TEST_F(YesNoPromptTest, CloseBoxAnswersNoAfterAnEarlierYes)
{
    // Starts from a stale yes, so the test fails if closing leaves the flag alone.
    app().MessageAnswer = true;
    show([](frmMessage *d) { d->close(); });
    EXPECT_FALSE(app().MessageAnswer);
    EXPECT_FALSE(widgets::instance<frmMessage>().isVisible());
}

TEST_F(YesNoPromptTest, CallerChangesLastForOneShowing)
{
    // The changes are made before the window is shown and must survive into that showing.
    frmMessage &prompt = widgets::loaded<frmMessage>();
    prompt.cmdOption[1]->setText(QStringLiteral("OK"));
    prompt.lblMessage->setText(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!"));
    app().MessageAnswer = true;
    const Shown notice
        = show([](frmMessage *d) { QTest::mouseClick(d->cmdOption[1], Qt::LeftButton); });
    EXPECT_EQ(notice.no, QStringLiteral("OK"));
    EXPECT_EQ(notice.message, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!"));
    EXPECT_FALSE(app().MessageAnswer) << "the second button answers no, whatever its caption";

    // Nothing is set this time, so the default caption and text must have returned by themselves.
    const Shown next
        = show([](frmMessage *d) { QTest::mouseClick(d->cmdOption[0], Qt::LeftButton); });
    EXPECT_EQ(next.no, QStringLiteral("NO"));
    EXPECT_EQ(next.message, frmMessage::defaultMessage());
    EXPECT_TRUE(app().MessageAnswer);
}

} // namespace
