// The component objects: creation order, the connection chain and the release order at exit.
#include "components/code_search.h"
#include "components/icd_code_search.h"
#include "components/key_press.h"
#include "components/other_components.h"
#include "components/patient_search.h"
#include "components/rvs.h"
#include "shell/component_slots.h"
#include "shell_fixture.h"

using namespace components;
using widgets::MsgBoxScript;

namespace {

// Checks the life of the component objects by registering subclasses that write what happens to
// them into one shared list. SetUp registers those subclasses and empties the list, a test then
// runs the window's start-up or its close, and the recorded texts or the state of the components
// are compared with what is expected. A second shared value, rvsConnects, makes one link of the
// connection chain fail on demand. Both values are function-local statics that outlive a test, so
// they have to be put back between tests.
QStringList &events()
{
    static QStringList list;
    return list;
}

// Read at the moment InitConnection runs, so a test can still change it after the classes are
// registered, provided it does so before startUp.
bool &rvsConnects()
{
    static bool connects = true;
    return connects;
}

// A component that reports its creation, terminate call and release.
template<class T> class Tracked : public T
{
public:
    // The entry carries no class name, so creations can be counted but not told apart.
    Tracked() { events() << QStringLiteral("create"); }
    // This body runs before T's own destructor, so className() is still asked of a whole T.
    ~Tracked() override { events() << QStringLiteral("release ") + this->className(); }
    // The entry is written before T does its own work. A release with no such entry before it
    // shows an object that was dropped without being terminated.
    void Class_Terminate() override
    {
        events() << QStringLiteral("terminate ") + this->className();
        T::Class_Terminate();
    }
};

// The using line keeps the other InitConnection overloads of the base visible; the override below
// would otherwise hide them.
class TrackedRVS : public Tracked<RVSOrvanta::RVS>
{
public:
    using Tracked<RVSOrvanta::RVS>::InitConnection;
    bool InitConnection(const QString &connectionString) override
    {
        // With the flag off the && stops before the base is called, so the step reports failure
        // without any attempt to connect.
        return rvsConnects() && Tracked<RVSOrvanta::RVS>::InitConnection(connectionString);
    }
};

template<class T> void track(const char *className)
{
    registerComponentClass(QLatin1String(className), [] { return new Tracked<T>; });
}

void registerTrackedClasses()
{
    track<Orvanta_User::clsCurrentuser>("Orvanta_User.clsCurrentuser");
    track<PatientFinderLib::clsPatientSearch>("PatientFinderLib.clsPatientSearch");
    track<CodeFinderLib::clsCodeSearch>("CodeFinderLib.clsCodeSearch");
    track<KeyAssistLib::KeyPress>("KeyAssistLib.KeyPress");
    track<DrugItemLib::clsDrug>("DrugItemLib.clsDrug");
    track<DrugListLib::clsListDrugs>("DrugListLib.clsListDrugs");
    track<GenericListLib::clsListGeneric>("GenericListLib.clsListGeneric");
    track<ResultViewerLib::Labresultviewer>("ResultViewerLib.Labresultviewer");
    track<DiagCodeLib::ICDCodeSearch>("DiagCodeLib.ICDCodeSearch");
    track<WardActivityLib::clsRequest>("WardActivityLib.clsRequest");
    track<WardActivityLib::clsResults>("WardActivityLib.clsResults");
    track<WardActivityLib::clsConfinement>("WardActivityLib.clsConfinement");
    track<WardActivityLib::clsConfinementResults>("WardActivityLib.clsConfinementResults");
    // Registered by hand because track would build a plain Tracked<RVS>, which does not look at
    // rvsConnects.
    registerComponentClass(QStringLiteral("RVSOrvanta.RVS"), [] { return new TrackedRVS; });
    track<SlipListLib::clsChargeSlip>("SlipListLib.clsChargeSlip");
    track<IssuedMedsLib::clsIssuedMedicines>("IssuedMedsLib.clsIssuedMedicines");
    track<PatientRecLib::Patient>("PatientRecLib.Patient");
}

class ComponentTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerTrackedClasses();
        // The list still holds what earlier tests logged, including any releases during their
        // tear-down.
        events().clear();
        rvsConnects() = true;
    }
    void TearDown() override
    {
        rvsConnects() = true;
        ShellTest::TearDown();
    }
};

} // namespace

