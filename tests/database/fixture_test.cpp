/*
 * Checks the ground other database tests stand on: the Fixture, an empty database with shortcuts
 * for inserting and counting, and the demo data that is built into an empty one. The demo tests
 * start with counts and joins, go on to the procedures behind the windows, and end with sweeps
 * over the tables listed in SQLite's own catalogue. A sweep takes its tables and columns from that
 * catalogue through column(), so a table added to the schema later is checked without being named
 * here. The sweeps also count what they visited, so that finding nothing cannot pass for success.
 */
#include "database/demo/demo_data.h"
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace database;
using data::DbError;

TEST(Fixture, StartsEmptyAndCountsWhatIsInserted)
{
    Fixture fx;
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbNurseSetup")), 0);
    // The first row leaves out status and the second sets it to 0. insert() returns the fixture,
    // which lets the calls be chained, and the two spellings of the database reach the same table.
    fx.insert(QStringLiteral("STATION..tbNurseSetup"), {{"Field", "HideServerIP"}, {"value", "1"}})
        .insert(QStringLiteral("Station..tbNurseSetup"),
                {{"Field", "LiveServer"}, {"value", "DBSRV"}, {"status", "0"}});
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbNurseSetup")), 2);
    // The row counted is the first one: its 1 can come from nowhere but the column's default.
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("status = ?"),
                       {QStringLiteral("1")}),
              1)
        << "status takes its schema default";
}

// Both fixtures are alive at the same time, so a shared folder or connection would show up as a
// row in b.
TEST(Fixture, EachFixtureIsItsOwnDatabase)
{
    Fixture a;
    Fixture b;
    a.insert(QStringLiteral("STATION..tbNurseUserSettings"), {{"ItemID", "1"}});
    EXPECT_NE(a.folder(), b.folder());
    EXPECT_EQ(b.count(QStringLiteral("STATION..tbNurseUserSettings")), 0);
}

// Values can be bound as parameters but table and column names cannot; they have to become part of
// the SQL text. insert() therefore has to refuse a name that carries more than a name.
TEST(Fixture, RefusesNamesThatAreNotPlainNames)
{
    Fixture fx;
    EXPECT_THROW(fx.insert(QStringLiteral("STATION..tbNurseSetup; DROP TABLE x"), {{"Field", "A"}}),
                 DbError);
    EXPECT_THROW(
        fx.insert(QStringLiteral("STATION..tbNurseSetup"), {{"Field) VALUES (1); --", "A"}}),
        DbError);
    // A well-formed name that the table does not have ends in the same DbError, so a typing error
    // in a test is not passed over.
    EXPECT_THROW(fx.insert(QStringLiteral("STATION..tbNurseSetup"), {{"NoSuchColumn", "A"}}),
                 DbError);
}

TEST(DemoData, IsBuiltOnceOnAnEmptyFolder)
{
    QTemporaryDir dir;
    {
        auto c = openWithDemoData(dir.path());
        EXPECT_FALSE(isEmpty(*c));
    }
    // The folder now holds data, so this opening must leave it as it is. A second build would give
    // a second hospital row or fail on a duplicate.
    auto c = openWithDemoData(dir.path());
    EXPECT_EQ(c->open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo")).field(0),
              1);
}

