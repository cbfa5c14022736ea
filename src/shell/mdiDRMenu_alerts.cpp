// The main window's alert timers: the polls and their buttons, the blink, the alarm sound and
// the assistant character that announces discharge notices.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/guarded.h"
#include "core/user_rights.h"
#include "platform/agent/agent.h"
#include "platform/agent/character_widget.h"
#include "platform/agent/stand.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/window_model.h"
#include "shell/alert_polls.h"
#include "shell/frmClearPatient.h"
#include "shell/frmSplash.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"

#include <QApplication>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace shell {

namespace {

const QString merlinId = QStringLiteral("merlin");
const QString noticeText = QStringLiteral("You have discharge notice.");

constexpr int alertButtonHeight = 585; // twips

// Failed ticks in a row of one poll that make an outage, and one notice: a database locked by
// another workstation's save for a moment costs a tick or two, never a box.
constexpr int outageTicks = 3;

widgets::PictureButton *makeAlertButton(const char *name, int widthTwips, quint32 backColour,
                                        const QString &toolTip)
{
    auto *button = new widgets::PictureButton;
    button->setObjectName(QLatin1String(name));
    button->resize(widgets::twipsToPixels(widthTwips), widgets::twipsToPixels(alertButtonHeight));
    button->setBackColor(widgets::bgr(backColour));
    button->setToolTip(toolTip);
    button->hide();
    return button;
}

QPixmap alertPicture(QStyle::StandardPixmap standard)
{
    return QApplication::style()->standardIcon(standard).pixmap(28, 28);
}

QTimer *makeTimer(QObject *parent, const char *name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

// While the assistant shows, whatever may put a control where he stands stands him again:
// another window in front, the frame or a window restored, moved or resized, a window laid out
// anew (a control shown, hidden, moved or resized). The stand is made once the event loop has
// handled what is pending, so a layout that moves many controls stands him once, where they
// ended up.
class StandWatch : public QObject
{
public:
    StandWatch(mdiDRMenu *menu, QWidget *character)
        : QObject(character), m_menu(menu), m_character(character)
    {
        setObjectName(QStringLiteral("standWatch"));
        m_later.setSingleShot(true);
        m_later.setInterval(0);
        connect(&m_later, &QTimer::timeout, this, [this] {
            if (showing())
                m_menu->StandAssistant();
        });
        character->installEventFilter(this);
    }

    void standLater()
    {
        if (showing())
            m_later.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_character) {
            // Every event of the program is looked at only while he shows.
            if (event->type() == QEvent::Show)
                qApp->installEventFilter(this);
            else if (event->type() == QEvent::Hide)
                qApp->removeEventFilter(this);
            return false;
        }
        switch (event->type()) {
        case QEvent::ApplicationStateChange:
            standLater();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::LayoutRequest:
            if (watched->isWidgetType() && keptClear(static_cast<QWidget *>(watched)))
                standLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool showing() const { return m_character && m_character->isVisible(); }

    // A widget of the frame, of a child or of a dialog: not his own windows (the character and
    // his balloon), nor a menu or a tooltip passing by.
    static bool keptClear(const QWidget *widget)
    {
        const Qt::WindowType type = widget->window()->windowType();
        return type == Qt::Window || type == Qt::Dialog;
    }

    mdiDRMenu *m_menu;
    QPointer<QWidget> m_character;
    QTimer m_later;
};

// The child in front. While the program is not the active one (a box has just closed and the
// frame is not active yet, the frame is minimised) the area has no active child: it is then the
// child last activated that shows. With nothing kept clear he stood over its controls.
QMdiSubWindow *frontChild(const QMdiArea &area)
{
    if (QMdiSubWindow *active = area.activeSubWindow())
        return active;
    const QList<QMdiSubWindow *> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized())
            return *it;
    return nullptr;
}

// The character's watch, made with his first stand (he is loaded after the timers are built).
void watchStand(mdiDRMenu *menu, QWidget *character)
{
    if (character->findChild<QObject *>(QStringLiteral("standWatch"), Qt::FindDirectChildrenOnly))
        return;
    auto *watch = new StandWatch(menu, character);
    const auto standAgain = [watch] {
        watch->standLater();
    };
    QObject::connect(menu->mdiArea, &QMdiArea::subWindowActivated, watch, standAgain);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watch, standAgain);
}

} // namespace

