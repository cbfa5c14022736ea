// The request form: "PHCSRequest.RPT" rendered from fixture rows (the latest transaction of the
// user without a number, the numbered transaction with one), and the reprint window's list,
// items, refusals and duplicate copy.
#include "core/app_state.h"
#include "core/report_runner.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/request_form.h"
#include "pharmacy_fixture.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "support/report_values.h"

#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>

namespace {

using pharmacy::frmRequestReprint;

// The requests seeded here form three transactions, since rows with the same user and time belong
// together: 11 and 12, then 13 and 14, and 15 alone. The tests rely on these numbers and on their
// order in the reprint list.
class RequestForm : public PharmacyTest
{
protected:
    void SetUp() override
    {
        PharmacyTest::SetUp();
        const QDateTime first(QDate(2024, 7, 1), QTime(8, 0));
        // The seconds make the latest time differ from a whole minute, and request 15 shares it
        // under another user, so time alone does not tell the last two transactions apart.
        const QDateTime latest(QDate(2024, 7, 3), QTime(14, 5, 9));
        request("11", "1001", "PARACETAMOL", first, "N001");
        request("12", "1002", "AMOXICILLIN", first, "N001");
        request("13", "1003", "CEFALEXIN", latest, "N001");
        request("14", "1004", "INSULIN", latest, "N001");
        request("15", "1005", "OTHER NURSE'S ITEM", latest, "N002");
        // The original copy is looked up by the validated user, so this makes N001's latest
        // transaction, 13 and 14, the one it prints.
        core::app().ValidatedUserID = QStringLiteral("N001");
        core::app().ValidatedUserName = QStringLiteral("REYES, LIZA");
    }

    void request(const char *number, const char *item, const char *description,
                 const QDateTime &when, const char *user)
    {
        // The empty RecordStatus keeps a request in the list. The tests that empty a transaction
        // set it to 'R'.
        fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                       {{"RequestNum", number},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"RevenueID", "PH"},
                        {"ItemID", item},
                        {"Description", description},
                        {"Quantity", 2},
                        {"Dosage", "Q6"},
                        {"RequestDate", when},
                        {"UserID", user},
                        {"Stat", "N"},
                        {"RecordStatus", ""}});
    }

    // The form's text as rendered to PDF.
    QString formText(const QVariantList &values)
    {
        core::OpenReport(QStringLiteral("PHCSRequest.RPT"), values);
        return openedFormText();
    }

    // The text of the report opened last (the one a viewer shows).
    static QString openedFormText()
    {
        // The folder and the PDF in it are deleted on return, so the text has to be read out
        // before then.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
        core::app().CurrentReport->renderPdf(pdf);
        QProcess text;
        // The pdftotext tool must be on the path of the machine that runs the tests. "-" sends the
        // text to standard output, and "-layout" keeps words of one printed line together, which
        // the checks on whole phrases such as "Request No.: 13" need.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // A click on the transaction of a row of the upper list, as the nurse chooses it.
    static void clickTransaction(frmRequestReprint &r, int row)
    {
        // cellRect is in the grid's coordinates while the mouse event goes to its viewport, so the
        // point is mapped from one to the other. Row 0 is the heading, so transactions start at
        // row 1.
        widgets::FlexGrid &list = *r.mshPerTransaction;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.viewport()->mapFrom(&list, list.cellRect(row, 1).center()));
    }

    frmRequestReprint &reprint(const QString &department)
    {
        auto &r = widgets::instance<frmRequestReprint>();
        // The department is set before load, so that the list is filled for it: "CS" lists supply
        // requests and leaves the "PH" ones out.
        r.RevenueID = department;
        r.load();
        r.show();
        return r;
    }
};

