#include "database/procedure_registry.h"

#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

// Every call looks its procedure up by name: an ASCII name is upper-cased here, which costs a
// fraction of Qt's Unicode case mapping; any other goes through Qt.
QString upperCased(QString name)
{
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return name.toUpper();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
    }
    return name;
}

} // namespace

qlonglong insertedIdentity(ProcedureContext &context)
{
    const data::Recordset rs = context.open(QStringLiteral("SELECT SCOPE_IDENTITY()"));
    if (rs.eof() || !rs.field(0).isValid())
        throw data::DbError(
            QStringLiteral("The new record was not saved: it was given no number."));
    return rs.field(0).toLongLong();
}

QString ProcedureRegistry::normalise(const QString &name)
{
    // "STATION..name", "Station.dbo.name" and "STATION.name" are one procedure; a name without
    // a database is looked up in the connection's default database, STATION.
    QString key = upperCased(name.trimmed());
    if (!key.contains(QLatin1Char('.')))
        key.prepend(QStringLiteral("STATION.."));
    const int dbo = key.indexOf(QLatin1String(".DBO."));
    if (dbo > 0)
        key.replace(dbo, 5, QStringLiteral(".."));
    else if (!key.contains(QLatin1String("..")))
        key.replace(QLatin1Char('.'), QStringLiteral(".."));
    return key;
}

void ProcedureRegistry::add(const QString &name, Procedure procedure)
{
    const QString key = normalise(name);
    m_procedures.insert(key, std::move(procedure));
    m_outsideTransaction.remove(key);
}

void ProcedureRegistry::addOutsideTransaction(const QString &name, Procedure procedure)
{
    const QString key = normalise(name);
    m_procedures.insert(key, std::move(procedure));
    m_outsideTransaction.insert(key);
}

const Procedure *ProcedureRegistry::find(const QString &name) const
{
    const auto it = m_procedures.constFind(normalise(name));
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureRegistry::names() const
{
    QStringList names = m_procedures.keys();
    names.sort();
    return names;
}

const ProcedureRegistry &ProcedureRegistry::standard()
{
    static const ProcedureRegistry registry = [] {
        ProcedureRegistry r;
        registerAllProcedures(r);
        return r;
    }();
    return registry;
}

} // namespace database
