/*
 * Builds tool buttons and finds them again by key. addButton() files each button under its key,
 * together with the action addWidget() returns for it, and appends the key to the list that gives
 * the buttons their order. Clicks on buttons and menu entries come back as signals carrying those
 * keys. The image list has to be set before buttons are added, as pictures are looked up only
 * then.
 */
#include "platform/widgets/tool_bar.h"

#include "platform/widgets/image_list.h"

#include <QMenu>
#include <QToolButton>

namespace widgets {

ToolBar::ToolBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int ToolBar::addButton(const QString &key, const QString &caption, const QString &imageKey,
                       const QString &toolTip, ButtonStyle style)
{
    if (m_buttons.contains(key))
        return 0;
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setToolButtonStyle(toolButtonStyle());
    button->setAutoRaise(true);
    if (m_images && m_images->contains(imageKey)) {
        button->setIcon(QIcon(m_images->picture(imageKey)));
        button->setIconSize(m_images->imageSize());
    }
    if (style == DropDown) {
        button->setMenu(new QMenu(button));
        // Only the arrow opens the menu; the rest of the button still emits buttonClick.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(button, &QToolButton::clicked, this, [this, key] { emit buttonClick(key); });
    m_buttons.insert(key, {button, addWidget(button)});
    m_order.append(key);
    return buttonCount();
}

bool ToolBar::addButtonMenu(const QString &buttonKey, const QString &entryKey, const QString &text)
{
    QToolButton *owner = button(buttonKey);
    // Only DropDown buttons have a menu, so a plain button is refused like an unknown key.
    if (!owner || !owner->menu())
        return false;
    QAction *entry = owner->menu()->addAction(text);
    connect(entry, &QAction::triggered, this,
            [this, buttonKey, entryKey] { emit buttonMenuClick(buttonKey, entryKey); });
    return true;
}

QString ToolBar::buttonKey(int index) const
{
    return index >= 1 && index <= buttonCount() ? m_order.at(index - 1) : QString();
}

QToolButton *ToolBar::button(const QString &key) const
{
    // An unknown key yields a default Button, hence null.
    return m_buttons.value(key).button;
}

bool ToolBar::buttonVisible(const QString &key) const
{
    const Button found = m_buttons.value(key);
    return found.action && found.action->isVisible();
}

void ToolBar::setButtonVisible(const QString &key, bool visible)
{
    // Goes through the action because the toolbar's layout shows and hides its widgets by it.
    if (QAction *action = m_buttons.value(key).action)
        action->setVisible(visible);
}

bool ToolBar::buttonEnabled(const QString &key) const
{
    const Button found = m_buttons.value(key);
    // Also false while the whole toolbar is disabled.
    return found.button && found.button->isEnabled();
}

void ToolBar::setButtonEnabled(const QString &key, bool enabled)
{
    if (QToolButton *found = button(key))
        found->setEnabled(enabled);
}

void ToolBar::hostWidget(QWidget *widget, int leftTwips, int topTwips)
{
    // A plain child, not an item of the toolbar's layout, so it stays where it is put. A widget
    // hidden on purpose stays hidden (alert buttons show only when their poll finds rows).
    const bool hiddenOnPurpose = widget->testAttribute(Qt::WA_WState_ExplicitShowHide)
        && widget->testAttribute(Qt::WA_WState_Hidden);
    // Reparenting hides the widget, so its state is read before this.
    widget->setParent(this);
    widget->setVisible(!hiddenOnPurpose);
    // 15 twips make a pixel: 310 gives 20, the remainder dropped.
    widget->move(leftTwips / 15, topTwips / 15);
    widget->raise();
    // The layout does not count this child; the height only ever grows.
    setMinimumHeight(std::max(minimumHeight(), widget->y() + widget->height()));
}

} // namespace widgets
