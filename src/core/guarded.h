#pragma once

// The one way a handler meets a failure it has no answer of its own for. A slot, a timer or an
// event handler that reaches the database runs through core::guarded: a data::DbError or any
// other exception that leaves it becomes the common error box and an error-log line naming where
// it happened, the handler returns, and the window stays open with its data. Qt does not let an
// exception pass through its event loop (it is undefined behaviour, and notify() is no place to
// rely on), so nothing may leave a handler; core::GuardedApplication only stands behind this as
// the backstop.
//
// A handler with an answer of its own for a failure (its own box, a button re-enabled, a value
// put back) still catches that failure itself and shows it as it must.

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace core {

// The common error box for a failure that left a handler, logged as "Unhandled error (<where>)"
// with the failed statement of a data::DbError; `error` null is a failure that is no
// std::exception ("Unknown failure."). While that box is open, a further failure is only logged,
// so a failing timer cannot pile boxes up. Never throws.
void reportHandlerFailure(const std::exception *error, const QObject *where) noexcept;

// Runs `handler`; a failure that leaves it is reported as above, naming `where` (the window or
// the sender) in the log. True when the handler ran through.
template<typename Handler> bool guarded(const QObject *where, Handler &&handler) noexcept
{
    const QPointer<const QObject> at(where);
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception &error) {
        reportHandlerFailure(&error, at.data());
    } catch (...) {
        reportHandlerFailure(nullptr, at.data());
    }
    return false;
}

template<typename Handler> bool guarded(Handler &&handler) noexcept
{
    return guarded(nullptr, std::forward<Handler>(handler));
}

// The same for a step that answers a value: its answer, or `otherwise` once a failure was
// reported.
template<typename T, typename Step>
T guardedOr(const QObject *where, T otherwise, Step &&step) noexcept
{
    guarded(where, [&] { otherwise = std::forward<Step>(step)(); });
    return otherwise;
}

template<typename T, typename Step> T guardedOr(T otherwise, Step &&step) noexcept
{
    return guardedOr(nullptr, std::move(otherwise), std::forward<Step>(step));
}

namespace detail {

// A slot wrapped in the guard. Its call operator takes exactly the signal arguments the slot
// takes (Qt drops the trailing ones the slot does not want, as for any functor).
template<typename Slot> struct GuardedSlot
{
    Slot slot;
    const QObject *sender;

    template<typename... Args>
    auto operator()(Args &&...args)
        -> decltype(std::invoke(std::declval<Slot &>(), std::forward<Args>(args)...), void())
    {
        guarded(sender, [&] { std::invoke(slot, std::forward<Args>(args)...); });
    }
};

template<typename Object, typename Method> struct BoundMethod
{
    Object *object;
    Method method;

    template<typename... Args>
    auto operator()(Args &&...args)
        -> decltype(std::invoke(std::declval<Method>(), std::declval<Object *>(),
                                std::forward<Args>(args)...))
    {
        return std::invoke(method, object, std::forward<Args>(args)...);
    }
};

} // namespace detail

// QObject::connect(sender, signal, context, slot) with the slot run through core::guarded. The
// slot is a function object or a member function of `context`; the connection goes with
// `context`, as Qt's own.
template<typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const Context *context,
                                       Slot slot, Qt::ConnectionType type = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        using Object = std::remove_const_t<Context>;
        detail::BoundMethod<Object, Slot> bound {const_cast<Object *>(context), slot};
        return QObject::connect(sender, signal, context,
                                detail::GuardedSlot<decltype(bound)> {std::move(bound), sender},
                                type);
    } else {
        return QObject::connect(sender, signal, context,
                                detail::GuardedSlot<Slot> {std::move(slot), sender}, type);
    }
}

} // namespace core
