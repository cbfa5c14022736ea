#include "platform/widgets/flex_grid.h"

#include "platform/values/value_rules.h"
#include "platform/widgets/window_model.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace widgets {

namespace {

constexpr int defaultColWidthPx = 64;

// Structural changes move the view's current index by themselves; those moves raise no events.
class SyncGuard
{
public:
    explicit SyncGuard(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~SyncGuard() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
};
constexpr int headingPaddingPx = 8;

// Cells without an alignment of their own take their column's.
class FlexDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<Qt::Alignment(int, const QString &)> alignment;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(Qt::TextAlignmentRole).isValid())
            option->displayAlignment = alignment(index.column(), option->text);
    }
};

} // namespace

// The data cells of a grid, answered to the view through data(). A cell is an entry in flat
// row-major vectors, not an object: a list of 2,000 rows of 14 columns bound from a result
// allocated an item, its private data and its list of values for each cell (and freed them all
// again when the list was bound anew or closed), half of the window's time. The texts share one
// buffer (a cell holds where its text starts and its length; a changed text is appended and the
// buffer is compacted once half of it is stale), and a cell's format is the number of one of the
// grid's distinct formats, so a list coloured row by row keeps a handful of them.
//
// The view is told of changes as the table widget's own model told it: rows and columns inserted
// and removed one block at a time, a reset for clearContents(), a dataChanged() per changed cell.
// Formats and pictures take no memory until a cell has one.
class FlexModel : public QAbstractTableModel
{
public:
    enum Flag : quint8 {
        // The cell has been given something (a text, a format): the classic grid reads a format
        // such a cell was never given as the default of its kind (black colours), and an
        // untouched cell as none at all.
        Touched = 0x01,
        Bold = 0x02,
        Underline = 0x04,
        BoldSet = 0x08,
        UnderlineSet = 0x10,
        BackSet = 0x20,
        ForeSet = 0x40,
    };
    struct Format
    {
        QColor back;
        QColor fore;
        quint8 flags = 0;
        bool operator==(const Format &) const = default;
        friend size_t qHash(const Format &format, size_t seed = 0)
        {
            return qHashMulti(seed, quint64(format.back.rgba64()), quint64(format.fore.rgba64()),
                              format.flags);
        }
    };

