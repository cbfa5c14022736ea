// The doctor and other-revenue roads of the item-code column: the rate class by site, HMO and
// emergency rules, the procedure rate, the old and new mark-ups, the international rate, the
// doctors' fee list and rate, and the refusals, with their texts.
#include "charge_fixture.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

using charges::ColAmount;
using charges::ColARCode;
using charges::ColDescription;
using charges::ColItem;
using charges::ColMarkUpPercent;
using charges::ColMeal;
using charges::ColORSection;
using charges::ColPriceBefore;
using charges::ColQty;
using charges::ColUnitPrice;
using widgets::vbCritical;
using widgets::vbInformation;
using widgets::vbNo;
using widgets::vbOK;

class Pricing : public ChargeTest
{
protected:
    void SetUp() override
    {
        ChargeTest::SetUp();
        // S100: a service; P200: a procedure with a relative-value rate for class B.
        QVariantMap service {{"OtherSectionID", "DR"},
                             {"OtherRevenueID", "S100"},
                             {"Description", "DR USE"},
                             {"ORSection", "OR2"}};
        const double rates[] = {500, 1000, 300, 400, 450, 600, 700, 2000, 3000};
        for (int i = 0; i < 9; ++i)
            service.insert(QStringLiteral("Rate") + QChar(u'A' + i), rates[i]);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), service);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                       {{"OtherSectionID", "DR"},
                        {"OtherRevenueID", "P200"},
                        {"Description", "NSD"},
                        {"SectionID", "PRC"},
                        {"RateB", 1500}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoProcedureRUV"),
                       {{"OtherRevenueID", "P200"}, {"RoomClassID", "B"}, {"Rate", 1800}});
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
            {{"RevenueID", "DR"}, {"ModuleID", "DR"}, {"Kind", "1"}, {"ARCode", "AR-DR"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PF"}, {"DRCR", "P"}, {"LGRP", "F"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "SN"}, {"DRCR", "C"}, {"LGRP", "F"}});
        ward.doctor(QStringLiteral("D1"), QStringLiteral("REYES"), QStringLiteral("JOSE"))
            .doctor(QStringLiteral("D2"), QStringLiteral("LIM"), QStringLiteral("ROSA"));
        fee(QStringLiteral("D1"), QStringLiteral("NORMAL DELIVERY"), 8000, 1);
        fee(QStringLiteral("D1"), QStringLiteral("CESAREAN"), 15000, 1);
        fee(QStringLiteral("D1"), QStringLiteral("WITHDRAWN"), 9000, 0);
        fee(QStringLiteral("D2"), QStringLiteral("ZERO"), 0, 1);
    }
    void fee(const QString &id, const QString &description, double amount, int status)
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
                       {{"DoctorID", id},
                        {"Description", description},
                        {"RoomClassID", "B"},
                        {"Amount", amount},
                        {"Status", status}});
    }
    void hmo()
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoHMOClass"),
                       {{"AccountNum", "H001"}, {"Class", "P"}});
    }
    // The admission's own number among the visits, as an emergency visit: the builder files a
    // number without "B" as an admission, so this row is written by hand.
    void emergency()
    {
        fixture.insert(
            QStringLiteral("PATIENT_DATA..tbOutPatient"),
            {{"IDNum", "A001"}, {"HospNum", "H001"}, {"ERNum", "ER1"}, {"OPDStatus", ""}});
    }
    void international()
    {
        fixture.insert(QStringLiteral("PATIENT_DATA..tbPatientInternational"),
                       {{"IDNum", "A001"}, {"isInternational", "Y"}});
    }
    void on(const char *key)
    {
        core::app().Parameters.applyRow(QString::fromLatin1(key), QStringLiteral("1"));
    }
    // Post Charges with the fee departments "PF" (flagged "P") and "SN" listed as well.
    void openWithFeeDepartments()
    {
        open();
        for (const char *code : {"PF", "SN"})
            w->lvwDepartments->addItem(QString(), QString::fromLatin1(code));
    }
    // Department then code on row 1, as typed.
    void charge(const QString &dept, const QString &code, int row = 1)
    {
        if (w->mshflexEntry->rows() <= row) {
            w->mshflexEntry->setRows(row + 1);
            w->mshflexEntry->setTextMatrix(row, 0, QLatin1Char(' ') + QString::number(row));
        }
        go(row, 1);
        enter(dept);
        enter(code);
    }
    // Stands in for the mark-up dialog: ticks the box, picks data row `row`, presses OK.
    void pickMarkUp(int row)
    {
        modal.then([row](QDialog *dialog) {
            auto *d = qobject_cast<charges::frmMarkUp *>(dialog);
            ASSERT_TRUE(d);
            d->chkMarkup->setChecked(true);
            d->mshFlexMarkUp->setRow(row);
            d->cmdOption->click();
        });
    }
};

