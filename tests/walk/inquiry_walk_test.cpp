// The Inquiry entries serve the patient list's patient, and only while the window in front
// serves her too: whatever road brings the workspace, Receivable Update or the patient list to
// the front, each entry is enabled exactly then, and what an enabled entry shows (a box, a
// dialog, a report viewer) names her and no other patient. With Receivable Update's patient in
// front the entries once served the list's patient again after a switch: the labour record and
// the reprint of laboratory request forms opened for her.
#include "core/frmReportViewer.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tool_bar.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "shell/frmSearch.h"
#include "support/build_paths.h"
#include "support/test_bases.h"
#include "support/waiting.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QSet>
#include <algorithm>

namespace {

struct Patient
{
    QString idNum;
    QString name; // "LAST, FIRST MIDDLE"
};

// The texts a dialog shows: its title, its labels and its boxes.
QStringList shownTexts(QWidget *dialog)
{
    QStringList texts {dialog->windowTitle()};
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const QLineEdit *box : dialog->findChildren<QLineEdit *>())
        texts << box->text();
    return texts;
}

// The ways a person brings a child to the front.
enum class Road { WindowMenu, Toolbar, NextChild, Click };

class InquiryWalk : public WalkTest
{
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        sys::setProgramFolder(testsupport::sourceDir()); // the report templates
        list = &widgets::instance<shell::frmSearch>();
        workspace = &widgets::instance<workspace::frmFinal>();
        // The nurse works in the frame: it is the active window, as the window manager makes it
        // (a child shown while it was not would wait to come forward until it was).
        QApplication::setActiveWindow(window.get());
        testsupport::settle();
    }

    // The patient list's current patient, as the entries read her.
    Patient listPatient() const
    {
        const core::PatientInfo &p = core::app().CurrentPatient;
        return {p.IDNum.trimmed(), p.PatientName};
    }

    // Receivable Update with its own patient picked in its search.
    Patient openReceivableFor(const QString &lastName)
    {
        window->mnuRUpdate_Click();
        receivable = &widgets::instance<receivables::frmRecievable>();
        widgets::ModalScript pickDialog;
        pickDialog.then([lastName](QDialog *) {
            auto &search = widgets::instance<receivables::frmSearchRecievable>();
            search.txtSearch[0]->setText(lastName);
            search.SearchReceivablePatients();
            search.MSHFlexList->setRow(1);
            search.pick();
        });
        receivable->Command1_Click(int(receivables::ReceivableCommand::SearchPatient));
        const core::AppState &s = core::app();
        return {s.ReceivableIDNum.trimmed(), s.ReceivablePatient.PatientName};
    }

    // A row of the patient list clicked: its patient becomes the current one.
    void clickListRow(const QString &lastName)
    {
        bringToFront(*list, Road::Toolbar);
        for (int row = 1; row < list->mshflexList->rows(); ++row)
            if (list->listText(row, shell::frmSearch::ColName).startsWith(lastName)) {
                list->mshflexList->setRow(row);
                ASSERT_TRUE(list->mshflexList_Click());
                return;
            }
        FAIL() << lastName.toStdString() << " is not in the list";
    }

    void bringToFront(widgets::Window &target, Road road)
    {
        QApplication::setActiveWindow(window.get());
        QMdiArea *area = window->mdiArea;
        switch (road) {
        case Road::WindowMenu: {
            QMenu *menu = window->menu(QStringLiteral("mnuWindow"));
            emit menu->aboutToShow();
            for (QAction *action : menu->actions())
                if (action->text().endsWith(QLatin1Char(' ') + target.windowTitle()))
                    action->trigger();
            break;
        }
        case Road::Toolbar:
            if (&target == list) {
                emit window->Toolbar1->buttonClick(QStringLiteral("Open"));
                break;
            }
            [[fallthrough]]; // the toolbar brings only the list
        case Road::NextChild:
            for (int i = 0; i < 8 && area->activeSubWindow() != target.subWindow(); ++i)
                area->activateNextSubWindow();
            break;
        case Road::Click:
            area->setActiveSubWindow(target.subWindow());
            break;
        }
        ASSERT_EQ(area->activeSubWindow(), target.subWindow())
            << target.objectName().toStdString() << " is not in front";
    }

    // What an entry shows when it runs: its boxes and dialogs, and the values handed to the
    // reports it opens (their viewers are closed again).
    QStringList run(QAction *entry)
    {
        QStringList shown;
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript anyDialog;
        for (int i = 0; i < 10; ++i) {
            anyBox.answer(widgets::vbOK);
            anyDialog.then([&shown](QDialog *dialog) {
                shown << shownTexts(dialog);
                dialog->close(); // as its close box closes it (and unloads it)
                if (dialog->isVisible())
                    dialog->reject();
            });
        }
        const QList<core::frmReportViewer *> open = testsupport::reportViewers(*window->mdiArea);
        const QSet<core::frmReportViewer *> before(open.cbegin(), open.cend());
        entry->trigger();
        shown << anyBox.texts();
        for (core::frmReportViewer *viewer : testsupport::reportViewers(*window->mdiArea)) {
            if (before.contains(viewer))
                continue;
            const report::Report &report = *viewer->CRViewer1->report();
            for (const QString &name : report.parameterNames())
                shown << report.parameterValue(name).toString();
            viewer->unload();
        }
        return shown;
    }

    // Every entry of the menu, the site's hidden ones shown: enabled exactly when `served` is
    // given, and then naming that patient and none of `others`.
    void checkEntries(const std::optional<Patient> &served, const QList<Patient> &others)
    {
        QMenu *inquiry = window->menu(QStringLiteral("mnuInquiry"));
        ASSERT_NE(inquiry, nullptr);
        int walked = 0;
        for (QAction *entry : inquiry->actions()) {
            if (entry->isSeparator())
                continue;
            SCOPED_TRACE(entry->objectName().toStdString());
            ++walked;
            entry->setVisible(true);
            ASSERT_EQ(entry->isEnabled(), served.has_value());
            if (!served)
                continue;
            const QStringList shown = run(entry);
            const auto names = [&shown](const Patient &p) {
                return std::any_of(shown.cbegin(), shown.cend(), [&p](const QString &text) {
                    return text.contains(p.idNum) || text.contains(p.name);
                });
            };
            EXPECT_TRUE(names(*served)) << "\"" << shown.join(" | ").toStdString()
                                        << "\" does not name " << served->name.toStdString();
            for (const Patient &other : others)
                EXPECT_FALSE(names(other)) << "\"" << shown.join(" | ").toStdString() << "\" names "
                                           << other.name.toStdString();
        }
        EXPECT_GE(walked, 13) << "every entry of the menu is walked";
    }

    shell::frmSearch *list = nullptr;
    workspace::frmFinal *workspace = nullptr;
    receivables::frmRecievable *receivable = nullptr;
};