    explicit FlexModel(QObject *parent) : QAbstractTableModel(parent) { m_formats << Format {}; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows || index.column() >= m_cols)
            return QVariant();
        const qsizetype at = cellAt(index.row(), index.column());
        const Format &f = formatAt(at);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return exists(at) ? QVariant(textAt(at)) : QVariant();
        case Qt::BackgroundRole:
            if (f.flags & BackSet)
                return QBrush(f.back);
            return m_cellBack.isValid() ? QVariant(QBrush(m_cellBack)) : QVariant();
        case Qt::ForegroundRole:
            return f.flags & ForeSet ? QVariant(QBrush(f.fore)) : QVariant();
        case Qt::FontRole:
            if (f.flags & (BoldSet | UnderlineSet)) {
                QFont font; // only what was set, the rest follows the grid's font
                if (f.flags & BoldSet)
                    font.setBold(f.flags & Bold);
                if (f.flags & UnderlineSet)
                    font.setUnderline(f.flags & Underline);
                return font;
            }
            return QVariant();
        case Qt::DecorationRole:
            if (!m_pictures.isEmpty() && !m_pictures.at(at).isNull())
                return m_pictures.at(at);
            return QVariant();
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
            | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const int count = orientation == Qt::Horizontal ? m_cols : m_rows;
        if (role == Qt::DisplayRole && section >= 0 && section < count)
            return section + 1;
        return QVariant();
    }

    // --- Shape ---

    void setRowCount(int rows)
    {
        rows = qMax(0, rows);
        if (rows > m_rows)
            insertBlock(m_rows, rows - m_rows);
        else if (rows < m_rows)
            removeBlock(rows, m_rows - rows);
    }

    void setColumnCount(int cols)
    {
        cols = qMax(0, cols);
        if (cols == m_cols)
            return;
        if (cols > m_cols)
            beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        else
            beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        const int old = m_cols;
        for (int r = 0; r < m_rows; ++r)
            for (int c = cols; c < old; ++c)
                m_stale += m_spans.at(qsizetype(r) * old + c).size;
        relayout(m_spans, old, cols);
        relayout(m_formatOf, old, cols);
        relayout(m_pictures, old, cols);
        m_cols = cols;
        if (cols > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    void insertRow(int row) { insertBlock(row, 1); }
    void removeRow(int row) { removeBlock(row, 1); }

    // Empties every cell and drops its format; the shape stays.
    void clearContents()
    {
        beginResetModel();
        m_spans.fill(Span {});
        m_chars.clear();
        m_stale = 0;
        dropFormats();
        endResetModel();
    }

    // --- Cells ---

    QString text(int row, int col) const { return textAt(cellAt(row, col)); }

    // Sets a cell's text. An empty text on a cell never given anything leaves it untouched.
    // Returns whether the cell changed.
    bool setText(int row, int col, const QString &text)
    {
        const qsizetype at = cellAt(row, col);
        if (!exists(at)) {
            if (text.isEmpty())
                return false;
        } else if (viewAt(at) == text) {
            return false;
        } else if (text.isEmpty()) {
            change(row, col, [](Format &) {}); // it keeps its empty text
        }
        m_stale += m_spans.at(at).size;
        m_spans[at] = append(text);
        if (m_stale > 4096 && m_stale > m_chars.size() / 2)
            compact();
        return true;
    }

    // Writes the text of a cell emptied by the shape's change; the caller tells the view.
    void fillText(int row, int col, QStringView text) { m_spans[cellAt(row, col)] = append(text); }
    // Around filling many cells: room for their texts at once (growing the buffer text by text
    // copied it a dozen times over), and the room left unused given back.
    void reserveText(qsizetype chars) { m_chars.reserve(m_chars.size() + chars); }
    void squeezeText() { m_chars.squeeze(); }

    bool exists(int row, int col) const { return exists(cellAt(row, col)); }
    const Format &format(int row, int col) const { return formatAt(cellAt(row, col)); }

    // Changes a cell's format; the cell counts as given something from now on.
    template<typename Change> void change(int row, int col, Change &&changeFormat)
    {
        const qsizetype at = cellAt(row, col);
        if (m_formatOf.isEmpty())
            m_formatOf.resize(m_spans.size());
        Format changed = m_formats.at(m_formatOf.at(at));
        changed.flags |= Touched;
        changeFormat(changed);
        m_formatOf[at] = numberOf(changed);
    }

    // Returns whether the cell changed.
    bool setPicture(int row, int col, const QPixmap &picture)
    {
        change(row, col, [](Format &) {});
        const qsizetype at = cellAt(row, col);
        if (m_pictures.isEmpty()) {
            if (picture.isNull())
                return false;
            m_pictures.resize(m_spans.size());
        }
        if (picture.isNull() && m_pictures.at(at).isNull())
            return false;
        m_pictures[at] = picture;
        return true;
    }

    // The background of the cells given no colour of their own (the grid's BackColor); the
    // room past the last row and column keeps the view's.
    const QColor &cellBack() const { return m_cellBack; }
    void setCellBack(const QColor &colour)
    {
        m_cellBack = colour;
        if (m_rows > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1), {Qt::BackgroundRole});
    }

    void cellChanged(int row, int col)
    {
        const QModelIndex changed = index(row, col);
        emit dataChanged(changed, changed);
    }

private:
    struct Span
    {
        quint32 start = 0;
        quint32 size = 0;
    };

    qsizetype cellAt(int row, int col) const { return qsizetype(row) * m_cols + col; }

    QStringView viewAt(qsizetype at) const
    {
        const Span span = m_spans.at(at);
        return QStringView(m_chars).mid(span.start, span.size);
    }
    QString textAt(qsizetype at) const { return viewAt(at).toString(); }

    bool exists(qsizetype at) const
    {
        return m_spans.at(at).size > 0 || (!m_formatOf.isEmpty() && m_formatOf.at(at) != 0);
    }
    const Format &formatAt(qsizetype at) const
    {
        return m_formats.at(m_formatOf.isEmpty() ? 0 : m_formatOf.at(at));
    }

    Span append(QStringView text)
    {
        if (text.isEmpty())
            return Span {};
        const Span span {quint32(m_chars.size()), quint32(text.size())};
        m_chars.append(text);
        return span;
    }

    // Copies the live texts into a new buffer, in cell order.
    void compact()
    {
        QString live;
        live.reserve(m_chars.size() - m_stale);
        for (Span &span : m_spans) {
            if (span.size == 0)
                continue;
            const quint32 start = quint32(live.size());
            live.append(QStringView(m_chars).mid(span.start, span.size));
            span.start = start;
        }
        m_chars = std::move(live);
        m_stale = 0;
    }

    // The number of a format in the grid's list of distinct formats, added when it is new.
    quint32 numberOf(const Format &format)
    {
        if (m_formats.at(m_lastFormat) == format)
            return m_lastFormat;
        auto found = m_formatNumbers.constFind(format);
        if (found == m_formatNumbers.cend()) {
            found = m_formatNumbers.insert(format, quint32(m_formats.size()));
            m_formats << format;
        }
        m_lastFormat = found.value();
        return m_lastFormat;
    }

    void dropFormats()
    {
        m_formatOf.clear();
        m_formats.resize(1);
        m_formatNumbers.clear();
        m_lastFormat = 0;
        m_pictures.clear();
    }

    void insertBlock(int row, int count)
    {
        beginInsertRows(QModelIndex(), row, row + count - 1);
        const qsizetype at = cellAt(row, 0), cells = qsizetype(count) * m_cols;
        m_spans.insert(at, cells, Span {});
        if (!m_formatOf.isEmpty())
            m_formatOf.insert(at, cells, 0);
        if (!m_pictures.isEmpty())
            m_pictures.insert(at, cells, QPixmap());
        m_rows += count;
        endInsertRows();
    }

    void removeBlock(int row, int count)
    {
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        const qsizetype at = cellAt(row, 0), cells = qsizetype(count) * m_cols;
        for (qsizetype k = at; k < at + cells; ++k)
            m_stale += m_spans.at(k).size;
        m_spans.remove(at, cells);
        if (!m_formatOf.isEmpty())
            m_formatOf.remove(at, cells);
        if (!m_pictures.isEmpty())
            m_pictures.remove(at, cells);
        m_rows -= count;
        if (m_rows == 0) {
            // Nothing refers to the texts or formats any more.
            m_chars.clear();
            m_stale = 0;
            dropFormats();
        }
        endRemoveRows();
    }

    // Re-lays a plane of cells for another number of columns, keeping each cell in its place.
    template<typename T> void relayout(QList<T> &plane, int oldCols, int newCols) const
    {
        if (plane.isEmpty() && !std::is_same_v<T, Span>)
            return;
        QList<T> out(qsizetype(m_rows) * newCols);
        const int kept = qMin(oldCols, newCols);
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < kept; ++c)
                out[qsizetype(r) * newCols + c] = std::move(plane[qsizetype(r) * oldCols + c]);
        plane = std::move(out);
    }

    int m_rows = 0;
    int m_cols = 0;
    QList<Span> m_spans; // [row * cols + col], always rows * cols
    QString m_chars; // the cells' texts, one after another
    qsizetype m_stale = 0; // characters of m_chars no cell refers to
    QList<quint32> m_formatOf; // [row * cols + col] into m_formats; empty while none is set
    QList<Format> m_formats; // the distinct formats, the first one none
    QColor m_cellBack;
    QHash<Format, quint32> m_formatNumbers;
    quint32 m_lastFormat = 0;
    QList<QPixmap> m_pictures; // empty until a cell has a picture
};