TEST_F(Pricing, RateClassBySiteHMOAndEmergency)
{
    struct Case
    {
        const char *name, *site;
        bool hmo, er;
        QList<const char *> switches;
        const char *price, *box;
    };
    const Case cases[] = {
        {.name = "room class elsewhere",
         .site = "DEMO",
         .hmo = false,
         .er = false,
         .switches = {},
         .price = "1000",
         .box = nullptr},
        {.name = "room class at WIRAN",
         .site = "WIRAN",
         .hmo = false,
         .er = false,
         .switches = {},
         .price = "1000",
         .box = nullptr},
        {.name = "TOVA without HMO: no class",
         .site = "TOVA",
         .hmo = false,
         .er = false,
         .switches = {},
         .price = "",
         .box = "No rate set for room class ."},
        {.name = "TOVA HMO patient",
         .site = "TOVA",
         .hmo = true,
         .er = false,
         .switches = {},
         .price = "2000",
         .box = nullptr},
        {.name = "HMO class P switch",
         .site = "DEMO",
         .hmo = true,
         .er = false,
         .switches = {"EnableDRHMORate"},
         .price = "2000",
         .box = nullptr},
        {.name = "HMO without the switch",
         .site = "DEMO",
         .hmo = true,
         .er = false,
         .switches = {},
         .price = "1000",
         .box = nullptr},
        {.name = "HMO by room class",
         .site = "DEMO",
         .hmo = true,
         .er = false,
         .switches = {"EnableDRHMORate", "DRHMORateByRoomClass"},
         .price = "1750",
         .box = nullptr},
        {.name = "emergency class I",
         .site = "DEMO",
         .hmo = false,
         .er = true,
         .switches = {"DRRateIforER"},
         .price = "3000",
         .box = nullptr},
        {.name = "I overrides H",
         .site = "DEMO",
         .hmo = true,
         .er = true,
         .switches = {"EnableDRHMORate", "DRRateIforER"},
         .price = "3000",
         .box = nullptr},
        {.name = "I of an HMO by room class",
         .site = "DEMO",
         .hmo = true,
         .er = true,
         .switches = {"EnableDRHMORate", "DRRateIforER", "DRHMORateByRoomClass"},
         .price = "1750",
         .box = nullptr},
        {.name = "TOVA emergency",
         .site = "TOVA",
         .hmo = false,
         .er = true,
         .switches = {"DRRateIforER"},
         .price = "3000",
         .box = nullptr},
    };
    fixture.insert(
        QStringLiteral("BUILD_FILE..tbCoHMORate"),
        {{"RevenueID", "DR"}, {"ItemID", "S100"}, {"RoomClassID", "B"}, {"HMORate", 1750}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.connection().execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoHMOClass"));
        fixture.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatient"));
        if (c.hmo)
            hmo();
        if (c.er)
            emergency();
        open();
        w->InitEntryGrid();
        core::AppState &state = core::app();
        state.Parameters.resetToDefaults();
        for (const char *key : c.switches)
            on(key);
        state.HospitalSettings.SiteCode = QString::fromLatin1(c.site);
        state.HospitalSettings.IsShowAmount = true;
        widgets::MsgBoxScript shown;
        if (c.box)
            shown.answer(vbOK);
        charge(QStringLiteral("DR"), QStringLiteral("S100"));
        EXPECT_EQ(at(1, ColUnitPrice), QString::fromLatin1(c.price));
        EXPECT_EQ(at(1, ColPriceBefore), QString::fromLatin1(c.price));
        if (c.box) {
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(c.box));
            EXPECT_EQ(shown.shown().at(0).style, vbInformation);
            EXPECT_EQ(shown.shown().at(0).title, u"Notification");
        } else {
            EXPECT_TRUE(shown.shown().isEmpty());
        }
    }
}

