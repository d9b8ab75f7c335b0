// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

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
