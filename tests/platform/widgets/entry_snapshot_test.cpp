// What counts as a change a person made since the snapshot: every kind of entry control once
// changed, and put back as it was; the program's labels, a box laid over a grid cell and a
// control made after the snapshot never count; a cell's editor counts while it offers another
// value than its cell, which a save takes first.
#include "platform/widgets/date_picker.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/flex_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct SnapshotForm
{
    QWidget window;
    QLineEdit *line = new QLineEdit(QStringLiteral("D01"), &window);
    QPlainTextEdit *notes = new QPlainTextEdit(QStringLiteral("G1P0"), &window);
    QComboBox *combo = new QComboBox(&window);
    widgets::DatePicker *picker = new widgets::DatePicker(&window);
    QRadioButton *option = new QRadioButton(&window);
    QCheckBox *check = new QCheckBox(&window);
    widgets::FlexGrid *grid = new widgets::FlexGrid(&window);
    QLabel *label = new QLabel(QStringLiteral("RIZAL, JOSE"), &window);
    QLineEdit *overCell = new QLineEdit(&window);

    SnapshotForm()
    {
        combo->addItems({QStringLiteral("Minor"), QStringLiteral("Major")});
        picker->setValue(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        grid->setRows(3);
        grid->setCols(3);
        grid->setTextMatrix(1, 1, QStringLiteral("10"));
        widgets::setNotAnEntry(overCell);
    }
};

TEST(EntrySnapshot, EveryEntryControlChangedCountsAndPutBackDoesNot)
{
    using Change = std::function<void(SnapshotForm &, bool back)>;
    const struct
    {
        const char *control;
        Change change;
    } cases[] = {
        {"line box",
         [](SnapshotForm &f, bool back) {
             f.line->setText(QLatin1String(back ? "D01" : "D01X"));
         }},
        {"multi-line box",
         [](SnapshotForm &f, bool back) {
             f.notes->setPlainText(QLatin1String(back ? "G1P0" : "G2P1"));
         }},
        {"combo",
         [](SnapshotForm &f, bool back) {
             f.combo->setCurrentIndex(back ? 0 : 1);
         }},
        {"picker",
         [](SnapshotForm &f, bool back) {
             f.picker->setValue(QDateTime(QDate(2024, 3, back ? 5 : 6), QTime(0, 0)));
         }},
        {"option",
         [](SnapshotForm &f, bool back) {
             f.option->setChecked(!back);
         }},
        {"check box",
         [](SnapshotForm &f, bool back) {
             f.check->setChecked(!back);
         }},
        {"grid cell",
         [](SnapshotForm &f, bool back) {
             f.grid->setTextMatrix(1, 1, QLatin1String(back ? "10" : "12"));
         }},
    };
    SnapshotForm form;
    widgets::EntrySnapshot kept;
    kept.take(form.window);
    EXPECT_FALSE(kept.differs());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        c.change(form, false);
        EXPECT_TRUE(kept.differs());
        c.change(form, true);
        EXPECT_FALSE(kept.differs());
    }

    // The program's label, the box over a cell and a control made since are no change.
    form.label->setText(QStringLiteral("SANTOS, ELENA"));
    form.overCell->setText(QStringLiteral("12"));
    new QLineEdit(QStringLiteral("LATE"), &form.window);
    EXPECT_FALSE(kept.differs());
    // A control deleted since leaves nothing to compare.
    delete form.line;
    EXPECT_FALSE(kept.differs());
    // Taken again, the snapshot holds what stands now.
    form.notes->setPlainText(QStringLiteral("SAVED"));
    kept.take(form.window);
    EXPECT_FALSE(kept.differs());
}

// A box and a list laid over a cell offer what they show (the box its text, the list its
// highlighted item, none without one): the window holds a change while that differs from the
// cell, and takeCellValues() hands it to the cell's rule, stopping at a refusal.
TEST(EntrySnapshot, ACellEditorCountsWhileItOffersAnotherValueThanItsCell)
{
    SnapshotForm form;
    form.grid->setRow(1);
    form.grid->setCol(1);
    auto *box = new QLineEdit(QStringLiteral("10"), &form.window);
    auto *list = new QListWidget(&form.window);
    list->addItems({QStringLiteral("10"), QStringLiteral("12")});
    list->hide();
    bool refuse = false;
    const auto into = [&form](const QString &text) {
        form.grid->setTextMatrix(1, 1, text);
        return true;
    };
    widgets::setCellEditor(box, form.grid, [&] { return !refuse && into(box->text()); });
    widgets::setCellEditor(list, form.grid, [&] { return into(list->currentItem()->text()); });
    widgets::EntrySnapshot kept;
    kept.take(form.window);
    EXPECT_FALSE(kept.differs()) << "the box shows its cell";

    box->setText(QStringLiteral("12"));
    EXPECT_FALSE(kept.differs()) << "a text the program put there is not the person's";
    box->setModified(true); // as typing leaves it
    EXPECT_TRUE(kept.differs()) << "typed, not entered";
    box->hide();
    EXPECT_FALSE(kept.differs()) << "a box put away offers nothing";
    box->show();
    refuse = true;
    EXPECT_FALSE(widgets::takeCellValues(form.window));
    EXPECT_EQ(form.grid->textMatrix(1, 1), QStringLiteral("10"));
    refuse = false;
    EXPECT_TRUE(widgets::takeCellValues(form.window));
    EXPECT_EQ(form.grid->textMatrix(1, 1), QStringLiteral("12"));
    EXPECT_FALSE(widgets::offersCellValue(*box)) << "taken";

    box->hide();
    list->show();
    EXPECT_FALSE(widgets::offersCellValue(*list)) << "nothing highlighted";
    list->setCurrentRow(0);
    EXPECT_TRUE(widgets::offersCellValue(*list));
    EXPECT_TRUE(widgets::takeCellValues(form.window));
    EXPECT_EQ(form.grid->textMatrix(1, 1), QStringLiteral("10"));
    EXPECT_FALSE(kept.differs()) << "the cell as it was";
}

} // namespace
