/*
 * Keeps the single shared state object and the operations on it: handing out the database
 * connection or throwing when there is none, ending and releasing components, and tracking loaded
 * windows.
 */
#include "core/app_state.h"

#include "components/component.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace core {

void ComponentSlot::throwUnavailable(const char *what)
{
    throw data::DbError(QStringLiteral("The %1 is not available.").arg(QLatin1String(what)));
}

void ComponentSlot::terminate()
{
    if (!m_ref || m_terminated)
        return;
    // The flag is set and the call moved out of the slot before it runs, so a call that leads back
    // here returns at once.
    m_terminated = true;
    auto call = std::move(m_terminate);
    m_terminate = nullptr;
    if (call)
        call();
    else
        m_ref->Class_Terminate();
}

void ComponentSlot::release()
{
    m_terminate = nullptr;
    m_terminated = false;
    m_ref.reset();
}

AppState::AppState() : ServerDateTime(values::zeroDate(), QTime(0, 0)) { }

AppState &app()
{
    static AppState state;
    return state;
}

void resetAppState()
{
    app() = AppState();
}

data::Connection &db()
{
    return db(app());
}

data::Connection &db(AppState &state)
{
    if (!state.SqlConnection)
        throw data::DbError(QStringLiteral("The database connection is not open."));
    return *state.SqlConnection;
}

void noteWindowLoaded(QWidget *window)
{
    if (!window)
        return;
    auto &windows = app().LoadedWindows;
    // Pointers to destroyed windows are dropped first; a window already listed keeps its place,
    // which preserves load order.
    windows.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    if (!windows.contains(window))
        windows.append(window);
}

void noteWindowUnloaded(QWidget *window)
{
    app().LoadedWindows.removeIf(
        [window](const QPointer<QWidget> &w) { return w.isNull() || w == window; });
}

} // namespace core
