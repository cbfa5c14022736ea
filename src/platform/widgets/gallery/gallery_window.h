#pragma once

#include "platform/widgets/image_list.h"

#include <QMainWindow>

class QPlainTextEdit;

namespace widgets {
class TabControl;
}

namespace gallery {

// One window with every control of the kit, one tab per family, and a log of the events the
// controls fire.
class GalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    widgets::TabControl *tabs() const { return m_tabs; }
    void log(const QString &event);

private:
    void buildImages();
    void buildToolBar();
    void buildStatusBar();
    QWidget *buildListsPage(QWidget *page);
    QWidget *buildDatesPage(QWidget *page);
    QWidget *buildSchedule();
    QWidget *buildButtonsPage(QWidget *page);
    QWidget *buildRichTextPage(QWidget *page);
    QWidget *buildNotebookPage(QWidget *page);
    void buildGridPage(QWidget *page);

    widgets::ImageList m_images;
    widgets::TabControl *m_tabs = nullptr;
    QPlainTextEdit *m_log = nullptr;
};

} // namespace gallery
