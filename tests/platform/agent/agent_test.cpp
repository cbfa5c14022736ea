/*
 * Drives agent::Agent from the outside, loading characters from files, showing, playing, speaking,
 * hiding and unloading them by id, and reads the result off the CharacterWidget behind each id.
 * Characters come either from the Merlin asset or from a small JSON text that smallCharacter()
 * builds and write() puts in the fixture's temporary folder. A character has to be loaded before
 * its widget can be fetched, and shown before it will speak. Tests that depend on timers wait with
 * testsupport::waitUntil. Corner placement is tested by itself through agent::freeCorner, which
 * needs no widget, and then once with a real character standing where it says.
 */
#include "platform/agent/agent.h"
#include "platform/agent/balloon_widget.h"
#include "platform/agent/character_widget.h"
#include "platform/agent/stand.h"
#include "support/build_paths.h"
#include "support/waiting.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One id holds one character at a time, so the tests load this file under the id "merlin" and
// small characters under ids of their own.
const QString merlinFile = testsupport::sourcePath("/assets/merlin.acs");
const QString notice = QStringLiteral("You have discharge notice.");

// A small character of our own format; pieces can be swapped in to spoil it.
QByteArray smallCharacter(const QString &frames = {}, const QString &animations = {},
                          const QString &extra = {})
{
    // An empty argument means the stock frames. A replacement is the inside of the JSON object,
    // without its braces, and should still define "rest" and each frame the animations name,
    // unless the missing frame is the point of the case.
    const QString f = frames.isEmpty()
        ? QStringLiteral(R"("rest": [{"type": "rect", "rect": [0, 0, 40, 40], "fill": "#ff0000"}],
                          "wave": [{"type": "use", "layer": "dot"}])")
        : frames;
    // Each step pairs a frame name with a number. "announce" runs through once and ends, while
    // "speak" loops until something else ends it, so tests can tell an animation that finishes
    // from one that is stopped.
    const QString a = animations.isEmpty()
        ? QStringLiteral(R"("announce": {"steps": [["wave", 30], ["rest", 30]]},
                          "speak": {"loop": true, "steps": [["wave", 40], ["rest", 40]]})")
        : animations;
    // The pieces are numbered by argument, not by place: %3 stands first in the text. It sits
    // between two members, so a non-empty extra must end with its own comma. Passing all three to
    // a single arg() fills them in one pass, so a percent sign inside one piece is not taken for a
    // place marker.
    return QStringLiteral(R"({"format": "orvanta-character", "version": 1, "name": "Dot",
        "width": 40, "height": 40, "rest": "rest", %3
        "balloon": {"milliseconds": 500},
        "layers": {"dot": [{"type": "ellipse", "rect": [10, 10, 20, 20], "fill": "#00ff00"}]},
        "frames": {%1}, "animations": {%2}})")
        .arg(f, a, extra)
        .toUtf8();
}

// Each test gets a new fixture, so no id is loaded at its start. Members are destroyed in reverse
// order: control goes first with its characters, then dir removes the files they were loaded from.
class AgentTest : public ::testing::Test
{
protected:
    // Writes the content and returns the full path, ready for load(). With the default name a
    // second call replaces the first file, since WriteOnly truncates.
    QString write(const QByteArray &content, const QString &name = QStringLiteral("c.acs"))
    {
        QFile file(dir.filePath(name));
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The QFile closes as it leaves scope, so the content is flushed to disk before the caller
        // passes the path on to load().
        return file.fileName();
    }

    QTemporaryDir dir;
    agent::Agent control;
};

