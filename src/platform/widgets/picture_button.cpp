/*
 * Shows a picture on a push button, with an optional second one for the disabled state. Both
 * setters rebuild the whole icon from the stored pictures, so they can be called in either order.
 */
#include "platform/widgets/picture_button.h"

namespace widgets {

PictureButton::PictureButton(QWidget *parent) : QPushButton(parent) { }

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    applyIcon();
}

void PictureButton::setDisabledPicture(const QPixmap &picture)
{
    m_disabledPicture = picture;
    applyIcon();
}

void PictureButton::applyIcon()
{
    QIcon icon(m_picture);
    // Without a disabled picture, Qt derives a greyed one from the normal picture.
    if (!m_disabledPicture.isNull())
        icon.addPixmap(m_disabledPicture, QIcon::Disabled);
    setIcon(icon);
    if (!m_picture.isNull())
        setIconSize(m_picture.size());
}

void PictureButton::setBackColor(const QColor &color)
{
    m_backColor = color;
    // A style sheet, since most styles draw push buttons without the palette's button colour.
    setStyleSheet(color.isValid()
                      ? QStringLiteral("QPushButton { background-color: %1; }").arg(color.name())
                      : QString());
}

} // namespace widgets
