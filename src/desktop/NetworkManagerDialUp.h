// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/DialUp.h"
#include "desktop/NetworkManagerSecretAgent.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QHash>
#include <QVariantMap>

// Keeps the state that joins the separate answers of a listing and a dial. A listing fills the map
// that dialling reads, and a dial moves from a pending activation to an active path, which is
// watched until it is hung up.
class QDBusPendingCallWatcher;

// Dial-up over NetworkManager: the entries are the ids of the profiles that
// are brought up on demand (PPPoE, mobile broadband, VPN, WireGuard,
// Bluetooth dial-up), never Ethernet or Wi-Fi profiles.
class NetworkManagerDialUp : public DialUp
{
    Q_OBJECT

public:
    explicit NetworkManagerDialUp(const QDBusConnection& bus, QObject* parent = nullptr);
    ~NetworkManagerDialUp() override;

    static bool available(const QDBusConnection& bus);

    void readEntryNames() override;
    void dial(const QString& entryName, const QString& userName, const QString& password) override;

    // Empty until the current dial's activation has been answered, and again after a hang-up.
    QString activeConnection() const { return m_activePath; }

private Q_SLOTS:
    void activeStateChanged(uint state, uint reason);
    void activePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                 const QStringList& invalidated);

private:
    void profilesListed(QDBusPendingCallWatcher* watcher);
    void readSettingsOf(const QList<QDBusObjectPath>& profiles);
    void settingsRead(const QList<QDBusObjectPath>& profiles,
                      const QList<QDBusPendingCall>& settings);
    void activationAnswered(QDBusPendingCallWatcher* watcher, quint64 dialNumber);
    void watchActiveConnection(const QString& path);
    void stateReached(uint state);
    void hangUp(bool waitForIt);
    void deactivate(const QString& activePath, bool waitForIt);
    void registerAgent();
    void followManagerOwner();
    int callTimeoutNow() const;

    QDBusConnection m_bus;
    NetworkManagerSecretAgent m_agent;
    QHash<QString, QString> m_profilePaths; // by id
    QString m_activePath;
    // Watchers of unanswered activations, abandoned ones included; they are children of this
    // object.
    QList<QDBusPendingCallWatcher*> m_pendingActivations;
    // Number of the latest dial; a successful answer to an earlier one is hung up instead of
    // watched.
    quint64 m_dialNumber = 0;
    bool m_closing = false;
    // Set when the destructor starts and read only while m_closing is true.
    QDeadlineTimer m_closingDeadline;
    bool m_connectedReported = false;
};
