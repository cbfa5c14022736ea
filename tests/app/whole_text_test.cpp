// Every window and dialog of the program, opened through its opener on the demo data at the
// ward's screen size and fonts, shows its texts whole: no label, button, check box, frame or tab
// title, heading, caption, cell or read-only box is cut or covered. A new window is covered by
// one more row in the table at the end.
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmCashAssessment.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "charges/frmBuildPackage.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "charges/frmMarkUp.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "components/code_search.h"
#include "components/first_user_dialog.h"
#include "components/other_components.h"
#include "components/pick_list_dialog.h"
#include "core/app_state.h"
#include "core/frmCMRemarks.h"
#include "core/frmMessage.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/frmUser.h"
#include "core/report_window.h"
#include "delivery/frmDelivery.h"
#include "delivery/frmDischargeComm.h"
#include "delivery/frmStaff.h"
#include "nursing/schedule_operation_tab.h"
#include "or_record/frmPHICRVS.h"
#include "orders/frmSpecimenEntry.h"
#include "orders/grid_entry_window.h"
#include "pharmacy/frmPHEntrywithDosage.h"
#include "pharmacy/frmPHEntrywithRouting.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmTranscriptionStatus.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/month_calendar.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_model.h"
#include "program_fixture.h"
#include "receivables/frmRecievable.h"
#include "returns/frmReturn.h"
#include "returns/return_components.h"
#include "shell/frmPatientIndex.h"
#include "shell/frmSearch.h"
#include "shell/frmSplash.h"
#include "shell/shell_hooks.h"
#include "support/waiting.h"
#include "workspace/frmFinal.h"
#include "workspace/frmRemarks.h"
#include "workspace/frmRequestingDoctor.h"
#include "workspace/workspace_hooks.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

// Opens the program's windows one at a time on the demo data and fails where a text is cut or
// covered. A row of the table at the end names a function that takes the fixture, brings its
// window up and walks it; the parameterised test then judges what was collected. The fixture
// carries the shared state: found holds the clipped texts, walked the windows visited, modal the
// dialogs still expected. A reaction to a modal dialog is queued with driveDialog or walkDialog
// before the call that opens it, whereas an ordinary window is opened first and walked afterwards.
class WholeTextTest;

namespace {

using Open = void (*)(WholeTextTest &);

// Pairs a test name with the road to a window. The table holds these as plain constant data, so a
// new case needs a function and a row, not a new test body.
struct Opener
{
    // GoogleTest takes this as the parameter's name, so it has to be unique in the table and made
    // of letters, digits or underscores.
    const char *name; // the test's name: the window (and the road) it opens
    // A bare function pointer: ordinary functions, template instances and lambdas without captures
    // convert to it. An opener that needs a further argument is wrapped in such a lambda, as the
    // two operation charts are.
    Open open;
};

// The long-named mother: hospital number here, admission number below. Many openers select her
// because a long name is among the first texts to run out of room.
const QString longHosp = QString::fromLatin1(ProgramTest::longHospNum);
const QString longId = QString::fromLatin1(ProgramTest::longIdNum);
// The demo's cash-basis mother.
const QString cashHosp = QStringLiteral("100203");
// Her admission goes with cashHosp. The cash assessment opens the workspace with the pair, while
// the empty delivery index needs the hospital number alone.
const QString cashId = QStringLiteral("2400103");

} // namespace

// Adds to the program fixture the small steps the openers share. The openers are free functions
// rather than members, so what they call here has to be public.
class WholeTextTest : public ProgramTest, public ::testing::WithParamInterface<Opener>
{
public:
    // What a window shows cut or scrolling by design: the list columns (by heading) and boxes
    // (by name) whose text may end early, the whole in a tooltip, and the lists of many columns
    // that scroll sideways.
    static widgets::FitOptions designed(QStringList elided, QStringList scrolls = {})
    {
        // Options not named keep their defaults, and an empty list excuses nothing. The result is
        // returned by value, so an opener can change its own copy, for example switching everyTab
        // off, without touching another test.
        widgets::FitOptions options;
        options.elided = std::move(elided);
        options.scrolls = std::move(scrolls);
        return options;
    }

    // The action's handler runs inside this call, so a reaction to a modal dialog it opens must
    // already be queued.
    void trigger(const char *entry) { frame->entry(QString::fromLatin1(entry))->trigger(); }

