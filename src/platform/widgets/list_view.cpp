/*
 * Presents a tree widget as a flat table whose rows are numbered from 1, with 0 for no row. Row
 * numbers go through itemAt, which turns them into the tree's own indexes from 0 and gives null
 * outside the range, so text reads of a missing row are empty and text writes do nothing. Columns
 * come first, then rows, then fitColumns.
 */
#include "platform/widgets/list_view.h"

#include "platform/widgets/image_list.h"

#include <QHeaderView>

namespace widgets {

namespace {

constexpr int keyRole = Qt::UserRole + 1;

} // namespace

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // An item that is not a top-level row has index -1, which goes out as 0.
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { emit itemClick(indexOfTopLevelItem(item) + 1); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, &ListView::dblClick);
}

int ListView::addColumn(const QString &heading, int widthTwips, Qt::Alignment alignment)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    QTreeWidgetItem *head = headerItem();
    head->setText(column, heading);
    head->setTextAlignment(column, alignment | Qt::AlignVCenter);
    // Fifteen twips make a pixel, so the default 1440 gives 96; a negative width becomes 0.
    setColumnWidth(column, std::max(0, widthTwips / 15));
    return columnCount();
}

void ListView::fitColumns(int stretch)
{
    // A stretch of 0 gives -1, which matches no column: all visible ones are fitted and nothing is
    // stretched.
    const int last = stretch - 1;
    int others = 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (c == last || isColumnHidden(c))
            continue;
        resizeColumnToContents(c);
        others += columnWidth(c);
    }
    if (last < 0 || last >= columnCount())
        return;
    // The heading's width is the floor: with 400 pixels of room and 250 taken the column gets 149,
    // but with 380 taken a heading of 60 wins over 19.
    const int heading = header()->sectionSizeHint(last);
    // A pixel short of the room: the list must not scroll sideways over nothing.
    setColumnWidth(last, std::max(heading, viewport()->width() - others - 1));
}

int ListView::addItem(const QString &key, const QString &text, const QString &smallIconKey)
{
    if (!key.isEmpty() && indexOfKey(key) > 0)
        return 0;
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, keyRole, key);
    // Alignment is copied from the headings now, so a column added later leaves existing rows
    // unaligned in it.
    for (int column = 1; column < columnCount(); ++column)
        item->setTextAlignment(column, Qt::Alignment(headerItem()->textAlignment(column)));
    const int index = itemCount();
    setItemIcon(index, smallIconKey);
    return index;
}

QTreeWidgetItem *ListView::itemAt(int index) const
{
    return index >= 1 && index <= itemCount() ? topLevelItem(index - 1) : nullptr;
}

void ListView::removeItem(int index)
{
    // Deleting an item takes it out of the tree, and the rows after it move down by one number.
    delete itemAt(index);
}

QString ListView::itemText(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? item->text(0) : QString();
}

void ListView::setItemText(int index, const QString &text)
{
    if (QTreeWidgetItem *item = itemAt(index))
        item->setText(0, text);
}

QString ListView::itemKey(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? item->data(0, keyRole).toString() : QString();
}

int ListView::indexOfKey(const QString &key) const
{
    // An empty key would match the first row without one, hence the check in addItem.
    for (int index = 1; index <= itemCount(); ++index) {
        if (itemKey(index) == key)
            return index;
    }
    return 0;
}

QString ListView::subItem(int index, int sub) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item && sub >= 1 ? item->text(sub) : QString();
}

void ListView::setSubItem(int index, int sub, const QString &text)
{
    QTreeWidgetItem *item = itemAt(index);
    if (item && sub >= 1 && sub < columnCount())
        item->setText(sub, text);
}

void ListView::setItemIcon(int index, const QString &smallIconKey)
{
    QTreeWidgetItem *item = itemAt(index);
    if (!item)
        return;
    // An unknown picture clears the old icon instead of leaving it.
    if (!m_images || smallIconKey.isEmpty() || !m_images->contains(smallIconKey)) {
        item->setIcon(0, QIcon());
        return;
    }
    item->setIcon(0, QIcon(m_images->picture(smallIconKey)));
}

int ListView::selectedItem() const
{
    QTreeWidgetItem *item = currentItem();
    return item ? indexOfTopLevelItem(item) + 1 : 0;
}

void ListView::setSelectedItem(int index)
{
    // A number out of range clears the current item, and selectedItem then answers 0.
    setCurrentItem(itemAt(index));
}

} // namespace widgets
