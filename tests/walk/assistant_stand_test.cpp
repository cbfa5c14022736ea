// The assistant announces discharge notices standing where no text or control of the window in
// front lies, his balloon too, in each window a nurse works in at 1366x768; hidden where no
// corner is free.
#include "platform/agent/agent.h"
#include "platform/agent/character_widget.h"
#include "platform/widgets/tab_control.h"
#include "shell/frmSearch.h"
#include "support/waiting.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

namespace {

// What a person sees of a window: every shown widget but the plain holders of others (panels,
// tab pages, stacks, scroll areas), a frame by its title, a label by its text, each cut to what
// its parents show of it.
QList<QPair<QString, QRect>> controlsOf(QWidget *window)
{
    QList<QPair<QString, QRect>> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        QRect part = w->rect();
        if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            part.setHeight(group->fontMetrics().height());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() && label->pixmap().isNull())
                continue;
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            // A table by its cells: its blank part below the rows and right of the columns
            // holds nothing (its headers and scroll bars count on their own).
            QRect cells;
            for (int r = 0; r < table->model()->rowCount(); ++r)
                for (int c = 0; c < table->model()->columnCount(); ++c)
                    if (!table->isRowHidden(r) && !table->isColumnHidden(c))
                        cells |= table->visualRect(table->model()->index(r, c));
            part = cells.translated(table->viewport()->pos()) & table->viewport()->geometry();
            if (part.isEmpty())
                continue;
        } else if (qobject_cast<QScrollArea *>(w) || qobject_cast<QStackedWidget *>(w)
                   || qobject_cast<QTabWidget *>(w)) {
            continue;
        } else if (!qobject_cast<QAbstractScrollArea *>(w) && w->focusPolicy() == Qt::NoFocus) {
            const bool holds
                = std::any_of(w->children().cbegin(), w->children().cend(), [](QObject *o) {
                      auto *c = qobject_cast<QWidget *>(o);
                      return c && !c->isWindow() && c->isVisible();
                  });
            const QByteArray kind = w->metaObject()->className();
            if (holds || kind == "QWidget" || kind == "QFrame")
                continue;
        }
        QRect shown(w->mapToGlobal(part.topLeft()), part.size());
        for (QWidget *p = w->parentWidget(); p && p != window->parentWidget();
             p = p->parentWidget())
            shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (!shown.isEmpty())
            controls.append({w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName(),
                             shown});
    }
    return controls;
}

class AssistantStand : public WalkTest
{
protected:
    // Where he stands now covers nothing of `front`: false when he covers a control (named in the
    // failure). A hidden character covers nothing.
    static bool clearOf(QWidget &front, agent::CharacterWidget *merlin)
    {
        if (!merlin->isVisible())
            return true;
        QStringList covered;
        for (const auto &[name, rect] : controlsOf(&front))
            if (rect.intersects(merlin->frameGeometry())
                || (merlin->isSpeaking() && rect.intersects(merlin->balloonGeometry())))
                covered << name;
        if (!covered.isEmpty())
            ADD_FAILURE() << "he stands over " << covered.join(QStringLiteral(", ")).toStdString();
        return covered.isEmpty();
    }

    // Announces with `front` in front and checks where he stood; true when he showed.
    bool announceOver(widgets::Window &front)
    {
        testsupport::settle();
        window->AnnounceDischargeNotice();
        agent::CharacterWidget *merlin = window->Agent1->character(QStringLiteral("merlin"));
        if (!merlin || !merlin->isVisible())
            return false;
        const QRect body = merlin->frameGeometry();
        const QRect balloon = merlin->balloonGeometry();
        const QWidget *area = window->mdiArea->viewport();
        const QRect frame(area->mapToGlobal(QPoint(0, 0)), area->size());
        EXPECT_TRUE(frame.contains(body) && frame.contains(balloon)) << "inside the child area";
        for (const auto &[name, rect] : controlsOf(&front)) {
            EXPECT_FALSE(rect.intersects(body)) << "he stands over " << name.toStdString();
            EXPECT_FALSE(rect.intersects(balloon)) << "his balloon covers " << name.toStdString();
        }
        window->Agent1->hide(QStringLiteral("merlin"));
        return true;
    }
};

