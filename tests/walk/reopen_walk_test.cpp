// Every window of the program, whether a menu shows its opener or not, opens again after each way
// out a person takes (its own Exit or Close, the close box, Ctrl+F4 on a child of the frame), as
// the program opens it, and each time it is alive and a key typed reaches a box of it. The
// walk-in assessment, whose menu entry the station keeps hidden, once crashed on its second
// opening: its opener wrote the station code through a label kept from the first.
#include "support/build_paths.h"
#include "support/waiting.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextEdit>

namespace reopenwalk {

enum class WayOut { OwnButton, CloseBox, CtrlF4 };

const char *wayName(WayOut way)
{
    switch (way) {
    case WayOut::OwnButton:
        return "its Exit or Close";
    case WayOut::CloseBox:
        return "the close box";
    case WayOut::CtrlF4:
        return "Ctrl+F4";
    }
    return "";
}

// The window's own way out: its Exit or Close button, as it shows.
QPushButton *ownWayOut(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
        if (button->isVisible() && button->isEnabled()
            && (caption.compare(u"Exit", Qt::CaseInsensitive) == 0
                || caption.compare(u"Close", Qt::CaseInsensitive) == 0))
            return button;
    }
    return nullptr;
}

// The ways out the window offers, in the order the walk takes them between its openings.
QList<WayOut> waysOutOf(widgets::Window &w, QWidget &shown)
{
    QList<WayOut> ways;
    if (ownWayOut(shown))
        ways << WayOut::OwnButton;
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
    // Opens the window as the program does and runs `inside` while it shows (inside its modal
    // showing, for a dialog); what else opens on the way is answered with its first button or
    // cancelled. False when it never showed.
    static bool openAndRun(const walk::CatalogueEntry &e, widgets::Window &w,
                           const std::function<void(QWidget &)> &inside)
    {
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript dialogs;
        bool shown = false;
        for (int i = 0; i < 40; ++i) {
            anyBox.answer(widgets::vbOK);
            dialogs.then([&](QDialog *dialog) {
                if (dialog != &w || shown) {
                    dialog->reject();
                    return;
                }
                shown = true;
                inside(*dialog);
                if (dialog->isVisible())
                    w.unload(); // ends its modal showing
            });
        }
        try {
            walk::openAsTheProgramDoes(e);
        } catch (const std::exception &error) {
            ADD_FAILURE() << "does not open: " << error.what();
        }
        if (!shown && w.isVisible() && w.kind() != widgets::WindowKind::Dialog) {
            shown = true;
            inside(w);
        }
        return shown;
    }

    // The window shows, holds the keyboard when in front, and a key typed reaches a box of it.
    void expectAliveAndTyping(widgets::Window &w, QWidget &shown, const QString &name)
    {
        ASSERT_TRUE(w.isLoaded()) << "not loaded";
        ASSERT_TRUE(shown.isVisible()) << "not shown";
        if (QMdiSubWindow *frame = w.subWindow())
            frame->mdiArea()->setActiveSubWindow(frame);
        QApplication::setActiveWindow(shown.window());
        QCoreApplication::processEvents();
        QWidget *box = boxToTypeInto(shown);
        if (!box) {
            withoutBoxes << name;
            return;
        }
        box->setFocus(Qt::MouseFocusReason); // where it has not the focus, a click gives it
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, box) << "the box " << box->objectName().toStdString()
                              << " does not take the keyboard";
        const QString before = typedText(box);
        // A digit, or a letter where the box takes none.
        for (const char *key : {"7", "A"}) {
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
            if (QPushButton *button = ownWayOut(shown))
                button->click();
            break;
        case WayOut::CloseBox:
            if (QMdiSubWindow *frame = w.subWindow())
                frame->close();
            else
                shown.close();
            break;
        case WayOut::CtrlF4: {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && shown.isAncestorOf(focus) ? focus : &shown, Qt::Key_F4,
                            Qt::ControlModifier);
            break;
        }
        }
        EXPECT_FALSE(shown.isVisible()) << wayName(way) << " left it open";
    }

    // Opens the window once more than it has ways out, leaving it by each in turn, and checks
    // every opening. A window open before the walk (the patient list, the workspace) is left
    // open, as it was.
    void walkWindow(const walk::CatalogueEntry &e)
    {
        widgets::Window &w = e.instance();
        const QString name = QString::fromLatin1(e.name);
        const bool wasOpen = w.isLoaded() && w.isVisible();
        QList<WayOut> ways;
        bool waysKnown = false;
        for (int opening = 0; !waysKnown || opening <= ways.size(); ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening + 1));
            const bool shown = openAndRun(e, w, [&](QWidget &shown) {
                if (!waysKnown) {
                    ways = waysOutOf(w, shown);
                    waysKnown = true;
                }
                expectAliveAndTyping(w, shown, name);
                if (opening < ways.size())
                    takeWayOut(w, shown, ways[opening]);
                else if (!wasOpen)
                    w.unload();
            });
            if (!shown) {
                ADD_FAILURE() << "never showed";
                return;
            }
            // The controls of the window left go as the program's event loop deletes them, so a
            // pointer kept to one of them points at nothing at the next opening.
            testsupport::settle();
        }
        EXPECT_GE(ways.size(), 1) << "no way out";
    }

    QStringList withoutBoxes;
};

TEST_F(ReopenWalk, EveryWindowOpensAgainAfterEachWayOutAndTakesTyping)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        walkWindow(e);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // Windows that show no box at all: a report viewer, the splash, the result lists.
    EXPECT_LE(withoutBoxes.size(), 12) << withoutBoxes.join(u' ').toStdString();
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
    QDirIterator files(testsupport::sourcePath("/src"), {QStringLiteral("*.h"),
                                                         QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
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
    EXPECT_TRUE(missing.isEmpty()) << "not in the catalogue: "
                                   << missing.join(u' ').toStdString();
    EXPECT_EQ(found, catalogued.size()) << "the catalogue names classes the sources do not hold";
}
