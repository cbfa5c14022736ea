#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/type_ahead.h"
#include "support/waiting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// Collects script failures instead of failing the test, for the tests about failures.
class FailureCatcher
{
public:
    FailureCatcher()
    {
        setScriptFailureHandler([this](const QString &m) { messages << m; });
    }
    ~FailureCatcher() { installGTestScriptFailureHandler(); }
    QStringList messages;
};

class MsgBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { installGTestScriptFailureHandler(); }
};

// A small dialog of our own, as a window would show it.
class NameDialog : public QDialog
{
public:
    NameDialog()
    {
        setObjectName(QStringLiteral("frmName"));
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(txtName);
        layout->addWidget(cmdOK);
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            result = txtName->text();
            accept();
        });
    }
    QLineEdit *txtName;
    QPushButton *cmdOK;
    QString result;
};

// Keys as the window system hands them over, one after the other with nothing run between
// (QTest's key clicks run the queued work after each key, which a person typing ahead does not
// wait for).
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QString text;
    if (modifiers == Qt::NoModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(QLatin1Char(char('a' + (key - Qt::Key_A))));
    else if (key == Qt::Key_Return)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QStringLiteral("\x1b");
    if (key >= Qt::Key_A && key <= Qt::Key_Z && modifiers == Qt::ShiftModifier)
        text = QChar(QLatin1Char(char('A' + (key - Qt::Key_A))));
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, key, modifiers, text, false, 1);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, key, modifiers, text, false, 1);
}

// The window a clerk types in: one entry box with the focus.
struct EntryWindow
{
    EntryWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        entry = new QLineEdit(&window);
        layout->addWidget(entry);
        bringForward();
    }
    // Shown again in front with the focus in its box, as the window a clerk goes on to.
    void bringForward()
    {
        window.show();
        window.activateWindow();
        entry->setFocus();
    }
    QWidget window;
    QLineEdit *entry;
};

