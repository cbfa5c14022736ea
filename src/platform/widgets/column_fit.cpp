#include "platform/widgets/column_fit.h"

#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

namespace widgets {

namespace {

void fit(FlexGrid *grid, int stretch);

// The pixels a column needs for its heading and its cells, as the grid draws them.
int columnNeeds(const FlexGrid *grid, int col)
{
    // Headings are drawn 3 pixels in from each side, blanks and all (a designed heading pads
    // its column); cells keep the style's focus margin.
    QFont heading = grid->horizontalHeader()->font();
    heading.setBold(grid->fixedRows() > 0 && grid->cellFontBold(0, col));
    int need = 0;
    for (int r = 0; r < grid->fixedRows(); ++r)
        need
            = std::max(need, QFontMetrics(heading).horizontalAdvance(grid->textMatrix(r, col)) + 6);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QAbstractItemModel *model = grid->model();
    const int section = col - grid->fixedCols();
    if (section < 0) { // a fixed column: the row headings
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            need = std::max(need,
                            grid->fontMetrics().horizontalAdvance(grid->textMatrix(r, col)) + 6);
        return need;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, section);
        // A column of pictures or check boxes keeps the width it was laid out with.
        if (!index.data(Qt::DecorationRole).isNull() || index.data(Qt::CheckStateRole).isValid())
            need = std::max(need, twipsToPixels(grid->colWidth(col)));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics fm(font.isValid() ? font.value<QFont>().resolve(grid->font())
                                             : grid->font());
        // A few pixels more than the margins: the current cell draws its focus frame inside.
        need = std::max(need, fm.horizontalAdvance(text) + 2 * margin + 6);
    }
    return need;
}

constexpr char stretchProperty[] = "orvantaFitStretch";

// Fits a grid's columns again whenever the grid is resized (a grid in a layout takes its width
// after it is filled), with the stretch column the grid keeps in a property.
class Refit : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto *grid = qobject_cast<FlexGrid *>(watched))
                fit(grid, grid->property(stretchProperty).toInt());
        return false;
    }
};

} // namespace

void fitColumns(FlexGrid *grid, int stretch)
{
    if (!grid->property(stretchProperty).isValid())
        grid->installEventFilter(new Refit(grid));
    grid->setProperty(stretchProperty, stretch);
    fit(grid, stretch);
}

void widenToText(FlexGrid *grid, int col)
{
    const int need = pixelsToTwips(columnNeeds(grid, col));
    if (need > grid->colWidth(col))
        grid->setColWidth(col, need);
}

namespace {

void fit(FlexGrid *grid, int stretch)
{
    // The room inside the frame, less a scroll bar the rows will need.
    int room = grid->width() - 2 * grid->frameWidth();
    int rowsHeight = 0;
    for (int r = 0; r < grid->rows(); ++r)
        rowsHeight += twipsToPixels(grid->rowHeight(r));
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && rowsHeight > grid->height() - 2 * grid->frameWidth())
        room -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);

    int others = 0;
    for (int c = 0; c < grid->cols(); ++c) {
        if (c == stretch || grid->colWidth(c) <= 1)
            continue;
        const int need = columnNeeds(grid, c);
        grid->setColWidth(c, pixelsToTwips(need));
        others += twipsToPixels(grid->colWidth(c));
    }
    if (stretch >= grid->fixedCols() && stretch < grid->cols() && grid->colWidth(stretch) > 1) {
        QFont heading = grid->horizontalHeader()->font();
        heading.setBold(grid->fixedRows() > 0 && grid->cellFontBold(0, stretch));
        const int least = QFontMetrics(heading).horizontalAdvance(grid->textMatrix(0, stretch)) + 6;
        // A pixel short of the room: rounding to twips must not make the grid scroll sideways.
        grid->setColWidth(stretch, pixelsToTwips(std::max(least, room - others - 1)));
    }
}

} // namespace

} // namespace widgets
