// The assistant announces discharge notices standing where no text or control of the window in
// front lies, his balloon too, in each window a nurse works in at 1366x768; hidden where no
// corner is free.
#include "platform/agent/agent.h"
#include "platform/agent/character_widget.h"
#include "platform/widgets/tab_control.h"
#include "shell/frmSearch.h"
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
    // Announces with `front` in front and checks where he stood; true when he showed.
    bool announceOver(widgets::Window &front)
    {
        QCoreApplication::processEvents();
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

} // namespace
