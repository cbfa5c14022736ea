#pragma once

// Typing as a keyboard types: QTest::keyClicks sends "A" or ":" as a lone key, while a person
// holds Shift for them, and the box sees the Shift key come and go around the character.

#include <QString>

class QComboBox;
class QWidget;

namespace testsupport {

// Types `text` into `widget` key by key, each character that needs Shift on a US keyboard
// (capitals, ":", "?", ...) inside a press and release of the Shift key.
void typeOnKeyboard(QWidget *widget, const QString &text);

// Opens `list` with the keyboard on it, as a click on its arrow does, and presses Enter in it.
// Answers the row the list highlighted as it opened (-1: none); a list that does not open, or
// that Enter leaves open, fails the test.
int enterInOpenedList(QComboBox *list);

} // namespace testsupport
