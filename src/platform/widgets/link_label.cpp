/*
 * Turns a plain label into a link. Mouse and enable events feed one hover state, shown as an
 * underline, and a left release inside the enabled label emits click.
 */
#include "platform/widgets/link_label.h"

#include <QMouseEvent>

namespace widgets {

LinkLabel::LinkLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
    applyColour();
}

void LinkLabel::applyColour()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    setPalette(colours);
}

void LinkLabel::setHovered(bool hovered)
{
    m_hovered = hovered;
    QFont shown = font();
    shown.setUnderline(hovered);
    setFont(shown);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (isEnabled())
        setHovered(true);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    setHovered(false);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The label that took the press also gets the release, even with the pointer elsewhere, so
    // dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && isEnabled()
        && rect().contains(event->position().toPoint()))
        emit click();
}

void LinkLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A label disabled under the mouse would otherwise stay underlined until the mouse left.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setHovered(false);
}

} // namespace widgets
