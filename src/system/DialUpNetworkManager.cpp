// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DialUp.h"

#include "system/NetworkManagerDialUp.h"

// Asks on the system bus whether NetworkManager can be used and picks the implementation; the
// caller gets an object either way, never null.
std::unique_ptr<DialUp> createDialUp()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (NetworkManagerDialUp::available(bus))
        return std::make_unique<NetworkManagerDialUp>(bus);
    return std::make_unique<NoDialUp>();
}