TEST_F(RequestForm, OriginalShowsTheUsersLatestTransactionAndDuplicateTheNumberedOne)
{
    // With the flag false and no number, the form finds the transaction itself: the latest of the
    // validated user N001, which leaves out 11 and 12 as earlier and 15 as another nurse's.
    const QString original = formText(pharmacy::requestFormValues(QStringLiteral("ORIGINAL COPY"),
                                                                  QStringLiteral("PH"), false, {}));
    EXPECT_TRUE(original.contains("ORIGINAL COPY"));
    EXPECT_TRUE(original.contains("PHARMACY REQUEST FORM"));
    EXPECT_TRUE(original.contains("CRUZ, ANA"));
    EXPECT_TRUE(original.contains("CEFALEXIN"));
    EXPECT_TRUE(original.contains("INSULIN"));
    EXPECT_FALSE(original.contains("PARACETAMOL")) << "an earlier transaction";
    EXPECT_FALSE(original.contains("OTHER NURSE")) << "another user's";
    EXPECT_TRUE(original.contains("Request No.: 13")) << original.toStdString();

    // One number stands for its whole transaction: asking for 12 also prints PARACETAMOL, which is
    // request 11. The form carries the number it was asked for, not the lowest of the group.
    const QString duplicate = formText(pharmacy::requestFormValues(
        QStringLiteral("DUPLICATE COPY"), QStringLiteral("PH"), true, QStringLiteral("12")));
    EXPECT_TRUE(duplicate.contains("DUPLICATE COPY"));
    EXPECT_TRUE(duplicate.contains("PARACETAMOL"));
    EXPECT_TRUE(duplicate.contains("AMOXICILLIN"));
    EXPECT_FALSE(duplicate.contains("CEFALEXIN"));
    EXPECT_TRUE(duplicate.contains("Request No.: 12")) << duplicate.toStdString();
}

TEST_F(RequestForm, ReprintListsTransactionsShowsItemsAndPrintsTheOneShown)
{
    frmRequestReprint &r = reprint(QStringLiteral("PH"));
    widgets::FlexGrid &list = *r.mshPerTransaction;
    // The heading and three transactions make four rows.
    ASSERT_EQ(list.rows(), 4) << "three transactions, newest first";
    // Column 3 counts the requests of the transaction, here 13 and 14, and its record carries the
    // first number, 13.
    EXPECT_EQ(list.textMatrix(1, 3), u"2");
    EXPECT_EQ(list.record(1).text("RequestNum"), u"13");
    // Nothing is chosen until the nurse clicks a transaction: none is highlighted, no items
    // show, and Reprint asks her to choose one (no access code is asked).
    EXPECT_FALSE(list.selectionModel()->hasSelection());
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), QString());
    boxes.answer(widgets::vbOK);
    r.cmdPrint->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Please select request transaction to reprint."});
    EXPECT_EQ(modal.shownDialogs().size(), 0);
    // A click on the first transaction chooses it: its items show and Reprint takes it.
    clickTransaction(r, 1);
    // The model does not count the heading, so its row 0 is the grid's row 1.
    EXPECT_TRUE(list.selectionModel()->isSelected(list.model()->index(0, 0)));
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), u"1003");
    EXPECT_EQ(r.mshDetailed->textMatrix(2, 1), u"1004");
    // An empty user refuses the validation. That nothing stays pending shows Reprint now did ask
    // for it, and the box count stays at the one message from before, so the refusal brings no
    // second one.
    validateAs(QString());
    r.cmdPrint->click();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();

    // Sets the row and loads its items directly, without a click. Row 3 is the oldest transaction,
    // 11 and 12.
    list.setRow(3);
    r.LoadRequestDetails();
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), u"1001");
    EXPECT_EQ(r.mshDetailed->textMatrix(2, 2), u"AMOXICILLIN");
    // Validation refused: no form.
    validateAs(QString());
    r.cmdPrint->click();
    EXPECT_EQ(modal.pending(), 0);
    // Validated: the duplicate of the transaction whose items are shown, even after the list
    // reloads under it.
    QVariantList values;
    // The answers are taken in the order queued: first the validation, then the viewer. The
    // viewer's answer reads the report while it is still open and closes it, so that the click
    // below can return.
    validateAs(QStringLiteral("N001"));
    modal.then([&values](QDialog *viewer) {
        EXPECT_EQ(viewer->windowTitle(), u"PHARMACY REQUEST FORM");
        const report::Report &form = *core::app().CurrentReport;
        values << testsupport::reportValues(form);
        viewer->close();
    });
    r.cmdPrint->click();
    // The positions are the form's parameter order: the copy's name comes first, the flag for a
    // numbered transaction is at 11 and the request number at 12.
    ASSERT_EQ(values.size(), 13);
    EXPECT_EQ(values[0].toString(), u"DUPLICATE COPY");
    EXPECT_TRUE(values[11].toBool());
    EXPECT_EQ(values[12].toString(), u"11");
    // The list read again keeps the printed transaction in front, beside its items.
    EXPECT_EQ(list.record(list.row()).text("RequestNum"), u"11");
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), u"1001");
    // Choosing row 1 and loading its items must change what the next print takes. A number kept
    // from the first print would give 11 here, not 13.
    list.setRow(1);
    r.LoadRequestDetails();
    values.clear();
    validateAs(QStringLiteral("N001"));
    modal.then([&values](QDialog *viewer) {
        values << core::app().CurrentReport->parameterValue(QStringLiteral("RequestNum"));
        viewer->close();
    });
    r.cmdPrint->click();
    EXPECT_EQ(values, QVariantList {QStringLiteral("13")}) << "the items shown decide";
}

