// The charge slip: printed after a save and reprinted from the list, the template chosen by
// DRNoPreprinted and the prompt (default No), the sixteen values in order, a modeless viewer with
// its caption, both templates rendered from this workstation's buffer lines only, and what the
// slip's totals cover, after a save and after a revoke.
#include "core/frmReportViewer.h"
#include "core/report_test_support.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "post_fixture.h"
#include "returns/return_posting.h"
#include "support/build_paths.h"
#include "support/report_values.h"
#include "support/waiting.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

using widgets::vbNo;
using widgets::vbYes;

class Print : public PostTest
{
protected:
    void SetUp() override
    {
        PostTest::SetUp();
        sys::setProgramFolder(testsupport::sourceDir());
        widgets::Window::setMdiArea(&mdi);
        hospitalSetting("IsPrintChargeSlip", 1);
        hospitalSetting("Company", hospitalName);
        hospitalSetting("Address1", hospitalAddress);
        core::app().ReportPrintAllowed = true;
        core::app().User.EmployeeName = QStringLiteral("ANA NURSE");
        core::PatientInfo &patient = core::app().CurrentPatient;
        patient.PHICMembership = QStringLiteral("MEMBER");
        patient.Company = QStringLiteral("PERSONAL");
        patient.ADMType = QStringLiteral("NEW");
        fixture.insert(QStringLiteral("STATION..tbDRChargePrint"),
                       {{"HostName", "WS-2"},
                        {"ItemID", "OTHERWS"},
                        {"Description", "NOT MINE"},
                        {"Amount", 5},
                        {"RevenueID", "MS"}});
        fixture.connection().execute(QStringLiteral(
            "UPDATE BUILD_FILE..tbCoRevenueCode SET Description = 'CENTRAL SUPPLY' WHERE "
            "RevenueID = 'MS'"));
        openWindow();
        w->txtDoctor2->setText(QStringLiteral("DR. SANTOS"));
        w->txtAge->setText(QStringLiteral(" 28 "));
        w->txtSex->setText(QStringLiteral("F"));
    }

    void TearDown() override
    {
        for (QMdiSubWindow *sub : mdi.subWindowList())
            if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
                viewer->unload();
        PostTest::TearDown();
        widgets::Window::setMdiArea(nullptr);
        sys::setProgramFolder(QString());
    }

    // Two supplies saved, the print prompt answered with `answer` (no prompt: 0).
    void saveTwoSupplies(int answer)
    {
        stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR");
        stockRow(2, "MS", "10002", "SYRINGE", "3", "12.5", "37.5", "CSR");
        boxes.answer(vbYes);
        if (answer)
            boxes.answer(answer);
        validateAs(QStringLiteral("N101"));
        w->Command1[0]->click();
        EXPECT_EQ(modal.pending(), 0);
    }

    // The two supplies saved and their slip's viewer closed, the window in front with the slip
    // picked in its list: where a reprint or a revoke starts.
    void pickASavedSlipInFront()
    {
        mdi.show();
        QApplication::setActiveWindow(&mdi);
        saveTwoSupplies(vbNo);
        for (core::frmReportViewer *viewer : viewers())
            viewer->unload();
        QApplication::setActiveWindow(&mdi); // the save's dialogs have gone
        testsupport::settle();
        ASSERT_EQ(mdi.activeSubWindow(), w->subWindow());
        w->mshflexList->setRow(1);
        emit w->mshflexList->click();
    }

    // The keyboard is in the entry grid: the code typed next is taken there.
    void expectTheNextCodeTakenByTheGrid()
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName().toStdString(), "txtEntry")
            << "the focus is on " << focus->objectName().toStdString();
        QTest::keyClicks(focus, QStringLiteral("ms"));
        EXPECT_EQ(w->txtEntry->text(), QStringLiteral("MS")) << "the typed code was lost";
    }

    QList<core::frmReportViewer *> viewers() const { return testsupport::reportViewers(mdi); }

    static QStringList values(const report::Report &slip) { return testsupport::reportTexts(slip); }

    QString pdf(const report::Report &slip)
    {
        const QString path = dir.filePath(QStringLiteral("slip.pdf"));
        slip.renderPdf(path);
        return pdfText(path);
    }

    QMdiArea mdi;
    QTemporaryDir dir;
};