TEST_F(ComponentTest, ShutdownTerminatesTheWardListsThenReleasesInOrder)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    // The 17 registered classes do not map one to one: the generic list is not created with
    // Bygeneric off, while the drug list and the key helper are created twice, so 17 - 1 + 2 = 18.
    EXPECT_EQ(events().count(QStringLiteral("create")), 18); // the login component and 17 more
    // Drops the creations, so that the comparison below sees the entries of the close alone.
    events().clear();
    window->close();
    const QStringList expected {
        "terminate WardActivityLib.clsResults",
        "release WardActivityLib.clsResults",
        "terminate WardActivityLib.clsRequest",
        "release WardActivityLib.clsRequest",
        "terminate WardActivityLib.clsConfinement",
        "release WardActivityLib.clsConfinement",
        "terminate WardActivityLib.clsConfinementResults",
        "release WardActivityLib.clsConfinementResults",
        "release PatientFinderLib.clsPatientSearch",
        "release DrugItemLib.clsDrug",
        "release DrugListLib.clsListDrugs",
        "release DrugListLib.clsListDrugs",
        "release KeyAssistLib.KeyPress",
        "release KeyAssistLib.KeyPress",
        "release Orvanta_User.clsCurrentuser",
        "release CodeFinderLib.clsCodeSearch",
        "release ResultViewerLib.Labresultviewer",
        "release PatientRecLib.Patient",
        "release IssuedMedsLib.clsIssuedMedicines",
        "release SlipListLib.clsChargeSlip",
        "release RVSOrvanta.RVS",
    };
    EXPECT_EQ(events(), expected);
    // The 18th object: 18 were created and the list above has 17 releases, the ICD search being
    // the one still held after the close.
    EXPECT_TRUE(core::app().ICDSearch.isSet());
}

TEST_F(ComponentTest, FailedSignInReleasesWithoutTerminating)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    widgets::ModalScript modal;
    // Rejecting the sign-in dialog makes Form_Load return false with just the login component
    // created.
    modal.then([](QDialog *dialog) { dialog->reject(); });
    window = makeWindow();
    EXPECT_FALSE(window->Form_Load());
    EXPECT_EQ(events(), (QStringList {"create", "release Orvanta_User.clsCurrentuser"}));
}

TEST_F(ComponentTest, ChainStopsAtAFailingStepWithAWarningAndRunsOn)
{
    settings(QStringLiteral("DEMO"));
    // Has to be set before startUp, which is where the chain runs.
    rvsConnects() = false;
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ASSERT_TRUE(startUp(boxes));
    ASSERT_EQ(boxes.texts(),
              QStringList {shell::connectionWarningText(QStringLiteral("RVSOrvanta.RVS"))});
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning"));
    const core::AppState &state = core::app();
    // The patient search comes before the failing RVS step and keeps its connection; the drug
    // item, drug list and charge slip checked below come after it and are not reached.
    EXPECT_TRUE(state.PatientSearch.get<PatientFinderLib::clsPatientSearch>()->isConnected());
    EXPECT_FALSE(state.DrugItem.get<DrugItemLib::clsDrug>()->isConnected());
    EXPECT_FALSE(state.DrugList.get<DrugListLib::clsListDrugs>()->isConnected());
    EXPECT_FALSE(state.ChargeSlipList.get<SlipListLib::clsChargeSlip>()->isConnected());
    auto *user = state.CurrentUser.get<Orvanta_User::clsCurrentuser>();
    EXPECT_TRUE(user->ORVANTACLASSES().UseClasses);
    EXPECT_TRUE(window->tmrNotice->isActive());
}

TEST_F(ComponentTest, WholeChainConnectsAndSetsUpTheCodeSearch)
{
    // The server name given here has to arrive in MTS_Server of both the patient search and the
    // code search.
    settings(QStringLiteral("DEMO"), {{"MTSServerName", "MTS1"}});
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    const core::AppState &state = core::app();
    EXPECT_TRUE(state.PatientSearch.get<PatientFinderLib::clsPatientSearch>()->isConnected());
    EXPECT_TRUE(state.RVSLookup.get<RVSOrvanta::RVS>()->isConnected());
    EXPECT_TRUE(state.DrugItem.get<DrugItemLib::clsDrug>()->isConnected());
    EXPECT_TRUE(state.PatientRecord.get<PatientRecLib::Patient>()->isConnected());
    EXPECT_TRUE(state.IssuedMeds.get<IssuedMedsLib::clsIssuedMedicines>()->isConnected());
    EXPECT_TRUE(state.ChargeSlipList.get<SlipListLib::clsChargeSlip>()->isConnected());
    EXPECT_EQ(state.PatientSearch.get<PatientFinderLib::clsPatientSearch>()->MTS_Server,
              QStringLiteral("MTS1"));
    auto *codes = state.CodeSearch.get<CodeFinderLib::clsCodeSearch>();
    EXPECT_TRUE(codes->SearchMode);
    EXPECT_EQ(codes->MTS_Server, QStringLiteral("MTS1"));
    EXPECT_EQ(codes->CompanyName, QStringLiteral("TEST HOSPITAL"));
    // Compares addresses: the code search has to use the fixture's own connection, not another one
    // to the same data.
    EXPECT_EQ(codes->connection(), connection.get());
    EXPECT_EQ(state.ICDSearch.get<DiagCodeLib::ICDCodeSearch>()->connection(), connection.get());
    // With Bygeneric off both drug lists are of one class; the second is not connected itself.
    EXPECT_TRUE(state.DrugList.get<DrugListLib::clsListDrugs>()->isConnected());
    EXPECT_FALSE(state.DrugList2.get<DrugListLib::clsListDrugs>()->isConnected());
}
