/*
 * Runs the program's main window from sign-in to shutdown. The constructor builds the controls;
 * Form_Load then claims the single copy, signs the user in, reads the settings, applies the site
 * rules, sets up the components and starts the timers, returning false as soon as a required step
 * fails. The steps share core::app(), where earlier ones leave the connection, user and settings
 * that later ones read, so their order matters. Activation work and the leave question apply only
 * between m_loaded and m_unloaded, and Form_Unload does its work once, whichever path reaches it.
 */
#include "shell/mdiDRMenu.h"

#include "components/current_user.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/current_patient.h"
#include "core/error_log.h"
#include "core/hospital_settings.h"
#include "core/nursing_settings.h"
#include "platform/agent/agent.h"
#include "platform/data/connection.h"
#include "platform/sound/sound.h"
#include "platform/system/program_files.h"
#include "platform/system/single_copy.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/window_model.h"
#include "shell/component_slots.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#ifndef ORVANTA_VERSION_TEXT
// Used when the build defines no version text. Any replacement must also be a string literal,
// because versionText() wraps it in QStringLiteral.
#define ORVANTA_VERSION_TEXT "1.0.0"
#endif

namespace shell {

using components::Orvanta_User::clsCurrentuser;

namespace {

// Returns a reference to the stored pointer so that the constructor and destructor can assign
// through it. It is null while no main window exists.
mdiDRMenu *&theMainWindow()
{
    static mdiDRMenu *window = nullptr;
    return window;
}

const QString &warningTitle()
{
    static const QString title = QStringLiteral("Warning");
    return title;
}

// The program's icon: the frame's colour with a white cross.
QIcon programIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(widgets::bgr(0x00835936));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setBrush(Qt::white);
    // Both bars are centred on 16, the middle of the 32-pixel picture: 13 + 6 / 2 across and 6 +
    // 20 / 2 down.
    painter.drawRect(QRectF(13, 6, 6, 20));
    painter.drawRect(QRectF(6, 13, 20, 6));
    return QIcon(picture);
}

} // namespace

mdiDRMenu *mainWindow()
{
    return theMainWindow();
}

// --- the client area ---------------------------------------------------------------------------

void DRMdiArea::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // A QMdiArea is a scroll area and paints on its viewport, so the viewport is what needs the
    // update.
    viewport()->update();
}

void DRMdiArea::paintEvent(QPaintEvent *event)
{
    // The base class paints the background first; called later, it would cover the picture.
    QMdiArea::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(viewport());
    // Shrunk to fit a small screen, never enlarged; centred like the classic frame picture.
    QPixmap shown = m_picture;
    // A 1600 x 1200 picture in an 800 x 800 viewport shrinks to 800 x 600 and is drawn at (0,
    // 100). Each paint scales from the stored original, so repeated resizing does not blur it
    // further.
    if (shown.width() > viewport()->width() || shown.height() > viewport()->height())
        shown = m_picture.scaled(viewport()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPoint at((viewport()->width() - shown.width()) / 2,
                    (viewport()->height() - shown.height()) / 2);
    painter.drawPixmap(at, shown);
}

// --- construction ------------------------------------------------------------------------------

mdiDRMenu::mdiDRMenu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiDRMenu"));
    theMainWindow() = this;
    // Child windows take the application's icon; without one they would show the toolkit's.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(programIcon());
    // The guard is created on first use, so one handed over earlier through holdSingleCopy is
    // asked instead of a new one. Both this and playSound are replaceable functions.
    acquireSingleCopy = [this] {
        if (!m_singleCopy)
            m_singleCopy = std::make_unique<sys::SingleCopyGuard>();
        return m_singleCopy->tryAcquire();
    };
    playSound = [](const QString &file) {
        sound::play(file);
    };
    buildControls();
    connect(&core::currentPatient(), &core::CurrentPatientService::changed, this,
            &mdiDRMenu::followCurrentPatient);
}

// The patient entries follow the selection while the list that made it stays open.
void mdiDRMenu::followCurrentPatient()
{
    if (!core::currentPatient().has()) {
        patientListClosed();
        return;
    }
    patientSelected();
    // Every change of patient comes through here while the list may stay open, so the unique
    // connection prevents patientListClosed from running once per selection when it closes. Qt can
    // recognise the duplicate because the slot is a member function; a lambda would not work.
    if (widgets::Window *list = widgets::windows::find(QStringLiteral("frmSearch")))
        connect(list, &widgets::Window::didUnload, this, &mdiDRMenu::patientListClosed,
                Qt::UniqueConnection);
}