    static QPushButton *button(QWidget *window, const QString &caption)
    {
        // Mnemonic marks are dropped from a copy of the text, so a button showing "&Select"
        // matches "Select" and keeps its own caption. The first match in child order wins, hidden
        // buttons included.
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->text().remove(u'&') == caption)
                return b;
        // This failure does not stop the test. The null returned with it lets click() pass over
        // the missing button, and the opener carries on.
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }
    static void click(QWidget *window, const QString &caption)
    {
        // Qt ignores click() on a disabled button. A dialog expected from it then stays pending,
        // which the test body reports at the end.
        if (QPushButton *b = button(window, caption))
            b->click();
    }

    workspace::frmFinal &workspaceOf(const QString &hospNum, const QString &idNum, int tab = 0)
    {
        // The patient is selected before the workspace opens on the admission, so both numbers
        // must belong to the same person. Openers that only need the workspace standing drop the
        // returned reference.
        selectPatient(hospNum);
        return openWorkspace(hospNum, idNum, tab);
    }

    // The MDI child in front.
    QWidget *activeChild()
    {
        // Gives the widget inside the MDI frame, not the frame itself, so that a cast to the
        // program's own window class can succeed. The result is null while no child is active.
        QMdiSubWindow *sub = frame->mdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // The MDI child in front once it is a W: a child opened comes to the front through work
    // queued as it opens.
    template<class W> W *childInFront()
    {
        // Set from inside the polling lambda and null again whenever the active child is of
        // another class. After a timeout the caller gets null together with a recorded failure, so
        // openers that use the window's members assert on it first.
        W *front = nullptr;
        // A single look could still find the previous child in front, since the activation is
        // queued. Polling lets that work run, and the cast keeps an older window of another class
        // from being taken for the new one.
        const bool came = testsupport::waitUntil([&] {
            front = qobject_cast<W *>(activeChild());
            return front != nullptr;
        });
        // Names both the class awaited and the class actually in front, which tells a window that
        // did not open from one that opened behind another.
        EXPECT_TRUE(came) << W::staticMetaObject.className()
                          << " never came to the front; in front: "
                          << (activeChild() ? activeChild()->metaObject()->className() : "none");
        return front;
    }
};

namespace {

using T = WholeTextTest;

// Every hint an entry grid's message shows, one column after another, stands whole in it.
void walkHints(T &t, orders::GridEntryWindow *window)
{
    // A fatal assertion leaves this helper only; the opener that called it goes on with its next
    // step.
    ASSERT_NE(window, nullptr);
    QLabel *message = window->lblMessage;
    if (!message)
        return;
    // The width left for text: the contents rectangle already excludes the frame but not the
    // label's margin, which is taken off on both sides. With contents 300 wide and a margin of 4,
    // the room is 292.
    const int room = message->contentsRect().width() - 2 * message->margin();
    for (const QString &hint : window->tables().hints) {
        // The width of the hint on a single line. It decides the fit only for a label that does
        // not wrap, but it is the figure reported in both cases.
        const int need = message->fontMetrics().horizontalAdvance(hint);
        // A wrapping label is judged by height: the hint is laid out at the room's width in a
        // rectangle 10000 high, so height sets no limit on the layout, and the result must not be
        // taller than the label. Otherwise the single line must fit the width.
        const bool fits = message->wordWrap()
            ? QFontMetrics(message->font())
                    .boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, hint)
                    .height()
                <= message->contentsRect().height()
            : need <= room;
        // Added to the same list the test body checks, so cut hints are printed together with the
        // walks' findings. An empty hint is passed over.
        if (!hint.isEmpty() && !fits)
            t.found << widgets::ClippedText {QStringLiteral("cut"),
                                             window->objectName() + QStringLiteral(": lblMessage"),
                                             hint, need, room};
    }
}

// The read-only boxes that show a stored text as long as its column holds: their start, the
// whole in the tooltip.
const QStringList indexAddress {"txtAddress0", "txtAddress1", "txtAddress2"};
// Joined to further exceptions with + where the workspace is walked. Windows that show only the
// diagnosis name that box alone.
const QStringList headerTexts {"txtDiagnosis", "txtADMDiagnosis", "txtChiefComplaints",
                               "txtImpression"};

// --- Main window, sign-in, patient list and index --------------------------------------------

void signIn(T &t)
{
    // Sign-in is over before an opener runs, so its findings are taken from the fixture instead of
    // walking the window now. The name is added by hand, as the test fails when walked is empty.
    t.found = t.signInFound;
    t.walked << QStringLiteral("frmLogin");
}

void mainWindow(T &t)
{
    // The fixture has this window open already, so nothing is triggered first.
    t.walk(t.frame.get());
}

void patientList(T &t)
{
    t.walk(&widgets::instance<shell::frmSearch>(), T::designed({"Patient Name"}));
}

// The newborns' delivery-mode list, opened on the first newborn's cell as a click opens it.
void openDeliveryModes(T &t, QDialog *dialog)
{
    auto &record = *qobject_cast<delivery::frmDelivery *>(dialog);
    // The tab is brought forward and given time to settle before the editor is placed, because the
    // editor's position depends on a grid that is laid out and visible.
    record.tabDelivery->setCurrentIndex(0);
    T::settle();
    // Row 0 holds the headings, so row 1 is the first newborn. Column 15, counted from 0, is the
    // last of the sixteen. The call below takes the column first and then the row.
    record.mshFlexentry->setRow(1);
    record.mshFlexentry->setCol(15);
    record.PlaceBabyListEditor(15, 1);
    T::settle();
    QWidget *modes = record.lstDeliveryModes;
    // Without this check the walk would pass even if the list had not opened, since a hidden list
    // has no text to be cut.
    ASSERT_TRUE(modes->isVisible());
    t.walk(dialog, [] {
        // The walk stays on the tab in front; moving through the others would leave the cell the
        // list was opened on.
        widgets::FitOptions only = T::designed({}, {"mshFlexentry"});
        only.everyTab = false;
        return only;
    }());
}

