// The main window's menu tree, toolbar and the handlers that open windows.
#include "components/current_user.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmUserLogs.h"
#include "core/user_rights.h"
#include "platform/widgets/image_list.h"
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

namespace shell {

WindowHooks &hooks()
{
    static WindowHooks windowHooks;
    return windowHooks;
}

namespace {

// Entries of the station reports and of the inquiry menu, run through their hooks.
const QStringList &reportEntries()
{
    static const QStringList names {QStringLiteral("mnuEquipment"),
                                    QStringLiteral("mnuDetailed"),
                                    QStringLiteral("mnuSummary"),
                                    QStringLiteral("mnuLedger"),
                                    QStringLiteral("mnuAudit"),
                                    QStringLiteral("mnuCensusDetailed"),
                                    QStringLiteral("mnuCensusSummary"),
                                    QStringLiteral("mnuCenssusAllDetailed"),
                                    QStringLiteral("mnuCensusAllSummary"),
                                    QStringLiteral("mnuCaesarean"),
                                    QStringLiteral("mnuNormal"),
                                    QStringLiteral("mnuMonthly"),
                                    QStringLiteral("mnuMICUMonthly"),
                                    QStringLiteral("mnuPHCS"),
                                    QStringLiteral("mnuProcedureSupplies"),
                                    QStringLiteral("mnuPriceList")};
    return names;
}

const QStringList &inquiryEntries()
{
    static const QStringList names {QStringLiteral("mnuAssessOB"),
                                    QStringLiteral("mnuCF4"),
                                    QStringLiteral("mnuLabor"),
                                    QStringLiteral("mnuMonitoringSheet"),
                                    QStringLiteral("mnuLabChemistry"),
                                    QStringLiteral("mnuLabHematology"),
                                    QStringLiteral("mnuLabImmunoSerology"),
                                    QStringLiteral("mnuLabMicrobiology"),
                                    QStringLiteral("mnuLabMicroscopic"),
                                    QStringLiteral("mnuRiskFactor"),
                                    QStringLiteral("mnuReprintLab"),
                                    QStringLiteral("mnuRS")};
    return names;
}

} // namespace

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
    action->setVisible(!hidden);
    m_entries.insert(name, action);
    m_entryState.insert(name, !disabled);
    action->setEnabled(!disabled);
    return action;
}

QMenu *mdiDRMenu::addSubMenu(QMenu *under, const QString &name, const QString &caption, bool hidden,
                             bool disabled)
{
    QMenu *menu = under ? under->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    QAction *action = menu->menuAction();
    action->setObjectName(name);
    action->setVisible(!hidden);
    m_entries.insert(name, action);
    m_menus.insert(name, menu);
    m_entryState.insert(name, !disabled);
    action->setEnabled(!disabled);
    connect(menu, &QMenu::aboutToShow, this, &mdiDRMenu::refreshEntries);
    return menu;
}