mdiDRMenu::~mdiDRMenu()
{
    // A loaded window destroyed without being closed still stops its timers and releases its
    // components here.
    if (!m_unloaded && m_loaded)
        Form_Unload();
    // Cleared only if the pointer is still this window's, so destroying an older window does not
    // hide a newer one.
    if (theMainWindow() == this)
        theMainWindow() = nullptr;
    delete ImageList1;
}

QString mdiDRMenu::versionText()
{
    return QStringLiteral(ORVANTA_VERSION_TEXT);
}

void mdiDRMenu::buildControls()
{
    setWindowTitle(QStringLiteral("Orvanta - Delivery Room"));
    mdiArea = new DRMdiArea(this);
    mdiArea->setBackground(widgets::bgr(0x00835936));
    setCentralWidget(mdiArea);
    widgets::Window::setMdiArea(mdiArea);
    // Ctrl+F4 closes the active child window, as in every MDI program (Qt offers Ctrl+W here).
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(closeChild, &QShortcut::activated, mdiArea, &QMdiArea::closeActiveSubWindow);
    // Whatever brings a child to the front (a click, the Window menu, the toolbar, Ctrl+F6, a
    // child closing), the patient entries follow the patient of the window in front.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &mdiDRMenu::refreshEntries);

    // fillStatusBar addresses these panels by position, counting from 1: 2 is the initial, 3 the
    // name, 7 the date and 8 the server. Inserting a panel shifts those numbers.
    StbEr = new widgets::StatusBar(this);
    StbEr->setObjectName(QStringLiteral("StbEr"));
    StbEr->addPanel(widgets::StatusBar::Text, QStringLiteral("USER'S INITIAL "),
                    widgets::StatusBar::Contents);
    StbEr->addPanel(widgets::StatusBar::Text, QString(), widgets::StatusBar::Fixed, 900);
    StbEr->addPanel(widgets::StatusBar::Text, QString(), widgets::StatusBar::Wide);
    StbEr->addPanel(widgets::StatusBar::CapsLock, QString(), widgets::StatusBar::Fixed, 900);
    StbEr->addPanel(widgets::StatusBar::NumLock, QString(), widgets::StatusBar::Fixed, 900);
    StbEr->addPanel(widgets::StatusBar::Time, QString(), widgets::StatusBar::Fixed, 1200);
    StbEr->addPanel(widgets::StatusBar::Date, QString(), widgets::StatusBar::Fixed, 1400);
    StbEr->addPanel(widgets::StatusBar::Text, QStringLiteral("Server Name"),
                    widgets::StatusBar::Wide);
    setStatusBar(StbEr);

    Agent1 = new agent::Agent(this);
    connect(Agent1, &agent::Agent::click, this,
            [this](const QString &id, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                Agent1_Click(id);
            });

    buildMenus();
    buildToolBar();
    buildAlertButtons();
    buildTimers();
}

// --- start-up ----------------------------------------------------------------------------------

void mdiDRMenu::failStartup(const QString &text)
{
    widgets::msgBox(text, widgets::vbCritical | widgets::vbOKOnly, warningTitle());
    Form_Unload();
    close();
}

// Takes ownership of the guard. It has to be called before Form_Load for the default
// acquireSingleCopy to use it.
void mdiDRMenu::holdSingleCopy(std::unique_ptr<sys::SingleCopyGuard> guard)
{
    m_singleCopy = std::move(guard);
}

bool mdiDRMenu::LoadAgentCharacter()
{
    const QString file = sys::programFile(QStringLiteral("merlin.acs"));
    return !file.isEmpty() && Agent1->load(file, QStringLiteral("merlin"));
}

namespace {

// Runs on a worker thread during sign-in, so it touches no member or widget and yields a QImage,
// not a pixmap. A missing or unreadable file gives a null image, which LoadBackgroundPicture
// reports as failure.
QImage decodeBackgroundPicture()
{
    const QString file = sys::programFile(QStringLiteral("Main Menu1.jpg"));
    QImage picture;
    if (!file.isEmpty())
        picture.load(file);
    return picture;
}

} // namespace

