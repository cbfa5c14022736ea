#pragma once

// The floating edit box of the grid-entry engine: a borderless line edit laid over one cell of a
// FlexGrid at a time. It raises gotFocus/lostFocus and the classic keyDown/keyPress events
// (after the window's key preview; see widgets::ControlEvents).

#include <QLineEdit>

namespace widgets {

class FlexGrid;

class GridEditBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit GridEditBox(QWidget *parent = nullptr); // starts hidden

    // The classic MaxLength: 0 means no limit.
    int maxLength() const;
    void setMaxLength(int length);

    // Moves the box; left and top in twips in its parent's coordinates. The height stays.
    void moveTwips(int left, int top, int width);
    void setHeightTwips(int height);
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;

    // Lays the box exactly over a cell of the grid (which may have another parent) and shows it.
    void placeOver(const FlexGrid *grid, int row, int col);

signals:
    void gotFocus();
    void lostFocus();
    void keyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void keyPress(int &keyAscii);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace widgets
