#include "platform/widgets/grid_edit_box.h"

#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"

#include <QKeyEvent>
#include <utility>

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
    // A person's edit raises textEdited before textChanged; the program's raises textChanged only.
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_offered = !std::exchange(m_edited, false);
        if (m_offered)
            selectAll();
    });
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

void GridEditBox::offerText()
{
    m_offered = true;
    selectAll();
}

void GridEditBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Leaving for a dialog may have dropped the selection; the value is still on offer.
    if (m_offered)
        selectAll();
    emit gotFocus();
}

void GridEditBox::keyPressEvent(QKeyEvent *event)
{
    // On a real display the window manager's focus return can drop the selection after the
    // box took the focus back; the offered value is replaced all the same.
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool deleting = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (m_offered && (typing || deleting))
        selectAll();
    QLineEdit::keyPressEvent(event);
}

void GridEditBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The first click selects the offered value; a further click places the caret.
    if (std::exchange(m_offered, false))
        selectAll();
}

void GridEditBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

} // namespace widgets
