/*
 * Turns the JSON text of a character into a checked Character value and paints its frames with a
 * QPainter. Reading goes from readCharacterFile to parseCharacter to characterOf, which reads
 * frames before the rest frame and the animations, because those are checked against the frame
 * names. The helpers report bad input by throwing BadFile; parseCharacter catches it and gives the
 * reason and an empty result, so a half-read character does not get out. paintFrame needs none of
 * that machinery and works on the finished shapes, with colours and images already decoded.
 */
#include "platform/agent/character.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

namespace agent {

namespace {

const QLatin1String formatName("orvanta-character");
constexpr int formatVersion = 1;
// A character is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;
// Limit for width and height separately, in the character's own units: 1024 is accepted, 1025 is
// refused.
constexpr int maxSide = 1024;

// Carries a reason from any depth of the reading helpers up to parseCharacter, so that they can
// return plain values instead of passing errors along.
struct BadFile
{
    QString reason;
};

// Being noreturn, it lets a helper go on after a failed check without a dummy return value, as
// kindOf does before it dereferences its iterator.
[[noreturn]] void fail(const QString &reason)
{
    throw BadFile {reason};
}

// An absent or null key gives an invalid colour, which setStyle takes as no fill or no outline and
// balloonOf as "keep the default". A key that is present but unreadable as a colour fails instead
// of falling back.
QColor colour(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    const QColor c = QColor::fromString(v.toString());
    if (!c.isValid())
        fail(QStringLiteral("bad colour \"%1\"").arg(v.toString()));
    return c;
}

// A missing key, or one that holds no array, reads as an empty list, so it is the minimum count
// that refuses it. There is no upper limit here; callers that need an exact count check it
// themselves.
QList<qreal> numbers(const QJsonObject &o, const char *key, qsizetype minCount)
{
    const QJsonArray a = o.value(QLatin1String(key)).toArray();
    QList<qreal> out;
    for (const QJsonValue &v : a) {
        if (!v.isDouble())
            fail(QStringLiteral("\"%1\" must hold numbers").arg(QLatin1String(key)));
        out.append(v.toDouble());
    }
    if (out.size() < minCount)
        fail(QStringLiteral("\"%1\" needs at least %2 numbers")
                 .arg(QLatin1String(key))
                 .arg(minCount));
    return out;
}

// numbers() only sets the lower limit, so the second check is what turns away five or more values.
QRectF rectOf(const QJsonObject &o)
{
    const QList<qreal> n = numbers(o, "rect", 4);
    if (n.size() != 4)
        fail(QStringLiteral("\"rect\" is x, y, width, height"));
    return {n[0], n[1], n[2], n[3]};
}

// For a polygon minPoints is 3, so six numbers are needed; seven pass that test but fail the pair
// test, which also keeps n[i + 1] inside the list.
QPolygonF pointsOf(const QJsonObject &o, qsizetype minPoints)
{
    const QList<qreal> n = numbers(o, "points", minPoints * 2);
    if (n.size() % 2 != 0)
        fail(QStringLiteral("\"points\" needs pairs of numbers"));
    QPolygonF p;
    for (qsizetype i = 0; i < n.size(); i += 2)
        p.append({n[i], n[i + 1]});
    return p;
}

// The picture is decoded once, while reading, so a damaged one refuses the whole character here
// rather than showing up when a frame is painted.
QImage imageOf(const QJsonObject &o)
{
    const QByteArray png
        = QByteArray::fromBase64(o.value(QLatin1String("png")).toString().toLatin1());
    QImage img;
    if (png.isEmpty() || !img.loadFromData(png, "PNG"))
        fail(QStringLiteral("image without a readable \"png\""));
    return img;
}

// The match is case-sensitive. "use" is not in the table because shapesOf deals with it before a
// shape is read.
Shape::Kind kindOf(const QString &type)
{
    static const QHash<QString, Shape::Kind> kinds {
        {QStringLiteral("ellipse"), Shape::Kind::Ellipse},
        {QStringLiteral("rect"), Shape::Kind::Rect},
        {QStringLiteral("roundrect"), Shape::Kind::RoundRect},
        {QStringLiteral("polygon"), Shape::Kind::Polygon},
        {QStringLiteral("polyline"), Shape::Kind::Polyline},
        {QStringLiteral("line"), Shape::Kind::Line},
        {QStringLiteral("text"), Shape::Kind::Text},
        {QStringLiteral("image"), Shape::Kind::Image},
    };
    const auto it = kinds.find(type);
    if (it == kinds.end())
        fail(QStringLiteral("unknown shape \"%1\"").arg(type));
    return *it;
}

// The kind is read first because it decides which further keys are required. Fields that the kind
// does not use keep their defaults from Shape.
Shape shapeOf(const QJsonObject &o)
{
    Shape s;
    s.kind = kindOf(o.value(QLatin1String("type")).toString());
    s.fill = colour(o, "fill");
    s.stroke = colour(o, "stroke");
    s.strokeWidth = o.value(QLatin1String("width")).toDouble(1.0);
    switch (s.kind) {
    case Shape::Kind::Polygon:
        s.points = pointsOf(o, 3);
        break;
    case Shape::Kind::Polyline:
    // Two points are the minimum, not the exact number: a "line" with more is accepted and painted
    // just like a polyline.
    case Shape::Kind::Line:
        s.points = pointsOf(o, 2);
        break;
    case Shape::Kind::RoundRect:
        s.radius = o.value(QLatin1String("radius")).toDouble(4.0);
        s.rect = rectOf(o);
        break;
    case Shape::Kind::Text:
        s.text = o.value(QLatin1String("text")).toString();
        s.fontSize = o.value(QLatin1String("size")).toDouble(10.0);
        s.rect = rectOf(o);
        break;
    case Shape::Kind::Image:
        s.image = imageOf(o);
        s.rect = rectOf(o);
        break;
    // Ellipse and Rect need nothing beyond their rectangle.
    default:
        s.rect = rectOf(o);
    }
    return s;
}

QJsonObject objectAt(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isObject())
        fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    return v.toObject();
}

// Gives a flat list: a "use" entry is replaced by the layer's shapes at that very place, which
// keeps the painting order. A rect, a use of a three-shape layer and a line give five shapes. A
// null `layers` means that a layer itself is being read, where "use" is refused.
Frame shapesOf(const QJsonValue &list, const QHash<QString, Frame> *layers, const QString &where)
{
    if (!list.isArray())
        fail(QStringLiteral("%1 must be a list of shapes").arg(where));
    Frame frame;
    for (const QJsonValue &v : list.toArray()) {
        // An entry that is not an object becomes an empty one and then fails in kindOf for want of
        // a known type.
        const QJsonObject o = v.toObject();
        if (o.value(QLatin1String("type")).toString() == QLatin1String("use")) {
            if (!layers)
                fail(QStringLiteral("%1: a layer cannot use another layer").arg(where));
            const QString layer = o.value(QLatin1String("layer")).toString();
            if (!layers->contains(layer))
                fail(QStringLiteral("%1 uses unknown layer \"%2\"").arg(where, layer));
            frame += layers->value(layer);
        } else {
            frame.append(shapeOf(o));
        }
    }
    return frame;
}

QHash<QString, Frame> readFrames(const QJsonObject &root)
{
    // Layers are shared groups of shapes; frames may "use" them, layers may not nest.
    QHash<QString, Frame> layers;
    const QJsonObject layerObj = root.value(QLatin1String("layers")).toObject();
    for (auto it = layerObj.begin(); it != layerObj.end(); ++it)
        layers.insert(it.key(), shapesOf(it.value(), nullptr, "layer \"" + it.key() + '"'));

    // The layers are complete by now, so a frame may use any of them whatever their order in the
    // file. Layers are optional, while objectAt insists on "frames".
    QHash<QString, Frame> frames;
    const QJsonObject frameObj = objectAt(root, "frames");
    for (auto it = frameObj.begin(); it != frameObj.end(); ++it)
        frames.insert(it.key(), shapesOf(it.value(), &layers, "frame \"" + it.key() + '"'));
    if (frames.isEmpty())
        fail(QStringLiteral("the character has no frames"));
    return frames;
}

// Each step is a pair of frame name and milliseconds. With a known frame "a", ["a"] lasts 100 ms
// because the missing second entry takes the default, and ["a", 5] is raised to 10.
Animation animationOf(const QJsonObject &o, const QHash<QString, Frame> &frames,
                      const QString &name)
{
    Animation a;
    a.loop = o.value(QLatin1String("loop")).toBool(false);
    for (const QJsonValue &v : o.value(QLatin1String("steps")).toArray()) {
        const QJsonArray step = v.toArray();
        AnimationStep s {step.at(0).toString(), step.at(1).toInt(100)};
        if (!frames.contains(s.frame))
            fail(QStringLiteral("animation \"%1\" shows unknown frame \"%2\"").arg(name, s.frame));
        s.milliseconds = qBound(10, s.milliseconds, 60000);
        a.steps.append(s);
    }
    // CharacterWidget shows step 0 without looking at the length, so an animation must have at
    // least one step.
    if (a.steps.isEmpty())
        fail(QStringLiteral("animation \"%1\" has no steps").arg(name));
    return a;
}

// Starts from the defaults of BalloonStyle and replaces only what the file gives; a missing
// "balloon" object therefore yields the default style.
BalloonStyle balloonOf(const QJsonObject &o)
{
    BalloonStyle b;
    if (const QColor c = colour(o, "background"); c.isValid())
        b.background = c;
    if (const QColor c = colour(o, "border"); c.isValid())
        b.border = c;
    if (const QColor c = colour(o, "text"); c.isValid())
        b.text = c;
    // A missing time becomes 5000; 100 is raised to 500 and 90000 is cut to 60000.
    b.milliseconds = qBound(500, o.value(QLatin1String("milliseconds")).toInt(5000), 60000);
    return b;
}

void checkHeader(const QJsonObject &root)
{
    if (root.value(QLatin1String("format")).toString() != formatName)
        fail(QStringLiteral("not a character file"));
    // A missing version reads as 0 and is refused like any other number than formatVersion.
    if (root.value(QLatin1String("version")).toInt() != formatVersion)
        fail(QStringLiteral("unsupported character file version"));
}

Character characterOf(const QJsonObject &root)
{
    checkHeader(root);
    Character c;
    c.name = root.value(QLatin1String("name")).toString();
    c.size = QSize(root.value(QLatin1String("width")).toInt(),
                   root.value(QLatin1String("height")).toInt());
    // A missing width or height reads as 0, so the lower bound catches that as well.
    if (c.size.width() <= 0 || c.size.height() <= 0 || c.size.width() > maxSide
        || c.size.height() > maxSide)
        fail(QStringLiteral("bad character size"));
    c.balloon = balloonOf(root.value(QLatin1String("balloon")).toObject());
    c.frames = readFrames(root);
    c.restFrame = root.value(QLatin1String("rest")).toString();
    // The widget falls back to this frame whenever nothing plays, so its name has to exist in the
    // frames just read.
    if (!c.frames.contains(c.restFrame))
        fail(QStringLiteral("rest frame \"%1\" is not defined").arg(c.restFrame));
    const QJsonObject anims = root.value(QLatin1String("animations")).toObject();
    for (auto it = anims.begin(); it != anims.end(); ++it)
        c.animations.insert(it.key(), animationOf(it.value().toObject(), c.frames, it.key()));
    return c;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<Character> parseCharacter(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Well-formed JSON with an array at the top is turned away too, since a character must be an
    // object.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        setError(error, QStringLiteral("not a character file: ") + parseError.errorString());
        return std::nullopt;
    }
    try {
        return characterOf(doc.object());
    } catch (const BadFile &bad) {
        setError(error, bad.reason);
        return std::nullopt;
    }
}

std::optional<Character> readCharacterFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    // Checked before readAll(), so that an oversized file is not loaded into memory first.
    if (file.size() > maxFileSize) {
        setError(error, QStringLiteral("character file too large"));
        return std::nullopt;
    }
    return parseCharacter(file.readAll(), error);
}

