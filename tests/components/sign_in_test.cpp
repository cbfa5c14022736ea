/*
 * Runs the sign-in from end to end: login dialog, lock-out, stored codes, first-user and users
 * dialogs, password recheck and the choice of database by the profile. A test queues dialog
 * handlers and message box answers, calls ShowMain or signIn, and then checks the user object and
 * the rows left in the database. Handlers are used up in the order in which dialogs open, so a
 * nested dialog takes the next one. The clock, the hash floor, the shared connection and the
 * configured folders outlive a single object, so what a test changes there has to be put back.
 */
#include "components/current_user.h"
#include "components/first_user_dialog.h"
#include "components/login_dialog.h"
#include "components/password_check_dialog.h"
#include "components/scramble.h"
#include "components/sign_in.h"
#include "components/sign_in_store.h"
#include "components/sign_in_users_dialog.h"
#include "database/procedures/components_sign_in.h"
#include "platform/widgets/msgbox.h"
#include "test_database.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <sqlite3.h>

using namespace components;
using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// The same code that signIn() gives its user, as the profile test further down checks.
const QString department = QStringLiteral("82");

class SignInTest : public ComponentsTest
{
protected:
    void SetUp() override
    {
        ComponentsTest::SetUp();
        // The catalogue of rights. Users hold a subset of it written as |1|3|29; right 29 is the
        // only one that N1001 has and N1002 lacks, and the users dialog opens for the first and
        // not for the second.
        for (const char *right : {"1", "2", "3", "29"})
            db.insert("STATION..tbNurseUserSettings", {{"ItemID", right}, {"Description", "R"}});
        // Comes before the users are added, because their codes are stored from the scrambled form
        // and loading the settings of a fresh database throws unless it is asked to create them.
        loadScrambleSettings(*db.connection, true);
        // A small work factor keeps these tests quick (the process guard puts the program's back).
        database::setHashIterationsFloorForTests(1000);
        // L3001 has a valid code but belongs to department 45, which lets a test tell a refusal
        // over the department from one over the code.
        addUser("N1001", "SANTOS", "MARIA", department, "Blue moon 7", "|1|3|29");
        addUser("N1002", "REYES", "ANA", department, "ana-pass", "|1|3");
        addUser("L3001", "CRUZ", "PEDRO", "45", "lab-pass", "|1");
    }

    // A user who can sign in is made of three parts: the main row, the rights row and the access
    // code. The code goes through setAccessCode, so the rows written here never contain the
    // password. Initial takes the first letter of each name: MARIA SANTOS becomes MS.
    void addUser(const QString &id, const QString &last, const QString &first, const QString &dept,
                 const QString &password, const QString &rights)
    {
        db.insert("PASSWORD..tbPasswordMain",
                  {{"EmployeeID", id},
                   {"LastName", last},
                   {"FirstName", first},
                   {"MiddleName", "M"},
                   {"Initial", first.left(1) + last.left(1)},
                   {"OriginalDepartment", dept}});
        db.insert("STATION..tbNurseUserRights", {{"EmployeeID", id}, {"EmployeeRights", rights}});
        signin::setAccessCode(*db.connection, id, password, "TEST");
    }

    // The user object works on the fixture's connection through a plain pointer and must not
    // outlive it. As a local of a test body it is destroyed before the fixture is.
    std::unique_ptr<Orvanta_User::clsCurrentuser> currentUser()
    {
        auto user = std::make_unique<Orvanta_User::clsCurrentuser>();
        user->PasswordDeptCode = department;
        user->useConnection(db.connection.get(), "(embedded)", db.dir.path());
        return user;
    }

    // Counts outcome F only. An attempt refused because the id is locked is logged as L and does
    // not show up here.
    int failures(const QString &id)
    {
        return db.count("SELECT COUNT(*) FROM PASSWORD..tbSignInLog "
                        "WHERE EmployeeID = ? AND Outcome = 'F'",
                        {id});
    }

    TestDatabase db;
};

