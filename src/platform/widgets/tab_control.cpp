/*
 * Wraps a tab widget and can mirror its tabs in several rows of separate tab bars. The tab widget
 * holds the real state: a click in a row sets its current index, and its currentChanged then
 * updates the rows and raises click with the tab left behind. Captions, visibility and enabling
 * set through this class are copied to the row that rowOf finds.
 */
#include "platform/widgets/tab_control.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace widgets {

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &TabControl::onCurrentChanged);
}

QWidget *TabControl::addTab(const QString &caption)
{
    auto *page = new QWidget;
    // The base class is named because this addTab hides its overloads; the tab widget takes
    // ownership of the page.
    QTabWidget::addTab(page, caption);
    return page;
}

void TabControl::setTab(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    setCurrentIndex(index);
}

// The rows show copies of the tabs: what changes after they were made goes there too.
QTabBar *TabControl::rowOf(int index, int &place) const
{
    // With 4 tabs per row, index 6 is row 1, place 2. Testing m_perRow first avoids dividing by
    // zero before the rows exist.
    if (m_perRow <= 0 || index < 0 || index / m_perRow >= m_rows.size())
        return nullptr;
    place = index % m_perRow;
    return m_rows[index / m_perRow];
}

void TabControl::setTabCaption(int index, const QString &caption)
{
    setTabText(index, caption);
    int place = 0;
    if (QTabBar *row = rowOf(index, place))
        row->setTabText(place, caption);
}

void TabControl::setTabVisible(int index, bool visible)
{
    QTabWidget::setTabVisible(index, visible);
    int place = 0;
    if (QTabBar *row = rowOf(index, place))
        row->setTabVisible(place, visible);
}

void TabControl::setTabEnabled(int index, bool enabled)
{
    QTabWidget::setTabEnabled(index, enabled);
    int place = 0;
    if (QTabBar *row = rowOf(index, place))
        row->setTabEnabled(place, enabled);
}

QWidget *TabControl::tabRows(int perRow)
{
    // Must be above zero, as the loop advances by it; 10 tabs at 4 give rows of 4, 4 and 2.
    m_perRow = perRow;
    auto *holder = new QWidget(parentWidget());
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int first = 0; first < count(); first += perRow) {
        auto *row = new QTabBar(holder);
        row->setDrawBase(false);
        row->setExpanding(false);
        row->setUsesScrollButtons(false);
        row->setElideMode(Qt::ElideNone);
        for (int i = first; i < std::min(count(), first + perRow); ++i) {
            row->addTab(tabText(i));
            row->setTabVisible(i - first, isTabVisible(i));
            row->setTabEnabled(i - first, isTabEnabled(i));
        }
        row->setTabVisible(row->addTab(QString()), false);
        connect(row, &QTabBar::tabBarClicked, this, [this, first](int index) {
            if (index >= 0 && first + index < count() && isTabEnabled(first + index))
                setCurrentIndex(first + index);
        });
        column->addWidget(row);
        m_rows << row;
    }
    tabBar()->hide();
    showCurrentInRows();
    return holder;
}

void TabControl::showCurrentInRows()
{
    for (int r = 0; r < m_rows.size(); ++r) {
        QTabBar *row = m_rows[r];
        const QSignalBlocker quiet(row);
        // For current tab 6 at 4 per row, row 0 gets 6, past its tabs, and selects its hidden last
        // tab; row 1 gets 2 and selects that place.
        const int index = currentIndex() - r * m_perRow;
        row->setCurrentIndex(index >= 0 && index < row->count() - 1 ? index : row->count() - 1);
    }
}

void TabControl::onCurrentChanged(int index)
{
    const int previous = m_current;
    // Stored before the signal, so a handler that switches tabs again finds the right previous
    // one. The first tab added comes from -1 and raises no click.
    m_current = index;
    if (!m_rows.isEmpty())
        showCurrentInRows();
    if (previous >= 0 && index >= 0 && previous != index)
        emit click(previous);
}

} // namespace widgets