void mdiDRMenu::buildAlertButtons()
{
    cmdCommunication = makeAlertButton(
        "cmdCommunication", 675, 0x00004040,
        QStringLiteral("There are available verified result(s) for printing! Click to view the "
                       "results...."));
    cmdCommunication->setPicture(alertPicture(QStyle::SP_FileDialogInfoView));
    cmdLabor = makeAlertButton("cmdLabor", 675, 0x008080FF,
                               QStringLiteral("There are mothers in labor."));
    cmdLabor->setPicture(alertPicture(QStyle::SP_MessageBoxWarning));
    cmdDischarge
        = makeAlertButton("cmdDischarge", 645, 0x00000080,
                          QStringLiteral("There are available Patient(s) ready to be Discharge!"));
    cmdDischarge->setPicture(alertPicture(QStyle::SP_DialogYesButton));
    cmdLabHasResults
        = makeAlertButton("cmdLabHasResults", 675, 0x00C0C0FF,
                          QStringLiteral("There are available patients to be acknowledged."));
    cmdLabHasResults->setText(QStringLiteral("L"));
    QFont font(QStringLiteral("Arial Black"), 18);
    font.setBold(true);
    font.setUnderline(true);
    cmdLabHasResults->setFont(font);

    Toolbar1->hostWidget(cmdCommunication, 4560);
    Toolbar1->hostWidget(cmdLabor, 5250);
    Toolbar1->hostWidget(cmdDischarge, 5940);
    Toolbar1->hostWidget(cmdLabHasResults, 6600);

    connect(cmdCommunication, &QPushButton::clicked, this, [this] { cmdCommunication_Click(); });
    connect(cmdLabor, &QPushButton::clicked, this, [this] { cmdLabor_Click(); });
    connect(cmdDischarge, &QPushButton::clicked, this, [this] { cmdDischarge_Click(); });
    connect(cmdLabHasResults, &QPushButton::clicked, this, [this] { cmdLabHasResults_Click(); });
}

void mdiDRMenu::placeAlertButtons()
{
    if (!Toolbar1 || !cmdCommunication)
        return;
    // The buttons keep their places relative to each other, to the right of the toolbar's own
    // buttons (whose width depends on the font) and never under them.
    int right = 0;
    for (int i = 1; i <= Toolbar1->buttonCount(); ++i)
        if (QToolButton *b = Toolbar1->button(Toolbar1->buttonKey(i)); b && b->isVisible())
            right = std::max(right, b->geometry().right());
    const int base = std::max(widgets::twipsToPixels(4560), right + 12);
    const int top = std::max(0, (Toolbar1->height() - cmdCommunication->height()) / 2);
    cmdCommunication->move(base, top);
    cmdLabor->move(base + widgets::twipsToPixels(5250 - 4560), top);
    cmdDischarge->move(base + widgets::twipsToPixels(5940 - 4560), top);
    cmdLabHasResults->move(base + widgets::twipsToPixels(6600 - 4560), top);
    if (Picture2)
        Picture2->move(std::max(0, Toolbar1->width() - Picture2->width()), 0);
}

void mdiDRMenu::buildTimers()
{
    // Every timer starts off: the start-up arms them once a connection and a station exist.
    Timer1 = makeTimer(this, "Timer1", 1000);
    // The start's pause is one second as designed, not the up to 5% a coarse timer may move it.
    Timer1->setTimerType(Qt::PreciseTimer);
    tmrLabResults = makeTimer(this, "tmrLabResults", 5000);
    tmrButton = makeTimer(this, "tmrButton", 50);
    tmrNotice = makeTimer(this, "tmrNotice", 15000);
    tmrChkDischarge = makeTimer(this, "tmrChkDischarge", 30000);
    tmrLabor = makeTimer(this, "tmrLabor", 5000);
    tmrComm = makeTimer(this, "tmrComm", 5000);
    tmrMerlin = makeTimer(this, "tmrMerlin", 15000);
    core::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    core::connectGuarded(tmrLabResults, &QTimer::timeout, this, [this] { tmrLabResults_Timer(); });
    core::connectGuarded(tmrButton, &QTimer::timeout, this, [this] { tmrButton_Timer(); });
    core::connectGuarded(tmrNotice, &QTimer::timeout, this, [this] { tmrNotice_Timer(); });
    core::connectGuarded(tmrChkDischarge, &QTimer::timeout, this,
                         [this] { tmrChkDischarge_Timer(); });
    core::connectGuarded(tmrLabor, &QTimer::timeout, this, [this] { tmrLabor_Timer(); });
    core::connectGuarded(tmrComm, &QTimer::timeout, this, [this] { tmrComm_Timer(); });
    core::connectGuarded(tmrMerlin, &QTimer::timeout, this, [this] { AnnounceDischargeNotice(); });
}