// Draws the fixed rows (top header) or fixed columns (left header) of the grid, one band per
// fixed row or column, and reports clicks on them as clicks on the grid.
class FlexHeader : public QHeaderView
{
public:
    FlexHeader(Qt::Orientation orientation, FlexGrid *grid)
        : QHeaderView(orientation, grid), m_grid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setMinimumSize(0, 0);
    }

    // The table reads only a header's thickness (the top header's height, the left one's width),
    // which is the fixed rows' or columns'. QHeaderView's own hint measures the headings of up to
    // two hundred sections for it, again after every change of the rows: a list bound anew on
    // each keystroke spent a third of its time there. Along the header the hint is one section.
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal)
            return QSize(defaultSectionSize(), m_grid->fixedRowsHeightPx());
        return QSize(m_grid->fixedColsWidthPx(), defaultSectionSize());
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        const bool top = orientation() == Qt::Horizontal;
        const int bands = top ? m_grid->m_fixedRows : m_grid->m_fixedCols;
        int offset = 0;
        for (int k = 0; k < bands; ++k) {
            const int size = top ? m_grid->fixedRowHeightPx(k) : m_grid->colWidthPx(k);
            const QRect band = top ? QRect(rect.left(), rect.top() + offset, rect.width(), size)
                                   : QRect(rect.left() + offset, rect.top(), size, rect.height());
            offset += size;
            if (size <= 0)
                continue;
            const int row = top ? k : logical + m_grid->m_fixedRows;
            const int col = top ? logical + m_grid->m_fixedCols : k;
            const FlexGrid::FixedCell *cell = m_grid->fixedCell(row, col);
            if (!cell)
                continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = band;
            opt.section = logical;
            style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
            painter->save();
            if (cell->back.isValid())
                painter->fillRect(band.adjusted(0, 0, -1, -1), cell->back);
            QFont font = this->font();
            font.setBold(cell->bold);
            font.setUnderline(cell->underline);
            painter->setFont(font);
            // A disabled list (an empty one) still names its columns legibly: its headings
            // keep the text colour of an enabled one, never greyed on the grey band.
            painter->setPen(cell->fore.isValid()
                                ? cell->fore
                                : palette().color(QPalette::Active, QPalette::ButtonText));
            painter->drawText(band.adjusted(3, 0, -3, 0),
                              int(m_grid->effectiveAlignment(col, cell->text)), cell->text);
            painter->restore();
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        setMouseCell(event->position().toPoint());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        setMouseCell(event->position().toPoint());
        event->accept();
        if (m_grid->m_suppressClick)
            m_grid->m_suppressClick = false;
        else
            emit m_grid->click();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        event->accept();
        m_grid->m_suppressClick = true;
        emit m_grid->dblClick();
    }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }

private:
    void setMouseCell(const QPoint &pos)
    {
        const bool top = orientation() == Qt::Horizontal;
        const int logical = logicalIndexAt(top ? pos.x() : pos.y());
        const int across = top ? pos.y() : pos.x();
        int band = 0;
        for (int k = 0, edge = 0; k < (top ? m_grid->m_fixedRows : m_grid->m_fixedCols); ++k) {
            edge += top ? m_grid->fixedRowHeightPx(k) : m_grid->colWidthPx(k);
            band = k;
            if (across < edge)
                break;
        }
        m_grid->m_mouseRow = top ? band : logical + m_grid->m_fixedRows;
        m_grid->m_mouseCol = top ? logical + m_grid->m_fixedCols : band;
    }

    FlexGrid *m_grid;
};

// The corner where the fixed rows meet the fixed columns (a grid's "EXAMINATION" heading over
// its fixed exam column): neither header draws it, so its cells are drawn over the table's
// corner button.
class FlexCorner : public QObject
{
public:
    explicit FlexCorner(FlexGrid *grid) : QObject(grid), m_grid(grid) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *corner = static_cast<QWidget *>(watched);
        QPainter painter(corner);
        int top = 0;
        for (int r = 0; r < m_grid->m_fixedRows; ++r) {
            const int height = m_grid->fixedRowHeightPx(r);
            int left = 0;
            for (int c = 0; c < m_grid->m_fixedCols; ++c) {
                const int width = m_grid->colWidthPx(c);
                const QRect band(left, top, width, height);
                left += width;
                const FlexGrid::FixedCell *cell = m_grid->fixedCell(r, c);
                if (width <= 0 || height <= 0 || !cell)
                    continue;
                // The corner button is kept disabled (it would select the whole grid), which
                // must not grey the headings drawn on it; nor does a disabled grid (the headings
                // of an empty list stay legible, as over the other columns).
                const QPalette::ColorGroup group = QPalette::Active;
                QStyleOptionHeader opt;
                opt.initFrom(corner);
                opt.state.setFlag(QStyle::State_Enabled, m_grid->isEnabled());
                opt.palette.setCurrentColorGroup(group);
                opt.rect = band;
                corner->style()->drawControl(QStyle::CE_HeaderSection, &opt, &painter, corner);
                if (cell->back.isValid())
                    painter.fillRect(band.adjusted(0, 0, -1, -1), cell->back);
                QFont font = m_grid->horizontalHeader()->font();
                font.setBold(cell->bold);
                font.setUnderline(cell->underline);
                painter.setFont(font);
                painter.setPen(cell->fore.isValid()
                                   ? cell->fore
                                   : corner->palette().color(group, QPalette::ButtonText));
                painter.drawText(band.adjusted(3, 0, -3, 0),
                                 int(m_grid->effectiveAlignment(c, cell->text)), cell->text);
            }
            top += height;
        }
        return true;
    }