TEST_F(Print, SaveShowsTheSlipOnBlankPaperByDefault)
{
    saveTwoSupplies(vbNo);
    const widgets::ShownBox &prompt = boxes.shown().last();
    EXPECT_EQ(prompt.text,
              QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    EXPECT_EQ(prompt.title, QStringLiteral("Confirmation"));
    EXPECT_EQ(prompt.style, widgets::vbYesNo | widgets::vbInformation | widgets::vbDefaultButton2);
    ASSERT_EQ(viewers().size(), 1);
    core::frmReportViewer *viewer = viewers().first();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Print ChargeSlip"));
    const report::Report &slip = *viewer->CRViewer1->report();
    EXPECT_EQ(slip.name(), QStringLiteral("Charge_Slip_BlankForm.RPT"));
    EXPECT_EQ(
        values(slip),
        (QStringList {"C1234D", "CRUZ, ANA", "H001", "28 / F", "MEMBER", "PERSONAL", "DR-1", "A001",
                      "03/15/2024 02:05:09 PM", "03/15/2024 02:05:09 PM", "DR. SANTOS", "NEW",
                      "NURSE N101", "(N101) NURSE N101", "NURSE N101", "ORIGINAL COPY"}));
    EXPECT_FALSE(w->isHidden()) << "the viewer does not block the window";
    EXPECT_EQ(w->mshflexList->rows(), 3) << "the list is reloaded while the viewer is open";
    const QString text = pdf(slip);
    for (const char *expected :
         {"ST. SAMPLE GENERAL HOSPITAL", "CHARGE SLIP", "Charge Slip #: C1234D", "CRUZ, ANA",
          "CENTRAL SUPPLY", "10001 GAUZE 2 90.00", "10002 SYRINGE 3 37.50", "Total MS: 127.50",
          "TOTAL MEDICINES AND SUPPLIES: 127.50", "TOTAL POSTED UNDER THIS SLIP: 127.50",
          "ORIGINAL COPY", "(N101) NURSE N101"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    EXPECT_FALSE(text.contains(u"NOT MINE")) << "another workstation's lines";
}

TEST_F(Print, YesPrintsOnThePreprintedFormAndDRNoPreprintedNeverAsks)
{
    saveTwoSupplies(vbYes);
    ASSERT_EQ(viewers().size(), 1);
    const report::Report &form = *viewers().last()->CRViewer1->report();
    EXPECT_EQ(form.name(), QStringLiteral("Charge_Slip_New.RPT"));
    const QString text = pdf(form);
    for (const char *expected : {"C1234D", "CRUZ, ANA", "GAUZE", "127.50", "ORIGINAL COPY"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    EXPECT_FALSE(text.contains(u"CHARGE SLIP")) << "the form carries its own headings";
    EXPECT_FALSE(text.contains(u"NOT MINE"));

    nursingSetting("DRNoPreprinted", 1);
    saveTwoSupplies(0);
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(viewers().size(), 2);
    EXPECT_EQ(viewers().last()->CRViewer1->report()->name(),
              QStringLiteral("Charge_Slip_BlankForm.RPT"));
}

TEST_F(Print, WithoutIsPrintChargeSlipNothingPrintsAndReprintStaysOff)
{
    hospitalSetting("IsPrintChargeSlip", 0);
    w->unload();
    openWindow();
    saveTwoSupplies(0);
    EXPECT_EQ(boxes.shown().size(), 1) << "only the confirmation";
    EXPECT_TRUE(viewers().isEmpty());
    w->mshflexList->setRow(1);
    emit w->mshflexList->click();
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    w->cmdOption_Click(0);
    EXPECT_TRUE(viewers().isEmpty());
}

TEST_F(Print, ReprintRefillsThisWorkstationsBufferWithTheRowsDateAndTheSignedInUser)
{
    setupSwitch("OnlyShowPackageCSlip", QStringLiteral("1"));
    w->unload();
    openWindow();
    // A package line leaves its buffer line to the server, which refills the whole slip.
    stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR", "PK1");
    stockRow(2, "MS", "10002", "SYRINGE", "3", "12.5", "37.5", "CSR");
    boxes.answer(vbYes).answer(vbNo);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint"),
                            QStringLiteral("HostName = 'WS-1'")),
              2);
    EXPECT_TRUE(pdf(*viewers().last()->CRViewer1->report()).contains(u"10001 GAUZE 2 90.00"));

    database::setServerClock([] { return serverTime().addDays(2); });
    fixture.connection().execute(
        QStringLiteral("DELETE FROM STATION..tbDRChargePrint WHERE HostName = 'WS-1'"));
    w->mshflexList->setRow(1);
    emit w->mshflexList->click();
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    boxes.answer(vbYes);
    w->cmdOption[0]->click();
    const widgets::ShownBox &prompt = boxes.shown().last();
    EXPECT_EQ(prompt.text,
              QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    EXPECT_EQ(prompt.title, QStringLiteral("Notification"));
    ASSERT_EQ(viewers().size(), 2);
    core::frmReportViewer *viewer = viewers().last();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
    const report::Report &slip = *viewer->CRViewer1->report();
    EXPECT_EQ(slip.name(), QStringLiteral("Charge_Slip_New.RPT"));
    const QStringList shown = values(slip);
    EXPECT_EQ(shown.mid(8, 2), (QStringList {"03/15/2024 02:05:09 PM", "03/15/2024 02:05:09 PM"}))
        << "the list row's time, not the clock's";
    EXPECT_EQ(shown.mid(12),
              (QStringList {"ANA NURSE", "(NURSE1) ANA NURSE", "ANA NURSE", "REPRINTED COPY"}));
    EXPECT_EQ(shown.first(), QStringLiteral("C1234D"));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint"),
                            QStringLiteral("HostName = 'WS-1'")),
              2)
        << "package line included";
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint"),
                            QStringLiteral("HostName = 'WS-2'")),
              1);
}

