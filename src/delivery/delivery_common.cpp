/*
 * Builds clickable labels and supplies the colours and the upper-casing shared by this subsystem's
 * windows. addLabelButton() makes an ordinary QLabel and attaches an event filter, which repaints
 * it on press and release and turns a release inside it into linkActivated. Callers therefore
 * connect to that signal rather than to a button's clicked.
 */
#include "delivery/delivery_common.h"

#include "components/key_press.h"
#include "core/app_state.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QMouseEvent>

namespace delivery {

namespace {

// Paints the label's rectangle and reports a click when the button is released over it.
class LabelButtonFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = qobject_cast<QLabel *>(watched);
        // A disabled label neither changes colour nor reports a click.
        if (!label || !label->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            paint(label, pressedColour());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The band colour returns before the position is tested, so a press dragged off the
            // label is undone too but reports nothing.
            paint(label, bandColour());
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (label->rect().contains(mouse->position().toPoint()))
                emit label->linkActivated(QString());
        }
        // The event is only watched: returning false lets the label handle it as well.
        return false;
    }

private:
    static void paint(QLabel *label, const QColor &colour)
    {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
    }
};

} // namespace

int allUppers(int keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    if (const auto *filter = core::app().KeyPressHelper.get<KeyPress>())
        return filter->AllUppers(keyAscii);
    return keyAscii;
}

QColor bandColour()
{
    return widgets::bgr(0x00A00000);
}

QColor pressedColour()
{
    return widgets::bgr(0x00FF0000);
}

QLabel *addLabelButton(QWidget *parent, const QString &caption, int left, int top, int width,
                       int height)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setFont(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    QPalette palette = label->palette();
    // Setting a role without a group sets it for all groups, so the Disabled colours must come
    // after these lines.
    palette.setColor(QPalette::Window, bandColour());
    palette.setColor(QPalette::WindowText, Qt::white);
    // Disabled: paler than white, yet plainly readable on the navy.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xC8, 0xC8, 0xE8));
    palette.setColor(QPalette::Disabled, QPalette::Window, bandColour());
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    // The label owns its filter, which is deleted with it.
    label->installEventFilter(new LabelButtonFilter(label));
    widgets::place(label, left, top, width, height);
    return label;
}

} // namespace delivery
