#pragma once

#include <QTabWidget>

namespace widgets {

// A notebook of pages with captions (the nurses' notes keep "Notes Entry" and "Past Notes").
// Page is the current page's index; PageChange fires with the page that was current before.
class Notebook : public QTabWidget
{
    Q_OBJECT
public:
    explicit Notebook(QWidget *parent = nullptr);

    QWidget *addPage(const QString &caption); // an empty page for the page's controls
    int pages() const { return count(); }
    int currentPage() const { return currentIndex(); }
    void setCurrentPage(int index);
    QString pageCaption(int index) const { return tabText(index); }
    QWidget *page(int index) const { return widget(index); }

signals:
    void pageChange(int previousPage);

private:
    int m_current = -1;
};

} // namespace widgets
