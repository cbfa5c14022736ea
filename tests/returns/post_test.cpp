// Posting returns: every line under one credit memo in one transaction (stock card, log book,
// return record, bill adjustment, reason), the questions and refusals in order, a used number
// skipped, the switch without direct returns, a failure at any write leaving nothing, the same
// units refused the second time, and the credit memo slip.
#include "core/app_state.h"
#include "core/frmReportMedicationsheet.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/report_test_support.h"
#include "database/embedded_backend.h"
#include "platform/data/db_error.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "returns/return_components.h"
#include "returns/return_posting.h"
#include "returns_fixture.h"
#include "support/build_paths.h"
#include "support/report_values.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using returns::frmReturn;
using widgets::vbNo;
using widgets::vbYes;

class Post : public ReturnsTest
{
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        sys::setProgramFolder(testsupport::sourceDir());
        core::app().HospitalSettings.HospitalCompany = hospitalName;
        core::app().HospitalSettings.HospitalAddress1 = hospitalAddress;
        open();
    }

    // Lines 2 and 5: 2 OXYTOCIN (20.00) and 1 CEFAZOLIN (25.00) of slip C10D.
    void twoLines()
    {
        entry(2, QStringLiteral("20001"), QStringLiteral("C10D"), 4, QStringLiteral("2"));
        entry(5, QStringLiteral("20002"), QStringLiteral("C10D"), 2, QStringLiteral("1"));
    }

    // Closes the slip's viewer, keeping its values and its PDF text.
    void expectSlip()
    {
        modal.then([this](QDialog *dialog) {
            auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
            ASSERT_NE(viewer, nullptr) << "expected the slip viewer";
            EXPECT_EQ(viewer->windowTitle(), u"Reprint Credit Memo Slip");
            const report::Report &slip = *core::app().CurrentReport;
            EXPECT_EQ(slip.name().toLower(), u"cmslip.rpt");
            slipValues << testsupport::reportTexts(slip);
            const QString path = pdfDir.filePath(QStringLiteral("slip.pdf"));
            slip.renderPdf(path);
            slipText = pdfText(path);
            viewer->close();
        });
    }

    void expectNothingWritten()
    {
        EXPECT_EQ(counter(), u"CM0001");
        EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                                QStringLiteral("TransType = 'C'")),
                  0);
        for (const char *table : {"INVENTORY..tbInvCMPrint", "BILLING..tbBillAdjustInfo",
                                  "BILLING..tbBillDailyBill", "STATION..tbNurseCommunicationFile"})
            EXPECT_EQ(fixture.count(QLatin1String(table)), 0) << table;
        EXPECT_EQ(value(QStringLiteral("SELECT StationID FROM STATION..tbNurseLogBook")).toString(),
                  u"PH");
        EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE "
                                       "ItemID = '20001'"))
                      .toDouble(),
                  50);
    }

    QStringList rows(const QString &sql)
    {
        data::Recordset rs = fixture.connection().open(sql);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    QTemporaryDir pdfDir;
    QStringList slipValues;
    QString slipText;
};

