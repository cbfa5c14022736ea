#include "platform/widgets/dialog_keys.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"
#include "support/waiting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace widgets;

namespace {

// A window with two boxes and two buttons, logging its life cycle and key events.
class frmSample : public Window
{
    Q_OBJECT
public:
    frmSample() : Window(WindowKind::TopLevel) { }

    QLineEdit *txtName = nullptr;
    QLineEdit *txtCode = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Public values: they survive an unload.
    QString pickedName;
    // The work its activate step does (as reading a list again), done by hand.
    void doActivateWork() { activationStepDone(); }
    int initCount = 0;
    int loadCount = 0;
    int activateCount = 0;
    int unloadCount = 0;
    bool refuseUnload = false;
    bool zeroKeyDown = false;
    bool focusOnLoad = false;
    int leaveAsked = 0; // the leave question, as a window holding unsaved lines asks it
    bool stayOnLeave = false;
    QStringList log;

protected:
    void onInitialize() override { ++initCount; }
    void onLoad() override
    {
        ++loadCount;
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(QStringLiteral("design"), this);
        txtCode = new QLineEdit(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
        for (QWidget *w : {static_cast<QWidget *>(txtName), static_cast<QWidget *>(txtCode),
                           static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdCancel)})
            layout->addWidget(w);
        if (focusOnLoad)
            txtCode->setFocus(); // where its first value goes
        connect(cmdOK, &QPushButton::clicked, this, [this] { log << QStringLiteral("OK"); });
        connect(cmdCancel, &QPushButton::clicked, this,
                [this] { log << QStringLiteral("Cancel"); });
    }
    void onActivate() override { ++activateCount; }
    void onUnload(bool &cancel) override
    {
        cancel = refuseUnload;
        if (!cancel)
            ++unloadCount;
    }
    bool confirmLeave() override
    {
        ++leaveAsked;
        return !stayOnLeave;
    }
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers) override
    {
        log << QStringLiteral("form down %1").arg(keyCode);
        if (zeroKeyDown)
            keyCode = 0;
    }
    void onKeyPress(int &keyAscii) override
    {
        log << QStringLiteral("form press %1").arg(keyAscii);
        if (keyAscii == '\'')
            keyAscii = 0;
        else
            keyAscii = QChar(keyAscii).toUpper().unicode();
    }
};

// A dialog with a box, a default button (not the first), another button and a closing one.
class frmKeys : public Window
{
    Q_OBJECT
public:
    frmKeys() : Window(WindowKind::Dialog) { }

    QLineEdit *txtName = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QStringList log;
    bool withClose = true;

protected:
    void onLoad() override
    {
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        layout->addWidget(txtName);
        const auto button = [&](const QString &caption) {
            auto *b = new QPushButton(caption, this);
            layout->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, caption] { log << caption; });
            return b;
        };
        // Left as Qt makes it, the first button becomes the dialog's own default when it shows.
        cmdPrint = button(QStringLiteral("&Print"));
        cmdSave = button(QStringLiteral("&Save"));
        cmdSave->setAutoDefault(false); // as the windows build theirs
        setDefaultButton(cmdSave);
        if (withClose)
            cmdClose = button(QStringLiteral("&Close"));
    }
};

class frmOther : public Window
{
    Q_OBJECT
public:
    frmOther() : Window(WindowKind::Dialog) { }
};

// Keeps its box across unloads and empties it on every load.
class frmKept : public Window
{
    Q_OBJECT
public:
    frmKept() : Window(WindowKind::Dialog) { keepControlsAcrossUnloads(); }
    QLineEdit *txtCode = nullptr;
    int builds = 0;

protected:
    void onLoad() override
    {
        if (!txtCode) {
            ++builds;
            txtCode = new QLineEdit(this);
        }
        txtCode->setText(QString());
    }
};

// Kept loaded between openings (hidden, not unloaded), yet starting each opening as the first.
class frmFresh : public Window
{
    Q_OBJECT
public:
    frmFresh() : Window(WindowKind::TopLevel) { startEachOpeningAfresh(); }
    QLineEdit *txtSearch = nullptr;
    QTableWidget *grdFound = nullptr;
    int loadCount = 0;
    int unloadCount = 0;

protected:
    void onLoad() override
    {
        ++loadCount;
        auto *layout = new QVBoxLayout(this);
        txtSearch = new QLineEdit(this);
        grdFound = new QTableWidget(0, 1, this);
        layout->addWidget(txtSearch);
        layout->addWidget(grdFound);
        txtSearch->setFocus();
    }
    void onUnload(bool &) override { ++unloadCount; }
};

class frmThird : public Window
{
    Q_OBJECT
public:
    frmThird() : Window(WindowKind::Dialog) { }
};

// A fixed-border dialog that asks to be maximised when it loads.
class frmFixedMaximised : public Window
{
    Q_OBJECT
public:
    frmFixedMaximised() : Window(WindowKind::TopLevel, FixedBorder) { }

protected:
    void onLoad() override
    {
        resize(300, 200);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
};

class frmFixed : public Window
{
    Q_OBJECT
public:
    frmFixed() : Window(WindowKind::TopLevel, FixedBorder) { }

protected:
    void onLoad() override { resize(300, 200); }
};

// Watches its list's viewport, as the lists whose tool tip is the note under the mouse do.
class frmWatching : public Window
{
    Q_OBJECT
public:
    frmWatching() : Window(WindowKind::TopLevel) { }
    QTableWidget *grdList = nullptr;
    QList<QObject *> seen; // the objects whose events reached its filter

protected:
    void onLoad() override
    {
        grdList = new QTableWidget(this);
        grdList->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen << watched;
        return Window::eventFilter(watched, event);
    }
};

// A window without a task-bar entry, owned by another.
class frmOwned : public Window
{
    Q_OBJECT
public:
    frmOwned() : Window(WindowKind::Dialog, NoTaskbar) { }
};

// Placed as each case of the placement test asks.
class frmPlaced : public Window
{
    Q_OBJECT
public:
    frmPlaced() : Window(WindowKind::TopLevel) { }
    QSize design;

protected:
    void onLoad() override { resize(design); }
};

// The program's main window: the frame shown and asked to be active, its MDI area given to the
// windows as theirs. Going, it takes the area back and deletes what the windows left.
struct ActiveMdiFrame
{
    QMainWindow frame;
    QMdiArea *area = new QMdiArea(&frame);

