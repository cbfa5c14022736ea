#include "platform/widgets/tab_control.h"

namespace widgets {

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &TabControl::onCurrentChanged);
}

QWidget *TabControl::addTab(const QString &caption)
{
    auto *page = new QWidget;
    QTabWidget::addTab(page, caption);
    return page;
}

void TabControl::setTab(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    setCurrentIndex(index);
}

void TabControl::setTabVisible(int index, bool visible)
{
    QTabWidget::setTabVisible(index, visible);
}

void TabControl::onCurrentChanged(int index)
{
    const int previous = m_current;
    m_current = index;
    if (previous >= 0 && index >= 0 && previous != index)
        emit click(previous);
}

} // namespace widgets