TEST(DemoData, IsABelievableDeliveryRoomStation)
{
    Fixture fx;
    // Shows that a new fixture counts as empty even though its tables exist, which is the state
    // the demo is built on.
    EXPECT_TRUE(isEmpty(fx.connection()));
    buildDemoData(fx.connection());
    data::Connection &c = fx.connection();

    QStringList codes;
    for (auto rs = c.open(QStringLiteral("SELECT ItemID FROM STATION..tbNurseUserSettings "
                                         "WHERE Status = 'A'"));
         !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString();
    // Both lists are sorted as text, where 10 comes before 2. The order itself does not matter,
    // but it has to be the same on both sides. Comparing whole lists catches an extra code as well
    // as a lost one.
    codes.sort();
    QStringList expected {"1",  "2",  "3",  "4",  "5",  "6",  "9",  "10", "11", "12", "13",
                          "16", "17", "18", "19", "20", "21", "22", "29", "36", "37", "38"};
    expected.sort();
    EXPECT_EQ(codes, expected);

    EXPECT_GE(fx.count(QStringLiteral("BUILD_FILE..tbCoDoctor")), 3);
    EXPECT_GE(fx.count(QStringLiteral("BUILD_FILE..tbCoRoom"), QStringLiteral("StationID = 'DR'")),
              4);
    // Every patient still admitted lies in a room of the station and has a master record (an
    // earlier, discharged confinement feeds the clinical summary).
    EXPECT_GE(fx.count(QStringLiteral("PATIENT_DATA..tbPatient")), 3);
    // A patient without a room, in a room of another station or without a master record drops out
    // of the joins, and the count falls below the plain one. A doubled room or master record would
    // push it above.
    EXPECT_EQ(
        c.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient P "
                              "JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
                              "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                              "WHERE R.StationID = 'DR' AND P.DcrDate IS NULL"))
            .field(0)
            .toInt(),
        fx.count(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("DcrDate IS NULL")));
    EXPECT_GE(fx.count(QStringLiteral("PATIENT_DATA..tbOutPatient")), 2);
    // Out-patient admission numbers end in B; the count is of those that do not.
    EXPECT_EQ(fx.count(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                       QStringLiteral("IDNum NOT LIKE '%B'")),
              0);
    EXPECT_EQ(c.open(QStringLiteral("SELECT clientname FROM PATIENT_DATA..tbHospitalInfo"))
                  .field(0)
                  .toString(),
              QStringLiteral("DEMO"));
}

// What the windows show of the demo names what it shows, and what a nurse types into them fits
// the demo: the lines Post Charges lists carry their descriptions (a revoke asks about them by
// name), each assessment of the cash lists its patient, and the oxygen tanks are numbered as the
// Tank # box takes them (digits, "." and "/").
TEST(DemoData, NamesWhatTheWindowsShowAndTakesWhatTheyTake)
{
    Fixture fx;
    buildDemoData(fx.connection());
    data::Connection &c = fx.connection();
    QList<std::pair<QString, QString>> admissions; // admission, hospital number
    // The table name is placed in the text because it cannot be a parameter; both names are
    // constants of this test.
    for (const char *table : {"PATIENT_DATA..tbPatient", "PATIENT_DATA..tbOutPatient"})
        for (auto rs = c.open(QStringLiteral("SELECT IDNum, HospNum FROM %1").arg(table));
             !rs.eof(); rs.moveNext())
            admissions.append(
                {rs.text(QStringLiteral("IDNum")), rs.text(QStringLiteral("HospNum"))});
    // Counts the rows looked at. If the procedure listed nothing, the checks inside the loop would
    // not run and the test would pass without having tested a line.
    int listed = 0;
    for (const auto &[idNum, hospNum] : admissions)
        for (auto rs = c.call(QStringLiteral("STATION..List_All_DRCharges"),
                              {hospNum, idNum, QStringLiteral("DR")});
             !rs.eof(); rs.moveNext(), ++listed)
            EXPECT_FALSE(rs.text(QStringLiteral("Description")).trimmed().isEmpty())
                << idNum.toStdString() << " " << rs.text(QStringLiteral("ChargeSlip")).toStdString()
                << " " << rs.text(QStringLiteral("ItemID")).toStdString();
    EXPECT_GT(listed, 0);
    int assessments = 0;
    // Added after the charges have been read, so that loop does not see it. The assessment
    // procedure takes the admission alone, so the hospital number can stay empty.
    admissions.append({QStringLiteral("CASH"), QString()});
    for (const auto &[idNum, hospNum] : admissions)
        for (auto rs = c.call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {idNum});
             !rs.eof(); rs.moveNext(), ++assessments)
            EXPECT_FALSE(rs.text(QStringLiteral("PATIENT NAME")).trimmed().isEmpty())
                << rs.text(QStringLiteral("ASSESS #")).toStdString();
    EXPECT_GT(assessments, 0);
    // The dosage a new medicine row starts with is a code of the dosage table: Enter on it
    // finds it.
    const QString dosage
        = c.open(QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = ?"),
                 {QStringLiteral("DRDefaultDosage")})
              .text(QStringLiteral("value"));
    EXPECT_FALSE(c.open(QStringLiteral("SELECT DosageID FROM INVENTORY..tbInvDosage WHERE "
                                       "DosageID = ?"),
                        {dosage})
                     .eof())
        << dosage.toStdString();
    // The anchors make the pattern cover the whole number: 12.5/1 passes, while T-12 and an empty
    // number fail.
    const QRegularExpression typeable(QStringLiteral("^[0-9./]+$"));
    for (auto rs = c.open(QStringLiteral("SELECT TankNum FROM INVENTORY..tbCSROxygen")); !rs.eof();
         rs.moveNext())
        EXPECT_TRUE(typeable.match(rs.text(QStringLiteral("TankNum"))).hasMatch())
            << rs.text(QStringLiteral("TankNum")).toStdString();
}

namespace {

// Collects one column of the result as text, a NULL becoming an empty string. A statement that
// cannot be prepared gives a list with one message in it rather than an empty list, so a caller
// that compares with expected values sees the reason in the failure.
QStringList column(sqlite3 *db, const QString &sql, int ordinal)
{
    QStringList values;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return {QStringLiteral("prepare failed: ") + sql};
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(stmt, ordinal)));
    sqlite3_finalize(stmt);
    return values;
}

} // namespace

TEST(DemoData, SchemaHoldsNoPasswordOrAccessCodeColumn)
{
    Fixture fx;
    buildDemoData(fx.connection());
    sqlite3 *db = embeddedBackend(fx.connection())->handle();
    int tables = 0;
    for (const QString &name : databaseNames()) {
        // Each attached database has its own sqlite_master, so the list has to be read once for
        // each name.
        for (const QString &table : column(
                 db,
                 QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(name),
                 0)) {
            ++tables;
            // Column 1 of table_info is the column's name.
            for (const QString &col :
                 column(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(name, table), 1)) {
                // Looks for the words anywhere in the name and in any case, so a column called
                // UserPassword would be caught too.
                EXPECT_FALSE(col.contains(QStringLiteral("password"), Qt::CaseInsensitive)
                             || col.contains(QStringLiteral("accesscode"), Qt::CaseInsensitive))
                    << name.toStdString() << "." << table.toStdString() << "." << col.toStdString();
            }
        }
    }
    // A lower bound, not the exact number: it shows that the sweep really went through the schema
    // and need not change when a table is added.
    EXPECT_GT(tables, 20);
}