// Types the pair into the sign-in dialog and confirms with Enter in the password box.
void attempt(frmLogin *login, const QString &id, const QString &password)
{
    // After a refusal the dialog stays open with the earlier id in its box, so the box is emptied
    // before the next one is typed.
    login->txtUserID->clear();
    QTest::keyClicks(login->txtUserID, id);
    QTest::keyClick(login->txtUserID, Qt::Key_Return);
    // Focus can be checked only while the window is active; where the platform does not activate
    // it, the second half lets the check pass.
    EXPECT_TRUE(login->txtPassword->hasFocus() || !login->isActiveWindow());
    login->txtPassword->setText(password);
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
}

// A sign-in dialog handler: each pair in turn, then Cancel when the dialog is still open.
ModalScript::Handler signInAttempts(QList<QPair<QString, QString>> pairs)
{
    // The pairs are captured by value because the handler runs later, inside ShowMain, when the
    // caller's temporary list is gone.
    return [pairs](QDialog *dialog) {
        auto *login = qobject_cast<frmLogin *>(dialog);
        ASSERT_TRUE(login);
        for (const auto &[id, password] : pairs) {
            // A pair that signs in closes the dialog; the pairs after it are then skipped instead
            // of being typed into a hidden window.
            if (login->isVisible())
                attempt(login, id, password);
        }
        // A dialog left open would keep its modal loop running and ShowMain from returning.
        if (login->isVisible())
            login->cmdCancel->click();
    };
}

TEST_F(SignInTest, RightPasswordSignsInAndLogsTheSuccess)
{
    auto user = currentUser();
    ModalScript dialogs;
    // Typed in lower case with blanks around it; EmployeeCode must still give the stored form,
    // N1001.
    dialogs.then(signInAttempts({{" n1001 ", "Blue moon 7"}}));
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), "N1001");
    EXPECT_EQ(user->EmployeeName(), "SANTOS, MARIA M");
    EXPECT_EQ(user->Initial(), "MS");
    EXPECT_EQ(user->ServerName(), "(embedded)");
    EXPECT_EQ(user->ServerPassword(), QString());
    EXPECT_EQ(user->sqlconnection(), db.connection.get());
    // A successful sign-in also publishes its connection for the rest of the program. The refusal
    // test checks that it stays null when nobody gets in.
    EXPECT_EQ(sharedConnection(), db.connection.get());
    EXPECT_EQ(dialogs.shownDialogs(), QStringList {"frmLogin"});
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PASSWORD..tbSignInLog "
                       "WHERE EmployeeID = 'N1001' AND Outcome = 'S' AND Workstation = ?",
                       {signin::workstationName()}),
              1);
}

TEST_F(SignInTest, RefusalsKeepTheDialogOpenAndCancelLeavesConnectedFalse)
{
    auto user = currentUser();
    MsgBoxScript boxes;
    // One answer for each of the four refusals below.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK).answer(widgets::vbOK).answer(widgets::vbOK);
    ModalScript dialogs;
    dialogs.then(signInAttempts({{"N1001", "blue moon 7"}, // wrong password (case counts)
                                 {"L3001", "lab-pass"}, // right password, other department
                                 {"NOBODY", "x"}, // unknown id
                                 {"", "Blue moon 7"}})); // empty id: refused locally
    user->ShowMain();
    EXPECT_FALSE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), QString());
    EXPECT_EQ(sharedConnection(), nullptr);
    // A wrong code, a wrong department and an unknown id get the same text, so the message does
    // not tell which of them failed. Only the empty entry has its own.
    EXPECT_EQ(boxes.texts(),
              QStringList({signin::refusedText(), signin::refusedText(), signin::refusedText(),
                           signin::emptyEntryText()}));
    EXPECT_EQ(boxes.shown().at(0).title, "Notification");
    EXPECT_EQ(failures("N1001"), 1);
    EXPECT_EQ(failures("L3001"), 1);
    // An id that matches no user is never logged as typed (it may be a password).
    EXPECT_EQ(failures("NOBODY"), 0);
    EXPECT_EQ(failures(signin::unknownUserId), 1);
    // Three rows for four attempts: the empty id is turned down in the dialog and never reaches
    // the log.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PASSWORD..tbSignInLog"), 3);
}

