#pragma once

// The small parts every window is built from: placing a control in twips, Enter in a box, the
// titled dialog (a window without a title bar that draws its own caption strip) and the builder
// for windows laid out with Qt layouts. See docs/windows.md.

#include "platform/widgets/window_model.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace widgets {

// Places a control at a position and size given in twips, in its parent's coordinates, and
// hands it back, so a control is made, placed and kept in one line:
// `txtKey = widgets::place(new QLineEdit(this), 2280, 120, 8900, 315);`
template<class W> W *place(W *control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

// The widths, in twips, that a header box needs at the program font for the longest text of its
// kind the station holds: a patient's name, a doctor's name, a date and time ("12/12/2026
// 12:00:00 PM"). Longer texts show their start and the rest in a tooltip (docs/windows.md).
constexpr int nameBoxWidth = 3900;
constexpr int doctorBoxWidth = 2700;
constexpr int dateTimeBoxWidth = 1950;

// A box in a layout is never narrower than `twips`.
void keepWidth(QWidget *box, int twips);

// Enter in a box runs `action` and goes no further (no default button, no beep, no Enter-as-Tab).
void onEnter(QWidget *box, std::function<void()> action);

// A dialog drawn without a title bar: fixed border, no control box, centred on the screen, key
// preview on, and the dark blue caption strip `lblTitle` across the top. A subclass calls
// TitledDialog::onLoad() first in its own onLoad() and places its controls below the strip.
class TitledDialog : public Window
{
    Q_OBJECT
public:
    // `caption` is the window's title (what a task list or a test finds it by), `strip` the
    // strip's text when it differs; width and height in twips.
    TitledDialog(const QString &caption, int width, int height, const QString &strip = QString());

    static constexpr int stripHeight = 450; // twips
    QLabel *lblTitle = nullptr;

protected:
    void onLoad() override;

private:
    QString m_caption;
    QString m_strip;
    int m_width;
    int m_height;
};

// The dark blue caption strip, `width` twips wide, across the top of `window`.
QLabel *addTitleStrip(QWidget *window, const QString &caption, int width);

// Sets a strip's text, taking the font down a point at a time (to `smallestPointSize` at the
// least) until the text fits the strip's width: a long patient name stays whole. A text too long
// for one line even then is shown whole at the strip's own size on as many lines as it needs,
// the strip growing downward (growToText); in a laid-out window, which cannot grow so, it ends in
// an ellipsis and is whole in the strip's tooltip.
void setStripText(QLabel *strip, const QString &text, int smallestPointSize = 8);

// Makes a label of a window placed by its design (no layout) word-wrap and grow downward until
// its whole text shows at its width: what stands below it in its parent moves down as far as it
// grew, and the parent grows with it, up to the window. A word wider than the label is broken
// where its line ends (the label's text then holds its lines). A label its text fits is left as
// it is.
void growToText(QLabel *label);

// Builds a window that has no fixed geometry with Qt layouts, never with guessed pixels.
//
// The window's builder, `LayoutBuilder(window, margin)`, stacks its parts down the window:
// full-width controls (edge to edge, as a caption band), rows of a caption and a control, and a
// right-aligned row of buttons; rows and buttons keep `margin` pixels from the edges.
//
// A part can hold parts of its own: `columns()` lays its parts side by side, `column()` one
// under the other, `group(title)` inside a titled frame, `within(widget)` inside a widget of the
// window's (a tab page); each hands back a builder for that part that knows the same verbs. A
// nested part keeps Qt's own margins and spacing (a frame's or a page's inside margin, none
// around a row of columns), so its controls stand where the same layouts written by hand put
// them; `margins()`, `spacing()` and `rowSpacing()` set a part's own where the window needs
// others (tight frames, a viewer edge to edge).
//
//     widgets::LayoutBuilder form(this);
//     auto sides = form.columns();
//     auto patient = sides.column().group(QStringLiteral("Patient Name"));
//     txtSname = patient.row(QStringLiteral("Last Name "), new QLineEdit);
//     form.buttons({cmdSave, cmdIgnore});
//
// Where the style's own form is wanted (captions aligned and spaced as the platform does it),
// `field(caption, control)` makes the rows of a Qt form instead of row()'s plain grid.
class LayoutBuilder
{
public:
    explicit LayoutBuilder(QWidget *window, int margin = 8);

    // How the widget's own layout lays out its parts: one under the other, side by side (each
    // as tall as the widget), or as one grid of cells only. A row or a grid that is the widget's
    // own layout shares all of the widget's room (a frame taller than its rows spreads them, as
    // a grid set on it by hand does), where a part nested in a column keeps to its controls.
    enum class Shape { Column, Row, Grid };

    // A builder for a widget of the window that holds controls of its own (a tab page, a
    // frame made elsewhere), with the style's margins inside it. A widget whose parts a builder
    // began (a page the workspace lays out and a later subsystem fills) goes on after them, and
    // a grid they ended with takes the next cell().
    static LayoutBuilder within(QWidget *widget, Shape shape = Shape::Column);

    // The part's inside margins and the room between its parts, in pixels, in place of Qt's
    // own. They hold for the part and the grids and forms it lays out, not for the parts nested
    // in it; each hands the builder back, so a part is set where it is made:
    // `LayoutBuilder frame = page.group(title).margins(6, 2, 6, 2).rowSpacing(0);`
    LayoutBuilder &margins(int left, int top, int right, int bottom);
    // Between the parts, and between the rows and the columns of its grids and forms.
    LayoutBuilder &spacing(int pixels);
    // Between the rows of its grids and forms only; their columns keep theirs.
    LayoutBuilder &rowSpacing(int pixels);

    // A control in the next place: across the whole width, or right of the last in columns().
    template<class T> T *add(T *control, Qt::Alignment alignment = {})
    {
        addWidget(control, alignment);
        return control;
    }
    // A control that takes the room the parts beside it leave, shared by `stretch` with the
    // others that take it (a list under its search box, a name box beside its button).
    template<class T> T *fill(T *control, int stretch = 1)
    {
        fillWidget(control, stretch);
        return control;
    }
    // A caption on the left, the control on the right; the rows of one run share their columns.
    // `captionAlignment` holds a caption to a corner of its cell (top left beside a tall box).
    template<class T>
    T *row(const QString &caption, T *control, Qt::Alignment captionAlignment = {})
    {
        addRow(caption, control, captionAlignment);
        return control;
    }
    // A row of the style's form, "caption  field": the caption aligned and spaced as the style
    // does it and named the field's buddy, the field grown as the style grows it; the rows of
    // one run share their columns. An empty caption leaves its place empty.
    template<class T> T *field(const QString &caption, T *control)
    {
        addField(caption, control);
        return control;
    }
    // A form row whose field is made of parts side by side (a box and its search button).
    LayoutBuilder fieldColumns(const QString &caption);
    // A form row that takes the captions' column too: a heading, a lone button, or parts side by
    // side (the form's buttons).
    template<class T> T *fieldAcross(T *control)
    {
        addFieldAcross(control);
        return control;
    }
    LayoutBuilder fieldColumnsAcross();
    // A control in a cell of the part's grid (row and column from 0), spanning cells if asked.
    template<class T>
    T *cell(int row, int column, T *control, int rowSpan = 1, int columnSpan = 1,
            Qt::Alignment alignment = {})
    {
        addCell(row, column, control, rowSpan, columnSpan, alignment);
        return control;
    }
    // Parts side by side in a cell of the part's grid (a row of buttons across its columns).
    LayoutBuilder cellColumns(int row, int column, int rowSpan = 1, int columnSpan = 1);
    // How much of the room left a row or a column of the part's grid takes, against the others
    // (a notes box that grows with the page, the value columns beside their captions).
    void rowStretch(int row, int factor);
    void columnStretch(int column, int factor);
    // The rows of the part's grid so far: where a part that goes on filling it begins.
    int cellRows() const;
    // The caption label of the last row() or field() (to style it).
    QLabel *lastCaption() const { return m_lastCaption; }
    void buttons(std::initializer_list<QAbstractButton *> buttons);
    // Empty room that takes what the parts around it leave.
    void stretch(int factor = 0);
    // Empty room of a fixed `pixels` in the next place (a gap between two links of a row).
    void space(int pixels);

    // Parts side by side / one under the other, in the next place; a part with a `stretch`
    // takes the room the parts beside it leave, as fill() does for a control.
    LayoutBuilder columns(int stretch = 0);
    LayoutBuilder column(int stretch = 0);
    // A titled frame in the next place; `frame` receives it when the window keeps it.
    LayoutBuilder group(const QString &title, QGroupBox **frame = nullptr,
                        Shape shape = Shape::Column);

    QBoxLayout *layout() const { return m_layout; }

private:
    LayoutBuilder(QBoxLayout *layout, int margin);
    explicit LayoutBuilder(QGridLayout *grid);

    void addWidget(QWidget *control, Qt::Alignment alignment);
    void fillWidget(QWidget *control, int stretch);
    void addRow(const QString &caption, QWidget *control, Qt::Alignment captionAlignment);
    void addField(const QString &caption, QWidget *control);
    void addFieldAcross(QWidget *control);
    void addCell(int row, int column, QWidget *control, int rowSpan, int columnSpan,
                 Qt::Alignment alignment);
    LayoutBuilder nested(QBoxLayout *part, int stretch);
    QFormLayout *fields();
    QGridLayout *cells();
    // What follows starts a run of its own: the next row(), field() or cell() opens a new grid.
    void endRuns();
    // The part's spacing on a grid or form it lays out.
    template<class L> void spaced(L *layout) const;

    QBoxLayout *m_layout; // none in a widget laid out as one grid
    int m_margin;
    QGridLayout *m_rows = nullptr;
    int m_rowCount = 0;
    QFormLayout *m_fields = nullptr;
    QGridLayout *m_cells = nullptr;
    QLabel *m_lastCaption = nullptr;
    int m_spacing = -1; // Qt's own
    int m_rowSpacing = -1;
};

} // namespace widgets
