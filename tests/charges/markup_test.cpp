// The mark-up entry dialog (both schemes, its answers and refusal) and the mark-up settings
// window (list, search, show, add, edit, save and its refusals).
#include "charges/frmMarkUp.h"
#include "charges/frmMarkupSettings.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "support/test_bases.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using charges::frmMarkUp;
using charges::frmMarkupSettings;
using widgets::vbCritical;
using widgets::vbExclamation;
using widgets::vbInformation;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Checks how mark-up types are offered for use and how they are maintained. The entry dialog reads
// its types from one of two tables, chosen by a parameter, and returns a value with an operation
// number; the chosen value also goes to the shared application state. The settings window lists
// the types of the new scheme and moves between showing, adding and editing, with its fields
// locked unless an entry is being made. The second fixture builds on the first to reuse its helper
// that stores types.
class MarkUps : public testsupport::WindowTest
{
protected:
    void type(const char *id, const char *value, const char *description, const char *status,
              const char *operation)
    {
        fixture.insert(QStringLiteral("STATION..tbDRMarkUp"),
                       {{"MarkupID", id},
                        {"Markup", value},
                        {"Description", description},
                        {"Status", status},
                        {"Operation", operation}});
    }
    // Without this call the dialog works by the old scheme and lists the types of
    // STATION..tbMarkUp, which have no operation of their own.
    void newScheme()
    {
        core::app().Parameters.applyRow(QStringLiteral("UseNewDRMarkUp"), QStringLiteral("1"));
    }
    // Shows the dialog and runs `drive` on it.
    frmMarkUp::Result ask(std::function<void(frmMarkUp *)> drive)
    {
        // Queued before ask(), which returns only after the steps have closed the dialog.
        modal.then([drive](QDialog *dialog) { drive(qobject_cast<frmMarkUp *>(dialog)); });
        return frmMarkUp::ask();
    }
};

TEST_F(MarkUps, NewSchemeOffersActiveTypesAndTheirOperation)
{
    newScheme();
    type("001", "0.3", "PERCENT", "A", "*");
    // The blanks around the plus must be ignored. The x of type 004 is no known operation, yet the
    // type is active and is offered.
    type("002", "150", "FLAT", "A", " + ");
    type("003", "9", "OLD", "I", "*");
    type("004", "5", "ODD", "A", "x");
    // A value left from earlier use, which the pick below must replace with 0.3.
    core::app().MarkUpValue = 7;
    const frmMarkUp::Result first = ask([](frmMarkUp *d) {
        EXPECT_EQ(d->lblHeading[0]->text(), u"Mark-Up Entry");
        EXPECT_EQ(d->mshFlexMarkUp->textMatrix(0, 1), u"Mark-Up Type");
        ASSERT_EQ(d->mshFlexMarkUp->rows(), 4); // the inactive type is not offered
        EXPECT_EQ(d->mshFlexMarkUp->textMatrix(3, 1), u"ODD");
        // OK is disabled until the box is ticked, so a mark-up can't be taken by accident.
        EXPECT_FALSE(d->cmdOption->isEnabled());
        d->chkMarkup->setChecked(true);
        d->cmdOption->click(); // at once: the first listed type
    });
    EXPECT_EQ(first.value, 0.3);
    // The operation comes back as a number: 1 for *, 2 for + and 0 for a sign that is not known.
    EXPECT_EQ(first.operation, 1);
    EXPECT_EQ(core::app().MarkUpValue, 0.3);

    struct Case
    {
        int row;
        double value;
        int operation;
    };
    // Row 2 is FLAT, 150 with a plus. Row 3 is ODD: the inactive type is skipped, so 004 moves up
    // to it. Its unknown sign turns the whole result to 0, although 5 is stored as its value.
    for (const Case c : {Case {2, 150, 2}, Case {3, 0, 0}}) {
        const frmMarkUp::Result r = ask([&c](frmMarkUp *d) {
            d->chkMarkup->setChecked(true);
            d->mshFlexMarkUp->setRow(c.row);
            d->cmdOption->click();
        });
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.operation, c.operation);
    }
    // Cancel: no mark-up, whatever was ticked.
    const frmMarkUp::Result cancelled = ask([](frmMarkUp *d) {
        d->chkMarkup->setChecked(true);
        d->cmdCancel->click();
    });
    EXPECT_EQ(cancelled.value, 0);

    // The keyboard: Space ticks, Enter takes the first type; Escape cancels, ticked or not.
    const frmMarkUp::Result entered = ask([](frmMarkUp *d) {
        d->chkMarkup->setFocus();
        QTest::keyClick(d->chkMarkup, Qt::Key_Space);
        // Return on the check box acts as OK, and as no row was chosen it takes the first type,
        // 0.3.
        QTest::keyClick(d->chkMarkup, Qt::Key_Return);
    });
    EXPECT_EQ(entered.value, 0.3);
    const frmMarkUp::Result escaped = ask([](frmMarkUp *d) {
        d->chkMarkup->setChecked(true);
        QTest::keyClick(d->chkMarkup, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(escaped.value, 0);
}

TEST_F(MarkUps, OldSchemeKeepsTheOperationAndRefusesAValueThatIsNoNumber)
{
    fixture.insert(QStringLiteral("STATION..tbMarkUp"),
                   {{"MarkupName", "PRIVATE"}, {"MarkUp", "1.3"}});
    fixture.insert(QStringLiteral("STATION..tbMarkUp"),
                   {{"MarkupName", "TYPO"}, {"MarkUp", "1,3x"}});
    // Types of the old scheme carry no operation, so the result must hand back the one already in
    // the application state. The 2 makes that visible.
    core::app().MarkUpOperation = 2;
    boxes.answer(vbOK);
    const frmMarkUp::Result r = ask([this](frmMarkUp *d) {
        d->chkMarkup->setChecked(true);
        // Row 2 holds 1,3x, which can't be read as a number. Ticking the box and choosing a row is
        // not refused; the value is checked only on OK.
        d->mshFlexMarkUp->setRow(2);
        d->cmdOption->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, u"The mark-up value of this type is not a number.");
        EXPECT_EQ(boxes.shown().at(0).style, vbInformation);
        EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
        EXPECT_TRUE(d->isVisible()); // stays open
        d->mshFlexMarkUp->setRow(1);
        d->cmdOption->click();
    });
    EXPECT_EQ(r.value, 1.3);
    EXPECT_EQ(r.operation, 2);
}

TEST_F(MarkUps, OKWithoutTypesGivesNoMarkUp)
{
    newScheme();
    const frmMarkUp::Result r = ask([](frmMarkUp *d) {
        // The list is empty here, so the tick enables OK with nothing to take. The result is 0,
        // the same as after a cancel.
        d->chkMarkup->setChecked(true);
        d->cmdOption->click();
    });
    EXPECT_EQ(r.value, 0);
}

class MarkupSettings : public MarkUps
{
protected:
    // Shows the window and keeps a pointer to its shared instance. The helpers and tests use that
    // pointer, so this must run first in each test.
    frmMarkupSettings &open()
    {
        charges::showMarkupSettings();
        w = &widgets::instance<frmMarkupSettings>();
        return *w;
    }
    // The stored type as "value|description|status|operation".
    QString stored(const QString &id)
    {
        const data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT Markup, Description, Status, Operation FROM "
                           "STATION..tbDRMarkUp WHERE MarkupID = ?"),
            {id});
        if (rs.eof())
            return QString();
        return QStringList {rs.text(QStringLiteral("Markup")),
                            rs.text(QStringLiteral("Description")),
                            rs.text(QStringLiteral("Status")), rs.text(QStringLiteral("Operation"))}
            .join(QLatin1Char('|'));
    }
    // Selects the row and then emits the click by hand, since it is the click that loads the type
    // into the fields.
    void clickRow(int row)
    {
        w->grdListing->setRow(row);
        emit w->grdListing->click();
    }
    // Null until open() has run.
    frmMarkupSettings *w = nullptr;
};