TEST_F(SignInTest, FiveFailuresInARowLockTheIdForAFewMinutes)
{
    // The clock reads this variable by reference, so adding to it later moves the server's time
    // without waiting. It is declared before the guard that resets the clock and so outlives it:
    // the clock is never left pointing at a variable that is gone.
    QDateTime now = QDateTime::currentDateTime();
    db.backend().setClock([&now] { return now; });
    // The server clock is shared by every connection of the process: put it back.
    const std::unique_ptr<database::EmbeddedBackend, void (*)(database::EmbeddedBackend *)>
        restoreClock(&db.backend(), [](database::EmbeddedBackend *b) { b->setClock({}); });
    auto user = currentUser();
    MsgBoxScript boxes;
    // Ten boxes in all: four refusals in the first round, five in the second and one for the
    // locked id. The successful sign-ins show none.
    for (int i = 0; i < 10; ++i)
        boxes.answer(widgets::vbOK);
    ModalScript dialogs;
    // A success resets the count: four failures, a sign-in, then five more failures.
    QList<QPair<QString, QString>> wrong(4, {"N1002", "wrong"});
    dialogs.then(signInAttempts(wrong + QList<QPair<QString, QString>> {{"N1002", "ana-pass"}}));
    user->ShowMain();
    ASSERT_TRUE(user->Connected());
    // The fifth failure in a row sets the lock, so the right password that follows as the sixth
    // pair is turned away.
    QList<QPair<QString, QString>> five(5, {"N1002", "wrong"});
    dialogs.then(signInAttempts(five + QList<QPair<QString, QString>> {{"N1002", "ana-pass"}}));
    user->ShowMain();
    EXPECT_FALSE(user->Connected());
    EXPECT_EQ(boxes.texts().last(), signin::lockedText());
    // Four and five wrong codes make nine. The tenth refusal, the right password on a locked id,
    // is not a failure of the code and is not counted.
    EXPECT_EQ(failures("N1002"), 9);
    // The fifth failure still gets the ordinary refusal; only the attempt after it is told of the
    // lock.
    EXPECT_EQ(boxes.texts().count(signin::lockedText()), 1);
    // Another id is not affected.
    dialogs.then(signInAttempts({{"N1001", "Blue moon 7"}}));
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
    // After the lock time the right password signs in again.
    now = now.addSecs(signin::lockMinutes * 60 + 1);
    dialogs.then(signInAttempts({{"N1002", "ana-pass"}}));
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), "N1002");
}

TEST_F(SignInTest, AccessCodeIsCheckedInTheProcedureInItsScrambledForm)
{
    const QString scrambled = scrambleAccessCode(*db.connection, "Blue moon 7");
    // The procedure expects the code already scrambled by its caller; the first refused case below
    // shows that the plain text is not accepted.
    data::Recordset row = db.connection->call("Station..sp_Check_User_Department_Access",
                                              {"N1001", scrambled, department});
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field("Lastname").toString(), "SANTOS");
    EXPECT_EQ(row.field("FirstName").toString(), "MARIA");
    EXPECT_EQ(row.field("MiddleName").toString(), "M");
    struct Refused
    {
        const char *what;
        QString id, code, dept;
    };
    // Each case changes one argument of the accepted call above. A refusal is a result without
    // rows, not an error.
    const Refused refused[] = {
        {"the typed code itself", "N1001", "Blue moon 7", department},
        {"another user's code", "N1002", scrambled, department},
        {"another department", "N1001", scrambled, "45"},
        {"the empty code", "N1001", scrambleAccessCode(*db.connection, ""), department},
        {"a user without a code", "N9999", scrambled, department},
    };
    for (const Refused &r : refused)
        EXPECT_TRUE(
            db.connection->call("Station..sp_Check_User_Department_Access", {r.id, r.code, r.dept})
                .eof())
            << r.what;
    // A code of blanks only counts as no code. The call throws and the old code stays in force,
    // which the next line checks.
    EXPECT_THROW(signin::setAccessCode(*db.connection, "N1001", "   ", "TEST"), data::DbError);
    EXPECT_TRUE(signin::checkAccess(*db.connection, "N1001", "Blue moon 7", department));
}

