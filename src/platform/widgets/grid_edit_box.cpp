#include "platform/widgets/grid_edit_box.h"

#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"

namespace widgets {

namespace {
constexpr int unlimited = 32767; // the line edit's own default
}

GridEditBox::GridEditBox(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    hide();
    ControlEvents *events = ControlEvents::of(this);
    connect(events, &ControlEvents::keyDown, this, &GridEditBox::keyDown);
    connect(events, &ControlEvents::keyPress, this, &GridEditBox::keyPress);
}

int GridEditBox::maxLength() const
{
    const int length = QLineEdit::maxLength();
    return length >= unlimited ? 0 : length;
}

void GridEditBox::setMaxLength(int length)
{
    QLineEdit::setMaxLength(length > 0 ? length : unlimited);
}

void GridEditBox::moveTwips(int left, int top, int width)
{
    setGeometry(twipsToPixels(left), twipsToPixels(top), qMax(0, twipsToPixels(width)), height());
}

void GridEditBox::setHeightTwips(int height)
{
    resize(width(), twipsToPixels(height));
}

int GridEditBox::leftTwips() const
{
    return pixelsToTwips(x());
}

int GridEditBox::topTwips() const
{
    return pixelsToTwips(y());
}

int GridEditBox::widthTwips() const
{
    return pixelsToTwips(width());
}

int GridEditBox::heightTwips() const
{
    return pixelsToTwips(height());
}

void GridEditBox::placeOver(const FlexGrid *grid, int row, int col)
{
    QRect rect = grid->cellRect(row, col);
    if (parentWidget() && parentWidget() != grid)
        rect.moveTopLeft(parentWidget()->mapFromGlobal(grid->mapToGlobal(rect.topLeft())));
    setGeometry(rect);
    raise();
    show();
}

void GridEditBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void GridEditBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

} // namespace widgets
