#pragma once

// Whether every text of a window is shown whole: the walker a test runs over each window (font
// metrics against the room each control gives its text), and the tooltip that shows the whole
// text of a grid cell or list item cut short with an ellipsis. See docs/windows.md, "Texts are
// whole".

#include <QLabel>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace widgets {

// One text that is not shown whole: the control (its kind, where it stands and what surrounds
// it), the text, and the room it needs and has in pixels. `fault` says what is wrong: "cut"
// (wider or taller than its room), "past its parent" (the control reaches outside the window or
// frame holding it), "covered" (a sibling control lies over the text), "faint" (too little
// contrast with what it is drawn on), "no title" (a window whose title bar would show the
// program's name), "title cut" (the window is narrower than its title bar needs), "scrolls" (a
// part of the window that needs scrolling at the ward's screen size), "scrolls sideways" (a
// grid whose columns are wider than itself, a list padded past its width with blanks), "shows
// its end" (a box not being typed in that shows the end of a text too long for it), "cut with
// room to spare" (a column cut while its list has room for it), "heading twice" (one heading
// over two columns), "no headings" (a list of columns laid out without them) and "top row cut"
// (a list scrolled part of a row down).
struct ClippedText
{
    QString fault;
    QString widget;
    QString text;
    int needed = 0;
    int room = 0;
};

// What a window shows cut by design, named in the check: the columns, by heading, of the grids
// and lists where a cell may end in an ellipsis (a name or remark column of a list), and the
// read-only boxes, by object name, whose text may run past their end (a diagnosis); either
// shows its whole text as a tooltip. "name.*" names every column of the list or grid whose
// object name is `name`.
struct FitOptions
{
    QStringList elided;
    // The grids, lists and scroll areas, by object name, that scroll by design (a list of many
    // columns, a page preview); their headings and cells must still be whole.
    QStringList scrolls;
    bool everyTab = true; // also walk the tabs not in front (each is brought forward in turn)
};

// Walks `root` and its visible controls: labels, buttons, check and option boxes, group and tab
// titles, grid and list headings, cells and items, read-only boxes and lists (non-editable combo
// boxes, date pickers). Returns every text that is not whole, in walking order.
QList<ClippedText> clippedTexts(QWidget *root, const FitOptions &options = {});

// One line per finding, for a test's failure message.
QString describe(const QList<ClippedText> &found);

// The whole text of a cell or item when its column is too narrow for it (the tooltip the views
// show), or "" when the text fits or the item has a tooltip of its own.
QString elidedItemToolTip(const QAbstractItemView *view, const QModelIndex &index);

// Sets a heading's text: its start, ending in "…" where the label is too narrow for the rest,
// and the whole in the label's tooltip (a patient's name above a form). An ElidedLabel takes it
// as its whole text.
void setElidedText(QLabel *label, const QString &text);

// A label of a laid-out window that shows a stored value (an address, a parent's name): on one
// line, its start, "…" where the room ends and the whole in its tooltip. It asks its layout for
// the whole text's width but needs no more than a few letters, so a long value never widens the
// window, and it elides again whenever the layout gives it another width. text() is what it
// shows; wholeText() what was set.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setWholeText(const QString &text);
    const QString &wholeText() const { return m_whole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();
    // QLabel's own hint with its shown text's width replaced by `shown`'s.
    QSize hintFor(QSize labelHint, const QString &shown) const;

    QString m_whole;
};

// The width a window needs for its title bar to show the whole title (the title in bold, the
// window's icon and its three buttons).
int titleBarWidth(const QString &title);
// Widens a laid-out window to the width its title bar needs (done when it shows; the kit places
// a window with it done first).
void keepTitleWhole(QWidget *window);

// The room a box gives its text, in pixels, and whether the text is wider.
int textRoom(const QLineEdit *box);
bool textOverflows(const QLineEdit *box);
// The width a box needs to show `text` whole: textRoom()'s counterpart.
int boxWidthFor(const QLineEdit *box, const QString &text);

namespace detail {
// Installs, once, the program-wide filter behind read-only boxes and cut cells (the window
// model calls it with its own).
void ensureWholeTextFilter();
} // namespace detail

} // namespace widgets
