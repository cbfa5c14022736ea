#pragma once

// Small helpers shared by the delivery and labour windows.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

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

} // namespace delivery