// The window manager: the keyboard stays on a box or dialog that closed until, a moment
// later, it makes the window in front active again (keys typed meanwhile are sent to the
// closed one).
class SlowWindowManager : public QObject
{
public:
    SlowWindowManager(QWidget *main, int lateMs) : m_main(main), m_lateMs(lateMs)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *closed = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Hide && closed && closed->isWindow()) {
            QTimer::singleShot(m_lateMs, this, [this] {
                QWidget *front = QApplication::activeModalWidget();
                if (!front)
                    front = m_main;
                const QWindow *focus = QGuiApplication::focusWindow();
                if (front && (!focus || !focus->isVisible()))
                    front->activateWindow();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_main;
    int m_lateMs;
};

} // namespace

TEST_F(MsgBoxTest, AnswersInOrderAndRecordsWhatWasShown)
{
    MsgBoxScript script;
    script.answer(vbNo).answer(vbOK);
    EXPECT_EQ(msgBox(QStringLiteral("Do you want to close the current window?"),
                     vbYesNo | vbQuestion, QStringLiteral("Confirmation")),
              vbNo);
    EXPECT_EQ(msgBox(QStringLiteral("Line one\r\nLine two"), vbInformation), vbOK);

    ASSERT_EQ(script.shown().size(), 2);
    const ShownBox &first = script.shown().at(0);
    EXPECT_EQ(first.title, QStringLiteral("Confirmation"));
    EXPECT_EQ(first.style, vbYesNo | vbQuestion);
    EXPECT_EQ(first.answer, vbNo);
    const ShownBox &second = script.shown().at(1);
    EXPECT_EQ(second.text, QStringLiteral("Line one\r\nLine two")); // CR LF kept
    EXPECT_EQ(second.title, QStringLiteral("Kestrum")); // no title: the program's
    EXPECT_EQ(script.texts(),
              QStringList({QStringLiteral("Do you want to close the current window?"),
                           QStringLiteral("Line one\r\nLine two")}));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(MsgBoxScript::active(), &script);
}

TEST_F(MsgBoxTest, UnexpectedBoxFailsWithItsTextAndTakesTheDefaultButton)
{
    struct Case
    {
        int style;
        int answer;
    };
    const Case cases[] = {
        {vbOKOnly | vbCritical, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbYesNo | vbQuestion, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2, vbNo},
    };
    for (const Case &c : cases) {
        FailureCatcher catcher;
        MsgBoxScript script;
        EXPECT_EQ(msgBox(QStringLiteral("Record saved."), c.style, QStringLiteral("Notification")),
                  c.answer);
        ASSERT_EQ(catcher.messages.size(), 1);
        EXPECT_TRUE(catcher.messages.at(0).contains(QStringLiteral("Record saved.")));
        EXPECT_EQ(script.shown().size(), 1); // still recorded
    }
}

TEST_F(MsgBoxTest, BoxWithoutAnyScriptFailsInTestsInsteadOfWaiting)
{
    FailureCatcher catcher;
    EXPECT_EQ(msgBox(QStringLiteral("Nobody expects this")), vbOK);
    ASSERT_EQ(catcher.messages.size(), 1);
    EXPECT_TRUE(catcher.messages.at(0).contains(QStringLiteral("Nobody expects this")));
}

TEST_F(MsgBoxTest, ModalScriptDrivesTheRealDialog)
{
    ModalScript modal;
    modal.then([](QDialog *d) {
        auto *dialog = static_cast<NameDialog *>(d);
        QTest::keyClicks(dialog->txtName, QStringLiteral("DELA CRUZ"));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    });
    NameDialog dialog;
    EXPECT_EQ(execModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.result, QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(modal.shownDialogs(), QStringList({QStringLiteral("frmName")}));
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(MsgBoxTest, ModalScriptStandsInForTheDialogAndTimersKeepFiring)
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    ModalScript modal;
    QDialog plain; // no object name: the class name is recorded
    modal.then([&ticks](QDialog *d) {
        EXPECT_TRUE(testsupport::waitUntil([&ticks] { return ticks >= 3; }));
        d->done(QDialog::Accepted);
    });
    EXPECT_EQ(execModal(&plain), QDialog::Accepted);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(modal.shownDialogs(), QStringList({QStringLiteral("QDialog")}));
}

TEST_F(MsgBoxTest, UnexpectedOrAbandonedDialogFailsAndIsRejected)
{
    FailureCatcher catcher;
    {
        ModalScript modal; // nothing queued
        NameDialog dialog;
        EXPECT_EQ(execModal(&dialog), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(modal.shownDialogs(), QStringList({QStringLiteral("frmName")}));
    }
    ASSERT_EQ(catcher.messages.size(), 1);
    EXPECT_TRUE(catcher.messages.at(0).contains(QStringLiteral("frmName")));

    ModalScript modal;
    modal.then([](QDialog *) {}); // leaves the dialog open
    NameDialog dialog;
    EXPECT_EQ(execModal(&dialog), QDialog::Rejected);
    ASSERT_EQ(catcher.messages.size(), 2);
    EXPECT_TRUE(catcher.messages.at(1).contains(QStringLiteral("left open")));
}

TEST_F(MsgBoxTest, MessageBoxInsideAScriptedDialogIsScriptedToo)
{
    MsgBoxScript boxes;
    boxes.answer(vbYes);
    ModalScript modal;
    int answer = 0;
    modal.then([&answer](QDialog *d) {
        answer
            = msgBox(QStringLiteral("Save?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation"));
        d->accept();
    });
    QDialog dialog;
    EXPECT_EQ(execModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(answer, vbYes);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Save?")}));
}

// An answered box is hidden at once, whatever key answered it, and the keys typed right after
// the answer (sent to the box, as the display sends them) reach the window behind, in order.
TEST_F(MsgBoxTest, AnAnsweredBoxIsGoneAtOnceAndTheKeysTypedNextReachTheWindowBehind)
{
    struct Case
    {
        int style;
        Qt::Key answerKey;
        int expected;
    };
    const QList<Case> cases {
        {vbYesNo | vbQuestion, Qt::Key_N, vbNo},
        {vbYesNo | vbQuestion, Qt::Key_Y, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2, Qt::Key_Return, vbNo},
        {vbOKCancel, Qt::Key_Escape, vbCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answerKey);
        EntryWindow behind;
        ASSERT_TRUE(testsupport::waitForWindowActive(&behind.window));
        SlowWindowManager windowManager(&behind.window, 0);
        bool goneAtOnce = false;
        MsgBoxScript boxes;
        boxes.answerInTheBox([&](QMessageBox *box) {
            press(box, c.answerKey);
            goneAtOnce = !box->isVisible();
            press(box, Qt::Key_M, Qt::ShiftModifier);
            press(box, Qt::Key_S, Qt::ShiftModifier);
        });
        EXPECT_EQ(msgBox(QStringLiteral("Is it Stat/Holiday?"), c.style), c.expected);
        EXPECT_TRUE(goneAtOnce);
        EXPECT_TRUE(testsupport::waitUntil([&] { return behind.entry->text() == "MS"; }))
            << behind.entry->text().toStdString();
    }
}

// The lines a box's label shows its text in, at the label's width.
QStringList shownLines(const QLabel &label)
{
    if (!label.wordWrap())
        return label.text().split(QLatin1Char('\n'));
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << label.text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// A time keeps its AM or PM on its line however the box wraps ("... processed By: <user> at
// 03/01/2024 10:15:00 AM" left "AM" on a line of its own for some lengths of the name). The
// text the script records is the text as given.
TEST_F(MsgBoxTest, ATimeKeepsItsAmOrPmOnItsLine)
{
    int wrapped = 0;
    for (int length = 1; length <= 60; ++length) {
        SCOPED_TRACE(length);
        const QString text = QStringLiteral("Item(s)/exam(s) requested has been processed By: ")
            + QString(length, QLatin1Char('N')) + QStringLiteral(" at 03/01/2024 10:15:00 AM");
        QStringList lines;
        MsgBoxScript boxes;
        boxes.answerInTheBox([&](QMessageBox *box) {
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label)
                lines = shownLines(*label);
            press(box, Qt::Key_Return);
        });
        msgBox(text, vbInformation, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.texts(), QStringList {text});
        ASSERT_FALSE(lines.isEmpty()) << "the box's text was not found";
        wrapped += lines.size() > 1;
        for (const QString &line : lines) {
            if (line.contains(u"AM")) {
                EXPECT_TRUE(line.contains(u"10:15:00")) << line.toStdString();
            }
        }
    }
    EXPECT_GT(wrapped, 0) << "no box wrapped its text";
}

// The answer opens a dialog: the keys typed after it go to that dialog, in their order, Enter
// included.
TEST_F(MsgBoxTest, KeysTypedAfterAnAnswerGoToTheDialogItOpensInTheirOrder)
{
    EntryWindow behind;
    ASSERT_TRUE(testsupport::waitForWindowActive(&behind.window));
    MsgBoxScript boxes;
    boxes.answerInTheBox([](QMessageBox *box) {
        press(box, Qt::Key_Y);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_N, Qt::Key_A, Qt::Key_Return})
            press(box, key, key == Qt::Key_Return ? Qt::NoModifier : Qt::ShiftModifier);
    });
    ASSERT_EQ(msgBox(QStringLiteral("Add a name?"), vbYesNo), vbYes);
    NameDialog dialog;
    ModalScript modal;
    modal.then([&dialog](QDialog *) {
        EXPECT_TRUE(testsupport::waitUntil([&] { return !dialog.isVisible(); }))
            << "the keys typed ahead never finished the dialog";
    });
    EXPECT_EQ(execModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.result, QStringLiteral("ANA"));
    EXPECT_TRUE(behind.entry->text().isEmpty());
}

// A button pressed by its access key acts at once (no press played first), and the keys typed
// next reach the window its click brings.
TEST_F(MsgBoxTest, AButtonPressedByItsAccessKeyActsAtOnceAndTheNextWindowTakesTheKeys)
{
    EntryWindow next;
    next.window.hide();
    QWidget first;
    auto *layout = new QVBoxLayout(&first);
    auto *other = new QLineEdit(&first);
    auto *save = new QPushButton(QStringLiteral("&Save"), &first);
    layout->addWidget(other);
    layout->addWidget(save);
    bool clicked = false;
    QObject::connect(save, &QPushButton::clicked, &first, [&] {
        clicked = true;
        first.hide();
        next.bringForward();
    });
    first.show();
    first.activateWindow();
    other->setFocus();
    ASSERT_TRUE(testsupport::waitForWindowActive(&first));
    press(&first, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(clicked);
    press(&first, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_TRUE(testsupport::waitUntil([&] { return next.entry->text() == "X"; }))
        << next.entry->text().toStdString();
    EXPECT_TRUE(other->text().isEmpty());
}

// Letters held for a closed box and an access key typed after them act in the order typed: the
// save the access key presses sees the letters typed before it.
TEST_F(MsgBoxTest, AnAccessKeyTypedAfterHeldKeysActsAfterThem)
{
    EntryWindow behind;
    auto *save = new QPushButton(QStringLiteral("&Save"), &behind.window);
    behind.window.layout()->addWidget(save);
    QStringList saved;
    QObject::connect(save, &QPushButton::clicked, &behind.window,
                     [&] { saved << behind.entry->text(); });
    ASSERT_TRUE(testsupport::waitForWindowActive(&behind.window));
    MsgBoxScript boxes;
    boxes.answerInTheBox([&](QMessageBox *box) {
        press(box, Qt::Key_N);
        // The window behind is in front again before the keys typed next are read.
        behind.window.activateWindow();
        ASSERT_TRUE(testsupport::waitForWindowActive(&behind.window));
        press(box, Qt::Key_M, Qt::ShiftModifier);
        press(box, Qt::Key_S, Qt::ShiftModifier);
        press(box, Qt::Key_S, Qt::AltModifier);
    });
    ASSERT_EQ(msgBox(QStringLiteral("Is it Stat/Holiday?"), vbYesNo), vbNo);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !saved.isEmpty(); }));
    EXPECT_EQ(saved, QStringList({QStringLiteral("MS")}));
}

// A held shortcut played again opens a dialog: a key typed in the dialog while keys typed before
// it are still held waits for them.
TEST_F(MsgBoxTest, AKeyTypedInADialogThatAHeldShortcutOpenedComesAfterTheHeldKeys)
{
    EntryWindow behind;
    NameDialog dialog;
    auto *open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &behind.window);
    QObject::connect(open, &QShortcut::activated, &behind.window, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            press(&dialog, Qt::Key_C, Qt::ShiftModifier);
            EXPECT_TRUE(testsupport::waitUntil([&] { return dialog.txtName->text().size() >= 3; }))
                << "the held keys never reached the dialog: "
                << dialog.txtName->text().toStdString();
            dialog.cmdOK->click();
        });
        dialog.exec();
    });
    ASSERT_TRUE(testsupport::waitForWindowActive(&behind.window));
    MsgBoxScript boxes;
    boxes.answerInTheBox([&](QMessageBox *box) {
        press(box, Qt::Key_N);
        behind.window.activateWindow(); // as the window manager does
        ASSERT_TRUE(testsupport::waitForWindowActive(&behind.window));
        press(box, Qt::Key_X, Qt::ShiftModifier);
        press(box, Qt::Key_O, Qt::ControlModifier);
        press(box, Qt::Key_A, Qt::ShiftModifier);
        press(box, Qt::Key_B, Qt::ShiftModifier);
    });
    ASSERT_EQ(msgBox(QStringLiteral("Is it Stat/Holiday?"), vbYesNo), vbNo);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !dialog.result.isEmpty(); }));
    EXPECT_EQ(dialog.result, QStringLiteral("ABC"));
    EXPECT_EQ(behind.entry->text(), QStringLiteral("X"));
}