private:
    FlexGrid *m_grid;
};

// --- Construction ------------------------------------------------------------------------------

FlexGrid::HeaderBatch::HeaderBatch(FlexGrid &grid) : m_grid(grid)
{
    ++m_grid.m_headerBatches;
}

FlexGrid::HeaderBatch::~HeaderBatch()
{
    if (--m_grid.m_headerBatches == 0 && m_grid.m_headersStale)
        m_grid.updateHeaders();
}

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent), m_model(new FlexModel(this))
{
    setModel(m_model);
    m_top = new FlexHeader(Qt::Horizontal, this);
    m_left = new FlexHeader(Qt::Vertical, this);
    setHorizontalHeader(m_top);
    setVerticalHeader(m_left);
    m_top->setDefaultSectionSize(defaultColWidthPx);
    m_left->setMinimumSectionSize(1);
    m_left->setDefaultSectionSize(defaultRowHeightPx());
    m_top->setMinimumSectionSize(1);

    auto *delegate = new FlexDelegate(this);
    delegate->alignment = [this](int column, const QString &text) {
        return effectiveAlignment(column + m_fixedCols, text);
    };
    setItemDelegate(delegate);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    if (auto *cornerButton = findChild<QAbstractButton *>())
        cornerButton->installEventFilter(new FlexCorner(this));
    setDragEnabled(false);

    ControlEvents *events = ControlEvents::of(this);
    connect(events, &ControlEvents::keyDown, this, &FlexGrid::keyDown);
    connect(events, &ControlEvents::keyPress, this, &FlexGrid::keyPress);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scroll);

    // The classic grid starts with 2 rows and 2 columns, one of each fixed.
    setRows(2);
    setCols(2);
    syncCurrent();
}

FlexGrid::~FlexGrid() = default;

// --- Dimensions --------------------------------------------------------------------------------

int FlexGrid::dataRows() const
{
    return m_model->rowCount();
}

int FlexGrid::dataCols() const
{
    return m_model->columnCount();
}

int FlexGrid::rows() const
{
    return m_fixedRows + dataRows();
}

int FlexGrid::cols() const
{
    return m_fixedCols + dataCols();
}

void FlexGrid::setRows(int rows)
{
    rows = qMax(rows, m_fixedRows);
    {
        SyncGuard guard(m_syncing);
        m_model->setRowCount(rows - m_fixedRows);
    }
    resizeFixedStore();
    clampCurrent();
    syncCurrent();
}

void FlexGrid::setCols(int cols)
{
    cols = qMax(cols, m_fixedCols);
    const int old = this->cols();
    {
        SyncGuard guard(m_syncing);
        m_model->setColumnCount(cols - m_fixedCols);
    }
    m_colWidth.resize(cols, -1);
    m_colAlign.resize(cols, 0);
    resizeFixedStore();
    for (int c = old; c < cols; ++c)
        applyColWidth(c);
    clampCurrent();
    syncCurrent();
    updateHeaders();
}

void FlexGrid::resizeFixedStore()
{
    m_fixedRowHeight.resize(m_fixedRows, -1);
    m_fixedRowCells.resize(m_fixedRows);
    for (QList<FixedCell> &cells : m_fixedRowCells)
        cells.resize(cols());
    m_fixedColCells.resize(dataRows());
    for (QList<FixedCell> &cells : m_fixedColCells)
        cells.resize(m_fixedCols);
}

// Changing the fixed rows or columns moves cells between the headers and the data area; the
// texts are kept, cell formats are not.
void FlexGrid::setFixedRows(int fixedRows)
{
    fixedRows = qBound(0, fixedRows, 2);
    if (fixedRows == m_fixedRows)
        return;
    SyncGuard guard(m_syncing);
    const int r = rows(), c = cols();
    QList<QStringList> texts(r);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            texts[i] << textMatrix(i, j);
    m_model->clearContents();
    m_fixedRowCells.clear();
    m_fixedColCells.clear();
    m_fixedRows = fixedRows;
    m_model->setRowCount(qMax(r, fixedRows) - fixedRows);
    resizeFixedStore();
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            if (!texts[i][j].isEmpty())
                setTextMatrix(i, j, texts[i][j]);
    m_top->setVisible(m_fixedRows > 0);
    clampCurrent();
    m_syncing = false;
    syncCurrent();
    updateHeaders();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    fixedCols = qBound(0, fixedCols, 2);
    if (fixedCols == m_fixedCols)
        return;
    SyncGuard guard(m_syncing);
    const int r = rows(), c = cols();
    QList<QStringList> texts(r);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            texts[i] << textMatrix(i, j);
    m_model->clearContents();
    m_fixedRowCells.clear();
    m_fixedColCells.clear();
    m_fixedCols = fixedCols;
    m_model->setColumnCount(qMax(c, fixedCols) - fixedCols);
    resizeFixedStore();
    for (int j = 0; j < c; ++j)
        applyColWidth(j);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            if (!texts[i][j].isEmpty())
                setTextMatrix(i, j, texts[i][j]);
    m_left->setVisible(m_fixedCols > 0);
    clampCurrent();
    m_syncing = false;
    syncCurrent();
    updateHeaders();
}