void patientIndexAndDelivery(T &t)
{
    t.selectPatient(longHosp);
    // Reactions are used in the order they are queued. The index takes this one, and the
    // double-click at its end opens the delivery record, which takes the second. Both must stand
    // ready before the menu entry fires.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog, T::designed(indexAddress));
        auto &index = *qobject_cast<shell::frmPatientIndex *>(dialog);
        // The double-click handler takes no row, so the row has to be made current first.
        index.grdAdmissionList->setRow(1);
        index.grdAdmissionList_DblClick();
    });
    // The delivery record; its newborns' grid of sixteen columns scrolls sideways.
    t.driveDialog([&t](QDialog *dialog) {
        // The record is walked with its list closed first, then again with the delivery modes open
        // over it.
        t.walk(dialog, T::designed({}, {"mshFlexentry"}));
        openDeliveryModes(t, dialog);
    });
    t.trigger("mnuDeliveryList");
}

void emptyDeliveryIndex(T &t)
{
    // No row is picked here, so one reaction is enough. No exceptions are passed either: the
    // address boxes, allowed to end early for the long-named mother, must fit for this patient.
    t.selectPatient(cashHosp);
    t.walkDialog();
    t.trigger("mnuDeliveryList");
}

// The operation of the demo's longest procedure name, opened from its index.
void operationMemoLongProcedure(T &t)
{
    t.selectPatient(QStringLiteral("100204"));
    // Set before the menu entry fires, so the index and what is opened from it already find the
    // setting on.
    core::app().Parameters.applyRow(QStringLiteral("EnableSurgicalMemoForm"), QStringLiteral("1"));
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        auto &index = *qobject_cast<shell::frmPatientIndex *>(dialog);
        // Looks for the operation by its reference number instead of relying on its place in the
        // list. Row 0 is the headings, and the stored number is trimmed before comparing because
        // it may carry padding.
        for (int row = 1; row < index.grdAdmissionList->rows(); ++row)
            if (index.listText(row, QStringLiteral("RefNum")).trimmed() == u"OR-9101")
                index.grdAdmissionList->setRow(row);
        index.grdAdmissionList_DblClick();
    });
    t.walkDialog(T::designed({"txtDiagnosis"})); // the surgical memo
    t.trigger("mnuClinical");
}

// The same road as for the long procedure name, but with the long-named mother and the first
// operation in her list, so here the patient's own texts are the long ones.
void operationIndexAndMemo(T &t)
{
    t.selectPatient(longHosp);
    core::app().Parameters.applyRow(QStringLiteral("EnableSurgicalMemoForm"), QStringLiteral("1"));
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog, T::designed(indexAddress));
        auto &index = *qobject_cast<shell::frmPatientIndex *>(dialog);
        index.grdAdmissionList->setRow(1);
        index.grdAdmissionList_DblClick();
    });
    t.walkDialog(T::designed({"txtDiagnosis"})); // the surgical memo
    t.trigger("mnuClinical");
}

// Goes straight to the chart through the shell's hook, without the index. The window argument is
// the chart's name as the hook expects it, which lets two rows of the table share this road with
// the same operation.
void operationChart(T &t, const char *window)
{
    t.selectPatient(longHosp);
    t.walkDialog(T::designed({"txtDiagnosis"}));
    shell::patientWindowHooks().showOperationRecord(
        {QString::fromLatin1(window), QStringLiteral("DRP11"), QStringLiteral("CAESAREAN SECTION"),
         QStringLiteral("OR-9103")});
}

void personalInfo(T &t)
{
    t.selectPatient(longHosp);
    t.walkDialog();
    t.trigger("mnuInfo");
}

void userSettings(T &t)
{
    // The first dialog asks for the password, and OK leads on to the settings, which take the
    // second reaction. The assertion inside leaves only this lambda.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        auto *box = dialog->findChild<QLineEdit *>();
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("Ward-Pass-2024"));
        T::click(dialog, QStringLiteral("OK"));
    });
    t.walkDialog();
    t.trigger("mnuUser");
}

void userLogs(T &t)
{
    t.walkDialog();
    t.trigger("mnuUserLogs");
}

void newUser(T &t)
{
    t.walkDialog();
    core::frmUser::ask();
}

void dateReportAndViewer(T &t)
{
    // Only the prompt is walked here. The report window behind the same menu entry is walked by
    // reportViewer, which presses View.
    t.walkDialog(); // the date prompt
    t.trigger("mnuDetailed");
}

void monthReport(T &t)
{
    t.walkDialog();
    t.trigger("mnuMonthly");
}

void stockMonitoring(T &t)
{
    t.walkDialog();
    t.trigger("mnuPHCS");
}

void chargeSlipSetting(T &t)
{
    // The user check comes first; its fields are filled before OK is pressed, and the charge slip
    // setting that follows takes the second reaction.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        auto &v = *qobject_cast<core::frmTransaction_UserValidation *>(dialog);
        v.txtUserID->setText(QStringLiteral("N1001"));
        v.txtAccessCode->setText(QStringLiteral("Ward-Pass-2024"));
        v.cmdOK->click();
    });
    t.walkDialog();
    t.trigger("mnuChargeSlip");
}