TEST_F(Post, PostsEveryLineUnderOneMemoAndPrintsTheSlip)
{
    twoLines();
    ASSERT_TRUE(w->cmdPrintSave->isEnabled());
    validateAs(QStringLiteral("N101"), QStringLiteral("NOT GIVEN"));
    expectSlip();
    w->cmdPrintSave->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();

    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT HospNum, IDNum, ItemID, RefNum, CreditMemoNum, Quantity, QtyIssued, "
                  "Amount, UserID, DoctorID, ItemClass, RoomID, LocationType, RevenueID, "
                  "TransKind, EncoderID, Remarks, LocationID, TransDate FROM "
                  "INVENTORY..tbInvStockCard WHERE TransType = 'C' ORDER BY StockCardID")),
              QStringList({"H001|A001|20001|C10D|CM0001|-2|4|-20|N101|VILLANUEVA, CARLOS|20|DR-1|"
                           "PC|PC|2|N101|NOT GIVEN|PHA|2024-03-15T14:05:09.000",
                           "H001|A001|20002|C10D|CM0001|-1|2|-25|N101|VILLANUEVA, CARLOS|20|DR-1|"
                           "PC|PC|2|N101|NOT GIVEN|PHA|2024-03-15T14:05:09.000"}));
    EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE "
                                   "ItemID = '20001'"))
                  .toDouble(),
              52);
    EXPECT_EQ(rows(QStringLiteral("SELECT RefNum, RevenueID, ItemID, Quantity, Amount, TransType "
                                  "FROM BILLING..tbBillDailyBill ORDER BY 1, 3")),
              QStringList({"CM0001|PC|20001|-2|-20|C", "CM0001|PC|20002|-1|-25|C"}));
    EXPECT_EQ(value(QStringLiteral("SELECT StationID FROM STATION..tbNurseLogBook")).toString(),
              u"DR");
    EXPECT_EQ(rows(QStringLiteral("SELECT RequestNum, ReferenceNum, HospNum, IDNum, RevenueID, "
                                  "ItemID, Quantity, Amount, UserID, StationID FROM "
                                  "STATION..tbNurseCommunicationFile ORDER BY RequestID")),
              QStringList({"CM0001|C10D|H001|A001|PC|20001|-2|-20|N101|DR",
                           "CM0001|C10D|H001|A001|PC|20002|-1|-25|N101|DR"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT IDNum, LocationType, ItemID, Amount, ApprovedBy, "
                                  "Quantity, RefNum, Remarks FROM BILLING..tbBillAdjustInfo "
                                  "ORDER BY AdjustID")),
              QStringList({"A001|PC|20001|20||2|CM0001|NOT GIVEN",
                           "A001|PC|20002|25||1|CM0001|NOT GIVEN"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT CreditMemoNum, Description, Quantity, Amount, "
                                  "ChargeSlip, QtyIssued FROM INVENTORY..tbInvCMPrint "
                                  "ORDER BY PrintID")),
              QStringList({"CM0001|OXYTOCIN 10IU AMPULE|2|20|C10D|4",
                           "CM0001|CEFAZOLIN 1G VIAL|1|25|C10D|2"}));
    EXPECT_EQ(counter(), u"CM0002");

    EXPECT_EQ(slipValues,
              QStringList({"CRUZ, ANA REYES", "A001", "DR-1", "H001", "INITIAL", "REYES, ANA N101",
                           "N101", "CM0001", hospitalName, hospitalAddress, "NOT GIVEN"}));
    for (const char *text :
         {"CREDIT MEMO", "CM No.: CM0001", "OXYTOCIN 10IU AMPULE", "CEFAZOLIN 1G VIAL", "20.00",
          "25.00", "TOTAL CREDIT 45.00", "Reason: NOT GIVEN", "Dispensed by: INITIAL"})
        EXPECT_TRUE(slipText.contains(QLatin1String(text))) << text << "\n"
                                                            << slipText.toStdString();

    // The window starts afresh under the next number, its total blank with the emptied grid.
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxMemo]->text(), u" CM0002");
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxTotal]->text(), QString());
    EXPECT_TRUE(w->EmptyRow(2));
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
}

// A return's stock-card credit and bill line carry the admission's patient type and the package
// of the issue they credit, as the issue and revoke lines do.
TEST_F(Post, ReturnLinesCarryThePatientTypeAndTheIssuesPackage)
{
    fixture.connection().execute(
        QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = 'PKG1', PatientType = 'I' "
                       "WHERE ItemID = '20001'"));
    twoLines();
    validateAs(QStringLiteral("N101"));
    expectSlip();
    w->cmdPrintSave->click();
    ASSERT_EQ(modal.pending(), 0);
    const QStringList expected {"20001|I|PKG1", "20002|I|"};
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, PatientType, PackageID FROM "
                                  "INVENTORY..tbInvStockCard WHERE TransType = 'C' ORDER BY "
                                  "ItemID")),
              expected);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, PatientType, PackageID FROM "
                                  "BILLING..tbBillDailyBill WHERE RefNum = 'CM0001' ORDER BY "
                                  "ItemID")),
              expected);
}