    ActiveMdiFrame()
    {
        frame.setCentralWidget(area);
        frame.resize(800, 600);
        frame.show();
        frame.activateWindow();
        Window::setMdiArea(area);
    }
    ~ActiveMdiFrame()
    {
        Window::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ActiveMdiFrame(const ActiveMdiFrame &) = delete;
    ActiveMdiFrame &operator=(const ActiveMdiFrame &) = delete;
};

class WindowModelTest : public ::testing::Test
{
protected:
    void SetUp() override { installGTestScriptFailureHandler(); }
    void TearDown() override { windows::destroyAll(); }

    // Shows the sample window, makes it the active window and focuses a control.
    frmSample &shown(QWidget *(*focus)(frmSample &) = nullptr)
    {
        frmSample &w = instance<frmSample>();
        w.showWindow();
        w.activateWindow();
        EXPECT_TRUE(testsupport::waitForWindowActive(&w));
        if (focus)
            focus(w)->setFocus();
        return w;
    }
};

QWidget *nameBox(frmSample &w)
{
    return w.txtName;
}

} // namespace

TEST_F(WindowModelTest, OneInstancePerClassReachedByName)
{
    frmSample &a = instance<frmSample>();
    EXPECT_EQ(&a, &instance<frmSample>());
    EXPECT_EQ(a.initCount, 1);
    EXPECT_FALSE(a.isLoaded());
    EXPECT_EQ(windows::find(QStringLiteral("frmSample")), &a);
    EXPECT_EQ(windows::find(QStringLiteral("frmOther")), nullptr);
    EXPECT_EQ(&loaded<frmSample>(), &a); // a first reference to a control loads it
    EXPECT_TRUE(a.isLoaded());
    EXPECT_EQ(a.loadCount, 1);
    EXPECT_FALSE(a.isVisible());
}

TEST_F(WindowModelTest, UnloadDiscardsControlsAndKeepsPublicValues)
{
    frmSample &w = shown();
    EXPECT_EQ(w.loadCount, 1);
    EXPECT_TRUE(w.isVisible());
    w.txtName->setText(QStringLiteral("typed"));
    w.pickedName = QStringLiteral("SANTOS, ANA");

    EXPECT_TRUE(w.unload());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.unloadCount, 1);
    EXPECT_TRUE(w.findChildren<QLineEdit *>().isEmpty());
    EXPECT_EQ(w.pickedName, QStringLiteral("SANTOS, ANA"));
    EXPECT_TRUE(windows::loadedWindows().isEmpty());

    w.showWindow(); // from design state again, initialised only once
    EXPECT_EQ(w.loadCount, 2);
    EXPECT_EQ(w.initCount, 1);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("design"));
    EXPECT_EQ(w.findChildren<QLineEdit *>().size(), 2);
}

TEST_F(WindowModelTest, RefusedUnloadKeepsTheWindowAndUnloadAllGoesLastFirst)
{
    frmSample &w = shown();
    w.refuseUnload = true;
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.isLoaded());
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(w.isVisible());

    w.refuseUnload = false;
    QStringList order;
    frmOther &other = loaded<frmOther>();
    QObject::connect(&w, &Window::didUnload, [&order] { order << QStringLiteral("frmSample"); });
    QObject::connect(&other, &Window::didUnload, [&order] { order << QStringLiteral("frmOther"); });
    windows::unloadAll();
    EXPECT_EQ(order, QStringList({QStringLiteral("frmOther"), QStringLiteral("frmSample")}));
}

TEST_F(WindowModelTest, ActivatesOnShowAndAgainAfterAModalChildCloses)
{
    frmSample &w = shown();
    EXPECT_EQ(w.activateCount, 1);
    EXPECT_EQ(Window::activeWindow(), &w);

    ModalScript modal;
    modal.then([](QDialog *d) { d->accept(); });
    EXPECT_EQ(instance<frmOther>().showModal(), QDialog::Accepted);
    EXPECT_EQ(modal.shownDialogs(), QStringList({QStringLiteral("frmOther")}));
    EXPECT_EQ(w.activateCount, 2);
    EXPECT_EQ(Window::activeWindow(), &w);

    MsgBoxScript boxes;
    boxes.answer(vbOK);
    msgBox(QStringLiteral("A plain box is no window"));
    EXPECT_EQ(w.activateCount, 2);
}

