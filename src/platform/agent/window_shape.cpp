/*
 * Paints a picture off screen, turns its alpha into a region, and masks a window to such a region.
 */
#include "platform/agent/window_shape.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace agent {

QRegion drawnRegion(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    // Nothing can be painted on an image without pixels, so the result is an empty region.
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(painter);
    painter.end();
    return QRegion(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void shapeWindow(QWidget *window, const QRegion &shape)
{
    window->setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}

} // namespace agent