// Keys held for a closed box wait for a window of the program, however long that takes (a
// loaded machine shows the next window late): none is let go meanwhile. They reach the window
// that comes, and the box kept for them is deleted after them: none lives on until the program
// ends.
TEST_F(MsgBoxTest, HeldKeysWaitForTheNextWindowAndTheirBoxIsDeletedAfterThem)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        ASSERT_FALSE(top->isVisible()) << top->metaObject()->className();
    auto *box = new QWidget;
    box->show();
    ASSERT_TRUE(testsupport::waitForWindowExposed(box));
    box->hide();
    const QPointer<QWidget> kept(box);
    retireClosedWindow(box);
    press(box, Qt::Key_M, Qt::ShiftModifier);
    // No window for a long while: the keys were once let go after two seconds. (A time, since
    // what is checked is that nothing happens in it.)
    QElapsedTimer noWindow;
    noWindow.start();
    EXPECT_FALSE(testsupport::waitUntil([] { return false; }, 5000));
    EXPECT_GE(noWindow.elapsed(), 5000);
    EXPECT_FALSE(kept.isNull()) << "the box went while a key typed for it was held";
    EntryWindow next;
    EXPECT_TRUE(testsupport::waitUntil([&] { return next.entry->text() == "M"; }))
        << next.entry->text().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return kept.isNull(); }));
}