void supervisorAccessCode(T &t)
{
    t.walkDialog();
    widgets::instance<core::frmSupervisorAccessCode>().showModal();
}

void importantMessage(T &t)
{
    t.walkDialog();
    widgets::instance<core::frmMessage>().showModal();
}

void cf4Entry(T &t)
{
    t.selectPatient(longHosp);
    t.walkDialog();
    shell::hooks().runInquiry(QStringLiteral("mnuCF4"));
}

void markupSettings(T &t)
{
    t.trigger("mnuMarkUp");
    // This is not a modal dialog: the window is still open when the menu call returns, so it is
    // found by name and walked afterwards.
    t.walk(widgets::windows::find(QStringLiteral("frmMarkupSettings")));
}

void buildPackages(T &t)
{
    // One dialog is walked twice within one reaction: first as it opens, then with a package's
    // details showing.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog, T::designed({}, {"mshflexPackage"}));
        // A package opened: its details and the department codes beside them.
        auto &builder = *qobject_cast<charges::frmBuildPackage *>(dialog);
        // The list scrolls sideways through its rates; its description is never cut short.
        const QString description = builder.mshflexPackage->textMatrix(1, 2);
        // The grid is excused for scrolling, so this column is measured separately, on its first
        // package. Column widths are in twips, 1440 to the inch: at 96 dpi a column of 3000 twips
        // is 200 pixels wide, and with the 6 pixels added here the text may take up to 194.
        EXPECT_LE(builder.mshflexPackage->fontMetrics().horizontalAdvance(description) + 6,
                  widgets::twipsToPixels(builder.mshflexPackage->colWidth(2)))
            << description.toStdString();
        // openPackage() takes no argument, so the package is chosen by making its row current.
        builder.mshflexPackage->setRow(1);
        builder.openPackage();
        T::settle();
        // Keeps to the tab in front, so the opened details are measured as they stand.
        t.walk(dialog, [] {
            widgets::FitOptions details = T::designed({}, {"mshflexPackage"});
            details.everyTab = false;
            return details;
        }());
    });
    shell::hooks().showBuildPackage();
}

void labResultsReceived(T &t)
{
    t.trigger("mnuListOfPatientLabResultReceived");
    t.walk(widgets::windows::find(QStringLiteral("frmPatientLabResultReceived")));
}

void labResultRelease(T &t)
{
    shell::hooks().showLabResultRelease();
    t.walk(widgets::windows::find(QStringLiteral("frmForLabRelease")));
}

void mothersInLabour(T &t)
{
    t.frame->cmdLabor_Click();
    t.walk(widgets::windows::find(QStringLiteral("frmLaborComm")));
}

void labourTag(T &t)
{
    t.selectPatient(longHosp);
    t.walkDialog();
    shell::hooks().runInquiry(QStringLiteral("mnuLabor"));
}

void reprintLabForms(T &t)
{
    t.selectPatient(longHosp);
    t.walkDialog();
    shell::hooks().runInquiry(QStringLiteral("mnuReprintLab"));
}

// The long-named mother's notice, cleared and processed: the notices and the patients for
// discharge list her. Only for these windows: a final order sent refuses her requests.
void clearedForDischarge(T &t)
{
    // One reading of the clock serves all three times, which keeps them in order: ordered 40
    // minutes ago, notice given 30 minutes ago, cleared 10 minutes ago.
    const QDateTime now = QDateTime::currentDateTime();
    t.connection->execute(
        QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, STATIONID, "
                       "RECORDSTATUS, NOTICEDATE, ORDEREDDATE, CLEARDATE) VALUES (?, ?, 'DR', 'P', "
                       "?, ?, ?)"),
        {longId, longHosp, now.addSecs(-1800), now.addSecs(-2400), now.addSecs(-600)});
}

void dischargeNoticesAndClearance(T &t)
{
    // The row must be in the table before the list opens and reads it.
    clearedForDischarge(t);
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        T::click(dialog, QStringLiteral("Select"));
    });
    t.walkDialog(); // the clearance of the notice picked
    t.trigger("mnuListDischargeNotice");
}

void patientsForDischarge(T &t)
{
    clearedForDischarge(t);
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        // The longest-named patient of the list, opened on the Discharge Patient tab.
        auto &discharge = *qobject_cast<delivery::frmDischargeComm *>(dialog);
        widgets::FlexGrid &list = *discharge.mshFlexDcrList;
        // Zero means none found yet, which is possible because row 0 is the headings. Rows without
        // a record are skipped, and the strict comparison keeps the first of equal lengths: names
        // of 12, 20 and 20 characters in rows 1 to 3 give row 2.
        int longest = 0;
        for (int row = 1; row < list.rows(); ++row)
            if (!list.record(row).eof()
                && (longest == 0
                    || list.record(row).text(QStringLiteral("Patient Name")).size()
                        > list.record(longest).text(QStringLiteral("Patient Name")).size()))
                longest = row;
        // Leaves the reaction before row 0, the headings, could be opened as a patient.
        ASSERT_GT(longest, 0) << "no patient for discharge";
        list.setRow(longest);
        discharge.mshFlexDcrList_DblClick();
        T::settle();
        // The tabs were covered by the first walk, so this one measures only the front tab with
        // the patient's details filled in.
        t.walk(dialog, [] {
            widgets::FitOptions front;
            front.everyTab = false;
            return front;
        }());
    });
    t.frame->cmdDischarge_Click();
}

