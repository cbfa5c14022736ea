#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

class QPainter;

namespace agent {

// One drawing instruction of a frame, in the character's own coordinates.
struct Shape
{
    enum class Kind { Ellipse, Rect, RoundRect, Polygon, Polyline, Line, Text, Image };
    Kind kind = Kind::Rect;
    QRectF rect; // ellipse, rect, roundrect, text, image
    QPolygonF points; // polygon, polyline, line
    QColor fill; // invalid: no fill
    QColor stroke; // invalid: no outline
    qreal strokeWidth = 1.0;
    qreal radius = 0.0; // roundrect
    QString text; // text
    qreal fontSize = 10.0;
    QImage image; // image (decoded from the file's base64 PNG)
};

using Frame = QList<Shape>;

struct AnimationStep
{
    QString frame;
    int milliseconds = 100;
};

struct Animation
{
    QList<AnimationStep> steps;
    bool loop = false;
};

struct BalloonStyle
{
    QColor background {0xff, 0xff, 0xe1};
    QColor border {Qt::black};
    QColor text {Qt::black};
    int milliseconds = 5000; // how long a spoken text stays
};

// A character as read from its file (format in docs/assistant-character.md).
struct Character
{
    QString name;
    QSize size;
    QString restFrame; // shown whenever no animation runs
    BalloonStyle balloon;
    QHash<QString, Frame> frames;
    QHash<QString, Animation> animations;
};

// Reads a character file. Gives nothing, with the reason in *error, when the file is missing,
// unreadable, not of our format, or refers to frames or layers it does not define.
std::optional<Character> readCharacterFile(const QString &path, QString *error = nullptr);
std::optional<Character> parseCharacter(const QByteArray &json, QString *error = nullptr);

// Draws one frame in the character's coordinates.
void paintFrame(QPainter &painter, const Frame &frame);

} // namespace agent
