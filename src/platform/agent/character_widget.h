#pragma once

#include "platform/agent/character.h"
#include "platform/agent/stand.h"

#include <QHash>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace agent {

class BalloonWidget;

// One loaded character on screen: a frameless, always-on-top picture that plays the frames of
// its animations, speaks through a balloon and can be dragged about. A click (without a drag)
// is reported through clicked().
class CharacterWidget : public QWidget
{
    Q_OBJECT
public:
    CharacterWidget(const QString &id, const Character &character, QWidget *parent = nullptr);
    ~CharacterWidget() override;

    QString id() const { return characterId; }
    const Character &character() const { return data; }

    // Shows the character; the first time at the right edge of the screen unless it was stood
    // somewhere before.
    void appear();
    // Moves the character to a stand; its balloon opens where the stand says.
    void standAt(const Stand &stand);
    // The size of the balloon for a text (to choose a stand with room for it).
    QSize balloonSize(const QString &text) const;
    QRect balloonGeometry() const; // screen coordinates
    void disappear();
    // Plays a named animation from its start; false (and nothing changes) when it is unknown.
    bool play(const QString &animation);
    // Shows text in the balloon for the character's balloon time; while it shows, the "speak"
    // animation (if the character has one) runs whenever nothing else plays. A hidden character
    // says nothing.
    void speak(const QString &text);
    // Ends the running animation and the balloon; the character rests.
    void stop();

    QString currentFrame() const { return frameName; }
    QString currentAnimation() const { return animationName; } // empty while resting
    bool isSpeaking() const;
    QString spokenText() const;

signals:
    void clicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void showStep();
    void nextStep();
    void animationEnded();
    void rest();
    void speechEnded();
    void placeFirstTime();
    void updateShape();

    QString characterId;
    Character data;
    BalloonWidget *balloon = nullptr; // owned: a top-level window of its own, deleted with us
    QTimer stepTimer;
    QString frameName;
    QString animationName;
    qsizetype step = 0;
    bool placed = false;
    QPoint pressPos; // global
    QPoint pressWindowPos;
    bool dragging = false;
    QHash<QString, QRegion> shapes; // by frame name, made on first showing
};

} // namespace agent
