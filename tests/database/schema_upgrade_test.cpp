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
#include <sys/stat.h>
#include <tuple>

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

    std::unique_ptr<data::Connection> open(const QList<SchemaStep> &steps,
                                           const QString &where = QString())
    {
        auto backend = std::make_unique<EmbeddedBackend>(where.isEmpty() ? folder() : where);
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

// A folder made by the first schema alone: every file at version 1.
const QList<SchemaStep> firstSchema;

// The program's steps and two more of the test's own: the first adds a column with its default
// and an index, the second fixes data.
QList<SchemaStep> withShift()
{
    const int last = schemaVersion(QStringLiteral("STATION"));
    QList<SchemaStep> steps = schemaSteps();
    return steps << SchemaStep {QStringLiteral("STATION"), last + 1,
                                QStringLiteral(
                                    "ALTER TABLE STATION.tbStationLogs ADD COLUMN Shift "
                                    "VARCHAR(1) COLLATE TSQL DEFAULT 'A'; CREATE INDEX "
                                    "STATION.ixStationLogs_Shift ON tbStationLogs (Shift);")}
                 << SchemaStep {QStringLiteral("STATION"), last + 2,
                                QStringLiteral("UPDATE STATION.tbStationLogs SET Shift = 'B' "
                                               "WHERE Remarks = 'night';")};
}

int mode(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

TEST_F(SchemaUpgrade, AFolderOfTheFirstSchemaWithRowsIsCopiedThenUpgradedKeepingEveryRow)
{
    {
        auto c = open(firstSchema);
        for (const QString &name : databaseNames())
            EXPECT_EQ(version(*c, name), 1) << name.toStdString();
        addLog(*c, QStringLiteral("day"));
        addLog(*c, QStringLiteral("night"));
    }
    const QList<SchemaStep> steps = withShift();
    {
        auto c = open(steps);
        for (const QString &name : databaseNames())
            EXPECT_EQ(version(*c, name), schemaVersion(name, steps)) << name.toStdString();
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
    // As private as the folder it copies, the sign-in file included.
    EXPECT_EQ(mode(copy), 0700);
    const QStringList files = QDir(copy).entryList(QDir::Files);
    EXPECT_EQ(files.size(), databaseNames().size() + 1);
    EXPECT_TRUE(files.contains(QStringLiteral("PASSWORD.db")));
    for (const QString &file : files)
        EXPECT_EQ(mode(QDir(copy).filePath(file)), 0600) << file.toStdString();

    // The copy is the folder as it was: version 1, both rows, no new column.
    {
        auto old = open(firstSchema, copy);
        EXPECT_EQ(version(*old, QStringLiteral("STATION")), 1);
        EXPECT_EQ(column(*old,
                         QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs "
                                        "ORDER BY Remarks")),
                  QStringList({"day", "night"}));
        EXPECT_THROW(old->open(QStringLiteral("SELECT Shift FROM STATION..tbStationLogs")),
                     data::DbError);
    }
    // Up to date: nothing runs and nothing is copied again.
    open(steps);
    EXPECT_EQ(copies().size(), 1);
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(SchemaUpgrade, FoldersWithoutRowsOrWithoutVersionsOpenWithoutACopy)
{
    {
        auto c = open(withShift()); // a new folder: every step, nothing to keep
        EXPECT_EQ(version(*c, QStringLiteral("STATION")), schemaVersion("STATION", withShift()));
        addLog(*c, QStringLiteral("day"));
        // A folder made before files recorded their version.
        for (const QString &name : databaseNames())
            embeddedBackend(*c)->executeScript(
                QStringLiteral("PRAGMA %1.user_version = 0").arg(name));
    }
    {
        auto c = open(firstSchema); // the schema files add what is missing and change nothing
        for (const QString &name : databaseNames())
            EXPECT_EQ(version(*c, name), 1) << name.toStdString();
        EXPECT_EQ(column(*c, QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")),
                  QStringList({"day"}));
    }
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(notices.isEmpty());
}

// A folder already at its version opens without taking the write lock, so a start never waits
// on another workstation's save; a file that lost a table of its schema still gets it back.
TEST_F(SchemaUpgrade, AnUpToDateFolderOpensWithoutTheWriteLockAndAMissingTableComesBack)
{
    open(firstSchema);
    auto saving = open(firstSchema);
    embeddedBackend(*saving)->begin(); // another workstation's save holds the write lock
    {
        auto c = open(firstSchema);
        EXPECT_EQ(version(*c, QStringLiteral("STATION")), 1);
    }
    embeddedBackend(*saving)->rollback();
    embeddedBackend(*saving)->executeScript(QStringLiteral("DROP TABLE STATION.tbStationLogs"));
    saving.reset();
    auto c = open(firstSchema);
    EXPECT_EQ(column(*c, QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")),
              QStringList({"0"}));
}

TEST_F(SchemaUpgrade, AStepFailingPartWayLeavesTheFileAtItsVersionAndTheNextStartContinues)
{
    {
        auto c = open(firstSchema);
        addLog(*c, QStringLiteral("night"));
    }
    QList<SchemaStep> failing = withShift();
    failing.last().script += QStringLiteral(" INSERT INTO STATION.tbNoSuchTable VALUES (1);");
    EXPECT_THROW(open(failing), data::DbError);
    {
        auto c = open(firstSchema);
        EXPECT_EQ(version(*c, QStringLiteral("STATION")), 1);
        EXPECT_EQ(column(*c, QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")),
                  QStringList({"night"}));
        EXPECT_THROW(c->open(QStringLiteral("SELECT Shift FROM STATION..tbStationLogs")),
                     data::DbError);
    }
    auto c = open(withShift());
    EXPECT_EQ(version(*c, QStringLiteral("STATION")), schemaVersion("STATION", withShift()));
    EXPECT_EQ(column(*c, QStringLiteral("SELECT Shift FROM STATION..tbStationLogs")),
              QStringList({"B"}));
}

TEST_F(SchemaUpgrade, AFileNewerThanTheProgramIsRefusedAndNothingChanges)
{
    {
        auto c = open(firstSchema);
        addLog(*c, QStringLiteral("day"));
        embeddedBackend(*c)->executeScript(QStringLiteral("PRAGMA PATIENT_DATA.user_version = 99"));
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
        open(withShift());
        FAIL() << "opened";
    } catch (const data::DbError &e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("The data file PATIENT_DATA.db is of schema version 99, but this "
                                 "program knows version %1 at most. Open the data folder with a "
                                 "newer version of the program.")
                      .arg(schemaVersion(QStringLiteral("PATIENT_DATA"))));
    }
    EXPECT_EQ(digest(), before);
    EXPECT_TRUE(copies().isEmpty());
}

// A folder whose fee lines held doctors' rates by room class (a class, no description): the
// rates move to their own table, the fee lines stay, so the fee list no longer shows the rates as
// blank lines and a doctor without fee lines is priced by his class.
TEST_F(SchemaUpgrade, DoctorsClassRatesMoveOutOfTheFeeLines)
{
    QList<SchemaStep> before = schemaSteps();
    before.removeIf(
        [](const SchemaStep &step) { return step.database == u"BUILD_FILE" && step.version >= 9; });
    {
        auto c = open(before);
        for (const auto &[doctor, roomClass, description, amount] :
             {std::tuple {"D1", "B", "", 2500}, std::tuple {"D1", "C", "", 3000},
              std::tuple {"D2", "", "NORMAL DELIVERY", 8000},
              std::tuple {"D2", "B", "CESAREAN", 15000}})
            c->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, "
                                      "RoomClassID, Description, Amount, Status) VALUES "
                                      "(?, ?, ?, ?, 1)"),
                       {QLatin1String(doctor), QLatin1String(roomClass), QLatin1String(description),
                        amount});
    }
    auto c = open(schemaSteps());
    EXPECT_EQ(column(*c,
                     QStringLiteral("SELECT CONCAT(DoctorID, ' ', RoomClassID, ' ', Amount) "
                                    "FROM BUILD_FILE..tbCoDoctorRate ORDER BY DoctorRateID")),
              QStringList({"D1 B 2500", "D1 C 3000"}));
    EXPECT_EQ(column(*c,
                     QStringLiteral("SELECT CONCAT(DoctorID, ' ', Description) FROM "
                                    "BUILD_FILE..tbCoDoctorBill ORDER BY DoctorBillID")),
              QStringList({"D2 NORMAL DELIVERY", "D2 CESAREAN"}));
}

TEST(SchemaSteps, AreNumberedOnFromTwoPerDatabase)
{
    for (const QString &name : databaseNames())
        EXPECT_GE(schemaVersion(name), 1) << name.toStdString(); // throws when out of order
    EXPECT_EQ(schemaVersion(QStringLiteral("STATION"), withShift()),
              schemaVersion(QStringLiteral("STATION")) + 2);
    const QList<SchemaStep> gap = {{QStringLiteral("STATION"), 3, QString()}};
    EXPECT_THROW(schemaVersion(QStringLiteral("STATION"), gap), data::DbError);
}