bool FlexGrid::inGrid(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rows() && col < cols();
}

// --- Texts -------------------------------------------------------------------------------------

FlexGrid::FixedCell *FlexGrid::fixedCell(int row, int col)
{
    if (!inGrid(row, col) || !isFixed(row, col))
        return nullptr;
    if (row < m_fixedRows)
        return &m_fixedRowCells[row][col];
    return &m_fixedColCells[row - m_fixedRows][col];
}

const FlexGrid::FixedCell *FlexGrid::fixedCell(int row, int col) const
{
    return const_cast<FlexGrid *>(this)->fixedCell(row, col);
}

void FlexGrid::dataCellChanged(int row, int col)
{
    if (m_redraw)
        m_model->cellChanged(row - m_fixedRows, col - m_fixedCols);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (const FixedCell *cell = fixedCell(row, col))
        return cell->text;
    if (!inGrid(row, col))
        return QString();
    return m_model->text(row - m_fixedRows, col - m_fixedCols);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (FixedCell *cell = fixedCell(row, col)) {
        cell->text = text;
        updateHeaders();
    } else if (isData(row, col) && m_model->setText(row - m_fixedRows, col - m_fixedCols, text)) {
        dataCellChanged(row, col);
    }
}

void FlexGrid::setFormatString(const QString &format)
{
    m_formatString = format;
    const HeaderBatch batch(*this);
    const QStringList parts = format.split(u';');
    const QStringList fields = parts.value(0).split(u'|');
    setCols(int(fields.size()));
    for (int c = 0; c < fields.size(); ++c) {
        QString text = fields.at(c);
        Qt::Alignment alignment;
        if (text.startsWith(u'<'))
            alignment = Qt::AlignLeft;
        else if (text.startsWith(u'^'))
            alignment = Qt::AlignHCenter;
        else if (text.startsWith(u'>'))
            alignment = Qt::AlignRight;
        if (alignment)
            text.remove(0, 1);
        setColAlignment(c, alignment);
        if (m_fixedRows > 0)
            setTextMatrix(0, c, text);
        setColWidth(c, pixelsToTwips(headingWidthPx(text) + headingPaddingPx));
    }
    if (parts.size() > 1 && m_fixedCols > 0) {
        const QStringList rowFields = parts.at(1).split(u'|');
        if (rowFields.size() > rows())
            setRows(int(rowFields.size()));
        for (int r = 0; r < rowFields.size(); ++r)
            setTextMatrix(r, 0, rowFields.at(r));
    }
}

// --- Sizes -------------------------------------------------------------------------------------

int FlexGrid::headingWidthPx(const QString &text)
{
    const QFont font = m_top->font();
    // A grid whose headings come from its data would otherwise keep every text it ever showed.
    if (font != m_headingFont || m_headingWidths.size() >= 256) {
        m_headingFont = font;
        m_headingWidths.clear();
    }
    auto known = m_headingWidths.constFind(text);
    if (known == m_headingWidths.cend())
        known = m_headingWidths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    return *known;
}

int FlexGrid::defaultRowHeightPx() const
{
    return qMax(16, fontMetrics().height() + 4);
}

int FlexGrid::colWidthPx(int col) const
{
    const int twips = m_colWidth.value(col, -1);
    return twips < 0 ? defaultColWidthPx : twipsToPixels(twips);
}

int FlexGrid::fixedRowHeightPx(int fixedRow) const
{
    const int twips = m_fixedRowHeight.value(fixedRow, -1);
    if (twips < 0)
        return qMax(m_left->defaultSectionSize(), twipsToPixels(m_rowHeightMin));
    return twipsToPixels(twips);
}

int FlexGrid::fixedRowsHeightPx() const
{
    int sum = 0;
    for (int k = 0; k < m_fixedRows; ++k)
        sum += fixedRowHeightPx(k);
    return sum;
}

int FlexGrid::fixedColsWidthPx() const
{
    int sum = 0;
    for (int k = 0; k < m_fixedCols; ++k)
        sum += colWidthPx(k);
    return sum;
}

int FlexGrid::colWidth(int col) const
{
    const int twips = m_colWidth.value(col, -1);
    return twips < 0 ? pixelsToTwips(defaultColWidthPx) : twips;
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    m_colWidth[col] = qMax(0, twips);
    applyColWidth(col);
    if (col < m_fixedCols)
        updateHeaders();
}

void FlexGrid::applyColWidth(int col)
{
    if (col < m_fixedCols || col >= cols())
        return;
    const int px = colWidthPx(col);
    const int section = col - m_fixedCols;
    setColumnHidden(section, px == 0);
    if (px > 0)
        setColumnWidth(section, px);
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return Qt::Alignment(m_colAlign.value(col, 0));
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        return;
    m_colAlign[col] = int(alignment);
    viewport()->update();
    updateHeaders();
}

