/*
 * Exercises the registry of stored procedures and the way a connection runs them: finding a name,
 * passing the arguments, returning rows, and above all what stays in the database when a procedure
 * or its caller fails. The registry tests mostly register small procedures of their own that write
 * to the station log, then count its rows. OwnRegistry holds the directory, registry and
 * connection for this, and a test adds its procedures before it calls open. The last two tests
 * call the station user procedures through the common fixture instead.
 */
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/fixture.h"
#include "database/procedure_registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace database;
using data::DbError;

namespace {

// A connection on a registry of the test's own procedures.
struct OwnRegistry
{
    // Members are destroyed in reverse order, so the connection goes first, then the registry, and
    // the directory with the database files last. Keep this order.
    QTemporaryDir dir;
    ProcedureRegistry registry;
    std::unique_ptr<data::Connection> connection;

    void open()
    {
        auto backend = std::make_unique<EmbeddedBackend>(dir.path(), registry);
        // The schema is created before the backend is handed to the connection, because the move
        // leaves this pointer empty.
        createSchema(*backend);
        connection = std::make_unique<data::Connection>(std::move(backend));
    }
    // Counts through the same connection, so rows of a transaction still open on it are included.
    int logRows()
    {
        return connection->open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"))
            .field(0)
            .toInt();
    }
};

// A procedure for the tests that inserts one log row and answers one row holding the number of
// arguments it was given. The tests call it with one argument as well as two, so the second is
// read in a way that allows it to be absent.
data::Recordset writeLog(ProcedureContext &context, const data::Params &params)
{
    context.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks, Hostname) "
                                   "VALUES (?, ?, ?)"),
                    {params.value(0), params.value(1), context.hostName()});
    return data::Recordset({QStringLiteral("Written")}, {{params.size()}});
}

} // namespace

TEST(ProcedureRegistry, UnknownProcedureIsTheServersError)
{
    Fixture fx;
    try {
        fx.connection().call(QStringLiteral("STATION..spNoSuchThing"), {QStringLiteral("DR")});
        FAIL();
    } catch (const DbError &e) {
        // The message repeats the name just as the caller wrote it.
        EXPECT_EQ(e.description(),
                  QStringLiteral("Could not find stored procedure 'STATION..spNoSuchThing'."));
    }
}

TEST(ProcedureRegistry, NamesMatchWhateverTheirCaseAndSeparator)
{
    ProcedureRegistry registry;
    registry.add(QStringLiteral("STATION..spDR_Count"), writeLog);
    // Letter case, outer blanks and the choice between ".." and ".dbo." make no difference to the
    // lookup.
    for (const char *name : {"STATION..spDR_Count", "Station..SPDR_COUNT", "station.dbo.spdr_count",
                             " STATION..spDR_Count "})
        EXPECT_NE(registry.find(QString::fromLatin1(name)), nullptr) << name;
    // The database is part of the name: the same procedure asked for in another database is not
    // found.
    EXPECT_EQ(registry.find(QStringLiteral("PATIENT_DATA..spDR_Count")), nullptr);
    // Names are kept in one form, upper case with "..", whatever form they were added in.
    EXPECT_EQ(registry.names(), QStringList({QStringLiteral("STATION..SPDR_COUNT")}));
}

TEST(ProcedureRegistry, CallPassesArgumentsAndReturnsTheProceduresRows)
{
    OwnRegistry own;
    own.registry.add(QStringLiteral("STATION..spWriteLog"), writeLog);
    own.open();
    // The host name belongs to the backend, which exists only once the connection is open. The
    // procedure reads it from its context and stores it with the row.
    embeddedBackend(*own.connection)->setHostName(QStringLiteral("WS-07"));
    data::Recordset rs = own.connection->call(QStringLiteral("Station.dbo.spWriteLog"),
                                              {QStringLiteral("A1"), QStringLiteral("note")});
    // Two arguments went in, so the procedure's answer is 2.
    EXPECT_EQ(rs.field(QStringLiteral("Written")).toInt(), 2);
    data::Recordset row = own.connection->open(
        QStringLiteral("SELECT Idnum, Remarks, Hostname FROM STATION..tbStationLogs"));
    EXPECT_EQ(row.field(0).toString(), QStringLiteral("A1"));
    EXPECT_EQ(row.field(1).toString(), QStringLiteral("note"));
    EXPECT_EQ(row.field(2).toString(), QStringLiteral("WS-07"));
}