// --- start timer -------------------------------------------------------------------------------

void mdiDRMenu::Timer1_Timer()
{
    Timer1->stop();
    widgets::instance<frmSplash>().showModal();
    if (m_unloaded)
        return;
    mnuOpen_Click();
}

// --- polls -------------------------------------------------------------------------------------

void mdiDRMenu::setAlertVisible(QWidget *button, bool visible)
{
    button->setVisible(visible);
}

bool mdiDRMenu::runPoll(PollState &state, const QString &name, QWidget *button,
                        const std::function<void()> &body)
{
    if (state.running || m_unloaded)
        return false;
    state.running = true;
    bool ok = false;
    try {
        body();
        state.failedTicks = 0;
        state.failing = false;
        ok = true;
    } catch (const std::exception &e) {
        reportPollFailure(state, name, button, e);
    }
    state.running = false;
    return ok;
}

void mdiDRMenu::reportPollFailure(PollState &state, const QString &name, QWidget *button,
                                  const std::exception &error)
{
    const QString description = QString::fromUtf8(error.what());
    const QString context = QStringLiteral("Alert poll (%1)").arg(name);
    // Another workstation's save holds the database for a moment: the tick is skipped and
    // changes nothing on the screen. Only a failure that lasts is an outage.
    if (++state.failedTicks < outageTicks) {
        core::writeErrorLog(context, QStringLiteral("Tick skipped: ") + description);
        return;
    }
    // An error is never an alert.
    if (button)
        setAlertVisible(button, false);
    const bool alreadyReported = state.failing || m_labPoll.failing || m_dischargePoll.failing
        || m_laborPoll.failing || m_commPoll.failing || m_noticePoll.failing;
    state.failing = true;
    if (!alreadyReported) {
        core::ShowError(error); // one box per outage; the polls go on meanwhile
        return;
    }
    core::writeErrorLog(context, description);
    StbEr->setToolTip(QStringLiteral("%1 check failed: %2").arg(name, description));
}

void mdiDRMenu::tmrLabResults_Timer()
{
    runPoll(m_labPoll, QStringLiteral("Laboratory results"), cmdLabHasResults, [this] {
        const core::AppState &state = core::app();
        if (hasLabResults(core::db(), state.StationCode)) {
            setAlertVisible(cmdLabHasResults, true);
            tmrLabResults->start();
            tmrButton->start();
            if (playSound)
                playSound(sys::programFile(QStringLiteral("alarm-sound-37886.mp3")));
        } else {
            setAlertVisible(cmdLabHasResults, false);
        }
    });
}

void mdiDRMenu::tmrChkDischarge_Timer()
{
    runPoll(m_dischargePoll, QStringLiteral("Discharge"), cmdDischarge, [this] {
        if (hasPatientsForDischarge(core::db(), core::app().StationCode)) {
            setAlertVisible(cmdDischarge, true);
            tmrButton->start();
        } else {
            setAlertVisible(cmdDischarge, false);
        }
    });
}

void mdiDRMenu::tmrLabor_Timer()
{
    runPoll(m_laborPoll, QStringLiteral("Labor"), cmdLabor, [this] {
        if (hasMothersInLabor(core::db())) {
            setAlertVisible(cmdLabor, true);
            tmrButton->start();
        } else {
            setAlertVisible(cmdLabor, false);
            if (!cmdCommunication->isVisibleTo(Toolbar1))
                tmrButton->stop();
        }
    });
}

void mdiDRMenu::tmrComm_Timer()
{
    runPoll(m_commPoll, QStringLiteral("Verified results"), cmdCommunication, [this] {
        if (hasResultsToPrint(core::db(), core::app().StationCode)) {
            setAlertVisible(cmdCommunication, true);
            tmrButton->start();
        } else {
            setAlertVisible(cmdCommunication, false);
            if (!cmdLabor->isVisibleTo(Toolbar1))
                tmrButton->stop();
        }
    });
}

