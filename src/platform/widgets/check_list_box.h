#pragma once

#include <QListWidget>

namespace widgets {

// A list with a check box before every line, sorted or not. A line's check mark is its
// "selected" state. Click fires when the user toggles a line (mouse or space bar), moves the
// current line by keyboard, or code sets ListIndex; adding, removing or checking lines from code
// never fires it, so a window can take a line out and add it back without re-entering its own
// handler.
class CheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted); // re-sorts the lines already there

    // Lines whose parts are set apart by runs of blanks (a name padded before its code) show
    // each run as two blanks, so the list does not scroll sideways over blanks; text() and
    // list() still give the lines as added. Set before the lines are added.
    void setCompactBlanks(bool compact) { m_compactBlanks = compact; }

    // Adds a line at the given position (ignored when sorted; -1 = at the end) and returns where
    // it went.
    int addItem(const QString &text, int index = -1);
    void removeItem(int index); // out of range: nothing happens
    void clear();

    bool selected(int index) const;
    void setSelected(int index, bool checked);

    int listIndex() const; // -1 when no line is current
    void setListIndex(int index);
    int listCount() const { return count(); }
    QString text() const; // the current line, "" when none
    QString list(int index) const;
    qint64 itemData(int index) const;
    void setItemData(int index, qint64 value);
    int selCount() const; // lines checked

    void refresh() { viewport()->update(); }

signals:
    void click();
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int sortedPosition(const QString &text) const;
    void toggleLine(int row);
    QString lineOf(const QListWidgetItem *item) const;
    bool m_sorted = false;
    bool m_compactBlanks = false;
};

} // namespace widgets
