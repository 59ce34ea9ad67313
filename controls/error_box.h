// The standard error box and the guard every event handler runs its body in:
// exceptions never unwind through Qt's frames.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

class QWidget;

namespace morvane {

inline constexpr const char *kApplicationTitle = "Vumo";

// Title "Vumo", an error icon, one OK button, the message with the full-stop
// rule. The box is centred on parent while it is on screen, on the screen
// otherwise (centred on a hidden window it would sit in the screen's corner).
void ShowErrorBox(QWidget *parent, const std::string &message);

// Tests route error boxes here instead of showing them; pass {} to restore.
using ErrorBoxSink = std::function<void(const QString &text)>;
void SetErrorBoxSinkForTests(ErrorBoxSink sink);

// Runs body; an exception it throws ends it there and is shown in the error box.
template<typename Body>
void Guarded(QWidget *parent, Body &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        ShowErrorBox(parent, error.what());
    }
}

namespace detail {
// The parameter list of a member function or of a functor's call operator, so
// that the guarded slot takes exactly the signal arguments the handler takes.
template<typename F> struct HandlerSignature : HandlerSignature<decltype(&F::operator())> {};
template<typename R, typename C, typename... A> struct HandlerSignature<R (C::*)(A...)> {
    template<typename Call> static auto Slot(QWidget *owner, Call call)
    {
        return [owner, call](A... args) { Guarded(owner, [&] { call(std::forward<A>(args)...); }); };
    }
};
template<typename R, typename C, typename... A>
struct HandlerSignature<R (C::*)(A...) const> : HandlerSignature<R (C::*)(A...)> {};
} // namespace detail

// connect() whose slot runs in Guarded, with receiver as the error box's
// owner. handler is a member function of Receiver or a functor.
template<typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection ConnectGuarded(const Sender *sender, Signal signal, Receiver *receiver,
                                       Handler handler)
{
    using Signature = detail::HandlerSignature<Handler>;
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto call = [receiver, handler](auto &&...args) {
            (receiver->*handler)(std::forward<decltype(args)>(args)...);
        };
        return QObject::connect(sender, signal, receiver, Signature::Slot(receiver, call));
    } else {
        return QObject::connect(sender, signal, receiver, Signature::Slot(receiver, handler));
    }
}

} // namespace morvane