TEST_F(Post, AUsedNumberIsSkippedAndTheCounterMovesPastIt)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                   {{"IDNum", "A999"}, {"CreditMemoNum", "CM0001"}, {"TransType", "C"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                   {{"IDNum", "A998"}, {"CreditMemoNum", "CM0002"}, {"TransType", "C"}});
    twoLines();
    validateAs(QStringLiteral("N101"));
    expectSlip();
    w->cmdPrintSave->click();
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("CreditMemoNum = 'CM0003' AND IDNum = 'A001'")),
              2);
    EXPECT_EQ(counter(), u"CM0004");
    ASSERT_EQ(slipValues.size(), 11);
    EXPECT_EQ(slipValues[7], u"CM0003");
    EXPECT_EQ(slipValues[10], QString());
    // No reason: no Remarks update, '' in the bill adjustment.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("CreditMemoNum = 'CM0003' AND Remarks <> ''")),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT Remarks FROM BILLING..tbBillAdjustInfo")).toString(),
              u"");
}

TEST_F(Post, RefusalsAndQuestionsInOrder)
{
    twoLines();
    // Validation refused, then No: nothing written, Post still enabled.
    validateAs(QString());
    boxes.answer(vbNo);
    w->cmdPrintSave->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("Selected transaction(s) will not be "
                             "saved. \r\nAre you sure you want to "
                             "return this medicine(s)?"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbQuestion);
    EXPECT_EQ(boxes.shown().at(0).title, u"Confirmation");
    EXPECT_TRUE(w->cmdPrintSave->isEnabled());
    expectNothingWritten();

    // The supervisor asked for: refused and No.
    core::app().HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges = true;
    validateAs(QStringLiteral("N101"));
    modal.then([](QDialog *dialog) {
        ASSERT_NE(qobject_cast<core::frmSupervisorAccessCode *>(dialog), nullptr);
        core::app().SupervisorUserID.clear();
        dialog->reject();
    });
    boxes.answer(vbNo);
    w->cmdPrintSave->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(1).text,
              QStringLiteral("Selected transaction(s) will not be "
                             "saved. \r\nAre you sure you want to "
                             "save/continue this transaction(s)?"));
    expectNothingWritten();
    core::app().HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges = false;

    // A line with slip, code, description and issued but no quantity: Yes puts the keyboard on
    // that quantity.
    w->mshflexEntry->setTextMatrix(3, frmReturn::ColSlip, QStringLiteral("C10D"));
    w->mshflexEntry->setTextMatrix(3, frmReturn::ColCode, QStringLiteral("20009"));
    w->mshflexEntry->setTextMatrix(3, frmReturn::ColDescription, QStringLiteral("X"));
    w->mshflexEntry->setTextMatrix(3, frmReturn::ColIssued, QStringLiteral("1"));
    validateAs(QStringLiteral("N101"));
    boxes.answer(vbYes);
    w->cmdPrintSave->click();
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown().at(2).text,
              QStringLiteral("Row  3 can't be saved. Please enter the quantity to be returned. Do "
                             "you want to enter the quantity now?"));
    EXPECT_EQ(boxes.shown().at(2).style, widgets::vbYesNo | widgets::vbCritical);
    EXPECT_EQ(w->mshflexEntry->row(), 3) << "the keyboard on the quantity asked for";
    EXPECT_EQ(w->mshflexEntry->col(), frmReturn::ColReturned);
    EXPECT_FALSE(w->txtEntry->isHidden());
    expectNothingWritten();

    // No leaves that line out and posts the others, once the grid enables Post again.
    w->mshflexEntry->setRow(2);
    ASSERT_TRUE(w->cmdPrintSave->isEnabled());
    validateAs(QStringLiteral("N101"));
    boxes.answer(vbNo);
    expectSlip();
    w->cmdPrintSave->click();
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("TransType = 'C'")),
              2);
}

TEST_F(Post, AClosedAccountStopsBeforeTheValidation)
{
    fixture.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET "
                                                "BillingDate = '2024-03-15' WHERE IDNum = 'A001'"));
    twoLines();
    boxes.answer(widgets::vbOK);
    w->cmdPrintSave->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(
        boxes.shown().at(0).text.startsWith(u"The patient's account has already been closed."));
    EXPECT_TRUE(modal.shownDialogs().size() == 2) << "only the two picks' lists";
    expectNothingWritten();
}