TEST_F(AgentTest, MerlinLoadsShowsAnnouncesAndHides)
{
    // Fatal on failure, like the null check below, since everything after it works through the
    // widget.
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")))
        << control.lastError().toStdString();
    agent::CharacterWidget *merlin = control.character(QStringLiteral("merlin"));
    ASSERT_NE(merlin, nullptr);
    EXPECT_FALSE(merlin->isVisible()); // hidden until the first announcement
    EXPECT_TRUE(merlin->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(merlin->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Position is checked only after show(), so the expected place is the one a character gets
    // when nobody has called standAt().
    control.show(QStringLiteral("merlin"));
    EXPECT_TRUE(control.play(QStringLiteral("merlin"), QStringLiteral("announce")));
    control.speak(QStringLiteral("merlin"), notice);
    EXPECT_TRUE(merlin->isVisible());
    // First seen at the right edge, half-way down, clear of the bottom corner's buttons.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the area, not the one after it. On a screen 800
    // wide it is 799, so x + width must be 775: the character ends at column 774 and 25 columns
    // stay free.
    EXPECT_EQ(merlin->x() + merlin->width(), area.right() - 24);
    // center() works in whole pixels and rounds, so a character and a screen whose heights differ
    // in parity may be one pixel apart and still count as centred.
    EXPECT_LE(std::abs(merlin->frameGeometry().center().y() - area.center().y()), 1);
    // speak() came after play() but must not cut the gesture short. The balloon is up at once,
    // while the "speak" animation waits until "announce" has ended.
    EXPECT_EQ(merlin->currentAnimation(), QStringLiteral("announce"));
    EXPECT_TRUE(merlin->isSpeaking());
    EXPECT_EQ(merlin->spokenText(), notice);

    // Once the gesture is over he keeps talking while the balloon shows.
    EXPECT_TRUE(testsupport::waitUntil([&] { return merlin->currentAnimation() == "speak"; }));
    EXPECT_TRUE(merlin->isSpeaking());

    // stop() ends both the talking and the animation and goes back to the rest frame, but leaves
    // the character on screen; taking it away is the job of hide().
    control.stop(QStringLiteral("merlin"));
    EXPECT_FALSE(merlin->isSpeaking());
    EXPECT_TRUE(merlin->currentAnimation().isEmpty());
    EXPECT_EQ(merlin->currentFrame(), QStringLiteral("rest"));
    EXPECT_TRUE(merlin->isVisible());

    control.hide(QStringLiteral("merlin"));
    EXPECT_FALSE(merlin->isVisible());

    // Unloading gives up the widget as well, so the merlin pointer must not be used after this
    // call.
    control.unload(QStringLiteral("merlin"));
    EXPECT_FALSE(control.isLoaded(QStringLiteral("merlin")));
}

TEST_F(AgentTest, MerlinDrawsSomething)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    agent::CharacterWidget *merlin = control.character(QStringLiteral("merlin"));
    // A frame is a list of shapes. An empty one is legal in a file, so the load would not complain
    // if a frame of the asset had lost its shapes.
    for (const QString &frame : merlin->character().frames.keys())
        EXPECT_FALSE(merlin->character().frames.value(frame).isEmpty()) << frame.toStdString();
    // grab() paints a hidden widget too, so the character need not be shown first.
    const QImage picture = merlin->grab().toImage();
    int drawn = 0;
    // Each comparison adds 0 or 1, so drawn counts the pixels that are not fully transparent. More
    // than a fifth must be: a picture of 100 by 200 has 20000 pixels and needs over 4000.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += qAlpha(picture.pixel(x, y)) > 0;
    EXPECT_GT(drawn, picture.width() * picture.height() / 5);
}

TEST_F(AgentTest, BalloonGoesAfterItsTimeAndTheCharacterRests)
{
    ASSERT_TRUE(control.load(write(smallCharacter()), QStringLiteral("dot")));
    agent::CharacterWidget *dot = control.character(QStringLiteral("dot"));
    control.show(QStringLiteral("dot"));
    // No play() comes first, so speaking starts the "speak" animation immediately instead of
    // queueing it behind a gesture.
    control.speak(QStringLiteral("dot"), notice);
    EXPECT_TRUE(dot->isSpeaking());
    EXPECT_EQ(dot->currentAnimation(), QStringLiteral("speak")); // nothing else was playing

    // The file gives the balloon 500 milliseconds. "speak" loops, so it cannot run out by itself;
    // that it is gone afterwards shows that the closing balloon ended it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !dot->isSpeaking(); }));
    EXPECT_TRUE(dot->currentAnimation().isEmpty());
    EXPECT_EQ(dot->currentFrame(), QStringLiteral("rest"));
}

TEST_F(AgentTest, AnimationPlaysItsFramesThenRests)
{
    ASSERT_TRUE(control.load(write(smallCharacter()), QStringLiteral("dot")));
    agent::CharacterWidget *dot = control.character(QStringLiteral("dot"));
    control.show(QStringLiteral("dot"));
    ASSERT_TRUE(control.play(QStringLiteral("dot"), QStringLiteral("announce")));
    // The first frame is set within play() itself. No events are processed between the two lines,
    // so a first step started by a timer would still show "rest" here.
    EXPECT_EQ(dot->currentFrame(), QStringLiteral("wave"));
    // The layer's green dot is drawn in the middle.
    EXPECT_EQ(dot->grab().toImage().pixelColor(20, 20), QColor(Qt::green));
    EXPECT_TRUE(testsupport::waitUntil([&] { return dot->currentAnimation().isEmpty(); }));
    // The same pixel tells the two frames apart. The ellipse fills the box from 10 to 30, so its
    // middle is (20, 20), and the rest frame paints that point red. The numbers are pixels of the
    // grabbed image and match the file's units at a device pixel ratio of 1.
    EXPECT_EQ(dot->grab().toImage().pixelColor(20, 20), QColor(Qt::red));
}

// Without a compositing window manager only the mask keeps the desktop visible around the
// picture, so it follows the frame shown.
TEST_F(AgentTest, WindowIsCutToThePictureOfItsFrame)
{
    ASSERT_TRUE(control.load(write(smallCharacter()), QStringLiteral("dot")));
    agent::CharacterWidget *dot = control.character(QStringLiteral("dot"));
    control.show(QStringLiteral("dot"));
    EXPECT_TRUE(dot->mask().contains(QPoint(5, 5))); // the resting square fills the window

    // "wave" draws the dot alone, without the red square behind it, so the mask has to shrink from
    // the full 40 by 40 window to the circle.
    ASSERT_TRUE(control.play(QStringLiteral("dot"), QStringLiteral("announce")));
    EXPECT_TRUE(dot->mask().contains(QPoint(20, 20)));
    EXPECT_FALSE(dot->mask().contains(QPoint(5, 5))); // around the dot the desktop shows
    // On the dot's middle row but right of its edge at 30. Together with the corner point it shows
    // the cut follows the shape on the side as well as above.
    EXPECT_FALSE(dot->mask().contains(QPoint(35, 20)));

    EXPECT_TRUE(testsupport::waitUntil([&] { return dot->currentAnimation().isEmpty(); }));
    // The mask must also grow back. If it were only ever narrowed, the resting square would stay
    // clipped to the dot.
    EXPECT_TRUE(dot->mask().contains(QPoint(5, 5)));
}

TEST_F(AgentTest, HiddenCharacterSaysNothing)
{
    ASSERT_TRUE(control.load(write(smallCharacter()), QStringLiteral("dot")));
    // load() leaves the character hidden and show() is left out on purpose, so this request must
    // be dropped without opening a balloon.
    control.speak(QStringLiteral("dot"), notice);
    EXPECT_FALSE(control.character(QStringLiteral("dot"))->isSpeaking());
}

TEST_F(AgentTest, ClickReportsIdButtonShiftAndPosition)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    agent::CharacterWidget *merlin = control.character(QStringLiteral("merlin"));
    control.show(QStringLiteral("merlin"));
    // The spy keeps the arguments in signal order: id, button, modifiers, then the x and y of the
    // click.
    QSignalSpy clicks(&control, &agent::Agent::click);

    const QPoint at(60, 100);
    QTest::mouseClick(merlin, Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseClick(merlin, Qt::RightButton, Qt::ControlModifier, at);

    // Must be fatal, because at(0) and at(1) below would read past the end of a shorter list.
    ASSERT_EQ(clicks.size(), 2);
    // The signal carries screen coordinates, while the click was given relative to the widget.
    // Converting afterwards gives the same point because a plain click leaves the character where
    // it was.
    const QPoint global = merlin->mapToGlobal(at);
    const QList<QVariant> first = clicks.at(0);
    EXPECT_EQ(first.at(0).toString(), QStringLiteral("merlin"));
    EXPECT_EQ(first.at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(first.at(2).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(first.at(3).toInt(), global.x());
    EXPECT_EQ(first.at(4).toInt(), global.y());
    EXPECT_EQ(clicks.at(1).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(clicks.at(1).at(2).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
}

TEST_F(AgentTest, DraggingMovesTheCharacterWithoutAClick)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    agent::CharacterWidget *merlin = control.character(QStringLiteral("merlin"));
    control.show(QStringLiteral("merlin"));
    QSignalSpy clicks(&control, &agent::Agent::click);
    const QPoint start = merlin->pos();

    // The press fixes the point by which the character is held, here (60, 100) from its top left
    // corner.
    QTest::mousePress(merlin, Qt::LeftButton, {}, QPoint(60, 100));
    // For a move, the button argument is NoButton, as none changed, and the held left button goes
    // into the buttons argument. The screen position is worked out before the event is sent, while
    // the widget is still at its starting place.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), merlin->mapToGlobal(QPointF(10, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(merlin, &move);
    QTest::mouseRelease(merlin, Qt::LeftButton, {}, QPoint(10, 20));

    EXPECT_EQ(clicks.size(), 0);
    // The held point follows the pointer: from 60 to 10 is -50 across and from 100 to 20 is -80
    // down. The release adds no further movement.
    EXPECT_EQ(merlin->pos(), start + QPoint(-50, -80));
}

TEST(AssistantStand, TakesTheFirstCornerWhereNeitherCharacterNorBalloonCoversAControl)
{
    // Does not start at zero vertically, so code that forgets the frame's own offset gives wrong
    // rows. Its top is at 100, and the upper corners are expected at y = 108.
    const QRect frame(0, 100, 1000, 600); // x 0..999, y 100..699
    const QSize character(100, 120);
    const QSize balloon(200, 50);
    // Columns 850 to 949 and rows 120 to 149, which meets a character standing at columns 892 to
    // 991 and rows 108 to 227.
    const QRect upperRightButton(850, 120, 100, 30);
    const QRect balloonUnderUpperRight(850, 240, 60, 30); // only the balloon would cover it
    // Reaches over the lower right place, where the character would cover columns 892 to 991 and
    // rows 572 to 691.
    const QRect lowerRightGrid(600, 500, 399, 199);
    // Full height of the frame and 150 wide, so it blocks both left corners at once.
    const QRect leftColumn(0, 100, 150, 600);
    // One layout and the place expected for it. Only top left corners are listed, since the sizes
    // are the same in each case.
    struct Case
    {
        const char *name;
        QList<QRect> controls;
        std::optional<QPoint> character; // top left; none: hidden
        QPoint balloon;
    };
    // The character keeps 8 pixels from the frame: 1000 - 100 - 8 = 892 across, 100 + 8 = 108 at
    // the top and 700 - 120 - 8 = 572 at the bottom. The balloon touches it and shares its right
    // edge, 892 + 100 - 200 = 792, starting at 108 + 120 = 228 below or 572 - 50 = 522 above. On
    // the left that edge would give 8 + 100 - 200 = -92, so there the balloon starts at 8.
    const Case cases[] = {
        {"nothing in the way: upper right, balloon below", {}, QPoint(892, 108), QPoint(792, 228)},
        {"a button there: lower right, balloon above",
         {upperRightButton},
         QPoint(892, 572),
         QPoint(792, 522)},
        {"the balloon alone would cover a control",
         {balloonUnderUpperRight},
         QPoint(892, 572),
         QPoint(792, 522)},
        {"both right corners taken: upper left, balloon kept in the frame",
         {upperRightButton, lowerRightGrid},
         QPoint(8, 108),
         QPoint(8, 228)},
        {"every corner taken: hidden",
         {upperRightButton, lowerRightGrid, leftColumn},
         std::nullopt,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<agent::Stand> stand
            = agent::freeCorner(frame, character, balloon, c.controls);
        ASSERT_EQ(stand.has_value(), c.character.has_value());
        if (!stand)
            continue;
        EXPECT_EQ(stand->character, QRect(*c.character, character));
        EXPECT_EQ(stand->balloon, QRect(c.balloon, balloon));
        // Checks the rule itself next to the exact numbers, so a mistake in the table cannot pass
        // as a valid place.
        EXPECT_TRUE(frame.contains(stand->character) && frame.contains(stand->balloon));
        for (const QRect &control : c.controls)
            EXPECT_FALSE(control.intersects(stand->character)
                         || control.intersects(stand->balloon));
    }
    // The character alone would fit with its margin, but the balloon is 200 wide in a frame of
    // 150. Without room for both there is no stand, even with no controls in the way.
    EXPECT_FALSE(agent::freeCorner(QRect(0, 0, 150, 150), character, balloon, {}));
}

TEST_F(AgentTest, StoodCharacterSpeaksWhereItsStandSays)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    agent::CharacterWidget *merlin = control.character(QStringLiteral("merlin"));
    // Measured for the very text spoken later, because the stand reserves exactly this much room
    // for the balloon.
    const QSize balloon = merlin->balloonSize(notice);
    const std::optional<agent::Stand> stand
        = agent::freeCorner(QRect(0, 0, 700, 500), merlin->size(), balloon, {});
    ASSERT_TRUE(stand);
    // Placed before show(), which must then keep this position instead of moving the character to
    // its usual spot at the right edge.
    merlin->standAt(*stand);
    control.show(QStringLiteral("merlin"));
    control.speak(QStringLiteral("merlin"), notice);
    EXPECT_EQ(merlin->frameGeometry(), stand->character);
    EXPECT_TRUE(merlin->isSpeaking());
    EXPECT_EQ(merlin->balloonGeometry(), stand->balloon);

    // Dragged, he takes his balloon along.
    merlin->move(merlin->pos() + QPoint(5, 7));
    EXPECT_EQ(merlin->balloonGeometry(), stand->balloon.translated(5, 7));
}

// Without a compositing window manager nothing clears the balloon's window between two
// drawings: each drawing starts from nothing, or the new balloon shows over the old one (its
// soft edges and letters darker at every drawing).
TEST_F(AgentTest, BalloonDrawnAgainLooksAsDrawnOnce)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    control.show(QStringLiteral("merlin"));
    control.speak(QStringLiteral("merlin"), notice);
    agent::BalloonWidget *balloon = nullptr;
    // The balloon is a window of its own, so it is looked up among the application's top-level
    // widgets. The visibility test skips balloons that are not showing.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<agent::BalloonWidget *>(w); b && b->isVisible())
            balloon = b;
    ASSERT_NE(balloon, nullptr);
    // Paints the balloon the given number of times onto one image without clearing in between. The
    // empty RenderFlags leave out the window background that render() would otherwise fill in, so
    // the image holds just what the balloon paints itself.
    const auto drawn = [balloon](int times) {
        QImage image(balloon->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (int i = 0; i < times; ++i)
            balloon->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // Blending over the old picture would show in half-transparent pixels: an edge of 50 percent
    // drawn twice comes to 75 percent, and the images differ.
    EXPECT_TRUE(drawn(2) == drawn(1));
}

TEST_F(AgentTest, CharacterCanBeUnloadedFromItsOwnClick)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    control.show(QStringLiteral("merlin"));
    // The connection is direct, so unload() runs while the widget is still inside its own mouse
    // handler. Deleting the widget on the spot would leave that handler running on a destroyed
    // object.
    QObject::connect(&control, &agent::Agent::click, &control,
                     [this](const QString &id) { control.unload(id); });
    // A QPointer turns null when its object is destroyed, which lets the test watch the widget go
    // without touching freed memory.
    QPointer<agent::CharacterWidget> merlin = control.character(QStringLiteral("merlin"));
    QTest::mouseClick(merlin, Qt::LeftButton, {}, QPoint(60, 100));
    // The id is free as soon as the click returns, even though the widget itself may be destroyed
    // a little later, once events are processed.
    EXPECT_FALSE(control.isLoaded(QStringLiteral("merlin")));
    EXPECT_TRUE(testsupport::waitUntil([&] { return merlin.isNull(); }));
}

TEST_F(AgentTest, UnknownIdsAndAnimationsDoNothing)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    // Two different misses: a loaded character without that animation, then an id that is not
    // loaded at all. Both are reported through the result.
    EXPECT_FALSE(control.play(QStringLiteral("merlin"), QStringLiteral("juggle")));
    EXPECT_FALSE(control.play(QStringLiteral("genie"), QStringLiteral("announce")));
    // These methods have no result to report through, so an unknown id must simply pass without a
    // crash and without loading anything.
    control.show(QStringLiteral("genie"));
    control.speak(QStringLiteral("genie"), notice);
    control.stop(QStringLiteral("genie"));
    control.hide(QStringLiteral("genie"));
    control.unload(QStringLiteral("genie"));
    EXPECT_FALSE(control.isLoaded(QStringLiteral("genie")));
    EXPECT_FALSE(control.isLoaded(QStringLiteral("Merlin"))); // ids are case-sensitive
    EXPECT_TRUE(control.isLoaded(QStringLiteral("merlin")));
}

TEST_F(AgentTest, IdIsLoadedOnceUntilUnloaded)
{
    ASSERT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
    // A second load under a taken id is refused instead of replacing the character, so widget
    // pointers already handed out stay valid.
    EXPECT_FALSE(control.load(merlinFile, QStringLiteral("merlin")));
    EXPECT_FALSE(control.lastError().isEmpty());
    // An empty id is refused even though the file is good.
    EXPECT_FALSE(control.load(merlinFile, QString()));
    control.unload(QStringLiteral("merlin"));
    EXPECT_TRUE(control.load(merlinFile, QStringLiteral("merlin")));
}

TEST_F(AgentTest, EmbeddedPictureFramesAreDrawn)
{
    // Only 4 by 4 pixels, drawn into a rect of 40 by 40. The point checked at (30, 30) is blue
    // only if the picture is stretched to its rect.
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "PNG");
    // "wave" is given as an empty frame because the stock animations name it, and an animation
    // that shows an unknown frame fails the load.
    const QString frames = QStringLiteral(R"("rest": [{"type": "image", "rect": [0, 0, 40, 40],
        "png": "%1"}], "wave": [])")
                               .arg(QString::fromLatin1(png.toBase64()));
    ASSERT_TRUE(control.load(write(smallCharacter(frames)), QStringLiteral("pic")))
        << control.lastError().toStdString();
    EXPECT_EQ(control.character(QStringLiteral("pic"))->grab().toImage().pixelColor(30, 30),
              QColor(Qt::blue));
}

