#include "platform/widgets/check_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace widgets {

namespace {

constexpr int itemDataRole = Qt::UserRole + 1;
constexpr int lineRole = Qt::UserRole + 2; // the line as added, where it shows otherwise

// Runs of three blanks or more become two.
QString compacted(const QString &line)
{
    QString out;
    out.reserve(line.size());
    qsizetype blanks = 0;
    for (const QChar c : line) {
        if (c == u' ') {
            ++blanks;
            continue;
        }
        out += QString(std::min<qsizetype>(blanks, 2), u' ');
        blanks = 0;
        out += c;
    }
    return out;
}

} // namespace

QString CheckListBox::lineOf(const QListWidgetItem *item) const
{
    const QVariant line = item->data(lineRole);
    return line.isValid() ? line.toString() : item->text();
}

CheckListBox::CheckListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Each line as wide as its own text: with one size for all, taken from the first line, a
    // longer line would end in an ellipsis and the list would never scroll sideways.
}

void CheckListBox::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (!sorted)
        return;
    QList<QListWidgetItem *> items;
    while (count() > 0)
        items.append(takeItem(0));
    for (QListWidgetItem *item : items)
        insertItem(sortedPosition(lineOf(item)), item);
}

int CheckListBox::sortedPosition(const QString &text) const
{
    // After equal lines, so lines added in turn keep their order.
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (QString::compare(lineOf(item(middle)), text, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int CheckListBox::addItem(const QString &text, int index)
{
    int row = count();
    if (m_sorted)
        row = sortedPosition(text);
    else if (index >= 0 && index <= count())
        row = index;
    auto *line = new QListWidgetItem(m_compactBlanks ? compacted(text) : text);
    if (m_compactBlanks)
        line->setData(lineRole, text);
    // Not user-checkable: the view would toggle it on its own; this class does the toggling.
    line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    line->setCheckState(Qt::Unchecked);
    insertItem(row, line);
    return row;
}

void CheckListBox::removeItem(int index)
{
    if (index < 0 || index >= count())
        return;
    const bool wasCurrent = currentRow() == index;
    delete takeItem(index);
    if (wasCurrent)
        setCurrentItem(nullptr);
}

void CheckListBox::clear()
{
    QListWidget::clear();
}

bool CheckListBox::selected(int index) const
{
    const QListWidgetItem *line = item(index);
    return line && line->checkState() == Qt::Checked;
}

void CheckListBox::setSelected(int index, bool checked)
{
    if (QListWidgetItem *line = item(index))
        line->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int CheckListBox::listIndex() const
{
    return currentItem() ? currentRow() : -1;
}

void CheckListBox::setListIndex(int index)
{
    if (index < -1 || index >= count() || index == listIndex())
        return;
    if (index < 0) {
        setCurrentItem(nullptr);
        return;
    }
    setCurrentRow(index);
    emit click();
}

QString CheckListBox::text() const
{
    return currentItem() ? lineOf(currentItem()) : QString();
}

QString CheckListBox::list(int index) const
{
    const QListWidgetItem *line = item(index);
    return line ? lineOf(line) : QString();
}

qint64 CheckListBox::itemData(int index) const
{
    const QListWidgetItem *line = item(index);
    return line ? line->data(itemDataRole).toLongLong() : 0;
}

void CheckListBox::setItemData(int index, qint64 value)
{
    if (QListWidgetItem *line = item(index))
        line->setData(itemDataRole, value);
}

int CheckListBox::selCount() const
{
    int checked = 0;
    for (int row = 0; row < count(); ++row)
        checked += selected(row) ? 1 : 0;
    return checked;
}

void CheckListBox::toggleLine(int row)
{
    setCurrentRow(row);
    setSelected(row, !selected(row));
    emit click();
}

void CheckListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        toggleLine(index.row());
}

void CheckListBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept(); // the press did all the work
}

void CheckListBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept(); // no drag-selection
}

void CheckListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is a click of its own and toggles the line back.
    mousePressEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        emit dblClick();
}

void CheckListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (listIndex() >= 0)
            toggleLine(listIndex());
        return;
    }
    const int before = listIndex();
    QListWidget::keyPressEvent(event);
    if (listIndex() != before && listIndex() >= 0)
        emit click();
}

void CheckListBox::focusInEvent(QFocusEvent *event)
{
    // The view would make the first line current on focus; the list keeps "no line" (-1).
    const bool hadCurrent = listIndex() >= 0;
    QListWidget::focusInEvent(event);
    if (!hadCurrent && listIndex() >= 0)
        setCurrentItem(nullptr);
}

} // namespace widgets
