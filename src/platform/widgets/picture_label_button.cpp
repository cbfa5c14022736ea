/*
 * Draws a caption over a picture and reports clicks and mouse moves as signals. The picture on
 * screen is m_picture; m_normal and m_hover are only stored until the mouse handlers or their
 * setters copy one of them into it through setPicture, which repaints. With AutoHover off that
 * copying stops on enter and leave, while m_hovered is still tracked.
 */
#include "platform/widgets/picture_label_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace widgets {

PictureLabelButton::PictureLabelButton(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    // Without tracking Qt sends move events only while a button is held, and mouseMove would stay
    // silent on a plain hover.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureLabelButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void PictureLabelButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureLabelButton::setNormalPicture(const QPixmap &picture)
{
    m_normal = picture;
    // While the mouse is over the label the new picture is only stored; with AutoHover on,
    // leaveEvent puts it up.
    if (!m_hovered)
        setPicture(picture);
}

void PictureLabelButton::setHoverPicture(const QPixmap &picture)
{
    m_hover = picture;
    if (m_hovered && m_autoHover)
        setPicture(picture);
}

QSize PictureLabelButton::sizeHint() const
{
    // The larger width and the larger height win separately: a 60x16 caption grows to 76x24, and a
    // 100x20 picture then makes the hint 100x24.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, m_caption) + QSize(16, 8);
    return text.expandedTo(m_picture.size());
}

void PictureLabelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture is stretched to the whole widget and goes first, since the caption has to lie on
    // top of it.
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    painter.setPen(captionColour());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
}

QColor PictureLabelButton::captionColour() const
{
    const QColor text = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::WindowText);
    if (m_picture.isNull() || !isEnabled())
        return text;
    // Over a dark picture (the dark blue of a button band) the caption is white, over a light
    // one (its yellow hover) black: never dark on dark.
    const QColor behind = m_picture.toImage()
                              .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .pixelColor(0, 0);
    // Smooth scaling to one pixel averages the picture. A uniform (0,0,128) has lightness 0.25 and
    // gets white, a uniform (255,255,128) has 0.75 and gets black.
    return behind.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

void PictureLabelButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    if (m_autoHover && isEnabled())
        setPicture(m_hover);
}

void PictureLabelButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    // Unlike enterEvent this does not ask for isEnabled(), so a label disabled while hovered still
    // loses its hover picture.
    if (m_autoHover)
        setPicture(m_normal);
}

void PictureLabelButton::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    emit mouseMove();
}

void PictureLabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press, wherever the mouse is by then;
    // dragging off the label before letting go therefore cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit click();
}

} // namespace widgets