// Every text and blob of every table of every database file.
QStringList everyStoredValue(database::EmbeddedBackend &backend)
{
    // Goes through the raw SQLite handle so that no table can be missed by not being named here:
    // database_list gives every attached database, sqlite_master the tables of each, and SELECT *
    // their columns.
    QStringList values;
    sqlite3 *db = backend.handle();
    sqlite3_stmt *schemas = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &schemas, nullptr);
    QStringList names;
    while (sqlite3_step(schemas) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schemas, 1)));
    sqlite3_finalize(schemas);
    for (const QString &schema : names) {
        QStringList tables;
        // Schema and table names cannot be bound as parameters, so they are put into the statement
        // in double quotes.
        sqlite3_stmt *list = nullptr;
        const QByteArray listSql
            = "SELECT name FROM \"" + schema.toUtf8() + "\".sqlite_master WHERE type = 'table'";
        sqlite3_prepare_v2(db, listSql.constData(), -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW)
            tables << QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        for (const QString &table : tables) {
            sqlite3_stmt *rows = nullptr;
            const QByteArray sql
                = "SELECT * FROM \"" + schema.toUtf8() + "\".\"" + table.toUtf8() + "\"";
            sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr);
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                    // SQLite converts numbers to text here, so they are collected too. NULL gives
                    // a null pointer and is skipped.
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(rows, c));
                    if (text)
                        values << QString::fromUtf8(text);
                }
            }
            sqlite3_finalize(rows);
        }
    }
    return values;
}

TEST_F(SignInTest, NoTableHoldsAPasswordOrItsScrambledForm)
{
    const QStringList secrets {"Blue moon 7", "ana-pass", "lab-pass"};
    // Four forms of each password: as typed, scrambled, and the hex digits of both, since bytes
    // might be stored as hex text. The comparison ignores case because hex can be written either
    // way.
    QStringList forbidden;
    for (const QString &secret : secrets) {
        const QString scrambled = scrambleAccessCode(*db.connection, secret);
        forbidden << secret << scrambled << QString::fromLatin1(secret.toUtf8().toHex())
                  << QString::fromLatin1(scrambled.toUtf8().toHex());
    }
    // Sign-in attempts, right and wrong, are logged too.
    auto user = currentUser();
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript dialogs;
    // N1001's password is tried on N1002 first, so a refusal is in the log along with the success.
    // The single box answer belongs to it.
    dialogs.then(signInAttempts({{"N1002", "Blue moon 7"}, {"N1001", "Blue moon 7"}}));
    user->ShowMain();
    ASSERT_TRUE(user->Connected());
    const QStringList stored = everyStoredValue(db.backend());
    // Guards the loop below: with nothing collected it would pass without having compared a single
    // value.
    ASSERT_GT(stored.size(), 20);
    for (const QString &value : stored) {
        for (const QString &secret : forbidden)
            EXPECT_FALSE(value.contains(secret, Qt::CaseInsensitive))
                << value.toStdString() << " holds a form of a password";
    }
    // Each stored code is a salted hash: two users with one password differ.
    addUser("N1003", "LIM", "GRACE", department, "ana-pass", "|1");
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT Hash) FROM PASSWORD..tbPasswordHash "
                       "WHERE EmployeeID IN ('N1002', 'N1003')"),
              2);
}