// A window that asks before it is left, as Post Charges does.
class LeaveAskingWindow : public QWidget
{
protected:
    void closeEvent(QCloseEvent *event) override
    {
        const int answer = msgBox(QStringLiteral("Are you sure to leave Post Charges?"),
                                  vbYesNo | vbQuestion, QStringLiteral("Confirmation"));
        event->setAccepted(answer == vbYes);
    }
};

// Fails the test with the title of every modal window still open, and closes it, so that a
// window that takes nothing ends the test instead of keeping it waiting.
void closeModalsLeftWaiting()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isModal()) {
            ADD_FAILURE() << "left waiting: " << top->windowTitle().toStdString();
            if (auto *dialog = qobject_cast<QDialog *>(top))
                dialog->reject();
        }
    }
}

// The window manager's close of the window behind arrives while a box opens over it (a loaded
// machine reads Alt+S and Alt+F4 at once): the close is dropped, as the toolkit drops a close of a
// window a modal one shuts off, and the box takes its answer. (Delivered with the keys read
// before the box, the close ended the program under the save that was opening the box: the
// window it ran in was gone when the save went on.) A close after the box asks as any close.
TEST_F(MsgBoxTest, AWindowManagersCloseReadWhileABoxOpensIsDropped)
{
    LeaveAskingWindow post;
    post.show();
    post.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&post));
    QObject watchdog;
    QTimer::singleShot(testsupport::generousDeadlineMs / 2, &watchdog, closeModalsLeftWaiting);
    MsgBoxScript boxes;
    boxes.answerInTheBox([&](QMessageBox *save) {
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return QApplication::activeModalWidget() == save
                && QGuiApplication::focusWindow() == save->windowHandle();
        }));
        press(save, Qt::Key_Y);
    });
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        post.windowHandle());
    EXPECT_EQ(msgBox(QStringLiteral("Save the charges?"), vbYesNo | vbQuestion,
                     QStringLiteral("Important Message")),
              vbYes);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Save the charges?")}));
    EXPECT_TRUE(post.isVisible());

    boxes.answer(vbNo);
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        post.windowHandle());
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Are you sure to leave Post Charges?"));
    EXPECT_TRUE(post.isVisible());
}

