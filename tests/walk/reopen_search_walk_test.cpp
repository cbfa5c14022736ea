// A search or pick window that stays loaded between openings (hidden rather than unloaded) opens
// again as it first opened: the keyboard in its first box, nothing of the last opening current,
// and Enter without a new choice picks nothing of the last opening. Receivable Update's patient
// search kept its last list with the patient current: a name typed went to the list, and Enter
// loaded the last patient again (a late charge typed next went to her account); Close after a
// pick loaded her again too.
#include "orders/exam_pickers.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivables_hooks.h"
#include "support/waiting.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSet>
#include <QTest>

namespace reopensearch {

enum class Leaving { Pick, Close, Escape };

const char *leavingName(Leaving way)
{
    switch (way) {
    case Leaving::Pick:
        return "after a pick";
    case Leaving::Close:
        return "after its Close";
    case Leaving::Escape:
        return "after Escape";
    }
    return "";
}

using Inside = std::function<void(widgets::Window &)>;

// A window kept loaded between openings, and how the walk drives it.
struct KeptWindow
{
    const char *name;
    // Opens it as the program does and runs `inside` while it shows.
    std::function<void(const Inside &inside)> open;
    // The control that has the keyboard as the window first opens.
    std::function<QWidget *(widgets::Window &)> firstBox;
    // A choice made in this opening, with the keyboard: a search, a line made current.
    std::function<void(widgets::Window &)> choose;
    // Nothing of an earlier opening shows or is current.
    std::function<bool(widgets::Window &)> asFirstOpened;
    // What the opener holds of the picks so far.
    std::function<QString()> picked;
    // The ways out walked; Pick is Enter on the choice.
    QList<Leaving> ways;
    // Typed at the next opening where the keyboard is, then Enter twice (search, pick): what the
    // opener then holds. Empty: the window takes no name.
    QString typedName;
    QString pickedForTypedName;
};

// The window's own Close (or Exit, Cancel) clicked.
bool clickOwnClose(QWidget &window)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
        if (button->isVisible() && button->isEnabled()
            && (caption.compare(u"Close", Qt::CaseInsensitive) == 0
                || caption.compare(u"Exit", Qt::CaseInsensitive) == 0
                || caption.compare(u"Cancel", Qt::CaseInsensitive) == 0)) {
            button->click();
            return true;
        }
    }
    return false;
}

// A key where the keyboard is in `window` (the window itself when no control of it has it).
void keyWhereTheKeyboardIs(QWidget &window, Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && window.isAncestorOf(focus) ? focus : &window, key);
}

void typeWhereTheKeyboardIs(QWidget &window, const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClicks(focus && window.isAncestorOf(focus) ? focus : &window, text);
}

