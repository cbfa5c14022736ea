// The charge slip: printed after a save and reprinted from the list, the template chosen by
// DRNoPreprinted and the prompt (default No), the sixteen values in order, a modeless viewer with
// its caption, and both templates rendered from this workstation's buffer lines only.
#include "core/frmReportViewer.h"
#include "core/report_test_support.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "post_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {

using widgets::vbNo;
using widgets::vbYes;

class Print : public PostTest
{
protected:
    void SetUp() override
    {
        PostTest::SetUp();
        sys::setProgramFolder(QStringLiteral(ORVANTA_SOURCE_DIR));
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
        w->header[2]->setText(QStringLiteral("DR. SANTOS"));
        w->header[10]->setText(QStringLiteral(" 28 "));
        w->header[11]->setText(QStringLiteral("F"));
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

    QList<core::frmReportViewer *> viewers() const { return testsupport::reportViewers(mdi); }

    static QStringList values(const report::Report &slip)
    {
        QStringList texts;
        for (const QString &name : slip.parameterNames())
            texts << slip.parameterValue(name).toString();
        return texts;
    }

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
          "TOTAL: 127.50", "ORIGINAL COPY", "(N101) NURSE N101"})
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

TEST_F(Print, ReprintOfARowWithoutASlipDoesNothing)
{
    w->mshflexList->setRow(1);
    w->cmdOption_Click(0);
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
