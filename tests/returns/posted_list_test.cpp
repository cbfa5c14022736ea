// The list of posted items: headers by mode, the patient and the totals by kind, the reprint
// button and tool tip, and the credit memo reprint with its values and descriptions.
#include "core/app_state.h"
#include "core/frmReportMedicationsheet.h"
#include "core/report_test_support.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "returns/frmListPosted.h"
#include "returns_fixture.h"
#include "support/build_paths.h"
#include "support/report_values.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using returns::frmListPosted;

// Adds to the returns fixture what the list of posted items needs: a hospital heading, returned
// lines on the stock card, and a way to open the window and find a row by its kind. The tests then
// work through the window's own grid, labels and button.
class PostedList : public ReturnsTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it seeds the patient, the items and the issued lines that
        // the expected rows and totals below count on.
        ReturnsTest::SetUp();
        sys::setProgramFolder(testsupport::sourceDir());
        // The name and address come back in the reprint test as two of the slip's values, just
        // before the remark.
        core::app().HospitalSettings.HospitalCompany = hospitalName;
        core::app().HospitalSettings.HospitalAddress1 = hospitalAddress;
    }

    // Mode and number go in before load(), which fills the window by them. The number is handed
    // over as given, so that a test can pass blanks around it.
    frmListPosted &list(const QString &id, bool supplies = false)
    {
        frmListPosted &window = widgets::instance<frmListPosted>();
        window.isCSRMode = supplies;
        window.IDNum = id;
        window.load();
        return window;
    }

    // Takes the returned quantity and amount as positive numbers and stores them negated, so 2 for
    // 20 becomes -2 and -20 on the card. The line is always for admission A001 and slip C10D.
    // UserID and EncoderID differ so that the reprint shows which of them went where.
    void credit(const QString &item, const QString &memo, double quantity, double amount,
                const QString &description = QString(), int issued = 0)
    {
        fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                       {{"IDNum", "A001"},
                        {"RefNum", "C10D"},
                        {"ItemID", item},
                        {"CreditMemoNum", memo},
                        {"QtyIssued", issued},
                        {"Quantity", -quantity},
                        {"Amount", -amount},
                        {"TransType", "C"},
                        {"UserID", "N101"},
                        {"EncoderID", "N102"},
                        {"Description", description},
                        {"TransDate", QDateTime(QDate(2024, 3, 15), QTime(10, 0))}});
    }

    // Column 5 holds the kind, and row 0 is skipped as the heading. The match is exact, case
    // included, and the first one wins. Without a match the result is -1, which is why callers
    // check for a row above 0.
    int rowOf(const frmListPosted &window, const QString &kind)
    {
        for (int r = 1; r < window.flexMSHList->rows(); ++r)
            if (window.flexMSHList->textMatrix(r, 5) == kind)
                return r;
        return -1;
    }
};

