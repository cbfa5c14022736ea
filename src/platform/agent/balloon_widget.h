#pragma once

#include "platform/agent/character.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class QPainter;

namespace agent {

// The speech balloon: a frameless, always-on-top box with the spoken text and a tail pointing
// at the character. It hides itself after the character's balloon time.
class BalloonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BalloonWidget(const BalloonStyle &style, QWidget *parent = nullptr);

    // The size the balloon takes for a text.
    QSize sizeFor(const QString &text) const;
    // Where the balloon opens: at this offset from the character's top left corner (below the
    // character when positive), or, with none, above it unless the screen's top is in the way.
    void setOffset(std::optional<QPoint> offset) { fixedOffset = offset; }
    // Shows text next to the character's rectangle (global coordinates).
    void say(const QString &text, const QRect &character);
    // Keeps the balloon beside the character while it is dragged.
    void follow(const QRect &character);
    void dismiss();
    QString text() const { return spoken; }

signals:
    void finished(); // the balloon time ran out

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
    void paintBalloon(QPainter &p) const;
    void place(const QRect &character);

    BalloonStyle style;
    QString spoken;
    bool tailDown = true;
    int tailX = 0; // where the tail meets the box, from the balloon's left edge
    std::optional<QPoint> fixedOffset;
    QTimer timer;
};

} // namespace agent