// A box whose loop the program's end stops, unanswered, answers what goes no further (No,
// Cancel), never its default: the save that asked does not go on unasked.
TEST_F(MsgBoxTest, ABoxTheProgramsEndStopsIsNotAnsweredByItsDefault)
{
    const struct
    {
        int style;
        int answer;
    } cases[] = {{vbYesNo | vbQuestion, vbNo},
                 {vbYesNoCancel | vbQuestion, vbCancel},
                 {vbOKCancel | vbDefaultButton2, vbCancel},
                 {vbOKOnly, vbOK}};
    for (const auto &c : cases) {
        MsgBoxScript boxes;
        boxes.answerInTheBox([](QMessageBox *) { QCoreApplication::exit(0); });
        int answer = 0;
        // Inside the program's own loop, which the end leaves (and which is then ready for
        // the next test).
        QTimer::singleShot(0, [&] {
            answer = msgBox(QStringLiteral("Save the charges?"), c.style,
                            QStringLiteral("Important Message"));
        });
        QCoreApplication::exec();
        EXPECT_EQ(answer, c.answer) << "style " << c.style;
    }
}

// One key as the display hands it over.
struct TypedKey
{
    QEvent::Type type;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// The presses and releases of typing `text` (letters, digits, '-').
QList<TypedKey> keysOf(const QString &text)
{
    QList<TypedKey> keys;
    for (const QChar c : text) {
        Qt::Key key = Qt::Key_Minus;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (c.isLetter()) {
            key = Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
            if (c.isUpper())
                modifiers = Qt::ShiftModifier;
        } else if (c.isDigit()) {
            key = Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            keys << TypedKey {type, key, modifiers, QString(c)};
    }
    return keys;
}

QList<TypedKey> keysOf(Qt::Key key, const QString &text)
{
    return {{QEvent::KeyPress, key, Qt::NoModifier, text},
            {QEvent::KeyRelease, key, Qt::NoModifier, text}};
}

// An access key typed as a hand types it: Alt down, the letter, Alt up.
QList<TypedKey> altKeysOf(Qt::Key letter)
{
    return {{QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString()},
            {QEvent::KeyPress, letter, Qt::AltModifier, QString()},
            {QEvent::KeyRelease, letter, Qt::AltModifier, QString()},
            {QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString()}};
}

// A typist at a fast clerk's pace: one key every 12 ms, each to the window that has the
// display's keyboard when it is typed: a box or dialog once it shows, the window made active
// after one closed (the window manager may be late). The program's own loops (a box, a dialog
// that a key opens) do not hold the typist up.
class Typist : public QObject
{
public:
    explicit Typist(QList<TypedKey> keys) : m_keys(std::move(keys))
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (window)
                m_keyboard = window;
        });
        qApp->installEventFilter(this);
    }
    // Starts in `window`, which has the keyboard.
    void start(QWindow *window)
    {
        m_keyboard = window;
        QTimer::singleShot(0, this, [this] { next(); });
    }
    bool done() const { return m_next == m_keys.size(); }