TEST_F(SignInTest, FirstStartCreatesTheFirstUserWithEveryRightThenSignsIn)
{
    // The fixture's database already has users, so the offer to create the first one needs a
    // database of its own.
    TestDatabase fresh;
    for (const char *right : {"2", "10", "1", "29"})
        fresh.insert("STATION..tbNurseUserSettings", {{"ItemID", right}, {"Description", "R"}});
    Orvanta_User::clsCurrentuser user;
    user.PasswordDeptCode = department;
    user.useConnection(fresh.connection.get(), "(embedded)");
    MsgBoxScript boxes;
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    ModalScript dialogs;
    dialogs
        .then([](QDialog *dialog) {
            auto *first = qobject_cast<frmFirstUser *>(dialog);
            ASSERT_TRUE(first);
            // Id and names are typed in mixed case on purpose; the checks below expect N2001 and
            // BAUTISTA, LIZA.
            first->txtUserID->setText("n2001");
            first->txtLastName->setText("Bautista");
            first->txtFirstName->setText("Liza");
            first->txtPassword->setText("first-pass");
            first->txtConfirm->setText("first-pas");
            first->cmdCreate->click(); // refused: the two differ
            // The dialog stays open after the mismatch with its other entries kept, so only the
            // confirmation is corrected before the second try.
            ASSERT_TRUE(first->isVisible());
            first->txtConfirm->setText("first-pass");
            first->cmdCreate->click();
        })
        .then([](QDialog *dialog) {
            auto *login = qobject_cast<frmLogin *>(dialog);
            ASSERT_TRUE(login);
            // The login dialog follows with the new id filled in and selected and the focus on the
            // password, the one thing left to type.
            EXPECT_EQ(login->txtUserID->text(), "N2001");
            EXPECT_EQ(login->txtUserID->selectedText(), "N2001");
            EXPECT_EQ(login->focusWidget(), login->txtPassword);
            // A click into the filled-in id and the id typed again: it replaces the id.
            QTest::mouseClick(login->txtUserID, Qt::LeftButton, {}, QPoint(4, 4));
            QTest::keyClicks(login->txtUserID, "N2001");
            // Had the click only placed the cursor, typing would have added to the id and left it
            // twice in the box.
            EXPECT_EQ(login->txtUserID->text(), "N2001");
            QTest::keyClick(login->txtUserID, Qt::Key_Return);
            login->txtPassword->setText("first-pass");
            login->cmdOK->click();
        });
    user.ShowMain();
    EXPECT_EQ(boxes.texts(),
              QStringList({"No user can sign in to this database yet. Create the first user now?",
                           "The two passwords are not the same."}));
    EXPECT_EQ(boxes.shown().at(0).title, "Confirmation");
    EXPECT_TRUE(user.Connected());
    EXPECT_EQ(user.EmployeeName(), "BAUTISTA, LIZA");
    data::Recordset rights = fresh.connection->open(
        "SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N2001'");
    // The catalogue was filled in the order 2, 10, 1, 29. The rights come out in numeric order;
    // sorted as text, 10 would stand before 2.
    EXPECT_EQ(rights.field(0).toString(), "|1|2|10|29");
    EXPECT_EQ(fresh.count("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain "
                          "WHERE EmployeeID = 'N2001' AND OriginalDepartment = '82'"),
              1);
    // Compared with the function and not with a number, because SetUp lowered the floor for the
    // whole process.
    EXPECT_EQ(fresh.count("SELECT Iterations FROM PASSWORD..tbPasswordHash "
                          "WHERE EmployeeID = 'N2001'"),
              database::accessCodeHashIterations());
}

TEST_F(SignInTest, DecliningTheFirstUserLeavesConnectedFalse)
{
    TestDatabase fresh;
    Orvanta_User::clsCurrentuser user;
    user.PasswordDeptCode = department;
    user.useConnection(fresh.connection.get(), "(embedded)");
    MsgBoxScript boxes;
    boxes.answer(widgets::vbNo);
    ModalScript dialogs;
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    // Answering No ends the sign-in at once: neither the first-user dialog nor the login dialog
    // opens, so no handler is queued.
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}

