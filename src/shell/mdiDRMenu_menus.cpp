// The main window's menu tree, toolbar and the handlers that open windows.
#include "components/current_user.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmUserLogs.h"
#include "core/user_rights.h"
#include "core/user_validation.h"
#include "platform/widgets/held_admission.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/menu_bar_keys.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/window_model.h"
#include "shell/frmInfo.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace shell {

namespace {

// Builds the main window's menus and toolbar from one table of rows and carries out what they
// start. A row names its parent, the test that its window can be opened and the function to run;
// buildMenus turns the rows into actions, and the handlers reach most other windows through hooks.
// Whether an entry is wanted on is kept apart from whether its action shows enabled:
// setEntryEnabled and refreshEntries combine that wish with the row's test and, for some entries,
// with the child window in front. The menus have to be built before an entry is looked up or
// switched.
enum EntryFlag : int {
    Hidden = 1 << 0,
    Disabled = 1 << 1, // off at start (the patient entries wait for a selection)
    SubMenu = 1 << 2,
    NeedsPatient = 1 << 3, // on while the patient list holds a selection
    // Serves the patient list's patient: shown enabled only while the window in front serves
    // her too (see listPatientInFront), whatever road brought it there.
    ListPatient = 1 << 4,
};

using Seam = bool (*)(); // whether the window the entry opens is there
using Run = void (*)(mdiDRMenu &, const QString &entry);

// One row per menu entry, in menu order under its parent ("" = the menu bar).
struct MenuEntry
{
    const char *parent;
    // Becomes the object name, the key in the entry maps and the text handed to the report and
    // inquiry hooks. It must be unique, since a second row with the same name would replace the
    // first in the maps.
    const char *name;
    // An ampersand marks the letter that picks the entry, so "Re&ports" answers to P. An empty
    // caption makes the entry a separator.
    const char *caption;
    // A sum of EntryFlag bits, tested one by one: Disabled | NeedsPatient | ListPatient is 2 + 8 +
    // 16 = 26.
    int flags;
    Seam seam; // nullptr: needs no seam
    Run run; // nullptr: a sub-menu or an entry that does nothing
};

// clang-format off
// Seams: whether the window an entry opens is there.
bool reportSeam() { return bool(hooks().runReport); }
bool inquirySeam() { return bool(hooks().runInquiry); }
bool patientListSeam() { return bool(hooks().showPatientList); }
bool labReceivedSeam() { return bool(hooks().showLabResultReceived); }
bool markupSeam() { return bool(hooks().showMarkupSettings); }
bool receivableSeam() { return bool(hooks().showReceivable); }
bool patientIndexSeam() { return bool(hooks().showPatientIndex); }
bool noticeListSeam() { return bool(hooks().showDischargeNotice); }
bool chargeSlipSeam() { return bool(hooks().showChargeSlipSetting); }
bool assessmentSeam() { return bool(hooks().showAssessmentEntry); }
// The labor and reprint rows still run through runInquiry, so both the inquiry hook and the
// specific patient window hook have to be set before the entry counts as available.
bool laborSeam() { return inquirySeam() && bool(patientWindowHooks().showLabor); }
bool reprintSeam() { return inquirySeam() && bool(patientWindowHooks().showReprintLabForm); }

// What the entries do.
void runReport(mdiDRMenu &, const QString &entry) { hooks().runReport(entry); }
// The row's name travels along as the argument, which lets this one function serve a whole group
// of rows while the hook tells them apart.
void runInquiry(mdiDRMenu &, const QString &entry) { hooks().runInquiry(entry); }
void openPatientList(mdiDRMenu &m, const QString &) { m.mnuOpen_Click(); }
void openLabReceived(mdiDRMenu &, const QString &) { hooks().showLabResultReceived(); }
void openMarkup(mdiDRMenu &, const QString &) { hooks().showMarkupSettings(); }
void openUserLogs(mdiDRMenu &, const QString &) { widgets::instance<core::frmUserLogs>().showModal(); }
void openUserRights(mdiDRMenu &m, const QString &) { m.mnuUser_Click(); }
void openInfo(mdiDRMenu &m, const QString &) { m.mnuInfo_Click(); }
void openReceivable(mdiDRMenu &m, const QString &) { m.mnuRUpdate_Click(); }
// The two index entries share one handler and differ only in the mode passed: 0 from the delivery
// row, 1 from the operation row.
void openDeliveryIndex(mdiDRMenu &m, const QString &) { m.mnuPatientIndex_Click(0); }
void openOperationIndex(mdiDRMenu &m, const QString &) { m.mnuPatientIndex_Click(1); }
void openNoticeList(mdiDRMenu &m, const QString &) { m.ShowDischargeNoticeList(); }
void exitProgram(mdiDRMenu &m, const QString &) { m.mnuExitApps_Click(); }
void openChargeSlipSetting(mdiDRMenu &m, const QString &) { m.mnuChargeSlip_Click(); }
void openAssessment(mdiDRMenu &m, const QString &) { m.mnuAssessment_Click(); }

// Row order matters twice: it is the order on screen, and a parent must stand before its children.
// buildMenus looks the parent up among the sub-menus made so far, and a child whose parent is not
// there yet would land on the menu bar.
const QList<MenuEntry> &menuEntries()
{
    // Filled at the first call and kept until the program ends, so the row pointers that findEntry
    // gives out stay valid.
    static const QList<MenuEntry> entries {
        // parent, entry, caption, flags, seam, run
        {"", "mnuFile", "&File", SubMenu, nullptr, nullptr},
        {"mnuFile", "mnuOpen", "&Patient List", 0, patientListSeam, openPatientList},
        {"mnuFile", "mnuChargeSlip", "Charge Slip Setting", Hidden, chargeSlipSeam, openChargeSlipSetting},
        {"mnuFile", "mnuListOfPatientLabResultReceived", "List Of Patient Lab Result Received", 0, labReceivedSeam, openLabReceived},
        {"mnuFile", "mnuMarkUp", "Mark Up Settings", Hidden, markupSeam, openMarkup},
        {"mnuFile", "mnuUserLogs", "User Logs", 0, nullptr, openUserLogs},
        {"mnuFile", "mnuUser", "User Settings", 0, nullptr, openUserRights},

        {"", "mnuReports", "Re&ports", SubMenu, nullptr, nullptr},
        {"mnuReports", "mnuEquipment", "Equipment Charges (EQ)", 0, reportSeam, runReport},
        {"mnuReports", "mnuDetailed", "Income Report (Detailed)", 0, reportSeam, runReport},
        {"mnuReports", "mnuSummary", "Income Report (Summary)", 0, reportSeam, runReport},
        {"mnuReports", "mnuLedger", "Patient's Ledger", Disabled | NeedsPatient | ListPatient, reportSeam, runReport},
        {"mnuReports", "mnuAudit", "Audit Report", Hidden, reportSeam, runReport},
        {"mnuReports", "mnuDRCensus", "Census Report", SubMenu, nullptr, nullptr},
        {"mnuDRCensus", "mnuCensusHMO", "HMO Patients", SubMenu, nullptr, nullptr},
        {"mnuCensusHMO", "mnuCensusDetailed", "Detailed", 0, reportSeam, runReport},
        {"mnuCensusHMO", "mnuCensusSummary", "Summary", 0, reportSeam, runReport},
        {"mnuDRCensus", "mnuCensusAll", "All Patients", SubMenu, nullptr, nullptr},
        {"mnuCensusAll", "mnuCenssusAllDetailed", "Detailed", 0, reportSeam, runReport},
        {"mnuCensusAll", "mnuCensusAllSummary", "Summary", 0, reportSeam, runReport},
        {"mnuReports", "mnuStock", "DR Stock Card", Hidden | Disabled, nullptr, nullptr},
        {"mnuReports", "mnuDeliver", "Delivery Logbook", SubMenu, nullptr, nullptr},
        {"mnuDeliver", "mnuDeliveryDaily", "Daily Report", SubMenu, nullptr, nullptr},
        {"mnuDeliveryDaily", "mnuCaesarean", "Caesarean Section", 0, reportSeam, runReport},
        {"mnuDeliveryDaily", "mnuNormal", "Normal Delivery", 0, reportSeam, runReport},
        {"mnuDeliver", "mnuDeliveryMonth", "Monthly Report", Hidden | Disabled, nullptr, nullptr},
        {"mnuReports", "mnuMonthly", "Monthly Report", 0, reportSeam, runReport},
        {"mnuReports", "mnuDischargenoticeStatus", "Patient Discharge Notice Status", Hidden | Disabled, nullptr, nullptr},
        {"mnuReports", "mnuAdmCensus", "Admission Census", Hidden, nullptr, nullptr},
        {"mnuReports", "mnuCash", "Cash Basis", Hidden, nullptr, nullptr},
        {"mnuReports", "mnuDRLogbook", "DR Logbook", Hidden, nullptr, nullptr},
        {"mnuReports", "mnuMICU", "MICU Reports", SubMenu | Hidden, nullptr, nullptr},
        {"mnuMICU", "mnuMICUMonthly", "Monthly Reports", 0, reportSeam, runReport},
        {"mnuReports", "mnuPHCS", "DR Stock Monitoring", 0, reportSeam, runReport},
        {"mnuReports", "mnuProcedureSupplies", "List of Procedures and Supplies/Drugs", 0, reportSeam, runReport},
        {"mnuReports", "mnuPriceList", "Price List", Hidden, reportSeam, runReport},

        {"", "mnuAssessment", "&Assessment Entry", Hidden | Disabled, assessmentSeam, openAssessment},
        {"", "mnuInquiry", "In&quiry", SubMenu, nullptr, nullptr},
        {"mnuInquiry", "mnuAssessOB", "Admission Assessment for OB", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuCF4", "CF4 (Philhealth)", ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuLabor", "Labor Data Entry", Hidden | ListPatient, laborSeam, runInquiry},
        {"mnuInquiry", "mnuMonitoringSheet", "Labor Monitoring Sheet", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuLabChemistry", "Laboratory Chemistry Result", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuLabHematology", "Laboratory Hematology Result", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuLabImmunoSerology", "Laboratory Immuno/Serology Result", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuLabMicrobiology", "Laboratory Microbiology Result", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuLabMicroscopic", "Laboratory Microscopic Result", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuRiskFactor", "Maternal Risk Factor Checklist", Hidden | ListPatient, inquirySeam, runInquiry},
        {"mnuInquiry", "mnuInfo", "Personal Info", Disabled | NeedsPatient | ListPatient, nullptr, openInfo},
        {"mnuInquiry", "mnuReprintLab", "Reprint Laboratory Request Forms", Hidden | ListPatient, reprintSeam, runInquiry},
        {"mnuInquiry", "mnuRS", "Request Status", Disabled | NeedsPatient | ListPatient, inquirySeam, runInquiry},

        {"", "mnuRUpdate", "Receivable &Update", 0, receivableSeam, openReceivable},
        {"", "mnuDeliveryList", "Delivery &List Entry", Disabled | NeedsPatient, patientIndexSeam, openDeliveryIndex},
        {"", "mnuClinical", "&Clinical Operations", Disabled | NeedsPatient, patientIndexSeam, openOperationIndex},
        {"", "mnuWindow", "&Window", SubMenu, nullptr, nullptr},
        {"mnuWindow", "mnuWindowBar0", "", 0, nullptr, nullptr},
        {"", "mnuListDischargeNotice", "List Dcr. N&otices", 0, noticeListSeam, openNoticeList},
        {"", "mnuBuildFile", "&Build DR Package", Hidden | Disabled, nullptr, nullptr},
        {"", "mnuExit", "Exi&t", SubMenu, nullptr, nullptr},
        {"mnuExit", "mnuExitApps", "Exit Application", 0, nullptr, exitProgram},
    };
    return entries;
}
// clang-format on

const MenuEntry *findEntry(const QString &name)
{
    for (const MenuEntry &e : menuEntries())
        if (name == QLatin1String(e.name))
            return &e;
    // Null means the name has no row. servesListPatient and entryAvailable allow for that; the
    // click handler in buildMenus does not need to, because its name was taken from the table.
    return nullptr;
}

// The children from the front back: the active one, then the others as they were used last.
QList<QMdiSubWindow *> childrenFromTheFront(QMdiArea *area)
{
    // With windows used in the order A, B, C the history is A, B, C and the reversed list C, B, A.
    // Should B be the active one, it is moved ahead and the result is B, C, A.
    QList<QMdiSubWindow *> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    std::reverse(order.begin(), order.end()); // the history ends with the latest
    if (QMdiSubWindow *active = area->activeSubWindow()) {
        order.removeAll(active);
        order.prepend(active);
    }
    return order;
}

bool servesListPatient(const QString &name)
{
    const MenuEntry *e = findEntry(name);
    return e && (e->flags & ListPatient);
}

// Whether the window in front serves the patient list's patient: the list itself, a window
// holding her admission, or none holding a patient at all. A window that holds no patient (a
// report viewer) stands for the child used before it; Receivable Update holds its own.
bool listPatientInFront(QMdiArea *area)
{
    // Without a child area no other patient's window can be in front, so the entries are not held
    // back.
    if (!area)
        return true;
    // The stored admission and the held one are both trimmed before they are compared, so padding
    // in either does not count as another patient.
    const QString listAdmission = core::app().CurrentPatient.IDNum.trimmed();
    for (QMdiSubWindow *child : childrenFromTheFront(area)) {
        QWidget *window = child->widget();
        // Hidden children and frames without a widget cannot be what the user is looking at, so
        // the search goes on to the window behind them.
        if (!child->isVisible() || !window)
            continue;
        // The patient list settles the question at once, without comparing admissions.
        if (window->objectName() == QLatin1String("frmSearch"))
            return true;
        // No value and an empty value differ here. No value means the window is not tied to a
        // patient, and the next one is asked; an empty value means it is a patient window with
        // nobody in it yet, which ends the search with false.
        const std::optional<QString> held = widgets::heldAdmission(window);
        if (!held)
            continue;
        // The first window that holds a patient decides, whatever lies behind it. With a viewer
        // holding nothing in front, a window holding "a12 " behind it and "A12" in the list, the
        // viewer is passed over and the answer is true; a held "A13" gives false. The test for
        // empty keeps a blank window from matching a blank list admission.
        return !held->trimmed().isEmpty()
            && held->trimmed().compare(listAdmission, Qt::CaseInsensitive) == 0;
    }
    return true;
}

} // namespace

