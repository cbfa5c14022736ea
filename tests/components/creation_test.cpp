/*
 * Exercises how components are created from their class-name strings and how they receive a
 * database connection. The main test takes a list of names through creation, connection,
 * initialisation and termination, with the shared connection set and cleared around each one.
 * Further tests cover the differently named set-up calls of the search components, the class
 * library reached through the current user, and the message box and exit request that follow an
 * unknown name. The last test checks the key filters directly and needs no database.
 */
#include "components/code_search.h"
#include "components/current_user.h"
#include "components/key_press.h"
#include "components/patient_search.h"
#include "platform/widgets/msgbox.h"
#include "test_database.h"

using namespace components;

namespace {

// Each string must match the component's own className() exactly, since the loop below compares
// the two. A name the factory doesn't know fails at the ASSERT, which ends the test before the
// later names are tried.
const QStringList issueClasses {"Orvanta_User.clsCurrentuser",
                                "PatientFinderLib.clsPatientSearch",
                                "CodeFinderLib.clsCodeSearch",
                                "KeyAssistLib.KeyPress",
                                "DrugItemLib.clsDrug",
                                "DrugListLib.clsListDrugs",
                                "GenericListLib.clsListGeneric",
                                "ResultViewerLib.Labresultviewer",
                                "DiagCodeLib.ICDCodeSearch",
                                "WardActivityLib.clsRequest",
                                "WardActivityLib.clsResults",
                                "WardActivityLib.clsConfinement",
                                "WardActivityLib.clsConfinementResults",
                                "RVSOrvanta.RVS",
                                "SlipListLib.clsChargeSlip",
                                "IssuedMedsLib.clsIssuedMedicines",
                                "PatientRecLib.Patient",
                                "ORVANTACLASSES.clsCF4"};

class CreationTest : public ComponentsTest
{
};

TEST_F(CreationTest, EveryClassIsCreatedByNameAndTakesTheConnectionChain)
{
    TestDatabase db;
    widgets::MsgBoxScript boxes;
    for (const QString &name : issueClasses) {
        ComponentPtr component = createComObject(name, QStringLiteral("LOCAL"));
        ASSERT_TRUE(component) << name.toStdString();
        EXPECT_EQ(component->className(), name);
        // Before the sign-in there is no shared connection to work on.
        EXPECT_FALSE(component->InitConnection(QStringLiteral("Provider=ignored")));
        // The connection string alone isn't enough: the call above fails while no shared
        // connection is set. Once it is set, both InitConnection and InitConnect succeed, and the
        // component holds that very object, not a second connection.
        setSharedConnection(db.connection.get());
        EXPECT_TRUE(component->InitConnection(db.connection->connectionString()));
        EXPECT_TRUE(component->InitConnect(db.connection->connectionString()));
        EXPECT_EQ(component->connection(), db.connection.get());
        component->DrugsORCSR = false;
        component->Initialize_Classes();
        component->Class_Terminate();
        EXPECT_TRUE(component->isTerminated());
        // Cleared at the end of each pass so that the next class again starts without a shared
        // connection; otherwise its first InitConnection check would not see the state before
        // sign-in.
        setSharedConnection(nullptr);
    }
    // The failed InitConnection calls are reported by their return value alone; a message box from
    // any step in the loop would show up here.
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Two instances of one class are separate objects.
    EXPECT_NE(createComObject("KeyAssistLib.KeyPress"), createComObject("KeyAssistLib.KeyPress"));
}

TEST_F(CreationTest, SetUpCallsOfTheSearchComponentsAndTheClassLibrary)
{
    TestDatabase db;
    auto patients = createComObjectAs<PatientFinderLib::clsPatientSearch>(
        "PatientFinderLib.clsPatientSearch");
    // This overload takes the connection object itself, so no shared connection has to be set
    // first. The second argument ends up in MTS_Server, which the code search below has assigned
    // by hand.
    EXPECT_TRUE(patients->InitConnection(*db.connection, QStringLiteral("MTS1")));
    EXPECT_EQ(patients->connection(), db.connection.get());
    EXPECT_EQ(patients->MTS_Server, "MTS1");

    auto codes = createComObjectAs<CodeFinderLib::clsCodeSearch>("CodeFinderLib.clsCodeSearch");
    codes->MTS_Server = QStringLiteral("MTS1");
    codes->SearchMode = true;
    codes->Initialize_Classes();
    // Connection here and ActiveConnection below are set-up calls under other names; both must
    // leave the same pointer in connection().
    codes->Connection(*db.connection);
    codes->CompanyName = QStringLiteral("GENERAL HOSPITAL");
    EXPECT_EQ(codes->connection(), db.connection.get());

    auto icd = createComObject("DiagCodeLib.ICDCodeSearch");
    icd->ActiveConnection(*db.connection);
    EXPECT_EQ(icd->connection(), db.connection.get());

    Orvanta_User::clsCurrentuser user;
    // clsCF4 is empty until InitWithDB runs, here with UseClasses set. The repeated
    // ORVANTACLASSES() calls must reach one and the same object, or the flag and the created
    // instance would be lost between statements.
    EXPECT_FALSE(user.ORVANTACLASSES().clsCF4);
    user.ORVANTACLASSES().UseClasses = true;
    user.ORVANTACLASSES().InitWithDB();
    ASSERT_TRUE(user.ORVANTACLASSES().clsCF4);
    EXPECT_EQ(user.ORVANTACLASSES().clsCF4->className(), "ORVANTACLASSES.clsCF4");
}

TEST_F(CreationTest, UnknownClassShowsTheBoxAndAsksTheProgramToEnd)
{
    QList<int> exits;
    // The handler records the exit code, so the test can see the request while the process goes on
    // running.
    setExitRequestHandler([&exits](int code) { exits << code; });
    widgets::MsgBoxScript boxes;
    // The answer is queued before the call because the box appears inside createComObject, which
    // returns null once it has been answered.
    boxes.answer(widgets::vbOK);
    EXPECT_EQ(createComObject("NoSuchLib.clsMissing", "LOCAL"), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              "Cannot create object NoSuchLib.clsMissing. Register this DLL.");
    EXPECT_EQ(boxes.shown().at(0).title, "Notification");
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
    ASSERT_EQ(exits.size(), 1);
    EXPECT_NE(exits.at(0), 0);
}

TEST(KeyPressTest, AllUppersAndIsNumber)
{
    KeyAssistLib::KeyPress keys;
    // Besides a to z, the accented Latin-1 letters are raised too: 0xE9 becomes 0xC9 and 0xF1
    // becomes 0xD1. Capitals, digits, punctuation and control keys such as 8 (backspace) and 13
    // (Enter) must pass through unchanged, or they would stop working in a field that uses this
    // filter.
    const QList<QPair<int, int>> upper {{'a', 'A'},   {'z', 'Z'},   {'Q', 'Q'}, {'5', '5'},
                                        {'\'', '\''}, {' ', ' '},   {8, 8},     {13, 13},
                                        {0xE9, 0xC9}, {0xF1, 0xD1}, {0, 0}};
    for (const auto &[typed, expected] : upper)
        EXPECT_EQ(keys.AllUppers(typed), expected) << typed;
    // Covers the whole single-byte range, so control keys count as non-digits as well.
    for (int key = 0; key < 256; ++key)
        EXPECT_EQ(keys.IsNumber(key), key >= '0' && key <= '9') << key;
}

} // namespace
