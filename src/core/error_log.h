#pragma once

#include <QString>

namespace core {

// The program's own error log: a text file in the user's data folder ("error.log"), one line
// per entry with the time, where it happened, the description and (for a failed statement) the
// SQL text (never its bound values). Passwords and access codes never reach it, nor any typed or
// patient value: the descriptions written to it name the construct or the row, not the value.
// It records what the user is not shown (a lost station-log row) and what the common error box
// showed. Writing it never fails to the caller. The file is renewed (the old one kept as
// "error.log.1") past 1 MiB.
QString errorLogPath();
// Points the log elsewhere (tests); an empty path restores the default.
void setErrorLogPath(const QString &path);

void writeErrorLog(const QString &context, const QString &description,
                   const QString &statement = QString());

} // namespace core