TEST_F(SignInTest, SupervisorAddsAUserWhoThenSignsIn)
{
    auto user = currentUser();
    MsgBoxScript boxes;
    // The first answer is for N1002's refusal, the second for the message that the new user was
    // saved.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    ModalScript dialogs;
    dialogs
        .then([](QDialog *dialog) {
            auto *login = qobject_cast<frmLogin *>(dialog);
            // Not a supervisor: refused.
            login->txtUserID->setText("N1002");
            login->txtPassword->setText("ana-pass");
            // The users button checks the id and password in the login boxes themselves, so the
            // supervisor's pair has to be entered before the click.
            login->cmdUsers->click();
            login->txtUserID->setText("N1001");
            login->txtPassword->setText("Blue moon 7");
            // The click returns only when the users dialog has closed, with the second handler run
            // inside it. N1005 therefore exists by the time the lines below sign it in.
            login->cmdUsers->click(); // opens the users dialog (next handler)
            login->txtUserID->setText("N1005");
            login->txtPassword->setText("new-pass");
            login->cmdOK->click();
        })
        .then([](QDialog *dialog) {
            auto *users = qobject_cast<frmSignInUsers *>(dialog);
            ASSERT_TRUE(users);
            // N1001 and N1002; L3001 of department 45 is left out.
            EXPECT_EQ(users->grdUsers->rowCount(), 2); // the department's users only
            users->txtUserID->setText("N1005");
            users->txtLastName->setText("Gomez");
            users->txtFirstName->setText("Rita");
            users->txtPassword->setText("new-pass");
            users->txtConfirm->setText("new-pass");
            users->cmdSave->click();
            // The grid shows the new user right after saving, without the dialog being opened
            // again.
            EXPECT_EQ(users->grdUsers->rowCount(), 3);
            users->cmdClose->click();
        });
    user->ShowMain();
    EXPECT_EQ(
        boxes.texts(),
        QStringList({"Sorry, you don't have supervisory rights.", "The user N1005 was saved."}));
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), "N1005");
    // No middle name was entered, so the name ends without a trailing blank; compare SANTOS, MARIA
    // M.
    EXPECT_EQ(user->EmployeeName(), "GOMEZ, RITA");
}

