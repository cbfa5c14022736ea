#pragma once

// The program's own error log: a text file in the user's data folder ("error.log"), one line
// per entry with the time, where it happened, the description and (for a failed statement) the
// SQL text (never its bound values). Passwords and access codes never reach it, nor any typed or
// patient value: the descriptions written to it name the construct or the row, not the value.
// It records what the user is not shown (a lost station-log row) and every failure a box showed.
// Writing it never fails to the caller. The file is renewed (the old one kept as "error.log.1")
// past 1 MiB.
//
// It lives with the components, beside the data folder it writes into, so that the components'
// own boxes log their failures as the windows' do (core/error_log.h hands it on to them).

#include <QString>
#include <exception>

namespace components {

QString errorLogPath();
// Points the log elsewhere (tests); an empty path restores the default.
void setErrorLogPath(const QString &path);

void writeErrorLog(const QString &context, const QString &description,
                   const QString &statement = QString());

// A failure as the log takes it: a data::DbError's description and failed statement, another
// exception's text; `error` null is a failure that is no std::exception ("Unknown failure.").
void logFailure(const QString &context, const std::exception *error);

// A failure shown in a box of its own text, icon and title (as the window or component was
// designed) instead of the common error box: logged as the common box logs it ("Error box",
// the description and the failed statement), then shown. Answers the box's answer.
int failureBox(const std::exception &error, const QString &text, int style, const QString &title);

} // namespace components