TEST_F(WindowModelTest, HeldActivationsRunTheStepOnceAfterTheBodyUnlessItWasDoneSince)
{
    frmSample &w = shown();
    ModalScript modal;
    const auto closeADialog = [&modal] {
        modal.then([](QDialog *d) { d->accept(); });
        instance<frmOther>().showModal();
    };
    w.withActivationsHeld([&] {
        closeADialog();
        closeADialog();
        EXPECT_EQ(w.activateCount, 1) << "held while the body runs";
        EXPECT_EQ(Window::activeWindow(), &w);
    });
    EXPECT_EQ(w.activateCount, 2) << "once for both";

    w.withActivationsHeld([&] {
        closeADialog();
        w.doActivateWork();
    });
    EXPECT_EQ(w.activateCount, 2) << "done since the last activation";
    w.withActivationsHeld([&] {
        w.doActivateWork();
        closeADialog();
    });
    EXPECT_EQ(w.activateCount, 3) << "an activation after the work still runs the step";
    w.withActivationsHeld([] {});
    EXPECT_EQ(w.activateCount, 3) << "nothing came";

    EXPECT_THROW(w.withActivationsHeld([&] {
        closeADialog();
        throw std::runtime_error("failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(w.activateCount, 3) << "dropped with the failure";
    closeADialog();
    EXPECT_EQ(w.activateCount, 4) << "no longer held";
}

TEST_F(WindowModelTest, AWindowKeepingItsControlsUnloadsAsAnyOtherAndBuildsThemOnce)
{
    frmKept &w = loaded<frmKept>();
    QLineEdit *box = w.txtCode;
    w.show();
    box->setText(QStringLiteral("typed"));
    EXPECT_TRUE(w.unload());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(windows::loadedWindows().isEmpty());

    w.load();
    EXPECT_EQ(w.txtCode, box);
    EXPECT_EQ(w.builds, 1);
    EXPECT_EQ(box->text(), QString());
}

// Hidden and shown again, a window that starts each opening afresh has its controls made anew
// with the keyboard where its load put it, and is not unloaded; any other keeps what it showed.
TEST_F(WindowModelTest, AWindowKeptLoadedOpensAgainAsItFirstOpenedWhenItAsks)
{
    frmFresh &w = instance<frmFresh>();
    w.showWindow();
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&w));
    QPointer<QLineEdit> first = w.txtSearch;
    QTest::keyClicks(w.txtSearch, QStringLiteral("SANTOS"));
    w.grdFound->setRowCount(1);
    w.grdFound->setFocus(); // the search went to its list
    w.hide();
    EXPECT_TRUE(w.isLoaded());

    w.showWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !first; })) << "the old box stays";
    EXPECT_EQ(w.loadCount, 2);
    EXPECT_EQ(w.unloadCount, 0);
    EXPECT_EQ(w.grdFound->rowCount(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::focusWidget() == w.txtSearch; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("AGUILAR"));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("AGUILAR"));

    frmSample &other = shown(nameBox);
    other.txtCode->setText(QStringLiteral("kept"));
    other.hide();
    other.showWindow();
    EXPECT_EQ(other.loadCount, 1);
    EXPECT_EQ(other.txtCode->text(), QStringLiteral("kept"));
    w.unload();
    other.unload();

    // A child of the frame minimised and brought back is the same opening.
    ActiveMdiFrame mdi;
    w.setKind(WindowKind::MdiChild);
    w.showWindow();
    w.txtSearch->setText(QStringLiteral("SANTOS"));
    w.subWindow()->showMinimized();
    testsupport::settle();
    w.showWindow();
    testsupport::settle();
    EXPECT_EQ(w.loadCount, 3);
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("SANTOS"));
    w.unload();
}

