#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// A failed database operation. `description` is what the server said and what the common error
// box shows; `statement` is kept for the error log only, never shown to the user.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &description, const QString &statement = QString());

    const QString &description() const { return m_description; }
    const QString &statement() const { return m_statement; }

private:
    QString m_description;
    QString m_statement;
};

} // namespace data
