#pragma once

// The refusal of a counter that numbers are drawn from (the charge-slip counters, the credit memo
// counter) when it holds what no next number can be made of: nothing is drawn or written, and the
// counter keeps what it held until it is set again. Every such counter says it the same way.

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace components {

// No number can be drawn until the counter is set again; what() is the refusal's text (critical
// icon, title "Notification"), so a window that shows failures in the common box says the same.
class CounterRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a counter holds as its refusal shows it: quoted, a whole real with all its digits
// ("9223372036854775808", where the shortest form reads "9223372036854776000"); "no value" for
// Null.
QString counterHeldText(const QVariant &stored);

// "The <counter> holds <held>, <why> <nothingDone> Please notify your IT department to set the
// <setWhat>."
QString counterRefusalText(const QString &counter, const QVariant &stored, const QString &why,
                           const QString &nothingDone, const QString &setWhat);

} // namespace components