// Shows `w` as a dialog of the modal script: runs `inside`, then closes it if it is still up.
widgets::ModalScript::Handler running(const Inside &inside)
{
    return [inside](QDialog *dialog) {
        auto *w = qobject_cast<widgets::Window *>(dialog);
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        inside(*w);
        if (dialog->isVisible())
            clickOwnClose(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    };
}

// --- Receivable Update's patient search ----------------------------------------------------

receivables::frmRecievable &receivableUpdate()
{
    auto &window = widgets::instance<receivables::frmRecievable>();
    if (!window.isVisible())
        receivables::showReceivable();
    return window;
}

receivables::frmSearchRecievable &searchOf(widgets::Window &w)
{
    return static_cast<receivables::frmSearchRecievable &>(w);
}

KeptWindow receivableSearch()
{
    KeptWindow kept;
    kept.name = "frmSearchRecievable";
    kept.open = [](const Inside &inside) {
        widgets::ModalScript modal;
        modal.then(running(inside));
        receivableUpdate().Command1_Click(int(receivables::ReceivableCommand::SearchPatient));
        EXPECT_EQ(modal.pending(), 0) << "Search Patient did not show";
    };
    kept.firstBox = [](widgets::Window &w) -> QWidget * {
        return searchOf(w).txtSearch[0];
    };
    kept.choose = [](widgets::Window &w) {
        auto &search = searchOf(w);
        search.txtSearch[0]->setFocus();
        QTest::keyClicks(search.txtSearch[0], QStringLiteral("SANTOS"));
        QTest::keyClick(search.txtSearch[0], Qt::Key_Return);
        ASSERT_EQ(search.MSHFlexList->textMatrix(1, 2), QStringLiteral("2400091"));
    };
    kept.asFirstOpened = [](widgets::Window &w) {
        auto &search = searchOf(w);
        for (QLineEdit *box : search.txtSearch)
            if (!box->text().isEmpty())
                return false;
        return search.MSHFlexList->rows() == 2 && search.MSHFlexList->textMatrix(1, 2).isEmpty();
    };
    kept.picked = [] {
        return receivableUpdate().txtId->text();
    };
    kept.ways = {Leaving::Pick, Leaving::Close, Leaving::Escape};
    kept.typedName = QStringLiteral("AGUILAR");
    kept.pickedForTypedName = QStringLiteral("2400092");
    return kept;
}

// --- The workspace's exam pickers ----------------------------------------------------------

// Their ticks are the workspace's order lines and stay by design; each opening starts at the
// first exam with the keyboard in the list.
KeptWindow examPicker(const orders::PickerDesign &design)
{
    KeptWindow kept;
    kept.name = design.windowClass;
    const QString department = QString::fromLatin1(design.department);
    kept.open = [department](const Inside &inside) {
        widgets::ModalScript modal;
        modal.then(running(inside));
        workspace::hooks().showExamPicker(department, department);
        EXPECT_EQ(modal.pending(), 0) << "the picker did not show";
    };
    const auto list = [](widgets::Window &w) {
        return static_cast<orders::ExamPicker &>(w).lstList;
    };
    kept.firstBox = [list](widgets::Window &w) -> QWidget * {
        return list(w);
    };
    kept.choose = [list](widgets::Window &w) {
        ASSERT_GE(list(w)->listCount(), 2) << "too few exams to choose one";
        list(w)->setFocus();
        QTest::keyClick(list(w), Qt::Key_Down);
        ASSERT_EQ(list(w)->listIndex(), 1);
    };
    kept.asFirstOpened = [list](widgets::Window &w) {
        return list(w)->listIndex() == 0;
    };
    kept.picked = [] {
        const widgets::FlexGrid &orders = *widgets::instance<workspace::frmFinal>().mshflexOrders;
        QStringList lines;
        for (int r = 1; r < orders.rows(); ++r)
            lines << orders.textMatrix(r, workspace::OrderString);
        return lines.join(u'|');
    };
    kept.ways = {Leaving::Close, Leaving::Escape};
    return kept;
}

QList<KeptWindow> keptWindows()
{
    QList<KeptWindow> all {receivableSearch()};
    for (const orders::PickerDesign &design : orders::pickerDesigns())
        all << examPicker(design);
    return all;
}

} // namespace reopensearch

using namespace reopensearch;

class ReopenSearchWalk : public WalkTest
{
};