TEST_F(WindowModelTest, FixedBorderKeepsItsSizeUnlessTheWindowIsMaximised)
{
    frmFixed &fixed = instance<frmFixed>();
    fixed.showWindow();
    EXPECT_EQ(fixed.size(), QSize(300, 200));
    EXPECT_EQ(fixed.minimumSize(), fixed.maximumSize());

    frmFixedMaximised &maximised = instance<frmFixedMaximised>();
    maximised.showWindow();
    EXPECT_TRUE(maximised.isMaximized());
    // A window manager keeps a window within its maximum size, so a fixed size would hold a
    // maximised window at its design size on a real display.
    EXPECT_EQ(maximised.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(WindowModelTest, MdiChildIsMaximisedInTheFrameAndLeavesItOnUnload)
{
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(800, 600);
    frame.show();
    Window::setMdiArea(area);

    frmSample &w = instance<frmSample>();
    w.setKind(WindowKind::MdiChild);
    w.setStyles(NotMovable);
    w.showWindow();
    ASSERT_NE(w.subWindow(), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(w.subWindow()->isMaximized());
    EXPECT_EQ(w.activateCount, 1);

    w.unload();
    EXPECT_EQ(w.subWindow(), nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(w.parentWidget(), nullptr);

    // Shown again after an unload, it shows its controls again (not an empty frame).
    w.showWindow();
    ASSERT_NE(w.subWindow(), nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.txtName->isVisible());

    // A second child over it; when that one leaves, the first is active and maximised again.
    frmOther &other = instance<frmOther>();
    other.setKind(WindowKind::MdiChild);
    w.subWindow()->showNormal();
    other.showWindow();
    ASSERT_EQ(area->activeSubWindow(), other.subWindow());
    other.unload();
    EXPECT_EQ(area->activeSubWindow(), w.subWindow());
    EXPECT_TRUE(w.subWindow()->isMaximized());

    // A newer child over it keeps the front once queued events have run: the first, un-maximised
    // by the area, waits to be activated before it maximises again (a slip's viewer over the
    // window that printed it).
    other.setKind(WindowKind::MdiChild);
    other.showWindow();
    testsupport::settle();
    EXPECT_EQ(area->activeSubWindow(), other.subWindow());
    other.unload();
    testsupport::settle();
    EXPECT_EQ(area->activeSubWindow(), w.subWindow());
    EXPECT_TRUE(w.subWindow()->isMaximized());

    // Three children: when the newest leaves, the one used before it comes to the front, not
    // the oldest (a form closed over the workspace gives the workspace back).
    other.setKind(WindowKind::MdiChild);
    other.showWindow();
    frmThird &third = instance<frmThird>();
    third.setKind(WindowKind::MdiChild);
    third.showWindow();
    ASSERT_EQ(area->activeSubWindow(), third.subWindow());
    third.unload();
    EXPECT_EQ(area->activeSubWindow(), other.subWindow());
    other.unload();

    w.unload();
    Window::setMdiArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A child that puts the focus where its first value goes as it loads has it there each time it
// opens, the first time and every later one, also when a child closed over it (a slip's viewer
// closed with Ctrl+F4).
TEST_F(WindowModelTest, AChildOpenedAgainHasTheFocusWhereItsLoadPutIt)
{
    ActiveMdiFrame mdi;
    QMainWindow &frame = mdi.frame;
    QMdiArea *area = mdi.area;
    ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
    frmOther &under = instance<frmOther>(); // the workspace it is opened from
    under.setKind(WindowKind::MdiChild);
    under.showWindow();

    frmSample &w = instance<frmSample>();
    w.setKind(WindowKind::MdiChild);
    w.focusOnLoad = true;
    for (const char *opening : {"first", "second", "third"}) {
        SCOPED_TRACE(opening);
        w.showWindow();
        testsupport::settle();
        EXPECT_EQ(QApplication::focusWidget(), w.txtCode);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(w.txtCode->text(), QStringLiteral("7"));
        w.unload();
        testsupport::settle();
    }

    w.showWindow();
    frmThird &viewer = instance<frmThird>();
    viewer.setKind(WindowKind::MdiChild);
    viewer.showWindow();
    area->closeActiveSubWindow();
    testsupport::settle();
    ASSERT_EQ(area->activeSubWindow(), w.subWindow());
    EXPECT_EQ(QApplication::focusWidget(), w.txtCode);

    w.unload();
    under.unload();
}

// A child shown while a dialog holds the activation (a viewer opened from a prompt) comes to the
// front once the frame is active again, unless the program brought another child forward
// meanwhile: that one, shown last, keeps the front.
TEST_F(WindowModelTest, AChildBroughtForwardWhileTheFrameWaitsKeepsTheFront)
{
    ActiveMdiFrame mdi;
    QMainWindow &frame = mdi.frame;
    QMdiArea *area = mdi.area;
    ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
    frmOther &under = instance<frmOther>(); // the workspace, open all along
    under.setKind(WindowKind::MdiChild);
    under.showWindow();
    frmSample &list = instance<frmSample>(); // a list kept loaded between showings
    list.setKind(WindowKind::MdiChild);
    list.showWindow();
    under.showWindow();
    ASSERT_EQ(area->activeSubWindow(), under.subWindow());

    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another child brought forward" : "nothing else brought forward");
        QDialog prompt;
        prompt.show();
        prompt.activateWindow();
        ASSERT_TRUE(testsupport::waitForWindowActive(&prompt));
        frmThird &viewer = instance<frmThird>();
        viewer.setKind(WindowKind::MdiChild);
        viewer.showWindow();
        if (another)
            list.showWindow();
        prompt.hide();
        frame.activateWindow();
        ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
        testsupport::settle();
        EXPECT_EQ(area->activeSubWindow(), another ? list.subWindow() : viewer.subWindow());
        viewer.unload();
        testsupport::settle();
    }

    list.unload();
    under.unload();
}

// A child that came to the front while the frame was inactive is the one the frame gives back
// after the next dialog over it: the viewer of a report opened from a prompt stays in front of
// the workspace after a message box, with the keyboard in it, also when the box came before the
// viewer had the front.
TEST_F(WindowModelTest, AChildThatCameForwardWhileTheFrameWasInactiveStaysInFrontAfterADialog)
{
    for (const bool boxAtOnce : {false, true}) {
        SCOPED_TRACE(boxAtOnce ? "a box at once" : "a box later");
        ActiveMdiFrame mdi;
        QMainWindow &frame = mdi.frame;
        QMdiArea *area = mdi.area;
        ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
        frmKept &under = instance<frmKept>(); // the workspace, its box holding the keyboard
        under.setKind(WindowKind::MdiChild);
        under.showWindow();
        under.txtCode->setFocus();
        testsupport::settle();
        ASSERT_EQ(QApplication::focusWidget(), under.txtCode);

        QDialog prompt;
        prompt.show();
        prompt.activateWindow();
        ASSERT_TRUE(testsupport::waitForWindowActive(&prompt));
        frmSample &viewer = instance<frmSample>();
        viewer.setKind(WindowKind::MdiChild);
        viewer.focusOnLoad = true;
        viewer.showWindow();
        prompt.hide();
        QDialog box;
        if (boxAtOnce) {
            // The frame is active for a moment only: the box takes the activation before the work
            // the frame's activation queued has run.
            QApplication::setActiveWindow(&frame);
            box.show();
            QApplication::setActiveWindow(&box);
            testsupport::settle();
        } else {
            frame.activateWindow();
            ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
            testsupport::settle();
            ASSERT_EQ(area->activeSubWindow(), viewer.subWindow());
            box.show();
            box.activateWindow();
            ASSERT_TRUE(testsupport::waitForWindowActive(&box));
        }
        box.hide();
        frame.activateWindow();
        ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
        testsupport::settle();
        EXPECT_EQ(area->activeSubWindow(), viewer.subWindow());
        EXPECT_EQ(QApplication::focusWidget(), viewer.txtCode);

        viewer.unload();
        under.unload();
    }
}

// The main menu bar also claims Alt+letter (even for hidden entries); an MDI child's own
// access key wins, and the letter does not reach the box with the focus.
TEST_F(WindowModelTest, MdiChildAccessKeyComesBeforeTheMainMenu)
{
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    QMenu *menu = frame.menuBar()->addMenu(QStringLiteral("&Build"));
    menu->menuAction()->setVisible(false);
    frame.resize(800, 600);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
    Window::setMdiArea(area);

    frmSample &w = instance<frmSample>();
    w.setKind(WindowKind::MdiChild);
    w.showWindow();
    w.cmdOK->setText(QStringLiteral("&Back"));
    int clicks = 0;
    QObject::connect(w.cmdOK, &QPushButton::clicked, [&clicks] { ++clicks; });
    w.txtName->setFocus();
    const QString before = w.txtName->text();
    QTest::keyClick(w.txtName, Qt::Key_B, Qt::AltModifier);
    // The button's click is animated: it comes a moment later.
    EXPECT_TRUE(testsupport::waitUntil([&clicks] { return clicks > 0; }));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.txtName->text(), before);

    w.unload();
    Window::setMdiArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The frame gets the activation back after a message box: the control the window put the focus
// on while the box was up has it, not the one that had it before the box (a refused entry
// sends the focus to another box).
TEST_F(WindowModelTest, FocusSetWhileADialogIsUpHoldsWhenTheFrameIsActiveAgain)
{
    ActiveMdiFrame mdi;
    QMainWindow &frame = mdi.frame;
    ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
    frmSample &w = instance<frmSample>();
    w.setKind(WindowKind::MdiChild);
    w.showWindow();
    w.txtCode->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.txtCode);

    QDialog box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&box));
    w.txtName->setFocus();
    box.hide();
    frame.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
    EXPECT_EQ(QApplication::focusWidget(), w.txtName);

    w.unload();
}

// Qt asks a window (and, for an MDI child, the main frame) for its remembered focus widget at
// the next activation change, even after the window has gone; a discarded control must not be
// remembered anywhere, or that activation reaches a deleted widget.
TEST_F(WindowModelTest, UnloadLeavesNoRememberedFocusOnADiscardedControl)
{
    frmSample &w = shown([](frmSample &s) -> QWidget * { return s.txtCode; });
    QWidget *control = w.txtCode;
    ASSERT_EQ(w.focusWidget(), control);
    QWidget elsewhere; // the focus moves to another window first, as a window manager does
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&elsewhere));
    ASSERT_EQ(w.focusWidget(), control);

    EXPECT_TRUE(w.unload());
    EXPECT_EQ(w.focusWidget(), nullptr);

    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    Window::setMdiArea(area);
    w.setKind(WindowKind::MdiChild);
    w.showWindow();
    frame.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&frame));
    w.txtName->setFocus();
    control = w.txtName;
    ASSERT_EQ(frame.focusWidget(), control);

    w.unload();
    EXPECT_NE(frame.focusWidget(), control);
    Window::setMdiArea(nullptr);
}