TEST_F(Post, AnAccountClosedDuringTheValidationIsRefusedAtTheWrite)
{
    twoLines();
    validateAs(QStringLiteral("N101"), QStringLiteral("NOT GIVEN"), [this] {
        onSecondWorkstation([] {
            core::db().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = "
                                              "'2024-03-15' WHERE IDNum = 'A001'"));
        });
    });
    boxes.answer(widgets::vbOK);
    w->cmdPrintSave->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                             "transactions to make, please notify the Billing staff immediately "
                             "for further instructions."));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbExclamation);
    expectNothingWritten();
}

TEST_F(Post, WithoutDirectReturnsOnlyTheReturnRecordIsWritten)
{
    core::app().Parameters.applyRow(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
    twoLines();
    validateAs(QStringLiteral("N101"), QStringLiteral("NOT GIVEN"));
    w->cmdPrintSave->click(); // no slip either
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 2);
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvCMPrint")), 2);
    for (const char *table : {"BILLING..tbBillAdjustInfo", "BILLING..tbBillDailyBill"})
        EXPECT_EQ(fixture.count(QLatin1String(table)), 0) << table;
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("TransType = 'C'")),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT StationID FROM STATION..tbNurseLogBook")).toString(),
              u"PH");
    EXPECT_EQ(counter(), u"CM0002");
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxMemo]->text(), u" CM0002");
}

// Returns count whether they were credited on the stock card or, without direct returns, only
// recorded: the issued list shows them, the quantity typed and the post are held to what is
// left, and a return recorded by another workstation while this one validates is seen at the
// write.
TEST_F(Post, EarlierReturnsCountInBothModes)
{
    const auto postReturnOfTwo = [this] {
        entry(1, QStringLiteral("21001"), QStringLiteral("C20D"), 6, QStringLiteral("2"));
        validateAs(QStringLiteral("N101"));
        if (!core::app().Parameters.NoDirectReturnSupplies())
            modal.then([](QDialog *viewer) { viewer->close(); }); // the slip
        w->cmdPrintSave->click();
        ASSERT_EQ(modal.pending(), 0);
    };
    // The issued list's row of the gauze, as it shows; the gauze picked.
    const auto pickGauzeSeeing = [this](QString &shown) {
        modal.then([&shown](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>();
            ASSERT_NE(table, nullptr);
            ASSERT_EQ(table->rowCount(), 1);
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->item(0, c)->text();
            shown = cells.join(u'|');
            table->setCurrentCell(0, 0);
            QTest::keyClick(table, Qt::Key_Return);
        });
    };
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct returns" : "returns only recorded");
        core::app().Parameters.applyRow(QStringLiteral("NoDirectReturnSupplies"),
                                        direct ? QStringLiteral("0") : QStringLiteral("1"));
        widgets::MsgBoxScript shown;
        open(QStringLiteral("A001"), true);
        postReturnOfTwo();
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 1);

        w->mshflexEntry->setRow(1);
        w->mshflexEntry->setCol(frmReturn::ColCode);
        QString listed;
        pickGauzeSeeing(listed);
        enter(QString());
        EXPECT_EQ(listed.toStdString(), "C20D|21001|GAUZE 4X4|6|2");
        shown.answer(widgets::vbOK);
        enter(QStringLiteral("5"));
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown().at(0).text,
                  u"Only 4 of GAUZE 4X4 can still be returned from charge slip C20D.");
        EXPECT_EQ(shown.shown().at(0).style, widgets::vbExclamation);
        EXPECT_EQ(at(1, frmReturn::ColReturned), QString());
        enter(QStringLiteral("4"));
        EXPECT_EQ(at(1, frmReturn::ColReturned), u"4");

        // Another workstation records one more while this nurse validates: her 4 are refused
        // inside the post, nothing of hers is written.
        validateAs(QStringLiteral("N101"), QString(), [this] {
            onSecondWorkstation([] {
                returns::ReturnPosting other;
                other.HospNum = QStringLiteral("H001");
                other.IDNum = QStringLiteral("A001");
                other.supplies = true;
                other.UserID = QStringLiteral("N102");
                other.StationCode = QStringLiteral("DR");
                other.direct = false;
                returns::PostReturns(
                    other,
                    {{QStringLiteral("C20D"), QStringLiteral("21001"), QStringLiteral("GAUZE 4X4"),
                      QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("5")}});
            });
        });
        shown.answer(widgets::vbOK);
        w->cmdPrintSave->click();
        ASSERT_EQ(shown.shown().size(), 2);
        EXPECT_EQ(shown.shown().at(1).text,
                  u"Only 3 of GAUZE 4X4 can still be returned from charge slip C20D.");
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 2);
        EXPECT_EQ(value(QStringLiteral("SELECT SUM(ABS(Quantity)) FROM "
                                       "STATION..tbNurseCommunicationFile"))
                      .toDouble(),
                  3);
        EXPECT_EQ(counter(), u"CM0003");
        EXPECT_EQ(at(1, frmReturn::ColReturned), u"4") << "the line stays";

        fixture.connection().execute(
            QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE TransType = 'C'"));
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"));
        fixture.connection().execute(
            QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET CreditMemo = 'CM0001'"));
    }
}

