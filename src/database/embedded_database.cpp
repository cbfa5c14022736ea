/*
 * Opening runs in a fixed order: the folder is checked, the backend opens its files, the schema is
 * brought up to date, and only then does a Connection take over the backend and go to the caller.
 */
#include "database/embedded_database.h"

#include "database/data_folder_check.h"
#include "database/embedded_backend.h"
#include "database/schema_upgrade.h"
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
    upgradeSchema(backend);
}

std::unique_ptr<data::Connection> openEmbedded(const QString &folder)
{
    checkDataFolder(folder);
    auto backend = std::make_unique<EmbeddedBackend>(folder);
    // The unique_ptr still owns the backend here, so an exception from the upgrade destroys it and
    // nothing leaks.
    createSchema(*backend);
    return std::make_unique<data::Connection>(std::move(backend));
}

} // namespace database
