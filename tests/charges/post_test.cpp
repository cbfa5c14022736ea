// Save of Post Charges: every refusal and question in order with its text, icon and title and
// nothing written; every kind of row posted under one number with its values; a failure at any
// write leaving nothing in any database, the counter as it was and Save enabled.
#include "charges/frmMarkUp.h"
#include "charges/frmMeals.h"
#include "core/load_settings.h"
#include "platform/widgets/grid_edit_box.h"
#include "post_fixture.h"
#include "support/waiting.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

const QString confirmation
    = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                     "Department Code and the Item Code of the Procedure/Item.\n\rDo you want to "
                     "proceed in saving this charge(s)?");

class Post : public PostTest
{
protected:
    void SetUp() override
    {
        PostTest::SetUp();
        openWindow();
    }

    void gauze(int row = 1) { stockRow(row, "MS", "10001", "GAUZE", "2", "45", "90", "CSR"); }

    // Nothing of a save is in the database and the window can save again.
    void expectNothingPosted()
    {
        if (charges::SlipCounterExists(fixture.connection())) {
            EXPECT_EQ(counter(), 1234);
        }
        for (const char *table :
             {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint",
              "STATION..tbDROxygenMonitoring", "INVENTORY..tbCSROxygen",
              "STATION..tbSupervisorTransaction", "STATION..tbStationLogs"})
            EXPECT_EQ(fixture.count(QLatin1String(table)), 0) << table;
        EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE "
                                       "ItemID = '10001'"))
                      .toInt(),
                  300);
        EXPECT_TRUE(w->Command1[0]->isEnabled());
    }
};