void mdiDRMenu::buildMenus()
{
    QMenu *file = addSubMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addEntry(file, QStringLiteral("mnuOpen"), QStringLiteral("&Patient List"));
    addEntry(file, QStringLiteral("mnuChargeSlip"), QStringLiteral("Charge Slip Setting"), true,
             true);
    addEntry(file, QStringLiteral("mnuListOfPatientLabResultReceived"),
             QStringLiteral("List Of Patient Lab Result Received"));
    addEntry(file, QStringLiteral("mnuMarkUp"), QStringLiteral("Mark Up Settings"), true);
    addEntry(file, QStringLiteral("mnuUserLogs"), QStringLiteral("User Logs"));
    addEntry(file, QStringLiteral("mnuUser"), QStringLiteral("User Settings"));

    QMenu *reports = addSubMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("R&eports"));
    addEntry(reports, QStringLiteral("mnuEquipment"), QStringLiteral("Equipment Charges (EQ)"));
    addEntry(reports, QStringLiteral("mnuDetailed"), QStringLiteral("Income Report (Detailed)"));
    addEntry(reports, QStringLiteral("mnuSummary"), QStringLiteral("Income Report (Summary)"));
    addEntry(reports, QStringLiteral("mnuLedger"), QStringLiteral("Patient's Ledger"), false, true);
    addEntry(reports, QStringLiteral("mnuAudit"), QStringLiteral("Audit Report"), true);
    QMenu *census
        = addSubMenu(reports, QStringLiteral("mnuDRCensus"), QStringLiteral("Census Report"));
    QMenu *hmo = addSubMenu(census, QStringLiteral("mnuCensusHMO"), QStringLiteral("HMO Patients"));
    addEntry(hmo, QStringLiteral("mnuCensusDetailed"), QStringLiteral("Detailed"));
    addEntry(hmo, QStringLiteral("mnuCensusSummary"), QStringLiteral("Summary"));
    QMenu *all = addSubMenu(census, QStringLiteral("mnuCensusAll"), QStringLiteral("All Patients"));
    addEntry(all, QStringLiteral("mnuCenssusAllDetailed"), QStringLiteral("Detailed"));
    addEntry(all, QStringLiteral("mnuCensusAllSummary"), QStringLiteral("Summary"));
    addEntry(reports, QStringLiteral("mnuStock"), QStringLiteral("DR Stock Card"), true, true);
    QMenu *deliver
        = addSubMenu(reports, QStringLiteral("mnuDeliver"), QStringLiteral("Delivery Logbook"));
    QMenu *daily
        = addSubMenu(deliver, QStringLiteral("mnuDeliveryDaily"), QStringLiteral("Daily Report"));
    addEntry(daily, QStringLiteral("mnuCaesarean"), QStringLiteral("Caesarean Section"));
    addEntry(daily, QStringLiteral("mnuNormal"), QStringLiteral("Normal Delivery"));
    addEntry(deliver, QStringLiteral("mnuDeliveryMonth"), QStringLiteral("Monthly Report"), true,
             true);
    addEntry(reports, QStringLiteral("mnuMonthly"), QStringLiteral("Monthly Report"));
    addEntry(reports, QStringLiteral("mnuDischargenoticeStatus"),
             QStringLiteral("Patient Discharge Notice Status"), true, true);
    addEntry(reports, QStringLiteral("mnuAdmCensus"), QStringLiteral("Admission Census"), true);
    addEntry(reports, QStringLiteral("mnuCash"), QStringLiteral("Cash Basis"), true);
    addEntry(reports, QStringLiteral("mnuDRLogbook"), QStringLiteral("DR Logbook"), true);
    QMenu *micu
        = addSubMenu(reports, QStringLiteral("mnuMICU"), QStringLiteral("MICU Reports"), true);
    addEntry(micu, QStringLiteral("mnuMICUMonthly"), QStringLiteral("Monthly Reports"));
    addEntry(reports, QStringLiteral("mnuPHCS"), QStringLiteral("DR Stock Monitoring"));
    addEntry(reports, QStringLiteral("mnuProcedureSupplies"),
             QStringLiteral("List of Procedures and Supplies/Drugs"));
    addEntry(reports, QStringLiteral("mnuPriceList"), QStringLiteral("Price List"), true);

    addEntry(nullptr, QStringLiteral("mnuAssessment"), QStringLiteral("&Assessment Entry"), true,
             true);
    QMenu *inquiry = addSubMenu(nullptr, QStringLiteral("mnuInquiry"), QStringLiteral("&Inquiry"));
    addEntry(inquiry, QStringLiteral("mnuAssessOB"), QStringLiteral("Admission Assessment for OB"),
             true);
    addEntry(inquiry, QStringLiteral("mnuCF4"), QStringLiteral("CF4 (Philhealth)"));
    addEntry(inquiry, QStringLiteral("mnuLabor"), QStringLiteral("Labor Data Entry"), true);
    addEntry(inquiry, QStringLiteral("mnuMonitoringSheet"),
             QStringLiteral("Labor Monitoring Sheet"), true);
    addEntry(inquiry, QStringLiteral("mnuLabChemistry"),
             QStringLiteral("Laboratory Chemistry Result"), true);
    addEntry(inquiry, QStringLiteral("mnuLabHematology"),
             QStringLiteral("Laboratory Hematology Result"), true);
    addEntry(inquiry, QStringLiteral("mnuLabImmunoSerology"),
             QStringLiteral("Laboratory Immuno/Serology Result"), true);
    addEntry(inquiry, QStringLiteral("mnuLabMicrobiology"),
             QStringLiteral("Laboratory Microbiology Result"), true);
    addEntry(inquiry, QStringLiteral("mnuLabMicroscopic"),
             QStringLiteral("Laboratory Microscopic Result"), true);
    addEntry(inquiry, QStringLiteral("mnuRiskFactor"),
             QStringLiteral("Maternal Risk Factor Checklist"), true);
    addEntry(inquiry, QStringLiteral("mnuInfo"), QStringLiteral("Personal Info"), false, true);
    addEntry(inquiry, QStringLiteral("mnuReprintLab"),
             QStringLiteral("Reprint Laboratory Request Forms"), true);
    addEntry(inquiry, QStringLiteral("mnuRS"), QStringLiteral("Request Status"), false, true);

    addEntry(nullptr, QStringLiteral("mnuRUpdate"), QStringLiteral("&Receivable Update"));
    // Patient entries wait for a patient to be selected.
    addEntry(nullptr, QStringLiteral("mnuDeliveryList"), QStringLiteral("&Delivery List Entry"),
             false, true);
    addEntry(nullptr, QStringLiteral("mnuClinical"), QStringLiteral("&Clinical Operations"), false,
             true);
    QMenu *window = addSubMenu(nullptr, QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    addEntry(window, QStringLiteral("mnuWindowBar0"), QString());
    connect(window, &QMenu::aboutToShow, this, &mdiDRMenu::fillWindowMenu);
    addEntry(nullptr, QStringLiteral("mnuListDischargeNotice"),
             QStringLiteral("&List Dcr. Notices"));
    addEntry(nullptr, QStringLiteral("mnuBuildFile"), QStringLiteral("&Build DR Package"), true,
             true);
    QMenu *exitMenu = addSubMenu(nullptr, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));
    addEntry(exitMenu, QStringLiteral("mnuExitApps"), QStringLiteral("Exit Application"));

    connectEntries();
}