// Two workstations on the 6 gauze of C20D while returns are only recorded: this one returns 2,
// the other revokes all 6, and both pass their checks at entry (the slip holds 6). Whichever
// writes first stands whole; the other is refused inside its transaction and writes nothing, so
// the patient never gets back more than was charged.
TEST_F(Post, AReturnRecordedAndARevokeOfTheSameUnitsCannotBothStand)
{
    core::app().Parameters.applyRow(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
    const auto revokeAll = [] {
        components::DrugItemLib::StockCardLine line;
        line.IDNum = QStringLiteral("A001");
        line.ItemID = QStringLiteral("21001");
        line.RefNum = QStringLiteral("C20D");
        line.TransDate = QStringLiteral("03/15/2024 01:00:00 PM");
        line.Quantity = -6;
        line.Amount = -30;
        line.LocationID = QStringLiteral("CSR");
        line.TransType = QStringLiteral("D");
        returns::drugItem().Drug.AppendStockCard(line);
    };
    const auto revoked = [this] {
        return fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                             QStringLiteral("TransType = 'D'"));
    };
    const auto returned = [this] {
        return fixture.count(QStringLiteral("STATION..tbNurseCommunicationFile"));
    };
    for (const bool returnFirst : {true, false}) {
        SCOPED_TRACE(returnFirst ? "the return written first" : "the revoke written first");
        open(QStringLiteral("A001"), true);
        entry(1, QStringLiteral("21001"), QStringLiteral("C20D"), 6, QStringLiteral("2"));
        ASSERT_EQ(at(1, frmReturn::ColReturned), u"2");
        double heldThere = 0;
        onSecondWorkstation([&heldThere] {
            heldThere = returns::drugItem().Drug.QuantityLeftOnSlip(
                QStringLiteral("A001"), QStringLiteral("C20D"), QStringLiteral("21001"));
        });
        ASSERT_EQ(heldThere, 6) << "the revoke passes its entry check";
        widgets::MsgBoxScript shown;
        if (returnFirst) {
            validateAs(QStringLiteral("N101"));
            w->cmdPrintSave->click();
            EXPECT_EQ(returned(), 1);
            onSecondWorkstation([&] { EXPECT_THROW(revokeAll(), data::DbError); });
            EXPECT_EQ(revoked(), 0);
            EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock "
                                           "WHERE ItemID = '21001'"))
                          .toDouble(),
                      50);
        } else {
            validateAs(QStringLiteral("N101"), QString(), [&] { onSecondWorkstation(revokeAll); });
            shown.answer(widgets::vbOK);
            w->cmdPrintSave->click();
            EXPECT_EQ(shown.texts(),
                      QStringList {QStringLiteral(
                          "Only 0 of GAUZE 4X4 can still be returned from charge slip C20D.")});
            EXPECT_EQ(revoked(), 1);
            EXPECT_EQ(returned(), 0);
        }
        EXPECT_FALSE(fixture.connection().inTransaction());
        fixture.connection().execute(
            QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE TransType = 'D'"));
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"));
        fixture.connection().execute(
            QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 50"));
    }
}

