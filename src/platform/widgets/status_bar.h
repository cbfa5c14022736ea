#pragma once

#include <QDateTime>
#include <QStatusBar>
#include <functional>

class QLabel;
class QTimer;

namespace widgets {

// The status bar of panels. Panels are numbered from 1, as the windows count them. Text panels
// show what code writes; the others keep themselves up to date: Caps Lock and Num Lock state,
// the time of day and the date (fixed forms "h:mm AM" and "M/d/yyyy", never the machine's
// locale).
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    enum PanelStyle { Text, CapsLock, NumLock, Time, Date };
    enum PanelSize { Fixed, Wide, Contents }; // Wide panels share the room left over

    explicit StatusBar(QWidget *parent = nullptr);

    int addPanel(PanelStyle style, const QString &text = QString(), PanelSize size = Fixed,
                 int widthTwips = 1440);
    int panelCount() const { return static_cast<int>(m_panels.size()); }
    PanelStyle panelStyle(int index) const;
    QString panelText(int index) const; // as shown
    void setPanelText(int index, const QString &text); // text panels only
    QString panelToolTip(int index) const;
    void setPanelToolTip(int index, const QString &tip);
    bool panelActive(int index) const; // lock panels: the lock is on
    QLabel *panelLabel(int index) const;

    // Sources of the clock and of the lock states; tests put their own in.
    void setClock(std::function<QDateTime()> clock);
    using LockState = std::function<bool(Qt::Key)>;
    static void setLockState(LockState state); // empty: the state the keyboard was seen in

    void refresh(); // brings the self-updating panels up to date now

private:
    struct Panel
    {
        PanelStyle style;
        QLabel *label;
    };
    const Panel *panelAt(int index) const;
    void refreshPanel(const Panel &panel);
    static bool lockOn(Qt::Key key);

    QList<Panel> m_panels;
    std::function<QDateTime()> m_clock;
    QTimer *m_timer;
};

} // namespace widgets
