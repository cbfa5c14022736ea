// Building blocks of the operation record windows (record_layout.h).
#include "or_record/record_layout.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "or_record/record_parts.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_parts.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>

namespace or_record {

using Shape = widgets::LayoutBuilder::Shape;

// addIndexed registers controls and lineBoxes names them through this one function, so an
// element's object name and its registered name stay the same text.
QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

QLineEdit *lineBox(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPlainTextEdit *textArea(QWidget *parent, const QString &name)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

void setForeColour(QWidget *widget, quint32 bgr)
{
    // Changes a copy of the widget's palette, so its other colours stay as they were. WindowText
    // is the role a label draws its text with.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, widgets::bgr(bgr));
    widget->setPalette(palette);
}

widgets::LayoutBuilder gridFrame(widgets::LayoutBuilder &page, const QString &title, int row,
                                 int col, QGroupBox **frame)
{
    // Tight rows: the staff frames of a record stand in the window's drawn height.
    auto *box = page.cell(row, col, new QGroupBox(title));
    // The caller may pass null when it has no further use for the frame itself.
    if (frame)
        *frame = box;
    return widgets::LayoutBuilder::within(box, Shape::Grid).margins(6, 2, 6, 2).rowSpacing(2);
}

void fixSizeToLayout(QWidget *window, int widthTwips, int heightTwips)
{
    // Measured once, so call this after the controls are laid out. Without a layout the QSize is
    // -1 by -1 and the drawn size wins; a drawn height of 600 pixels against a needed 640 gives
    // 640.
    const QSize needed = window->layout() ? window->layout()->minimumSize() : QSize();
    window->setFixedSize(std::max(widgets::twipsToPixels(widthTwips), needed.width()),
                         std::max(widgets::twipsToPixels(heightTwips), needed.height()));
}

// Caption, box and label take columns 0, 1 and 2. Without a label column 2 stays empty and the box
// keeps its own minimum width.
QLabel *frameLine(widgets::LayoutBuilder &frame, int row, const QString &caption, QWidget *box,
                  QWidget *label)
{
    auto *captionLabel = frame.cell(row, 0, new QLabel(caption));
    frame.cell(row, 1, box);
    if (label) {
        frame.cell(row, 2, label);
        // A staff code beside its name label: the name takes the room the frame has, the code
        // keeps enough to show a whole code ("D001", "N1001"), never "D00".
        if (auto *code = qobject_cast<QLineEdit *>(box))
            code->setMinimumWidth(std::max(code->minimumWidth(),
                                           widgets::boxWidthFor(code, QStringLiteral("N00000"))));
    }
    return captionLabel;
}

// The key reaches the handler by reference: what it writes there replaces the key, and 0 swallows
// it.
void onKey(QObject *owner, QLineEdit *box, std::function<void(int &)> handler)
{
    QObject::connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, owner,
                     [handler = std::move(handler)](int &keyAscii) { handler(keyAscii); });
}

namespace {

// Enter runs the look-up (a found entry consumes the key); other keys are upper-cased.
std::function<void(int &)> lookUpOnEnter(std::function<bool()> lookUp)
{
    return [lookUp = std::move(lookUp)](int &keyAscii) {
        if (keyAscii != 13) {
            upperCaseKey(keyAscii);
            return;
        }
        // The key is cleared only after the look-up answers true; one that finds nothing leaves
        // the 13 standing.
        core::guarded([&] {
            if (lookUp())
                keyAscii = 0;
        });
    };
}

} // namespace

void connectCodeEntry(QObject *owner, const CodeEntryBoxes &boxes)
{
    keepNamesWithCodes(boxes.doctors, boxes.nurses);
    // The pointers are captured by value, because the handlers outlive `boxes`, a local of
    // connectStaffCodeEntry.
    for (const auto &[box, label] : boxes.doctors)
        onKey(owner, box, lookUpOnEnter([box, label] { return lookUpDoctor(box, label); }));
    for (const auto &[box, label] : boxes.nurses)
        onKey(owner, box, lookUpOnEnter([box, label] {
                  // The picker's outcome is not examined: Enter is consumed and the tab queued
                  // even if no nurse was chosen.
                  pickNurseInto(box, label);
                  queueTab(box);
                  return true;
              }));
    QLineEdit *anesthesia = boxes.anesthesia;
    onKey(owner, anesthesia, lookUpOnEnter([anesthesia] { return lookUpAnesthesia(anesthesia); }));
    const auto procedure = lookUpOnEnter(
        [box = boxes.procedure, name = boxes.procedureName] { return lookUpProcedure(box, name); });
    // The parameter is read at each key press, not when connecting. While it is off, keys pass
    // unchanged, without even the upper-casing.
    onKey(owner, boxes.procedure, [procedure](int &keyAscii) {
        if (core::app().Parameters.ClinicalOperationWithNoPostCharge())
            procedure(keyAscii);
    });
}

} // namespace or_record
