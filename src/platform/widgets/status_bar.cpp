/*
 * Shows labels as numbered panels and rewrites those for the time, date and lock keys once a
 * second. The timer calls refresh, which passes each panel to refreshPanel; that reads the bar's
 * own clock or asks lockOn. Lock states come from a replaceable source or, when that is empty,
 * from an application-wide event filter that follows key presses. Both are shared by all bars,
 * whereas the clock belongs to one.
 */
#include "platform/widgets/status_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace widgets {

namespace {

// Qt has no portable way to ask for the lock keys' state, so the state is followed from the
// lock keys pressed while the program runs (both taken as off at start).
class LockKeyWatcher : public QObject
{
public:
    bool capsLock = false;
    bool numLock = false;

    // Creates the filter on first use and hands it to the application object, so both callers test
    // qApp before coming here.
    static LockKeyWatcher &instance()
    {
        static LockKeyWatcher *watcher = [] {
            auto *created = new LockKeyWatcher;
            created->setParent(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *watcher;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key press reaches the filter once per object on its way; the window sees each once.
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Holding the key down sends repeated presses, which would flip the state back and
            // forth.
            if (!key->isAutoRepeat() && key->key() == Qt::Key_CapsLock)
                capsLock = !capsLock;
            if (!key->isAutoRepeat() && key->key() == Qt::Key_NumLock)
                numLock = !numLock;
        }
        return false;
    }
};

StatusBar::LockState &lockStateSource()
{
    static StatusBar::LockState source;
    return source;
}

} // namespace

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent), m_timer(new QTimer(this))
{
    setSizeGripEnabled(false);
    m_clock = [] {
        return QDateTime::currentDateTime();
    };
    // Started with the bar, not with the first lock panel, so that lock keys pressed in between
    // are counted.
    if (qApp)
        LockKeyWatcher::instance();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &StatusBar::refresh);
    m_timer->start();
}

// Returns the new panel's number, which equals the count because panels are only appended. Widths
// come in twips, 15 to the pixel: 1440 gives 96, and anything under 15 still gives 1. A Contents
// panel gets no set width. The given text is used for Text panels alone.
int StatusBar::addPanel(PanelStyle style, const QString &text, PanelSize size, int widthTwips)
{
    auto *label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    if (size == Fixed)
        label->setFixedWidth(std::max(1, widthTwips / 15));
    else if (size == Wide)
        label->setMinimumWidth(std::max(1, widthTwips / 15));
    addPermanentWidget(label, size == Wide ? 1 : 0);
    m_panels.append({style, label});
    if (style == Text)
        label->setText(text);
    refreshPanel(m_panels.last());
    return panelCount();
}

// Turns a number counted from 1 into a list entry, null when out of range. The pointer leads into
// m_panels, so do not hold it across addPanel, which may move the entries.
const StatusBar::Panel *StatusBar::panelAt(int index) const
{
    if (index < 1 || index > panelCount())
        return nullptr;
    return &m_panels.at(index - 1);
}

StatusBar::PanelStyle StatusBar::panelStyle(int index) const
{
    const Panel *panel = panelAt(index);
    return panel ? panel->style : Text;
}

QString StatusBar::panelText(int index) const
{
    const Panel *panel = panelAt(index);
    return panel ? panel->label->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    const Panel *panel = panelAt(index);
    if (panel && panel->style == Text)
        panel->label->setText(text);
}

QString StatusBar::panelToolTip(int index) const
{
    const Panel *panel = panelAt(index);
    return panel ? panel->label->toolTip() : QString();
}

void StatusBar::setPanelToolTip(int index, const QString &tip)
{
    if (const Panel *panel = panelAt(index))
        panel->label->setToolTip(tip);
}

bool StatusBar::panelActive(int index) const
{
    const Panel *panel = panelAt(index);
    if (!panel)
        return false;
    if (panel->style == CapsLock)
        return lockOn(Qt::Key_CapsLock);
    if (panel->style == NumLock)
        return lockOn(Qt::Key_NumLock);
    return true;
}

QLabel *StatusBar::panelLabel(int index) const
{
    const Panel *panel = panelAt(index);
    return panel ? panel->label : nullptr;
}

void StatusBar::setClock(std::function<QDateTime()> clock)
{
    // An empty function brings back the system clock, so refreshPanel can call m_clock without a
    // test.
    m_clock = clock ? std::move(clock) : [] {
        return QDateTime::currentDateTime();
    };
    refresh();
}

void StatusBar::setLockState(LockState state)
{
    // No bar is redrawn here; lock panels follow at their next refresh.
    lockStateSource() = std::move(state);
}

bool StatusBar::lockOn(Qt::Key key)
{
    if (lockStateSource())
        return lockStateSource()(key);
    if (!qApp)
        return false;
    const LockKeyWatcher &watcher = LockKeyWatcher::instance();
    // Any key but Caps Lock gets the Num Lock state; the callers here pass just those two.
    return key == Qt::Key_CapsLock ? watcher.capsLock : watcher.numLock;
}

void StatusBar::refresh()
{
    for (const Panel &panel : std::as_const(m_panels))
        refreshPanel(panel);
}

void StatusBar::refreshPanel(const Panel &panel)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    switch (panel.style) {
    case Text:
        return;
    case CapsLock:
    case NumLock: {
        const bool on = lockOn(panel.style == CapsLock ? Qt::Key_CapsLock : Qt::Key_NumLock);
        panel.label->setText(panel.style == CapsLock ? QStringLiteral("CAPS")
                                                     : QStringLiteral("NUM"));
        // The original greys the panel's text while the lock is off.
        panel.label->setEnabled(on);
        return;
    }
    case Time:
        panel.label->setText(english.toString(m_clock().time(), QStringLiteral("h:mm AP")));
        return;
    case Date:
        panel.label->setText(english.toString(m_clock().date(), QStringLiteral("M/d/yyyy")));
        return;
    }
}

} // namespace widgets
