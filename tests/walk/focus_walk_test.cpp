// Every entry window opens with the keyboard where its first value goes, and the first keys typed
// arrive there: a freshly opened grid once showed its first cell ready while the digits typed
// into it were lost until the cell was clicked. Offscreen the test hands the window the
// activation itself; the display lane types into the real windows.
#include "core/report_runner.h"
#include "orders/grid_entry_window.h"
#include "platform/system/program_files.h"
#include "support/build_paths.h"
#include "support/waiting.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

// Where the first value goes, by control name, in the entry windows that are no grid and in the
// grid windows that start elsewhere; any other grid window's first value goes into its entry box.
const QHash<QString, QString> &firstValues()
{
    static const QHash<QString, QString> values {
        {QStringLiteral("frmRemarks"), QStringLiteral("txtRemarks")},
        {QStringLiteral("frmClinicalAssessmentRemarks"), QStringLiteral("txtRemarks")},
        // A package is picked from the list before its lines are built.
        {QStringLiteral("frmBuildPackage"), QStringLiteral("mshflexPackage")},
        // A patient is searched for before the grid takes charges.
        {QStringLiteral("frmRecievable"), QStringLiteral("Command1_3")},
        // A walk-in customer's name comes before the lines.
        {QStringLiteral("frmAssessmentEntry"), QStringLiteral("txtName")},
        // A patient is searched for by name (the patient type is chosen as it stands).
        {QStringLiteral("frmSearchRecievable"), QStringLiteral("txtSearch0")},
        // Its header is read-only: the record starts at the surgeon.
        {QStringLiteral("frmChart_QZ"), QStringLiteral("txtSurgeon(0)")},
    };
    return values;
}

// Runs `visit` on each entry window that opens inside the frame, with where its first value goes;
// answers how many were walked.
int walkFrameEntries(const std::function<void(widgets::Window &, const QString &expected)> &visit)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        widgets::Window &w = e.instance();
        const QString name = QLatin1String(e.name);
        const bool grid = qobject_cast<orders::GridEntryWindow *>(&w);
        if (w.kind() != widgets::WindowKind::MdiChild || (!grid && !firstValues().contains(name)))
            continue;
        SCOPED_TRACE(e.name);
        visit(w, firstValues().value(name, QStringLiteral("txtEntry")));
        ++walked;
    }
    return walked;
}

// Grid windows whose first cell takes no typed key: the return window's code is picked from the
// items issued (Enter lists them).
const QStringList picked {QStringLiteral("frmReturn")};

// What is typed to see the keys arrive: a digit, or a letter where a name goes.
QString typedInto(const QString &window)
{
    return window == u"frmSearchRecievable" ? QStringLiteral("A") : QStringLiteral("7");
}

QString textOf(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return box->toPlainText();
    return QString();
}

// The focus of the window as it is shown, activated as a person's click or the window manager
// would; a box there takes what is typed.
void expectFirstValueTaken(QWidget *window, const QString &expected, bool typed,
                           const QString &keys = QStringLiteral("7"))
{
    QApplication::setActiveWindow(window->window());
    testsupport::settle();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "nothing has the focus";
    EXPECT_EQ(focus->objectName().toStdString(), expected.toStdString())
        << "the focus is on " << focus->metaObject()->className() << " "
        << focus->objectName().toStdString();
    if (!typed || (!qobject_cast<QLineEdit *>(focus) && !qobject_cast<QPlainTextEdit *>(focus)))
        return;
    QTest::keyClicks(focus, keys);
    EXPECT_TRUE(textOf(focus).contains(keys)) << "the typed key was lost";
}

// Each entry window, opened and opened again (the second opening once showed the cell ready
// while the typed keys were lost), has the keyboard where its first value goes.
TEST_F(WalkTest, EveryEntryWindowOpensWhereItsFirstValueGoes)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        widgets::Window &w = e.instance();
        const QString name = QLatin1String(e.name);
        const bool grid = qobject_cast<orders::GridEntryWindow *>(&w);
        if (!grid && !firstValues().contains(name))
            continue;
        const QString expected = firstValues().value(name, QStringLiteral("txtEntry"));
        const bool typed = !picked.contains(name);
        ++walked;
        for (const char *opening : {"first opening", "opened again"}) {
            SCOPED_TRACE(std::string(e.name) + ", " + opening);
            showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
                expectFirstValueTaken(&shown, expected, typed, typedInto(name));
            });
        }
    }
    EXPECT_GE(walked, 16) << "the entry windows were not walked";
}

// A viewer shown over an entry window of the frame (a slip after a save) and closed with Ctrl+F4
// gives the keyboard back where it was.
TEST_F(WalkTest, AViewerClosedOverAnEntryWindowGivesItsKeyboardBack)
{
    const int walked = walkFrameEntries([&](widgets::Window &w, const QString &expected) {
        showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
            QApplication::setActiveWindow(shown.window());
            testsupport::settle();
            sys::setProgramFolder(testsupport::sourceDir()); // its Reports/
            core::OpenReport(QStringLiteral("StockMonitoring.RPT"), {QStringLiteral("DF")});
            core::ShowReport(false, QStringLiteral("Print ChargeSlip"), false, false);
            sys::setProgramFolder(testsupport::sourcePath("/assets"));
            QMdiArea *area = widgets::Window::mdiArea();
            ASSERT_NE(area->activeSubWindow(), w.subWindow()) << "the viewer is in front";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                return area->activeSubWindow() == w.subWindow();
            })) << "the viewer closed";
            expectFirstValueTaken(&shown, expected, true);
        });
    });
    EXPECT_GE(walked, 4) << "the frame's entry windows were not walked";
}

// Escape out of a menu of the frame's bar, opened with Alt and its letter over an entry window,
// gives the keyboard back to the window at once: the bar kept it, unmarked, and the code typed
// next was lost (Alt with the window's letters and Enter too, until a second Escape).
TEST_F(WalkTest, EscapeOutOfAMenuGivesTheKeyboardBackToTheEntryWindow)
{
    const int walked = walkFrameEntries([&](widgets::Window &w, const QString &expected) {
        showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
            QApplication::setActiveWindow(shown.window());
            testsupport::settle();
            ASSERT_TRUE(QApplication::focusWidget());
            QMenu *windowMenu = window->menu(QStringLiteral("mnuWindow"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
            ASSERT_TRUE(testsupport::waitUntil([&] { return windowMenu->isVisible(); }))
                << "Alt+W opened no Window menu";
            QTest::keyClick(windowMenu, Qt::Key_Escape);
            ASSERT_FALSE(windowMenu->isVisible());
            // At once, before any other event: the keys typed next go where the focus is.
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << "nothing has the focus";
            EXPECT_EQ(focus->objectName().toStdString(), expected.toStdString())
                << "the focus is on " << focus->metaObject()->className() << " "
                << focus->objectName().toStdString();
        });
    });
    EXPECT_GE(walked, 4) << "the frame's entry windows were not walked";
}

} // namespace