// The reprinted slip is read in its viewer and closed (Ctrl+F4 closes the child in front): the
// keyboard is back in the entry grid, where the next code goes. It stayed on Reprint, which the
// nurse had clicked: the code typed was lost and Enter asked to reprint again.
TEST_F(Print, AReprintsViewerClosedGivesTheKeyboardBackToTheEntryGrid)
{
    pickASavedSlipInFront();
    if (HasFatalFailure())
        return;
    boxes.answer(vbNo);
    QTest::mouseClick(w->cmdOption[0], Qt::LeftButton); // Reprint takes the focus
    ASSERT_EQ(viewers().size(), 1);
    ASSERT_EQ(mdi.activeSubWindow(), viewers().first()->subWindow()) << "the slip in front";
    mdi.closeActiveSubWindow();
    ASSERT_EQ(mdi.activeSubWindow(), w->subWindow());
    expectTheNextCodeTakenByTheGrid();
}

// A revoke ends with its button disabled: the keyboard goes back to the entry grid, not to the
// first box of the header or the list, where the next line's code was lost. The list revokes by
// a double-click and by Enter, as the window's note says.
struct RevokeWay
{
    const char *name;
    std::function<void(charges::frmCharge &)> revoke;
};

class RevokeKeyboard : public Print, public ::testing::WithParamInterface<RevokeWay>
{
};

TEST_P(RevokeKeyboard, GivesTheKeyboardBackToTheEntryGrid)
{
    pickASavedSlipInFront();
    if (HasFatalFailure())
        return;
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"), QStringLiteral("WRONG ENTRY"));
    GetParam().revoke(*w);
    ASSERT_EQ(modal.pending(), 0) << "nothing revoked";
    QApplication::setActiveWindow(&mdi); // the revoke's dialogs have gone
    testsupport::settle();
    expectTheNextCodeTakenByTheGrid();
}

INSTANTIATE_TEST_SUITE_P(
    Print, RevokeKeyboard,
    ::testing::Values(RevokeWay {"RevokeButton", // the button takes the focus
                                 [](charges::frmCharge &c) {
                                     QTest::mouseClick(c.cmdOption[1], Qt::LeftButton);
                                 }},
                      RevokeWay {"DoubleClickOnTheList",
                                 [](charges::frmCharge &c) {
                                     c.mshflexList->setFocus();
                                     emit c.mshflexList->dblClick();
                                 }},
                      RevokeWay {"EnterOnTheList",
                                 [](charges::frmCharge &c) {
                                     c.mshflexList->setFocus();
                                     QTest::keyClick(c.mshflexList, Qt::Key_Return);
                                 }}),
    [](const ::testing::TestParamInfo<RevokeWay> &info) { return std::string(info.param.name); });

