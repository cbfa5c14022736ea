#pragma once

// Small helpers shared by the delivery and labour windows.

#include <QColor>
#include <QString>

class QLabel;
class QObject;
class QWidget;

namespace widgets {
class DatePicker;
}

namespace delivery {

// A typed character as the keyboard filter component delivers it upper-cased; unchanged when
// the component is not there.
int allUppers(int keyAscii);

// The dark-blue band colour of the title bands and label buttons, and its pressed colour.
QColor bandColour();
QColor pressedColour();

// A label button: white Verdana text centred on a dark-blue rectangle that turns pure blue
// while the mouse button is held down over it. Clicking emits the label's linkActivated("").
QLabel *addLabelButton(QWidget *parent, const QString &caption, int left, int top, int width,
                       int height);

// An end time typed earlier than its picker's minimum (the start) is refused with `message`: on
// leaving the box the focus stays there and the click that moved it is dropped, and a save
// (refusedTypedEnd, first) ends; the next keys type the time anew. The picker alone held the
// start instead, and that was saved.
void refuseTypedEndBeforeStart(QObject *owner, widgets::DatePicker *end, const QString &message);
bool refusedTypedEnd(widgets::DatePicker *end, const QString &message);

} // namespace delivery
