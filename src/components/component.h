#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace data {
class Connection;
}

namespace components {

// A hospital-system component: created by class name, then given its set-up calls. Every
// component takes every set-up call; those a class has no use for do nothing and answer false.
// Components never receive credentials: a component that is "connected by connection string"
// works on the program's shared Connection (sharedConnection()).
class Component
{
public:
    virtual ~Component();
    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    QString className() const { return m_className; }

    // Set-up calls. InitConnection/InitConnect with a connection string answer true when the
    // shared connection is there to work on; the text itself is not used.
    virtual bool InitConnection(const QString &connectionString);
    virtual bool InitConnection(data::Connection &connection, const QString &serverName);
    virtual bool InitConnect(const QString &connectionString);
    virtual void Initialize_Classes() { }
    virtual void Class_Terminate() { m_terminated = true; }

    // Properties that some callers write at set-up.
    bool SearchMode = false;
    bool DrugsORCSR = false;
    QString MTS_Server;
    virtual void setConnection(data::Connection *connection) { m_connection = connection; }
    void Connection(data::Connection &connection) { setConnection(&connection); }
    void ActiveConnection(data::Connection &connection) { setConnection(&connection); }

    // The connection the component works on: the one handed to it, else the shared one.
    data::Connection *connection() const;
    bool isConnected() const { return m_connected; }
    bool isTerminated() const { return m_terminated; }

protected:
    Component() = default;
    bool m_connected = false;

private:
    friend std::shared_ptr<Component> createComObject(const QString &, const QString &);
    QString m_className;
    data::Connection *m_connection = nullptr;
    bool m_terminated = false;
};

using ComponentPtr = std::shared_ptr<Component>;

// Creates a component by class name ("PatientFinderLib.clsPatientSearch"). The server name is
// accepted and not used: creation is always local. An unknown class shows "Cannot create object
// <name>. Register this DLL." (title "Notification") and ends the program through the exit
// request; when an exit request handler returns (tests), the result is nullptr.
ComponentPtr createComObject(const QString &className, const QString &serverName = QString());

// The same, typed; nullptr for an unknown class (after the box and the exit request).
template<typename T>
std::shared_ptr<T> createComObjectAs(const QString &className, const QString &serverName = {})
{
    return std::dynamic_pointer_cast<T>(createComObject(className, serverName));
}

// Every class name the registry can create, sorted.
QStringList registeredClassNames();

// Registers a further class (used by the component files themselves).
void registerComponentClass(const QString &className, std::function<Component *()> factory);

// What ends the program after a failed creation. The default ends the process at once; tests
// install a handler that records the request instead. An empty handler restores the default.
using ExitRequestHandler = std::function<void(int exitCode)>;
void setExitRequestHandler(ExitRequestHandler handler);

// The program's one shared connection, as set by the sign-in (nullptr before it).
data::Connection *sharedConnection();
void setSharedConnection(data::Connection *connection);

} // namespace components