// A credit memo counter that does not end in digits gives no next number ("XYZ" posted memo "XYZ"
// and left "XYZ1"): refused before the questions, and inside the post when another workstation
// sets it so while the validation is open; nothing is written and the counter keeps its text.
TEST_F(Post, ACounterThatDoesNotEndInDigitsIsRefused)
{
    const auto setCounter = [](const QString &text) {
        core::db().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET CreditMemo = ?"),
                           {text});
    };
    const auto refusal = [](const char *held) {
        return QStringLiteral("The credit memo counter holds \"%1\", which does not end in "
                              "digits, so no credit memo number can be drawn from it. Nothing was "
                              "posted. Please notify your IT department to set the credit memo "
                              "counter.")
            .arg(QLatin1String(held));
    };
    const auto expectRefused = [&](const widgets::MsgBoxScript &shown, const char *held) {
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown().at(0).text, refusal(held));
        EXPECT_EQ(shown.shown().at(0).style, widgets::vbCritical);
        EXPECT_EQ(shown.shown().at(0).title, u"Notification");
        EXPECT_EQ(counter(), QLatin1String(held)) << "the counter keeps its text";
        EXPECT_EQ(at(2, frmReturn::ColReturned), u"2") << "the lines stay";
        EXPECT_TRUE(w->cmdPrintSave->isEnabled());
        setCounter(QStringLiteral("CM0001"));
        expectNothingWritten();
    };
    twoLines();
    for (const char *held : {"XYZ", "CM", ""}) {
        SCOPED_TRACE(held);
        setCounter(QLatin1String(held));
        const qsizetype dialogs = modal.shownDialogs().size();
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        w->cmdPrintSave->click();
        EXPECT_EQ(modal.shownDialogs().size(), dialogs) << "no validation was asked";
        expectRefused(shown, held);
    }

    widgets::MsgBoxScript shown;
    shown.answer(widgets::vbOK);
    validateAs(QStringLiteral("N101"), QString(),
               [&] { onSecondWorkstation([&] { setCounter(QStringLiteral("XYZ")); }); });
    w->cmdPrintSave->click();
    EXPECT_EQ(modal.pending(), 0);
    expectRefused(shown, "XYZ");
}

// A counter whose next number would not fit its 10 characters ("CM99999999" was posted and left
// "CM100000000", and every later return failed after the access code) is refused before the
// questions; inside the post when another workstation sets it so while the validation is open,
// or when the number it holds is in use and the one after it would leave such a counter. Nothing
// is written and the counter keeps what it held.
TEST_F(Post, ACounterWhoseNextNumberWouldNotFitIsRefused)
{
    const auto setCounter = [](const QString &text) {
        core::db().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET CreditMemo = ?"),
                           {text});
    };
    const auto refusal = [](const char *held, const char *next) {
        return QStringLiteral("The credit memo counter holds \"%1\", whose next number, \"%2\", "
                              "would have more than the 10 characters a credit memo number can "
                              "have, so no credit memo number can be drawn from it. Nothing was "
                              "posted. Please notify your IT department to set the credit memo "
                              "counter.")
            .arg(QLatin1String(held), QLatin1String(next));
    };
    const auto expectRefused
        = [&](const widgets::MsgBoxScript &shown, const QString &text, const char *kept) {
              ASSERT_FALSE(shown.shown().isEmpty());
              EXPECT_EQ(shown.shown().last().text, text);
              EXPECT_EQ(shown.shown().last().style, widgets::vbCritical);
              EXPECT_EQ(shown.shown().last().title, u"Notification");
              EXPECT_EQ(counter(), QLatin1String(kept)) << "the counter keeps what it held";
              EXPECT_EQ(at(2, frmReturn::ColReturned), u"2") << "the lines stay";
              EXPECT_TRUE(w->cmdPrintSave->isEnabled());
              setCounter(QStringLiteral("CM0001"));
              expectNothingWritten();
          };
    twoLines();
    const struct
    {
        const char *held, *next;
    } full[] = {{"CM99999999", "CM100000000"},
                {"9999999999", "10000000000"},
                {"CM100000000", "CM100000001"}};
    for (const auto &c : full) {
        SCOPED_TRACE(c.held);
        setCounter(QLatin1String(c.held));
        const qsizetype dialogs = modal.shownDialogs().size();
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        w->cmdPrintSave->click();
        EXPECT_EQ(modal.shownDialogs().size(), dialogs) << "no validation was asked";
        ASSERT_EQ(shown.shown().size(), 1);
        expectRefused(shown, refusal(c.held, c.next), c.held);
    }
    {
        SCOPED_TRACE("set so during the validation");
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        validateAs(QStringLiteral("N101"), QString(),
                   [&] { onSecondWorkstation([&] { setCounter(QStringLiteral("CM99999999")); }); });
        w->cmdPrintSave->click();
        EXPECT_EQ(modal.pending(), 0);
        ASSERT_EQ(shown.shown().size(), 1);
        expectRefused(shown, refusal("CM99999999", "CM100000000"), "CM99999999");
    }
    {
        SCOPED_TRACE("the number held is in use");
        setCounter(QStringLiteral("CM99999998"));
        fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                       {{"IDNum", "A999"}, {"CreditMemoNum", "CM99999998"}});
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        validateAs(QStringLiteral("N101"));
        w->cmdPrintSave->click();
        EXPECT_EQ(modal.pending(), 0);
        ASSERT_EQ(shown.shown().size(), 1);
        fixture.connection().execute(
            QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE IDNum = 'A999'"));
        expectRefused(shown, refusal("CM99999999", "CM100000000"), "CM99999998");
    }
}