// Taking the result waits for the worker if it is still decoding and leaves the future invalid, so
// a later call decodes again on the calling thread.
bool mdiDRMenu::LoadBackgroundPicture()
{
    // Decoding the picture takes about as long as the rest of the start after the sign-in; the
    // start-up begins it before the sign-in dialog (see startupChecks) and takes it here.
    const QImage picture
        = m_backgroundDecode.valid() ? m_backgroundDecode.get() : decodeBackgroundPicture();
    if (picture.isNull())
        return false;
    mdiArea->setPicture(QPixmap::fromImage(picture));
    return true;
}

// `user` is filled once the login component exists and is null if the start fails before that. On
// success the sign-in, the agent character, the connection and the picture have all been checked.
bool mdiDRMenu::startupChecks(clsCurrentuser *&user)
{
    core::AppState &state = core::app();
    // An unset function counts as a refusal, so the start-up ends in that case too.
    if (!acquireSingleCopy || !acquireSingleCopy()) {
        failStartup(QStringLiteral("Program is already loaded."));
        return false;
    }
    state.StartupCompleted = false;
    if (!createLoginComponent(state))
        return false; // the registry has told the user; the program is ending
    user = state.CurrentUser.get<clsCurrentuser>();
    user->PasswordDeptCode = QStringLiteral("82");
    user->hwndParentForm = this;
    // Runs after the values above are set and before the sign-in appears, so it can still change
    // them.
    if (beforeSignIn)
        beforeSignIn(*user);
    // QImage may be decoded off the UI thread; the pixmap is made from it on this one.
    m_backgroundDecode = std::async(std::launch::async, decodeBackgroundPicture);
    // The code below reads the sign-in's outcome directly, so it relies on the dialog being
    // finished when this returns.
    user->ShowMain();

    if (!LoadAgentCharacter()) {
        failStartup(QStringLiteral("There's something wrong with Microsoft Agent Merlin.")
                    + QStringLiteral("\r\n\r\n")
                    + QStringLiteral("Please make sure he's not missing."));
        return false;
    }
    if (!user->Connected() || !user->sqlconnection()) {
        // A refused data folder has been named with its cause already; no network is involved.
        if (!user->DataFolderRefused())
            widgets::msgBox(QStringLiteral("Connection failed. Please check if you are connected "
                                           "to the network."),
                            widgets::vbCritical | widgets::vbOKOnly, warningTitle());
        core::ShutDown();
        Form_Unload();
        close();
        return false;
    }
    // Copied into the shared state before the settings are read, since Form_Load and the later
    // steps take the connection and user from there.
    state.SqlConnection = user->sqlconnection();
    state.User.EmployeeCode = user->EmployeeCode();
    state.User.EmployeeName = user->EmployeeName();
    state.User.Initial = user->Initial();

    if (!LoadBackgroundPicture()) {
        failStartup(QStringLiteral("The file 'Main Menu1.jpg' is missing.")
                    + QStringLiteral("\r\n\r\n")
                    + QStringLiteral("Please notify your IT administrator."));
        return false;
    }
    return true;
}

bool mdiDRMenu::readServerAndSettings()
{
    core::AppState &state = core::app();
    // The program must not run half-configured: a failure here ends the start-up.
    try {
        // One try covers all these reads: the first exception skips the rest, and Form_Load stops
        // before any step that depends on the settings.
        core::RefreshServerDate();
        data::Connection &connection = core::db(state);
        core::loadHospitalSettings(connection, state.HospitalSettings);
        core::loadNursingSettings(connection, state.NursingSettings);
        state.Parameters.LoadParameters(connection);
    } catch (const std::exception &e) {
        core::ShowError(e);
        Form_Unload();
        close();
        return false;
    }
    return true;
}

QString mdiDRMenu::serverPanelText(const QString &serverName)
{
    const core::clsParameters &p = core::app().Parameters;
    QString server = serverName;
    // The names are compared exactly, live before test. With hiding on, a name equal to
    // TestServer() but not LiveServer() gives "Server Name : TEST SERVER"; with hiding off, the
    // name itself is shown.
    if (p.HideServerIP()) {
        if (serverName == p.LiveServer())
            server = QStringLiteral("LIVE SERVER");
        else if (serverName == p.TestServer())
            server = QStringLiteral("TEST SERVER");
        else
            server = QStringLiteral("UNKNOWN SERVER");
    }
    return QStringLiteral("Server Name") + QStringLiteral(" : ") + server;
}

