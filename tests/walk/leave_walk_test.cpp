// Every way out of an entry window holding unsaved lines (its Exit or Close, Escape in a
// dialog, the close box, Ctrl+F4 on a child of the frame) asks what its Exit asks, and No keeps
// the lines and the window: Escape, Ctrl+F4 and the close box once dropped them without a word.
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "window_catalogue.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Entry windows whose lines are not the person's unsaved work.
const QStringList asksNothingHere {
    QStringLiteral("frmBuildPackage"), // the stored package's lines, shown to be changed
};

QString questionOf(const QString &window)
{
    if (window == u"frmCharge")
        return QStringLiteral("Are you sure to leave Post Charges?");
    // A line not ready to post: the return window asks whether to leave at all.
    if (window == u"frmReturn")
        return QStringLiteral("Are you sure to leave this window?");
    return QStringLiteral("You have unsaved entry.  Do you wish to exit?");
}

// The window's own way out: its Exit or Close button.
QPushButton *exitButton(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
        if (button->isVisible() && (caption == u"Exit" || caption == u"Close"))
            return button;
    }
    return nullptr;
}

TEST_F(WalkTest, EveryWayOutOfUnsavedLinesAsksAndNoKeepsThem)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        auto *entry = qobject_cast<orders::GridEntryWindow *>(&e.instance());
        const QString name = QLatin1String(e.name);
        if (!entry || asksNothingHere.contains(name))
            continue;
        SCOPED_TRACE(e.name);
        ++walked;
        showAsOpened(*entry, widgets::vbOK, [&](QWidget &) {
            QApplication::setActiveWindow(entry->window());
            entry->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("XX")); // a line entered
            const bool dialog = entry->kind() == widgets::WindowKind::Dialog;
            struct Way
            {
                const char *name;
                std::function<void()> take;
            };
            QList<Way> ways {
                {"Exit",
                 [&] {
                     QPushButton *exit = exitButton(*entry);
                     ASSERT_NE(exit, nullptr) << "no Exit or Close button";
                     exit->click();
                 }},
                {"close box",
                 [&] {
                     if (QMdiSubWindow *frame = entry->subWindow())
                         frame->close(); // as Ctrl+F4 closes the frame's child
                     else
                         entry->close();
                 }},
            };
            if (dialog)
                ways.append({"Escape", [&] {
                                 QWidget *focus = QApplication::focusWidget();
                                 QTest::keyClick(focus && entry->isAncestorOf(focus) ? focus
                                                                                     : entry,
                                                 Qt::Key_Escape);
                             }});
            for (const Way &way : ways) {
                SCOPED_TRACE(way.name);
                widgets::MsgBoxScript asked;
                asked.answer(widgets::vbNo);
                way.take();
                ASSERT_EQ(asked.texts(), QStringList {questionOf(name)});
                EXPECT_EQ(asked.shown().first().title, QStringLiteral("Confirmation"));
                ASSERT_TRUE(entry->isLoaded()) << "No keeps the window";
                EXPECT_EQ(entry->mshflexEntry->textMatrix(1, 1), QStringLiteral("XX"));
            }
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbYes);
            ways.first().take();
            EXPECT_FALSE(entry->isLoaded()) << "Yes leaves";
        });
    }
    EXPECT_GE(walked, 10) << "the entry windows were not walked";
}

} // namespace
