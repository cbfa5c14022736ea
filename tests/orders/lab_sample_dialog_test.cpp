// The laboratory sample dialog: no, one or several samples of an exam, the default id "47" and
// the name "NONE", the pick, and "&Enter" without one.
#include "delivery/delivery_fixture.h"
#include "orders/frmSpecimenEntry.h"
#include "platform/widgets/flex_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using orders::frmSpecimenEntry;

namespace {

// The links set up here give each exam a different case: CBC and UA have one specimen, BT has four
// links, and FBS has a single link that names none.
class SpecimenDialog : public DeliveryTest
{
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        for (const auto &[id, name] : {std::pair {"01", "BLOOD"}, {"02", "URINE"}, {"03", "SERUM"}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                           {{"SpecimenID", id}, {"Specimen", name}});
        link("CBC", "01");
        link("UA", "02");
        // BT's links are added out of name order, 03 before 01, so the sorted list seen later
        // cannot come from the order of insertion.
        link("BT", "03");
        link("BT", "01");
        link("BT", QVariant());
        // No specimen has the id "77", so this link is listed as "NONE" but keeps its own id, next
        // to the link without a specimen, which becomes "47".
        link("BT", "77");
        link("FBS", QVariant());
    }

    // The specimen is a QVariant so that a link can hold a null, which a plain string could not
    // express.
    void link(const char *exam, const QVariant &specimen)
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimenExam"),
                       {{"LabExamID", exam}, {"SpecimenID", specimen}});
    }
};

TEST_F(SpecimenDialog, NoneOrOneSpecimenAnswersWithoutTheDialog)
{
    widgets::ModalScript modal; // any dialog shown fails the test
    EXPECT_EQ(orders::askSpecimen(QStringLiteral("CBC")), QStringLiteral("01"));
    // The same instance askSpecimen has just used, so its box and flag show what that call left
    // behind.
    auto &dialog = widgets::instance<frmSpecimenEntry>();
    EXPECT_FALSE(dialog.Morethan1());
    EXPECT_EQ(dialog.txtSpecimen->text(), QStringLiteral("BLOOD"));
    EXPECT_TRUE(dialog.txtSpecimen->isReadOnly());
    // An exam without links must also clear the "BLOOD" left by the call before.
    EXPECT_EQ(orders::askSpecimen(QStringLiteral("NOSUCH")), QString());
    EXPECT_TRUE(dialog.txtSpecimen->text().isEmpty());
    EXPECT_EQ(orders::askSpecimen(QStringLiteral("FBS")), QStringLiteral("47"))
        << "a link without a specimen is the default specimen";
    EXPECT_EQ(dialog.txtSpecimen->text(), QStringLiteral("NONE"));
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
}

TEST_F(SpecimenDialog, SeveralSpecimensAreListedByNameAndPicked)
{
    orders::askSpecimen(QStringLiteral("UA")); // leaves "URINE" in the box
    widgets::ModalScript modal;
    // The steps are queued before askSpecimen is called, because that call does not return until
    // the dialog closes; they run while it is open.
    modal.then([](QDialog *d) {
        auto *dialog = qobject_cast<frmSpecimenEntry *>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->Morethan1());
        EXPECT_EQ(dialog->Picture1->text(), QStringLiteral("Specimen Entry"));
        EXPECT_EQ(dialog->txtSpecimen->text(), QStringLiteral("URINE")) << "kept from before";
        EXPECT_FALSE(dialog->txtSpecimen->isReadOnly());
        ASSERT_TRUE(dialog->grdSpecimen->isVisible());
        QStringList names, ids;
        for (int r = 0; r < dialog->grdSpecimen->rows(); ++r) {
            names << dialog->grdSpecimen->textMatrix(r, 1);
            ids << dialog->grdSpecimen->textMatrix(r, 0);
        }
        EXPECT_EQ(names, (QStringList {"BLOOD", "NONE", "NONE", "SERUM"}));
        // Two rows share the name "NONE", so their ids are looked for without relying on which
        // comes first.
        EXPECT_TRUE(ids.contains(QStringLiteral("47")) && ids.contains(QStringLiteral("77")));
        EXPECT_EQ(dialog->grdSpecimen->colWidth(0), 0);
        // The list has no header row: row 0 is already BLOOD. The pick takes the current row, so
        // it is set before the double click is emitted.
        dialog->grdSpecimen->setRow(0);
        emit dialog->grdSpecimen->dblClick();
        EXPECT_EQ(core::app().SelectedSpecimenID, QStringLiteral("01"));
        EXPECT_EQ(dialog->txtSpecimen->text(), QStringLiteral("BLOOD"));
        EXPECT_FALSE(dialog->grdSpecimen->isVisible());
        // The first pick hid the list, so it is shown again for a second one. Row 3 is SERUM, id
        // "03", which replaces "01".
        dialog->grdSpecimen->show();
        dialog->grdSpecimen->setRow(3);
        emit dialog->grdSpecimen->dblClick();
        dialog->cmdSearch->click();
        EXPECT_FALSE(dialog->grdSpecimen->isVisible()) << "\"...\" with a text does nothing";
        // Emptying the box brings the list back at row 0 but does not undo the pick: Enter still
        // answers "03", not the BLOOD row now current.
        dialog->txtSpecimen->clear();
        EXPECT_TRUE(dialog->grdSpecimen->isVisible()) << "an empty box lists them again";
        EXPECT_EQ(dialog->grdSpecimen->row(), 0);
        dialog->cmdEnter->click();
    });
    EXPECT_EQ(orders::askSpecimen(QStringLiteral("BT")), QStringLiteral("03"));
}

TEST_F(SpecimenDialog, EnterWithoutAPickAnswersNothingAndAFailingReadIsReported)
{
    widgets::ModalScript modal;
    modal.then([](QDialog *d) { qobject_cast<frmSpecimenEntry *>(d)->cmdEnter->click(); });
    EXPECT_EQ(orders::askSpecimen(QStringLiteral("BT")), QString());

    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    auto &dialog = widgets::instance<frmSpecimenEntry>();
    dialog.load();
    // Set after load() and just before LoadData(), so that the failure falls on LoadData's read.
    fixture.connection().failStatement(1);
    // CBC would normally answer "01", so the empty id below comes from the failed read and not
    // from an exam without specimens.
    dialog.ItemID = QStringLiteral("CBC");
    dialog.LoadData();
    EXPECT_EQ(core::app().SelectedSpecimenID, QString());
    EXPECT_FALSE(dialog.Morethan1());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
}

} // namespace
