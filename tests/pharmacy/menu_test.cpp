// The pharmacy and supplies menu: captions and layout by mode and setting, the returns button,
// the four gates of Request Entry in order, and the supply mode's hand-over to CSR.
#include "core/app_state.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy_fixture.h"
#include "platform/widgets/window_model.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using pharmacy::frmPharmacyRequest;

// Opens the menu for a department and clicks its buttons, then checks the captions, the layout,
// the message boxes and what is opened or called. The menu is one shared window that menu() sets
// up and shows, so tests that change a setting unload it before opening it again. Request Entry
// passes a series of checks on the patient, and the first that refuses ends the click. Windows
// opened by a button are modal, so the handler that closes them is queued before the click.
class MenuTest : public PharmacyTest
{
protected:
    // The department is set before the load, which makes the captions from it. The reference is to
    // the shared instance, not to a new menu.
    frmPharmacyRequest &menu(const QString &revenue)
    {
        auto &m = widgets::instance<frmPharmacyRequest>();
        m.SetRevenue(revenue);
        m.load();
        m.show();
        return m;
    }
    // Positions are turned into twips, the unit used in the expected values.
    int topOf(QPushButton *button) { return widgets::pixelsToTwips(button->y()); }
    // The entry window, closed at once when it shows.
    void expectEntryWindow()
    {
        // Must be called before the click, which does not return until the dialog is closed.
        modal.then([](QDialog *dialog) {
            EXPECT_NE(qobject_cast<pharmacy::frmPHEntry *>(dialog), nullptr);
            dialog->close();
        });
    }
};

TEST_F(MenuTest, CaptionsAndLayoutByModeAndPrintSetting)
{
    struct Case
    {
        const char *revenue;
        bool print;
        const char *title;
        const char *returns;
        int height;
    };
    // A department other than PH gets the supplies captions, the blank one included. Printing
    // makes the window 540 twips higher, from 2220 to 2760, which is also the step from Reprint at
    // 1560 to Close at 2100.
    const Case cases[] = {
        {"PH", false, "Pharmacy Menu", "Post Returned Medicines", 2220},
        {"CS", true, "Supplies Menu", "Post Returned Supplies", 2760},
        {"", false, "Supplies Menu", "Post Returned Supplies", 2220},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revenue);
        // Set before the menu loads, as the layout is made for this value.
        nursingSetting(QStringLiteral("PrintPHCSRequest"), c.print);
        frmPharmacyRequest &m = menu(QString::fromLatin1(c.revenue));
        EXPECT_EQ(m.lblPharmacy->text(), c.title);
        EXPECT_EQ(m.cmdRequest[3]->text(), c.returns);
        EXPECT_EQ(widgets::pixelsToTwips(m.height()), c.height);
        EXPECT_FALSE(m.cmdRequest[0]->isVisible());
        EXPECT_FALSE(m.cmdRequest[3]->isEnabled()) << "returns are off by setting";
        if (c.print) {
            EXPECT_EQ(topOf(m.cmdRequest[4]), 1560);
            // The index is not the order on screen: button 4 stands above button 2.
            EXPECT_EQ(topOf(m.cmdRequest[2]), 2100) << "Close is the last button";
            EXPECT_TRUE(m.cmdRequest[4]->isVisible());
        } else {
            // Not even a strip of it shows at the lower edge to be clicked.
            EXPECT_FALSE(m.cmdRequest[4]->isVisible()) << "Reprint cannot be reached";
        }
        // Unloads the shared window so that the next case is laid out anew.
        m.unload();
    }
}

