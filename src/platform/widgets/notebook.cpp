/*
 * Adds pages to a tab widget and reports moves between them by the page left, which m_current
 * remembers because Qt's signal carries just the new index.
 */
#include "platform/widgets/notebook.h"

namespace widgets {

Notebook::Notebook(QWidget *parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    setTabPosition(QTabWidget::North);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_current;
        m_current = index;
        // The first page added goes from -1 to 0, which is no page change.
        if (previous >= 0 && index >= 0 && previous != index)
            emit pageChange(previous);
    });
}

QWidget *Notebook::addPage(const QString &caption)
{
    auto *page = new QWidget;
    addTab(page, caption);
    return page;
}

void Notebook::setCurrentPage(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

} // namespace widgets