// A blank number gives an empty grid without a message, while a number that is not on file brings
// up the notification. Both modes share the layout and differ in the caption and two headings.
TEST_F(PostedList, AnEmptyNumberShowsTheEmptyLayoutByMode)
{
    // The blanks at the end of the headings belong to the expected text, since the comparison is
    // exact.
    const struct
    {
        bool supplies;
        const char *caption, *name, *code;
    } modes[] = {{false, "List of Posted Medicines", "Drug Name ", "Drug Code "},
                 {true, "List of Posted Supplies", "Supply Name ", "Item Code "}};
    for (const auto &mode : modes) {
        // Two blanks instead of an empty string: a number made of blanks alone must count as no
        // number.
        frmListPosted &w = list(QStringLiteral("  "), mode.supplies);
        EXPECT_EQ(w.windowTitle(), QLatin1String(mode.caption));
        EXPECT_EQ(w.fraList->title(), QLatin1String(mode.caption));
        EXPECT_EQ(w.flexMSHList->cols(), 14);
        // The heading row and one blank row.
        EXPECT_EQ(w.flexMSHList->rows(), 2);
        EXPECT_EQ(w.flexMSHList->textMatrix(0, 3), QLatin1String(mode.name));
        EXPECT_EQ(w.flexMSHList->textMatrix(0, 4), QLatin1String(mode.code));
        // A width of 0 hides the column, yet it still counts among the 14.
        EXPECT_EQ(w.flexMSHList->colWidth(12), 0);
        EXPECT_EQ(w.lblTotal->text(), QString());
        EXPECT_FALSE(w.cmdPrint->isEnabled());
        EXPECT_EQ(w.cmdPrint->toolTip(), u"Print Charge Slip/Credit Memo");
        w.unload();
    }
    // Checked before the unknown number is tried, so it proves that neither blank pass raised a
    // message.
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The answer is queued before the list opens, because the box comes up while the window loads.
    boxes.answer(widgets::vbOK);
    list(QStringLiteral("X404"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, u"Patient number not found.");
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
}

TEST_F(PostedList, ListsThePatientsLinesWithTotals)
{
    // Together with the 40 and 50 of the fixture this makes 40 + 50 + 1210 = 1300, enough to show
    // the thousands separator as well.
    issue(QStringLiteral("A001"), QStringLiteral("C11D"), QStringLiteral("20001"),
          QStringLiteral("PHA"), 100, 1210);
    credit(QStringLiteral("20001"), QStringLiteral("CM0005"), 2, 20);
    // The blanks around the number must not keep the patient from being found.
    frmListPosted &w = list(QStringLiteral(" A001 "));
    EXPECT_EQ(w.lblPatInfo[7]->text(), u" A001");
    EXPECT_EQ(w.lblPatInfo[4]->text(), u" DR-1 - SEMI-PRIVATE");
    EXPECT_EQ(w.lblPatInfo[3]->text(), u" DR - Delivery Room");
    // One heading row, three issues and one return make 5. The gauze issued from CSR stays out, as
    // the list is in medicines mode.
    EXPECT_EQ(w.flexMSHList->rows(), 5) << "three issues and the return";
    EXPECT_EQ(w.lblTotalPosted->text(), u"1,300.00");
    // Stored as -20 on the card but shown without the sign, then taken off the posted sum: 1,300 -
    // 20 = 1,280.
    EXPECT_EQ(w.lblTotalReturn->text(), u"20.00");
    EXPECT_EQ(w.lblAdjusted->text(), u"0.00");
    EXPECT_EQ(w.lblTotal->text(), u"1,280.00");
    const int returned = rowOf(w, QStringLiteral("Returned"));
    ASSERT_GT(returned, 0);
    // A returned line shows its memo number here, not the slip C10D it was issued on.
    EXPECT_EQ(w.flexMSHList->textMatrix(returned, 1), u"CM0005");
}

// Binds lines straight to the grid and calls the computation itself, so no patient or stock card
// is involved.
TEST_F(PostedList, TotalsCountOnlyTheThreeKinds)
{
    frmListPosted &w = list(QString());
    const QVariant none; // a line without an amount
    // The total is posted less returned less adjusted, as in 1250 - 250 - 100 = 900, and it may go
    // below zero: 100 - 80 - 50 = -30. Kinds match whatever their case or trailing blanks. A blank
    // or unknown kind adds to no sum, and a missing amount counts as zero.
    const struct
    {
        QStringList kinds;
        QVariantList amounts;
        const char *posted, *returned, *adjusted, *total;
    } cases[] = {
        {{"ISSUED", "Returned", "ADJUSTED"},
         {1250.0, 250.0, 100.0},
         "1,250.00",
         "250.00",
         "100.00",
         "900.00"},
        {{"ISSUED", "RETURNED", "adjusted "},
         {100.0, 80.0, 50.0},
         "100.00",
         "80.00",
         "50.00",
         "-30.00"},
        {{"ISSUED", "", "VOID"}, {10.0, 99.0, 7.0}, "10.00", "0.00", "0.00", "10.00"},
        {{"ISSUED", "ISSUED"}, {12.5, none}, "12.50", "0.00", "0.00", "12.50"},
        // Added as doubles the issues are 10.799999999999999 and the total "-0.00".
        {{"ISSUED", "ISSUED", "ISSUED", "RETURNED"},
         {10.5, 0.1, 0.2, 10.8},
         "10.80",
         "10.80",
         "0.00",
         "0.00"},
    };
    for (const auto &c : cases) {
        QVector<QVariantList> lines;
        for (int i = 0; i < c.kinds.size(); ++i)
            lines.append({c.kinds[i], c.amounts[i]});
        w.flexMSHList->bind(
            data::Recordset({QStringLiteral("Transaction"), QStringLiteral("AmountValue")}, lines));
        // The same window serves every case, so the sums must start again from zero on each call.
        w.ComputePostedTotals();
        EXPECT_EQ(w.lblTotalPosted->text(), QLatin1String(c.posted));
        EXPECT_EQ(w.lblTotalReturn->text(), QLatin1String(c.returned));
        EXPECT_EQ(w.lblAdjusted->text(), QLatin1String(c.adjusted));
        EXPECT_EQ(w.lblTotal->text(), QLatin1String(c.total)) << c.kinds.join(',').toStdString();
    }
}

// The tool tip is the note of the line under the mouse, also when the list was closed and opened
// again: the closed list's grid is deleted without its last events reaching the window.
TEST_F(PostedList, ToolTipIsTheNoteUnderTheMouseAfterTheListOpensAgain)
{
    // The second round opens the list after the first round's grid is really gone.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frmListPosted &w = list(QString());
        w.flexMSHList->bind(data::Recordset({QStringLiteral("Transaction"), QStringLiteral("Note")},
                                            {{QStringLiteral("ISSUED"), QStringLiteral("STAT")}}));
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Sent directly, not posted, so the tool tip is already set when the next line reads it.
        QApplication::sendEvent(w.flexMSHList->viewport(), &move);
        EXPECT_EQ(w.flexMSHList->toolTip(), u"STAT");
        w.unload();
        // Deferred deletions normally wait for the event loop. Running them here destroys the old
        // grid before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Follows a reprint from the chosen row to the print table, the report values and the PDF text,
// then repeats it with a failing insert.
TEST_F(PostedList, ReprintRebuildsTheMemoAndPrintsTheSlip)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvGeneric"),
                   {{"GenericID", "G2"}, {"GenericName", "CEFAZOLIN SODIUM"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvClassification"),
                   {{"ClassificationCode", "I"}, {"Classification", "IMPORTED"}});
    // This item prints its generic name first and its drug name in brackets, while 20001, without
    // a generic, gets its classification there.
    fixture.connection().execute(QStringLiteral(
        "UPDATE INVENTORY..tbInvItemProfile SET GenericID = 'G2' WHERE ItemID = '20002'"));
    fixture.connection().execute(QStringLiteral(
        "UPDATE INVENTORY..tbInvItemProfile SET ClassificationCode = 'I' WHERE ItemID = '20001'"));
    fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                   {{"EmployeeID", "N101"}, {"LastName", "REYES"}, {"FirstName", "ANA"}});
    credit(QStringLiteral("20001"), QStringLiteral("CM0005"), 2, 20, QString(), 6);
    credit(QStringLiteral("20002"), QStringLiteral("CM0005"), 1, 25, QString(), 4);
    // Item 29999 has no master record, so its printed text can only come from the description on
    // the stock card.
    credit(QStringLiteral("29999"), QStringLiteral("CM0005"), 1, 5, QStringLiteral("OLD ITEM"), 3);
    // A leftover line under the same memo. The rebuild has to remove it, or four lines would print
    // instead of three.
    fixture.insert(QStringLiteral("INVENTORY..tbInvCMPrint"),
                   {{"CreditMemoNum", "CM0005"}, {"IDNum", "A001"}, {"Description", "STALE"}});
    fixture.insert(QStringLiteral("BILLING..tbBillAdjustInfo"),
                   {{"IDNum", "A001"}, {"RefNum", "CM0005"}, {"Remarks", "NOT GIVEN"}});
    frmListPosted &w = list(QStringLiteral("A001"));
    const int returned = rowOf(w, QStringLiteral("Returned"));
    const int issued = rowOf(w, QStringLiteral("ISSUED"));
    ASSERT_GT(returned, 0);
    // The button follows a click; a keyboard move leaves it, and an issued line prints nothing.
    w.flexMSHList->setRow(issued);
    // Setting the row does not count as a click, so the signal is emitted by hand.
    emit w.flexMSHList->click();
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    w.flexMSHList->setRow(returned);
    emit w.flexMSHList->click();
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    w.flexMSHList->setRow(issued);
    w.cmdPrint->click();
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_EQ(modal.shownDialogs().size(), 0);

    QStringList values;
    QString text;
    QTemporaryDir dir;
    // Queued before the button is pressed, because the dialog runs inside that click. The values
    // and the text are collected while the report is open, and closing the dialog lets the click
    // return.
    modal.then([&](QDialog *dialog) {
        ASSERT_NE(qobject_cast<core::frmReportMedicationsheet *>(dialog), nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"Reprint Credit Memo Slip");
        const report::Report &slip = *core::app().CurrentReport;
        values << testsupport::reportTexts(slip);
        slip.renderPdf(dir.filePath(QStringLiteral("cm.pdf")));
        text = pdfText(dir.filePath(QStringLiteral("cm.pdf")));
        dialog->close();
    });
    w.flexMSHList->setRow(returned);
    w.cmdPrint->click();
    // REYES, ANA is the name found for N101, who made the return. N102 is its encoder and N900 the
    // user signed on now.
    EXPECT_EQ(values,
              QStringList({"CRUZ, ANA REYES", "A001", "DR-1", "H001", "REYES, ANA", "N102", "N900",
                           "CM0005", hospitalName, hospitalAddress, "NOT GIVEN"}));
    // Sorted by PrintID to compare the lines in a fixed order. Quantities and amounts are positive
    // again, and UserID is the current user, not the one on the card.
    data::Recordset lines = fixture.connection().open(
        QStringLiteral("SELECT Description, Quantity, Amount, ChargeSlip, UserID, QtyIssued FROM "
                       "INVENTORY..tbInvCMPrint ORDER BY PrintID"));
    QStringList printed;
    for (; !lines.eof(); lines.moveNext())
        printed << QStringList({lines.text(QStringLiteral("Description")),
                                lines.field(1).toString(), lines.field(2).toString(),
                                lines.text(QStringLiteral("ChargeSlip")),
                                lines.text(QStringLiteral("UserID")), lines.field(5).toString()})
                       .join(u'|');
    // Each line keeps what its slip issued.
    EXPECT_EQ(printed,
              QStringList({"OXYTOCIN 10IU AMPULE (IMPORTED)|2|20|C10D|N900|6",
                           "CEFAZOLIN SODIUM 1G VIAL (CEFAZOLIN)|1|25|C10D|N900|4",
                           "OLD ITEM|1|5|C10D|N900|3"}));
    // The issued quantity stands before the returned one: 3 issued, 1 returned, 5.00.
    for (const char *part : {"CM No.: CM0005", "OXYTOCIN 10IU AMPULE (IMPORTED)",
                             "OLD ITEM 3 1 5.00", "Issued Returned", "Reason: NOT GIVEN"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();

    // A failing append leaves the memo's print lines as they were.
    failOn(QStringLiteral("INVENTORY"), QStringLiteral("tbInvCMPrint"), QStringLiteral("INSERT"));
    widgets::MsgBoxScript shown;
    shown.answer(widgets::vbOK);
    w.cmdPrint->click();
    expectErrorBox(shown, QStringLiteral("Injected failure for testing."));
    // Only inserts fail here, so deleting the old lines would succeed. Three remaining lines show
    // that the deletion was undone along with the failed insert.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvCMPrint")), 3);
    EXPECT_TRUE(w.cmdPrint->isEnabled());
}

} // namespace
