// A data folder made before the operation record kept its times as date-times opens with them
// converted: the seven text columns become date-times, times written alone go on their day,
// dates written bare take their midnight, and whatever else was stored stays.
#include "database/embedded_backend.h"
#include "database/schema_upgrade.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace database;

namespace {

// One column of the first row of a plain SQLite query, as stored ("<null>" for Null).
QString storedText(EmbeddedBackend &backend, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(backend.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr);
    QString text = QStringLiteral("<no row>");
    if (sqlite3_step(stmt) == SQLITE_ROW)
        text = sqlite3_column_type(stmt, 0) == SQLITE_NULL
            ? QStringLiteral("<null>")
            : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return text;
}

TEST(StoredTimes, AnOlderFolderOpensWithTheRecordsTimesAsDateTimesOnTheirDays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QList<SchemaStep> before = schemaSteps();
    before.removeIf(
        [](const SchemaStep &step) { return step.database == u"STATION" && step.version >= 8; });
    {
        EmbeddedBackend old(folder.path());
        upgradeSchema(old, before);
        old.executeScript(QStringLiteral(
            "INSERT INTO STATION.tbDRChart (IDNUM, OperationDate, OperationDateEnd, "
            "AnesthesiaDate, AnesthesiaTime, OperationTime1, OperationTime2, AnesthesiaEndTime, "
            "SpecimenInTime, SpecimenOutDate, SpecimenOutTime, Babyout, PlacentaOut, "
            "TimeOfInduction, OperationTime, Remarks) VALUES ('A001', '2024-03-05 00:00:00', "
            "'2024-03-06', '2024-03-05', '11:10:00 PM', '2024-03-05 23:20:00', "
            "'3/6/2024 12:19:40 AM', '12:35:00 AM', '', '2024-03-06', '12:05:00 PM', "
            "'04:07:32 AM', NULL, 'soon', NULL, 'KEEP');"));
    }
    EmbeddedBackend backend(folder.path());
    upgradeSchema(backend);
    const auto stored = [&backend](const char *column) {
        return storedText(
            backend, QStringLiteral("SELECT %1 FROM STATION.tbDRChart").arg(QLatin1String(column)));
    };
    const std::pair<const char *, const char *> expected[] = {
        {"OperationDate", "2024-03-05 00:00:00"},
        {"OperationDateEnd", "2024-03-06 00:00:00"}, // a bare date: its midnight
        {"AnesthesiaDate", "2024-03-05 00:00:00"},
        {"AnesthesiaTime", "2024-03-05 23:10:00"}, // on its own date column's day
        {"OperationTime1", "2024-03-05 23:20:00"}, // a date-time stays
        {"OperationTime2", "3/6/2024 12:19:40 AM"}, // with its day: read as a date-time
        {"AnesthesiaEndTime", "2024-03-05 00:35:00"}, // no date of its own: the operation's
        {"SpecimenInTime", "<null>"}, // empty is no time
        {"SpecimenOutTime", "2024-03-06 12:05:00"},
        {"Babyout", "2024-03-05 04:07:32"},
        {"PlacentaOut", "<null>"},
        {"TimeOfInduction", "soon"}, // no time: left as it was
        {"OperationTime", "<null>"},
        {"Remarks", "KEEP"},
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(stored(column), QString::fromLatin1(value)) << column;
    for (const char *column :
         {"AnesthesiaTime", "OperationTime", "OperationTime1", "OperationTime2",
          "AnesthesiaEndTime", "SpecimenInTime", "SpecimenOutTime"})
        EXPECT_EQ(storedText(backend,
                             QStringLiteral("SELECT type FROM pragma_table_info("
                                            "'tbDRChart', 'STATION') WHERE name = '%1'")
                                 .arg(QLatin1String(column))),
                  QStringLiteral("DATETIME"))
            << column;
    // The text columns they were kept in are gone.
    EXPECT_EQ(storedText(backend,
                         QStringLiteral("SELECT COUNT(*) FROM pragma_table_info("
                                        "'tbDRChart', 'STATION') WHERE name GLOB "
                                        "'*Time*Text'")),
              QStringLiteral("0"));
}

} // namespace
