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
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace widgets {

// Places a control at a position and size given in twips, in its parent's coordinates.
void place(QWidget *control, int left, int top, int width, int height);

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
// least) until the text fits the strip's width: a long patient name stays whole. A text still
// too long ends in an ellipsis and is whole in the strip's tooltip.
void setStripText(QLabel *strip, const QString &text, int smallestPointSize = 8);

// Builds a window that has no fixed geometry with Qt layouts: full-width controls
// (edge to edge, as a caption band), rows of a caption and a control, and a right-aligned row of
// buttons; rows and buttons keep `margin` pixels from the edges.
class LayoutBuilder
{
public:
    explicit LayoutBuilder(QWidget *window, int margin = 8);

    // A control across the whole width.
    template<class T> T *add(T *control)
    {
        addWidget(control);
        return control;
    }
    // A caption on the left, the control on the right.
    template<class T> T *row(const QString &caption, T *control)
    {
        addRow(caption, control);
        return control;
    }
    // The caption label of the last row() (to style it).
    QLabel *lastCaption() const { return m_lastCaption; }
    void buttons(std::initializer_list<QAbstractButton *> buttons);
    QVBoxLayout *layout() const { return m_layout; }

private:
    void addWidget(QWidget *control);
    void addRow(const QString &caption, QWidget *control);

    QVBoxLayout *m_layout;
    int m_margin;
    QGridLayout *m_rows = nullptr;
    int m_rowCount = 0;
    QLabel *m_lastCaption = nullptr;
};

} // namespace widgets
