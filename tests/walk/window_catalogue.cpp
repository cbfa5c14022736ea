// The catalogue of windows and the station they are walked on.
#include "window_catalogue.h"

#include "app/fonts.h"
#include "assessment/assessment_hooks.h"
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmCashAssessment.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "charges/charges_hooks.h"
#include "charges/frmBuildPackage.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "charges/frmMarkUp.h"
#include "charges/frmMarkupSettings.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "components/cf4_entry.h"
#include "core/app_state.h"
#include "core/frmCMRemarks.h"
#include "core/frmMessage.h"
#include "core/frmReport.h"
#include "core/frmReportMedicationsheet.h"
#include "core/frmReportMonth.h"
#include "core/frmReportViewer.h"
#include "core/frmStockMonitoring.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUser.h"
#include "core/frmUserLogs.h"
#include "core/frmUserRights.h"
#include "core/report_runner.h"
#include "core/report_window.h"
#include "database/demo/demo_data.h"
#include "delivery/delivery_hooks.h"
#include "delivery/frmDelivery.h"
#include "delivery/frmDischargeComm.h"
#include "delivery/frmDischargeMenu.h"
#include "delivery/frmDischargeNotice.h"
#include "delivery/frmHBPS.h"
#include "delivery/frmLabor.h"
#include "delivery/frmLaborComm.h"
#include "delivery/frmStaff.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "nursing/nursing_hooks.h"
#include "or_chart/frmChart.h"
#include "or_chart/frmChart_QZ.h"
#include "or_chart/or_chart_hooks.h"
#include "or_record/frmPHICRVS.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/or_record_hooks.h"
#include "orders/exam_pickers.h"
#include "orders/frmReprintLabForm.h"
#include "orders/frmRequest.h"
#include "orders/frmSpecimenEntry.h"
#include "orders/orders_hooks.h"
#include "pharmacy/frmCSREntry.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmPHEntrywithDosage.h"
#include "pharmacy/frmPHEntrywithRouting.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmTranscription.h"
#include "pharmacy/frmTranscriptionStatus.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivables_hooks.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "results/lab_release_lists.h"
#include "results/results_hooks.h"
#include "returns/frmListPosted.h"
#include "returns/frmReturn.h"
#include "returns/returns_hooks.h"
#include "shell/frmClearPatient.h"
#include "shell/frmInfo.h"
#include "shell/frmPatientIndex.h"
#include "shell/frmSearch.h"
#include "shell/frmSplash.h"
#include "shell/shell_hooks.h"
#include "support/build_paths.h"
#include "workspace/frmFinal.h"
#include "workspace/frmRemarks.h"
#include "workspace/frmRequestingDoctor.h"
#include "workspace/workspace_hooks.h"

#include <QApplication>