Qt::Alignment FlexGrid::effectiveAlignment(int col, const QString &text) const
{
    Qt::Alignment a = colAlignment(col) & Qt::AlignHorizontal_Mask;
    if (!a) {
        bool number = false;
        text.trimmed().toDouble(&number);
        a = number ? Qt::AlignRight : Qt::AlignLeft;
    }
    return a | Qt::AlignVCenter;
}

int FlexGrid::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    if (row < m_fixedRows)
        return pixelsToTwips(fixedRowHeightPx(row));
    const int section = row - m_fixedRows;
    return isRowHidden(section) ? 0 : pixelsToTwips(QTableView::rowHeight(section));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows())
        return;
    if (row < m_fixedRows) {
        m_fixedRowHeight[row] = qMax(0, twips);
        updateHeaders();
        return;
    }
    const int px = qMax(twipsToPixels(twips), twipsToPixels(m_rowHeightMin));
    const int section = row - m_fixedRows;
    setRowHidden(section, px == 0);
    if (px > 0)
        QTableView::setRowHeight(section, px);
}

void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = qMax(0, twips);
    const int px = twipsToPixels(m_rowHeightMin);
    if (m_left->defaultSectionSize() < px)
        m_left->setDefaultSectionSize(px);
    for (int r = 0; r < dataRows(); ++r) {
        if (QTableView::rowHeight(r) < px)
            QTableView::setRowHeight(r, px);
    }
    updateHeaders();
}

// The view lays its headers and scroll bars out again after every change of the column or row
// count; inside a HeaderBatch that waits for the batch's end, which lays them out once.
void FlexGrid::updateGeometries()
{
    if (m_headerBatches > 0) {
        m_headersStale = true;
        return;
    }
    QTableView::updateGeometries();
}

void FlexGrid::updateHeaders()
{
    if (m_headerBatches > 0) {
        m_headersStale = true;
        return;
    }
    m_headersStale = false;
    m_top->updateGeometry();
    m_left->updateGeometry();
    updateGeometries();
    m_top->viewport()->update();
    m_left->viewport()->update();
}

// --- Rows --------------------------------------------------------------------------------------

void FlexGrid::addItem(const QString &item, int index)
{
    int section = index < m_fixedRows || index > rows() ? dataRows() : index - m_fixedRows;
    if (index < 0)
        section = dataRows();
    {
        SyncGuard guard(m_syncing);
        m_model->insertRow(section);
    }
    m_fixedColCells.insert(section, QList<FixedCell>(m_fixedCols));
    if (!m_boundRows.isEmpty() && section <= m_boundRows.size())
        m_boundRows.insert(section, QVariantList());
    const int row = section + m_fixedRows;
    const QStringList cells = item.split(u'\t');
    for (int c = 0; c < cells.size() && c < cols(); ++c)
        setTextMatrix(row, c, cells.at(c));
    syncCurrent();
}

bool FlexGrid::removeItem(int index)
{
    if (index < m_fixedRows || index >= rows() || dataRows() <= 1)
        return false;
    const int section = index - m_fixedRows;
    {
        SyncGuard guard(m_syncing);
        m_model->removeRow(section);
    }
    m_fixedColCells.removeAt(section);
    if (section < m_boundRows.size())
        m_boundRows.removeAt(section);
    clampCurrent();
    syncCurrent();
    return true;
}

void FlexGrid::clear()
{
    m_boundNames.clear();
    m_boundRows.clear();
    m_model->clearContents();
    for (QList<FixedCell> &cells : m_fixedRowCells)
        cells.fill(FixedCell {});
    for (QList<FixedCell> &cells : m_fixedColCells)
        cells.fill(FixedCell {});
    updateHeaders();
}

// --- Current cell ------------------------------------------------------------------------------

void FlexGrid::setRow(int row)
{
    if (row >= 0 && row < rows())
        changeCurrent(row, m_col);
}

void FlexGrid::setCol(int col)
{
    if (col >= 0 && col < cols())
        changeCurrent(m_row, col);
}

void FlexGrid::changeCurrent(int row, int col)
{
    if (row == m_row && col == m_col)
        return;
    emit leaveCell();
    m_row = row;
    m_col = col;
    syncCurrent();
    emit enterCell();
}

void FlexGrid::clampCurrent()
{
    m_row = qBound(0, m_row, qMax(0, rows() - 1));
    m_col = qBound(0, m_col, qMax(0, cols() - 1));
    if (m_row < m_fixedRows && rows() > m_fixedRows)
        m_row = m_fixedRows;
    if (m_col < m_fixedCols && cols() > m_fixedCols)
        m_col = m_fixedCols;
}

void FlexGrid::syncCurrent()
{
    if (m_row < m_fixedRows || m_col < m_fixedCols || m_row >= rows() || m_col >= cols())
        return;
    const QModelIndex index = model()->index(m_row - m_fixedRows, m_col - m_fixedCols);
    if (index == currentIndex())
        return;
    SyncGuard guard(m_syncing);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_selectByRow)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, flags);
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    // A move that did not come through changeCurrent(): the events follow it.
    const int row = current.row() + m_fixedRows;
    const int col = current.column() + m_fixedCols;
    if (row == m_row && col == m_col)
        return;
    emit leaveCell();
    m_row = row;
    m_col = col;
    emit enterCell();
}

// --- Formats -----------------------------------------------------------------------------------

