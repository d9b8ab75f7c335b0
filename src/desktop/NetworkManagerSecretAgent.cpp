// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/NetworkManagerSecretAgent.h"

#include <QDBusMessage>

// Holds the password for one profile at a time and hands it to NetworkManager on request.
// setCredentials() has to come before the activation that needs it; GetSecrets() then checks the
// caller, the profile and the kind of setting, and a successful answer empties the store. A second
// request for the same dial is therefore told that there are no secrets.
void NetworkManagerSecretAgent::setCredentials(const QString& connectionPath,
                                               const QString& password)
{
    forgetCredentials();
    m_connectionPath = connectionPath;
    m_password = password;
}

void NetworkManagerSecretAgent::forgetCredentials()
{
    // Overwritten where this copy holds it alone, then dropped.
    if (!m_password.isDetached())
        m_password = QString();
    m_password.fill(QChar(0));
    m_password.clear();
    m_connectionPath.clear();
}

std::optional<NMSettings> NetworkManagerSecretAgent::secretsFor(const QString& settingName,
                                                                const QString& password)
{
    // VPN secrets sit one level deeper: vpn gives vpn, secrets, password, where pppoe gives just
    // pppoe, password.
    if (settingName == QLatin1String("vpn")) {
        const QMap<QString, QString> secrets{{QStringLiteral("password"), password}};
        return NMSettings{
            {settingName, {{QStringLiteral("secrets"), QVariant::fromValue(secrets)}}}};
    }
    static const QStringList passwordSettings = {QStringLiteral("pppoe"), QStringLiteral("gsm"),
                                                 QStringLiteral("cdma")};
    if (passwordSettings.contains(settingName))
        return NMSettings{{settingName, {{QStringLiteral("password"), password}}}};
    return std::nullopt;
}

NMSettings NetworkManagerSecretAgent::GetSecrets(const NMSettings&,
                                                 const QDBusObjectPath& connectionPath,
                                                 const QString& settingName, const QStringList&,
                                                 uint)
{
    if (m_managerOwner.isEmpty() || message().service() != m_managerOwner) {
        // An error reply takes the place of the normal one, so the empty value returned after it
        // is not sent.
        sendErrorReply(QDBusError::AccessDenied,
                       QStringLiteral("Only NetworkManager may ask for these secrets"));
        return {};
    }
    std::optional<NMSettings> secrets;
    // An empty stored path means that no dial is waiting, so it must not match a request.
    if (!m_connectionPath.isEmpty() && connectionPath.path() == m_connectionPath)
        secrets = secretsFor(settingName, m_password);
    // The answer still shares the password's text, so forgetting it here drops the agent's
    // reference without overwriting what is about to be sent.
    if (secrets)
        forgetCredentials();
    else {
        sendErrorReply(QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.NoSecrets"),
                       QStringLiteral("No secrets for this connection"));
        return {};
    }
    return *secrets;
}

void NetworkManagerSecretAgent::CancelGetSecrets(const QDBusObjectPath&, const QString&) {}

// Secrets typed into the dialog are never stored.
void NetworkManagerSecretAgent::SaveSecrets(const NMSettings&, const QDBusObjectPath&) {}

void NetworkManagerSecretAgent::DeleteSecrets(const NMSettings&, const QDBusObjectPath&) {}
