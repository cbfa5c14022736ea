#pragma once

#include <QTreeWidget>

namespace widgets {

class ImageList;

// The list view in report style: column headings, one line per item with its key, its text,
// sub-items in the following columns and a small picture from an image list by key. Items and
// sub-items are numbered from 1, as the windows count them (sub-item 1 is the second column).
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    void setSmallIcons(const ImageList *images) { m_images = images; }

    int addColumn(const QString &heading, int widthTwips = 1440,
                  Qt::Alignment alignment = Qt::AlignLeft);
    // Once the list is filled: each column as wide as its heading and its widest text, and the
    // room left to the `stretch` column (numbered as addColumn answers: 1 is the first), a name
    // that gives way, down to its heading, where the list is too narrow for all of them.
    void fitColumns(int stretch);

    // Returns the new item's index, or 0 when the key is taken (keys are unique; "" is no key).
    int addItem(const QString &key, const QString &text, const QString &smallIconKey = QString());
    void removeItem(int index);
    void clearItems() { clear(); }
    int itemCount() const { return topLevelItemCount(); }

    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    QString itemKey(int index) const;
    int indexOfKey(const QString &key) const; // 0 when absent
    QString subItem(int index, int sub) const;
    void setSubItem(int index, int sub, const QString &text);
    void setItemIcon(int index, const QString &smallIconKey);

    int selectedItem() const; // 0 when none
    void setSelectedItem(int index);

signals:
    void itemClick(int index);
    void dblClick();

private:
    QTreeWidgetItem *itemAt(int index) const;
    const ImageList *m_images = nullptr;
};

} // namespace widgets
