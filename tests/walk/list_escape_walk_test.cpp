// Escape on an open drop-down list closes the list only: the window under it stays, asks
// nothing and keeps the keyboard, in every window that has a list (Escape on the Category list
// of the operation records once closed the whole window, or asked whether to close it).
#include "support/waiting.h"
#include "window_catalogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>

namespace {

// The lists a person can open in the window as it shows.
QList<QComboBox *> openableLists(QWidget &shown)
{
    QList<QComboBox *> lists;
    for (QComboBox *list : shown.findChildren<QComboBox *>())
        if (list->isVisible() && list->isEnabled() && list->count() > 0)
            lists << list;
    return lists;
}

} // namespace

TEST_F(WalkTest, EscapeOnAnOpenListClosesTheListOnly)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        widgets::Window &w = e.instance();
        showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
            for (QComboBox *list : openableLists(shown)) {
                SCOPED_TRACE(list->objectName().toStdString());
                ++walked;
                QApplication::setActiveWindow(&shown);
                list->setFocus();
                list->showPopup();
                QWidget *popup = list->view()->window();
                ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isVisible(); }));
                widgets::MsgBoxScript asked;
                asked.answer(widgets::vbNo);
                // As the display sends it: to the window that has the keyboard, the list's.
                QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);

                EXPECT_TRUE(testsupport::waitUntil([&] { return !popup->isVisible(); }))
                    << "the list stays open";
                EXPECT_TRUE(testsupport::settle());
                EXPECT_EQ(asked.texts(), QStringList {}) << "nothing is asked";
                ASSERT_TRUE(w.isLoaded()) << "the window is left";
                EXPECT_TRUE(shown.isVisible());
            }
        });
    }
    EXPECT_GE(walked, 7) << "the walk met the windows' lists";
}
