// Every window of the program, whether a menu shows its opener or not, opens again after each way
// out a person takes (its own Exit, Close or Cancel, Escape in a dialog, the close box, Ctrl+F4
// on a child of the frame), as the program opens it, and each time it is alive and a key typed
// reaches a box of it (or, where it has none, it is in front). The
// walk-in assessment, whose menu entry the station keeps hidden, once crashed on its second
// opening: its opener wrote the station code through a label kept from the first.
#include "platform/widgets/picture_label_button.h"
#include "support/build_paths.h"
#include "support/waiting.h"
#include "window_catalogue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextEdit>

namespace reopenwalk {

enum class WayOut { OwnButton, Escape, CloseBox, CtrlF4 };

const char *wayName(WayOut way)
{
    switch (way) {
    case WayOut::OwnButton:
        return "its Exit, Close or Cancel";
    case WayOut::Escape:
        return "Escape";
    case WayOut::CloseBox:
        return "the close box";
    case WayOut::CtrlF4:
        return "Ctrl+F4";
    }
    return "";
}

// The mouse pressed and released over the middle of a control that serves as a button.
void pressAndRelease(QWidget *control)
{
    const QPointF middle = QRectF(control->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, middle, control->mapToGlobal(middle), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(control, &event);
    }
}

// A widget as a failure names it: its class, name and title.
std::string described(const QWidget *widget)
{
    if (!widget)
        return "none";
    return QStringLiteral("%1 '%2' ('%3')")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             widget->window()->windowTitle())
        .toStdString();
}

bool saysLeave(QString caption)
{
    caption = caption.remove(QLatin1Char('&')).trimmed();
    return caption.compare(u"Exit", Qt::CaseInsensitive) == 0
        || caption.compare(u"Close", Qt::CaseInsensitive) == 0
        || caption.compare(u"Cancel", Qt::CaseInsensitive) == 0;
}

// The window's own way out as it shows: its Exit, Close or Cancel, a button, a picture that
// serves as one (its caption or tip says so); clicked by `click`. False when it has none.
bool ownWayOut(QWidget &window, bool click = false)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled()
            && (saysLeave(button->text()) || saysLeave(button->toolTip()))) {
            if (click)
                button->click();
            return true;
        }
    }
    // A picture or a caption clicked as a button (the labour lists' band, a link).
    for (auto *picture : window.findChildren<widgets::PictureLabelButton *>()) {
        if (picture->isVisible() && picture->isEnabled() && saysLeave(picture->caption())) {
            if (click)
                pressAndRelease(picture);
            return true;
        }
    }
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisible() && label->isEnabled() && label->cursor() == Qt::PointingHandCursor
            && saysLeave(label->text())) {
            if (click)
                pressAndRelease(label);
            return true;
        }
    }
    return false;
}

// Dialogs whose design gives Escape no way out.
const QStringList escapeKeepsThem {
    QStringLiteral("frmMeals"), // its OK is its one way out
    QStringLiteral("frmSpecimenEntry"), // its Enter is its one way out
    QStringLiteral("frmSplash"), // it goes by itself once the program has started
    // Escape asks whether to call the save off: Yes goes back to the doctor.
    QStringLiteral("frmRequestingDoctor"),
};

// Windows whose first box takes no typed key: the return window's code is picked from the
// items issued (Enter lists them).
const QStringList pickedNotTyped {QStringLiteral("frmReturn")};

// The ways out the window offers, in the order the walk takes them between its openings.
QList<WayOut> waysOutOf(widgets::Window &w, QWidget &shown)
{
    QList<WayOut> ways;
    if (ownWayOut(shown))
        ways << WayOut::OwnButton;
    const QString cls
        = QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
    if (w.kind() == widgets::WindowKind::Dialog && !escapeKeepsThem.contains(cls))
        ways << WayOut::Escape;
    if (!(w.styles() & widgets::NoControlBox))
        ways << WayOut::CloseBox;
    if (w.subWindow())
        ways << WayOut::CtrlF4;
    return ways;
}

bool takesTyping(const QWidget *control)
{
    if (!control || !control->isVisible() || !control->isEnabled()
        || control->focusPolicy() == Qt::NoFocus)
        return false;
    // A date or time half typed holds the window until it is whole (a click elsewhere is
    // refused): the walk types into plain boxes, which a way out leaves as they are.
    for (const QObject *up = control; up; up = up->parent())
        if (qobject_cast<const QDateTimeEdit *>(up))
            return false;
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return !box->isReadOnly();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return !box->isReadOnly();
    if (const auto *box = qobject_cast<const QTextEdit *>(control))
        return !box->isReadOnly();
    return false;
}

