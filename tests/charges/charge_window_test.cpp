// Post Charges opened through the workspace's seam: header, departments, the list of charges
// entered, the commands and their boxes, package rows and reopening for another admission.
#include "charge_fixture.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using charges::frmCharge;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Does not open the window in advance: each test calls open itself, so that it can first prepare
// data or settings the opening reads.
class ChargeWindow : public ChargeTest
{
};

TEST_F(ChargeWindow, OpensWithTheAdmissionsHeaderAndDepartments)
{
    open();
    EXPECT_EQ(w->windowTitle(), u"POST CHARGES");
    EXPECT_EQ(w->txtPatient->text(), u"CRUZ, ANA");
    EXPECT_EQ(w->txtId->text(), u"A001");
    EXPECT_EQ(w->lvwDepartments->itemCount(), 6);
    EXPECT_EQ(w->lvwDepartments->subItem(1, 1), u"DEPT MS");
    EXPECT_EQ(w->lblDeptCode->text(), u"DR");
    // setupFor passes no patient type, so the window has to find it for the admission by itself.
    EXPECT_EQ(w->admission().PatientType, u"I");
    // The window numbers a fresh row with a leading blank; deleting a row renumbers without one.
    EXPECT_EQ(at(1, 0), u" 1");
    EXPECT_FALSE(w->cmdCDF->isVisible());
}

TEST_F(ChargeWindow, WithoutChargesTheListSaysSoAndAClickEnablesNothing)
{
    open();
    EXPECT_TRUE(w->txtMessage->isVisible());
    EXPECT_EQ(w->txtMessage->text(), u"No Charges Entered");
    EXPECT_FALSE(w->mshflexList->isEnabled());
    // A disabled widget gets no mouse clicks, so the signal is sent directly. The click handler
    // itself must leave the options off when nothing is listed.
    emit w->mshflexList->click();
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
}

TEST_F(ChargeWindow, TheListShowsThePostedLinesOfTheStation)
{
    auto *drug = core::app().DrugItem.get<components::DrugItemLib::clsDrug>();
    // The line carries the patient, the admission and the station DR that the window is opened
    // for. It must be on the stock card before open, which fills the list.
    components::DrugItemLib::StockCardLine line;
    line.HospNum = QStringLiteral("H001");
    line.IDNum = QStringLiteral("A001");
    line.ItemID = QStringLiteral("10001");
    line.TransDate = QStringLiteral("03/07/2024 02:15:00 PM");
    line.RefNum = QStringLiteral("C100D");
    line.Quantity = 2;
    line.Amount = 90;
    line.LocationID = QStringLiteral("CSR");
    line.StationID = QStringLiteral("DR");
    drug->Drug.AppendStockCard(line);
    core::app().HospitalSettings.IsPrintChargeSlip = true;
    open();
    ASSERT_TRUE(w->mshflexList->isEnabled());
    EXPECT_FALSE(w->txtMessage->isVisible());
    EXPECT_EQ(w->mshflexList->textMatrix(1, 2), u"10001");
    // The stock card line has no description; the name comes from the catalogue row of item 10001.
    EXPECT_EQ(w->mshflexList->textMatrix(1, 3), u"GAUZE");
    EXPECT_EQ(w->mshflexList->textMatrix(1, 6), u"C100D");
    // With slip printing switched on, clicking a listed charge enables the second option.
    emit w->mshflexList->click();
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
}

TEST_F(ChargeWindow, DeleteAsksRemovesAndRenumbers)
{
    open();
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    writeRow(2, {"MS", "10002", "SYRINGE", "1", "12.5", "12.5"});
    writeRow(3, {"PH", "20001", "OXYTOCIN", "1", "150.25", "150.25"});
    // Delete acts on the current row, so this picks GAUZE; SYRINGE then moves up into row 1.
    w->mshflexEntry->setRow(1);
    boxes.answer(vbYes);
    w->Command1[4]->click();
    EXPECT_EQ(boxes.shown().at(0).text, u"Are you sure to delete the request?");
    EXPECT_EQ(boxes.shown().at(0).title, u"Confirmation");
    EXPECT_EQ(w->mshflexEntry->rows(), 4) << "two lines and the row waiting for the next";
    EXPECT_EQ(at(1, 2), u"10002");
    // The numbers are written anew from 1 for all rows, the waiting one included.
    EXPECT_EQ(at(1, 0), u"1");
    EXPECT_EQ(at(2, 0), u"2");
    EXPECT_EQ(at(3, 0), u"3");
    EXPECT_FALSE(w->QualifiedRow(3));
}

TEST_F(ChargeWindow, DeleteOnAnEmptyRowAndOnTheOnlyRow)
{
    open();
    boxes.answer(vbOK);
    w->Command1[4]->click();
    EXPECT_EQ(
        boxes.texts(),
        QStringList {QStringLiteral("Row cannot be deleted because there are no entries yet.")});
    writeRow(1, {"MS", "10001", "GAUZE"});
    // Answers are used in the order they are queued: No for the first click, Yes for the second.
    boxes.answer(vbNo).answer(vbYes);
    w->Command1[4]->click();
    EXPECT_EQ(at(1, 2), u"10001"); // No keeps it
    w->Command1[4]->click();
    // The only row is emptied rather than removed, so the heading and one entry row remain.
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(at(1, 1), u"");
    EXPECT_EQ(at(1, 3), u"");
}