// The name must be one that addEntry or addSubMenu has registered. The assertion stops a debug
// build on a wrong name; where assertions are compiled out, the caller gets a null pointer.
QAction *mdiDRMenu::entry(const QString &name) const
{
    QAction *action = m_entries.value(name);
    Q_ASSERT_X(action, "mdiDRMenu::entry", qPrintable(name));
    return action;
}

QAction *mdiDRMenu::addEntry(QMenu *under, const QString &name, const QString &caption, bool hidden,
                             bool disabled)
{
    QAction *action = under ? under->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(name);
    // An entry without a caption is the bar before the list of open windows: a blank line that
    // could be chosen otherwise.
    action->setSeparator(caption.isEmpty());
    // Hidden entries are registered like the others, so they can be looked up and their enabled
    // state is kept up to date as well.
    action->setVisible(!hidden);
    m_entries.insert(name, action);
    // This map holds the wish, not what is on screen. refreshEntries starts from it each time, so
    // an entry greyed for a passing reason comes back without anyone having to switch it on again.
    m_entryState.insert(name, !disabled);
    action->setEnabled(!disabled);
    return action;
}

QMenu *mdiDRMenu::addSubMenu(QMenu *under, const QString &name, const QString &caption, bool hidden,
                             bool disabled)
{
    QMenu *menu = under ? under->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    // A sub-menu is shown, hidden and enabled through its menu action. That action goes into
    // m_entries, so entry() works for sub-menus too, while m_menus keeps the menu itself for
    // adding children.
    QAction *action = menu->menuAction();
    action->setObjectName(name);
    action->setVisible(!hidden);
    m_entries.insert(name, action);
    m_menus.insert(name, menu);
    m_entryState.insert(name, !disabled);
    action->setEnabled(!disabled);
    // Hooks and the window in front can change between two openings, so the enabled states are
    // worked out afresh just before the menu appears.
    connect(menu, &QMenu::aboutToShow, this, &mdiDRMenu::refreshEntries);
    return menu;
}

