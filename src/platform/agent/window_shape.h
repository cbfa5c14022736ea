#pragma once

#include <QRegion>
#include <QSize>
#include <functional>

class QPainter;
class QWidget;

namespace agent {

// The part of a picture of `size` where `paint` draws something (half opaque or more).
QRegion drawnRegion(const QSize &size, const std::function<void(QPainter &)> &paint);

// Cuts a frameless window to `shape`, so it shows without a compositing window manager instead
// of on a black square. A shape with nothing drawn keeps one pixel, as an empty mask would
// show the whole window.
void shapeWindow(QWidget *window, const QRegion &shape);

} // namespace agent