// The form names the nurse who requested the transaction, as stored with its requests: a
// duplicate printed under another nurse's access code still names the requester.
TEST_F(RequestForm, TheFormNamesTheRequesterAsStored)
{
    // Both nurses are needed: N002 made request 15 and N001 reprints it. N001 has an empty middle
    // name and N002 has one, so both ways of joining a name are printed.
    for (const auto &[id, last, first, middle] :
         {std::array<const char *, 4> {"N001", "REYES", "LIZA", ""},
          std::array<const char *, 4> {"N002", "GARCIA", "ELENA", "PEREZ"}})
        fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                       {{"EmployeeID", id},
                        {"LastName", last},
                        {"FirstName", first},
                        {"MiddleName", middle},
                        {"Status", "A"}});
    frmRequestReprint &r = reprint(QStringLiteral("PH"));
    // Request 15 has the same time as 13 and is listed after it, in row 2. The assertion stops the
    // test here if that order changes, as the click below would choose another transaction.
    ASSERT_EQ(r.mshPerTransaction->record(2).text("RequestNum"), u"15");
    clickTransaction(r, 2);
    ASSERT_EQ(r.mshDetailed->textMatrix(1, 2), u"OTHER NURSE'S ITEM");
    validateAs(QStringLiteral("N001")); // the reprinting nurse, REYES, LIZA
    QString duplicate;
    // The text is taken while the viewer is open, from the report it shows, so this checks the
    // copy the window printed and not one built by the test.
    modal.then([&duplicate](QDialog *viewer) {
        duplicate = openedFormText();
        viewer->close();
    });
    r.cmdPrint->click();
    EXPECT_TRUE(duplicate.contains("DUPLICATE COPY"));
    EXPECT_TRUE(duplicate.contains("Requested by: GARCIA, ELENA PEREZ (N002)"))
        << duplicate.toStdString();
    // The reprinting nurse must appear nowhere on the form, not only be missing from the
    // requester's line.
    EXPECT_FALSE(duplicate.contains("REYES")) << duplicate.toStdString();

    // The validation above left N001 as the validated user, so the original copy takes her latest
    // transaction. Her empty middle name leaves no gap before the number in brackets.
    const QString original = formText(pharmacy::requestFormValues(QStringLiteral("ORIGINAL COPY"),
                                                                  QStringLiteral("PH"), false, {}));
    EXPECT_TRUE(original.contains("Requested by: REYES, LIZA (N001)")) << original.toStdString();
}