void verifiedResults(T &t)
{
    t.walkDialog(T::designed(
        {"Patient Name", "Attending Doctor", "Reader"},
        {"grdResults", "mshflexRadiology_0", "mshflexRadiology_1", "mshflexRadiology_2"}));
    t.frame->cmdCommunication_Click();
}

void xrayInquiry(T &t)
{
    t.selectPatient(longHosp);
    t.walkDialog(T::designed({"Interpretation"}, {"mshflexXray"}));
    // The call takes no patient and works on the one selected above.
    shell::OpenXrayInquiry();
}

void receivableUpdate(T &t)
{
    t.trigger("mnuRUpdate");
    auto *window = t.childInFront<receivables::frmRecievable>();
    ASSERT_NE(window, nullptr);
    t.walk(window, T::designed({"txtDiagnosis"}));
    // The message shows one hint at a time, so the remaining columns' hints are measured from the
    // grid's own table.
    walkHints(t, window);
    t.walkDialog(T::designed({"Patient Name"}, {"MSHFlexList"})); // its patient search
    T::click(window, QStringLiteral("Search Patient"));
}

void walkInAssessment(T &t)
{
    // Its menu entry is never shown at this station (the site has no walk-in counter), so the
    // entry's handler is called as the menu would.
    t.frame->mnuAssessment_Click();
    // The handler opens an MDI child, not a dialog, so the window is waited for after the call.
    t.walk(t.childInFront<assessment::frmAssessmentEntry>());
    walkHints(t, t.childInFront<assessment::frmAssessmentEntry>());
}

// --- The workspace and what it opens ---------------------------------------------------------

void workspaceTabs(T &t)
{
    // everyTab keeps its default here, so the tabs are walked in turn. The operation request is
    // visited again by scheduleOperation, with its boxes filled.
    t.walk(&t.workspaceOf(longHosp, longId),
           T::designed(
               QStringList {"Interpretation", "Schedule1.*"} + headerTexts,
               {"mshflexProcessed0", "mshflexProcessed1", "mshflexProcessed2", "mshflexList"}));
}

// The operation request with the procedure and doctors a search filled in, as Enter in each
// box fills it and moves on.
void scheduleOperation(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    // The tab is found by its type and then brought forward by looking for the page that contains
    // it, so the test does not depend on the order of the tabs.
    auto *schedule = ws.findChild<nursing::ScheduleOperationTab *>();
    ASSERT_NE(schedule, nullptr);
    for (int i = 0; i < ws.tabSSTab1->count(); ++i)
        if (ws.tabSSTab1->widget(i)->isAncestorOf(schedule))
            ws.tabSSTab1->setTab(i);
    T::settle();
    // In each pair of boxes the first holds the code and the second the name, and the texts follow
    // the same order.
    const std::pair<std::array<QLineEdit *, 2>, std::pair<const char *, const char *>> filled[]
        = {{schedule->txtOperation, {"DRP10", "CESAREAN SECTION WITH TUBAL LIGATION"}},
           {schedule->txtSurgeon, {"D001", "VILLANUEVA, CARLOS"}},
           {schedule->txtAnesthesiologist, {"D003", "NAVARRO, PAOLO"}}};
    for (const auto &[boxes, texts] : filled) {
        // The name box has the focus while its text is set, and the next round takes the focus
        // away, so whatever the box does on being left runs with the text in place. The last box
        // is left when the remarks get the focus below.
        boxes[1]->setFocus();
        boxes[0]->setText(QString::fromLatin1(texts.first));
        boxes[1]->setText(QString::fromLatin1(texts.second));
    }
    schedule->txtScheduleRemarks->setFocus();
    T::settle();
    // The names a search filled show whole, and the two calendars start the week alike.
    for (const auto &[boxes, texts] : filled)
        EXPECT_FALSE(widgets::textOverflows(boxes[1]))
            << texts.second << ": " << widgets::textRoom(boxes[1]) << " px";
    ASSERT_NE(schedule->dtpSchedule0->calendarWidget(), nullptr);
    EXPECT_EQ(schedule->dtpSchedule0->calendarWidget()->firstDayOfWeek(),
              schedule->MonthView1->firstDayOfWeek());
    // Only the filled-in tab is measured; workspaceTabs covers the others.
    widgets::FitOptions front = T::designed(QStringList {"Schedule1.*"} + headerTexts);
    front.everyTab = false;
    t.walk(&ws, front);
}

void remarks(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    workspace::frmRemarks::ask(QStringLiteral("LB"), QStringLiteral("101"));
}

