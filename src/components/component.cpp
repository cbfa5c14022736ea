/*
 * Creates components from a table of class names and factories, and holds the one connection they
 * fall back on. createComObject looks the name up, runs the factory and stamps the object with its
 * registered name; a set-up call then hands the component a connection or leaves it on the shared
 * one. The table, the exit handler and the shared pointer are function-local statics, built on
 * first use, so they do not depend on the initialisation order of other files.
 */
#include "components/component.h"

#include "components/code_search.h"
#include "components/current_user.h"
#include "components/icd_code_search.h"
#include "components/key_press.h"
#include "components/other_components.h"
#include "components/patient_search.h"
#include "components/rvs.h"
#include "platform/widgets/msgbox.h"

#include <QHash>
#include <cstdio>
#include <cstdlib>

namespace components {

namespace {

using Factory = std::function<Component *()>;

// Each run of the returned factory makes a new T that its caller must own; T needs a public
// default constructor.
template<typename T> Factory make()
{
    return [] {
        return new T;
    };
}

QHash<QString, Factory> &registry()
{
    static QHash<QString, Factory> classes = [] {
        QHash<QString, Factory> c;
        c.insert(QStringLiteral("Orvanta_User.clsCurrentuser"),
                 make<Orvanta_User::clsCurrentuser>());
        c.insert(QStringLiteral("PatientFinderLib.clsPatientSearch"),
                 make<PatientFinderLib::clsPatientSearch>());
        c.insert(QStringLiteral("CodeFinderLib.clsCodeSearch"),
                 make<CodeFinderLib::clsCodeSearch>());
        c.insert(QStringLiteral("KeyAssistLib.KeyPress"), make<KeyAssistLib::KeyPress>());
        c.insert(QStringLiteral("DrugItemLib.clsDrug"), make<DrugItemLib::clsDrug>());
        c.insert(QStringLiteral("DrugListLib.clsListDrugs"), make<DrugListLib::clsListDrugs>());
        c.insert(QStringLiteral("GenericListLib.clsListGeneric"),
                 make<GenericListLib::clsListGeneric>());
        c.insert(QStringLiteral("ResultViewerLib.Labresultviewer"),
                 make<ResultViewerLib::Labresultviewer>());
        c.insert(QStringLiteral("DiagCodeLib.ICDCodeSearch"), make<DiagCodeLib::ICDCodeSearch>());
        c.insert(QStringLiteral("WardActivityLib.clsRequest"), make<WardActivityLib::clsRequest>());
        c.insert(QStringLiteral("WardActivityLib.clsResults"), make<WardActivityLib::clsResults>());
        c.insert(QStringLiteral("WardActivityLib.clsConfinement"),
                 make<WardActivityLib::clsConfinement>());
        c.insert(QStringLiteral("WardActivityLib.clsConfinementResults"),
                 make<WardActivityLib::clsConfinementResults>());
        c.insert(QStringLiteral("RVSOrvanta.RVS"), make<RVSOrvanta::RVS>());
        c.insert(QStringLiteral("SlipListLib.clsChargeSlip"), make<SlipListLib::clsChargeSlip>());
        c.insert(QStringLiteral("IssuedMedsLib.clsIssuedMedicines"),
                 make<IssuedMedsLib::clsIssuedMedicines>());
        c.insert(QStringLiteral("PatientRecLib.Patient"), make<PatientRecLib::Patient>());
        c.insert(QStringLiteral("ORVANTACLASSES.clsCF4"), make<ORVANTACLASSES::clsCF4>());
        return c;
    }();
    return classes;
}

// Empty until a handler is set, and while it is empty createComObject ends the process itself.
ExitRequestHandler &exitHandler()
{
    static ExitRequestHandler handler;
    return handler;
}

data::Connection *&sharedConnectionSlot()
{
    static data::Connection *connection = nullptr;
    return connection;
}

} // namespace

Component::~Component() = default;

bool Component::InitConnection(const QString &)
{
    // The answer is a snapshot for isConnected, whereas connection() looks the shared pointer up
    // at each call and so follows later changes.
    m_connected = sharedConnection() != nullptr;
    return m_connected;
}

bool Component::InitConnection(data::Connection &connection, const QString &serverName)
{
    MTS_Server = serverName;
    // Goes through the virtual setter, so a class that overrides setConnection receives this
    // connection too.
    setConnection(&connection);
    m_connected = true;
    return true;
}

bool Component::InitConnect(const QString &connectionString)
{
    return InitConnection(connectionString);
}

data::Connection *Component::connection() const
{
    return m_connection ? m_connection : sharedConnection();
}

ComponentPtr createComObject(const QString &className, const QString &)
{
    // Surrounding blanks are ignored but case counts: " KeyAssistLib.KeyPress " is found,
    // "keyassistlib.keypress" is not.
    const auto it = registry().constFind(className.trimmed());
    if (it == registry().constEnd()) {
        widgets::msgBox(QStringLiteral("Cannot create object ") + className
                            + QStringLiteral(". Register this DLL."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        if (exitHandler()) {
            exitHandler()(EXIT_FAILURE);
            return nullptr;
        }
        // The program ends here, releasing nothing.
        std::fflush(nullptr);
        // _Exit runs no destructors or atexit handlers and need not flush open C streams, hence
        // the fflush before it.
        std::_Exit(EXIT_FAILURE);
    }
    ComponentPtr component(it.value()());
    // Takes the table's key, not the argument, so className() carries no stray blanks.
    component->m_className = it.key();
    return component;
}

QStringList registeredClassNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

void registerComponentClass(const QString &className, std::function<Component *()> factory)
{
    // Replaces an existing entry of the same name, built-in ones included. The name is stored as
    // given, so pass it without surrounding blanks, since the lookup trims.
    registry().insert(className, std::move(factory));
}

void setExitRequestHandler(ExitRequestHandler handler)
{
    exitHandler() = std::move(handler);
}

data::Connection *sharedConnection()
{
    return sharedConnectionSlot();
}

void setSharedConnection(data::Connection *connection)
{
    // Keeps only the pointer: whoever owns the connection must reset this before closing it, as
    // clsCurrentuser's destructor does.
    sharedConnectionSlot() = connection;
}

} // namespace components