namespace {

// Sets both brush and pen for each shape, with an explicit "none" where a colour is invalid;
// otherwise the colours of the shape before would carry over.
void setStyle(QPainter &p, const Shape &s)
{
    p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    if (s.stroke.isValid())
        p.setPen(QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
}

void paintText(QPainter &p, const Shape &s)
{
    QFont font = p.font();
    font.setPointSizeF(s.fontSize);
    p.setFont(font);
    // Text is drawn with the pen, so the one from setStyle is replaced: the stroke colour if there
    // is one, else the fill, else black. Text with only a fill would otherwise be drawn with no
    // pen.
    p.setPen(s.stroke.isValid() ? s.stroke : (s.fill.isValid() ? s.fill : QColor(Qt::black)));
    p.drawText(s.rect, Qt::AlignCenter | Qt::TextWordWrap, s.text);
}

} // namespace

// Shapes are painted in list order, later ones over earlier ones. The painter's pen, brush and
// perhaps font stay changed afterwards; a caller that needs the old ones must save and restore
// them.
void paintFrame(QPainter &painter, const Frame &frame)
{
    for (const Shape &s : frame) {
        setStyle(painter, s);
        switch (s.kind) {
        case Shape::Kind::Ellipse:
            painter.drawEllipse(s.rect);
            break;
        case Shape::Kind::Rect:
            painter.drawRect(s.rect);
            break;
        case Shape::Kind::RoundRect:
            painter.drawRoundedRect(s.rect, s.radius, s.radius);
            break;
        case Shape::Kind::Polygon:
            painter.drawPolygon(s.points);
            break;
        case Shape::Kind::Polyline:
        case Shape::Kind::Line:
            // drawPolyline leaves the shape open and ignores the brush, so a fill colour has no
            // effect on these kinds.
            painter.drawPolyline(s.points);
            break;
        case Shape::Kind::Text:
            paintText(painter, s);
            break;
        case Shape::Kind::Image:
            // The image is scaled to the rectangle, whatever its own size in pixels.
            painter.drawImage(s.rect, s.image);
            break;
        }
    }
}

} // namespace agent