// A data cell that was never given anything has no format (an invalid colour); one that was
// given a text or another format reads an unset colour as black, as the classic grid does.
QColor FlexGrid::cellBackColor(int row, int col) const
{
    if (const FixedCell *cell = fixedCell(row, col))
        return cell->back;
    if (!isData(row, col) || !m_model->exists(row - m_fixedRows, col - m_fixedCols))
        return QColor();
    const FlexModel::Format &f = m_model->format(row - m_fixedRows, col - m_fixedCols);
    return f.flags & FlexModel::BackSet ? f.back : QColor(Qt::black);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &colour)
{
    if (FixedCell *cell = fixedCell(row, col)) {
        cell->back = colour;
        updateHeaders();
    } else if (isData(row, col)) {
        m_model->change(row - m_fixedRows, col - m_fixedCols, [&colour](FlexModel::Format &f) {
            f.back = colour;
            f.flags |= FlexModel::BackSet;
        });
        dataCellChanged(row, col);
    }
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    if (const FixedCell *cell = fixedCell(row, col))
        return cell->fore;
    if (!isData(row, col) || !m_model->exists(row - m_fixedRows, col - m_fixedCols))
        return QColor();
    const FlexModel::Format &f = m_model->format(row - m_fixedRows, col - m_fixedCols);
    return f.flags & FlexModel::ForeSet ? f.fore : QColor(Qt::black);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &colour)
{
    if (FixedCell *cell = fixedCell(row, col)) {
        cell->fore = colour;
        updateHeaders();
    } else if (isData(row, col)) {
        m_model->change(row - m_fixedRows, col - m_fixedCols, [&colour](FlexModel::Format &f) {
            f.fore = colour;
            f.flags |= FlexModel::ForeSet;
        });
        dataCellChanged(row, col);
    }
}

bool FlexGrid::cellFontBold(int row, int col) const
{
    if (const FixedCell *cell = fixedCell(row, col))
        return cell->bold;
    if (!isData(row, col))
        return false;
    return m_model->format(row - m_fixedRows, col - m_fixedCols).flags & FlexModel::Bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    if (FixedCell *cell = fixedCell(row, col)) {
        cell->bold = bold;
        updateHeaders();
    } else if (isData(row, col)) {
        m_model->change(row - m_fixedRows, col - m_fixedCols, [bold](FlexModel::Format &f) {
            f.flags = quint8((f.flags & ~FlexModel::Bold) | FlexModel::BoldSet
                             | (bold ? FlexModel::Bold : 0));
        });
        dataCellChanged(row, col);
    }
}

bool FlexGrid::cellFontUnderline(int row, int col) const
{
    if (const FixedCell *cell = fixedCell(row, col))
        return cell->underline;
    if (!isData(row, col))
        return false;
    return m_model->format(row - m_fixedRows, col - m_fixedCols).flags & FlexModel::Underline;
}

void FlexGrid::setCellFontUnderline(int row, int col, bool underline)
{
    if (FixedCell *cell = fixedCell(row, col)) {
        cell->underline = underline;
        updateHeaders();
    } else if (isData(row, col)) {
        m_model->change(row - m_fixedRows, col - m_fixedCols, [underline](FlexModel::Format &f) {
            f.flags = quint8((f.flags & ~FlexModel::Underline) | FlexModel::UnderlineSet
                             | (underline ? FlexModel::Underline : 0));
        });
        dataCellChanged(row, col);
    }
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap &picture)
{
    // Pictures are told to the view even while Redraw is off, as they always were.
    if (isData(row, col) && m_model->setPicture(row - m_fixedRows, col - m_fixedCols, picture))
        m_model->cellChanged(row - m_fixedRows, col - m_fixedCols);
}

QColor FlexGrid::backColor() const
{
    return m_model->cellBack().isValid() ? m_model->cellBack() : palette().color(QPalette::Base);
}

void FlexGrid::setBackColor(const QColor &colour)
{
    // The cells', as the classic grid's BackColor: painted over the whole view, it coloured the
    // empty room below the last row too.
    m_model->setCellBack(colour);
}

void FlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on) {
        updateHeaders();
        viewport()->update();
    }
}

void FlexGrid::setSelectionByRow(bool byRow)
{
    m_selectByRow = byRow;
    setSelectionBehavior(byRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// --- Positions ---------------------------------------------------------------------------------

QRect FlexGrid::cellRect(int row, int col) const
{
    if (!inGrid(row, col))
        return QRect();
    const int frame = frameWidth();
    int x = frame, y = frame, w = 0, h = 0;
    if (col < m_fixedCols) {
        for (int k = 0; k < col; ++k)
            x += colWidthPx(k);
        w = colWidthPx(col);
    } else {
        x += (m_left->isVisible() || m_fixedCols ? fixedColsWidthPx() : 0)
            + columnViewportPosition(col - m_fixedCols);
        w = isColumnHidden(col - m_fixedCols) ? 0 : columnWidth(col - m_fixedCols);
    }
    if (row < m_fixedRows) {
        for (int k = 0; k < row; ++k)
            y += fixedRowHeightPx(k);
        h = fixedRowHeightPx(row);
    } else {
        y += fixedRowsHeightPx() + rowViewportPosition(row - m_fixedRows);
        h = isRowHidden(row - m_fixedRows) ? 0 : QTableView::rowHeight(row - m_fixedRows);
    }
    return QRect(x, y, w, h);
}

int FlexGrid::colPos(int col) const
{
    return pixelsToTwips(cellRect(qMin(m_fixedRows, rows() - 1), col).x());
}

int FlexGrid::rowPos(int row) const
{
    return pixelsToTwips(cellRect(row, 0).y());
}

// --- Binding -----------------------------------------------------------------------------------

QString FlexGrid::cellText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return values::formatValue(value, QStringLiteral("m/d/yyyy"));
    case QMetaType::QDateTime:
        return values::formatValue(value,
                                   value.toDateTime().time() == QTime(0, 0)
                                       ? QStringLiteral("m/d/yyyy")
                                       : QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
    default:
        return values::formatValue(value, QString());
    }
}

void FlexGrid::setColumns(const GridColumns &columns)
{
    m_columns = columns;
    const HeaderBatch batch(*this);
    setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn &column = columns.at(c);
        setColAlignment(c, column.alignment);
        setColWidth(c, column.width);
        if (m_fixedRows > 0)
            setTextMatrix(0, c, column.heading);
    }
}

