// Every entry window opens with the keyboard where its first value goes, and the first keys typed
// arrive there: a freshly opened grid once showed its first cell ready while the digits typed
// into it were lost until the cell was clicked. Offscreen the test hands the window the
// activation itself; the display lane types into the real windows.
#include "orders/grid_entry_window.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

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
    };
    return values;
}

// Grid windows whose first cell takes no typed key: the return window's code is picked from the
// items issued (Enter lists them).
const QStringList picked {QStringLiteral("frmReturn")};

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
void expectFirstValueTaken(QWidget *window, const QString &expected, bool typed)
{
    QApplication::setActiveWindow(window->window());
    QCoreApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "nothing has the focus";
    EXPECT_EQ(focus->objectName().toStdString(), expected.toStdString())
        << "the focus is on " << focus->metaObject()->className() << " "
        << focus->objectName().toStdString();
    if (!typed || (!qobject_cast<QLineEdit *>(focus) && !qobject_cast<QPlainTextEdit *>(focus)))
        return;
    QTest::keyClicks(focus, QStringLiteral("7"));
    EXPECT_TRUE(textOf(focus).contains(QLatin1Char('7'))) << "the typed digit was lost";
}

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
        SCOPED_TRACE(e.name);
        ++walked;
        showAsOpened(w, widgets::vbOK,
                     [&](QWidget &shown) { expectFirstValueTaken(&shown, expected, typed); });
    }
    EXPECT_GE(walked, 14) << "the entry windows were not walked";
}

} // namespace
