/*
 * Builds INSERT and COUNT statements and runs them with their values bound as parameters. Table
 * and column names cannot be bound, so they pass through checkedName before they are joined into
 * the text.
 */
#include "database/fixture.h"

#include "database/embedded_database.h"
#include "platform/data/db_error.h"

#include <QRegularExpression>

namespace database {

namespace {

// Table and column names come from code, never from input; refuse anything that is not a
// plain name so that a typo cannot turn into SQL.
const QString &checkedName(const QString &name)
{
    // The optional group takes a dot, an optional dbo, another dot and a second name.
    // STATION..tbStationLogs and STATION.dbo.tbStationLogs pass, while STATION.tbStationLogs with
    // its single dot is refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*"
                                                         "(\\.(dbo)?\\.[A-Za-z_][A-Za-z0-9_]*)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!plain.match(name).hasMatch())
        throw data::DbError(QStringLiteral("Invalid table or column name: %1").arg(name));
    return name;
}

} // namespace

Fixture::Fixture()
{
    if (!m_dir.isValid())
        throw data::DbError(QStringLiteral("Cannot create a temporary folder."));
    m_connection = openEmbedded(m_dir.path());
}

// Members are destroyed in reverse order of declaration, so the connection goes before the
// temporary folder that holds its files.
Fixture::~Fixture() = default;

QString Fixture::folder() const
{
    return m_dir.path();
}

Fixture &Fixture::insert(const QString &table, const QVariantMap &row)
{
    insertRow(*m_connection, table, row);
    return *this;
}

int Fixture::count(const QString &table, const QString &where, const data::Params &params)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM ") + checkedName(table);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    data::Recordset rs = m_connection->open(sql, params);
    return rs.field(0).toInt();
}

void insertRow(data::Connection &connection, const QString &table, const QVariantMap &row)
{
    QStringList columns;
    QStringList marks;
    data::Params values;
    // The three lists grow together, so each mark lines up with its value: A=1 and B=2 give (A,B)
    // VALUES (?,?) with 1 and 2 bound.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        columns << checkedName(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    // An empty column list is not valid SQL, so an empty row needs the DEFAULT VALUES form.
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(checkedName(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(checkedName(table), columns.join(QLatin1Char(',')),
                   marks.join(QLatin1Char(',')));
    connection.execute(sql, values);
}

} // namespace database