void requestingDoctor(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    workspace::frmRequestingDoctor::ask({QStringLiteral("Call the save off?")});
}

void examPickers(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    // Each choice in the list opens its own picker, so one reaction is queued per round, just
    // before the selection. With an empty list no picker would be walked, and the test body would
    // fail on the empty walked list.
    for (int i = 0; i < ws.lstListOthers->listCount(); ++i) {
        t.walkDialog();
        ws.lstListOthers->setSelected(i, true);
        ws.lstListOthers->setListIndex(i);
        T::settle();
    }
}

void requestEntry(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    t.walkDialog();
    ws.cmdLabMore->click();
}

void specimens(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    orders::askSpecimen(QStringLiteral("103")); // blood or serum
}

void postDiet(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    t.walkDialog();
    // The index picks the button. Across this file's openers 1 leads to pharmacy, 2 to supplies, 3
    // to diet, 4 to room transfer, 5 to charges, 7 to the cash assessment and 9 to the clinical
    // assessment.
    ws.cmdNextPatient_Click(3);
}

void precautions(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    t.walkDialog();
    ws.cmdPrecautions_Click();
}

void roomTransfer(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    t.walkDialog();
    ws.cmdNextPatient_Click(4);
}

void dischargeOrder(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    workspace::hooks().showHBPS();
}

void staffPicker(T &t)
{
    t.walkDialog();
    delivery::showStaffPicker(QString());
}

void postCharges(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    ws.cmdNextPatient_Click(5);
    // Charges open as an MDI child, so no reaction is queued for them; the package list further
    // down is a dialog and needs one.
    QWidget *charges = t.childInFront<charges::frmCharge>();
    ASSERT_NE(charges, nullptr);
    t.walk(charges, T::designed({"txtDiagnosis"}));
    // The package list, then with a package's items open.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        auto &list = *qobject_cast<charges::frmListPackage *>(dialog);
        list.mshflexPackage->setRow(1);
        // Setting the row does not stand in for a mouse click, so the grid's click signal is
        // emitted by hand to open the package's items.
        emit list.mshflexPackage->click();
        T::settle();
        t.walk(dialog);
    });
    T::click(charges, QStringLiteral("View DR Packages"));
}

void chargeDialogs(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    ws.cmdNextPatient_Click(5);
    auto *charges = t.childInFront<charges::frmCharge>();
    ASSERT_NE(charges, nullptr);
    // Five dialogs follow one another, each with its reaction queued just before the call that
    // opens it. Queuing them in pairs like this keeps a dialog that fails to open from being
    // hidden among the others.
    t.walkDialog();
    charges::frmMarkUp::ask();
    t.walkDialog();
    auto &fees = widgets::instance<charges::frmDoctorsFee>();
    // ask() takes no arguments, so the doctor is set on the shared instance beforehand.
    fees.DoctorCode = QStringLiteral("D001");
    fees.DoctorName = QStringLiteral("VILLANUEVA, CARLOS M.");
    charges::frmDoctorsFee::ask();
    t.walkDialog();
    charges::frmMeals::ask(QStringLiteral("DR001"), QString(), 150);
    t.walkDialog();
    // The reading is given the entry grid of the charges window and a row in it, which is why that
    // window has to be open first.
    charges::frmPSIReading::ask(QStringLiteral("OX001"), QStringLiteral("OXYGEN TANK"),
                                charges->mshflexEntry, 1);
    t.walkDialog();
    charges::frmCdfViewing::showFor(longId, longHosp);
}

void cashAssessment(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(cashHosp, cashId);
    ws.cmdNextPatient_Click(7);
    auto *window = t.childInFront<assessment::frmCashAssessment>();
    ASSERT_NE(window, nullptr);
    t.walk(window, T::designed({"txtDiagnosis"}));
    walkHints(t, window);
}

void clinicalAssessment(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    // The assessment is still open while its remarks are asked for, so the reaction to the remarks
    // is queued from inside this one.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog, T::designed({"txtDiagnosis"}));
        walkHints(t, qobject_cast<orders::GridEntryWindow *>(dialog));
        t.walkDialog();
        assessment::frmClinicalAssessmentRemarks::ask(QStringLiteral("101"), QStringLiteral("LB"));
    });
    ws.cmdNextPatient_Click(9);
}

void pharmacyMenuAndEntry(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        // The menu's index chooses the window behind it: 0 the transcription notes, 1 the request
        // entry, 4 the reprint.
        qobject_cast<pharmacy::frmPharmacyRequest *>(dialog)->cmdRequest_Click(1);
    });
    t.walkDialog(); // the request entry
    ws.cmdNextPatient_Click(1);
}

void supplyMenuAndEntry(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    // Supplies use the same menu class as pharmacy, reached through a different workspace button,
    // so both the menu and the entry are walked again with their supply texts.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        qobject_cast<pharmacy::frmPharmacyRequest *>(dialog)->cmdRequest_Click(1);
    });
    t.walkDialog();
    ws.cmdNextPatient_Click(2);
}

