#pragma once

#include "platform/report/report.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class PageView;

// A window showing a rendered report: page navigation, zoom, an optional group tree and a
// print button. It keeps its report alive as long as it exists. A plain widget: the caller
// puts it in an MDI child or a modal dialog.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    // Renders the report at once; a failure (template, data) is thrown before any window shows.
    explicit ReportViewer(std::shared_ptr<Report> report, QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const;
    void setPrintEnabled(bool enabled);
    bool isPrintEnabled() const;

    int pageCount() const { return m_document->pageCount(); }
    int currentPage() const { return m_page; } // 0-based
    void showPage(int index);

    // What the print button does; by default a print dialog, then printing.
    void setPrintHandler(std::function<void(ReportViewer &)> handler);
    void print(QPrinter &printer) const;

    const Document &document() const { return *m_document; }
    const std::shared_ptr<Report> &report() const { return m_report; }

    QTreeWidget *groupTree() const { return m_tree; }
    QToolButton *printButton() const { return m_print; }
    QComboBox *zoomBox() const { return m_zoomBox; }
    QLabel *pageLabel() const { return m_pageLabel; }

signals:
    void pageChanged(int index);

private:
    QToolButton *toolButton(const QString &text, const QString &tip);
    void buildTree();
    void addNodes(QTreeWidgetItem *parent, const QVector<GroupNode> &nodes);
    void printWithDialog();
    void updateState();

    std::shared_ptr<Report> m_report;
    std::shared_ptr<const Document> m_document;
    std::function<void(ReportViewer &)> m_printHandler;
    int m_zoom = 100;
    int m_page = 0;
    QTreeWidget *m_tree = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QToolButton *m_print = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLabel *m_pageLabel = nullptr;
};

} // namespace report
