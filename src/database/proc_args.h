#pragma once

#include "platform/data/backend.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace database {

// The arguments of a stored-procedure stand-in, read as the server converts a call's values. An
// argument the caller left out is Null. A value that does not convert is refused with the
// server's conversion error (data::DbError), which names no value.
class ProcArgs
{
public:
    explicit ProcArgs(const data::Params &params) : m_params(params) { }

    int size() const { return int(m_params.size()); }

    // As given (an invalid QVariant for Null).
    QVariant value(int i) const;
    bool isNull(int i) const;

    // The text as given, Null as "".
    QString text(int i) const;
    // The text without the blanks around it, as the server's char comparisons see it.
    QString trimmed(int i) const;

    // A number given as a number or as text ("12.5", " 3 "); Null and "" are 0.
    double number(int i) const;
    // The same for a whole number ("4.5" is refused).
    int integer(int i) const;

    // A date given as a date, or as text "mm/dd/yyyy" (the client's habit) or "yyyy-mm-dd";
    // Null and "" are an invalid QDate.
    QDate date(int i) const;

    // A date and time the caller must give, as text the value rules read ("mm/dd/yyyy hh:mm:ss
    // AM/PM" and the like); Null, "" and an unreadable text are refused.
    QDateTime dateTime(int i) const;

    // A date and time the caller may leave out: Null and "" stay Null; a date-time or date value
    // as given; text "mm/dd/yyyy hh:mm:ss AM/PM" (one-digit hour too) or "mm/dd/yyyy"; anything
    // else is refused.
    QVariant optionalDateTime(int i) const;

    // An admission number, trimmed; an empty one is refused.
    QString admission(int i) const;

private:
    data::Params m_params; // shared, not copied
};

} // namespace database
