#pragma once

// The lines a word-wrapped label shows its text on, at its width: what a person reads, line by
// line, whatever the text's own blanks and line breaks.

#include <QStringList>

class QLabel;

namespace testsupport {

// Each line trimmed of the blanks it wraps at.
QStringList shownLines(const QLabel *label);

} // namespace testsupport
