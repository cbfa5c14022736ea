#include "database/embedded_database.h"

#include "database/embedded_backend.h"
#include "platform/data/db_error.h"

#include <QFile>

namespace database {

const QStringList &databaseNames()
{
    static const QStringList names {QStringLiteral("STATION"),    QStringLiteral("PATIENT_DATA"),
                                    QStringLiteral("BUILD_FILE"), QStringLiteral("INVENTORY"),
                                    QStringLiteral("BILLING"),    QStringLiteral("LABORATORY"),
                                    QStringLiteral("RADIOLOGY"),  QStringLiteral("SCHEDULE"),
                                    QStringLiteral("MEDICARE"),   QStringLiteral("PASSWORD")};
    return names;
}

EmbeddedBackend *embeddedBackend(data::Connection &connection)
{
    return dynamic_cast<EmbeddedBackend *>(&connection.backend());
}

void createSchema(EmbeddedBackend &backend)
{
    QString script;
    for (const QString &name : databaseNames()) {
        QFile file(QStringLiteral(":/database/schema/%1.sql").arg(name.toLower()));
        if (!file.open(QIODevice::ReadOnly))
            throw data::DbError(QStringLiteral("The schema of %1 is missing.").arg(name));
        script += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    // One transaction: a second workstation starting at the same moment waits, then finds
    // every table in place.
    backend.begin();
    try {
        backend.executeScript(script);
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }
}

std::unique_ptr<data::Connection> openEmbedded(const QString &folder)
{
    auto backend = std::make_unique<EmbeddedBackend>(folder);
    createSchema(*backend);
    return std::make_unique<data::Connection>(std::move(backend));
}

} // namespace database
