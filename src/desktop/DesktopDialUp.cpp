// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopDialUp.h"

#include "desktop/NetworkManagerDialUp.h"

namespace {

// Forwards each request to a service chosen at first use, NetworkManager's or the one that dials
// nothing, and passes that service's signals on as its own; the choice then stays for the object's
// life.
std::unique_ptr<DialUp> findDialUp()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (NetworkManagerDialUp::available(bus))
        return std::make_unique<NetworkManagerDialUp>(bus);
    return std::make_unique<NoDialUp>();
}

} // namespace

void DesktopDialUp::readEntryNames()
{
    service().readEntryNames();
}

void DesktopDialUp::dial(const QString& entryName, const QString& userName, const QString& password)
{
    service().dial(entryName, userName, password);
}

DialUp& DesktopDialUp::service()
{
    if (!m_service) {
        m_service = findDialUp();
        // Connected before the first request is forwarded, so that no answer is missed.
        connect(m_service.get(), &DialUp::entryNamesRead, this, &DialUp::entryNamesRead);
        connect(m_service.get(), &DialUp::connected, this, &DialUp::connected);
    }
    return *m_service;
}