TEST_F(Post, AFailureAtAnyWriteLeavesNothing)
{
    const struct
    {
        const char *database, *table, *event;
    } writes[] = {
        {"INVENTORY", "tbInvSlipCounter", "UPDATE"},
        {"INVENTORY", "tbInvStockCard", "INSERT"},
        {"BILLING", "tbBillDailyBill", "INSERT"},
        {"INVENTORY", "tbInvLocationStock", "UPDATE"},
        {"STATION", "tbNurseLogBook", "UPDATE"},
        {"STATION", "tbNurseCommunicationFile", "INSERT"},
        {"INVENTORY", "tbInvCMPrint", "INSERT"},
        {"BILLING", "tbBillAdjustInfo", "INSERT"},
        {"INVENTORY", "tbInvStockCard", "UPDATE"},
    };
    twoLines();
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    for (const auto &write : writes) {
        SCOPED_TRACE(std::string(write.table) + " " + write.event);
        failOn(QLatin1String(write.database), QLatin1String(write.table),
               QLatin1String(write.event));
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        validateAs(QStringLiteral("N101"), QStringLiteral("NOT GIVEN"));
        w->cmdPrintSave->click();
        expectErrorBox(shown, QStringLiteral("Injected failure for testing."));
        expectNothingWritten();
        EXPECT_EQ(w->lblPatInfo[frmReturn::BoxMemo]->text(), u" CM0001");
        EXPECT_EQ(at(2, frmReturn::ColCode), u"20001") << "the lines stay";
        EXPECT_TRUE(w->cmdPrintSave->isEnabled());
        backend.executeScript(
            QStringLiteral("DROP TRIGGER %1.injectedFailure").arg(QLatin1String(write.database)));
    }
    // Nothing was half made: the post goes through once the failure is gone.
    validateAs(QStringLiteral("N101"));
    expectSlip();
    w->cmdPrintSave->click();
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("CreditMemoNum = 'CM0001'")),
              2);
}

TEST_F(Post, UnitsTakenBackElsewhereSinceThePickAreRefused)
{
    // What another workstation does to slip C10D between this window's pick and its post.
    struct Case
    {
        const char *name;
        double quantity;
        const char *kind;
        const char *message;
    };
    const Case cases[] = {
        {"one unit returned", 1, "C",
         "Only 3 of OXYTOCIN 10IU AMPULE can still be returned from charge slip C10D."},
        {"two units revoked", -2, "D",
         "Only 2 of OXYTOCIN 10IU AMPULE can still be returned from charge slip C10D."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        entry(1, QStringLiteral("20001"), QStringLiteral("C10D"), 4, QStringLiteral("4"));
        onSecondWorkstation([&] {
            components::DrugItemLib::StockCardLine line;
            line.IDNum = QStringLiteral("A001");
            line.ItemID = QStringLiteral("20001");
            line.RefNum = QStringLiteral("C10D");
            line.TransDate = QStringLiteral("03/15/2024 01:00:00 PM");
            line.Quantity = c.quantity;
            line.Amount = c.quantity * 10;
            line.LocationID = c.quantity > 0 ? QStringLiteral("20") : QStringLiteral("PHA");
            line.TransType = QLatin1String(c.kind);
            line.CreditMemoNum = QStringLiteral("CM0900");
            returns::drugItem().Drug.AppendStockCard(line);
        });
        validateAs(QStringLiteral("N101"));
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        w->cmdPrintSave->click();
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown().at(0).text, QLatin1String(c.message));
        EXPECT_EQ(shown.shown().at(0).style, widgets::vbExclamation);
        EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                                QStringLiteral("ISNULL(CreditMemoNum, '') <> 'CM0900' AND "
                                               "TransType = 'C'")),
                  0);
        EXPECT_EQ(counter(), u"CM0001");
        fixture.connection().execute(
            QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE TransType IN ('C', 'D')"));
    }
}