TEST_F(SignInTest, PasswordRecheckOfTheSignedInUser)
{
    auto user = currentUser();
    // Answers false without asking for a password, so no dialog handler is needed yet.
    EXPECT_FALSE(user->checkusersettings()) << "nobody signed in";
    ModalScript dialogs;
    dialogs.then(signInAttempts({{"N1002", "ana-pass"}}));
    user->ShowMain();
    ASSERT_TRUE(user->Connected());
    // Builds a handler that enters one password; it keeps its own copy because it runs only when
    // the recheck opens the dialog.
    auto typePassword = [](const QString &password) {
        return [password](QDialog *dialog) {
            auto *check = qobject_cast<frmPasswordCheck *>(dialog);
            ASSERT_TRUE(check);
            // Of fixed size: the window manager draws no resize strip along its bottom.
            EXPECT_EQ(check->minimumSize(), check->maximumSize());
            check->txtPassword->setText(password);
            QTest::keyClick(check->txtPassword, Qt::Key_Return);
        };
    };
    dialogs.then(typePassword("ana-pass"));
    EXPECT_TRUE(user->checkusersettings());
    // A valid password, but N1001's: the recheck accepts only that of the signed-in user, N1002.
    dialogs.then(typePassword("Blue moon 7"));
    EXPECT_FALSE(user->checkusersettings());
    dialogs.then([](QDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(user->checkusersettings());
    // The wrong password is logged as a failure; closing the dialog without an entry is not an
    // attempt.
    EXPECT_EQ(failures("N1002"), 1);
}

// Gives each test empty config and data folders. TearDown resets the two folder settings while the
// folders still exist: the QTemporaryDir members delete them only later, when the fixture is
// destroyed.
class ProfileTest : public ComponentsTest
{
protected:
    void TearDown() override
    {
        setConfigFolder({});
        setDataFolder({});
        ComponentsTest::TearDown();
    }
    QTemporaryDir config, data;
};

TEST_F(ProfileTest, ProfileChoosesTheDatabase)
{
    setConfigFolder(config.path());
    setDataFolder(data.path() + "/default");
    // With no profile file the embedded database in the data folder is used.
    ConnectionProfile none = readConnectionProfile();
    EXPECT_EQ(none.kind, ConnectionProfile::Embedded);
    EXPECT_EQ(none.embeddedFolder, data.path() + "/default");

    QFile file(profilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# the ward's database\n[connection]\nembedded = " + data.path().toUtf8()
               + "/ward\n");
    file.close();
    EXPECT_EQ(readConnectionProfile().embeddedFolder, data.path() + "/ward");

    // Opening with WriteOnly empties the file, so each read below sees only the text just written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The value runs from the first equals sign to the end of the line; the further equals signs,
    // semicolons and the comma belong to the connection string.
    file.write("[connection]\nodbc=Driver=FreeTDS;Server=db1,1433;Database=STATION;UID=ward\n");
    file.close();
    const ConnectionProfile odbc = readConnectionProfile();
    EXPECT_EQ(odbc.kind, ConnectionProfile::Odbc);
    EXPECT_EQ(odbc.odbcConnectionString,
              "Driver=FreeTDS;Server=db1,1433;Database=STATION;UID=ward");

    // As Qt's settings writer stores it: quoted, with escapes; odbc wins over embedded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The key under [other] must not be taken for the one under [connection]. In the file the
    // quote inside the password is escaped with a backslash; the value read back has the quote
    // alone.
    file.write("[other]\nodbc=ignored\n[connection]\nembedded=/x\n"
               "odbc=\"DSN=STATION;UID=ward;PWD={a\\\"b}\"\n");
    file.close();
    EXPECT_EQ(readConnectionProfile().odbcConnectionString, "DSN=STATION;UID=ward;PWD={a\"b}");
}

TEST_F(ProfileTest, NoProfileOpensTheDemoDatabaseInTheDataFolderAndOffersTheFirstUser)
{
    setConfigFolder(config.path());
    // This subfolder does not exist yet; opening the database has to create it, as checked below.
    setDataFolder(data.path() + "/orvanta-dr");
    MsgBoxScript boxes;
    boxes.answer(widgets::vbYes);
    ModalScript dialogs;
    dialogs
        .then([](QDialog *dialog) {
            auto *first = qobject_cast<frmFirstUser *>(dialog);
            ASSERT_TRUE(first);
            first->txtUserID->setText("ADMIN1");
            first->txtLastName->setText("Admin");
            first->txtFirstName->setText("Ward");
            first->txtPassword->setText("start-pass");
            first->txtConfirm->setText("start-pass");
            first->cmdCreate->click();
        })
        .then(signInAttempts({{"ADMIN1", "start-pass"}}));
    // No connection is handed over here: signIn() reads the profile, opens the database and runs
    // the dialogs by itself.
    auto user = signIn(nullptr);
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->ServerName(), "(embedded)");
    EXPECT_EQ(user->PasswordDeptCode, "82");
    EXPECT_TRUE(QFile::exists(data.path() + "/orvanta-dr"));
    // The demo data is there, and the first user has every right of its catalogue.
    data::Recordset rights = user->sqlconnection()->open(
        "SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'ADMIN1'");
    EXPECT_TRUE(rights.field(0).toString().startsWith("|1|2|3|"));
    EXPECT_TRUE(rights.field(0).toString().contains("|29|"));
}

// The program's start opens the data folder early; the sign-in takes that connection only for
// the folder its profile still names, and a failure reaches it as the open's own error.
TEST_F(ProfileTest, AnEarlyOpenIsTakenOnlyForTheFolderTheProfileStillNames)
{
    setConfigFolder(config.path());
    EXPECT_FALSE(takeProfileDatabaseOpenedEarly(readConnectionProfile())) << "none started";

    setDataFolder(data.path() + "/ward");
    // The folder must be set before this call, since the early open goes to the folder the profile
    // names at that moment.
    startOpeningProfileDatabase();
    std::optional<OpenedDatabase> early = takeProfileDatabaseOpenedEarly(readConnectionProfile());
    ASSERT_TRUE(early && early->connection);
    EXPECT_EQ(early->database, data.path() + "/ward");
    EXPECT_FALSE(early->connection->open("SELECT COUNT(*) FROM STATION..tbNurseUserRights").eof());
    // Taking the connection hands it over, so a second call finds nothing.
    EXPECT_FALSE(takeProfileDatabaseOpenedEarly(readConnectionProfile())) << "taken once";

    // The open starts for /ward, then the data folder moves to /other. The take must come back
    // empty rather than hand out the wrong database.
    startOpeningProfileDatabase();
    setDataFolder(data.path() + "/other");
    EXPECT_FALSE(takeProfileDatabaseOpenedEarly(readConnectionProfile()));

    // A plain file where the folder should be makes the open fail.
    QFile blocker(data.path() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setDataFolder(blocker.fileName());
    startOpeningProfileDatabase();
    // Starting the open did not throw; its error is kept and raised here, where the sign-in can
    // handle it.
    EXPECT_THROW(takeProfileDatabaseOpenedEarly(readConnectionProfile()), data::DbError);
}

} // namespace
