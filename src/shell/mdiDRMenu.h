#pragma once

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <functional>
#include <future>
#include <memory>

class QLabel;
class QMenu;
class QTimer;

namespace agent {
class Agent;
}

namespace sys {
class SingleCopyGuard;
}

namespace widgets {
class ImageList;
class PictureButton;
class StatusBar;
class ToolBar;
} // namespace widgets

namespace components::Orvanta_User {
class clsCurrentuser;
}

namespace shell {

// The frame's client area: the frame's back colour with the background picture centred on it.
class DRMdiArea : public QMdiArea
{
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;
    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// The program's main window: the MDI frame with the station's menus, the toolbar with its
// alert buttons, the status bar, the alert timers and the assistant character. Its load is the
// program's start-up and its unload the shutdown.
class mdiDRMenu : public QMainWindow
{
    Q_OBJECT
public:
    explicit mdiDRMenu(QWidget *parent = nullptr);
    ~mdiDRMenu() override;

    // --- seams of the start-up (main() and tests may replace them) ---
    // Whether this is the only copy running; the default holds a per-user lock for the run.
    std::function<bool()> acquireSingleCopy;
    // The per-user lock main() took before it began opening the data folder: the default check
    // above asks this one instead of taking its own, and releases it at the unload.
    void holdSingleCopy(std::unique_ptr<sys::SingleCopyGuard> guard);
    // Called with the login component before its sign-in (tests hand it their connection).
    std::function<void(components::Orvanta_User::clsCurrentuser &)> beforeSignIn;
    // Plays a sound file without waiting.
    std::function<void(const QString &file)> playSound;

    // The start-up. False when it ended the program (the window is then closed).
    bool Form_Load();
    bool isLoaded() const { return m_loaded; }
    bool LoadAgentCharacter();
    bool LoadBackgroundPicture();

    // The window's caption and the version it carries ("1.0.0").
    static QString versionText();

    // --- menu entries, by their names ("mnuMICU") ---
    QAction *entry(const QString &name) const;
    // An entry's own state; it is shown enabled only when its window is also there to open.
    bool entryEnabled(const QString &name) const;
    void setEntryEnabled(const QString &name, bool enabled);
    // Re-applies the enabled states (after a subsystem has set its window hooks).
    void refreshEntries();
    // Captions of the visible entries of a menu ("mnuFile"), in order.
    QStringList visibleCaptions(const QString &menuName) const;
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    // --- patient-bound entries, as the patient list and the receivable update report ---
    void patientSelected();
    void patientListClosed();
    void receivableOpened();
    // A patient picked in the receivable update's search, also after a list row was clicked.
    void receivablePatientPicked();
    void receivableSearchClosed();
    void followCurrentPatient();

    // --- controls ---
    DRMdiArea *mdiArea = nullptr;
    widgets::StatusBar *StbEr = nullptr;
    widgets::ToolBar *Toolbar1 = nullptr;
    widgets::ImageList *ImageList1 = nullptr;
    QWidget *Picture2 = nullptr;
    QLabel *lblCS[2] = {};
    widgets::PictureButton *cmdCommunication = nullptr;
    widgets::PictureButton *cmdLabor = nullptr;
    widgets::PictureButton *cmdDischarge = nullptr;
    widgets::PictureButton *cmdLabHasResults = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *tmrLabResults = nullptr;
    QTimer *tmrButton = nullptr;
    QTimer *tmrNotice = nullptr;
    QTimer *tmrChkDischarge = nullptr;
    QTimer *tmrLabor = nullptr;
    QTimer *tmrComm = nullptr;
    QTimer *tmrMerlin = nullptr;
    agent::Agent *Agent1 = nullptr;

    // --- timers and alerts ---
    void Timer1_Timer();
    void tmrLabResults_Timer();
    void tmrChkDischarge_Timer();
    void tmrLabor_Timer();
    void tmrComm_Timer();
    void tmrButton_Timer();
    void tmrNotice_Timer();
    void AnnounceDischargeNotice();
    // Stands the assistant in a corner of the child area where neither he nor his balloon
    // covers a control of the windows in front; false, and he is hidden, when no corner is free.
    bool StandAssistant();
    int blinkPhase() const { return m_blinkPhase; }

    void cmdLabHasResults_Click();
    void cmdDischarge_Click();
    void cmdLabor_Click();
    void cmdCommunication_Click();
    void ShowDischargeNoticeList();
    void Agent1_Click(const QString &characterId);

    // --- menu handlers ---
    void mnuOpen_Click();
    void mnuUser_Click();
    void mnuRUpdate_Click();
    // Charge Slip Setting: a validated user holding right "20" opens the counter dialog.
    void mnuChargeSlip_Click();
    // Assessment Entry (kept hidden): a user holding right "9" opens the walk-in assessments.
    void mnuAssessment_Click();
    void mnuPatientIndex_Click(int mode);
    void mnuInfo_Click();
    void BuildPackages_Click();
    void mnuExitApps_Click();
    void Form_Activate();

    // Panel 8's text for a server name under the current setup switches.
    static QString serverPanelText(const QString &serverName);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct PollState
    {
        bool running = false; // a tick of this poll is under way (a modal box nests the loop)
        int failedTicks = 0; // ticks failed in a row
        bool failing = false; // an outage: failed outageTicks in a row, not succeeded since
    };

    void buildControls();
    void buildMenus();
    void buildToolBar();
    void buildAlertButtons();
    void buildTimers();
    QAction *addEntry(QMenu *under, const QString &name, const QString &caption,
                      bool hidden = false, bool disabled = false);
    QMenu *addSubMenu(QMenu *under, const QString &name, const QString &caption,
                      bool hidden = false, bool disabled = false);
    bool entryAvailable(const QString &name) const;
    void fillWindowMenu();
    void placeAlertButtons();

    bool startupChecks(components::Orvanta_User::clsCurrentuser *&user);
    bool readServerAndSettings();
    void fillStatusBar(const components::Orvanta_User::clsCurrentuser &user);
    void applySiteAndSwitchRules();
    bool setUpComponents();
    void armTimers();
    void failStartup(const QString &text);
    void Form_Unload();

    bool runPoll(PollState &state, const QString &name, QWidget *button,
                 const std::function<void()> &body);
    void reportPollFailure(PollState &state, const QString &name, QWidget *button,
                           const std::exception &error);
    void setAlertVisible(QWidget *button, bool visible);

    std::unique_ptr<sys::SingleCopyGuard> m_singleCopy;
    // The background picture, decoded on a worker thread while the user signs in.
    std::future<QImage> m_backgroundDecode;
    QHash<QString, QAction *> m_entries;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, bool> m_entryState;
    bool m_loaded = false;
    bool m_unloaded = false;
    int m_blinkPhase = 0;
    PollState m_labPoll;
    PollState m_dischargePoll;
    PollState m_laborPoll;
    PollState m_commPoll;
    PollState m_noticePoll;
};

// The main window of the process (nullptr before it exists and after it is gone).
mdiDRMenu *mainWindow();

} // namespace shell
