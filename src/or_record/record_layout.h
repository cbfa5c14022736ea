#pragma once

// Building blocks of the operation record windows laid out in grids: named boxes, frames of
// caption lines, the registration of indexed controls and the code entry of the staff boxes.

#include "delivery/staff_codes.h"
#include "or_record/operation_record.h"

#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

namespace widgets {
class LayoutBuilder;
}

namespace or_record {

QString indexed(const char *name, int i); // "txtSurgeon(0)"
QLineEdit *lineBox(QWidget *parent, const QString &name);
QPlainTextEdit *textArea(QWidget *parent, const QString &name); // vertical scroll bar always on
void setForeColour(QWidget *widget, quint32 bgr);

// A titled frame in a cell of the page's grid, with a grid of tight rows of its own for
// frameLine; `frame` receives the frame.
widgets::LayoutBuilder gridFrame(widgets::LayoutBuilder &page, const QString &title, int row,
                                 int col, QGroupBox **frame = nullptr);
// Fixes the window at its drawn size in twips, taller where its laid-out controls need more
// room than the drawing gave them (on the 1366x768 screen the drawn height squeezed the boxes
// of the staff frames into each other).
void fixSizeToLayout(QWidget *window, int widthTwips, int heightTwips);
// "caption  box  label" on a row of the frame's grid; the caption label is answered.
QLabel *frameLine(widgets::LayoutBuilder &frame, int row, const QString &caption, QWidget *box,
                  QWidget *label = nullptr);

// Registers the set elements of an array of controls as "name(i)".
template<class Control, std::size_t N>
void addIndexed(RecordControls &controls, const char *name, const std::array<Control *, N> &array)
{
    for (int i = 0; i < int(N); ++i)
        if (array[i])
            controls.add(indexed(name, i), array[i]);
}

// Named line boxes "name(i)" into every element of the array.
template<std::size_t N>
void lineBoxes(QWidget *parent, const char *name, std::array<QLineEdit *, N> &boxes)
{
    for (int i = 0; i < int(N); ++i)
        boxes[i] = lineBox(parent, indexed(name, i));
}

// The indexed controls every record window has under the same names: the staff boxes, the name
// labels, the narratives and the time pickers.
template<class Window> void addIndexedControls(RecordControls &controls, const Window &w)
{
    addIndexed(controls, "txtSurgeon", w.txtSurgeon);
    addIndexed(controls, "txtSNurse", w.txtSNurse);
    addIndexed(controls, "txtAnesth", w.txtAnesth);
    addIndexed(controls, "txtCNurse", w.txtCNurse);
    addIndexed(controls, "lblInfo", w.lblInfo);
    addIndexed(controls, "txtEntry", w.txtEntry);
    addIndexed(controls, "dtpOperation", w.dtpOperation);
}

// A key-press handler of a box, living as long as `owner`.
void onKey(QObject *owner, QLineEdit *box, std::function<void(int &)> handler);

// The staff and code boxes of a window with their name labels. Enter runs the look-up (doctors
// by the user look-up, nurses through the staff picker, the anaesthesia type, the procedure only
// when ClinicalOperationWithNoPostCharge is on); any other key is upper-cased.
struct CodeEntryBoxes
{
    std::vector<std::pair<QLineEdit *, QLabel *>> doctors;
    std::vector<std::pair<QLineEdit *, QLabel *>> nurses;
    QLineEdit *anesthesia = nullptr;
    QLineEdit *procedure = nullptr;
    QLabel *procedureName = nullptr;
};
void connectCodeEntry(QObject *owner, const CodeEntryBoxes &boxes);

// A code typed into a staff box and left without Enter never stands beside another person's
// name (the delivery record's rule, shared).
using delivery::CodeNamePairs;
using delivery::keepNamesWithCodes;

// The code entry of the staff boxes a record window has under the usual names; the assistant
// anaesthesiologists' boxes only where the window shows them.
template<class Window> void connectStaffCodeEntry(Window &w, bool assistants)
{
    CodeEntryBoxes boxes {{{w.txtSurgeon[0], w.lblInfo[0]},
                           {w.txtSurgeon[1], w.lblInfo[1]},
                           {w.txtSurgeon[2], w.lblInfo[2]},
                           {w.txtAnesthesiologist, w.lblInfo[7]}},
                          {{w.txtCNurse[0], w.lblInfo[5]},
                           {w.txtCNurse[1], w.lblInfo[6]},
                           {w.txtSNurse[0], w.lblInfo[3]},
                           {w.txtSNurse[1], w.lblInfo[4]},
                           {w.txtSNurse[2], w.lblInfo[13]}},
                          w.txtAnesthesia,
                          w.txtOPerformed,
                          w.lblInfo[9]};
    if (assistants)
        boxes.doctors.insert(boxes.doctors.end(),
                             {{w.txtAnesth[0], w.lblInfo[10]}, {w.txtAnesth[1], w.lblInfo[12]}});
    connectCodeEntry(&w, boxes);
}

} // namespace or_record