TEST_F(Post, RefusalsAndQuestionsInOrderWriteNothing)
{
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QList<int> answers;
        QString text; // the last box shown
        int style;
        QString title;
        int boxes; // boxes shown in all
        QString validated; // "-" : the validation dialog is not reached
    };
    const QString notification = QStringLiteral("Notification");
    const Case cases[] = {
        {"closed account",
         [&] {
             gauze();
             fixture.connection().execute(
                 QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-01' "
                                "WHERE IDNum = 'A001'"));
         },
         {vbOK},
         QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                        "transactions to make, please notify the Billing staff immediately for "
                        "further instructions."),
         widgets::vbExclamation,
         notification,
         1,
         "-"},
        {"cleared by the station",
         [&] {
             gauze();
             fixture.insert(
                 QStringLiteral("STATION..tbNurseDepartmentClearance"),
                 {{"IDNum", "A001"}, {"DepartmentID", "DR"}, {"ClearDate", serverTime()}});
         },
         {vbOK},
         QStringLiteral("Patient is already cleared by (DR Department). If you have charges to "
                        "make, notify the Billing staff immediately for further instructions."),
         widgets::vbInformation,
         notification,
         1,
         "-"},
        {"no row with content, whatever the row count",
         [&] {
             writeRow(3, {"", ""});
         },
         {vbOK},
         QStringLiteral("Can't save a blank data! Please enter charges."),
         widgets::vbExclamation,
         notification,
         1,
         "-"},
        {"description without quantity",
         [&] {
             gauze();
             stockRow(2, "MS", "10002", "SYRINGE", "", "12.5", "", "CSR");
         },
         {vbOK},
         QStringLiteral("Please enter quantity to request for SYRINGE."),
         widgets::vbInformation,
         notification,
         1,
         "-"},
        {"content without any description",
         [&] { writeRow(1, {"MS"}); },
         {vbOK},
         QStringLiteral("Can't save a blank data! Please enter charges first."),
         widgets::vbExclamation,
         notification,
         1,
         "-"},
        {"duplicate items",
         [&] {
             gauze(1);
             gauze(2);
         },
         {vbOK},
         QStringLiteral("Please double-check list for duplicate items."),
         widgets::vbInformation,
         notification,
         1,
         "-"},
        {"zero amount under NotifyZeroAmount",
         [&] {
             setupSwitch("NotifyZeroAmount", QStringLiteral("1"));
             core::LoadSettings();
             stockRow(1, "MS", "10001", "GAUZE", "2", "45", "0", "CSR");
         },
         {vbOK},
         QStringLiteral("Please check items with zero amount."),
         widgets::vbInformation,
         notification,
         1,
         "-"},
        {"medicine without dosage while a dosage can be picked, named by its own row",
         [&] {
             setupSwitch("DRShowDosagePostMedicines", QStringLiteral("1"));
             core::LoadSettings();
             gauze();
             stockRow(2, "PH", "20001", "OXYTOCIN", "1", "150.25", "150.25", "PHA");
         },
         {vbOK},
         QStringLiteral("DOSAGE ID for OXYTOCIN is empty. The system can't process the specified "
                        "item."),
         widgets::vbCritical,
         notification,
         1,
         "-"},
        {"a row with content that is not complete",
         [&] {
             gauze();
             stockRow(2, "MS", "10002", "SYRINGE", "1", "", "", "CSR");
         },
         {vbOK},
         QStringLiteral("Row 2 (SYRINGE) is not complete. Please complete or delete it before "
                        "saving."),
         widgets::vbInformation,
         notification,
         1,
         "-"},
        {"no counter row",
         [&] {
             gauze();
             fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
         },
         {vbOK},
         QStringLiteral("Charge slip counter not found. Please notify your IT department."),
         widgets::vbCritical,
         notification,
         1,
         "-"},
        {"confirmation answered No",
         [&] { gauze(); },
         {vbNo},
         confirmation,
         widgets::vbYesNo | widgets::vbInformation,
         QStringLiteral("Important Message"),
         1,
         "-"},
        {"validation refused, then No",
         [&] { gauze(); },
         {vbYes, vbNo},
         QStringLiteral("Selected charges will not be saved! \r\nAre you sure you want to save "
                        "these charges?"),
         widgets::vbYesNo | widgets::vbInformation,
         QStringLiteral("Confirmation"),
         2,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->InitEntryGrid();
        c.prepare();
        widgets::MsgBoxScript shown;
        for (int answer : c.answers)
            shown.answer(answer);
        if (c.validated != u"-")
            validateAs(c.validated);
        w->Command1[0]->click();
        ASSERT_EQ(shown.shown().size(), c.boxes);
        EXPECT_EQ(shown.shown().last().text, c.text);
        EXPECT_EQ(shown.shown().last().style, c.style);
        EXPECT_EQ(shown.shown().last().title, c.title);
        EXPECT_EQ(modal.pending(), 0);
        expectNothingPosted();
        EXPECT_EQ(at(1, charges::ColDept).isEmpty(),
                  QString::fromLatin1(c.name).startsWith(u"no row"))
            << "the grid is kept";
        // Undo what the case changed.
        fixture.connection().execute(QStringLiteral(
            "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'A001'"));
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance"));
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        if (!charges::SlipCounterExists(fixture.connection()))
            fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                           {{"CounterID", 1}, {"Chargeslip", 1234}});
        core::LoadSettings();
    }
}

TEST_F(Post, AMedicineNeedsNoDosageWhileNoneCanBePicked)
{
    stockRow(1, "PH", "20001", "OXYTOCIN", "1", "150.25", "150.25", "PHA");
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    EXPECT_EQ(boxes.texts(), QStringList {confirmation});
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Quantity, DosageID FROM "
                                   "INVENTORY..tbInvStockCard WHERE RefNum = 'C1234D'")),
              (QStringList {"20001", "1", ""}));
}

