/*
 * Steps an integer between two bounds with two arrow buttons and mirrors it into an optional line
 * edit. Clicks go through step, which may wrap, while setValue and the bound setters clamp. The
 * box's text is updated before change is emitted, and upClick or downClick follows.
 */
#include "platform/widgets/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace widgets {

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

QSize UpDown::sizeHint() const
{
    return {16, 21}; // 240 by 315 twips
}

void UpDown::setValue(int value)
{
    // The bounds may stand in either order: with max 10, setMin(20) makes the range 10 to 20, and
    // a value of 0 becomes 10.
    const int kept = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (kept == m_value)
        return;
    m_value = kept;
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
    emit change();
}

void UpDown::setMin(int min)
{
    m_min = min;
    setValue(m_value);
}

void UpDown::setMax(int max)
{
    m_max = max;
    setValue(m_value);
}

void UpDown::setBuddy(QLineEdit *buddy)
{
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

void UpDown::stepUp()
{
    step(m_increment);
    emit upClick();
}

void UpDown::stepDown()
{
    step(-m_increment);
    emit downClick();
}

void UpDown::step(int delta)
{
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    // A buddy's typed text counts as the value to step from.
    int from = m_value;
    if (m_buddy) {
        bool ok = false;
        const int typed = m_buddy->text().trimmed().toInt(&ok);
        if (ok)
            from = typed;
    }
    // Widened so that a step near the int limits cannot overflow before the bounds are tested.
    long long next = static_cast<long long>(from) + delta;
    // Wrapping drops the excess: 9 plus 3 in 0 to 10 gives 0.
    if (next > high)
        next = m_wrap ? low : high;
    else if (next < low)
        next = m_wrap ? high : low;
    // Compared with the stored value, not the typed one: with 7 stored and 6 typed, a step up by 1
    // rewrites the box as 7 without emitting change.
    const bool changed = next != m_value;
    m_value = static_cast<int>(next);
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
    if (!changed)
        return;
    emit change();
}

} // namespace widgets