// A file that must not load, with its reason. The reason is also used as the character's id and as
// the message when a check fails.
struct BadFile
{
    const char *why;
    QByteArray content;
};

TEST_F(AgentTest, MissingOrCorruptFileFailsTheLoad)
{
    // A plain rest frame for the unknown layer case, which adds a "wave" of its own, so the layer
    // name is the thing wrong there.
    const QString rect = QStringLiteral(R"("rest": [{"type": "rect", "rect": [0, 0, 4, 4]}])");
    const QList<BadFile> cases {
        {"empty file", ""},
        {"not JSON", "MERLIN\x01\x02\x03"},
        {"cut short", smallCharacter().left(120)},
        {"a list", "[]"},
        {"another format", smallCharacter().replace("orvanta-character", "other")},
        {"another version", smallCharacter().replace("\"version\": 1", "\"version\": 7")},
        {"no frames", QByteArray(R"({"format": "orvanta-character", "version": 1, "width": 9,
                        "height": 9, "rest": "rest", "frames": {}})")},
        {"no size", smallCharacter().replace("\"width\": 40", "\"width\": 0")},
        {"rest frame missing", smallCharacter().replace("\"rest\": \"rest\"", "\"rest\": \"nap\"")},
        {"animation shows unknown frame",
         smallCharacter({}, QStringLiteral(R"("announce": {"steps": [["jump", 50]]})"))},
        {"animation without steps", smallCharacter({}, QStringLiteral(R"("announce": {})"))},
        {"unknown layer", smallCharacter(rect + R"(, "wave": [{"type": "use", "layer": "x"}])")},
        {"unknown shape", smallCharacter(QStringLiteral(R"("rest": [{"type": "blob"}])"))},
        {"bad colour",
         smallCharacter(QStringLiteral(R"("rest": [{"type": "rect", "rect": [0, 0, 4, 4],
                                       "fill": "glitter"}])"))},
        {"short rect",
         smallCharacter(QStringLiteral(R"("rest": [{"type": "rect", "rect": [1]}])"))},
        {"odd points", smallCharacter(QStringLiteral(R"("rest": [{"type": "polygon",
                                       "points": [0, 0, 4, 0, 4, 4, 9]}])"))},
        {"image without picture",
         smallCharacter(QStringLiteral(R"("rest": [{"type": "image", "rect": [0, 0, 4, 4],
                                       "png": "bm90IGEgcG5n"}])"))},
    };
    for (const BadFile &bad : cases) {
        // Giving each case its own id rules out a refusal because the id is already in use.
        const QString id = QString::fromLatin1(bad.why);
        EXPECT_FALSE(control.load(write(bad.content), id)) << bad.why;
        EXPECT_FALSE(control.lastError().isEmpty()) << bad.why;
        // A load that fails halfway must leave nothing registered under the id.
        EXPECT_FALSE(control.isLoaded(id)) << bad.why;
    }
    EXPECT_FALSE(
        control.load(dir.filePath(QStringLiteral("absent.acs")), QStringLiteral("merlin")));
    // The path exists but cannot be read as a file, unlike the absent one above.
    EXPECT_FALSE(control.load(dir.path(), QStringLiteral("merlin"))); // a folder
    EXPECT_FALSE(control.isLoaded(QStringLiteral("merlin")));
    // The fixture itself is sound, so each case above fails for its own fault.
    EXPECT_TRUE(control.load(write(smallCharacter()), QStringLiteral("dot")));
}

} // namespace