// A handler may unload its own window: the controls stay alive (and no window of their own)
// until the event being delivered is over.
TEST_F(WindowModelTest, ControlsUnloadedFromTheirOwnClickGoLater)
{
    frmSample &w = shown();
    QPointer<QPushButton> button = w.cmdOK;
    bool aliveAfterUnload = false;
    QObject::connect(w.cmdOK, &QPushButton::clicked, &w, [&] {
        w.unload();
        aliveAfterUnload = button && !button->isWindow() && !button->isVisible();
    });
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(aliveAfterUnload);
    EXPECT_TRUE(w.findChildren<QPushButton *>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST_F(WindowModelTest, TwipsAndBgrColours)
{
    struct Case
    {
        int twips;
        int pixels;
    };
    for (const Case &c : {Case {0, 0}, Case {1, 0}, Case {15, 1}, Case {1000, 67}, Case {1440, 96}})
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(pixelsToTwips(96), 1440);
    EXPECT_EQ(twipsRect(150, 300, 1500, 15), QRect(10, 20, 100, 1));

    EXPECT_EQ(bgr(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(bgr(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(bgr(0x00FEE2C5), QColor(197, 226, 254));
    EXPECT_EQ(toBgr(QColor(197, 226, 254)), 0x00FEE2C5u);
    EXPECT_EQ(bgr(0x8000000F), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(bgr(0x80000008), QApplication::palette().color(QPalette::Text));
}

TEST_F(WindowModelTest, KeyPreviewSeesKeysFirstInTheClassicOrder)
{
    frmSample &w = shown(nameBox);
    w.setKeyPreview(true);
    w.txtName->clear();
    ControlEvents *box = ControlEvents::of(w.txtName);
    QObject::connect(box, &ControlEvents::keyDown, [&w](int &k, Qt::KeyboardModifiers) {
        w.log << QStringLiteral("box down %1").arg(k);
    });
    QObject::connect(box, &ControlEvents::keyPress,
                     [&w](int &a) { w.log << QStringLiteral("box press %1").arg(a); });

    QTest::keyClick(w.txtName, Qt::Key_A);
    EXPECT_EQ(w.log,
              QStringList({QStringLiteral("form down %1").arg(int(Qt::Key_A)),
                           QStringLiteral("box down %1").arg(int(Qt::Key_A)),
                           QStringLiteral("form press 97"), QStringLiteral("box press 65")}));
    EXPECT_EQ(w.txtName->text(), QStringLiteral("A")); // upper-cased by the window

    QTest::keyClick(w.txtName, Qt::Key_Apostrophe);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("A")); // discarded

    // A key code set to 0 keeps the key from the box, but the typed character still arrives.
    w.log.clear();
    w.zeroKeyDown = true;
    QTest::keyClick(w.txtName, Qt::Key_B);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("AB"));
    EXPECT_FALSE(w.log.join(u',').contains(QStringLiteral("box down")));
    w.txtName->setCursorPosition(2);
    QTest::keyClick(w.txtName, Qt::Key_Backspace); // its key-down is gone, its character is not
    EXPECT_EQ(w.txtName->text(), QStringLiteral("A"));
    QTest::keyClick(w.txtName, Qt::Key_Home);
    EXPECT_EQ(w.txtName->cursorPosition(), 1); // a navigation key without a character is gone
}

TEST_F(WindowModelTest, PastedAndDroppedTextPassesTheSameFilters)
{
    frmSample &w = shown(nameBox);
    w.setKeyPreview(true);
    w.txtName->clear();
    QApplication::clipboard()->setText(QStringLiteral("o'neil\r\nann"));
    QTest::keySequence(w.txtName, QKeySequence::Paste);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("ONEILANN"));

    // A box of a window without key preview uses its own filter only.
    w.setKeyPreview(false);
    QObject::connect(ControlEvents::of(w.txtCode), &ControlEvents::keyPress, [](int &a) {
        if (!QChar(a).isDigit())
            a = 0;
    });
    w.txtCode->setText(QStringLiteral("0"));
    insertFiltered(w.txtCode, QStringLiteral("12-3a4")); // as a drop inserts
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("01234"));
}

// A box at its length limit takes no more typed or pasted characters and says so; text the
// program sets is left whole.
TEST_F(WindowModelTest, ALengthLimitStopsTypingAndPastingAndSaysSo)
{
    frmSample &w = shown(nameBox);
    w.setKeyPreview(true);
    const QString sign = lengthLimitText(5);
    EXPECT_EQ(sign, QStringLiteral("At most 5 characters."));
    limitLength(w.txtName, 5);
    w.txtName->clear();
    QTest::keyClicks(w.txtName, QStringLiteral("abcd"));
    EXPECT_FALSE(QToolTip::isVisible()) << "no sign before the limit";
    QTest::keyClicks(w.txtName, QStringLiteral("efg"));
    EXPECT_EQ(w.txtName->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(QToolTip::text(), sign);
    QToolTip::hideText();
    w.txtName->setText(QStringLiteral("AB"));
    insertFiltered(w.txtName, QStringLiteral("cdefg"));
    EXPECT_EQ(w.txtName->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(QToolTip::text(), sign);
    QToolTip::hideText();

    auto *notes = new QPlainTextEdit(&w);
    notes->show();
    limitLength(notes, 5);
    EXPECT_EQ(lengthLimit(notes), 5);
    notes->setPlainText(QStringLiteral("A STORED TEXT"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("A STORED TEXT")) << "set by the program";
    notes->clear();
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("ab"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("cdef"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("AB\nCD"));
    EXPECT_EQ(QToolTip::text(), sign);
    QToolTip::hideText();
    notes->selectAll();
    insertFiltered(notes, QStringLiteral("vwxyz!"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("VWXYZ"));
    EXPECT_EQ(QToolTip::text(), sign);
}

// Paste from a box's own menu is Ctrl+V: cut at the limit with the notice, in a line box and in
// a multi-line box, also in a window whose keys no handler sees. The notice comes once the menu
// has closed (shown while it was open, the closing hid it).
TEST_F(WindowModelTest, APasteFromTheMenuStopsAtTheLimitWithTheNotice)
{
    frmSample &w = shown(nameBox);
    w.setKeyPreview(false);
    const QString sign = lengthLimitText(5);
    auto *line = new QLineEdit(&w);
    auto *notes = new QPlainTextEdit(&w);
    line->show();
    notes->show();
    limitLength(line, 5);
    limitLength(notes, 5);
    QApplication::clipboard()->setText(QStringLiteral("abcdefg"));
    bool noticeWhileOpen = false;
    const auto pasteFromMenu = [&noticeWhileOpen](QWidget *target) {
        QTimer::singleShot(0, [&noticeWhileOpen] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *action : menu->actions())
                if (action->objectName() == QLatin1String("edit-paste")
                    || action->text().startsWith(QLatin1String("&Paste")))
                    action->trigger();
            noticeWhileOpen = QToolTip::isVisible();
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &menuEvent);
    };
    struct Case
    {
        QWidget *box;
        QWidget *clicked;
        std::function<QString()> text;
    };
    const Case cases[] = {
        {line, line,
         [line] {
             return line->text();
         }},
        {notes, notes->viewport(),
         [notes] {
             return notes->toPlainText();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box->metaObject()->className());
        QToolTip::hideText();
        ASSERT_TRUE(testsupport::waitUntil([] { return !QToolTip::isVisible(); }));
        pasteFromMenu(c.clicked);
        EXPECT_FALSE(noticeWhileOpen);
        EXPECT_EQ(c.text(), QStringLiteral("abcde"));
        EXPECT_TRUE(testsupport::waitUntil([] { return QToolTip::isVisible(); }));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QToolTip::isVisible()) << "still shown after the menu's closing";
        EXPECT_EQ(QToolTip::text(), sign);
        // Ctrl+V the same.
        QToolTip::hideText();
        c.box->setFocus();
        QTest::keySequence(c.box, QKeySequence::SelectAll);
        QTest::keySequence(c.box, QKeySequence::Paste);
        EXPECT_EQ(c.text(), QStringLiteral("abcde"));
        EXPECT_EQ(QToolTip::text(), sign);
    }
}

TEST_F(WindowModelTest, EnterActsAsTabAndEscapeClicksTheCancelButton)
{
    frmSample &w = shown(nameBox);
    w.setEnterAsTab(true);
    w.setCancelButton(w.cmdCancel);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCode);
    QTest::keyClick(w.txtCode, Qt::Key_Escape);
    EXPECT_EQ(w.log, QStringList({QStringLiteral("Cancel")}));

    // A handler that takes Enter itself (sets it to 0) keeps the focus where it is.
    QObject::connect(ControlEvents::of(w.txtCode), &ControlEvents::keyPress, [](int &a) {
        if (a == 13)
            a = 0;
    });
    QTest::keyClick(w.txtCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCode);
}

// A list opens on the value its box shows, however the value came there, and the keys that give
// the highlighted item to the box keep it: an editable list opened on its current item (the
// first, when the value was written into the box), and Enter put that item in the box. A value
// no item equals highlights none, and those keys close the list and keep the value. The key
// is the list's alone: it once went on to the window under it as well (here Enter as Tab).
TEST_F(WindowModelTest, AListOpensOnTheValueItShowsAndEnterKeepsIt)
{
    struct Case
    {
        const char *name;
        bool editable;
        int current;
        const char *written; // put into the box after the current item was chosen, if any
        int highlighted; // -1: none
        QList<QKeyCombination> keys;
        QString kept;
    };
    const QList<QKeyCombination> enter {Qt::Key_Return};
    const QList<QKeyCombination> downEnter {Qt::Key_Down, Qt::Key_Return};
    const QList<QKeyCombination> f4 {Qt::Key_F4};
    const QList<QKeyCombination> altDown {Qt::AltModifier | Qt::Key_Down};
    const QList<QKeyCombination> altUp {Qt::AltModifier | Qt::Key_Up};
    const Case cases[] = {
        {"a value written into the box", true, 0, "Minor", 2, enter, "Minor"},
        {"Down moves on from it", true, 0, "Minor", 2, downEnter, "NSVD"},
        {"the current item", true, 1, nullptr, 1, enter, "Medium"},
        {"another case equals no item", true, 0, "minor", -1, enter, "minor"},
        {"an empty box", true, 0, "", -1, enter, ""},
        {"Down from none goes to the first", true, 2, "Surgery", -1, downEnter, "Major"},
        {"F4", true, 2, "Surgery", -1, f4, "Surgery"},
        {"Alt+Down", true, 2, "Surgery", -1, altDown, "Surgery"},
        {"Alt+Up", true, 2, "Surgery", -1, altUp, "Surgery"},
        {"a list that is not editable", false, 3, nullptr, 3, enter, "NSVD"},
        {"nothing chosen in one", false, -1, nullptr, -1, enter, ""},
    };
    frmSample &w = shown();
    w.setEnterAsTab(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *list = new QComboBox(&w);
        w.layout()->addWidget(list);
        list->setEditable(c.editable);
        list->addItems({QStringLiteral("Major"), QStringLiteral("Medium"), QStringLiteral("Minor"),
                        QStringLiteral("NSVD")});
        list->setCurrentIndex(c.current);
        if (c.written)
            list->setEditText(QString::fromLatin1(c.written));
        list->show();
        list->setFocus();
        list->showPopup();
        QWidget *popup = list->view()->window();
        ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isVisible(); }));
        EXPECT_EQ(list->view()->currentIndex().row(), c.highlighted);
        for (const QKeyCombination key : c.keys)
            QTest::keyClick(popup->windowHandle(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(testsupport::waitUntil([&] { return !popup->isVisible(); }))
            << "the list stays open";
        EXPECT_TRUE(testsupport::settle());
        EXPECT_EQ(list->currentText(), c.kept);
        // The window's own: the offscreen platform gives the keyboard back to no window.
        QWidget *focus = w.focusWidget();
        EXPECT_TRUE(focus == list || list->isAncestorOf(focus)) << "the key went on";
        delete list;
    }
}

TEST_F(WindowModelTest, DialogsTakeEnterForTheirButtonAndEscapeForTheirCancel)
{
    frmKeys &w = instance<frmKeys>();
    w.show(); // shown modeless: the keys are the same
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&w));

    w.txtName->setFocus();
    QTest::keyClick(w.txtName, Qt::Key_Return); // the box takes no Enter: the default button
    w.cmdPrint->setFocus();
    QTest::keyClick(w.cmdPrint, Qt::Key_Enter); // a button with the focus: that button
    w.cmdSave->setFocus();
    QTest::keyClick(w.cmdSave, Qt::Key_Return); // also one that takes no Enter of its own
    w.txtName->setFocus();
    QTest::keyClick(w.txtName, Qt::Key_Escape); // the button that closes
    EXPECT_EQ(w.log, QStringList({"&Save", "&Print", "&Save", "&Close"}));
    EXPECT_EQ(escapeButton(w), w.cmdClose);

    // Without a closing button, Escape closes the dialog as its close box does...
    w.unload();
    w.withClose = false;
    w.show(); // shown modeless: the keys are the same
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&w));
    QTest::keyClick(w.txtName, Qt::Key_Escape);
    EXPECT_FALSE(w.isLoaded());
    // ... unless it has no close box: then nothing leaves it but its own buttons.
    w.setStyles(NoControlBox);
    w.show(); // shown modeless: the keys are the same
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&w));
    QTest::keyClick(w.txtName, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());

    // A window that is no dialog keeps Escape for its controls.
    frmSample &sample = shown(nameBox);
    sample.cmdCancel->setText(QStringLiteral("&Close"));
    QTest::keyClick(sample.txtName, Qt::Key_Escape);
    EXPECT_FALSE(sample.log.contains(QStringLiteral("Cancel")));
    EXPECT_TRUE(sample.isVisible());
}