// Down goes to the button below, as the setting lays them out (it went to Close, made next).
TEST_F(MenuTest, DownGoesToTheButtonBelow)
{
    // Returns must be enabled to be part of the path, because a disabled button cannot take the
    // focus. That needs the setting and the hook.
    hospitalSetting(QStringLiteral("IsAllowPostReturnMedicinesInDR"), 1);
    pharmacy::hooks().showReturn = [](bool, const QString &, int) {
    };
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print);
        nursingSetting(QStringLiteral("PrintPHCSRequest"), print);
        frmPharmacyRequest &m = menu(QStringLiteral("PH"));
        // Without an active window there would be no focus widget to follow.
        QApplication::setActiveWindow(&m);
        QStringList down;
        // Follows the focus from Request Entry until it comes back there or leaves the buttons.
        // The limit of 5 ends the loop if Down keeps circling among the others.
        for (QWidget *at = m.cmdRequest[1]; down.size() < 5;) {
            at->setFocus();
            down << static_cast<QPushButton *>(at)->text();
            QTest::keyClick(at, Qt::Key_Down);
            at = QApplication::focusWidget();
            if (!qobject_cast<QPushButton *>(at) || at == m.cmdRequest[1])
                break;
        }
        const QStringList expected = print
            ? QStringList {"Request Entry", "Post Returned Medicines", "Reprint Request Forms",
                           "Close"}
            : QStringList {"Request Entry", "Post Returned Medicines", "Close"};
        EXPECT_EQ(down, expected);
        m.unload();
    }
}

TEST_F(MenuTest, ReturnsNeedTheSettingAndTheReturnsWindow)
{
    hospitalSetting(QStringLiteral("IsAllowPostReturnMedicinesInDR"), 1);
    // The setting alone is not enough: with no hook for the returns window the button stays
    // disabled.
    EXPECT_FALSE(menu(QStringLiteral("PH")).cmdRequest[3]->isEnabled()) << "no returns window";
    // Reaches the same window that menu() opened, so that it loads again with the hook in place.
    widgets::instance<frmPharmacyRequest>().unload();
    QStringList calls;
    pharmacy::hooks().showReturn = [&calls](bool csr, const QString &id, int kind) {
        calls << QStringLiteral("%1|%2|%3").arg(csr).arg(id).arg(kind);
    };
    // The blank at the end is deliberate: the hook is expected to get the id just as the header
    // holds it.
    workspaceHeader.boxes[pharmacy::HeaderBox::Id] = QStringLiteral("A001 ");
    frmPharmacyRequest &m = menu(QStringLiteral("CS"));
    ASSERT_TRUE(m.cmdRequest[3]->isEnabled());
    m.cmdRequest[3]->click();
    // The first 1 is the supplies flag, true for CS, printed as a number.
    EXPECT_EQ(calls, QStringList {"1|A001 |1"});
}

TEST_F(MenuTest, GatesRunInOrderAndTheFirstRefusalEndsTheClick)
{
    frmPharmacyRequest &m = menu(QStringLiteral("PH"));
    // Every gate would refuse: cleared, final notice, cash basis. The first one speaks.
    fixture.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                   {{"IDNum", "A001"},
                    {"DepartmentID", "PH"},
                    {"ClearDate", QDateTime(QDate(2024, 7, 3), QTime(9, 0))}});
    fixture.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                   {{"IDNUM", "A001"}, {"RECORDSTATUS", "F"}});
    // Changed after the menu has loaded, and it still counts, so the check reads the setting at
    // the click.
    core::app().NursingSettings.NoRequestingAfterFinalNotice = true;
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IDNum = 'A001'"), {});
    const QStringList expected {
        "Patient is already cleared by (Pharmacy Department). If you have requests to make, "
        "notify the Billing staff immediately for further instructions.",
        "Final discharge order was already sent for CRUZ, ANA.\r\n\r\nYou have to revoke the "
        "discharge order to send additional requests.",
        "The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the "
        "Billing Officer. Please advise the patient/watcher to see the Billing staff immediately "
        "for further instructions."};
    const int icons[] = {widgets::vbInformation, widgets::vbCritical, widgets::vbExclamation};
    // Each pass clicks once, sees exactly one message and then lifts the check that spoke, so that
    // the next click gets one check further.
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        m.cmdRequest[1]->click();
        ASSERT_EQ(shown.texts(), QStringList {expected[i]});
        EXPECT_EQ(shown.shown()[0].title, "Notification");
        EXPECT_EQ(shown.shown()[0].style & 0xF0, icons[i]);
        // Taking out the clearance lets the next click reach the final notice.
        if (i == 0)
            fixture.connection().execute(
                QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance"), {});
        if (i == 1)
            core::app().NursingSettings.NoRequestingAfterFinalNotice = false;
    }
    // Refusals leave the menu open for another try.
    EXPECT_TRUE(m.isLoaded());
    // Lifts the last of the three checks, the cash basis, so nothing stands in the way of the
    // entry window.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 1 WHERE IDNum = 'A001'"), {});
    expectEntryWindow();
    m.cmdRequest[1]->click();
    // Nothing pending means the queued handler was used, so a dialog did open.
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(MenuTest, AClosedAccountSpeaksForItself)
{
    // A billing date alone is enough to mark the account as closed.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'A001'"),
        {QDateTime(QDate(2024, 7, 3), QTime(9, 0))});
    frmPharmacyRequest &m = menu(QStringLiteral("PH"));
    boxes.answer(widgets::vbOK);
    m.cmdRequest[1]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    // Only the beginning of the message is fixed here.
    EXPECT_TRUE(boxes.texts()[0].startsWith("The patient's account has already been closed. "));
}

