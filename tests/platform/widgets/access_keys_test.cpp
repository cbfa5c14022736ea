#include "platform/widgets/access_key_check.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using widgets::AccessKeyClash;
using widgets::accessKeyClashes;

namespace {

QStringList described(const QList<AccessKeyClash> &clashes)
{
    QStringList list;
    for (const AccessKeyClash &c : clashes)
        list << QStringLiteral("%1: %2").arg(c.letter).arg(c.captions.join(QLatin1String(", ")));
    return list;
}

TEST(AccessKeyCheck, FindsALetterMarkedTwiceAmongControlsShownTogether)
{
    QWidget window;
    new QPushButton(QStringLiteral("&Save"), &window);
    new QCheckBox(QStringLiteral("&STAT"), &window); // a check box is a button too
    auto *disabled = new QPushButton(QStringLiteral("&Print"), &window);
    disabled->setEnabled(false); // enabled later: it still holds its letter
    auto *box = new QLineEdit(&window);
    (new QLabel(QStringLiteral("Pat&ient"), &window))->setBuddy(box);
    new QGroupBox(QStringLiteral("&Patient"), &window);
    new QLabel(QStringLiteral("&Ignored, no buddy"), &window);
    new QPushButton(QStringLiteral("Save && &Close"), &window); // "&&" is a plain ampersand
    auto *hidden = new QPushButton(QStringLiteral("&Close"), &window);
    hidden->hide();

    EXPECT_EQ(
        described(accessKeyClashes(&window)),
        QStringList({QStringLiteral("P: &Print, &Patient"), QStringLiteral("S: &Save, &STAT")}));
}

TEST(AccessKeyCheck, ControlsOnDifferentTabPagesNeverClash)
{
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs->addTab(first, QStringLiteral("&Notes"));
    tabs->addTab(second, QStringLiteral("&Vital Signs"));
    new QPushButton(QStringLiteral("&Save"), first);
    new QPushButton(QStringLiteral("&Save"), second); // never shown with the first
    new QPushButton(QStringLiteral("&Nurse"), second); // shown with the tab captions
    new QPushButton(QStringLiteral("&Delete"), &window);
    new QPushButton(QStringLiteral("&Delete"), second); // outside the tabs: always shown

    EXPECT_EQ(
        described(accessKeyClashes(&window)),
        QStringList({QStringLiteral("D: &Delete, &Delete"), QStringLiteral("N: &Nurse, &Notes")}));
}

TEST(AccessKeyCheck, MenuBarAndEachMenuAreTheirOwnScopes)
{
    QMenuBar bar;
    QMenu *reports = bar.addMenu(QStringLiteral("R&eports"));
    QMenu *exit = bar.addMenu(QStringLiteral("&Exit"));
    bar.addMenu(QStringLiteral("&Build"))->menuAction()->setVisible(false);
    bar.addMenu(QStringLiteral("&Back"));
    reports->addAction(QStringLiteral("&Census"));
    reports->addAction(QStringLiteral("&Cash"));
    exit->addAction(QStringLiteral("&Census")); // another menu: no clash

    const QList<AccessKeyClash> clashes = accessKeyClashes(&bar);
    EXPECT_EQ(
        described(clashes),
        QStringList({QStringLiteral("E: R&eports, &Exit"), QStringLiteral("C: &Census, &Cash")}));
    ASSERT_EQ(clashes.size(), 2);
    EXPECT_EQ(clashes.at(1).scope, QStringLiteral("R&eports"));
}

// A child of the frame and the menu bar are pressed together: a letter of the menu bar's visible
// entries may mark no control of the child, on whatever page; clashes inside either alone are
// the checks above.
TEST(AccessKeyCheck, AChildAndTheMenuBarShareNoLetter)
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("R&eports"));
    bar.addMenu(QStringLiteral("&Receivable Update"));
    bar.addMenu(QStringLiteral("&Build"))->menuAction()->setVisible(false); // never shown
    bar.addMenu(QStringLiteral("&Window"));
    bar.addMenu(QStringLiteral("&Wait")); // the menu bar's own clash is not this check's

    QWidget child;
    auto *tabs = new QTabWidget(&child);
    auto *results = new QWidget;
    tabs->addTab(new QWidget, QStringLiteral("&Send Requests"));
    tabs->addTab(results, QStringLiteral("&Vital Signs"));
    new QPushButton(QStringLiteral("&Exit"), results); // on a page: the menu bar is always there
    new QPushButton(QStringLiteral("&Back to Patient List"), &child);
    new QPushButton(QStringLiteral("&Save"), &child);
    new QPushButton(QStringLiteral("&Search"), &child); // the child's own clash

    EXPECT_EQ(described(accessKeyClashes(&child, &bar)),
              QStringList({QStringLiteral("E: &Exit, R&eports")}));
    new QPushButton(QStringLiteral("&Refresh"), &child);
    EXPECT_EQ(described(accessKeyClashes(&child, &bar)),
              QStringList({QStringLiteral("E: &Exit, R&eports"),
                           QStringLiteral("R: &Refresh, &Receivable Update")}));
}

} // namespace
