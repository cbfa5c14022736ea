#include "core/frmMessage.h"

#include "core/app_state.h"
#include "platform/widgets/window_parts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStyle>

namespace core {

bool frmMessage::ask()
{
    widgets::loaded<frmMessage>().showModal();
    return app().MessageAnswer;
}

frmMessage::frmMessage()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NotMovable | widgets::CenterScreen
                 | widgets::NoTaskbar)
{ }

QString frmMessage::defaultMessage()
{
    return QStringLiteral("  The requests entered are not yet sent to the departments!")
        + QString(22, QLatin1Char(' '))
        + QStringLiteral("Press YES Button to send the requests now")
        + QString(34, QLatin1Char(' ')) + QStringLiteral("Press NO Button to cancel the requests.");
}

void frmMessage::onLoad()
{
    // Reset before the caller can show it: an earlier showing's answer never counts.
    app().MessageAnswer = false;
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resizeTwips(9000, 1620);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, widgets::bgr(0x00C0FFFF)); // light yellow
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setPixmap(QApplication::style()
                          ->standardIcon(QStyle::SP_MessageBoxWarning)
                          .pixmap(widgets::twipsToPixels(480)));
    widgets::place(Image1, 270, 420, 480, 480);

    lblMessage = new QLabel(defaultMessage(), this);
    lblMessage->setWordWrap(true);
    lblMessage->setAttribute(Qt::WA_TranslucentBackground);
    lblMessage->setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 12, QFont::Bold));
    // Right of the warning sign, never under it, whatever the lines wrap to.
    widgets::place(lblMessage, 840, 0, 8100, 975);

    const QFont buttonFont(QStringLiteral("Arial"), 12, QFont::Bold);
    const QString captions[2] = {QStringLiteral("YES"), QStringLiteral("NO")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setFont(buttonFont);
        cmdOption[i]->setAutoDefault(false);
        widgets::place(cmdOption[i], 3100 + i * 1500, 1020, 1335, 450);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { answer(i == 0); });
    }
}

void frmMessage::showEvent(QShowEvent *event)
{
    // Laid out before the window kit places the window, so a widened box is still centred.
    if (!event->spontaneous())
        fitDesignLines();
    Window::showEvent(event);
    if (!event->spontaneous())
        app().MessageAnswer = false;
}

void frmMessage::fitDesignLines()
{
    // The design text is laid out on its three lines by its runs of blanks, which works only
    // while the label is about as wide as its longest sentence: wider, the next sentence's first
    // word joins the line before; narrower, a sentence breaks. The label is made just that wide
    // in whatever font it got, and the box widens when the font needs more than its design.
    const int full = widgets::twipsToPixels(8100);
    if (lblMessage->text() != defaultMessage()) {
        lblMessage->resize(full, lblMessage->height());
        return;
    }
    const QFontMetrics metrics(lblMessage->font());
    int widest = 0;
    for (const QString &sentence :
         lblMessage->text().split(QRegularExpression(QStringLiteral(" {3,}"))))
        widest = std::max(widest, metrics.horizontalAdvance(sentence));
    const QMargins margins = lblMessage->contentsMargins();
    const int needed = widest + margins.left() + margins.right() + 2 * lblMessage->margin()
        + metrics.averageCharWidth();
    lblMessage->resize(needed, lblMessage->height());
    const int right = lblMessage->x() + needed + metrics.averageCharWidth();
    if (right > width())
        resize(right, height());
}

void frmMessage::answer(bool yes)
{
    app().MessageAnswer = yes;
    unload();
}

} // namespace core
