/*
 * Hands the description to std::runtime_error as UTF-8 and keeps both texts as QStrings.
 */
#include "platform/data/db_error.h"

namespace data {

DbError::DbError(const QString &description, const QString &statement)
    : std::runtime_error(description.toStdString()), m_description(description),
      m_statement(statement)
{ }

} // namespace data