TEST_F(RequestForm, ReprintWithoutTransactionsAsksForOne)
{
    // The requests go before the window loads, so the list starts empty. The grid still has two
    // rows, the heading and a blank one, so a row count alone does not mean there is something to
    // reprint.
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"),
                                 {});
    frmRequestReprint &r = reprint(QStringLiteral("PH"));
    EXPECT_EQ(r.mshPerTransaction->rows(), 2);
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), QString());
    boxes.answer(widgets::vbOK);
    r.cmdPrint->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Please select request transaction to reprint."});
}

TEST_F(RequestForm, AClickOnAnEmptyTransactionEmptiesTheItems)
{
    frmRequestReprint &r = reprint(QStringLiteral("PH"));
    // Items are loaded first, so that there is something to clear when an empty transaction is
    // chosen later.
    r.mshPerTransaction->setRow(3);
    r.LoadRequestDetails();
    ASSERT_EQ(r.mshDetailed->textMatrix(1, 1), u"1001");
    // The database changes while the list stays as it was read. Loading row 1 again then shows
    // only 1004, since the items are read afresh and 'R' rows are left out.
    fixture.connection().execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET "
                                                "RecordStatus = 'R' WHERE RequestNum = '13'"),
                                 {});
    r.mshPerTransaction->setRow(1);
    r.LoadRequestDetails();
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), u"1004");
    fixture.connection().execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R'"), {});
    // No request is left now, so row 2 still stands in the list but brings no items. Reprint then
    // refuses although a row is current, because it goes by the items shown.
    r.mshPerTransaction->setRow(2);
    r.LoadRequestDetails();
    EXPECT_EQ(r.mshDetailed->textMatrix(1, 1), QString());
    boxes.answer(widgets::vbOK);
    r.cmdPrint->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Please select request transaction to reprint."});
}

TEST_F(RequestForm, SuppliesHideTheFrequencyAndTakeTheirCaption)
{
    // The row leaves out Dosage and Stat, which the form must cope with for a supply.
    fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                   {{"RequestNum", "21"},
                    {"IDNum", "A001"},
                    {"RevenueID", "CS"},
                    {"ItemID", "2001"},
                    {"Description", "GAUZE"},
                    {"Quantity", 5},
                    {"RequestDate", QDateTime(QDate(2024, 7, 3), QTime(9, 0))},
                    {"UserID", "N001"},
                    {"RecordStatus", ""}});
    frmRequestReprint &r = reprint(QStringLiteral("CS"));
    // Column 3 of the item list is the frequency, which is hidden by width 0 and not removed, so
    // the other columns keep their numbers.
    EXPECT_EQ(r.mshDetailed->colWidth(3), 0);
    // The heading and one row: the pharmacy requests seeded by SetUp are not listed under "CS".
    ASSERT_EQ(r.mshPerTransaction->rows(), 2);
    r.mshPerTransaction->setRow(1);
    r.LoadRequestDetails();
    validateAs(QStringLiteral("N001"));
    QString caption;
    modal.then([&caption](QDialog *viewer) {
        caption = viewer->windowTitle();
        viewer->close();
    });
    r.cmdPrint->click();
    // The caption of the viewer and the heading printed on the form are two separate texts,
    // "SUPPLIES" in one and "SUPPLY" in the other, so each has its own check.
    EXPECT_EQ(caption, u"CENTRAL SUPPLIES REQUEST FORM");
    const QString form = formText(pharmacy::requestFormValues(
        QStringLiteral("DUPLICATE COPY"), QStringLiteral("CS"), true, QStringLiteral("21")));
    EXPECT_TRUE(form.contains("CENTRAL SUPPLY REQUEST FORM"));
    EXPECT_TRUE(form.contains("GAUZE"));
}

} // namespace