namespace walk {

namespace {

// The name must be the class name without its namespace: the reopen walk compares it with the last
// "::" part of the window's meta-object class name, so "frmMeals" matches charges::frmMeals. With
// `open` left out the std::function is empty, and openAsTheProgramDoes then shows the window by
// its kind.
template<class T> CatalogueEntry entry(const char *name, std::function<void()> open = {})
{
    // The lambda only asks for the instance when it is called, so building the catalogue creates
    // no window.
    return {name, []() -> widgets::Window & { return widgets::instance<T>(); }, std::move(open)};
}

// A report of the demo data, as an opener opens it before its viewer shows.
void openDemoReport()
{
    // The program folder points at the source tree for the OpenReport call alone; afterwards it is
    // set to the assets folder, whatever it was before.
    sys::setProgramFolder(testsupport::sourceDir()); // its Reports/
    core::OpenReport(QStringLiteral("StockMonitoring.RPT"), {QStringLiteral("DF")});
    sys::setProgramFolder(testsupport::sourcePath("/assets"));
}

// The openers call this inside their lambdas, so they read the patient who is current when a
// window opens. The catalogue itself is built once and outlives the test that first asked for it,
// so a patient read at building time would go stale.
const core::PatientInfo &mother()
{
    return core::app().CurrentPatient;
}

// What the workspace hands its charge windows: the station's departments, its code and the
// mother's header as the workspace shows it.
workspace::ChargeWindowSetup chargeSetup(const char *caption)
{
    workspace::ChargeWindowSetup setup;
    data::Recordset rs = core::db().call(QStringLiteral("STATION..sp_DR_ChargingCodes"), {});
    // Departments keep the order of the rows; a call that returns no rows leaves the list empty
    // and is not treated as an error.
    for (; !rs.eof(); rs.moveNext())
        setup.departments.append(
            {rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
    setup.deptCode = core::app().StationCode;
    setup.caption = QString::fromLatin1(caption);
    // The header is asked of the shared frmFinal instance, so the workspace has to have been
    // opened on the patient first, which WalkTest::SetUp does.
    setup.header = widgets::instance<workspace::frmFinal>().header();
    return setup;
}

// A charge window's opening as the workspace gives it: the departments of `procedure` and the
// admission's header.
workspace::ChargeWindowSetup departmentsSetup(data::Connection &connection,
                                              const QString &procedure,
                                              const data::Params &args = {})
{
    // This differs from chargeSetup in taking the connection, procedure and arguments from the
    // caller, and it leaves the caption at its default.
    workspace::ChargeWindowSetup setup;
    for (data::Recordset rs = connection.call(procedure, args); !rs.eof(); rs.moveNext())
        setup.departments.append(
            {rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
    setup.deptCode = core::app().StationCode;
    setup.header = widgets::instance<workspace::frmFinal>().header();
    return setup;
}

} // namespace

// The list is a function static: built on the first call, then handed out by reference, so callers
// may keep references to its entries. Its order is the order in which the tests walk the windows.
const QList<CatalogueEntry> &windowCatalogue()
{
    // An entry with a second argument opens through that function, with arguments worked out at
    // the moment of opening: frmCharge calls showCharge with a fresh chargeSetup. One without,
    // such as frmPSIReading, goes through prepare and then showModal or showWindow. A new window
    // class needs a line here, or the check over the sources reports it as missing.
    static const QList<CatalogueEntry> all {
        entry<assessment::frmAssessmentClinical>(
            "frmAssessmentClinical", [] { assessment::showAssessmentClinical(chargeSetup("")); }),
        entry<assessment::frmCashAssessment>(
            "frmCashAssessment",
            [] { assessment::showCashAssessment(chargeSetup("Cash Assessment Entry")); }),
        entry<assessment::frmClinicalAssessmentRemarks>("frmClinicalAssessmentRemarks"),
        entry<assessment::frmAssessmentEntry>("frmAssessmentEntry",
                                              assessment::showAssessmentEntry),
        entry<charges::frmPSIReading>("frmPSIReading"),
        entry<charges::frmMarkUp>("frmMarkUp"),
        entry<charges::frmChargeSlipVerification>("frmChargeSlipVerification"),
        entry<charges::frmListPackage>("frmListPackage"),
        entry<charges::frmCdfViewing>(
            "frmCdfViewing",
            [] { charges::frmCdfViewing::showFor(mother().IDNum, mother().HospNum); }),
        entry<charges::frmBuildPackage>("frmBuildPackage", charges::showBuildPackage),
        entry<charges::frmMeals>("frmMeals"),
        entry<charges::frmCharge>("frmCharge",
                                  [] { charges::showCharge(chargeSetup("POST CHARGES")); }),
        entry<charges::frmMarkupSettings>("frmMarkupSettings", charges::showMarkupSettings),
        entry<charges::frmDoctorsFee>("frmDoctorsFee"),
        entry<components::cf4::frmCF4Entry>("frmCF4Entry"),
        entry<core::frmCMRemarks>("frmCMRemarks"),
        entry<core::frmMessage>("frmMessage"),
        entry<core::frmReport>("frmReport"),
        entry<core::frmReportMedicationsheet>("frmReportMedicationsheet"),
        entry<core::frmReportMonth>("frmReportMonth"),
        entry<core::frmReportViewer>(
            "frmReportViewer",
            [] {
                // Made anew for each report shown, and gone with it.
                openDemoReport();
                // ShowReport is given a title and flags but no report, which is why openDemoReport
                // has to run just before it.
                core::ShowReport(false, QStringLiteral("DR Stock Monitoring"), false, false);
            }),
        entry<core::frmStockMonitoring>("frmStockMonitoring"),
        entry<core::frmSupervisorAccessCode>("frmSupervisorAccessCode"),
        entry<core::frmTransaction_UserValidation>("frmTransaction_UserValidation"),
        entry<core::frmUser>("frmUser"),
        entry<core::frmUserLogs>("frmUserLogs"),
        entry<core::frmUserRights>("frmUserRights"),
        entry<delivery::frmDelivery>("frmDelivery"),
        entry<delivery::frmDischargeComm>("frmDischargeComm", delivery::showDischargeComm),
        entry<delivery::frmDischargeMenu>("frmDischargeMenu", delivery::showDischargeMenu),
        entry<delivery::frmDischargeNotice>("frmDischargeNotice"),
        entry<delivery::frmHBPS>("frmHBPS",
                                 [] { delivery::showHBPS(mother().IDNum, mother().PatientName); }),
        entry<delivery::frmLabor>("frmLabor",
                                  [] {
                                      delivery::showLabor(mother().IDNum,
                                                          QStringLiteral("Mother in Labor - ")
                                                              + mother().PatientName);
                                  }),
        entry<delivery::frmLaborComm>("frmLaborComm", delivery::showLaborComm),
        entry<delivery::frmStaff>("frmStaff", [] { delivery::showStaffPicker(QString()); }),
        entry<nursing::frmPostDiet>("frmPostDiet"),
        entry<nursing::frmPrecautions>("frmPrecautions"),
        entry<or_chart::frmChart>("frmChart"),
        entry<or_chart::frmChart_QZ>("frmChart_QZ"),
        entry<or_record::frmPHICRVS>("frmPHICRVS"),
        entry<or_record::frmSurgicalMemo>("frmSurgicalMemo"),
        entry<orders::frmAudio>("frmAudio"),
        entry<orders::frmCTfile>("frmCTfile"),
        entry<orders::frmHeart>("frmHeart"),
        entry<orders::frmNuclear>("frmNuclear"),
        entry<orders::frmPTFile>("frmPTFile"),
        entry<orders::frmRTfile>("frmRTfile"),
        entry<orders::frmReprintLabForm>(
            "frmReprintLabForm",
            [] { orders::showReprintLabForm(mother().PatientName, mother().IDNum); }),
        entry<orders::frmRequest>("frmRequest",
                                  [] {
                                      orders::showRequestWindow(
                                          QStringLiteral("Laboratory Request Entry"),
                                          QStringLiteral("LB"));
                                  }),
        entry<orders::frmSpecimenEntry>("frmSpecimenEntry"),
        entry<pharmacy::frmCSREntry>("frmCSREntry"),
        entry<pharmacy::frmPHEntry>("frmPHEntry"),
        entry<pharmacy::frmPHEntrywithDosage>("frmPHEntrywithDosage"),
        entry<pharmacy::frmPHEntrywithRouting>("frmPHEntrywithRouting"),
        entry<pharmacy::frmPharmacyRequest>(
            "frmPharmacyRequest", [] { pharmacy::frmPharmacyRequest::open(QStringLiteral("PH")); }),
        entry<pharmacy::frmRequestReprint>("frmRequestReprint"),
        entry<pharmacy::frmTranscription>("frmTranscription"),
        entry<pharmacy::frmTranscriptionStatus>("frmTranscriptionStatus"),
        entry<receivables::frmRecievable>("frmRecievable", receivables::showReceivable),
        entry<receivables::frmSearchRecievable>("frmSearchRecievable"),
        entry<results::frmAutoPrint>("frmAutoPrint"),
        entry<results::frmXray>("frmXray"),
        entry<results::frmForLabRelease>("frmForLabRelease"),
        entry<results::frmPatientLabResultReceived>("frmPatientLabResultReceived"),
        entry<returns::frmListPosted>("frmListPosted"),
        entry<returns::frmReturn>("frmReturn",
                                  [] { returns::showReturn(false, mother().IDNum, 1); }),
        entry<shell::frmClearPatient>("frmClearPatient"),
        entry<shell::frmInfo>("frmInfo"),
        entry<shell::frmPatientIndex>("frmPatientIndex",
                                      [] { shell::showPatientIndex(0, mother().HospNum); }),
        entry<shell::frmSearch>("frmSearch", shell::showPatientList),
        entry<shell::frmSplash>("frmSplash"),
        entry<workspace::frmFinal>("frmFinal",
                                   [] {
                                       // The hospital number goes first here, while
                                       // frmCdfViewing::showFor above takes IDNum first; keep the
                                       // two orders apart when copying an entry.
                                       widgets::instance<workspace::frmFinal>().open(
                                           mother().HospNum, mother().IDNum, 0);
                                   }),
        entry<workspace::frmRemarks>("frmRemarks"),
        entry<workspace::frmRequestingDoctor>("frmRequestingDoctor"),
    };
    return all;
}

// For a dialog on the default path this does not return until the dialog has gone, so a caller has
// to queue a ModalScript beforehand and do its checks inside it, as openAndRun does. For other
// windows it returns with the window showing.
void openAsTheProgramDoes(const CatalogueEntry &entry)
{
    // An entry's own opener replaces the whole default path, prepare included, so it has to hand
    // the window all that it needs.
    if (entry.open) {
        entry.open();
        return;
    }
    widgets::Window &window = entry.instance();
    // The window must have its patient or report before it shows, since nothing on this path
    // supplies them later.
    prepare(window);
    if (window.kind() == widgets::WindowKind::Dialog) {
        window.showModal();
        return;
    }
    window.showWindow();
    window.activate();
}

// Stands in for what an opener would have set, and touches only the return window and report
// viewers; other windows pass through unchanged. It can be called again on the same window,
// because both steps are skipped once their value is there.
void prepare(widgets::Window &window)
{
    // The return window lists the lines of the patient its opener names (the workspace's).
    if (auto *returns = qobject_cast<returns::frmReturn *>(&window);
        returns && returns->PatientID.isEmpty()) {
        // Reached only while PatientID is empty, so a patient named by an earlier opener is kept.
        returns->PatientID = core::app().CurrentPatient.IDNum;
        returns->ReturnOrAdjustment = 1;
    }
    // A viewer shows the report its opener opened last.
    if (qobject_cast<core::ReportWindow *>(&window) && !core::app().CurrentReport) {
        // A report that is already current is left alone, so several viewers prepared in a row
        // share the one opened for the first.
        openDemoReport();
    }
}

// Brings the window up with data in it and calls `enter` while it shows. The clinical assessment
// is rejected afterwards and so is gone on return; the other windows are not closed here, and the
// caller has to see to them.
void openForEntry(orders::GridEntryWindow &window, data::Connection &connection,
                  const std::function<void()> &enter)
{
    const QString chargingCodes = QStringLiteral("STATION..sp_DR_ChargingCodes");
    if (auto *clinical = qobject_cast<assessment::frmAssessmentClinical *>(&window)) {
        // The script has to be queued before clinical->open below, which does not come back while
        // the dialog shows. Capturing by reference is sound because the dialog has ended before
        // this block does.
        widgets::ModalScript modal; // it opens modally: the keys go to it while it shows
        modal.then([&](QDialog *dialog) {
            enter();
            dialog->reject();
        });
        // Returns once the handler above has rejected the dialog, so `enter` has already run and
        // must not be called again further down.
        clinical->open(departmentsSetup(
            connection, QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
            {core::app().CurrentPatient.IDNum, 0}));
        return;
    }
    if (window.kind() == widgets::WindowKind::Dialog)
        window.show(); // modeless here: the keys are sent to it directly
    else
        window.showWindow();
    // The window is already showing when its departments are handed over, the reverse of the
    // clinical assessment, whose open call does the showing itself.
    if (auto *charge = qobject_cast<charges::frmCharge *>(&window))
        charge->open(departmentsSetup(connection, chargingCodes));
    if (auto *cash = qobject_cast<assessment::frmCashAssessment *>(&window))
        cash->open(departmentsSetup(connection, chargingCodes));
    // Goes through the shell's hook, where the catalogue calls assessment::showAssessmentEntry
    // directly, so the hooks have to be installed before this is used.
    if (qobject_cast<assessment::frmAssessmentEntry *>(&window))
        shell::hooks().showAssessmentEntry();
    if (auto *receivable = qobject_cast<receivables::frmRecievable *>(&window)) {
        // LoadPatientInfo takes no argument: the patient is passed through the application state,
        // so both numbers are set before the call.
        core::app().ReceivableIDNum = core::app().CurrentPatient.IDNum;
        core::app().ReceivableHospNum = core::app().CurrentPatient.HospNum;
        receivable->LoadPatientInfo();
    }
    if (auto *package = qobject_cast<charges::frmBuildPackage *>(&window)) {
        package->mshflexPackage->setRow(1);
        package->openPackage();
        package->cmdItemOption_Click(int(charges::PackageItemOption::AddItem));
    }
    // The data is in place by now, so the keys that `enter` sends meet a filled window.
    enter();
}

// Joins the subsystems through their hooks, as openForEntry relies on when it reaches the
// assessment entry by way of the shell. SetUp runs it for each test, so one process may go through
// these calls many times.
void installEverySubsystem()
{
    shell::installShell();
    workspace::installWorkspaceHooks();
    nursing::installNursingTabs();
    nursing::installDietAndPrecautions();
    or_chart::installChartHooks();
    or_record::installOperationRecordHooks();
    delivery::installDeliveryHooks();
    orders::installReprintLabFormHook();
    orders::installRequestEntryHook();
    charges::installChargeHooks();
    orders::installExamPickerHooks();
    results::installResultHooks();
    pharmacy::installPharmacyHooks();
    receivables::installReceivableHooks();
    assessment::installAssessmentHooks();
    returns::installReturnHooks();
}

} // namespace walk

// The steps build on one another: base fixture, demo data, rights, hooks, start of the program,
// then the patient list and the workspace. A test body therefore begins with a current patient and
// with frmFinal showing, which the catalogue's openers count on.
void WalkTest::SetUp()
{
    useClassicFonts(); // the program's, in which the windows are measured
    // The connection, message boxes and main window used below are not created in this method, so
    // the base fixture has to be set up before any of them is touched.
    ShellTest::SetUp();
    database::buildDemoData(*connection);
    // The nurse may do everything, so that every tab and control of a window shows.
    QStringList every;
    // Gives the codes "1" to "99", both ends included.
    for (int code = 1; code <= 99; ++code)
        every << QString::number(code);
    // The result reads "|1|2|...|99|". With a bar on both sides of each code, the first and last
    // included, "|1|" can be looked for without also matching "|11|".
    rights(QLatin1Char('|') + every.join(QLatin1Char('|')));
    walk::installEverySubsystem();
    // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no walk
    // runs on a program that did not start.
    ASSERT_TRUE(startUp(boxes));
    // The list is opened below as the nurse opens it; the start timer would open it again.
    leaveTheStartBehind();
    // Sized before it is shown, so the child windows open inside a frame of a known size.
    window->resize(1366, 768);
    window->show();
    // The patient list, then the first mother's workspace, as the nurse opens them.
    window->mnuOpen_Click();
    auto &list = widgets::instance<shell::frmSearch>();
    ASSERT_TRUE(list.isVisible());
    // The click and double-click handlers take no row, so the grid's current row has to be set
    // before they are called.
    list.mshflexList->setRow(1);
    // Checked because the double-click after it opens the workspace for the patient selected here;
    // with none selected the later openers would have no one to name.
    ASSERT_TRUE(list.mshflexList_Click()); // the patient is selected
    list.mshflexList_DblClick();
    // Without the workspace the charge windows would get no header, so SetUp stops here rather
    // than let the walks fail one by one.
    ASSERT_TRUE(widgets::instance<workspace::frmFinal>().isVisible());
}

// Loads each catalogued window without showing it and hands it to `check`, which must not expect
// it to be visible. The entries' own openers are not used: a window gets only what prepare
// supplies.
void WalkTest::forEachWindow(
    const std::function<void(widgets::Window &, const QString &name)> &check)
{
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        // Whatever a window asks while it loads or goes is answered with its first button.
        widgets::MsgBoxScript anyBox;
        widgets::ModalScript anyDialog;
        // The answers are queued afresh for each window, fifty of each kind, and cover the
        // loading, the check and the unloading, since both scripts live to the end of the
        // iteration.
        for (int i = 0; i < 50; ++i) {
            anyBox.answer(widgets::vbOK);
            anyDialog.then([](QDialog *dialog) { dialog->reject(); });
        }
        widgets::Window &w = e.instance();
        // Has to be read before load, after which it could no longer tell a window that was open
        // already from one loaded just for the check.
        const bool wasLoaded = w.isLoaded();
        try {
            walk::prepare(w);
            w.load();
        } catch (const std::exception &error) {
            // One window that throws is reported and passed over, and the walk goes on with the
            // next. Only prepare and load are covered by this try; an exception from `check` is
            // not caught here.
            ADD_FAILURE() << e.name << " does not load: " << error.what();
            continue;
        }
        check(w, QString::fromLatin1(e.name));
        // Windows that were loaded before the walk, such as the patient list and the workspace
        // from SetUp, stay loaded, because later entries still read from them.
        if (!wasLoaded)
            w.unload();
    }
}

// Shows one window by its kind, runs `check` on it while it is up and returns whether it got that
// far. Up to twenty message boxes on the way get `answer`. The window is unloaded at the end even
// if it was loaded before the call, unlike in forEachWindow.
bool WalkTest::showAsOpened(widgets::Window &w, widgets::MsgAnswer answer,
                            const std::function<void(QWidget &shown)> &check)
{
    widgets::MsgBoxScript anyBox;
    widgets::ModalScript dialogs;
    for (int i = 0; i < 20; ++i)
        anyBox.answer(answer);
    bool shown = false;
    // Queued ahead of the rejecting handlers below, so that for a dialog the first modal showing,
    // its own, is the one that gets checked.
    dialogs.then([&](QDialog *dialog) {
        shown = true;
        check(*dialog);
        // The check may have closed the dialog itself; if not, it has to be rejected here, or
        // showModal would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    for (int i = 0; i < 20; ++i)
        dialogs.then([](QDialog *dialog) { dialog->reject(); }); // what the window opens
    try {
        walk::prepare(w);
        if (w.kind() == widgets::WindowKind::Dialog) {
            // The check has already run inside the script by the time this returns.
            w.showModal();
        } else {
            w.showWindow();
            // Set by hand, as the modal handler above does not serve a window shown this way. It
            // is set before the check, so it stays true even if the check throws.
            shown = true;
            check(w);
        }
    } catch (const std::exception &error) {
        // The exception becomes a test failure rather than leaving the method, so the unload below
        // still happens.
        ADD_FAILURE() << w.objectName().toStdString() << " does not open: " << error.what();
    }
    w.unload();
    // False when opening threw before the window showed, or when a dialog's modal showing never
    // came; `check` has not run in either case.
    return shown;
}