protected:
    // (Keys the display sends to the window behind a box that has just shown are the platform's
    // to pass on: the toolkit drops them, and the offscreen platform has none to pass on.)
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *shown = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && shown && shown->isWindow() && shown->isModal())
            m_keyboard = shown->windowHandle();
        return false;
    }

private:
    void next()
    {
        const TypedKey &key = m_keys.at(m_next++);
        if (!done())
            QTimer::singleShot(12, this, [this] { next(); });
        if (m_keyboard)
            qt_handleKeyEvent(m_keyboard, key.type, key.key, key.modifiers, key.text, false, 1);
    }

    QList<TypedKey> m_keys;
    QPointer<QWindow> m_keyboard; // the window the display sends keys to
    qsizetype m_next = 0;
};

// The access code asked by a save: the user's id, Enter, the password, Enter.
class AccessDialog : public QDialog
{
public:
    AccessDialog()
    {
        setObjectName(QStringLiteral("frmAccess"));
        auto *layout = new QVBoxLayout(this);
        txtUserID = new QLineEdit(this);
        txtAccessCode = new QLineEdit(this);
        txtAccessCode->setEchoMode(QLineEdit::Password);
        layout->addWidget(txtUserID);
        layout->addWidget(txtAccessCode);
        connect(txtUserID, &QLineEdit::returnPressed, this, [this] { txtAccessCode->setFocus(); });
        connect(txtAccessCode, &QLineEdit::returnPressed, this, &QDialog::accept);
    }
    QLineEdit *txtUserID;
    QLineEdit *txtAccessCode;
};

// A clerk answers the Stat question and types the save through, in one burst, as she does every
// day: "n", Alt+S, "y" for "Important Message", her id, Enter, her password, Enter. Each key
// reaches the box or dialog it was typed for, in order, however late the window manager makes
// the window behind a closed box active again: keys sent to the closed box meanwhile wait for
// it (given to the window behind while it was not yet active, Alt+S saved nothing and the
// rest went into its entry box).
TEST_F(MsgBoxTest, KeysTypedThroughAnAnswerAndASaveReachEachDialogInOrder)
{
    for (const int lateMs : {0, 30, 200}) {
        SCOPED_TRACE(lateMs);
        EntryWindow post;
        auto *save = new QPushButton(QStringLiteral("&Save"), &post.window);
        post.window.layout()->addWidget(save);
        QString id, code;
        int asked = 0;
        QObject::connect(save, &QPushButton::clicked, &post.window, [&] {
            asked = msgBox(QStringLiteral("Save the charges?"), vbYesNo | vbQuestion,
                           QStringLiteral("Important Message"));
            if (asked != vbYes)
                return;
            AccessDialog access;
            if (execModal(&access) == QDialog::Accepted) {
                id = access.txtUserID->text();
                code = access.txtAccessCode->text();
            }
        });
        ASSERT_TRUE(testsupport::waitForWindowActive(&post.window));
        SlowWindowManager windowManager(&post.window, lateMs);

        Typist typist(keysOf(Qt::Key_N, QStringLiteral("n")) + altKeysOf(Qt::Key_S)
                      + keysOf(Qt::Key_Y, QStringLiteral("y")) + keysOf(QStringLiteral("NURSE1"))
                      + keysOf(Qt::Key_Return, QStringLiteral("\r"))
                      + keysOf(QStringLiteral("Ward-24"))
                      + keysOf(Qt::Key_Return, QStringLiteral("\r")));
        // Keys that reach no box leave it waiting: it is closed at the deadline, failing.
        QObject watchdog;
        QTimer::singleShot(testsupport::generousDeadlineMs / 2, &watchdog, closeModalsLeftWaiting);
        MsgBoxScript boxes;
        boxes.answerInTheBox([&](QMessageBox *box) { typist.start(box->windowHandle()); })
            .answerInTheBox([](QMessageBox *) {}); // answered by the keys typed
        ModalScript dialogs;
        dialogs.then([](QDialog *dialog) {
            const QPointer<QDialog> access(dialog);
            EXPECT_TRUE(testsupport::waitUntil([&] { return !access || !access->isVisible(); }))
                << "the id and password typed never finished the access code";
        });
        EXPECT_EQ(msgBox(QStringLiteral("Is it Stat/Holiday?"), vbYesNo | vbQuestion), vbNo);
        EXPECT_TRUE(testsupport::waitUntil([&] { return typist.done() && !id.isEmpty(); }))
            << "the save was not finished; the window's entry box holds \""
            << post.entry->text().toStdString() << "\"";
        EXPECT_EQ(asked, vbYes);
        EXPECT_EQ(id, QStringLiteral("NURSE1"));
        EXPECT_EQ(code, QStringLiteral("Ward-24"));
        EXPECT_EQ(boxes.texts(),
                  QStringList({QStringLiteral("Is it Stat/Holiday?"),
                               QStringLiteral("Save the charges?")}));
        EXPECT_TRUE(testsupport::settle());
        EXPECT_TRUE(post.entry->text().isEmpty()) << post.entry->text().toStdString();
    }
}