// A window of its own standing over a window (a message box over the window in front) has its
// own keys: the window under it previews none of them, and its cancel button is not clicked
// (Escape on the window's leave question asked the question again, once per Escape).
TEST_F(WindowModelTest, AWindowOverAnotherKeepsItsKeysFromIt)
{
    frmSample &w = shown(nameBox);
    w.setKeyPreview(true);
    w.setCancelButton(w.cmdCancel);
    QDialog box(&w);
    auto *answer = new QPushButton(QStringLiteral("No"), &box);
    auto *note = new QLineEdit(&box);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&box));
    answer->setFocus();
    w.log.clear();
    QTest::keyClick(note, Qt::Key_A);
    QTest::keyClick(answer, Qt::Key_Escape);
    EXPECT_TRUE(w.log.isEmpty()) << w.log.join(u',').toStdString();
    EXPECT_EQ(note->text(), QStringLiteral("a")) << "not upper-cased by the window under it";
}

// Alt with a letter is an access key: no box types it, whether or not a control claims it. Tab
// leaves a multi-line box as it leaves any other control.
TEST_F(WindowModelTest, NoBoxTypesAnAccessKeyAndTabLeavesAMultiLineBox)
{
    frmSample &w = shown();
    auto *remarks = new QPlainTextEdit(&w);
    w.layout()->addWidget(remarks);
    QWidget::setTabOrder(w.txtCode, remarks);
    QWidget::setTabOrder(remarks, w.cmdOK);
    remarks->setFocus();
    w.cmdOK->setText(QStringLiteral("&Enter"));
    QTest::keyClick(remarks, Qt::Key_Q, Qt::AltModifier); // claimed by nothing
    QTest::keyClick(remarks, Qt::Key_E, Qt::AltModifier);
    // The button's click is animated: it comes a moment later.
    EXPECT_TRUE(testsupport::waitUntil([&w] { return !w.log.isEmpty(); }));
    EXPECT_EQ(remarks->toPlainText(), QString());
    EXPECT_EQ(w.log, QStringList({QStringLiteral("OK")}));
    w.txtName->setFocus();
    QTest::keyClick(w.txtName, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(w.txtName->text(), QStringLiteral("design"));

    remarks->setFocus();
    QTest::keyClick(remarks, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdOK);
    EXPECT_EQ(remarks->toPlainText(), QString());
    remarks->setFocus();
    QTest::keyClick(remarks, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCode);
}

// The close box (and Ctrl+F4, which closes the child) asks what leaving asks, and so does
// leave(); the program's own unload and the program ending ask nothing.
TEST_F(WindowModelTest, EveryWayOutAPersonTakesAsksWhatLeavingAsks)
{
    frmSample &w = shown();
    w.stayOnLeave = true;
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.leave());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.leaveAsked, 2);
    w.stayOnLeave = false;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.leaveAsked, 3);

    shown();
    EXPECT_TRUE(w.unload());
    shown();
    {
        const windows::ClosingUnasked ending;
        EXPECT_TRUE(w.close());
    }
    EXPECT_EQ(w.leaveAsked, 3);
}

