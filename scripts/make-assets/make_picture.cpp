// Writes "Main Menu1.jpg", the main window's background picture: a calm gradient with the
// ward's name. Built and run by make-assets.sh with the project's own Qt; not part of the build.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

constexpr int width = 1280;
constexpr int height = 800;

// Has to be painted first: the image starts with undefined pixels, and this opaque gradient sets
// every one of them. The later layers are partly transparent and blend with it.
void paintBackground(QPainter &p)
{
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0.0, QColor(0xe8, 0xf3, 0xf8));
    sky.setColorAt(0.55, QColor(0xc4, 0xde, 0xec));
    sky.setColorAt(1.0, QColor(0x8f, 0xbd, 0xd6));
    p.fillRect(0, 0, width, height, sky);

    // Two soft light discs give the flat gradient some depth.
    QRadialGradient glow(width * 0.78, height * 0.28, width * 0.45);
    glow.setColorAt(0.0, QColor(255, 255, 255, 110));
    // The outer stop keeps the colour and drops only the opacity, so the disc fades without a rim.
    // Beyond its radius the last stop goes on, which is why filling the whole picture changes
    // nothing there.
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(0, 0, width, height, glow);
    QRadialGradient low(width * 0.15, height * 0.95, width * 0.4);
    low.setColorAt(0.0, QColor(0x5d, 0x9c, 0xbf, 90));
    low.setColorAt(1.0, QColor(0x5d, 0x9c, 0xbf, 0));
    p.fillRect(0, 0, width, height, low);
}

void paintWaves(QPainter &p)
{
    // The waves start at heights 592, 648 and 704, with opacity 45, 65 and 85. Each lies over the
    // lower part of the one before, so the picture grows lighter towards the bottom.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const qreal base = height * (0.74 + i * 0.07);
        wave.moveTo(0, base);
        // The bends flatten from wave to wave: the first control point is 70 pixels above the base
        // for the first wave and 34 for the third.
        wave.cubicTo(width * 0.3, base - 70 + i * 18, width * 0.6, base + 60 - i * 10, width,
                     base - 30);
        // Going round by the bottom corners makes the fill cover everything below the curve.
        wave.lineTo(width, height);
        wave.lineTo(0, height);
        wave.closeSubpath();
        p.fillPath(wave, QColor(255, 255, 255, 45 + i * 20));
    }
}

void paintCross(QPainter &p, QPointF centre, qreal arm)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre, arm * 1.6, arm * 1.6);
    p.setBrush(QColor(0x3f, 0x8f, 0xb5));
    const qreal t = arm * 0.42;
    p.drawRoundedRect(QRectF(centre.x() - t / 2, centre.y() - arm, t, arm * 2), 4, 4);
    p.drawRoundedRect(QRectF(centre.x() - arm, centre.y() - t / 2, arm * 2, t), 4, 4);
}

void paintTitle(QPainter &p)
{
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(64);
    title.setWeight(QFont::DemiBold);
    p.setFont(title);
    // paintCross leaves the painter without a pen, and text is drawn with the pen, so a colour
    // must be set here.
    p.setPen(QColor(0x1f, 0x4e, 0x6b));
    p.drawText(QRectF(0, height * 0.36, width, 90), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Delivery Room"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(26);
    p.setFont(sub);
    p.setPen(QColor(0x3c, 0x6e, 0x8a));
    // The title's box runs from 288 to 378 and this one starts at 380, so the two lines cannot
    // overlap.
    p.drawText(QRectF(0, height * 0.36 + 92, width, 40), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Nursing Station"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture <output.jpg>\n");
        return 2;
    }
    // Fonts need a running application object, so this comes before any text is drawn.
    QGuiApplication app(argc, argv);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p);
    paintWaves(p);
    paintCross(p, QPointF(width / 2.0, height * 0.25), 42);
    paintTitle(p);
    // The painter must let go of the image before it is saved.
    p.end();
    // The format is named outright, so the file is a JPEG whatever its extension; a failed write
    // gives exit code 1.
    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 82) ? 0 : 1;
}
