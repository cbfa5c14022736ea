// The newborn grid of the delivery window: the editor gates, moving by Enter, the row added
// after Remarks, the two lists, Delete Row and the row checks.
#include "delivery/frmDelivery.h"
#include "delivery_fixture.h"
#include "platform/widgets/flex_grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <optional>

using delivery::frmDelivery;

namespace {

class NewbornGrid : public DeliveryTest
{
protected:
    void withGrid(const std::function<void(frmDelivery &)> &body,
                  widgets::ModalScript *modal = nullptr)
    {
        core::app().SelectedRecordNum = QStringLiteral("0");
        // A second script would take over from the caller's: one only.
        std::optional<widgets::ModalScript> own;
        if (!modal)
            own.emplace();
        widgets::ModalScript &script = modal ? *modal : *own;
        script.then([&body](QDialog *dialog) {
            auto *w = qobject_cast<frmDelivery *>(dialog);
            ASSERT_NE(w, nullptr);
            w->tabDelivery->setCurrentIndex(0);
            body(*w);
            if (w->isVisible()) {
                // Exit drops what the body entered.
                widgets::MsgBoxScript leaving;
                if (w->holdsChange())
                    leaving.answer(widgets::vbYes);
                w->cmdOption[1]->click();
            }
        });
        delivery::showDelivery({QStringLiteral("A001"), QString(), QStringLiteral("H001"),
                                QStringLiteral("DRP01"), QStringLiteral("R-1"), QString()});
    }