// Shows an entry window directly instead of through the request menu. The table names the window
// class, and each instance is an ordinary function that fits the Open pointer.
template<class Entry> void pharmacyEntry(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    widgets::instance<Entry>().showModal();
}

void transcriptionNotes(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    // The menu is only passed through here, as pharmacyMenuAndEntry already walks it.
    t.driveDialog([&t](QDialog *dialog) {
        qobject_cast<pharmacy::frmPharmacyRequest *>(dialog)->cmdRequest_Click(0);
    });
    t.walkDialog(T::designed({"txtDiagnosis"}));
    ws.cmdNextPatient_Click(1);
}

void requestReprint(T &t)
{
    workspace::frmFinal &ws = t.workspaceOf(longHosp, longId);
    t.driveDialog([&t](QDialog *dialog) {
        qobject_cast<pharmacy::frmPharmacyRequest *>(dialog)->cmdRequest_Click(4);
    });
    t.walkDialog();
    ws.cmdNextPatient_Click(1);
}

void returnsAndPostedList(T &t)
{
    t.workspaceOf(longHosp, longId);
    // The button at the end of this reaction opens the posted list, which takes the second one,
    // with its own exceptions.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog, T::designed({"Description"}));
        T::click(dialog, QStringLiteral("List of Posted Medicines"));
    });
    t.walkDialog(T::designed({"Description"}, {"flexMSHList"})); // the posted list
    returns::showReturn(false, longId, 0);
}

void issuedMedicines(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    auto &list = returns::issuedMeds();
    // The flag lives on the list object, so it is set before the call that fills and shows it.
    list.DrugsORCSR = true;
    list.ListIssuedbyDrugs(longId, QStringLiteral("List of Issued Medicines"));
}

void transcriptionStatus(T &t)
{
    t.workspaceOf(longHosp, longId);
    t.walkDialog();
    widgets::loaded<pharmacy::frmTranscriptionStatus>().showModal();
}

void splash(T &t)
{
    t.walkDialog();
    widgets::instance<shell::frmSplash>().showModal();
}

void firstUser(T &t)
{
    // Shown with show(), which returns at once, so the dialog is walked directly and nothing is
    // queued. It lives on the stack and is gone when the opener ends.
    components::frmFirstUser dialog(*t.connection, QStringLiteral("82"));
    dialog.show();
    t.walk(&dialog);
}

void pickList(T &t)
{
    // Each column pairs a field of the query with its heading, so the query's names, including the
    // alias Name, have to match the fields given here. The function ignores the search text and
    // lists all the doctors.
    components::frmPickList dialog(
        QStringLiteral("Doctors"),
        {{QStringLiteral("DoctorID"), QStringLiteral("Code")},
         {QStringLiteral("Name"), QStringLiteral("Doctor's Name")}},
        [&t](const QString &) {
            return t.connection->open(
                QStringLiteral("SELECT DoctorID, CONCAT(LastName, ', ', FirstName) AS Name FROM "
                               "BUILD_FILE..tbCoDoctor"));
        });
    dialog.show();
    t.walk(&dialog);
}

// The doctors' pick list as a doctor's box opens it (Enter on an empty box lists them all), with
// a doctor whose last name fills its column: every heading stays in sight.
void doctorsPicker(T &t)
{
    // The long name is stored before the list opens, so the column is already crowded when the
    // headings are checked.
    t.connection->execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET LastName = ? WHERE "
                                         "DoctorID = 'D001'"),
                          {QStringLiteral("WOLFENSTEIN-VILLAVICENCIO Y DE LOS SANTOS-RAMIREZ")});
    t.driveDialog([&t](QDialog *dialog) {
        auto &list = *qobject_cast<components::frmPickList *>(dialog);
        const QHeaderView *header = list.grdList->horizontalHeader();
        for (int c = 0; c < list.grdList->columnCount(); ++c) {
            EXPECT_FALSE(list.grdList->horizontalHeaderItem(c)->text().trimmed().isEmpty())
                << "column " << c << " has no heading";
            // Uses the width the heading needs, not the width it was given: a heading that starts
            // at 300 and needs 90 must find a viewport at least 390 wide.
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSizeHint(c),
                      list.grdList->viewport()->width())
                << "heading " << c << " out of sight";
        }
        t.walk(dialog, T::designed({"Last Name"}));
    });
    auto &search = core::app().CodeSearch.require<components::CodeFinderLib::clsCodeSearch>(
        "code search component");
    // The search runs last, since it opens the list that the reaction above is waiting for.
    search.SearchMode = true;
    search.SearchListing(QString(), 1);
}

void cancellationReason(T &t)
{
    // The standard remarks open from a button of this dialog, so their reaction is queued inside
    // this one, just before the click.
    t.driveDialog([&t](QDialog *dialog) {
        t.walk(dialog);
        t.walkDialog(); // the standard remarks
        T::click(dialog, QStringLiteral("..."));
    });
    auto &validation = widgets::instance<core::frmTransaction_UserValidation>();
    // Set on the shared instance before it is shown. The charge slip setting meets the same dialog
    // class on its own road.
    validation.PostOrCancel = 1;
    validation.showModal();
}

