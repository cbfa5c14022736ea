#include "platform/agent/balloon_widget.h"

#include "platform/agent/window_shape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace agent {

namespace {

constexpr int padding = 8;
constexpr int tail = 12;
constexpr int maxTextWidth = 220;

} // namespace

BalloonWidget::BalloonWidget(const BalloonStyle &style, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus),
      style(style)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] {
        hide();
        emit finished();
    });
}

QSize BalloonWidget::sizeFor(const QString &text) const
{
    const QRect bounds
        = fontMetrics().boundingRect(QRect(0, 0, maxTextWidth, 10000), Qt::TextWordWrap, text);
    return {bounds.width() + 2 * padding + 1, bounds.height() + 2 * padding + tail + 1};
}

void BalloonWidget::say(const QString &text, const QRect &character)
{
    timer.start(style.milliseconds);
    // Said again while it shows (the repeat and the poll a moment apart): the balloon stays as
    // it is drawn, its time starts again.
    if (isVisible() && text == spoken) {
        place(character);
        return;
    }
    spoken = text;
    resize(sizeFor(text));
    place(character);
    show();
    update();
}

void BalloonWidget::follow(const QRect &character)
{
    if (isVisible())
        place(character);
}

void BalloonWidget::dismiss()
{
    timer.stop();
    hide();
}

void BalloonWidget::place(const QRect &character)
{
    if (fixedOffset) {
        const QPoint at = character.topLeft() + *fixedOffset;
        tailDown = fixedOffset->y() < 0;
        tailX = qBound(tail, character.center().x() - at.x(), qMax(tail, width() - tail));
        move(at);
        shapeWindow(this, drawnRegion(size(), [this](QPainter &p) { paintBalloon(p); }));
        update();
        return;
    }
    // Above the character, centred on it, unless the screen's top is in the way.
    const QScreen *screen = QGuiApplication::screenAt(character.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    int x = character.center().x() - width() / 2;
    int y = character.top() - height();
    tailDown = !area.isValid() || y >= area.top();
    if (!tailDown)
        y = character.bottom() + 1;
    if (area.isValid())
        x = qBound(area.left(), x, qMax(area.left(), area.right() - width()));
    tailX = character.center().x() - x;
    tailX = qBound(tail, tailX, qMax(tail, width() - tail));
    move(x, y);
    // Cut to the box and its tail, whichever side the tail is on now.
    shapeWindow(this, drawnRegion(size(), [this](QPainter &p) { paintBalloon(p); }));
    update();
}

QRect BalloonWidget::textRect() const
{
    const int top = tailDown ? 0 : tail;
    return QRect(padding, top + padding, width() - 2 * padding, height() - tail - 2 * padding);
}

void BalloonWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Whatever was drawn before goes first: without a compositing window manager nothing else
    // clears it, and the new balloon would be drawn over the old one.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintBalloon(p);
}

void BalloonWidget::paintBalloon(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = tailDown ? QRectF(0.5, 0.5, width() - 1, height() - tail - 1)
                                : QRectF(0.5, tail + 0.5, width() - 1, height() - tail - 1);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    const qreal mid = tailX;
    QPolygonF spike;
    if (tailDown)
        spike << QPointF(mid - 6, box.bottom() - 1) << QPointF(mid, height() - 0.5)
              << QPointF(mid + 6, box.bottom() - 1);
    else
        spike << QPointF(mid - 6, box.top() + 1) << QPointF(mid, 0.5)
              << QPointF(mid + 6, box.top() + 1);
    path.addPolygon(spike);
    path = path.simplified();
    p.setPen(QPen(style.border, 1));
    p.setBrush(style.background);
    p.drawPath(path);
    p.setPen(style.text);
    p.drawText(textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, spoken);
}

} // namespace agent