    static void go(frmDelivery &w, int row, int col)
    {
        w.mshFlexentry->setRow(row);
        w.mshFlexentry->setCol(col);
    }
};

TEST_F(NewbornGrid, ANameComesFirstThenTheSexThenTheRest)
{
    withGrid([](frmDelivery &w) {
        w.mshFlexentry->setTextMatrix(1, 1, QString());
        go(w, 1, 3);
        EXPECT_TRUE(w.txtEntryBaby->isHidden()) << "no name: no editor right of it";
        go(w, 1, 1);
        EXPECT_TRUE(w.txtEntryBaby->isVisible());
        QTest::keyClicks(w.txtEntryBaby, QStringLiteral("Baby A"));
        QTest::keyClick(w.txtEntryBaby, Qt::Key_Return);
        EXPECT_EQ(w.mshFlexentry->textMatrix(1, 1), QStringLiteral("Baby A"));
        EXPECT_EQ(w.mshFlexentry->col(), 2);
        EXPECT_TRUE(w.lstSex->isVisible()) << "the sex is picked from its list";
        EXPECT_TRUE(w.txtEntryBaby->isHidden());
        go(w, 1, 4);
        EXPECT_TRUE(w.txtEntryBaby->isHidden()) << "no sex: nothing right of it";

        go(w, 1, 2);
        w.lstSex->setCurrentRow(1);
        QTest::keyClick(w.lstSex, Qt::Key_Return);
        EXPECT_EQ(w.mshFlexentry->textMatrix(1, 2), QStringLiteral("Female"));
        EXPECT_TRUE(w.lstSex->isHidden());
        EXPECT_EQ(w.mshFlexentry->col(), 3);
        EXPECT_TRUE(w.txtEntryBaby->isVisible());

        // Text not confirmed with Enter is dropped when the cell is left.
        QTest::keyClicks(w.txtEntryBaby, QStringLiteral("08:15"));
        go(w, 1, 4);
        EXPECT_TRUE(w.mshFlexentry->textMatrix(1, 3).isEmpty());

        go(w, 1, 15);
        EXPECT_TRUE(w.lstDeliveryModes->isVisible());
        w.lstDeliveryModes->setCurrentRow(1);
        emit w.lstDeliveryModes->itemDoubleClicked(w.lstDeliveryModes->currentItem());
        EXPECT_EQ(w.mshFlexentry->textMatrix(1, 15), QStringLiteral("CAESAREAN"));
        EXPECT_EQ(w.mshFlexentry->col(), 16);
    });
}

// The editor takes what each cell's column holds as it moves: the remarks 500, a baby's number
// 50.
TEST_F(NewbornGrid, TheEditorTakesWhatEachCellsColumnHolds)
{
    withGrid([](frmDelivery &w) {
        w.mshFlexentry->setTextMatrix(1, 1, QStringLiteral("Baby A"));
        w.mshFlexentry->setTextMatrix(1, 2, QStringLiteral("Female"));
        const std::pair<int, int> sizes[] = {{16, 500}, {1, 50}, {3, 50}};
        for (const auto &[col, size] : sizes) {
            SCOPED_TRACE(col);
            go(w, 1, col);
            ASSERT_TRUE(w.txtEntryBaby->isVisible());
            w.txtEntryBaby->selectAll();
            QTest::keyClicks(w.txtEntryBaby, QString(size + 20, QLatin1Char('9')));
            EXPECT_EQ(w.txtEntryBaby->text().size(), size);
        }
    });
}

TEST_F(NewbornGrid, EnterInRemarksAddsARowAndDeleteRowKeepsTheLastOne)
{
    widgets::MsgBoxScript boxes;
    withGrid([&boxes](frmDelivery &w) {
        w.mshFlexentry->setTextMatrix(1, 2, QStringLiteral("Male"));
        go(w, 1, 16);
        ASSERT_TRUE(w.txtEntryBaby->isVisible());
        QTest::keyClicks(w.txtEntryBaby, QStringLiteral("CRIED AT ONCE"));
        QTest::keyClick(w.txtEntryBaby, Qt::Key_Return);
        EXPECT_EQ(w.mshFlexentry->textMatrix(1, 16), QStringLiteral("CRIED AT ONCE"));
        EXPECT_EQ(w.mshFlexentry->rows(), 3) << "one more row at the end";
        EXPECT_EQ(w.mshFlexentry->row(), 2);
        EXPECT_EQ(w.mshFlexentry->col(), 1);

        w.cmdOption[3]->click();
        EXPECT_EQ(w.mshFlexentry->rows(), 2);
        boxes.answer(widgets::vbOK);
        w.cmdOption[3]->click();
        EXPECT_EQ(w.mshFlexentry->rows(), 2) << "the only row stays";
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Cannot remove last non-fixed row")));
}

// Keys go where the nurse's keyboard is, as typing does.
void typeOn(QWidget *window, const QString &text)
{
    for (const QChar ch : text) {
        QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClicks(at, QString(ch));
    }
}

void enterOn(QWidget *window)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                    Qt::Key_Return);
}

// Enter where nothing can be taken (a list with nothing chosen, a baby without a name) keeps the
// keyboard on that cell, its list or editor still taking keys: what is typed next lands in the
// grid, never on the tab strip under it.
TEST_F(NewbornGrid, EnterWithNothingToTakeKeepsTheKeyboardOnTheCell)
{
    struct Case
    {
        const char *name;
        std::function<void(frmDelivery &)> reach; // brings the keyboard to the cell
        int row, col;
        const char *typed; // once Enter was refused: the cell then holds `holds`
        const char *holds;
        const char *nextTyped; // then in the next cell, which holds `nextHolds`
        const char *nextHolds;
    };
    const Case cases[] = {
        {"the sex of a second baby, its row begun after Remarks",
         [](frmDelivery &w) {
             w.mshFlexentry->setTextMatrix(1, 2, QStringLiteral("Male"));
             go(w, 1, 16);
             enterOn(&w);
             typeOn(&w, QStringLiteral("Baby #2"));
             enterOn(&w);
         },
         2, 2, "F", "Female", "0801", "0801"},
        {"the delivery mode",
         [](frmDelivery &w) {
             w.mshFlexentry->setTextMatrix(1, 2, QStringLiteral("Female"));
             go(w, 1, 14);
             enterOn(&w);
         },
         1, 15, "C", "CAESAREAN", "0801", "0801"},
        {"a baby without a name",
         [](frmDelivery &w) {
             w.mshFlexentry->setTextMatrix(1, 1, QString());
             go(w, 1, 3);
             go(w, 1, 1);
         },
         1, 1, "Baby A", "Baby A", "M", "Male"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withGrid([&c](frmDelivery &w) {
            QApplication::setActiveWindow(&w);
            c.reach(w);
            ASSERT_EQ(w.mshFlexentry->row(), c.row);
            ASSERT_EQ(w.mshFlexentry->col(), c.col);
            QWidget *editor = QApplication::focusWidget();
            ASSERT_NE(editor, nullptr);
            if (auto *list = qobject_cast<QListWidget *>(editor)) {
                ASSERT_EQ(list->currentItem(), nullptr) << "nothing chosen yet";
            }
            enterOn(&w);
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(w.mshFlexentry->row(), c.row);
            EXPECT_EQ(w.mshFlexentry->col(), c.col);
            // The list or editor still takes keys: the choice or name typed now is the cell's.
            typeOn(&w, QString::fromLatin1(c.typed));
            enterOn(&w);
            EXPECT_EQ(w.mshFlexentry->textMatrix(c.row, c.col), QString::fromLatin1(c.holds));
            // And on to the next cell, by keys alone.
            ASSERT_EQ(w.mshFlexentry->col(), c.col + 1);
            typeOn(&w, QString::fromLatin1(c.nextTyped));
            enterOn(&w);
            EXPECT_EQ(w.mshFlexentry->textMatrix(c.row, c.col + 1),
                      QString::fromLatin1(c.nextHolds));
        });
    }
}

// The Sex list is the cell's drop-down: a click on an item picks it and moves on as a
// double-click does (whose second click, landing where the list was, is dropped), and leaving it
// by a click elsewhere or Tab closes it with its highlighted item taken; Escape closes it with
// the cell as it was.
TEST_F(NewbornGrid, TheSexListPicksOnAClickAndClosesWhenLeft)
{
    struct Case
    {
        const char *name;
        std::function<void(frmDelivery &)> act;
        const char *sex; // the cell afterwards
        int col; // the current column afterwards
    };
    // The second click of a double-click goes to what lies under the pointer by then.
    const auto clickItem = [](frmDelivery &w, const char *item, bool twice) {
        const QListWidgetItem *at = w.lstSex->findItems(QLatin1String(item), Qt::MatchExactly)[0];
        const QPoint centre = w.lstSex->visualItemRect(at).center();
        const QPoint global = w.lstSex->viewport()->mapToGlobal(centre);
        QTest::mouseClick(w.lstSex->viewport(), Qt::LeftButton, {}, centre);
        if (!twice)
            return;
        QWidget *under = w.childAt(w.mapFromGlobal(global));
        ASSERT_NE(under, nullptr);
        const QPoint there = under->mapFromGlobal(global);
        QTest::mousePress(under, Qt::LeftButton, {}, there);
        QTest::mouseDClick(under, Qt::LeftButton, {}, there);
        QTest::mouseRelease(under, Qt::LeftButton, {}, there);
    };
    const Case cases[] = {
        {"a click on Male", [&](frmDelivery &w) { clickItem(w, "Male", false); }, "Male", 3},
        {"a double-click on Male", [&](frmDelivery &w) { clickItem(w, "Male", true); }, "Male", 3},
        {"Up, then a click on a caption",
         [](frmDelivery &w) {
             QTest::keyClick(w.lstSex, Qt::Key_Up);
             for (QLabel *label : w.findChildren<QLabel *>())
                 if (label->text() == QLatin1String("Trans #"))
                     QTest::mouseClick(label, Qt::LeftButton);
         },
         "Male", 2},
        {"Up, then a click on the baby's number",
         [](frmDelivery &w) {
             QTest::keyClick(w.lstSex, Qt::Key_Up);
             QWidget *cells = w.mshFlexentry->viewport();
             QTest::mouseClick(
                 cells, Qt::LeftButton, {},
                 cells->mapFrom(w.mshFlexentry, w.mshFlexentry->cellRect(1, 1).center()));
         },
         "Male", 1},
        {"Up, then Tab",
         [](frmDelivery &w) {
             QTest::keyClick(w.lstSex, Qt::Key_Up);
             QTest::keyClick(w.lstSex, Qt::Key_Tab);
         },
         "Male", 2},
        {"Up, then Escape",
         [](frmDelivery &w) {
             QTest::keyClick(w.lstSex, Qt::Key_Up);
             QTest::keyClick(w.lstSex, Qt::Key_Escape);
         },
         "Female", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withGrid([&c](frmDelivery &w) {
            QApplication::setActiveWindow(&w);
            w.mshFlexentry->setTextMatrix(1, 2, QStringLiteral("Female"));
            go(w, 1, 2);
            ASSERT_TRUE(w.lstSex->isVisible());
            ASSERT_EQ(QApplication::focusWidget(), w.lstSex);
            c.act(w);
            EXPECT_TRUE(w.lstSex->isHidden());
            EXPECT_EQ(w.mshFlexentry->textMatrix(1, 2), QString::fromLatin1(c.sex));
            EXPECT_EQ(w.mshFlexentry->row(), 1);
            EXPECT_EQ(w.mshFlexentry->col(), c.col);
            if (c.col == 3) {
                EXPECT_EQ(QApplication::focusWidget(), w.txtEntryBaby) << "on to Baby Out";
            }
        });
    }
}

TEST_F(NewbornGrid, TheRowChecksRefuseTheFirstIncompleteRow)
{
    struct Case
    {
        const char *name, *sex, *mode, *message;
    };
    const Case cases[] = {
        {"", "Male", "NSD", "Please provide baby name."},
        {"Baby #1", "", "", "Please provide sex of baby."},
        {"Baby #1", "Female", "", "Please provide delivery mode."},
        {"  ", " ", "", nullptr},
        {"Baby #1", "Female", "NSD", nullptr},
    };
    withGrid([&](frmDelivery &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.message ? c.message : "passes");
            w.mshFlexentry->setTextMatrix(1, 1, QString::fromLatin1(c.name));
            w.mshFlexentry->setTextMatrix(1, 2, QString::fromLatin1(c.sex));
            w.mshFlexentry->setTextMatrix(1, 15, QString::fromLatin1(c.mode));
            widgets::MsgBoxScript boxes;
            if (c.message)
                boxes.answer(widgets::vbOK);
            EXPECT_EQ(w.CheckBabyRows(), c.message == nullptr);
            EXPECT_EQ(boxes.texts(),
                      c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList());
        }
    });
}

} // namespace