TEST_F(MenuTest, OutpatientVisitsGoByRateTypeNotTheAdmissionFlag)
{
    ward.admission(QStringLiteral("A002B"), QStringLiteral("H001"), {{"RateType", "A"}});
    // The header holds the id with two blanks after it, and the visit must be found all the same.
    workspaceHeader.boxes[pharmacy::HeaderBox::Id] = QStringLiteral("A002B  ");
    frmPharmacyRequest &m = menu(QStringLiteral("PH"));
    boxes.answer(widgets::vbOK);
    m.cmdRequest[1]->click();
    ASSERT_EQ(boxes.shown().size(), 1) << "rate type A is cash";
    EXPECT_TRUE(boxes.texts()[0].startsWith("The patient's account has been placed under cash"));
    setupSwitch(QStringLiteral("DRAllowRequestPersonalPx"), QStringLiteral("1"));
    // The switch is kept in memory, so after the change in the database it has to be read again.
    core::app().Parameters.LoadParameters();
    // With the switch on, the same patient with the same rate type gets through to the entry
    // window.
    expectEntryWindow();
    m.cmdRequest[1]->click();
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(MenuTest, SupplyModeHandsRequestEntryToTheWorkspace)
{
    frmPharmacyRequest &m = menu(QStringLiteral("CS"));
    // Buttons 0 and 1 are both clicked, and together they must make just one call to the
    // workspace.
    m.cmdRequest[0]->click();
    m.cmdRequest[1]->click();
    EXPECT_EQ(workspaceHeader.csrCalls, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Button 2 is Close, and it unloads the menu rather than only hiding it.
    m.cmdRequest[2]->click();
    EXPECT_FALSE(m.isLoaded());
}

TEST_F(MenuTest, ReprintOpensWithTheMenusDepartment)
{
    // Reprint is shown only with this setting on.
    nursingSetting(QStringLiteral("PrintPHCSRequest"), 1);
    frmPharmacyRequest &m = menu(QStringLiteral("CS"));
    QString department;
    // The department is copied out while the dialog is open, and the handler then closes it so
    // that the click can return.
    modal.then([&department](QDialog *dialog) {
        auto *reprint = qobject_cast<pharmacy::frmRequestReprint *>(dialog);
        ASSERT_NE(reprint, nullptr);
        department = reprint->RevenueID;
        EXPECT_EQ(reprint->windowTitle(), u"REQUEST FORM REPRINTING");
        reprint->cmdClose->click();
    });
    m.cmdRequest[4]->click();
    EXPECT_EQ(department, u"CS");
}

} // namespace