void mdiDRMenu::buildMenus()
{
    for (const MenuEntry &e : menuEntries()) {
        // An empty parent name gives null, which addEntry and addSubMenu take to mean the menu
        // bar.
        QMenu *parent = *e.parent ? m_menus.value(QLatin1String(e.parent)) : nullptr;
        const QString name = QLatin1String(e.name);
        const QString caption = QLatin1String(e.caption);
        const bool hidden = e.flags & Hidden;
        const bool disabled = e.flags & Disabled;
        // Sub-menu rows get no click handler; their seam and run columns are not looked at here.
        if (e.flags & SubMenu) {
            addSubMenu(parent, name, caption, hidden, disabled);
            continue;
        }
        QAction *action = addEntry(parent, name, caption, hidden, disabled);
        // Rows without a run function are left unconnected, so choosing one does nothing. The
        // lambda copies the function and the name and looks the row up again when it is triggered.
        if (e.run)
            connect(action, &QAction::triggered, this, [this, run = e.run, name, onBar = !parent] {
                // An entry of the bar itself, taken by its letter, would stay highlighted with
                // the keyboard in the bar while its window is open.
                if (onBar)
                    widgets::letGoOfMenuBar(menuBar());
                // A seam emptied after the menu opened: the entry does nothing.
                const MenuEntry *row = findEntry(name);
                if (!row->seam || row->seam())
                    run(*this, name);
            });
    }
    // addSubMenu has already connected this signal to refreshEntries, and slots run in the order
    // they were connected, so the states are refreshed before the window list is rebuilt. The
    // listed windows are not in the entry maps and are untouched by that refresh.
    connect(m_menus.value(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this,
            &mdiDRMenu::fillWindowMenu);
    widgets::giveKeysBackOnMenuEscape(menuBar());
}

bool mdiDRMenu::entryAvailable(const QString &name) const
{
    // A name without a row and a row without a seam both count as available; only a seam that
    // answers false makes an entry unavailable.
    const MenuEntry *e = findEntry(name);
    return !e || !e->seam || e->seam();
}

bool mdiDRMenu::entryEnabled(const QString &name) const
{
    // Gives the wish, which can differ from the action on screen. With a patient selected and
    // another patient's window in front, mnuLedger is true here although its action is greyed.
    // Unknown names give false.
    return m_entryState.value(name, false);
}

void mdiDRMenu::setEntryEnabled(const QString &name, bool enabled)
{
    // The wish is stored even if the entry cannot be enabled right now, so that a later
    // refreshEntries can turn it on once the hook is set or the right window comes to the front.
    m_entryState.insert(name, enabled);
    entry(name)->setEnabled(enabled && entryAvailable(name)
                            && (!servesListPatient(name) || listPatientInFront(mdiArea)));
}

void mdiDRMenu::refreshEntries()
{
    // Asked once for the whole pass, because the answer walks the child windows and is the same
    // for each entry.
    const bool listInFront = listPatientInFront(mdiArea);
    // The state and action maps are filled together in addEntry and addSubMenu, so each key found
    // here has an action. The three conditions must stay the same as in setEntryEnabled, or an
    // entry would change its state merely because a menu was opened.
    for (auto it = m_entryState.cbegin(); it != m_entryState.cend(); ++it)
        m_entries.value(it.key())->setEnabled(it.value() && entryAvailable(it.key())
                                              && (!servesListPatient(it.key()) || listInFront));
    // The menus can be refreshed before buildToolBar has run; there are no buttons to set then.
    if (!Toolbar1)
        return;
    Toolbar1->setButtonEnabled(QStringLiteral("Open"), bool(hooks().showPatientList));
    Toolbar1->setButtonEnabled(QStringLiteral("Build"), bool(hooks().showBuildPackage));
    if (QToolButton *reportButton = Toolbar1->button(QStringLiteral("Report"))) {
        // The entries are told apart by position, so Audit and Month must remain the first two
        // added to this button in buildToolBar.
        const QList<QAction *> entries = reportButton->menu()->actions();
        // Audit and Month run reports; the other three entries start nothing.
        for (int i = 0; i < entries.size(); ++i)
            entries[i]->setEnabled(i < 2 && bool(hooks().runReport));
    }
}

// An empty name reads the menu bar; otherwise it must be the name of a sub-menu row. The texts
// keep their ampersands, and a visible separator adds an empty string.
QStringList mdiDRMenu::visibleCaptions(const QString &menuName) const
{
    QStringList captions;
    const QList<QAction *> actions
        = menuName.isEmpty() ? menuBar()->actions() : m_menus.value(menuName)->actions();
    for (QAction *action : actions)
        if (action->isVisible())
            captions << action->text();
    return captions;
}

void mdiDRMenu::fillWindowMenu()
{
    QMenu *window = m_menus.value(QStringLiteral("mnuWindow"));
    // The loop works on this copy of the list, since actions are taken out of the menu along the
    // way.
    const QList<QAction *> actions = window->actions();
    // The separator belongs to the table and stays in m_entries, so it must survive; the other
    // actions are window entries from the last opening and are made anew.
    for (QAction *action : actions)
        if (action->objectName() != QLatin1String("mnuWindowBar0")) {
            window->removeAction(action);
            // Deletion waits for the event loop, so an action is not destroyed while one of its
            // own signals may still be being handled.
            action->deleteLater();
        }
    int number = 1;
    for (QMdiSubWindow *child : mdiArea->subWindowList()) {
        // The number is filled in first and the title last, so a percent sign in a title is not
        // taken for a placeholder. The first window, titled Ledger, becomes "&1 Ledger".
        QAction *action
            = window->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
        action->setCheckable(true);
        action->setChecked(child == mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, mdiArea,
                [this, child] { mdiArea->setActiveSubWindow(child); });
    }
}

// --- toolbar -----------------------------------------------------------------------------------

void mdiDRMenu::buildToolBar()
{
    // Pictures are stored under keys, and the third argument of addButton below picks one by its
    // key, so the list is filled before the buttons are added.
    ImageList1 = new widgets::ImageList;
    QStyle *style = QApplication::style();
    ImageList1->add(QStringLiteral("Open"),
                    style->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    ImageList1->add(QStringLiteral("Report"),
                    style->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    ImageList1->add(QStringLiteral("Room"),
                    style->standardIcon(QStyle::SP_DirHomeIcon).pixmap(24, 24));
    ImageList1->add(QStringLiteral("Exit"),
                    style->standardIcon(QStyle::SP_DialogCloseButton).pixmap(24, 24));
    ImageList1->add(QStringLiteral("Build"),
                    style->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(24, 24));

    Toolbar1 = new widgets::ToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setImageList(ImageList1);
    Toolbar1->setMovable(false);
    Toolbar1->addButton(QStringLiteral("Open"), QStringLiteral("Patient List        "),
                        QStringLiteral("Open"), QStringLiteral("Patient List"));
    Toolbar1->addButton(QStringLiteral("Report"), QStringLiteral("View Reports"),
                        QStringLiteral("Report"), QStringLiteral("Reports"),
                        widgets::ToolBar::DropDown);
    Toolbar1->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Audit"),
                            QStringLiteral("Audit Report"));
    Toolbar1->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Month"),
                            QStringLiteral("Monthly Report"));
    Toolbar1->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Diet"),
                            QStringLiteral("Diet List"));
    Toolbar1->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Census"),
                            QStringLiteral("Census Report"));
    Toolbar1->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Discharge"),
                            QStringLiteral("Discharges For the Day"));
    Toolbar1->addButton(QStringLiteral("Exit"), QStringLiteral("Exit Application    "),
                        QStringLiteral("Exit"), QStringLiteral("Exit Application"),
                        widgets::ToolBar::DropDown);
    Toolbar1->addButtonMenu(QStringLiteral("Exit"), QStringLiteral("Exit"),
                            QStringLiteral("Exit Application"));
    Toolbar1->addButton(QStringLiteral("Build"), QStringLiteral("Build DR Packages"),
                        QStringLiteral("Build"), QStringLiteral("Build DR Packages"));
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    // Only Open and Build act on a click of the button itself. Report and Exit do their work
    // through the entries of their drop-down menus, handled below.
    connect(Toolbar1, &widgets::ToolBar::buttonClick, this, [this](const QString &key) {
        if (key == QLatin1String("Open"))
            mnuOpen_Click();
        else if (key == QLatin1String("Build"))
            BuildPackages_Click();
    });
    // The button's key is ignored, so the entry keys must differ across all drop-downs. Audit and
    // Month pass the names of the matching menu rows and thus ask for the same reports as the
    // menu. The hook is tested again because this path does not go through a row's seam.
    connect(Toolbar1, &widgets::ToolBar::buttonMenuClick, this,
            [this](const QString &, const QString &entryKey) {
                if (entryKey == QLatin1String("Audit") && hooks().runReport)
                    hooks().runReport(QStringLiteral("mnuAudit"));
                else if (entryKey == QLatin1String("Month") && hooks().runReport)
                    hooks().runReport(QStringLiteral("mnuMonthly"));
                else if (entryKey == QLatin1String("Exit"))
                    mnuExitApps_Click();
            });

    // The next charge-slip box; its labels stay hidden.
    Picture2 = new QWidget;
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->resize(120, 30);
    lblCS[0] = new QLabel(QStringLiteral("Next Charge Slip #"), Picture2);
    lblCS[1] = new QLabel(Picture2);
    lblCS[1]->move(0, 15);
    // Showing a parent also shows its children unless they were hidden explicitly, so each label
    // is hidden on its own.
    lblCS[0]->hide();
    lblCS[1]->hide();
    Toolbar1->hostWidget(Picture2, 0);
}

