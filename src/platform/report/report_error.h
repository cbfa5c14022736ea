#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A template that cannot be opened or read, a value a parameter field cannot take, or a failed
// print. description() is the text the caller shows in its error box.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description)
    { }
    QString description() const { return m_description; }

private:
    QString m_description;
};

} // namespace report
