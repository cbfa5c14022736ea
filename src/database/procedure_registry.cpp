#include "database/procedure_registry.h"

#include "database/procedures/procedures.h"

namespace database {

QString ProcedureRegistry::normalise(const QString &name)
{
    // "STATION..name", "Station.dbo.name" and "STATION.name" are one procedure; a name without
    // a database is looked up in the connection's default database, STATION.
    QString key = name.trimmed().toUpper();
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
    m_procedures.insert(normalise(name), std::move(procedure));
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
