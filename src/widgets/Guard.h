// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/UserDialogs.h"

#include <QObject>

#include <functional>
#include <type_traits>

namespace guard_detail {

// Calls a handler with the signal's arguments, or with none when it takes none.
template <typename Handler, typename Receiver, typename... Arguments>
void invoke(const Handler& handler, Receiver* receiver, Arguments&&... arguments)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<const Handler&, Receiver*, Arguments...>)
            std::invoke(handler, receiver, std::forward<Arguments>(arguments)...);
        else
            std::invoke(handler, receiver);
    } else if constexpr (std::is_invocable_v<const Handler&, Arguments...>) {
        std::invoke(handler, std::forward<Arguments>(arguments)...);
    } else {
        std::invoke(handler);
    }
}

} // namespace guard_detail

// Connects a handler, a member of receiver or any callable, so that a failure
// in it stops the handler and reaches the error box: no failure leaves a slot
// and crosses the event loop.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       UserDialogs& dialogs, Handler handler)
{
    return QObject::connect(
        sender, signal, receiver, [&dialogs, receiver, handler](auto&&... arguments) {
            reportFailures(dialogs, [&] {
                guard_detail::invoke(handler, receiver,
                                     std::forward<decltype(arguments)>(arguments)...);
            });
        });
}