TEST_F(Post, PostsEveryKindOfRowUnderOneNumber)
{
    hospitalSetting("isAllowEditAmount", 1);
    nursingSetting("ORDRMealDoctors", 1);
    fixture.insert(QStringLiteral("STATION..tbDRChargePrint"),
                   {{"HostName", "WS-2"}, {"ItemID", "OTHER"}, {"Amount", 5}});
    w->unload();
    openWindow();
    ASSERT_TRUE(w->DoctorMealsEnabled());
    stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR", "PK1");
    stockRow(2, "PH", "20001", "OXYTOCIN", "1", "150.25", "150.25", "PHA", "", "D01");
    writeRow(3,
             {"OX", "OX01", "OXYGEN", " 250", "3", "750", "", "AR-OX", "", "3", "1", "1250", "1000",
              "T9", "", "", "", ""});
    writeRow(4,
             {"DR", "DR01", "O'BRIEN", "1", "600", "650", "", "AR-DR", "", "500", "SUP1", "", "",
              "", "", "50", "NO RICE", ""});
    writeRow(5,
             {"DR", "DR02", "DELIVERY FEE", "1", "300", "300", "", "", "", "300", "", "", "", "",
              "", "", "", ""});
    core::app().RequestingDoctorResult = {QStringLiteral("D99"), QStringLiteral("EARLIER DOCTOR")};

    boxes.answer(vbYes).answer(vbYes); // confirmation; after a refused validation, again
    validateAs(QString());
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("O'BRIEN, ANA"));
    w->Command1[0]->click();

    EXPECT_EQ(boxes.texts(),
              (QStringList {confirmation,
                            QStringLiteral("Selected charges will not be saved! \r\nAre you sure "
                                           "you want to save these charges?")}));
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(counter(), 1235);
    const QString slip = QStringLiteral("C1234D");
    // Stock rows: stock-card lines (the package row tagged) and their print-buffer lines.
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Quantity, Amount, PackageID, DosageID, "
                                   "LocationType, PatientType, RoomID, UserID FROM "
                                   "INVENTORY..tbInvStockCard WHERE RefNum = ? ORDER BY ItemID"),
                    {slip}),
              (QStringList {"10001", "2", "90", "PK1", "", "CS", "I", "DR-1", "N101"}));
    EXPECT_EQ(value(QStringLiteral("SELECT DosageID FROM INVENTORY..tbInvStockCard WHERE ItemID = "
                                   "'20001' AND RefNum = ?"),
                    {slip}),
              QVariant("D01"));
    EXPECT_EQ(value(QStringLiteral("SELECT LocationType FROM INVENTORY..tbInvStockCard WHERE "
                                   "ItemID = '20001'")),
              QVariant("PH"));
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Description, Quantity, Amount, RevenueID FROM "
                                   "STATION..tbDRChargePrint WHERE HostName = 'WS-1' ORDER BY "
                                   "ItemID")),
              (QStringList {"10001", "GAUZE", "2", "90", "MS"}));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint"),
                            QStringLiteral("HostName = 'WS-1'")),
              2);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint"),
                            QStringLiteral("HostName = 'WS-2'")),
              1)
        << "another workstation's buffer is left alone";
    // Charge rows: the charge lines with the requesting doctor typed for this save.
    EXPECT_EQ(rowOf(QStringLiteral(
                  "SELECT HospNum, ItemID, Amount, Quantity, TransDate, RevenueID, UserID, "
                  "Description, PatientType, TransType, RoomID, StationID, RequestDocCode, "
                  "RefNum, ARCode, RequestDocName, PackageID FROM BILLING..tbBillDailyBill "
                  "WHERE ItemID = 'DR01'")),
              (QStringList {"H001", "DR01", "650", "1", serverTime().toString(Qt::ISODateWithMs),
                            "DR", "N101", "O'BRIEN", "I", "D", "DR-1", "DR", "0", slip, "AR-DR",
                            "O'BRIEN, ANA", ""}));
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                            QStringLiteral("RefNum = 'C1234D'")),
              5);
    // Oxygen: its record and the tank's next reading.
    EXPECT_EQ(
        rowOf(QStringLiteral("SELECT IDNum, RefNum, ItemID, InitialR, LastR, Quantity, Amount, "
                             "TankNum, UserID, StationID FROM STATION..tbDROxygenMonitoring")),
        (QStringList {"A001", slip, "OX01", "1250", "1000", "250", "750", "T9", "N101", "DR"}));
    EXPECT_EQ(rowOf(QStringLiteral(
                  "SELECT ItemID, TankNum, InitialR, LastR FROM INVENTORY..tbCSROxygen")),
              (QStringList {"OX01", "T9", "1250", "1000"}));
    // The price edit approved by SUP1, and only that row (the oxygen row's "1" is no supervisor).
    EXPECT_EQ(
        rowOf(QStringLiteral("SELECT IDNum, RevenueID, ItemID, SupervisorID, RefNum, Remarks, "
                             "PriceBefore, UnitPrice, UserID FROM "
                             "STATION..tbSupervisorTransaction")),
        (QStringList {"A001", "DR", "DR01", "SUP1", slip, "Editing of Unit Price", "500", "600",
                      "N101"}));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbSupervisorTransaction")), 1);
    // Meals of both "DR" rows, the one without an amount as 0.
    EXPECT_EQ(rowOf(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM "
                                   "STATION..tbStationLogs ORDER BY LogID")),
              (QStringList {"A001", "DOCTOR MEAL:C1234D:DR01:50:NO RICE", "N101", "DR"}));
    EXPECT_EQ(
        value(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs ORDER BY LogID DESC")),
        QVariant("DOCTOR MEAL:C1234D:DR02:0:"));
    // The window as its load leaves it, the list reloaded.
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(at(1, charges::ColDept), QString());
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_FALSE(core::app().SlipNumberDrawn);
    EXPECT_EQ(w->mshflexList->rows(), 6);
    EXPECT_EQ(w->mshflexList->record(1).text(QStringLiteral("ChargeSlip")), slip);
}