TEST_F(Pricing, AServiceRowIsFilled)
{
    open();
    core::app().HospitalSettings.IsShowAmount = true;
    go(1, ColQty);
    w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("DR"));
    w->mshflexEntry->setTextMatrix(1, ColQty, QStringLiteral("3"));
    go(1, ColItem);
    enter(QStringLiteral("S100"));
    EXPECT_EQ(at(1, ColItem), u"S100");
    EXPECT_EQ(at(1, ColDescription), u"DR USE");
    EXPECT_EQ(at(1, ColQty), u"3"); // typed before the code, kept
    EXPECT_EQ(at(1, ColAmount), u"3000");
    EXPECT_EQ(at(1, ColARCode), u"AR-DR");
    EXPECT_EQ(at(1, ColORSection), u"OR2");
    EXPECT_EQ(at(1, ColMeal), u"");

    // Another department leaves column 9 as it was; an empty quantity becomes 1.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "OX"},
                    {"OtherRevenueID", "OX5"},
                    {"Description", "O2"},
                    {"RateB", 250}});
    writeRow(2,
             {QStringLiteral("OX"), QString(), QString(), QString(), QString(), QString(),
              QString(), QString(), QStringLiteral("KEEP")});
    go(2, ColItem);
    enter(QStringLiteral("OX5"));
    EXPECT_EQ(at(2, ColQty), u"1");
    EXPECT_EQ(at(2, ColAmount), u"250");
    EXPECT_EQ(at(2, ColORSection), u"KEEP");
}

TEST_F(Pricing, ProcedureRateMarkUpsAndInternational)
{
    fixture.insert(QStringLiteral("STATION..tbMarkUp"),
                   {{"MarkupName", "PRIVATE"}, {"MarkUp", "1.3"}});
    fixture.insert(QStringLiteral("STATION..tbDRMarkUp"),
                   {{"MarkupID", "001"},
                    {"Markup", "0.3"},
                    {"Description", "PERCENT"},
                    {"Status", "A"},
                    {"Operation", "*"}});
    fixture.insert(QStringLiteral("STATION..tbDRMarkUp"),
                   {{"MarkupID", "002"},
                    {"Markup", "150"},
                    {"Description", "FLAT"},
                    {"Status", "A"},
                    {"Operation", "+"}});
    struct Case
    {
        const char *name, *code;
        bool newScheme, international;
        int markUpRow; // 0: the dialog is not offered
        const char *price, *percent;
    };
    const Case cases[] = {
        {"procedure rate replaces the class price", "P200", false, false, 0, "1800", ""},
        {"old mark-up 1.3", "S100", false, false, 1, "1300", "30"},
        {"new mark-up times 0.3", "S100", true, false, 1, "1300", ""},
        {"new mark-up plus 150", "S100", true, false, 2, "1150", ""},
        {"international after the mark-up", "S100", false, true, 1, "1430", "30"},
        {"international alone", "S100", false, true, 0, "1100", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.connection().execute(
            QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientInternational"));
        if (c.international)
            international();
        open();
        w->InitEntryGrid();
        core::AppState &state = core::app();
        state.Parameters.resetToDefaults();
        on("DRAllowInternationalRate");
        if (c.newScheme)
            on("UseNewDRMarkUp");
        state.HospitalSettings.IsShowAmount = true;
        state.HospitalSettings.IsShowMarkUp = c.markUpRow > 0;
        if (c.markUpRow > 0)
            pickMarkUp(c.markUpRow);
        charge(QStringLiteral("DR"), QString::fromLatin1(c.code));
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(at(1, ColUnitPrice), QString::fromLatin1(c.price));
        EXPECT_EQ(at(1, ColAmount), QString::fromLatin1(c.price));
        EXPECT_EQ(at(1, ColMarkUpPercent), QString::fromLatin1(c.percent));
        EXPECT_EQ(at(1, ColMeal), u"") << "a mark-up is no doctors' meal";
    }
}

// Mark-Up Entry answered with Cancel (with Escape, as a nurse does): the quantity box then offers
// its "1", so typing 2 charges 2, not 12 — even with the caret left at the end of the "1", as
// the window manager's focus return leaves it on a real display.
TEST_F(Pricing, AfterTheMarkUpDialogTheTypedQuantityReplacesTheOne)
{
    open();
    core::AppState &state = core::app();
    state.HospitalSettings.IsShowAmount = true;
    state.HospitalSettings.IsShowMarkUp = true;
    modal.then([](QDialog *dialog) {
        auto *markUp = qobject_cast<charges::frmMarkUp *>(dialog);
        ASSERT_TRUE(markUp);
        QTest::keyClick(markUp->chkMarkup, Qt::Key_Escape);
        EXPECT_FALSE(markUp->isVisible()) << "Escape cancels the dialog";
    });
    charge(QStringLiteral("DR"), QStringLiteral("S100"));
    EXPECT_EQ(modal.pending(), 0);
    ASSERT_EQ(w->mshflexEntry->col(), ColQty);
    ASSERT_EQ(w->txtEntry->text(), u"1");
    w->txtEntry->setCursorPosition(1);
    QTest::keyClicks(w->txtEntry, QStringLiteral("2"));
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(at(1, ColQty), u"2");
    EXPECT_EQ(at(1, ColAmount), u"2000");
}

// An item without a rate for the room's class, its mark-up cancelled: the quantity 1 is valid,
// so Enter on it says that the unit price is missing, not that a number was typed wrong.
TEST_F(Pricing, AQuantityOfAnItemWithoutPriceSaysThePriceIsMissing)
{
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "DR"},
                    {"OtherRevenueID", "S300"},
                    {"Description", "BIRTHING KIT"},
                    {"RateA", 100}});
    open();
    core::AppState &state = core::app();
    state.HospitalSettings.IsShowAmount = true;
    state.HospitalSettings.IsShowMarkUp = true;
    modal.then([](QDialog *dialog) {
        auto *markUp = qobject_cast<charges::frmMarkUp *>(dialog);
        ASSERT_TRUE(markUp);
        QTest::keyClick(markUp->chkMarkup, Qt::Key_Escape);
    });
    charge(QStringLiteral("DR"), QStringLiteral("S300"));
    ASSERT_EQ(modal.pending(), 0);
    ASSERT_EQ(w->mshflexEntry->col(), ColQty);
    ASSERT_EQ(at(1, ColUnitPrice), u"");
    expectQuantityRefusedForMissingPrice(QStringLiteral("1"));
}