QString typedText(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return box->toPlainText();
    if (const auto *box = qobject_cast<const QTextEdit *>(control))
        return box->toPlainText();
    return QString();
}

// Where a person types: the box with the focus, else the first box the window shows (clicked).
QWidget *boxToTypeInto(QWidget &shown)
{
    QWidget *focus = QApplication::focusWidget();
    if (takesTyping(focus) && shown.isAncestorOf(focus))
        return focus;
    for (QWidget *control : shown.findChildren<QWidget *>())
        if (takesTyping(control))
            return control;
    return nullptr;
}

} // namespace reopenwalk

using namespace reopenwalk;

class ReopenWalk : public WalkTest
{
protected:
    // Opens the window as the program does and runs `inside` on the window of the entry's class
    // while it shows (inside its modal showing, for a dialog); what else opens on the way is
    // answered with its first button or cancelled. The window shown is found by its class: a
    // viewer is made anew for each showing. False when it never showed.
    static bool openAndRun(const walk::CatalogueEntry &e,
                           const std::function<void(widgets::Window &, QWidget &)> &inside)
    {
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript dialogs;
        bool shown = false;
        for (int i = 0; i < 40; ++i) {
            anyBox.answer(widgets::vbOK);
            dialogs.then([&](QDialog *dialog) {
                auto *w = qobject_cast<widgets::Window *>(dialog);
                if (!w || !isOfEntry(*w, e) || shown) {
                    dialog->reject();
                    return;
                }
                shown = true;
                inside(*w, *dialog);
                if (dialog->isVisible())
                    w->unload(); // ends its modal showing
                if (dialog->isVisible())
                    dialog->reject(); // one that goes only with its answer
            });
        }
        try {
            walk::openAsTheProgramDoes(e);
        } catch (const std::exception &error) {
            ADD_FAILURE() << "does not open: " << error.what();
        }
        if (widgets::Window *w = openWindowOf(e); !shown && w) {
            shown = true;
            inside(*w, *w);
        }
        return shown;
    }

