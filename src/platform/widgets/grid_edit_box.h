#pragma once

// The floating edit box of the grid-entry engine: a borderless line edit laid over one cell of a
// FlexGrid at a time. It raises gotFocus/lostFocus and the classic keyDown/keyPress events
// (after the window's key preview; see widgets::ControlEvents).
//
// Text the program puts in the box is offered for replacing: it is selected at once, again when
// the box gets the focus back (after a dialog or a message box), and on the first click into it,
// and the first key that types or deletes replaces all of it, until the person edits it. So
// typing over a cell's value never appends to it, whatever took the selection away.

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

public:
    // Whether the text is still the program's, offered for replacing.
    bool offersText() const { return m_offered; }
    // Offers the text as it stands (a refused entry): selected, so the next key replaces it.
    void offerText();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_edited = false; // the text change under way is the person's
    bool m_offered = false;
};

} // namespace widgets