// --- handlers ----------------------------------------------------------------------------------

void mdiDRMenu::mnuOpen_Click()
{
    // The toolbar calls this directly, without the seam check that the menu entry makes, so the
    // hook is tested here as well.
    if (hooks().showPatientList)
        hooks().showPatientList();
}

void mdiDRMenu::mnuUser_Click()
{
    // The editor is handed a check to call, whose result tells it whether the password was
    // confirmed. With no current user the check fails and shows the message.
    core::openUserRightsEditor([] {
        auto *user = core::app().CurrentUser.get<components::Orvanta_User::clsCurrentuser>();
        // The null test comes first, so the password is asked for only when there is a user to
        // ask.
        const bool confirmed = user && user->checkusersettings();
        // Leaving the password box is no wrong password.
        if (!confirmed && !(user && user->passwordCheckCancelled()))
            widgets::msgBox(QStringLiteral("Invalid Password."),
                            widgets::vbCritical | widgets::vbOKOnly, QStringLiteral("Warning"));
        return confirmed;
    });
}

void mdiDRMenu::mnuRUpdate_Click()
{
    // The right comes first; printing is allowed only for a user who may enter receivables.
    if (!core::HasUserRight(QStringLiteral("13"))) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right for Receivable Entry."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // Set only once the right has been confirmed; a refusal above leaves the earlier value as it
    // was.
    core::app().ReportPrintAllowed = true;
    // Runs before the hook, so this refresh still judges by the child windows that were open
    // before the call.
    receivableOpened();
    if (hooks().showReceivable)
        hooks().showReceivable();
}

