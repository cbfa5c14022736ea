#pragma once

#include <QList>
#include <QTabWidget>

class QTabBar;

namespace widgets {

// The tabbed dialog: tabs with "&" access keys, each hiding or disabling on its own. Tab is
// the current tab's index; changing it, by the user or by code, fires Click with the tab that
// was current before.
class TabControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

    // Adds a tab with an empty page and returns the page, for the tab's controls.
    QWidget *addTab(const QString &caption);

    int tabs() const { return count(); }
    int tab() const { return currentIndex(); }
    void setTab(int index); // out of range: nothing happens

    QString tabCaption(int index) const { return tabText(index); }
    void setTabCaption(int index, const QString &caption);
    bool tabVisible(int index) const { return isTabVisible(index); }
    void setTabVisible(int index, bool visible);
    bool tabEnabled(int index) const { return isTabEnabled(index); }
    void setTabEnabled(int index, bool enabled);
    QWidget *page(int index) const { return widget(index); }

    // The classic control's tabs per row: more tabs than one row can hold show in rows of
    // `perRow`, every caption whole. Returns the rows, which the caller lays out right above
    // the control (the control's own tab bar is hidden). Call once, after the tabs are added.
    QWidget *tabRows(int perRow);

signals:
    void click(int previousTab);

private:
    void onCurrentChanged(int index);
    void showCurrentInRows();
    // The tab of the rows that stands for tab `index`, with its place in that row; null before
    // the rows are made.
    QTabBar *rowOf(int index, int &place) const;
    int m_current = -1;
    QList<QTabBar *> m_rows; // each ends with an unseen tab, current when the row is not
    int m_perRow = 0;
};

} // namespace widgets