TEST_F(WindowModelTest, ValidateOnLeaveKeepsTheFocusAndDropsTheClick)
{
    frmSample &w = shown(nameBox);
    w.txtName->clear();
    setCausesValidation(w.cmdCancel, false);
    int validations = 0;
    QObject::connect(ControlEvents::of(w.txtName), &ControlEvents::validate,
                     [&w, &validations](bool &cancel) {
                         ++validations;
                         cancel = w.txtName->text().isEmpty();
                     });

    QTest::keyClick(w.txtName, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.txtName);
    QTest::mouseClick(w.txtCode, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.txtName);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.txtName);
    EXPECT_TRUE(w.log.isEmpty()); // the click on OK did not happen
    EXPECT_EQ(validations, 3);

    QTest::mouseClick(w.cmdCancel, Qt::LeftButton); // exempt: no validation, the click happens
    EXPECT_EQ(w.log, QStringList({QStringLiteral("Cancel")}));
    EXPECT_EQ(validations, 3);

    w.txtName->setFocus();
    w.txtName->setText(QStringLiteral("OK NOW"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdOK);
    EXPECT_EQ(w.log.last(), QStringLiteral("OK"));
    EXPECT_EQ(validations, 4);
}

TEST_F(WindowModelTest, ADiscardedControlsEventsNoLongerReachItsWindow)
{
    frmWatching &w = instance<frmWatching>();
    w.load();
    QPointer<QWidget> viewport = w.grdList->viewport();
    w.unload();
    w.seen.clear();
    // An event for the discarded list (its last ones come while it is being deleted, when the
    // window's members may still point at it half destroyed).
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewport.isNull());
    EXPECT_TRUE(w.seen.isEmpty()) << "the discarded list's events reached the window";
}