TEST_F(Pricing, AProcedureRateAlsoPricesAPatientWithoutClass)
{
    open();
    core::app().HospitalSettings.SiteCode = QStringLiteral("TOVA");
    boxes.answer(vbOK);
    charge(QStringLiteral("DR"), QStringLiteral("P200"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("No rate set for room class .")});
    EXPECT_EQ(at(1, ColUnitPrice), u"1800");

    // Without a procedure rate the row is left unpriced and, amounts hidden, refused.
    boxes.answer(vbOK).answer(vbOK);
    charge(QStringLiteral("DR"), QStringLiteral("S100"), 2);
    EXPECT_EQ(boxes.texts().last(),
              u"Record(s) indicate that the amount of the item is zero! "
              u"\r\nPlease contact EDP for further assistance.");
    EXPECT_EQ(at(2, ColItem), u"");
}

TEST_F(Pricing, ANewPickNeverKeepsTheFormerPrice)
{
    open();
    core::AppState &state = core::app();
    state.HospitalSettings.IsShowAmount = true;
    charge(QStringLiteral("DR"), QStringLiteral("S100"));
    ASSERT_EQ(at(1, ColUnitPrice), u"1000");
    state.HospitalSettings.SiteCode = QStringLiteral("TOVA"); // no class any more
    boxes.answer(vbOK);
    go(1, ColItem);
    fixture.insert(
        QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
        {{"OtherSectionID", "DR"}, {"OtherRevenueID", "S300"}, {"Description", "X"}, {"RateB", 9}});
    enter(QStringLiteral("S300"));
    EXPECT_EQ(at(1, ColItem), u"S300");
    EXPECT_EQ(at(1, ColUnitPrice), u"");
    EXPECT_EQ(at(1, ColAmount), u"0");
    EXPECT_EQ(at(1, ColPriceBefore), u"");
}

TEST_F(Pricing, AFailedHMORateRefusesTheLine)
{
    hmo();
    fixture.insert(
        QStringLiteral("BUILD_FILE..tbCoHMORate"),
        {{"RevenueID", "DR"}, {"ItemID", "S100"}, {"RoomClassID", "B"}, {"HMORate", QVariant()}});
    open();
    on("EnableDRHMORate");
    on("DRHMORateByRoomClass");
    core::app().HospitalSettings.IsShowAmount = true;
    boxes.answer(vbOK);
    charge(QStringLiteral("DR"), QStringLiteral("S100"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification"); // the common error box
    EXPECT_EQ(at(1, ColItem), u"");
    EXPECT_EQ(at(1, ColUnitPrice), u"");
    EXPECT_EQ(at(1, 1), u"");
    EXPECT_EQ(w->mshflexEntry->col(), 1);
}

TEST_F(Pricing, RepeatAndDuplicateServices)
{
    fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                   {{"IDNum", "A001"},
                    {"RevenueID", "DR"},
                    {"ItemID", "S100"},
                    {"Amount", 1000},
                    {"TransDate", QDateTime::currentDateTime()}});
    open();
    core::app().HospitalSettings.IsShowAmount = true;
    boxes.answer(vbNo);
    charge(QStringLiteral("DR"), QStringLiteral("S100"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).text.startsWith(u"This Item has been POSTED TODAY AT "));
    EXPECT_EQ(at(1, ColItem), u"");

    boxes.answer(widgets::vbYes);
    charge(QStringLiteral("DR"), QStringLiteral("S100"));
    ASSERT_EQ(at(1, ColItem), u"S100");
    boxes.answer(widgets::vbYes).answer(vbOK);
    go(2, 1);
    enter(QStringLiteral("DR"));
    enter(QStringLiteral("S100"));
    EXPECT_EQ(boxes.shown().last().text, u"Can't charge the same service.");
    EXPECT_EQ(boxes.shown().last().style, vbInformation);
    EXPECT_EQ(boxes.shown().last().title, u"Notification");
    EXPECT_EQ(at(2, ColItem), u"");
    // The same code under another department is no duplicate.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "OX"},
                    {"OtherRevenueID", "S100"},
                    {"Description", "O2"},
                    {"RateB", 5}});
    go(2, 1);
    enter(QStringLiteral("OX"));
    enter(QStringLiteral("S100"));
    EXPECT_EQ(at(2, ColItem), u"S100");
}

