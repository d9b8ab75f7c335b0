// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/DialUp.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QVariantMap>

class QDBusPendingCallWatcher;

// NetworkManager's connection settings: setting name to its properties.
using NMSettings = QMap<QString, QVariantMap>;

// Answers NetworkManager's requests for the secrets of the one activation
// this program started, with the password typed in the dialog. Only the
// current owner of NetworkManager's name is answered; any other caller on the
// bus is refused. The password is forgotten once NetworkManager has fetched
// it, when the activation fails and when another dial starts, and it is
// never saved.
class NetworkManagerSecretAgent : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.SecretAgent")

public:
    static constexpr const char* objectPath = "/org/freedesktop/NetworkManager/SecretAgent";

    using QObject::QObject;

    void setCredentials(const QString& connectionPath, const QString& password);
    void forgetCredentials();
    // The unique bus name of NetworkManager, the one caller answered.
    void setManagerOwner(const QString& uniqueName) { m_managerOwner = uniqueName; }

    // The secrets to answer for one setting, or nothing for a setting that
    // a password does not answer.
    static std::optional<NMSettings> secretsFor(const QString& settingName,
                                                const QString& password);

public Q_SLOTS:
    NMSettings GetSecrets(const NMSettings& connection, const QDBusObjectPath& connectionPath,
                          const QString& settingName, const QStringList& hints, uint flags);
    void CancelGetSecrets(const QDBusObjectPath& connectionPath, const QString& settingName);
    void SaveSecrets(const NMSettings& connection, const QDBusObjectPath& connectionPath);
    void DeleteSecrets(const NMSettings& connection, const QDBusObjectPath& connectionPath);

private:
    QString m_connectionPath;
    QString m_password;
    QString m_managerOwner;
};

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
    QList<QDBusPendingCallWatcher*> m_pendingActivations;
    quint64 m_dialNumber = 0;
    bool m_closing = false;
    QDeadlineTimer m_closingDeadline;
    bool m_connectedReported = false;
};