// The old mark-up scheme's percent is no doctors' meal: a "DR" line marked up by 1.3 keeps its
// percent apart, the meal dialog offers no amount, and the amount and the meal log carry the meal
// alone (the percent once came back as a meal of 30, posted as 1330).
TEST_F(Post, AMarkedUpDRLineOffersNoMealAndPostsItsOwnAmount)
{
    hospitalSetting("IsShowAmount", 1);
    hospitalSetting("IsShowMarkUp", 1);
    hospitalSetting("isstat", 1);
    nursingSetting("ORDRMealDoctors", 1);
    fixture.insert(QStringLiteral("STATION..tbMarkUp"),
                   {{"MarkupName", "SENIOR"}, {"MarkUp", "1.3"}});
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "DR"},
                    {"OtherRevenueID", "DRP93"},
                    {"Description", "LABOR ROOM"},
                    {"RateB", 1000}});
    w->unload();
    openWindow();
    ASSERT_TRUE(w->DoctorMealsEnabled());

    modal.then([](QDialog *dialog) {
        auto *markUp = qobject_cast<charges::frmMarkUp *>(dialog);
        ASSERT_TRUE(markUp) << "expected the mark-up entry";
        markUp->chkMarkup->setChecked(true);
        markUp->mshFlexMarkUp->setRow(1); // SENIOR
        markUp->cmdOption->click();
    });
    go(1, charges::ColDept);
    enter(QStringLiteral("DR"));
    enter(QStringLiteral("DRP93"));
    EXPECT_EQ(at(1, charges::ColUnitPrice), u"1300");
    EXPECT_EQ(at(1, charges::ColMarkUpPercent), u"30");
    EXPECT_EQ(at(1, charges::ColMeal), u"");

    QString offered;
    modal.then([&offered](QDialog *dialog) {
        auto *meals = qobject_cast<charges::frmMeals *>(dialog);
        ASSERT_TRUE(meals) << "expected the doctors' meal";
        offered = meals->txtAmount->text();
        meals->cmdOK->click();
    });
    boxes.answer(vbNo); // "Is it Stat/Holiday?"
    go(1, charges::ColQty);
    enter(QStringLiteral("1"));
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(offered, u"0");
    EXPECT_EQ(at(1, charges::ColMeal), u"0");
    EXPECT_EQ(at(1, charges::ColAmount), u"1300");
    EXPECT_EQ(at(1, charges::ColMarkUpPercent), u"30");

    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("REYES, JOSE"));
    w->Command1[0]->click();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE ItemID = "
                                   "'DRP93'")),
              QVariant(1300));
    EXPECT_EQ(value(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")),
              QVariant("DOCTOR MEAL:C1234D:DRP93:0:"));
}

TEST_F(Post, TwoSavesDrawConsecutiveNumbersAndNoDoctorIsAskedWithoutADRRow)
{
    for (const char *expected : {"C1234D", "C1235D"}) {
        gauze();
        boxes.answer(vbYes);
        validateAs(QStringLiteral("N101"));
        core::app().RequestingDoctorResult = {QStringLiteral("D99"), QStringLiteral("EARLIER")};
        w->Command1[0]->click();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(value(QStringLiteral("SELECT MAX(RefNum) FROM INVENTORY..tbInvStockCard")),
                  QVariant(expected));
        EXPECT_EQ(core::app().RequestingDoctorResult.Code, QString())
            << "an earlier doctor never reaches the save";
    }
    EXPECT_EQ(counter(), 1236);
}

