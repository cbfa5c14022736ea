// A data folder made before the operation record kept its times as date-times, or one that the
// first conversion of them has already opened, opens with every time the program ever wrote there
// as a date-time on its own day: a time alone (two-digit or one-digit hour), a date and time as
// the chart and the demo wrote it, and the stored form on the operation's date that the save's
// procedure gave every time whatever its day. A time with no date of its own that falls before
// the one it follows lies on the next day, so the memo saves such a record unchanged.
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/schema_upgrade.h"
#include "or_record_fixture.h"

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

using Columns = std::vector<std::pair<const char *, const char *>>; // value nullptr: Null

// A folder of STATION version `version` - 1 (the program of that time) holding one operation
// record of A001 with `columns`, in `parent`/old; answers its path.
QString olderFolder(const QTemporaryDir &parent, int version, const Columns &columns)
{
    const QString path = parent.filePath(QStringLiteral("old"));
    QList<SchemaStep> before = schemaSteps();
    before.removeIf([version](const SchemaStep &step) {
        return step.database == u"STATION" && step.version >= version;
    });
    EmbeddedBackend old(path);
    upgradeSchema(old, before);
    QStringList names {"HospNum", "IDNUM", "REFNUM", "ProcedureID"};
    QStringList values {"'H001'", "'A001'", "'C1'", "'OR01'"};
    for (const auto &[column, value] : columns) {
        names << QLatin1String(column);
        values << (value ? QLatin1Char('\'') + QLatin1String(value) + QLatin1Char('\'')
                         : QStringLiteral("NULL"));
    }
    old.executeScript(
        QStringLiteral("INSERT INTO STATION.tbDRChart (%1) VALUES (%2);")
            .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    return path;
}

// The night of 14 December, as the chart keeps it (no dates of anaesthesia, cutting and
// closing): in at 11:29:40 PM, closed, done and out after midnight. `times` as stored.
Columns nightRecord(const Columns &times)
{
    Columns columns = caesareanRecordColumns;
    columns.insert(columns.end(),
                   {{"OperationDate", "2026-12-14 00:00:00"},
                    {"OperationDateEnd", "2026-12-15 00:00:00"},
                    {"PatientIn", "2026-12-14 23:29:40"},
                    {"PatientOut", "2026-12-15 00:39:40"}});
    columns.insert(columns.end(), times.begin(), times.end());
    return columns;
}

// The night record's times as the program before the date-times wrote them.
const Columns nightAsWritten {
    {"AnesthesiaTime", "11:39:40 PM"}, // a time alone, by a one-column update
    {"OperationTime1", "2026-12-14 23:49:40"}, // the save's procedure: on the operation's date
    {"OperationTime2", "12:19:40 AM"}, // alone, earlier than the cutting time
    {"AnesthesiaEndTime", "12/15/2026 12:29:40 AM"}, // the chart's date and time
    {"OperationTime", "12/14/2026 10:00:00 PM"},
    {"SpecimenInTime", "9:05:00 PM"}, // a one-digit hour, as the pickers show it
};

// The night record as the first conversion left it: the times alone on the operation's first
// day, the other forms still text.
const Columns nightAsFirstConverted {
    {"AnesthesiaTime", "2026-12-14 23:39:40"},   {"OperationTime1", "2026-12-14 23:49:40"},
    {"OperationTime2", "2026-12-14 00:19:40"},   {"AnesthesiaEndTime", "12/15/2026 12:29:40 AM"},
    {"OperationTime", "12/14/2026 10:00:00 PM"}, {"SpecimenInTime", "9:05:00 PM"},
};

const Columns nightConverted {
    {"AnesthesiaTime", "2026-12-14 23:39:40"},
    {"OperationTime1", "2026-12-14 23:49:40"},
    {"OperationTime2", "2026-12-15 00:19:40"},
    {"AnesthesiaEndTime", "2026-12-15 00:29:40"},
    {"OperationTime", "2026-12-14 22:00:00"},
    {"SpecimenInTime", "2026-12-14 21:05:00"},
    {"PatientIn", "2026-12-14 23:29:40"},
    {"PatientOut", "2026-12-15 00:39:40"},
    {"OperationDate", "2026-12-14 00:00:00"},
    {"OperationDateEnd", "2026-12-15 00:00:00"},
    {"ClosingDate", nullptr},
    {"SpecimenOutTime", nullptr},
};

void expectStored(EmbeddedBackend &backend, const Columns &expected)
{
    for (const auto &[column, value] : expected)
        EXPECT_EQ(
            storedText(
                backend,
                QStringLiteral("SELECT %1 FROM STATION.tbDRChart").arg(QLatin1String(column))),
            value ? QString::fromLatin1(value) : QStringLiteral("<null>"))
            << column;
}

TEST(StoredTimes, TheNightRecordOpensOnItsDaysFromEitherOlderFolder)
{
    const struct
    {
        const char *folder;
        int version; // the first STATION step the folder lacks
        const Columns &times;
    } folders[] = {{"before the date-times", 8, nightAsWritten},
                   {"as the first conversion left it", 9, nightAsFirstConverted}};
    for (const auto &f : folders) {
        SCOPED_TRACE(f.folder);
        QTemporaryDir parent;
        ASSERT_TRUE(parent.isValid());
        const QString path = olderFolder(parent, f.version, nightRecord(f.times));
        EmbeddedBackend backend(path);
        upgradeSchema(backend);
        expectStored(backend, nightConverted);
    }
}

// Dates of their own, one-digit hours, the demo's dated texts, and what is no time at all.
TEST(StoredTimes, AnOlderFolderOpensWithEveryTimeOnItsDay)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString path = olderFolder(parent, 8,
                                     {{"OperationDate", "2024-03-05 00:00:00"},
                                      {"OperationDateEnd", "2024-03-06"},
                                      {"PatientIn", "2024-03-05 20:50:00"},
                                      {"AnesthesiaDate", "2024-03-05"},
                                      {"AnesthesiaTime", "9:05:00 PM"},
                                      {"OperationTime1", "3/5/2024 9:15:00 PM"},
                                      {"ClosingDate", "2024-03-06"},
                                      {"OperationTime2", "2024-03-05 01:10:00"},
                                      {"AnesthesiaEndTime", "01:20:00 AM"},
                                      {"SpecimenInTime", "10:00:00 PM"},
                                      {"SpecimenOutTime", "1:30:00 AM"},
                                      {"OperationTime", ""},
                                      {"Babyout", "9:45:00 PM"},
                                      {"PlacentaOut", nullptr},
                                      {"TimeOfInduction", "soon"},
                                      {"Remarks", "KEEP"}});
    EmbeddedBackend backend(path);
    upgradeSchema(backend);
    expectStored(backend,
                 {
                     {"OperationDateEnd", "2024-03-06 00:00:00"}, // a bare date: its midnight
                     {"AnesthesiaTime", "2024-03-05 21:05:00"}, // on its own date column's day
                     {"OperationTime1", "2024-03-05 21:15:00"}, // the date in the text
                     {"OperationTime2", "2024-03-06 01:10:00"}, // the save's stamp: its date's day
                     {"AnesthesiaEndTime", "2024-03-06 01:20:00"}, // on the day of closing
                     {"SpecimenInTime", "2024-03-05 22:00:00"}, // no date: the operation's day
                     {"SpecimenOutTime", "2024-03-06 01:30:00"}, // earlier than specimen in
                     {"OperationTime", nullptr}, // empty is no time
                     {"Babyout", "2024-03-05 21:45:00"},
                     {"PlacentaOut", nullptr},
                     {"TimeOfInduction", "soon"}, // no time: left as it was
                     {"Remarks", "KEEP"},
                 });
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

class StoredTimesMemo : public OrRecordTest
{
};

// The night record of an older folder, opened, is the memo's record: saved without a change it
// is accepted and keeps every time as converted.
TEST_F(StoredTimesMemo, TheConvertedNightRecordSavesUnchanged)
{
    settings(QStringLiteral("DEMO"), {"ORShowSpecimen", "ORShowAnesthesiaDone"});
    grantRights(QStringLiteral("N101"), QStringLiteral("|36"));
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString path = olderFolder(parent, 8, nightRecord(nightAsWritten));
    {
        const std::unique_ptr<data::Connection> opened = openEmbedded(path);
        data::Recordset rs = opened->open(QStringLiteral("SELECT * FROM STATION..tbDRChart"));
        QVariantMap row;
        for (const QString &name : rs.fieldNames())
            row.insert(name, rs.field(name));
        fixture.insert(QStringLiteral("STATION..tbDRChart"), row);
        core::app().SelectedRecordNum = row.value(QStringLiteral("OperatingNum")).toString();
    }
    withMemoScript([this](or_record::frmSurgicalMemo &w, widgets::ModalScript &script) {
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_TRUE(w.SaveOperationRecord());
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Details of operation saved."));
    });
    for (const auto &[column, value] : nightConverted)
        EXPECT_EQ(
            fixture.count(QStringLiteral("STATION..tbDRChart"),
                          value ? QStringLiteral("%1 = ?").arg(QLatin1String(column))
                                : QStringLiteral("%1 IS NULL").arg(QLatin1String(column)),
                          value ? data::Params {QString::fromLatin1(value)} : data::Params {}),
            1)
            << column;
}

} // namespace