    static bool isOfEntry(const widgets::Window &w, const walk::CatalogueEntry &e)
    {
        return QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1)
            == QLatin1String(e.name);
    }

    // The entry's window loaded and showing, or nullptr.
    static widgets::Window *openWindowOf(const walk::CatalogueEntry &e)
    {
        for (widgets::Window *w : widgets::windows::loadedWindows())
            if (isOfEntry(*w, e) && w->isVisible())
                return w;
        return nullptr;
    }

    // The window shows, holds the keyboard when in front, and a key typed reaches a box of it.
    static void expectAliveAndTyping(widgets::Window &w, QWidget &shown, bool typed)
    {
        ASSERT_TRUE(w.isLoaded()) << "not loaded";
        ASSERT_TRUE(shown.isVisible()) << "not shown";
        if (QMdiSubWindow *frame = w.subWindow(); frame && frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
        QApplication::setActiveWindow(shown.window());
        testsupport::settle();
        QWidget *box = typed ? boxToTypeInto(shown) : nullptr;
        if (!box) {
            // Nothing to type into (a viewer, a list to pick from, a search to start): it is
            // in front, where the keys go.
            if (QMdiSubWindow *frame = w.subWindow(); frame && frame->mdiArea()) {
                QMdiSubWindow *front = frame->mdiArea()->activeSubWindow();
                EXPECT_EQ(front, frame)
                    << "not in front; in front: " << described(front ? front->widget() : nullptr)
                    << ", the active window: " << described(QApplication::activeWindow());
            } else
                EXPECT_EQ(QApplication::activeWindow(), shown.window())
                    << "not in front; in front: " << described(QApplication::activeWindow());
            return;
        }
        box->setFocus(Qt::MouseFocusReason); // where it has not the focus, a click gives it
        // A spin box or picker holds the focus for the box inside it.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == box || focus->isAncestorOf(box)))
            << "the box " << box->objectName().toStdString()
            << " does not take the keyboard; it is with " << described(focus)
            << ", in front: " << described(QApplication::activeWindow());
        const QString before = typedText(box);
        // A digit, or a letter where the box takes none (another where it showed that one).
        for (const char *key : {"7", "A", "B"}) {
            QTest::keyClicks(focus, QLatin1String(key));
            if (typedText(box) != before)
                return;
        }
        ADD_FAILURE() << "the keys typed into " << box->objectName().toStdString()
                      << " did not arrive";
    }

    // Leaves the window by `way`, Yes answered to what leaving asks.
    static void takeWayOut(widgets::Window &w, QWidget &shown, WayOut way)
    {
        widgets::MsgBoxScript yes;
        widgets::ModalScript cancelled;
        for (int i = 0; i < 10; ++i) {
            yes.answer(widgets::vbYes);
            cancelled.then([](QDialog *dialog) { dialog->reject(); });
        }
        switch (way) {
        case WayOut::OwnButton:
            ownWayOut(shown, true);
            break;
        case WayOut::Escape: {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && shown.isAncestorOf(focus) ? focus : &shown, Qt::Key_Escape);
            break;
        }
        case WayOut::CloseBox:
            if (QMdiSubWindow *frame = w.subWindow())
                frame->close();
            else
                shown.close();
            break;
        case WayOut::CtrlF4: {
            // The offscreen platform keys as Windows does, where a child's system menu binds its
            // Close to Ctrl+F4 too, and two bindings of one key cancel each other. The ward's
            // X11 binds that Close to Ctrl+W alone, leaving Ctrl+F4 to the frame: as there.
            for (QMdiSubWindow *frame : widgets::Window::mdiArea()->subWindowList())
                for (QAction *action : frame->actions())
                    if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && shown.isAncestorOf(focus) ? focus : &shown, Qt::Key_F4,
                            Qt::ControlModifier);
            break;
        }
        }
        EXPECT_FALSE(shown.isVisible()) << wayName(way) << " left it open";
    }

    // Opens the window once more than it has ways out, and three times at least, leaving it by
    // each way in turn (then as the program closes it), and checks every opening. A window open
    // before the walk (the patient list, the workspace) is left open, as it was.
    void walkWindow(const walk::CatalogueEntry &e)
    {
        const bool typed = !pickedNotTyped.contains(QLatin1String(e.name));
        // One open before (the patient list behind the workspace) goes first, as the program
        // closes it, and is left open again at the end.
        widgets::Window *before = openWindowOf(e);
        const bool wasOpen = before != nullptr;
        if (before) {
            before->unload();
            testsupport::settle();
        }
        QList<WayOut> ways;
        int openings = 3;
        for (int opening = 0; opening < openings; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening + 1));
            const bool shown = openAndRun(e, [&](widgets::Window &w, QWidget &shown) {
                if (opening == 0) {
                    ways = waysOutOf(w, shown);
                    openings = std::max(int(ways.size()) + 1, 3);
                }
                expectAliveAndTyping(w, shown, typed);
                if (opening < ways.size())
                    takeWayOut(w, shown, ways[opening]);
                // The walk goes on from a window closed, whatever failed.
                const bool keptOpen = wasOpen && opening == openings - 1;
                if (shown.isVisible() && !keptOpen)
                    w.unload();
            });
            if (!shown) {
                ADD_FAILURE() << "never showed";
                return;
            }
            // The controls of the window left are deleted, as the program's event loop deletes
            // them, so that a pointer kept to one of them points at nothing at the next opening.
            testsupport::settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(ReopenWalk, EveryWindowOpensAgainAfterEachWayOutAndTakesTyping)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        walkWindow(e);
    }
}

// The catalogue names every window class of the program: one left out is walked by none of the
// checks of this folder. A window class is found in the sources as a class derived, directly
// or through others, from widgets::Window, that no other class derives from.
TEST(WindowCatalogueOfSources, NamesEveryWindowClassOfTheProgram)
{
    // Made anew for each showing by its opener alone, which deletes it after.
    const QStringList madePerShowing {QStringLiteral("LabResultViewerWindow")};
    const QRegularExpression declared(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*(?:public|protected|private)\s+)"
                       R"((?:\w+::)*(\w+))"));
    QHash<QString, QString> baseOf;
    QDirIterator files(testsupport::sourcePath("/src"),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = declared.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            baseOf.insert(m.captured(1), m.captured(2));
        }
    }
    const auto isWindow = [&](QString cls) {
        for (int depth = 0; depth < 10 && baseOf.contains(cls); ++depth) {
            cls = baseOf.value(cls);
            if (cls == u"Window")
                return true;
        }
        return false;
    };
    const QSet<QString> bases(baseOf.cbegin(), baseOf.cend());
    QSet<QString> catalogued;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue())
        catalogued << QString::fromLatin1(e.name);
    QStringList missing;
    int found = 0;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        if (!isWindow(it.key()) || bases.contains(it.key()) || madePerShowing.contains(it.key()))
            continue;
        ++found;
        if (!catalogued.contains(it.key()))
            missing << it.key();
    }
    EXPECT_TRUE(missing.isEmpty()) << "not in the catalogue: " << missing.join(u' ').toStdString();
    EXPECT_EQ(found, catalogued.size()) << "the catalogue names classes the sources do not hold";
}