TEST_F(Post, AFailureAtAnyWriteLeavesNothingAndSaveEnabled)
{
    hospitalSetting("isAllowEditAmount", 1);
    nursingSetting("ORDRMealDoctors", 1);
    w->unload();
    openWindow();
    struct Case
    {
        const char *database, *table, *event;
    };
    const Case cases[] = {
        {"STATION", "tbDRChargeSlip", "UPDATE"},
        {"INVENTORY", "tbInvStockCard", "INSERT"},
        {"BILLING", "tbBillDailyBill", "INSERT"},
        {"INVENTORY", "tbInvLocationStock", "UPDATE"},
        {"INVENTORY", "tbInvStockCard", "UPDATE"},
        {"STATION", "tbDRChargePrint", "INSERT"},
        {"STATION", "tbDROxygenMonitoring", "INSERT"},
        {"INVENTORY", "tbCSROxygen", "INSERT"},
        {"STATION", "tbSupervisorTransaction", "INSERT"},
        {"STATION", "tbStationLogs", "INSERT"},
    };
    stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR", "PK1");
    writeRow(2,
             {"OX", "OX01", "OXYGEN", " 250", "3", "750", "", "", "", "3", "1", "1250", "1000",
              "T9", "", "", "", ""});
    writeRow(3,
             {"DR", "DR01", "O'BRIEN", "1", "600", "650", "", "", "", "500", "SUP1", "", "", "", "",
              "50", "", ""});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.event);
        failOn(QLatin1String(c.database), QLatin1String(c.table), QLatin1String(c.event));
        widgets::MsgBoxScript shown;
        shown.answer(vbYes).answer(vbOK);
        validateAs(QStringLiteral("N101"));
        requestingDoctor(QStringLiteral("DR. REYES"));
        w->Command1[0]->click();
        stopFailing(QLatin1String(c.database));
        ASSERT_EQ(shown.shown().size(), 2);
        EXPECT_TRUE(shown.shown()[1].text.startsWith(u"Injected failure for testing."))
            << shown.shown()[1].text.toStdString();
        EXPECT_EQ(shown.shown()[1].title, QStringLiteral("Notification"));
        expectNothingPosted();
        EXPECT_EQ(at(3, charges::ColDescription), QStringLiteral("O'BRIEN")) << "the grid is kept";
        EXPECT_FALSE(core::app().SlipNumberDrawn);
    }
    // With nothing failing the same grid posts.
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("DR. REYES"));
    w->Command1[0]->click();
    EXPECT_EQ(counter(), 1235);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 1);
}

} // namespace

// A clerk answers "Is it Stat/Holiday?" with N and types the next line's department at once:
// the keys after the answer, sent to the box as the display sends them, reach the next line.
TEST_F(Post, KeysTypedAtOnceAfterTheStatAnswerReachTheNextLine)
{
    hospitalSetting("isstat", 1);
    w->unload();
    openWindow();
    w->activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(w));
    go(1, charges::ColDept);
    enter(QStringLiteral("MS"));
    enter(QStringLiteral("10001"));
    go(1, charges::ColQty);
    w->txtEntry->setText(QStringLiteral("2"));
    const auto press = [](QWidget *window, Qt::Key key, const QString &text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(window->windowHandle(), type, key, Qt::NoModifier, text, false, 1);
    };
    boxes.answerInTheBox([&press](QMessageBox *box) {
        press(box, Qt::Key_N, QStringLiteral("n"));
        press(box, Qt::Key_M, QStringLiteral("M"));
        press(box, Qt::Key_S, QStringLiteral("S"));
        press(box, Qt::Key_Return, QStringLiteral("\r"));
    });
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Is it Stat/Holiday?")}));
    EXPECT_TRUE(testsupport::waitUntil([this] { return at(2, charges::ColDept) == u"MS"; }))
        << at(2, charges::ColDept).toStdString() << " / box: " << w->txtEntry->text().toStdString();
    EXPECT_EQ(at(1, charges::ColQty), u"2");
}