TEST(ProcedureRegistry, ProcedureWritesGoWithTheCallersRollback)
{
    OwnRegistry own;
    own.registry.add(QStringLiteral("STATION..spWriteLog"), writeLog);
    own.open();
    {
        // The transaction is never committed, so leaving this block rolls it back, and the
        // procedure's row goes with it.
        data::Transaction t(*own.connection);
        own.connection->call(QStringLiteral("STATION..spWriteLog"), {QStringLiteral("A1")});
        EXPECT_EQ(own.logRows(), 1) << "visible inside the transaction";
    }
    EXPECT_EQ(own.logRows(), 0);
}

TEST(ProcedureRegistry, FailingProcedureLeavesNothingOfItsOwn)
{
    OwnRegistry own;
    // Writes its row first and then fails, so there is something to undo.
    own.registry.add(QStringLiteral("STATION..spHalfWay"),
                     [](ProcedureContext &context, const data::Params &params) -> data::Recordset {
                         writeLog(context, params);
                         throw DbError(QStringLiteral("Refused."));
                     });
    own.open();
    EXPECT_THROW(own.connection->call(QStringLiteral("STATION..spHalfWay"), {QStringLiteral("A1")}),
                 DbError);
    // With no transaction of the caller's open, the failed call has to undo its own insert.
    EXPECT_EQ(own.logRows(), 0);
    // Inside a transaction only the procedure's part is undone; the caller decides the rest.
    data::Transaction t(*own.connection);
    own.connection->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES (?)"),
                            {QStringLiteral("kept")});
    EXPECT_THROW(own.connection->call(QStringLiteral("STATION..spHalfWay"), {QStringLiteral("A2")}),
                 DbError);
    // The transaction is still usable after the failure, and its commit keeps the caller's own
    // row: 1 in all, without the procedure's.
    t.commit();
    EXPECT_EQ(own.logRows(), 1);
}

// A procedure with slow work holds no transaction while it works: its statements each commit on
// their own, what it writes together goes in a short transaction of its own (undone whole when
// it fails), another workstation writes meanwhile, and inside a caller's transaction it is
// refused.
TEST(ProcedureRegistry, AProcedureOutsideTransactionsHoldsNoneWhileItWorks)
{
    OwnRegistry own;
    // Declared before the procedure that captures it by reference, but filled only after open,
    // since it needs the database in that directory. The procedure must not be called before then.
    std::unique_ptr<data::Connection> other;
    // Starts with a text so that a procedure that never got this far is not mistaken for a
    // successful write, which leaves it empty.
    QString otherFailed = QStringLiteral("not run");
    own.registry.addOutsideTransaction(
        QStringLiteral("STATION..spSlow"),
        [&](ProcedureContext &context, const data::Params &params) -> data::Recordset {
            // Reads before the other workstation writes, so that a transaction kept open after the
            // read would show up as that write failing.
            context.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
            // The slow work: another workstation writes every file meanwhile.
            try {
                data::Transaction save(*other);
                other->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) "
                                              "VALUES (?)"),
                               {QStringLiteral("other")});
                save.commit();
                otherFailed.clear();
            } catch (const DbError &e) {
                otherFailed = e.description();
            }
            // Both rows are written before the failure is raised, so the test can tell whether the
            // whole group is undone or only a part of it.
            context.transaction([&] {
                writeLog(context, params);
                writeLog(context, params);
                if (params.value(0).toString() == QLatin1String("fail"))
                    throw DbError(QStringLiteral("Refused."));
            });
            return {};
        });
    own.open();
    other = openEmbedded(own.dir.path());
    // A short timeout makes a blocked write fail soon instead of holding up the test.
    other->setCommandTimeout(1);
    own.connection->call(QStringLiteral("STATION..spSlow"), {QStringLiteral("A1")});
    EXPECT_EQ(otherFailed, QString());
    // One row from the other workstation and two from the procedure's own transaction.
    EXPECT_EQ(own.logRows(), 3);
    EXPECT_THROW(own.connection->call(QStringLiteral("STATION..spSlow"), {QStringLiteral("fail")}),
                 DbError);
    // The three rows from before plus one: the other workstation had already committed, while the
    // two rows of the failed group are gone.
    EXPECT_EQ(own.logRows(), 4) << "the other workstation's row alone";
    // With this transaction open the call must be refused, because the procedure could not commit
    // its steps on its own.
    data::Transaction t(*own.connection);
    try {
        own.connection->call(QStringLiteral("STATION..spSlow"), {QStringLiteral("A2")});
        ADD_FAILURE() << "ran inside a transaction";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("cannot run inside a transaction")))
            << e.description().toStdString();
    }
}

