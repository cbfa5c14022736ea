/*
 * Shows a character as a window cut to its current frame, and runs its animations, speech and
 * mouse handling. play() starts a chain in which showStep() arms a one-shot timer and nextStep()
 * moves on, until the animation loops or animationEnded() chooses between the speak animation and
 * rest. An empty animationName means resting, and the balloon's visibility stands for speaking;
 * these two decide what plays next. Each change of frame goes through updateShape(), so the
 * window's outline follows the picture.
 */
#include "platform/agent/character_widget.h"

#include "platform/agent/balloon_widget.h"
#include "platform/agent/window_shape.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace agent {

namespace {

const QString speakAnimation = QStringLiteral("speak");
constexpr int screenMargin = 24;

} // namespace

CharacterWidget::CharacterWidget(const QString &id, const Character &character, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus),
      characterId(id), data(character), balloon(new BalloonWidget(character.balloon)),
      frameName(character.restFrame)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(character.name.isEmpty() ? id : character.name);
    setFixedSize(character.size);
    setCursor(Qt::PointingHandCursor);
    // Single shot because steps differ in length: showStep() starts the timer anew with each
    // step's own time.
    stepTimer.setSingleShot(true);
    connect(&stepTimer, &QTimer::timeout, this, &CharacterWidget::nextStep);
    connect(balloon, &BalloonWidget::finished, this, &CharacterWidget::speechEnded);
    // Cuts the window to the rest frame before it is first shown.
    updateShape();
}

CharacterWidget::~CharacterWidget()
{
    delete balloon;
}

void CharacterWidget::appear()
{
    if (!placed)
        placeFirstTime();
    show();
}

// Setting `placed` keeps a later appear() from moving the character to its default place. The
// balloon offset is set before move(), as moveEvent() hands the new position on to the balloon. A
// character at (900, 100) with its balloon at (860, 230) gives the offset (-40, 130).
void CharacterWidget::standAt(const Stand &stand)
{
    placed = true;
    balloon->setOffset(stand.balloon.topLeft() - stand.character.topLeft());
    move(stand.character.topLeft());
}

QSize CharacterWidget::balloonSize(const QString &text) const
{
    return balloon->sizeFor(text);
}

QRect CharacterWidget::balloonGeometry() const
{
    return balloon->frameGeometry();
}

void CharacterWidget::disappear()
{
    stop();
    hide();
}

void CharacterWidget::placeFirstTime()
{
    placed = true;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // At the right edge, half-way down: the windows of the station keep their command buttons
    // along the bottom, where a character standing in the corner would cover them.
    const QRect area = screen->availableGeometry();
    // On an area of 1920 by 1040 at the origin, a character of 100 by 120 goes to x = 1919 - 100 -
    // 24 = 1795 and y = 519 - 60 = 459.
    move(area.right() - width() - screenMargin, area.center().y() - height() / 2);
}

bool CharacterWidget::play(const QString &animation)
{
    if (!data.animations.contains(animation))
        return false;
    animationName = animation;
    step = 0;
    showStep();
    return true;
}

// Needs a known animationName and a step within its list; play() and nextStep() see to both before
// calling.
void CharacterWidget::showStep()
{
    const AnimationStep &s = data.animations.value(animationName).steps.at(step);
    frameName = s.frame;
    updateShape();
    update();
    stepTimer.start(s.milliseconds);
}

void CharacterWidget::nextStep()
{
    const Animation &a = data.animations.value(animationName);
    // With three steps the index runs 0, 1, 2; at 3 a looping animation goes back to 0 and any
    // other ends.
    if (++step < a.steps.size()) {
        showStep();
    } else if (a.loop) {
        step = 0;
        showStep();
    } else {
        animationEnded();
    }
}

// Speech may outlast the animation, so the speak animation takes over while the balloon is up. One
// that does not loop is thereby started again each time it ends.
void CharacterWidget::animationEnded()
{
    if (isSpeaking() && data.animations.contains(speakAnimation))
        play(speakAnimation);
    else
        rest();
}

void CharacterWidget::rest()
{
    stepTimer.stop();
    // speak() and animationEnded()'s callers rely on this name to tell what is running; left set,
    // it would keep speak() from starting its animation.
    animationName.clear();
    frameName = data.restFrame;
    updateShape();
    update();
}

void CharacterWidget::speak(const QString &text)
{
    if (!isVisible())
        return;
    balloon->say(text, frameGeometry());
    // A running animation is not cut short; animationEnded() starts the speak animation afterwards
    // if the balloon still shows.
    if (animationName.isEmpty() && data.animations.contains(speakAnimation))
        play(speakAnimation);
}

void CharacterWidget::speechEnded()
{
    // Only the speak animation stops with the balloon; another one plays on to its own end.
    if (animationName == speakAnimation)
        rest();
}

void CharacterWidget::stop()
{
    balloon->dismiss();
    rest();
}

bool CharacterWidget::isSpeaking() const
{
    return balloon->isVisible();
}

QString CharacterWidget::spokenText() const
{
    return balloon->text();
}

// The window is cut to the frame's picture: translucency alone needs a compositing window
// manager, and without one the character would stand on a black square.
void CharacterWidget::updateShape()
{
    // Regions can be kept by frame name because neither the frames nor the fixed window size
    // change after construction. They are drawn with the same antialiasing as paintEvent() uses,
    // so that outline and picture agree.
    auto cached = shapes.constFind(frameName);
    if (cached == shapes.cend()) {
        const Frame frame = data.frames.value(frameName);
        cached = shapes.insert(frameName, drawnRegion(size(), [&frame](QPainter &p) {
                                   p.setRenderHint(QPainter::Antialiasing);
                                   paintFrame(p, frame);
                               }));
    }
    shapeWindow(this, *cached);
}

void CharacterWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintFrame(p, data.frames.value(frameName));
}

void CharacterWidget::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->globalPosition().toPoint();
    pressWindowPos = pos();
    dragging = false;
    event->accept();
}

void CharacterWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint delta = event->globalPosition().toPoint() - pressPos;
    // Until the pointer has gone the drag distance, a press still counts as a click. With a
    // distance of 10, a move by (4, 5) is ignored and one by (6, 5) starts the drag; from then on
    // small distances are followed too.
    if (!dragging && delta.manhattanLength() < QApplication::startDragDistance())
        return;
    dragging = true;
    // Reckoned from the position at the press, not from the last move, so errors do not add up.
    move(pressWindowPos + delta);
}

void CharacterWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The release that ends a drag must not be reported as a click.
    if (dragging) {
        dragging = false;
        return;
    }
    emit clicked(event->button(), event->modifiers(), event->globalPosition().toPoint());
}

void CharacterWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Passes on moves from dragging, standAt() and the first placing alike, so none of them has to
    // tell the balloon itself.
    balloon->follow(frameGeometry());
}

} // namespace agent