TEST_F(Pricing, DoctorRoadTakesAFeeFromTheList)
{
    openWithFeeDepartments();
    core::app().HospitalSettings.IsShowAmount = true;
    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<charges::frmDoctorsFee *>(dialog);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblDoctor->text(), u"List of Professional Fees of REYES, JOSE");
        d->mshFlexDoctorsFee->setRow(2); // ordered by description: NORMAL DELIVERY second
        QTest::keyClick(d->mshFlexDoctorsFee, Qt::Key_Return);
    });
    charge(QStringLiteral("MD"), QStringLiteral("D1"));
    EXPECT_EQ(at(1, ColItem), u"D1");
    EXPECT_EQ(at(1, ColDescription), u"REYES, JOSE");
    EXPECT_EQ(at(1, ColQty), u"1");
    EXPECT_EQ(at(1, ColUnitPrice), u"8000");
    EXPECT_EQ(at(1, ColAmount), u"8000");
    EXPECT_EQ(at(1, ColPriceBefore), u"8000");
    EXPECT_EQ(at(1, ColARCode), u"");

    // The same doctor again, on a department flagged "P": no duplicate check. Esc gives no fee,
    // and the earlier pick is never used.
    modal.then([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    charge(QStringLiteral("PF"), QStringLiteral("D1"), 2);
    EXPECT_EQ(at(2, 1), u"PF");
    EXPECT_EQ(at(2, ColItem), u"");
    EXPECT_EQ(at(2, ColDescription), u"");
    EXPECT_EQ(at(2, ColUnitPrice), u"");
    EXPECT_EQ(w->txtEntry->text(), u"");
    EXPECT_EQ(w->mshflexEntry->col(), ColItem);
}

TEST_F(Pricing, DoctorWithoutFeeLines)
{
    // Rates by room class stand apart from the fee lines: D2 has rates, no fee line.
    for (const auto &[roomClass, amount] : {std::pair {"A", 1800}, std::pair {"B", 2500}})
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoDoctorRate"),
                       {{"DoctorID", "D2"}, {"RoomClassID", roomClass}, {"Amount", amount}});
    openWithFeeDepartments();
    core::AppState &state = core::app();
    // Amounts shown: the doctor's rate for the room's class ("SN" takes the doctor road though
    // its revenue is not flagged "P").
    state.HospitalSettings.IsShowAmount = true;
    charge(QStringLiteral("SN"), QStringLiteral("D2"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(at(1, ColDescription), u"LIM, ROSA");
    EXPECT_EQ(at(1, ColUnitPrice), u"2500");
    EXPECT_EQ(at(1, ColAmount), u"2500");
    EXPECT_EQ(at(1, ColPriceBefore), u"2500");

    // Amounts hidden: refused; the row keeps its number only.
    state.HospitalSettings.IsShowAmount = false;
    boxes.answer(vbOK);
    charge(QStringLiteral("MD"), QStringLiteral("D2"), 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              u"No Record(s) found in the Doctor's Fee table! \r\n"
              u"Please contact EDP for further assistance.");
    EXPECT_EQ(boxes.shown().at(0).style, vbCritical);
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
    EXPECT_EQ(at(2, 1), u"");
    EXPECT_EQ(at(2, ColDescription), u"");
    EXPECT_EQ(at(2, 0), u" 2");
    EXPECT_EQ(w->mshflexEntry->col(), 1);
    EXPECT_EQ(w->mshflexEntry->row(), 2);
}

} // namespace