TEST(StationUserProcedures, SaveUserRightsCreatesThenReplaces)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    c.call(QStringLiteral("STATION..spNurse_SaveUserRights"),
           {QStringLiteral("N1002"), QStringLiteral("|1|3"), QStringLiteral("N1001")});
    // The same user in lower case with a trailing blank. It must find the row saved above and
    // replace its rights, not add a second user.
    c.call(QStringLiteral("STATION..spNurse_SaveUserRights"),
           {QStringLiteral("n1002 "), QStringLiteral("|16"), QStringLiteral("N1001")});
    data::Recordset rs = c.open(QStringLiteral("SELECT EmployeeRights, UpdatedBy, UpdateDate "
                                               "FROM STATION..tbNurseUserRights"));
    // Stops the test unless there is exactly one row, since the checks below read from it.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("|16"));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("N1001"));
    // No date is passed in either call, so the procedure has to supply it.
    EXPECT_TRUE(rs.field(2).toDateTime().isValid());
}

TEST(StationUserProcedures, SearchNurseUsersByCodeOrLastName)
{
    Fixture fx;
    const char *users[][4] = {{"N1", "SANTOS", "MARIA", "HEAD NURSE"},
                              {"N2", "SALAZAR", "ANA", "STAFF NURSE"},
                              {"C1", "TORRES", "JOSE", "WARD CLERK"}};
    for (const auto &u : users)
        fx.insert(
            QStringLiteral("PASSWORD..tbPasswordMain"),
            {{"EmployeeID", u[0]}, {"LastName", u[1]}, {"FirstName", u[2]}, {"Position", u[3]}});
    struct Case
    {
        const char *text;
        QStringList codes;
    };
    // Results come in last name order, hence N2 before N1 before C1. The text matches the start of
    // a last name ("sa") or a code ("N", "c1") in any letter case, empty text lists everyone, and
    // no match gives an empty list.
    const Case cases[] = {{"sa", {"N2", "N1"}},
                          {"N", {"N2", "N1"}},
                          {"c1", {"C1"}},
                          {"", {"N2", "N1", "C1"}},
                          {"X", {}}};
    for (const Case &k : cases) {
        data::Recordset rs
            = fx.connection().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"),
                                   {QStringLiteral("DR"), QString::fromLatin1(k.text)});
        QStringList codes;
        for (; !rs.eof(); rs.moveNext())
            codes << rs.field(0).toString();
        EXPECT_EQ(codes, k.codes) << k.text;
    }
    data::Recordset rs = fx.connection().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"),
                                              {QStringLiteral("DR"), QStringLiteral("C1")});
    // The second column joins last and first name with a comma, and the third is the position.
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("TORRES, JOSE"));
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("WARD CLERK"));
}