TEST_F(ChargeWindow, F3OnRowOneEmptiesItAndKeepsTheNumbers)
{
    open();
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    writeRow(2, {"MS", "10002", "SYRINGE", "1", "12.5", "12.5"});
    // writeRow does not touch column 0, so the number is set by hand. The leading blank matters:
    // renumbering as Delete does would leave "2", so finding " 2" afterwards shows that the
    // numbers were not rewritten.
    w->mshflexEntry->setTextMatrix(2, 0, QStringLiteral(" 2"));
    w->mshflexEntry->setRow(1);
    int keyCode = Qt::Key_F3;
    // The key goes straight to the window's own key handler, with no need for the edit box to have
    // the keyboard.
    w->previewKeyDown(keyCode, Qt::NoModifier);
    EXPECT_EQ(at(1, 2), u"");
    EXPECT_EQ(at(2, 2), u"10002");
    EXPECT_EQ(at(2, 0), u" 2");
}

TEST_F(ChargeWindow, IgnoreAllAndExitAsk)
{
    open();
    writeRow(1, {"MS", "10001", "GAUZE"});
    // One answer per click: the first Ignore All is refused, the second accepted, and the exit
    // refused, so the window stays loaded.
    boxes.answer(vbNo).answer(vbYes).answer(vbNo);
    w->Command1[5]->click();
    EXPECT_EQ(at(1, 2), u"10001");
    w->Command1[5]->click();
    EXPECT_EQ(at(1, 2), u"");
    w->Command1[2]->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(
        boxes.texts(),
        (QStringList {QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                      QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                      QStringLiteral("Are you sure to leave Post Charges?")}));
    // The exit asks again on every click; only this Yes unloads the window.
    boxes.answer(vbYes);
    w->Command1[2]->click();
    EXPECT_FALSE(w->isLoaded());
}

TEST_F(ChargeWindow, PackagesOfAnUntaggedInpatientAreRefused)
{
    open();
    // Set after the window is open and still in force at the click, so the parameter does not have
    // to be there on opening. The admission in the fixture has no package tagged.
    core::app().Parameters.applyRow(QStringLiteral("DisablePackageIfNotTagged"),
                                    QStringLiteral("1"));
    boxes.answer(vbOK);
    w->Command1[1]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              u"Sorry, no package was tagged for this patient.\r\n\r\n"
              u"Please call the Admitting Department.");
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
}

TEST_F(ChargeWindow, PackageRowsArePaintedAndTheirPricesHidden)
{
    open();
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    writeRow(2, {"MS", "10002", "SYRINGE", "1", "12.5", "12.5"});
    // The package column lies beyond the six cells written above, so it is set separately. It
    // alone makes row 2 a package row.
    w->mshflexEntry->setTextMatrix(2, charges::ColPackage, QStringLiteral("PKG1"));
    core::app().Parameters.applyRow(QStringLiteral("HidePackageItemPrice"), QStringLiteral("1"));
    w->MarkPackageRows();
    const QColor pink(255, 192, 192);
    EXPECT_EQ(w->mshflexEntry->cellBackColor(2, 1), pink);
    // Hiding a price means drawing it in the row's own background colour, so text and background
    // must be the same pink.
    EXPECT_EQ(w->mshflexEntry->cellForeColor(2, charges::ColAmount), pink);
    EXPECT_NE(w->mshflexEntry->cellBackColor(1, 1), pink);
}

TEST_F(ChargeWindow, WhileRowOneIsAPackageItemNoCellOpens)
{
    open();
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    w->mshflexEntry->setTextMatrix(1, charges::ColPackage, QStringLiteral("PKG1"));
    core::app().Parameters.applyRow(QStringLiteral("DontMixPackages"), QStringLiteral("1"));
    // Hides the box left over from opening, so that it shows afterwards only if the move opened
    // it.
    w->txtEntry->hide();
    go(2, 1);
    EXPECT_FALSE(w->txtEntry->isVisible());
}

TEST_F(ChargeWindow, OpeningForAnotherAdmissionStartsAnEmptyGrid)
{
    // The second patient and admission must exist before the window is opened for them. Neither a
    // room nor an account is given.
    ward.patient(QStringLiteral("H002"), QStringLiteral("REYES"))
        .admission(QStringLiteral("A002"), QStringLiteral("H002"));
    open();
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    open(); // the same admission keeps its rows
    EXPECT_EQ(at(1, 2), u"10001");
    // The new admission number makes the window drop the rows that the repeated opening for A001
    // kept; without this, one patient's charges would stay on screen under another's name.
    open(QStringLiteral("A002"), QStringLiteral("H002"));
    EXPECT_EQ(at(1, 2), u"");
    EXPECT_EQ(w->admission().IDNum, u"A002");
    EXPECT_EQ(w->lvwDepartments->itemCount(), 6); // emptied before it is filled again
}

} // namespace