// A reprint can be called off: its question offers Cancel, which Escape answers (it once answered
// No and printed on blank paper). The slip of a save offers no Cancel: it is printed either way.
TEST_F(Print, ReprintOffersCancelWhichPrintsNothing)
{
    saveTwoSupplies(vbNo);
    EXPECT_EQ(boxes.shown().last().style & 0x0F, widgets::vbYesNo);
    w->mshflexList->setRow(1);
    emit w->mshflexList->click();
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    boxes.answer(widgets::vbCancel);
    w->cmdOption[0]->click();
    EXPECT_EQ(boxes.shown().last().style,
              widgets::vbYesNoCancel | widgets::vbInformation | widgets::vbDefaultButton2);
    EXPECT_EQ(viewers().size(), 1) << "nothing reprinted";
}

// What a slip lists is its medicines and supplies; its total says so, and the slip then states
// the other charges posted under its number and the whole, so it never disagrees with the bill.
// A slip without a medicine or supply says that instead of a blank list and a zero total.
TEST_F(Print, TheSlipSaysWhatItsTotalCoversAndAgreesWithWhatWasPosted)
{
    const QStringList fee {
        "DR", "DR02", "DELIVERY FEE", "1", "300", "300", "", "", "", "300", "", "", "", "", "", "",
        "",   ""};
    struct Case
    {
        const char *name;
        bool withSupply;
        int answer; // the print prompt: blank paper or the pre-printed form
        QStringList expected, absent;
    };
    const Case cases[] = {
        {"a supply and a fee, blank paper",
         true,
         vbNo,
         {"10001 GAUZE 2 90.00", "TOTAL MEDICINES AND SUPPLIES: 90.00",
          "Other charges posted under this slip, not listed above: 300.00",
          "TOTAL POSTED UNDER THIS SLIP: 390.00"},
         {"DELIVERY FEE", "No medicines or supplies"}},
        {"a supply and a fee, the pre-printed form",
         true,
         vbYes,
         {"TOTAL MEDICINES AND SUPPLIES: 90.00",
          "Other charges posted under this slip, not listed above: 300.00",
          "TOTAL POSTED UNDER THIS SLIP: 390.00"},
         {"DELIVERY FEE"}},
        {"a fee alone",
         false,
         vbNo,
         {"No medicines or supplies are listed on this slip.",
          "Other charges posted under this slip, not listed above: 300.00",
          "TOTAL POSTED UNDER THIS SLIP: 300.00"},
         {"TOTAL MEDICINES"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withSupply)
            stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR");
        writeRow(c.withSupply ? 2 : 1, fee);
        boxes.answer(vbYes).answer(c.answer);
        validateAs(QStringLiteral("N101"));
        requestingDoctor(QStringLiteral("SANTOS, ANA"));
        const int before = int(viewers().size());
        w->Command1[0]->click();
        EXPECT_EQ(modal.pending(), 0);
        ASSERT_EQ(viewers().size(), before + 1);
        const QString text = pdf(*viewers().last()->CRViewer1->report());
        for (const QString &expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                                 << text.toStdString();
        for (const QString &absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
    }
}

// A revoke leaves the line out of the reprint, nets it out of the slip's total and does not move
// the slip's date to the time of the revoke.
TEST_F(Print, AReprintAfterARevokeShowsWhatStandsUnderThePostingTime)
{
    stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR");
    stockRow(2, "MS", "10002", "SYRINGE", "3", "12.5", "37.5", "CSR");
    writeRow(3,
             {"DR", "DR02", "DELIVERY FEE", "1", "300", "300", "", "", "", "300", "", "", "", "",
              "", "", "", ""});
    boxes.answer(vbYes).answer(vbNo);
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("SANTOS, ANA"));
    w->Command1[0]->click();
    ASSERT_EQ(viewers().size(), 1);

    database::setServerClock([] { return serverTime().addSecs(2 * 3600); });
    const auto pick = [this](const char *item) {
        for (int r = 1; r < w->mshflexList->rows(); ++r)
            if (w->mshflexList->record(r).text(QStringLiteral("ItemID")) == QLatin1String(item)) {
                w->mshflexList->setRow(r);
                emit w->mshflexList->click();
                return;
            }
        FAIL() << "no list row for " << item;
    };
    for (const char *item : {"10002", "DR02"}) {
        pick(item);
        boxes.answer(vbYes);
        validateAs(QStringLiteral("N101"));
        w->cmdOption[1]->click();
        EXPECT_EQ(modal.pending(), 0);
    }
    ASSERT_EQ(value(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE "
                                   "RefNum = 'C1234D'"))
                  .toDouble(),
              90.0);

    pick("10001");
    boxes.answer(vbNo);
    w->cmdOption[0]->click();
    ASSERT_EQ(viewers().size(), 2);
    const report::Report &slip = *viewers().last()->CRViewer1->report();
    EXPECT_EQ(values(slip).mid(8, 2),
              (QStringList {"03/15/2024 02:05:09 PM", "03/15/2024 02:05:09 PM"}))
        << "posted at 2:05, revoked at 4:05";
    const QString text = pdf(slip);
    for (const char *expected : {"10001 GAUZE 2 90.00", "TOTAL MEDICINES AND SUPPLIES: 90.00",
                                 "TOTAL POSTED UNDER THIS SLIP: 90.00", "REPRINTED COPY"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    EXPECT_FALSE(text.contains(u"SYRINGE")) << "revoked whole";
    EXPECT_FALSE(text.contains(u"Other charges")) << "the fee is revoked too";
}

// Returns leave the slip's lines as posted and are listed under their credit memos after the
// slip's totals, ending in what stands under the slip net of them: the list of charges entered
// (which nets the returns into each line) adds up to the same figure.
TEST_F(Print, AReprintAfterReturnsNamesTheCreditMemosAndReconcilesWithTheList)
{
    stockRow(1, "PH", "20001", "OXYTOCIN", "4", "150.25", "601", "PHA");
    stockRow(2, "MS", "10001", "GAUZE", "2", "45", "90", "CSR");
    writeRow(3,
             {"DR", "DR02", "DELIVERY FEE", "1", "300", "300", "", "", "", "300", "", "", "", "",
              "", "", "", ""});
    boxes.answer(vbYes).answer(vbNo);
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("SANTOS, ANA"));
    w->Command1[0]->click();
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_FALSE(pdf(*viewers().first()->CRViewer1->report()).contains(u"credit memo"))
        << "nothing returned yet";

    fixture.insert(QStringLiteral("INVENTORY..tbInvSlipCounter"),
                   {{"CounterID", 1}, {"CreditMemo", "CM0001"}});
    const auto giveBack
        = [](const char *item, const char *issued, const char *returned, const char *amount) {
              returns::ReturnPosting posting;
              posting.HospNum = QStringLiteral("H001");
              posting.IDNum = QStringLiteral("A001");
              posting.Room = QStringLiteral("DR-1");
              posting.UserID = QStringLiteral("N101");
              posting.StationCode = QStringLiteral("DR");
              returns::PostReturns(
                  posting,
                  {{QStringLiteral("C1234D"), QLatin1String(item), QString(), QLatin1String(issued),
                    QLatin1String(returned), QLatin1String(amount)}});
          };
    giveBack("20001", "4", "4", "601");
    giveBack("10001", "2", "1", "45");

    w->LoadChargesEntered();
    double listed = 0;
    int oxytocin = 0;
    for (int r = 1; r < w->mshflexList->rows(); ++r) {
        const data::Recordset line = w->mshflexList->record(r);
        listed += line.field(QStringLiteral("Amount")).toDouble();
        if (line.text(QStringLiteral("ItemID")) == u"20001")
            oxytocin = r;
    }
    ASSERT_GT(oxytocin, 0);
    EXPECT_EQ(w->mshflexList->record(oxytocin).field(QStringLiteral("Qty")).toDouble(), 0);
    EXPECT_EQ(listed, 345.0);
    w->mshflexList->setRow(oxytocin);
    emit w->mshflexList->click();
    boxes.answer(vbNo);
    w->cmdOption[0]->click();
    ASSERT_EQ(viewers().size(), 2);
    const QString text = pdf(*viewers().last()->CRViewer1->report());
    for (const char *expected :
         {"20001 OXYTOCIN 4 601.00", "10001 GAUZE 2 90.00", "TOTAL MEDICINES AND SUPPLIES: 691.00",
          "TOTAL POSTED UNDER THIS SLIP: 991.00",
          "Returned under credit memo CM0001:", "20001 OXYTOCIN -4 -601.00",
          "Returned under credit memo CM0002:", "10001 GAUZE -1 -45.00",
          "TOTAL RETURNED UNDER CREDIT MEMOS: -646.00", "NET OF RETURNS: 345.00"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
}

TEST_F(Print, ReprintOfARowWithoutASlipDoesNothing)
{
    w->mshflexList->setRow(1);
    w->cmdOption_Click(0);
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
