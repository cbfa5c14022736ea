/*
 * Paints a borderless, centred splash window entirely in code and lets a one-second timer close
 * it. Loading creates and starts the timer, its first tick stops it and unloads the window, and
 * painting works from the current window size, so no picture file is needed.
 */
#include "shell/frmSplash.h"

#include "shell/mdiDRMenu.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace shell {

frmSplash::frmSplash()
    : widgets::Window(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::NoTitleBar | widgets::NoControlBox
                          | widgets::CenterScreen | widgets::NoTaskbar)
{
    setObjectName(QStringLiteral("frmSplash"));
    resizeTwips(6810, 3075);
}

void frmSplash::onLoad()
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer); // one second, as designed
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    // A QTimer repeats by default; stopping it first keeps a second tick from unloading again.
    Timer1->stop();
    unload();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // The product picture, drawn: the frame's colours, the product and station names.
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, widgets::bgr(0x00835936));
    band.setColorAt(1, widgets::bgr(0x00402010));
    painter.fillRect(rect(), band);
    painter.setPen(QColor(255, 255, 255));
    QFont title(QStringLiteral("Arial"), 26, QFont::Bold);
    painter.setFont(title);
    // Lifting the bottom edge by a third centres the title in the upper two thirds: at a height of
    // 300 its middle is at 100, and the subtitle's band, 100 to 250, has its middle at 175.
    painter.drawText(rect().adjusted(0, 0, 0, -height() / 3), Qt::AlignCenter,
                     QStringLiteral("Orvanta"));
    QFont subtitle(QStringLiteral("Arial"), 14);
    painter.setFont(subtitle);
    painter.drawText(rect().adjusted(0, height() / 3, 0, -height() / 6), Qt::AlignCenter,
                     QStringLiteral("Delivery Room"));
    QFont small(QStringLiteral("Arial"), 9);
    painter.setFont(small);
    painter.drawText(rect().adjusted(0, 0, -12, -8), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Version ") + mdiDRMenu::versionText());
    painter.setPen(QPen(QColor(255, 255, 255, 160), 2));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace shell
