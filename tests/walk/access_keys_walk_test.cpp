// No access key is marked twice where a person can press both: in a window, and in a child of
// the frame together with the frame's menu bar. Alt+letter would only move between the two
// controls, or run the window's control where the menu was meant (Alt+E on a workspace's "&Exit"
// asked to close the window instead of opening "R&eports").
#include "platform/widgets/access_key_check.h"
#include "window_catalogue.h"

#include <QMenuBar>

namespace {

void expectNoClash(const QList<widgets::AccessKeyClash> &clashes)
{
    for (const widgets::AccessKeyClash &clash : clashes)
        ADD_FAILURE() << clash.scope.toStdString() << ": Alt+" << clash.letter.toLatin1()
                      << " marks " << clash.captions.join(QStringLiteral(", ")).toStdString();
}

TEST_F(WalkTest, NoWindowMarksAnAccessKeyTwice)
{
    forEachWindow([](widgets::Window &w, const QString &) { expectNoClash(accessKeyClashes(&w)); });
}

// A child of the frame shares the keyboard with the menu bar; a window of its own (a dialog, a
// list beside the frame) has it to itself.
TEST_F(WalkTest, NoChildOfTheFrameSharesAnAccessKeyWithTheMenuBar)
{
    // Every entry of the menu bar that a site or a setting may show; these two are never shown.
    const QStringList neverShown {QStringLiteral("mnuAssessment"), QStringLiteral("mnuBuildFile")};
    QMenuBar *bar = window->menuBar();
    for (QAction *entry : bar->actions())
        entry->setVisible(!neverShown.contains(entry->objectName()));
    int children = 0;
    forEachWindow([&](widgets::Window &w, const QString &) {
        if (w.kind() != widgets::WindowKind::MdiChild)
            return;
        ++children;
        expectNoClash(accessKeyClashes(&w, bar));
    });
    EXPECT_GE(children, 5) << "the frame's children were not walked";
}

} // namespace

namespace {

// An "&" meant as text ("Time & Effects") is written "&&": a single one underlines the blank
// after it and hides the ampersand.
TEST_F(WalkTest, NoCaptionMarksABlank)
{
    forEachWindow([](widgets::Window &w, const QString &) {
        for (const QString &caption : widgets::blankAccessKeys(&w))
            ADD_FAILURE() << w.objectName().toStdString() << ": \"" << caption.toStdString()
                          << "\" shows its \"&\" as an underlined blank";
    });
}

} // namespace
