#pragma once

// Typing as a keyboard types: QTest::keyClicks sends "A" or ":" as a lone key, while a person
// holds Shift for them, and the box sees the Shift key come and go around the character.

#include <QString>

class QWidget;

namespace testsupport {

// Types `text` into `widget` key by key, each character that needs Shift on a US keyboard
// (capitals, ":", "?", ...) inside a press and release of the Shift key.
void typeOnKeyboard(QWidget *widget, const QString &text);

} // namespace testsupport