// Needs the server date and parameters, so it follows readServerAndSettings.
void mdiDRMenu::fillStatusBar(const clsCurrentuser &user)
{
    StbEr->setPanelText(2, user.Initial());
    StbEr->setPanelText(3, user.EmployeeName());
    StbEr->setPanelToolTip(7,
                           values::format(core::app().ServerDateTime, QStringLiteral("Long Date")));
    StbEr->setPanelText(8, serverPanelText(user.ServerName()));
}

// The HUNAR and YOSKIB branches only switch entries on; at other sites those entries keep the
// visibility they had. The MICU, price list, supplies and reprint entries are set explicitly
// either way.
void mdiDRMenu::applySiteAndSwitchRules()
{
    const core::AppState &state = core::app();
    const QString site = state.HospitalSettings.SiteCode;
    const core::clsParameters &p = state.Parameters;
    if (site == QLatin1String("GAL")) {
        tmrComm->start();
        tmrButton->start();
    }
    entry(QStringLiteral("mnuMICU"))->setVisible(site == QLatin1String("BOTEX"));
    if (site == QLatin1String("HUNAR")) {
        for (const char *name : {"mnuRiskFactor", "mnuMonitoringSheet", "mnuAssessOB",
                                 "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology",
                                 "mnuLabMicroscopic", "mnuLabImmunoSerology"})
            entry(QLatin1String(name))->setVisible(true);
    }
    if (site == QLatin1String("YOSKIB")) {
        entry(QStringLiteral("mnuStock"))->setVisible(true);
        entry(QStringLiteral("mnuDeliver"))->setVisible(true);
    }
    entry(QStringLiteral("mnuPriceList"))->setVisible(!p.HideProcedureSuppliesRpt());
    entry(QStringLiteral("mnuProcedureSupplies"))->setVisible(!p.HideProcedureSuppliesRpt());
    entry(QStringLiteral("mnuReprintLab"))->setVisible(p.ShowReprintLab());
}

// Only a failure to create the components ends the start-up. When connecting fails, the user gets
// a warning built from the returned text and the result is still true. The order is create, set up
// connections, connect.
bool mdiDRMenu::setUpComponents()
{
    core::AppState &state = core::app();
    if (!createComponents(state))
        return false; // the program is ending
    setUpConnections(state);
    const QString failed = connectComponents(state);
    if (!failed.isEmpty())
        widgets::msgBox(connectionWarningText(failed), widgets::vbExclamation | widgets::vbOKOnly,
                        warningTitle());
    return true;
}

void mdiDRMenu::armTimers()
{
    const core::AppState &state = core::app();
    const core::clsParameters &p = state.Parameters;
    Timer1->start();
    if (state.NursingSettings.EnableMotherLabor) {
        tmrLabor->start();
        entry(QStringLiteral("mnuLabor"))->setVisible(true);
    }
    entry(QStringLiteral("mnuClinical"))->setVisible(p.EnableChartEntry());
    entry(QStringLiteral("mnuCF4"))->setVisible(p.ShowCF4());
    if (state.HospitalSettings.IsAllowNurseToDischarge) {
        tmrChkDischarge->start();
        // Called directly so that the first check happens now instead of one interval later; the
        // lab results below do the same.
        tmrChkDischarge_Timer();
    } else {
        tmrChkDischarge->stop();
    }
    entry(QStringLiteral("mnuMarkUp"))->setVisible(p.UseNewDRMarkUp());
    if (p.EnableLabResultRelease()) {
        tmrLabResults->start();
        tmrLabResults_Timer();
        entry(QStringLiteral("mnuListOfPatientLabResultReceived"))->setVisible(true);
    } else {
        tmrLabResults->stop();
        entry(QStringLiteral("mnuListOfPatientLabResultReceived"))->setVisible(false);
    }
    // Armed only now that the connection and the station code exist.
    tmrButton->start();
    tmrNotice->start();
}

