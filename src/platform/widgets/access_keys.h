#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace widgets {

// The access key (Alt+letter) of a control inside `root`: the first visible, enabled button whose
// caption marks that letter, or tab whose caption does. Returns what pressing it does (a click or
// a tab switch), or an empty function when no control of `root` has the key.
std::function<void()> accessKeyAction(QWidget *root, const QKeyEvent &key);

// Gives an MDI child's own access keys the first say. The main menu bar takes Alt+letter too,
// even for its hidden entries, and Qt only moves the focus between two owners of one key; so
// in the workspace Alt+B ("Back to Patient List") would do nothing at all. When the child has a
// control with the key, the key is claimed before the menu sees it, and the key press that
// follows (sent to the control with the focus) is taken here and clicks that control.
class AccessKeyRouter : public QObject
{
public:
    explicit AccessKeyRouter(QWidget *root);

    // Called with a ShortcutOverride event that reached the root; true when it was claimed.
    bool claim(QKeyEvent *override);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_root;
    QPointer<QWidget> m_watched;
    int m_key = 0;
    std::function<void()> m_action;
};

} // namespace widgets