// A fresh demo holds no amount of 0: every money column of every table (a catalogue's price, a
// request's or a charge's amount) holds a price wherever it holds a value, save the columns
// where 0 is a figure of its own (a credit line, what was used of it). The rows that stood at 0
// carry what the windows would charge: RAMIREZ's processed blood count at her room class's
// price, the medicines of the earlier confinement as items at their in-patient prices.
TEST(DemoData, EveryAmountCarriesItsPrice)
{
    Fixture fx;
    buildDemoData(fx.connection());
    sqlite3 *db = embeddedBackend(fx.connection())->handle();
    const QStringList notPrices {QStringLiteral("CreditLine"), QStringLiteral("UtilizedAmount")};
    int checked = 0;
    for (const QString &name : databaseNames()) {
        for (const QString &table : column(
                 db,
                 QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(name),
                 0)) {
            const QString info = QStringLiteral("PRAGMA %1.table_info(%2)").arg(name, table);
            const QStringList columns = column(db, info, 1);
            const QStringList types = column(db, info, 2);
            for (qsizetype i = 0; i < columns.size(); ++i) {
                // SQLite reports the type as the schema declares it, so this also takes in
                // SMALLMONEY.
                if (!types[i].contains(QStringLiteral("MONEY"), Qt::CaseInsensitive)
                    || notPrices.contains(columns[i], Qt::CaseInsensitive))
                    continue;
                ++checked;
                // A NULL is not counted, because NULL = 0 is not true: an amount that is not known
                // yet may stay empty.
                const QStringList zero
                    = column(db,
                             QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE \"%3\" = 0")
                                 .arg(name, table, columns[i]),
                             0);
                // The count arrives as text. Comparing it as a list also fails when the statement
                // could not be prepared, since the message then stands in place of the 0.
                EXPECT_EQ(zero, QStringList {QStringLiteral("0")})
                    << name.toStdString() << ".." << table.toStdString() << "."
                    << columns[i].toStdString() << ": rows at 0";
            }
        }
    }
    EXPECT_GT(checked, 30);

    data::Connection &c = fx.connection();
    // The price depends on the department, the exam and the class of the patient's room, so the
    // path runs from the request through patient and room to the price table. The joins are inner
    // ones: if a link is absent there is no row.
    data::Recordset blood = c.open(QStringLiteral(
        "SELECT C.Amount, E.Amount AS Price FROM STATION..tbNurseCommunicationFile C "
        "JOIN PATIENT_DATA..tbPatient P ON P.IDNum = C.IDNum "
        "JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
        "JOIN STATION..tbNurse_ExamAmount E ON E.DepartmentID = C.RevenueID "
        "AND E.RoomClassID = R.RoomClassID AND E.ExamID = C.ItemID "
        "WHERE C.RequestNum = 'RQ-9031'"));
    // Stops the test here, because the checks below read fields of this row.
    ASSERT_FALSE(blood.eof()) << "RQ-9031 has no price for its room class";
    // The fixed figure is checked besides the comparison with the price, so that a change made to
    // both sides alike is still noticed.
    EXPECT_EQ(blood.field(QStringLiteral("Amount")).toDouble(), 250);
    EXPECT_EQ(blood.field(QStringLiteral("Amount")).toDouble(),
              blood.field(QStringLiteral("Price")).toDouble());

    QStringList medicines;
    // The outer join keeps a medicine that the item master does not know: its price is then NULL
    // and prints as 0, and the list shows which item is wrong instead of lacking a line.
    for (data::Recordset rs = c.open(QStringLiteral(
             "SELECT C.ItemID, C.Amount, C.Quantity * M.SellingPriceIn AS Price "
             "FROM STATION..tbNurseCommunicationFile C "
             "LEFT OUTER JOIN INVENTORY..tbInvMaster M ON M.ItemID = C.ItemID "
             "WHERE C.IDNum = '2300042' AND C.RevenueID = 'PH' ORDER BY C.RequestID"));
         !rs.eof(); rs.moveNext())
        medicines << rs.text(QStringLiteral("ItemID")) + QLatin1Char('=')
                + QString::number(rs.field(QStringLiteral("Amount")).toDouble()) + QLatin1Char('/')
                + QString::number(rs.field(QStringLiteral("Price")).toDouble());
    // Each entry reads item=amount/price, where the price is the quantity times the in-patient
    // price. Thus 20005=102/102 says that the amount stored equals the one worked out. The order
    // is that of RequestID.
    EXPECT_EQ(medicines,
              (QStringList {QStringLiteral("20005=102/102"), QStringLiteral("20006=770/770"),
                            QStringLiteral("20002=21/21")}));
}