void mdiDRMenu::mnuChargeSlip_Click()
{
    // Somebody has to identify themselves first. If no user comes back, the handler ends without a
    // message.
    const auto user = core::askValidatedUser();
    if (!user)
        return;
    // The right is checked for the person just validated, whose id is passed along, whereas the
    // other handlers call the check without an id.
    if (!core::HasUserRight(QStringLiteral("20"), user->id)) {
        widgets::msgBox(
            QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."),
            widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (hooks().showChargeSlipSetting)
        hooks().showChargeSlipSetting();
}

// The right is asked for at each click, before the hook is tested, so a user without it gets the
// message even when no window could be opened.
void mdiDRMenu::mnuAssessment_Click()
{
    if (!core::HasUserRight(QStringLiteral("9"))) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right for Assessment Entry."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (hooks().showAssessmentEntry)
        hooks().showAssessmentEntry();
}

// The hospital number is read at the moment of the click, so the index is opened for the patient
// who is current then. The mode is passed on unchanged.
void mdiDRMenu::mnuPatientIndex_Click(int mode)
{
    if (hooks().showPatientIndex)
        hooks().showPatientIndex(mode, core::app().CurrentPatient.HospNum);
}

void mdiDRMenu::mnuInfo_Click()
{
    widgets::instance<frmInfo>().showModal();
}

void mdiDRMenu::BuildPackages_Click()
{
    // The refresh enables the Build button by its hook alone; the user's right is tested only
    // here, on the click.
    if (!core::HasUserRight(QStringLiteral("18"))) {
        widgets::msgBox(QStringLiteral("Sorry you don't have access right to build DR Packages."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (hooks().showBuildPackage)
        hooks().showBuildPackage();
}

void mdiDRMenu::mnuExitApps_Click()
{
    // Goes through the window's normal close event, so whatever handles that event can still
    // refuse to let the program end.
    close();
}

// --- patient-bound entries ---------------------------------------------------------------------

void mdiDRMenu::patientSelected()
{
    // Covers both flags. Entries with only ListPatient, such as mnuCF4, were not switched off at
    // the start, but passing them through setEntryEnabled compares them with the newly selected
    // patient's admission.
    for (const MenuEntry &e : menuEntries())
        if (e.flags & (NeedsPatient | ListPatient))
            setEntryEnabled(QLatin1String(e.name), true);
}

void mdiDRMenu::patientListClosed()
{
    // Only entries that need a selection lose their wish. mnuLedger goes off, while mnuCF4 keeps
    // its wish and goes on following the window in front. A later patientSelected switches the
    // first group on again.
    for (const MenuEntry &e : menuEntries())
        if (e.flags & NeedsPatient)
            setEntryEnabled(QLatin1String(e.name), false);
}

// The ledger and every inquiry serve the patient list's patient, never the receivable update's:
// they follow the window in front (listPatientInFront, also on every change of the child in
// front), read again as the receivable update's patient changes.
void mdiDRMenu::receivableOpened()
{
    // No wish is changed here or in the two methods below; the states are only worked out again.
    // Closing the receivable window therefore needs no step to restore what was enabled before.
    refreshEntries();
}

void mdiDRMenu::receivablePatientPicked()
{
    refreshEntries();
}

void mdiDRMenu::receivableSearchClosed()
{
    refreshEntries();
}

} // namespace shell