TEST_F(AssistantStand, NeverOverAControlOfTheWindowInFront)
{
    int stood = 0;
    // The patient list, and the workspace on each of its tabs.
    window->mnuOpen_Click();
    stood += announceOver(widgets::instance<shell::frmSearch>());
    auto &workspace = widgets::instance<workspace::frmFinal>();
    workspace.showWindow();
    for (int tab = 0; tab < workspace.tabSSTab1->count(); ++tab) {
        SCOPED_TRACE(tab);
        workspace.tabSSTab1->setTab(tab);
        stood += announceOver(workspace);
    }
    // The entry windows of the frame, as they open in it.
    widgets::MsgBoxScript anyBox;
    widgets::ModalScript anyDialog;
    for (int i = 0; i < 50; ++i) {
        anyBox.answer(widgets::vbOK);
        anyDialog.then([](QDialog *dialog) { dialog->reject(); });
    }
    for (const char *name : {"frmCharge", "frmCashAssessment", "frmAssessmentEntry",
                             "frmRecievable", "frmReportViewer"}) {
        SCOPED_TRACE(name);
        for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
            if (qstrcmp(e.name, name) != 0)
                continue;
            widgets::Window &w = e.instance();
            walk::prepare(w);
            w.showWindow();
            ASSERT_EQ(window->mdiArea->activeSubWindow(), w.subWindow());
            stood += announceOver(w);
        }
    }
    EXPECT_GT(stood, 0) << "he found room nowhere";
    // Gone while the station's connection is open: each unload brings the next child forward.
    widgets::windows::unloadAll();
}

// He is stood again whenever the window in front changes, is restored or is laid out anew, and
// the window in front is kept clear also while the program is not the active one (a box just
// closed, the frame minimised): the frame's child area then has no active child.
TEST_F(AssistantStand, StoodAgainWhenTheWindowInFrontChangesIsRestoredOrLaidOutAnew)
{
    agent::CharacterWidget *merlin = window->Agent1->character(QStringLiteral("merlin"));
    ASSERT_NE(merlin, nullptr);
    // What the window system tells the program when another program (or none) takes the
    // activation, and when it comes back.
    const auto applicationActive = [&](bool active) {
        QEvent change(active ? QEvent::ApplicationActivate : QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &change);
        testsupport::settle();
    };
    const auto inFrame = [&] {
        const QWidget *area = window->mdiArea->viewport();
        return !merlin->isVisible()
            || QRect(area->mapToGlobal(QPoint(0, 0)), area->size())
                   .contains(merlin->frameGeometry());
    };
    widgets::Window *charges = nullptr;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue())
        if (qstrcmp(e.name, "frmCharge") == 0)
            charges = &e.instance();
    ASSERT_NE(charges, nullptr);
    walk::prepare(*charges);
    charges->showWindow();
    testsupport::settle();
    for (QWidget *front : {static_cast<QWidget *>(&widgets::instance<workspace::frmFinal>()),
                           static_cast<QWidget *>(charges)}) {
        SCOPED_TRACE(front->metaObject()->className());
        static_cast<widgets::Window *>(front)->showWindow();
        testsupport::settle();
        // Announced while a box had just closed and the program was not yet active again.
        applicationActive(false);
        window->AnnounceDischargeNotice();
        EXPECT_TRUE(clearOf(*front, merlin)) << "while inactive";
        applicationActive(true);
        EXPECT_TRUE(clearOf(*front, merlin));
        // Announced while the frame was minimised, then restored.
        window->showMinimized();
        applicationActive(false);
        window->AnnounceDischargeNotice();
        window->showNormal();
        window->activateWindow();
        applicationActive(true);
        EXPECT_TRUE(clearOf(*front, merlin)) << "after a minimise and restore";
    }
    // A viewer in front, then closed: Post Charges comes back to the front.
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        if (qstrcmp(e.name, "frmReportViewer") != 0)
            continue;
        widgets::Window &viewer = e.instance();
        walk::prepare(viewer);
        viewer.showWindow();
        testsupport::settle();
        window->AnnounceDischargeNotice();
        EXPECT_TRUE(clearOf(viewer, merlin)) << "over the viewer";
        viewer.unload();
        testsupport::settle();
        EXPECT_TRUE(clearOf(*charges, merlin)) << "after the viewer closed";
    }
    // The patient list, where he has room, laid out anew by a smaller frame.
    widgets::windows::unloadAll();
    window->mnuOpen_Click();
    testsupport::settle();
    window->AnnounceDischargeNotice();
    ASSERT_TRUE(merlin->isVisible()) << "no room over the patient list";
    for (const QSize size : {QSize(1100, 700), QSize(1366, 768)}) {
        window->resize(size);
        testsupport::settle();
        EXPECT_TRUE(inFrame()) << "left outside the child area at " << size.width();
        EXPECT_TRUE(clearOf(widgets::instance<shell::frmSearch>(), merlin));
    }
    widgets::windows::unloadAll();
}

} // namespace