void reportViewer(T &t)
{
    // The prompt is answered without a walk, as the date report test measures it. View leads to an
    // MDI child, which is waited for once the menu call has returned.
    t.driveDialog([](QDialog *dialog) { T::click(dialog, QStringLiteral("View")); });
    t.trigger("mnuDetailed");
    t.walk(t.childInFront<core::ReportWindow>(),
           T::designed({}, {"pageView"})); // the page scrolls in its view
}

void rvsPicker(T &t)
{
    t.walkDialog(T::designed({"Description"}));
    or_record::frmPHICRVS::pick(QString());
}

// One row is one test. The table stands after the openers because it takes their addresses, and a
// function left out of it is not run.
const Opener openers[] = {
    {"SignIn", signIn},
    {"MainWindow", mainWindow},
    {"PatientList", patientList},
    {"PatientIndexAndDeliveryRecord", patientIndexAndDelivery},
    {"OperationIndexAndSurgicalMemo", operationIndexAndMemo},
    {"EmptyDeliveryIndex", emptyDeliveryIndex},
    {"SurgicalMemoLongProcedure", operationMemoLongProcedure},
    {"OperationChart",
     [](T &t) {
         operationChart(t, "frmChart");
     }},
    {"OperationChartQZ",
     [](T &t) {
         operationChart(t, "frmChart_QZ");
     }},
    {"PersonalInfo", personalInfo},
    {"UserSettings", userSettings},
    {"UserLogs", userLogs},
    {"NewUser", newUser},
    {"DateReport", dateReportAndViewer},
    {"MonthReport", monthReport},
    {"StockMonitoring", stockMonitoring},
    {"ChargeSlipSetting", chargeSlipSetting},
    {"SupervisorAccessCode", supervisorAccessCode},
    {"ImportantMessage", importantMessage},
    {"CF4Entry", cf4Entry},
    {"MarkupSettings", markupSettings},
    {"BuildPackages", buildPackages},
    {"LabResultsReceived", labResultsReceived},
    {"LabResultRelease", labResultRelease},
    {"MothersInLabour", mothersInLabour},
    {"LabourTag", labourTag},
    {"ReprintLabForms", reprintLabForms},
    {"DischargeNotices", dischargeNoticesAndClearance},
    {"PatientsForDischarge", patientsForDischarge},
    {"VerifiedResults", verifiedResults},
    {"XrayInquiry", xrayInquiry},
    {"ReceivableUpdate", receivableUpdate},
    {"WalkInAssessment", walkInAssessment},
    {"Workspace", workspaceTabs},
    {"ScheduleOperation", scheduleOperation},
    {"Remarks", remarks},
    {"RequestingDoctor", requestingDoctor},
    {"ExamPickers", examPickers},
    {"RequestEntry", requestEntry},
    {"Specimens", specimens},
    {"PostDiet", postDiet},
    {"Precautions", precautions},
    {"RoomTransfer", roomTransfer},
    {"DischargeOrder", dischargeOrder},
    {"StaffPicker", staffPicker},
    {"PostCharges", postCharges},
    {"ChargeDialogs", chargeDialogs},
    {"CashAssessment", cashAssessment},
    {"ClinicalAssessment", clinicalAssessment},
    {"PharmacyRequest", pharmacyMenuAndEntry},
    {"SupplyRequest", supplyMenuAndEntry},
    {"PharmacyEntryWithDosage", pharmacyEntry<pharmacy::frmPHEntrywithDosage>},
    {"PharmacyEntryWithRoute", pharmacyEntry<pharmacy::frmPHEntrywithRouting>},
    {"TranscriptionNotes", transcriptionNotes},
    {"RequestReprint", requestReprint},
    {"ReturnsAndPostedList", returnsAndPostedList},
    {"IssuedMedicines", issuedMedicines},
    {"RvsPicker", rvsPicker},
    {"TranscriptionStatus", transcriptionStatus},
    {"Splash", splash},
    {"FirstUser", firstUser},
    {"PickList", pickList},
    {"DoctorsPicker", doctorsPicker},
    {"CancellationReason", cancellationReason},
    {"ReportViewer", reportViewer},
};

} // namespace

TEST_P(WholeTextTest, ShowsEveryTextWhole)
{
    // A fatal assertion in an opener ends that opener only, so the checks below still run and
    // report what was found up to then.
    GetParam().open(*this);
    EXPECT_EQ(modal.pending(), 0) << "a dialog the road expects did not open";
    // Keeps a road that opened nothing from passing merely because it found nothing wrong.
    EXPECT_FALSE(walked.isEmpty()) << "no window was walked";
    EXPECT_TRUE(found.isEmpty()) << "walked " << walked.join(QStringLiteral(", ")).toStdString()
                                 << ":\n"
                                 << widgets::describe(found).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WholeTextTest, ::testing::ValuesIn(openers),
                         [](const ::testing::TestParamInfo<Opener> &info) {
                             // Replaces the default numbering, so a test reads
                             // EveryWindow/WholeTextTest.ShowsEveryTextWhole/SignIn and a single
                             // window can be picked with a filter.
                             return std::string(info.param.name);
                         });
