// Enter under a failing database, in every window built on the grid-entry engine: the error box
// and its log line, the window still open, and nothing reaching the application's backstop.
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmCashAssessment.h"
#include "charges/frmBuildPackage.h"
#include "charges/frmCharge.h"
#include "core/app_state.h"
#include "core/guarded_application.h"
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "receivables/frmRecievable.h"
#include "returns/frmReturn.h"
#include "shell/shell_hooks.h"
#include "support/qt_printers.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QTest>

namespace {

const QString injected = QStringLiteral("Injected failure for testing.");

// Enter along row 1 until one asks the database, which fails: a text a column refuses is
// followed by the next one, an accepted one by the next column (column 1 takes a department
// code in most windows, each from a list of its own). True when the failure was met, shown in
// one box, and the window stayed open; nothing may reach the backstop meanwhile.
bool enterUntilTheDatabaseFails(orders::GridEntryWindow &window, data::Connection &connection,
                                const QStringList &departments)
{
    for (int col = 1; col < window.mshflexEntry->cols(); ++col) {
        for (const QString &text : col == 1 ? departments : QStringList {"1"}) {
            window.mshflexEntry->setRow(1);
            window.mshflexEntry->setCol(col);
            if (!window.txtEntry->isVisible()) // Enter in the grid opens the box again
                QTest::keyClick(window.mshflexEntry, Qt::Key_Return);
            if (!window.txtEntry->isVisible())
                break;
            window.txtEntry->setText(text);
            widgets::MsgBoxScript shown;
            for (int i = 0; i < 5; ++i)
                shown.answer(widgets::vbOK);
            const int escapesBefore = core::GuardedApplication::backstopCount();
            connection.failStatement(1);
            QTest::keyClick(window.txtEntry, Qt::Key_Return);
            connection.failStatement(0);
            EXPECT_EQ(core::GuardedApplication::backstopCount(), escapesBefore) << "column " << col;
            if (shown.texts().join(QLatin1Char('\n')).contains(injected)) {
                // The common error box, or the words of the window or its pick list for it.
                EXPECT_EQ(shown.shown().size(), 1);
                const widgets::ShownBox &box = shown.shown().constFirst();
                if (box.text.startsWith(injected) && box.text != injected) {
                    EXPECT_EQ(box.text, injected + "\r\n\r\nPlease notify your IT department.");
                    EXPECT_EQ(box.title, QStringLiteral("Notification"));
                }
                return window.isVisible();
            }
            if (shown.shown().isEmpty())
                break;
        }
    }
    return false;
}

// A charge window's opening as the workspace gives it: the departments of `procedure` and the
// admission's header.
workspace::ChargeWindowSetup chargeSetup(data::Connection &connection, const QString &procedure,
                                         const data::Params &args = {})
{
    workspace::ChargeWindowSetup setup;
    for (data::Recordset rs = connection.call(procedure, args); !rs.eof(); rs.moveNext())
        setup.departments.append(
            {rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
    setup.deptCode = core::app().StationCode;
    setup.header = widgets::instance<workspace::frmFinal>().header();
    return setup;
}

// Opens the window as its opener and the nurse's steps do (the charge windows with their
// departments and admission, Receivable Update with the patient it found itself, Build DR
// Package with a package opened and Add Item pressed) and runs `enter` on it.
void openForEntry(orders::GridEntryWindow &window, data::Connection &connection,
                  const std::function<void()> &enter)
{
    const QString chargingCodes = QStringLiteral("STATION..sp_DR_ChargingCodes");
    if (auto *clinical = qobject_cast<assessment::frmAssessmentClinical *>(&window)) {
        widgets::ModalScript modal; // it opens modally: the keys go to it while it shows
        modal.then([&](QDialog *dialog) {
            enter();
            dialog->reject();
        });
        clinical->open(chargeSetup(connection,
                                   QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                                   {core::app().CurrentPatient.IDNum, 0}));
        return;
    }
    if (window.kind() == widgets::WindowKind::Dialog)
        window.show(); // modeless here: the keys are sent to it directly
    else
        window.showWindow();
    if (auto *charge = qobject_cast<charges::frmCharge *>(&window))
        charge->open(chargeSetup(connection, chargingCodes));
    if (auto *cash = qobject_cast<assessment::frmCashAssessment *>(&window))
        cash->open(chargeSetup(connection, chargingCodes));
    if (qobject_cast<assessment::frmAssessmentEntry *>(&window))
        shell::hooks().showAssessmentEntry();
    if (auto *receivable = qobject_cast<receivables::frmRecievable *>(&window)) {
        core::app().ReceivableIDNum = core::app().CurrentPatient.IDNum;
        core::app().ReceivableHospNum = core::app().CurrentPatient.HospNum;
        receivable->LoadPatientInfo();
    }
    if (auto *package = qobject_cast<charges::frmBuildPackage *>(&window)) {
        package->mshflexPackage->setRow(1);
        package->openPackage();
        package->cmdItemOption_Click(int(charges::PackageItemOption::AddItem));
    }
    enter();
}

TEST_F(WalkTest, EnterUnderAFailingDatabaseShowsTheErrorBoxInEveryEntryWindow)
{
    // The return window opens for the patient its opener names.
    widgets::instance<returns::frmReturn>().PatientID = core::app().CurrentPatient.IDNum;
    QStringList departments;
    for (data::Recordset rs = connection->open(QStringLiteral(
             "SELECT RevenueID FROM BUILD_FILE..tbCoRevenueCode ORDER BY RevenueID"));
         !rs.eof(); rs.moveNext())
        departments << rs.text(QStringLiteral("RevenueID"));
    QStringList engines;
    QStringList failedSafely;
    forEachWindow([&](widgets::Window &w, const QString &name) {
        auto *window = qobject_cast<orders::GridEntryWindow *>(&w);
        if (!window)
            return;
        engines << name;
        openForEntry(*window, *connection, [&] {
            if (enterUntilTheDatabaseFails(*window, *connection, departments))
                failedSafely << name;
        });
    });
    EXPECT_EQ(failedSafely, engines);
    EXPECT_GE(engines.size(), 13);
    // One log line for each box, as for every failure a box shows.
    EXPECT_EQ(errorLog().count(injected), engines.size());
}

} // namespace