TEST_F(MarkupSettings, ListsSearchesAndShowsTypes)
{
    type("001", "0.3", "PERCENT", "A", "*");
    type("002", "150", "PLUS 50% OFF", "I", "+");
    type("003", "150", "PLUSES", "A", "+");
    open();
    EXPECT_EQ(w->windowTitle(), u"Mark Up Settings");
    ASSERT_EQ(w->grdListing->rows(), 4); // inactive types stay listed
    EXPECT_EQ(w->grdListing->textMatrix(0, 1), u"Code");
    EXPECT_EQ(w->grdListing->textMatrix(1, 1), u"001");

    // A prefix; its wildcard matches itself.
    w->txtSearch->setText(QStringLiteral("PLUS 50%"));
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    ASSERT_EQ(w->grdListing->rows(), 2);
    EXPECT_EQ(w->grdListing->textMatrix(1, 1), u"002");
    w->txtSearch->setText(QStringLiteral("NOTHING"));
    w->tlbbtnSearch->click();
    // Still the heading and type 002 from the search before: a search without a hit does not empty
    // the list.
    EXPECT_EQ(w->grdListing->rows(), 2); // no row: the list stays

    clickRow(1);
    EXPECT_EQ(w->txtCode->text(), u"002");
    EXPECT_EQ(w->txtMarkup->text(), u"150");
    EXPECT_EQ(w->txtDesc->text(), u"PLUS 50% OFF");
    EXPECT_FALSE(w->chkActive->isChecked());
    EXPECT_TRUE(w->optMarkup[1]->isChecked());
    EXPECT_FALSE(w->txtDesc->isEnabled()); // a click only shows

    // Typed keys are upper-cased.
    QTest::keyClicks(w->txtSearch, QStringLiteral("ab"));
    EXPECT_TRUE(w->txtSearch->text().endsWith(u"AB"));

    // The rows go while the list still shows them. The click reads the type from the database
    // again, finds nothing and says so.
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRMarkUp"));
    boxes.answer(vbOK);
    clickRow(1);
    EXPECT_EQ(boxes.shown().at(0).text, u"No data found.");
    EXPECT_EQ(boxes.shown().at(0).title, u"Message");
}