// After a refused quantity the box shows the line's own, offered to be typed over: it kept the
// refused one while the line's was posted.
TEST_F(Post, ARefusedQuantityLeavesTheBoxShowingWhatIsPosted)
{
    // One unit went back earlier: 3 of the 4 issued on C10D are left.
    oneOxytocinReturnedEarlier();
    entry(1, QStringLiteral("20001"), QStringLiteral("C10D"), 4, QStringLiteral("2"));
    for (const auto &[typed, text] :
         {std::pair {"7", "Quantity returned is greater than quantity issued."},
          std::pair {"4",
                     "Only 3 of OXYTOCIN 10IU AMPULE can still be returned from charge slip "
                     "C10D."}}) {
        SCOPED_TRACE(typed);
        w->mshflexEntry->setRow(1);
        w->mshflexEntry->setCol(frmReturn::ColReturned);
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        enter(QLatin1String(typed));
        EXPECT_EQ(shown.texts(), QStringList {QLatin1String(text)});
        EXPECT_EQ(at(1, frmReturn::ColReturned), u"2");
        EXPECT_EQ(w->txtEntry->text(), u"2") << "the box shows what a post sends";
        EXPECT_TRUE(w->txtEntry->offersText()) << "typed over, never added to";
    }
    validateAs(QStringLiteral("N101"));
    expectSlip();
    w->cmdPrintSave->click();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Quantity FROM INVENTORY..tbInvStockCard WHERE "
                                  "CreditMemoNum = 'CM0001'")),
              QStringList {"-2"});
}

TEST_F(Post, FractionsOfAUnitAddUpExactlyToWhatTheSlipHolds)
{
    // Slip C30D holds 0.3 of an ampule, C40D 0.7 and 0.1 of one: added as doubles, 0.1 + 0.2
    // returned came to more than 0.3 and 0.7 + 0.1 issued to less than 0.8.
    issue(QStringLiteral("A001"), QStringLiteral("C30D"), QStringLiteral("20001"),
          QStringLiteral("PHA"), 0.3, 3);
    issue(QStringLiteral("A001"), QStringLiteral("C40D"), QStringLiteral("20001"),
          QStringLiteral("PHA"), 0.7, 7);
    issue(QStringLiteral("A001"), QStringLiteral("C40D"), QStringLiteral("20001"),
          QStringLiteral("PHA"), 0.1, 1);
    returns::ReturnPosting posting;
    posting.HospNum = QStringLiteral("H001");
    posting.IDNum = QStringLiteral("A001");
    posting.Room = QStringLiteral("DR-1");
    posting.UserID = QStringLiteral("N101");
    posting.Remarks = QStringLiteral("NOT USED");
    posting.StationCode = QStringLiteral("DR");
    const auto line = [](const char *slip, const char *returned) {
        return returns::ReturnLine {QLatin1String(slip),        QStringLiteral("20001"),
                                    QStringLiteral("OXYTOCIN"), QStringLiteral("1"),
                                    QLatin1String(returned),    QStringLiteral("1")};
    };
    try {
        returns::PostReturns(posting, {line("C30D", "0.1"), line("C30D", "0.2001")});
        ADD_FAILURE() << "a return over the slip was posted";
    } catch (const returns::ReturnLimitExceeded &refused) {
        EXPECT_EQ(refused.message,
                  u"Only 0.2 of OXYTOCIN can still be returned from charge slip C30D.");
    }
    EXPECT_NO_THROW(returns::PostReturns(posting, {line("C30D", "0.1"), line("C30D", "0.2")}));
    EXPECT_NO_THROW(returns::PostReturns(posting, {line("C40D", "0.8")}));
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE "
                                   "RefNum IN ('C30D', 'C40D')"))
                  .toDouble(),
              0);
}

} // namespace
