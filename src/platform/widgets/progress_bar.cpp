/*
 * Keeps limits and value of its own and hands them to QProgressBar through apply() after every
 * change.
 */
#include "platform/widgets/progress_bar.h"

namespace widgets {

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    apply();
}

void ProgressBar::setMin(int min)
{
    m_min = min;
    apply();
}

void ProgressBar::setMax(int max)
{
    m_max = max;
    apply();
}

void ProgressBar::setValue(int value)
{
    m_value = value;
    apply();
}

void ProgressBar::apply()
{
    // Limits may come in reverse order: Min 100 with Max 0 still holds the value between 0 and
    // 100.
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    m_value = std::clamp(m_value, low, high);
    if (low == high) {
        QProgressBar::setRange(0, 1);
        QProgressBar::setValue(0);
        return;
    }
    QProgressBar::setRange(low, high);
    QProgressBar::setValue(m_value);
}

} // namespace widgets