TEST_F(MarkupSettings, AddSavesANewTypeAndRefusesBadEntries)
{
    type("001", "0.3", "PERCENT", "A", "*");
    open();
    w->cmdAdd->click();
    // NEW stands in for the code, which is given only when the type is saved.
    EXPECT_EQ(w->txtCode->text(), u"NEW");
    EXPECT_TRUE(w->txtMarkup->isEnabled());
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    // The list is locked during an entry, so a click on a row can't overwrite what has been typed.
    EXPECT_FALSE(w->grdListing->isEnabled());

    struct Refusal
    {
        const char *value, *description, *text;
        int style;
    };
    // The rows follow the order of the checks: description, value, operation. The second value is
    // a 1 with the letter O, not ten. The last row passes the first two checks and fails because a
    // new entry starts with no operation chosen.
    const Refusal refusals[] = {
        {"10", "", "Can't save blank description.", vbExclamation},
        {"1O", "TEN", "Please enter a numeric mark-up value.", vbExclamation},
        {"", "TEN", "Please enter a numeric mark-up value.", vbExclamation},
        {"25", "TEN", "Please choose the mark-up operation (* or +).", vbExclamation},
    };
    // Each refusal comes before the question: a Yes is never followed by a refusal.
    for (const Refusal &r : refusals) {
        // A script of its own for each case, so exactly one box per refusal can be expected.
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        w->txtMarkup->setText(QString::fromLatin1(r.value));
        w->txtDesc->setText(QString::fromLatin1(r.description));
        w->cmdSave->click();
        ASSERT_EQ(shown.shown().size(), 1) << r.text;
        EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(r.text));
        EXPECT_EQ(shown.shown().at(0).style, r.style);
        EXPECT_EQ(shown.shown().at(0).title, u"Notification");
    }
    // Only type 001 is stored: none of the refused entries reached the table.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRMarkUp")), 1);

    // A complete entry is asked about; No keeps the editor as it is and reloads the list.
    w->optMarkup[1]->setChecked(true);
    w->txtMarkup->setText(QStringLiteral("25"));
    // The quote in the name must be stored as it is and not end a text in the SQL.
    w->txtDesc->setText(QStringLiteral("O'NEIL RATE"));
    boxes.answer(vbNo);
    w->cmdSave->click();
    EXPECT_EQ(boxes.texts().last(), u"Are you sure you want to save this entry?");
    EXPECT_EQ(boxes.shown().last().style, widgets::vbYesNo | widgets::vbQuestion);
    EXPECT_EQ(w->txtCode->text(), u"NEW");
    EXPECT_EQ(w->txtDesc->text(), u"O'NEIL RATE");
    EXPECT_TRUE(w->txtMarkup->isEnabled());
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRMarkUp")), 1);

    // Yes saves the type.
    boxes.answer(vbYes).answer(vbOK);
    w->cmdSave->click();
    EXPECT_EQ(boxes.texts().last(), u"Mark up successfully saved.");
    EXPECT_EQ(boxes.shown().last().style, vbInformation);
    // The new code follows the highest one stored, 001. The status is A although the test never
    // ticks the box, so a new type starts as active.
    EXPECT_EQ(stored(QStringLiteral("002")), u"25|O'NEIL RATE|A|+");
    EXPECT_EQ(w->txtCode->text(), u"");
    EXPECT_FALSE(w->optMarkup[0]->isChecked() || w->optMarkup[1]->isChecked())
        << "the editor is cleared, its operation too";
    EXPECT_FALSE(w->txtMarkup->isEnabled());
    EXPECT_TRUE(w->cmdAdd->isEnabled());
    // The list has been reloaded after the save: the heading, 001 and the new 002.
    EXPECT_EQ(w->grdListing->rows(), 3);
}

TEST_F(MarkupSettings, EditChangesTheTypeUnderItsCode)
{
    type("001", "0.3", "PERCENT", "A", "*");
    open();
    // Choosing the row is enough here. Edit loads the type by itself, with no click on the list
    // first.
    w->grdListing->setRow(1);
    w->cmdEdit->click();
    EXPECT_EQ(w->txtCode->text(), u"001");
    EXPECT_TRUE(w->txtDesc->isEnabled());
    // Status, operation and value are changed but the description is not, so PERCENT in the stored
    // row shows that a field left alone keeps its value.
    w->chkActive->setChecked(false);
    w->optMarkup[1]->setChecked(true);
    w->txtMarkup->setText(QStringLiteral("0.5"));
    boxes.answer(vbYes).answer(vbOK);
    w->cmdSave->click();
    EXPECT_EQ(stored(QStringLiteral("001")), u"0.5|PERCENT|I|+");
    // Still one row: editing updates the type under its code and adds no second one.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRMarkUp")), 1);

    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRMarkUp"));
    // The window is closed and opened again so that it loads the emptied table. Edit then has no
    // row to take a code from and refuses.
    w->cmdExit->click();
    open();
    boxes.answer(vbOK);
    w->cmdEdit->click();
    EXPECT_EQ(boxes.texts().last(), u"Sorry, no code to edit.");
    EXPECT_EQ(boxes.shown().last().style, vbCritical);
}

} // namespace
