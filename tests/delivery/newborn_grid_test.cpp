// The newborn grid of the delivery window: the editor gates, moving by Enter, the row added
// after Remarks, the two lists, Delete Row and the row checks.
#include "delivery/frmDelivery.h"
#include "delivery_fixture.h"
#include "platform/widgets/flex_grid.h"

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