// Every window of the catalogue still loaded once a person has left it (its Close, Exit or
// Cancel, else Escape or its close box) is one the walk below opens again.
TEST_F(ReopenSearchWalk, EveryWindowKeptLoadedBetweenOpeningsIsWalked)
{
    QSet<QString> walked;
    for (const KeptWindow &kept : keptWindows())
        walked << QString::fromLatin1(kept.name);
    QSet<QString> keptLoaded;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        widgets::Window &w = e.instance();
        if (w.isVisible())
            continue; // open before the walk (the patient list, the workspace), closed by none
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript dialogs;
        for (int i = 0; i < 40; ++i) {
            anyBox.answer(widgets::vbYes);
            dialogs.then([&](QDialog *dialog) {
                if (dialog != &w) {
                    dialog->reject();
                    return;
                }
                if (!clickOwnClose(*dialog))
                    keyWhereTheKeyboardIs(*dialog, Qt::Key_Escape);
                if (dialog->isVisible()) {
                    // Escape that asks whether to call off what opened it (the requesting
                    // doctor): No calls it off.
                    widgets::MsgBoxScript no;
                    no.answer(widgets::vbNo);
                    keyWhereTheKeyboardIs(*dialog, Qt::Key_Escape);
                }
                if (dialog->isVisible())
                    w.unload(); // it has no way out of a person's here (the splash)
            });
        }
        try {
            walk::openAsTheProgramDoes(e);
        } catch (const std::exception &error) {
            ADD_FAILURE() << "does not open: " << error.what();
        }
        if (w.isVisible() && !clickOwnClose(w)) {
            if (QMdiSubWindow *frame = w.subWindow())
                frame->close();
            else
                w.close();
        }
        ASSERT_TRUE(testsupport::settle());
        if (w.isLoaded() && !w.isVisible())
            keptLoaded << QString::fromLatin1(e.name);
        if (w.isLoaded() && !walked.contains(QString::fromLatin1(e.name)))
            w.unload();
        ASSERT_TRUE(testsupport::settle());
    }
    const auto named = [](const QSet<QString> &names) {
        QStringList sorted(names.cbegin(), names.cend());
        sorted.sort();
        return sorted.join(u' ').toStdString();
    };
    EXPECT_EQ(named(keptLoaded), named(walked));
}

// Each window kept loaded, left after a choice by each of its ways, opens again with the
// keyboard in its first box and nothing of the last opening current; Enter there picks nothing
// of the last opening, and a name typed at once is searched and picked.
TEST_F(ReopenSearchWalk, AKeptWindowOpensAgainAsItFirstOpened)
{
    for (const KeptWindow &kept : keptWindows()) {
        SCOPED_TRACE(kept.name);
        for (Leaving way : kept.ways) {
            SCOPED_TRACE(leavingName(way));
            widgets::MsgBoxScript anyBox;
            for (int i = 0; i < 20; ++i)
                anyBox.answer(widgets::vbOK);
            kept.open([&](widgets::Window &w) {
                ASSERT_TRUE(testsupport::waitUntil([&] {
                    return QApplication::focusWidget() == kept.firstBox(w);
                })) << "the first opening has not the keyboard in its first box";
                kept.choose(w);
                switch (way) {
                case Leaving::Pick:
                    keyWhereTheKeyboardIs(w, Qt::Key_Return);
                    break;
                case Leaving::Close:
                    ASSERT_TRUE(clickOwnClose(w));
                    break;
                case Leaving::Escape:
                    keyWhereTheKeyboardIs(w, Qt::Key_Escape);
                    break;
                }
                EXPECT_FALSE(w.isVisible()) << "still open";
            });
            const QString before = kept.picked();
            if (way == Leaving::Pick) {
                EXPECT_FALSE(before.isEmpty()) << "Enter picked nothing";
            }

            kept.open([&](widgets::Window &w) {
                EXPECT_TRUE(testsupport::waitUntil([&] {
                    return QApplication::focusWidget() == kept.firstBox(w);
                })) << "the keyboard is in "
                    << (QApplication::focusWidget()
                            ? QApplication::focusWidget()->objectName().toStdString()
                            : std::string("no control"));
                EXPECT_TRUE(kept.asFirstOpened(w)) << "the last opening's choice is still there";
                keyWhereTheKeyboardIs(w, Qt::Key_Return);
                if (w.isVisible())
                    keyWhereTheKeyboardIs(w, Qt::Key_Escape);
            });
            EXPECT_EQ(kept.picked(), before) << "Enter picked what the last opening chose";

            if (kept.typedName.isEmpty())
                continue;
            kept.open([&](widgets::Window &w) {
                EXPECT_TRUE(testsupport::waitUntil(
                    [&] { return QApplication::focusWidget() == kept.firstBox(w); }));
                typeWhereTheKeyboardIs(w, kept.typedName);
                keyWhereTheKeyboardIs(w, Qt::Key_Return); // searched
                keyWhereTheKeyboardIs(w, Qt::Key_Return); // the patient found picked
            });
            EXPECT_EQ(kept.picked(), kept.pickedForTypedName)
                << "the name typed was not the patient picked";
        }
    }
}