// Keys typed while a window is busy with a check (its Create, its sign-in) are meant for the
// window that comes next: they reach it in their order once the busy window has closed ("ss"
// typed at once comes marked as a repeat, and stays two letters), an Enter pressed again first
// is dropped, and nothing reaches the busy window. When it stays open (its check refused) they
// are dropped.
TEST_F(MsgBoxTest, KeysTypedWhileAWindowIsBusyGoToTheWindowThatComesNext)
{
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes ? "the window closes" : "the window stays");
        EntryWindow next;
        next.window.hide();
        EntryWindow busy;
        ASSERT_TRUE(testsupport::waitForWindowActive(&busy.window));
        QWindow *typedTo = busy.window.windowHandle();
        holdKeysWhileBusy(&busy.window, true);
        press(&busy.window, Qt::Key_Return);
        for (const bool repeat : {false, true})
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                qt_handleKeyEvent(typedTo, type, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"),
                                  repeat && type == QEvent::KeyPress, 1);
        press(&busy.window, Qt::Key_A);
        EXPECT_TRUE(testsupport::settle());
        EXPECT_TRUE(busy.entry->text().isEmpty());
        holdKeysWhileBusy(&busy.window, false);
        if (closes) {
            busy.window.hide();
            next.bringForward();
            EXPECT_TRUE(testsupport::waitUntil([&] { return next.entry->text() == "ssa"; }))
                << next.entry->text().toStdString();
        } else {
            EXPECT_TRUE(testsupport::settle());
            press(&busy.window, Qt::Key_B);
            EXPECT_TRUE(testsupport::waitUntil([&] { return !busy.entry->text().isEmpty(); }));
            EXPECT_EQ(busy.entry->text(), QStringLiteral("b"));
        }
    }
}

// A box that opens while a window is busy (a poll's error box during an access check) takes the
// key typed into it at once; what was typed ahead for the window after the busy one waits for
// that window. (The box's key was held behind it until the spell ended, which the box's own loop
// kept from ending.)
TEST_F(MsgBoxTest, ABoxThatOpensWhileAWindowIsBusyTakesItsKey)
{
    EntryWindow next;
    next.window.hide();
    EntryWindow busy;
    ASSERT_TRUE(testsupport::waitForWindowActive(&busy.window));
    holdKeysWhileBusy(&busy.window, true);
    press(&busy.window, Qt::Key_A);
    QObject watchdog;
    QTimer::singleShot(testsupport::generousDeadlineMs / 2, &watchdog, closeModalsLeftWaiting);
    MsgBoxScript boxes;
    boxes.answerInTheBox([](QMessageBox *box) { press(box, Qt::Key_N); });
    EXPECT_EQ(
        msgBox(QStringLiteral("The list could not be read. Try again?"), vbYesNo | vbQuestion),
        vbNo);
    holdKeysWhileBusy(&busy.window, false);
    busy.window.hide();
    next.bringForward();
    EXPECT_TRUE(testsupport::waitUntil([&] { return next.entry->text() == "a"; }))
        << next.entry->text().toStdString();
    EXPECT_TRUE(busy.entry->text().isEmpty());
}