TEST_F(WindowModelTest, AModalDialogHasNoMinimiseOrMaximiseButtonAndComesBackWhenMinimised)
{
    struct Case
    {
        Window *window;
        int styles;
        bool closeBox;
    };
    // A dialog, a top-level window shown modally, and a dialog without a control box.
    const Case cases[] = {{&instance<frmOther>(), NoStyle, true},
                          {&instance<frmSample>(), NoStyle, true},
                          {&instance<frmThird>(), NoControlBox, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->setStyles(c.styles);
        ModalScript dialogs;
        dialogs.then([&c](QDialog *dialog) {
            const Qt::WindowFlags flags = dialog->windowFlags();
            EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox);
            // As the window manager's minimise button (which some draw on every window) does.
            dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
            EXPECT_TRUE(testsupport::waitUntil([dialog] { return !dialog->isMinimized(); }))
                << "the program would wait behind it unseen";
            EXPECT_TRUE(dialog->isVisible());
            dialog->reject();
        });
        c.window->showModal();
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// An owned window (no task-bar entry) stands over the dialog in front: owned by the main frame,
// the window manager raised the frame with it, over that dialog. It outlives the dialog.
TEST_F(WindowModelTest, AnOwnedWindowStandsOverTheWindowInFront)
{
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    Window::setMdiArea(area);
    frmOther &front = instance<frmOther>();
    QPointer<frmOwned> owned = &instance<frmOwned>();
    QWidget *owner = nullptr;
    ModalScript dialogs;
    dialogs
        .then([&owned](QDialog *dialog) {
            owned->showModal();
            dialog->reject();
        })
        .then([&owner](QDialog *dialog) {
            owner = dialog->parentWidget();
            dialog->reject();
        });
    front.showModal();
    EXPECT_EQ(owner, &front);
    front.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(owned.isNull()) << "it went with the dialog it stood over";
    EXPECT_EQ(owned->parentWidget(), &frame);
    Window::setMdiArea(nullptr);
}

// A window given no place opens centred on the frame, CenterScreen on the screen; one placed by
// its design stays there. Each stays inside the screen, its frame too, and is never wider.
TEST_F(WindowModelTest, WindowsOpenCentredOnTheFrameAndInsideTheScreen)
{
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.setGeometry(100, 80, 500, 300);
    frame.show();
    Window::setMdiArea(area);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QMargins edge = frame.windowHandle()->frameMargins(); // the frame a window gets
    struct Case
    {
        const char *what;
        int styles;
        QSize design;
        QPoint placed; // by the design; (-1, -1) for none
        QRect expected;
    };
    const Case cases[] = {
        {"no place", NoStyle, {200, 100}, {-1, -1}, {250, 180, 200, 100}},
        {"centred on the screen",
         CenterScreen,
         {200, 100},
         {-1, -1},
         QRect(screen.center() - QPoint(99, 49), QSize(200, 100))},
        {"placed by its design", NoStyle, {200, 100}, {6, 6}, {6, 6, 200, 100}},
        {"placed partly off the screen",
         NoStyle,
         {200, 100},
         {screen.right() - 50, 6},
         {screen.right() - edge.right() - 199, 6, 200, 100}},
        {"wider than the screen",
         FixedBorder,
         {screen.width() + 500, 100},
         {-1, -1},
         {screen.left() + edge.left(), 180, screen.width() - edge.left() - edge.right(), 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmPlaced &w = instance<frmPlaced>();
        w.setStyles(c.styles);
        w.design = c.design;
        if (c.placed.x() >= 0)
            w.move(c.placed);
        w.showWindow();
        EXPECT_EQ(w.geometry(), c.expected);
        EXPECT_TRUE(screen.contains(w.frameGeometry()));
        delete &w; // the next case starts from a window never shown
    }
    Window::setMdiArea(nullptr);
}

TEST_F(WindowModelTest, HourglassLastsForItsScope)
{
    {
        HourglassCursor hourglass;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

#include "window_model_test.moc"
