#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/schema_upgrade.h"
#include "platform/data/db_error.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace database;

namespace {

// A data folder inside a parent of its own, so the copies written beside it can be counted.
class SchemaUpgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setNoticeSink([this](const QString &, const QString &text) { notices << text; });
    }
    void TearDown() override { setNoticeSink({}); }

    QString folder() const { return parent.filePath(QStringLiteral("data")); }

    std::unique_ptr<data::Connection> open(const QList<SchemaStep> &steps = schemaSteps())
    {
        auto backend = std::make_unique<EmbeddedBackend>(folder());
        upgradeSchema(*backend, steps);
        return std::make_unique<data::Connection>(std::move(backend));
    }

    static int version(data::Connection &c, const QString &database)
    {
        return recordedSchemaVersion(*embeddedBackend(c), database);
    }

    QStringList copies() const
    {
        QStringList names = QDir(parent.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("data"));
        return names;
    }

    static void addLog(data::Connection &c, const QString &remarks)
    {
        c.execute(
            QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"),
            {QStringLiteral("1001"), remarks});
    }

    static QStringList column(data::Connection &c, const QString &sql)
    {
        QStringList values;
        for (data::Recordset rs = c.open(sql); !rs.eof(); rs.moveNext())
            values << rs.field(0).toString();
        return values;
    }

    QTemporaryDir parent;
    QStringList notices;
};

// Step 2 adds a column with its default and an index; step 3 fixes data.
const QList<SchemaStep> shiftSteps = {
    {QStringLiteral("STATION"), 2,
     QStringLiteral("ALTER TABLE STATION.tbStationLogs ADD COLUMN Shift VARCHAR(1) COLLATE TSQL "
                    "DEFAULT 'A'; CREATE INDEX STATION.ixStationLogs_Shift ON tbStationLogs "
                    "(Shift);")},
    {QStringLiteral("STATION"), 3,
     QStringLiteral("UPDATE STATION.tbStationLogs SET Shift = 'B' WHERE Remarks = 'night';")},
};

} // namespace

TEST_F(SchemaUpgrade, AFolderWithRowsIsCopiedThenUpgradedKeepingEveryRow)
{
    {
        auto c = open();
        for (const QString &name : databaseNames())
            EXPECT_EQ(version(*c, name), 1) << name.toStdString();
        addLog(*c, QStringLiteral("day"));
        addLog(*c, QStringLiteral("night"));
    }
    {
        auto c = open(shiftSteps);
        EXPECT_EQ(version(*c, QStringLiteral("STATION")), 3);
        EXPECT_EQ(version(*c, QStringLiteral("PATIENT_DATA")), 1);
        EXPECT_EQ(column(*c,
                         QStringLiteral("SELECT CONCAT(Remarks, ':', Shift) FROM "
                                        "STATION..tbStationLogs ORDER BY Remarks")),
                  QStringList({"day:A", "night:B"}));
    }
    const QStringList made = copies();
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().startsWith(
        QStringLiteral("data-v1-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
        << made.first().toStdString();
    const QString copy = parent.filePath(made.first());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QDir::toNativeSeparators(copy)))
        << notices.first().toStdString();

    // The copy is the folder as it was: version 1, both rows, no new column.
    {
        auto old = openEmbedded(copy);
        EXPECT_EQ(version(*old, QStringLiteral("STATION")), 1);
        EXPECT_EQ(column(*old,
                         QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs "
                                        "ORDER BY Remarks")),
                  QStringList({"day", "night"}));
        EXPECT_THROW(old->open(QStringLiteral("SELECT Shift FROM STATION..tbStationLogs")),
                     data::DbError);
    }
    // Up to date: nothing runs and nothing is copied again.
    open(shiftSteps);
    EXPECT_EQ(copies().size(), 1);
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(SchemaUpgrade, FoldersWithoutRowsOrWithoutVersionsOpenWithoutACopy)
{
    {
        auto c = open(shiftSteps); // a new folder: every step, nothing to keep
        EXPECT_EQ(version(*c, QStringLiteral("STATION")), 3);
        addLog(*c, QStringLiteral("day"));
        // A folder made before files recorded their version.
        for (const QString &name : databaseNames())
            embeddedBackend(*c)->executeScript(
                QStringLiteral("PRAGMA %1.user_version = 0").arg(name));
    }
    {
        auto c = open(); // only the schema files: they add what is missing, change nothing
        for (const QString &name : databaseNames())
            EXPECT_EQ(version(*c, name), 1) << name.toStdString();
        EXPECT_EQ(column(*c, QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")),
                  QStringList({"day"}));
    }
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(SchemaUpgrade, AStepFailingPartWayLeavesTheFileAtItsVersionAndTheNextStartContinues)
{
    {
        auto c = open();
        addLog(*c, QStringLiteral("night"));
    }
    QList<SchemaStep> failing = shiftSteps;
    failing[1].script += QStringLiteral(" INSERT INTO STATION.tbNoSuchTable VALUES (1);");
    EXPECT_THROW(open(failing), data::DbError);
    {
        auto c = open();
        EXPECT_EQ(version(*c, QStringLiteral("STATION")), 1);
        EXPECT_EQ(column(*c, QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")),
                  QStringList({"night"}));
        EXPECT_THROW(c->open(QStringLiteral("SELECT Shift FROM STATION..tbStationLogs")),
                     data::DbError);
    }
    auto c = open(shiftSteps);
    EXPECT_EQ(version(*c, QStringLiteral("STATION")), 3);
    EXPECT_EQ(column(*c, QStringLiteral("SELECT Shift FROM STATION..tbStationLogs")),
              QStringList({"B"}));
}

TEST_F(SchemaUpgrade, AFileNewerThanTheProgramIsRefusedAndNothingChanges)
{
    {
        auto c = open();
        addLog(*c, QStringLiteral("day"));
        embeddedBackend(*c)->executeScript(QStringLiteral("PRAGMA PATIENT_DATA.user_version = 9"));
    }
    auto digest = [this] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &name : QDir(folder()).entryList(QDir::Files, QDir::Name)) {
            QFile file(QDir(folder()).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            hash.addData(name.toUtf8());
            hash.addData(file.readAll());
        }
        return hash.result();
    };
    const QByteArray before = digest();
    try {
        open(shiftSteps);
        FAIL() << "opened";
    } catch (const data::DbError &e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("The data file PATIENT_DATA.db is of schema version 9, but this "
                                 "program knows version 1 at most. Open the data folder with a "
                                 "newer version of the program."));
    }
    EXPECT_EQ(digest(), before);
    EXPECT_TRUE(copies().isEmpty());
}

TEST(SchemaSteps, AreNumberedOnFromTwoPerDatabase)
{
    for (const QString &name : databaseNames())
        EXPECT_GE(schemaVersion(name), 1) << name.toStdString(); // throws when out of order
    EXPECT_EQ(schemaVersion(QStringLiteral("STATION"), shiftSteps), 3);
    const QList<SchemaStep> gap = {{QStringLiteral("STATION"), 3, QString()}};
    EXPECT_THROW(schemaVersion(QStringLiteral("STATION"), gap), data::DbError);
}