void mdiDRMenu::tmrButton_Timer()
{
    const std::pair<widgets::PictureButton *, BlinkButton> blinking[]
        = {{cmdCommunication, BlinkButton::Communication},
           {cmdLabor, BlinkButton::Labor},
           {cmdLabHasResults, BlinkButton::LabHasResults}};
    for (const auto &[button, kind] : blinking)
        if (button->isVisibleTo(Toolbar1))
            button->setBackColor(blinkColour(kind, m_blinkPhase));
    m_blinkPhase = (m_blinkPhase + 1) % blinkPhases;
}

void mdiDRMenu::tmrNotice_Timer()
{
    tmrNotice->stop();
    runPoll(m_noticePoll, QStringLiteral("Discharge notices"), nullptr, [this] {
        if (dischargeNoticeCount(core::db()) > 0) {
            tmrMerlin->stop();
            AnnounceDischargeNotice();
            tmrMerlin->start();
        } else {
            tmrMerlin->stop();
            Agent1->stop(QStringLiteral("merlin"));
            Agent1->hide(QStringLiteral("merlin"));
        }
    });
    // Re-armed in every case, so notices come back when the database does.
    if (!m_unloaded)
        tmrNotice->start();
}

void mdiDRMenu::AnnounceDischargeNotice()
{
    if (!StandAssistant())
        return; // he covers nothing; the next announcement tries again
    Agent1->show(merlinId);
    Agent1->play(merlinId, QStringLiteral("announce"));
    Agent1->speak(merlinId, noticeText);
}

bool mdiDRMenu::StandAssistant()
{
    agent::CharacterWidget *merlin = Agent1->character(merlinId);
    if (!merlin)
        return false;
    watchStand(this, merlin);
    QList<QRect> keepClear;
    if (QMdiSubWindow *child = frontChild(*mdiArea); child && child->widget())
        keepClear = agent::shownParts(child->widget());
    // A dialog or a window of its own in front is kept clear as a whole.
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top != this && top->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            keepClear << top->frameGeometry();
    }
    const QWidget *area = mdiArea->viewport();
    const QRect frame(area->mapToGlobal(QPoint(0, 0)), area->size());
    const std::optional<agent::Stand> stand
        = agent::freeCorner(frame, merlin->size(), merlin->balloonSize(noticeText), keepClear);
    if (!stand) {
        Agent1->stop(merlinId);
        Agent1->hide(merlinId);
        return false;
    }
    merlin->standAt(*stand);
    return true;
}

// --- alert buttons -----------------------------------------------------------------------------

void mdiDRMenu::cmdLabHasResults_Click()
{
    tmrLabResults->stop();
    if (hooks().showLabResultRelease)
        hooks().showLabResultRelease();
    tmrLabResults->start();
    tmrLabResults_Timer();
}

void mdiDRMenu::cmdDischarge_Click()
{
    if (!core::HasUserRight(QStringLiteral("4"))) {
        widgets::msgBox(QStringLiteral("Sorry, you have no user rights to discharge patients."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (hooks().showDischargeComm)
        hooks().showDischargeComm();
    tmrChkDischarge->start();
    tmrChkDischarge_Timer();
}

void mdiDRMenu::cmdLabor_Click()
{
    if (hooks().showLaborComm)
        hooks().showLaborComm();
}

void mdiDRMenu::cmdCommunication_Click()
{
    tmrButton->stop();
    tmrComm->stop();
    try {
        if (hooks().showAutoPrint)
            hooks().showAutoPrint();
    } catch (const std::exception &e) {
        core::writeErrorLog(QStringLiteral("Verified results window"), QString::fromUtf8(e.what()));
    }
    tmrButton->start();
    tmrComm->start();
    tmrComm_Timer();
}

void mdiDRMenu::ShowDischargeNoticeList()
{
    tmrNotice->stop();
    tmrMerlin->stop();
    Agent1->stop(QStringLiteral("merlin"));
    Agent1->hide(QStringLiteral("merlin"));
    DischargeNoticePick pick;
    if (hooks().showDischargeNotice)
        pick = hooks().showDischargeNotice();
    if (pick.Valid && !m_unloaded) {
        frmClearPatient &clear = widgets::instance<frmClearPatient>();
        clear.IDNum = pick.IDNum;
        clear.showModal();
    }
    if (!m_unloaded)
        tmrNotice_Timer();
}

void mdiDRMenu::Agent1_Click(const QString &characterId)
{
    if (characterId == QLatin1String("merlin"))
        ShowDischargeNoticeList();
}

} // namespace shell
