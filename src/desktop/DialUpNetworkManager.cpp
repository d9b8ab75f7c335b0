// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DialUp.h"

#include "desktop/NetworkManagerDialUp.h"

namespace {

std::unique_ptr<DialUp> findDialUp()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (NetworkManagerDialUp::available(bus))
        return std::make_unique<NetworkManagerDialUp>(bus);
    return std::make_unique<NoDialUp>();
}

// Connecting to the system bus and asking it for the service waits for the
// bus; that is done when the service is first used, not while the program
// starts.
class DialUpFoundWhenUsed : public DialUp
{
public:
    void readEntryNames() override { service().readEntryNames(); }

    void dial(const QString& entryName, const QString& userName, const QString& password) override
    {
        service().dial(entryName, userName, password);
    }

private:
    DialUp& service()
    {
        if (!m_service) {
            m_service = findDialUp();
            connect(m_service.get(), &DialUp::entryNamesRead, this, &DialUp::entryNamesRead);
            connect(m_service.get(), &DialUp::connected, this, &DialUp::connected);
        }
        return *m_service;
    }

    std::unique_ptr<DialUp> m_service;
};

} // namespace

std::unique_ptr<DialUp> createDialUp()
{
    return std::make_unique<DialUpFoundWhenUsed>();
}