void mdiDRMenu::connectEntries()
{
    auto on = [this](const char *name, auto handler) {
        connect(entry(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    on("mnuOpen", [this] { mnuOpen_Click(); });
    on("mnuListOfPatientLabResultReceived", [] {
        if (hooks().showLabResultReceived)
            hooks().showLabResultReceived();
    });
    on("mnuMarkUp", [] {
        if (hooks().showMarkupSettings)
            hooks().showMarkupSettings();
    });
    on("mnuUserLogs", [] { widgets::instance<core::frmUserLogs>().showModal(); });
    on("mnuUser", [this] { mnuUser_Click(); });
    for (const QString &name : reportEntries())
        connect(entry(name), &QAction::triggered, this, [name] {
            if (hooks().runReport)
                hooks().runReport(name);
        });
    for (const QString &name : inquiryEntries())
        connect(entry(name), &QAction::triggered, this, [name] {
            if (hooks().runInquiry)
                hooks().runInquiry(name);
        });
    on("mnuInfo", [this] { mnuInfo_Click(); });
    on("mnuRUpdate", [this] { mnuRUpdate_Click(); });
    on("mnuDeliveryList", [this] { mnuPatientIndex_Click(0); });
    on("mnuClinical", [this] { mnuPatientIndex_Click(1); });
    on("mnuListDischargeNotice", [this] { ShowDischargeNoticeList(); });
    on("mnuExitApps", [this] { mnuExitApps_Click(); });
}

bool mdiDRMenu::entryAvailable(const QString &name) const
{
    const WindowHooks &h = hooks();
    if (name == QLatin1String("mnuOpen"))
        return bool(h.showPatientList);
    if (name == QLatin1String("mnuListOfPatientLabResultReceived"))
        return bool(h.showLabResultReceived);
    if (name == QLatin1String("mnuMarkUp"))
        return bool(h.showMarkupSettings);
    if (name == QLatin1String("mnuRUpdate"))
        return bool(h.showReceivable);
    if (name == QLatin1String("mnuDeliveryList") || name == QLatin1String("mnuClinical"))
        return bool(h.showPatientIndex) && bool(h.patientListText);
    if (name == QLatin1String("mnuInfo"))
        return bool(h.patientListText);
    if (name == QLatin1String("mnuListDischargeNotice"))
        return bool(h.showDischargeNotice);
    if (reportEntries().contains(name))
        return bool(h.runReport);
    if (inquiryEntries().contains(name))
        return bool(h.runInquiry);
    return true;
}

bool mdiDRMenu::entryEnabled(const QString &name) const
{
    return m_entryState.value(name, false);
}

void mdiDRMenu::setEntryEnabled(const QString &name, bool enabled)
{
    m_entryState.insert(name, enabled);
    entry(name)->setEnabled(enabled && entryAvailable(name));
}

void mdiDRMenu::refreshEntries()
{
    for (auto it = m_entryState.cbegin(); it != m_entryState.cend(); ++it)
        m_entries.value(it.key())->setEnabled(it.value() && entryAvailable(it.key()));
    if (!Toolbar1)
        return;
    Toolbar1->setButtonEnabled(QStringLiteral("Open"), bool(hooks().showPatientList));
    Toolbar1->setButtonEnabled(QStringLiteral("Build"), bool(hooks().showBuildPackage));
    if (QToolButton *reportButton = Toolbar1->button(QStringLiteral("Report"))) {
        const QList<QAction *> entries = reportButton->menu()->actions();
        // Audit and Month run reports; the other three entries start nothing.
        for (int i = 0; i < entries.size(); ++i)
            entries[i]->setEnabled(i < 2 && bool(hooks().runReport));
    }
}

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
    const QList<QAction *> actions = window->actions();
    for (QAction *action : actions)
        if (action->objectName() != QLatin1String("mnuWindowBar0")) {
            window->removeAction(action);
            action->deleteLater();
        }
    int number = 1;
    for (QMdiSubWindow *child : mdiArea->subWindowList()) {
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

    connect(Toolbar1, &widgets::ToolBar::buttonClick, this, [this](const QString &key) {
        if (key == QLatin1String("Open"))
            mnuOpen_Click();
        else if (key == QLatin1String("Build"))
            BuildPackages_Click();
    });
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
    lblCS[0]->hide();
    lblCS[1]->hide();
    Toolbar1->hostWidget(Picture2, 0);
}

// --- handlers ----------------------------------------------------------------------------------

void mdiDRMenu::mnuOpen_Click()
{
    if (hooks().showPatientList)
        hooks().showPatientList();
}

void mdiDRMenu::mnuUser_Click()
{
    core::openUserRightsEditor([] {
        auto *user = core::app().CurrentUser.get<components::Orvanta_User::clsCurrentuser>();
        const bool confirmed = user && user->checkusersettings();
        if (!confirmed)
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
    core::app().ReportPrintAllowed = true;
    receivableOpened();
    if (hooks().showReceivable)
        hooks().showReceivable();
}

void mdiDRMenu::mnuPatientIndex_Click(int mode)
{
    if (!hooks().showPatientIndex)
        return;
    const int row = core::app().CurrentPatient.ListRow;
    const QString hospNum = hooks().patientListText ? hooks().patientListText(row, 1) : QString();
    hooks().showPatientIndex(mode, hospNum);
}

void mdiDRMenu::mnuInfo_Click()
{
    widgets::instance<frmInfo>().showModal();
}

void mdiDRMenu::BuildPackages_Click()
{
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
    close();
}

// --- patient-bound entries ---------------------------------------------------------------------

void mdiDRMenu::patientSelected()
{
    for (const char *name :
         {"mnuInquiry", "mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"})
        setEntryEnabled(QLatin1String(name), true);
}

void mdiDRMenu::patientListClosed()
{
    for (const char *name : {"mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"})
        setEntryEnabled(QLatin1String(name), false);
}

void mdiDRMenu::receivableOpened()
{
    for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS"})
        setEntryEnabled(QLatin1String(name), false);
}

void mdiDRMenu::receivablePatientPicked()
{
    for (const char *name : {"mnuLedger", "mnuRS"})
        setEntryEnabled(QLatin1String(name), true);
}

void mdiDRMenu::receivableSearchClosed()
{
    receivableOpened();
}

} // namespace shell