void FlexGrid::bind(const data::Recordset &records)
{
    const QStringList names = records.fieldNames();
    QList<int> source; // the result's field of each declared column, -1 when none
    for (const GridColumn &column : std::as_const(m_columns)) {
        int found = -1;
        for (int k = 0; !column.field.isEmpty() && k < names.size() && found < 0; ++k)
            if (names.at(k).compare(column.field, Qt::CaseInsensitive) == 0)
                found = k;
        source << found;
    }
    // The cells are written straight from the result's rows, without a copy of its values.
    const QVector<QVariantList> &all = records.rows();
    const GridColumns columns = m_columns;
    fill(QStringList(columns.size(), QString()), int(all.size()), 0,
         [&all, &source](int row, int field) {
             const int k = source.value(field, -1);
             return k >= 0 ? all.at(row).value(k) : QVariant();
         });
    setColumns(columns);
    m_boundNames = names;
    m_boundRows = records.rows();
}

namespace {

// The name index of the bound names, shared by the records read from one binding: a window
// that reads every row of a wide list by name (totals, colours) would otherwise build the index
// again for every row. The names are the binding's own list, so the comparison is one of
// pointers until another binding's names come.
std::shared_ptr<const data::Recordset::NameIndex> boundNameIndex(const QStringList &names)
{
    thread_local QStringList lastNames;
    thread_local std::shared_ptr<const data::Recordset::NameIndex> lastIndex;
    if (!lastIndex || names != lastNames) {
        lastNames = names;
        lastIndex = data::Recordset::NameIndex::forNames(names);
    }
    return lastIndex;
}

} // namespace

data::Recordset FlexGrid::record(int row) const
{
    const int index = row - m_fixedRows;
    if (index < 0 || index >= m_boundRows.size())
        return data::Recordset(m_boundNames, {});
    return data::Recordset(m_boundNames, {m_boundRows.at(index)}, boundNameIndex(m_boundNames));
}

void FlexGrid::setDataSource(const QStringList &fieldNames, const QList<QVariantList> &data,
                             int firstCol)
{
    fill(fieldNames, int(data.size()), firstCol,
         [&data](int row, int field) { return data.at(row).value(field); });
}

void FlexGrid::fill(const QStringList &fieldNames, int rowCount, int firstCol,
                    const std::function<QVariant(int, int)> &value)
{
    const bool wasUpdating = updatesEnabled();
    setUpdatesEnabled(false);
    m_boundNames.clear();
    m_boundRows.clear();
    firstCol = qMax(0, firstCol);
    {
        SyncGuard guard(m_syncing);
        m_model->setRowCount(0);
        setCols(firstCol + int(fieldNames.size()));
        m_model->setRowCount(rowCount);
    }
    resizeFixedStore();
    for (int k = 0; k < fieldNames.size(); ++k) {
        if (m_fixedRows > 0)
            m_fixedRowCells[0][firstCol + k].text = fieldNames.at(k);
    }
    // Every cell is new: the view is told once at the end rather than per cell.
    const int lastCol = cols();
    m_model->reserveText(qsizetype(rowCount) * dataCols() * 16);
    for (int r = 0; r < rowCount; ++r) {
        for (int k = 0; firstCol + k < lastCol; ++k) {
            const int col = firstCol + k;
            QString text = cellText(value(r, k));
            if (col < m_fixedCols)
                m_fixedColCells[r][col].text = std::move(text);
            else if (!text.isEmpty())
                m_model->fillText(r, col - m_fixedCols, text);
        }
    }
    m_model->squeezeText();
    clampCurrent();
    syncCurrent();
    updateHeaders();
    setUpdatesEnabled(wasUpdating);
    viewport()->update();
}

// --- Mouse and keys ----------------------------------------------------------------------------

void FlexGrid::setMouseCell(const QPoint &pos)
{
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) {
        m_mouseRow = index.row() + m_fixedRows;
        m_mouseCol = index.column() + m_fixedCols;
    }
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    setMouseCell(pos);
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && event->button() == Qt::LeftButton)
        changeCurrent(index.row() + m_fixedRows, index.column() + m_fixedCols);
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    QTableView::mouseReleaseEvent(event);
    if (m_suppressClick)
        m_suppressClick = false;
    else
        emit click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    m_suppressClick = true; // the release that ends a double-click is no second click
    emit dblClick();
    event->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up:
        action = MoveUp;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_Left:
        action = MoveLeft;
        break;
    case Qt::Key_Right:
        action = MoveRight;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        break;
    default:
        event->ignore();
        return;
    }
    syncCurrent();
    const QModelIndex next = moveCursor(action, event->modifiers());
    if (next.isValid()) {
        changeCurrent(next.row() + m_fixedRows, next.column() + m_fixedCols);
        scrollTo(next);
    }
    event->accept();
}

} // namespace widgets