bool mdiDRMenu::Form_Load()
{
    // A second call reports success without another sign-in.
    if (m_loaded)
        return true;
    core::AppState &state = core::app();
    core::noteWindowLoaded(this);
    clsCurrentuser *user = nullptr;
    if (!startupChecks(user))
        return false;

    // Set after sign-in and before the station log and the components, because the log entry
    // already records the station code.
    state.ReportPrintAllowed = true;
    state.StartupCompleted = true;
    state.StationCode = QStringLiteral("DR");
    state.StationDescription = QStringLiteral("Delivery Room");
    if (!readServerAndSettings())
        return false;
    fillStatusBar(*user);

    state.SqlConnection->setCommandTimeout(120);
    state.SqlConnection->setCursorLocation(data::CursorLocation::Client);
    setWindowTitle(QStringLiteral("Orvanta - Delivery Room ") + versionText());
    core::WriteStationLog(user->EmployeeCode(), QStringLiteral("Log In: Version: ") + versionText(),
                          user->EmployeeCode(), state.StationCode);

    applySiteAndSwitchRules();
    if (!setUpComponents())
        return false;
    // Set after the last step that can fail. Until then activation runs no query, and closing a
    // half-started program asks no question.
    m_loaded = true;
    armTimers();
    refreshEntries();
    return true;
}

// --- activation --------------------------------------------------------------------------------

bool mdiDRMenu::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // The window can also be activated during start-up, for example when the sign-in or a message
    // box closes, at a point where there may be no connection to query yet.
    if (event->type() == QEvent::WindowActivate && m_loaded && !m_unloaded)
        Form_Activate();
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        placeAlertButtons();
    return handled;
}

// Re-reads the charge slip number whenever the window becomes active, then refreshes the entries.
// An empty table leaves the label as it was.
void mdiDRMenu::Form_Activate()
{
    static bool reported = false; // one box per outage: the box itself re-activates the window
    static bool busy = false;
    // The error box runs its own event loop, so another activation can arrive while this call is
    // still waiting; the flag turns that one away.
    if (busy)
        return;
    busy = true;
    try {
        data::Recordset rs
            = core::db().open(QStringLiteral("Select Chargeslip from STATION..tbDRChargeSlip"));
        if (!rs.eof()) {
            lblCS[1]->clear();
            lblCS[1]->setText(rs.field(QStringLiteral("Chargeslip")).toString().trimmed());
        }
        rs.close();
        // A successful read re-arms the box. For the sequence fail, fail, success, fail, the first
        // and last failures show a box and the second goes only to the log.
        reported = false;
    } catch (const std::exception &e) {
        if (!reported) {
            reported = true;
            core::ShowError(e);
        } else {
            core::writeErrorLog(QStringLiteral("Main window activation"),
                                QString::fromUtf8(e.what()));
        }
    }
    busy = false;
    refreshEntries();
}

// --- shutdown ----------------------------------------------------------------------------------

void mdiDRMenu::closeEvent(QCloseEvent *event)
{
    // A person ending the program first meets the leave question of each window holding work
    // (unsaved orders, lines, a changed record), and No keeps the program and the work. A failed
    // start-up closes unasked; past the questions, no child asks again.
    if (m_loaded && !m_unloaded && !widgets::windows::confirmProgramEnd()) {
        event->ignore();
        return;
    }
    // Lives to the end of the function, so it covers the closing of the children as well as
    // Form_Unload.
    const widgets::windows::ClosingUnasked closing;
    // subWindowList returns its own list, so closing children does not disturb the loop. Stacking
    // order puts the front window last.
    for (QMdiSubWindow *child : mdiArea->subWindowList(QMdiArea::StackingOrder))
        child->close();
    // Does nothing after a failed start-up, which has already unloaded.
    Form_Unload();
    event->accept();
}

void mdiDRMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so anything below that leads back here returns at once.
    m_unloaded = true;
    // The timers stop before the components are released, so no tick can reach a component that
    // has gone.
    for (QTimer *timer : {Timer1, tmrLabResults, tmrButton, tmrNotice, tmrChkDischarge, tmrLabor,
                          tmrComm, tmrMerlin})
        timer->stop();
    core::AppState &state = core::app();
    releaseComponents(state);
    Agent1->unload(QStringLiteral("merlin"));
    core::UnloadAllForms();
    widgets::windows::unloadAll();
    core::noteWindowUnloaded(this);
    // Released last, so a new copy can claim it only after this one has unloaded its windows. The
    // pointer is null if no guard was created or handed over.
    if (m_singleCopy)
        m_singleCopy->release();
}

} // namespace shell