// The three windows in every order, each brought forward by another road in turn; `served`
// says which patient the entries serve with each window in front (none: disabled).
TEST_F(InquiryWalk, EntriesFollowThePatientOfTheWindowInFrontAfterEverySwitch)
{
    const Patient mother = listPatient(); // her workspace is open
    ASSERT_FALSE(mother.idNum.isEmpty());
    const Patient late = openReceivableFor(QStringLiteral("SANTOS"));
    ASSERT_FALSE(late.idNum.isEmpty());
    ASSERT_NE(late.idNum, mother.idNum);

    const auto walkEveryOrder
        = [&](const Patient &listed, const QList<Patient> &others, bool workspaceServes) {
              QList<widgets::Window *> windows {list, workspace, receivable};
              std::sort(windows.begin(), windows.end());
              int road = 0;
              do {
                  for (widgets::Window *front : windows) {
                      const Road by = Road(road++ % 4);
                      SCOPED_TRACE(front->objectName().toStdString() + " in front by road "
                                   + std::to_string(int(by)));
                      bringToFront(*front, by);
                      const bool serves = front == list || (front == workspace && workspaceServes);
                      checkEntries(serves ? std::optional<Patient>(listed) : std::nullopt, others);
                  }
              } while (std::next_permutation(windows.begin(), windows.end()));
          };

    // The list's patient is the workspace's.
    walkEveryOrder(mother, {late}, true);
    // A row of another mother clicked while the workspace and the late charges stay open.
    clickListRow(QStringLiteral("RAMIREZ"));
    const Patient ramirez = listPatient();
    ASSERT_NE(ramirez.idNum, mother.idNum);
    walkEveryOrder(ramirez, {mother, late}, false);
    receivable->unload();
}

} // namespace
