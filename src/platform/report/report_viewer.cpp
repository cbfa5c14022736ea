/*
 * Shows a rendered report as a single page widget in a scroll area, beside a tree of groups and
 * below a bar of buttons. The constructor renders the report once into a document that painting,
 * the tree and printing all read. Navigation buttons, shortcuts and tree clicks meet in
 * showPage(), while zoom changes go through setZoom(). Both pass the viewer's page and zoom to the
 * page widget, which keeps its own copy for painting.
 */
#include "platform/report/report_viewer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

// One page at the viewer's zoom: 100 % is the paper's real size on the screen. It shares the
// document, so a paint or layout call that reaches it while the viewer is being taken down
// still finds its pages.
class PageView : public QWidget
{
public:
    PageView(std::shared_ptr<const Document> document, QWidget *parent)
        : QWidget(parent), m_document(std::move(document))
    {
        setAutoFillBackground(false);
    }

    // Hides QWidget::show() for calls through PageView: this one picks the page and zoom and
    // resizes the widget, and does not make it visible.
    void show(int page, int zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSizeF twips = m_document->pageSize;
        setFixedSize(qRound(twips.width() * scale()), qRound(twips.height() * scale()));
        // Needed when the new page has the same size as the old one, since the resize then changes
        // nothing and triggers no repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Filled before scaling, because rect() is in pixels while the page is drawn in twips.
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale(), scale());
        m_document->drawPage(painter, m_page);
    }

private:
    // Pixels per twip, with 1440 twips to the inch: 96 dpi at 150 % gives 0.1, so a 12240 twip
    // width becomes 1224 pixels. The horizontal resolution serves both axes, which keeps the
    // page's proportions.
    double scale() const { return logicalDpiX() / 1440.0 * m_zoom / 100.0; }

    std::shared_ptr<const Document> m_document;
    int m_page = 0;
    int m_zoom = 100;
};

// The document is rendered from m_report, not from the moved-from parameter, so m_report must stay
// declared before m_document.
ReportViewer::ReportViewer(std::shared_ptr<Report> report, QWidget *parent)
    : QWidget(parent), m_report(std::move(report)), m_document(m_report->render())
{
    m_first = toolButton(QStringLiteral("|<"), tr("First page"));
    m_previous = toolButton(QStringLiteral("<"), tr("Previous page"));
    m_next = toolButton(QStringLiteral(">"), tr("Next page"));
    m_last = toolButton(QStringLiteral(">|"), tr("Last page"));
    m_print = toolButton(tr("Print"), tr("Print the report"));
    m_pageLabel = new QLabel(this);
    m_zoomBox = new QComboBox(this);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    for (QWidget *w : std::initializer_list<QWidget *> {m_print, m_first, m_previous, m_pageLabel,
                                                        m_next, m_last, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch();

    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageView"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_document, m_scroll);
    m_scroll->setWidget(m_view);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    // May pass -1 on the first page; showPage() clamps it.
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_print, &QToolButton::clicked, this, [this] {
        // Looked up at each click, so a handler set after construction still takes effect.
        if (m_printHandler)
            m_printHandler(*this);
        else
            printWithDialog();
    });
    // activated fires only on a user's choice, so setCurrentIndex() in setZoom() does not call
    // back into setZoom().
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    new QShortcut(QKeySequence::MoveToNextPage, this, [this] { showPage(m_page + 1); });
    new QShortcut(QKeySequence::MoveToPreviousPage, this, [this] { showPage(m_page - 1); });

    buildTree();
    setZoom(100);
    showPage(0);
}

ReportViewer::~ReportViewer() = default;

QToolButton *ReportViewer::toolButton(const QString &text, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

// Recurses through the nested groups, storing in each item the page that a click on it opens.
void ReportViewer::addNodes(QTreeWidgetItem *parent, const QVector<GroupNode> &nodes)
{
    for (const GroupNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.label);
        item->setData(0, Qt::UserRole, node.page);
        addNodes(item, node.children);
    }
}

void ReportViewer::buildTree()
{
    auto *root = new QTreeWidgetItem(m_tree);
    root->setText(0, m_report->name());
    root->setData(0, Qt::UserRole, 0);
    addNodes(root, m_document->groupTree);
    root->setExpanded(true);
}

void ReportViewer::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    int index = m_zoomBox->findData(m_zoom);
    // A zoom outside the list gets its own entry at the end, once: 500 is clamped to 400, added,
    // and found by the next call.
    if (index < 0) {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(m_zoom), m_zoom);
        index = m_zoomBox->count() - 1;
    }
    m_zoomBox->setCurrentIndex(index);
    m_view->show(m_page, m_zoom);
}

void ReportViewer::setGroupTreeVisible(bool visible)
{
    m_tree->setVisible(visible);
    m_tree->setEnabled(visible);
}

bool ReportViewer::isGroupTreeVisible() const
{
    // isVisible() would be false until the window itself is shown; isHidden() reflects only the
    // tree's own setting.
    return !m_tree->isHidden();
}

void ReportViewer::setPrintEnabled(bool enabled)
{
    m_print->setEnabled(enabled);
}

bool ReportViewer::isPrintEnabled() const
{
    return m_print->isEnabled();
}

void ReportViewer::showPage(int index)
{
    // Without pages the upper bound below would be -1, which std::clamp does not allow with a
    // lower bound of 0.
    if (pageCount() == 0)
        return;
    const int page = std::clamp(index, 0, pageCount() - 1);
    const bool changed = page != m_page;
    m_page = page;
    m_view->show(m_page, m_zoom);
    updateState();
    // Emitted last, so a slot already sees the new page and buttons.
    if (changed)
        emit pageChanged(m_page);
}

void ReportViewer::updateState()
{
    m_pageLabel->setText(tr("%1 of %2").arg(m_page + 1).arg(pageCount()));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
    m_last->setEnabled(m_page + 1 < pageCount());
}

void ReportViewer::setPrintHandler(std::function<void(ReportViewer &)> handler)
{
    m_printHandler = std::move(handler);
}

void ReportViewer::print(QPrinter &printer) const
{
    // Prints the document already rendered, so the viewer's zoom has no effect on paper.
    printDocument(*m_document, printer, m_report->name());
}

void ReportViewer::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

} // namespace report
