// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/NetworkManagerDialUp.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Lists and dials NetworkManager profiles through asynchronous D-Bus calls, whose answers come
// back through the event loop. Listing runs from readEntryNames() to settingsRead(), which fills
// m_profilePaths; dial() looks names up there, so a name can be dialled only after a listing has
// returned it. A dial puts the password in the agent, asks for the activation and then follows the
// active connection's state until connected() is raised. m_dialNumber tells the current dial's
// answer from those of abandoned ones, and m_activePath names the connection to hang up.
const QString service = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString managerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString settingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString settingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString connectionInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString agentManagerPath = QStringLiteral("/org/freedesktop/NetworkManager/AgentManager");
const QString agentManagerInterface = QStringLiteral("org.freedesktop.NetworkManager.AgentManager");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString agentIdentifier = QStringLiteral("org.quarnel.dialup");

// In milliseconds, for one call and also for the whole of the destructor's waiting.
constexpr int callTimeout = 3000;
constexpr int maximumEntries = 20;
constexpr uint activatedState = 2;
constexpr uint deactivatedState = 4;

QDBusMessage managerCall(const QString& path, const QString& interface, const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// A missing group or key reads as an empty string, so a profile without a type is not listed.
bool dialledOnDemand(const NMSettings& settings)
{
    const QString type =
        settings.value(QStringLiteral("connection")).value(QStringLiteral("type")).toString();
    static const QStringList onDemand = {QStringLiteral("pppoe"), QStringLiteral("gsm"),
                                         QStringLiteral("cdma"), QStringLiteral("vpn"),
                                         QStringLiteral("wireguard")};
    if (onDemand.contains(type))
        return true;
    // A Bluetooth profile counts only when its own type is dun; one of type panu, for example, is
    // left out.
    return type == QLatin1String("bluetooth") &&
           settings.value(QStringLiteral("bluetooth")).value(QStringLiteral("type")).toString() ==
               QLatin1String("dun");
}

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<QVariantMap>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        qDBusRegisterMetaType<NMSettings>();
        // The agent's slots name the type by its alias.
        qRegisterMetaType<NMSettings>("NMSettings");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

NetworkManagerDialUp::NetworkManagerDialUp(const QDBusConnection& bus, QObject* parent)
    : DialUp(parent), m_bus(bus)
{
    // The agent's slots and the settings replies carry these types, so they are registered before
    // the agent is exported. The owner comes before the agent too, since with none known it
    // refuses every caller.
    registerTypes();
    followManagerOwner();
    registerAgent();
}

void NetworkManagerDialUp::followManagerOwner()
{
    // When NetworkManager restarts, its new unique name replaces the old one; when it leaves the
    // bus, the name becomes empty and the agent answers nobody.
    auto* watcher =
        new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                m_agent.setManagerOwner(newOwner);
            });
    // The watcher tells only of changes, so the present owner is asked for once here.
    if (m_bus.isConnected() && m_bus.interface())
        m_agent.setManagerOwner(m_bus.interface()->serviceOwner(service).value());
}

// While the program ends, every call shares the one bound of the ending.
int NetworkManagerDialUp::callTimeoutNow() const
{
    if (!m_closing)
        return callTimeout;
    // At 1200 ms into the ending, 1800 ms are left for the next call. A deadline already past
    // gives 0, which is raised to 1.
    return int(std::max<qint64>(1, m_closingDeadline.remainingTime()));
}

NetworkManagerDialUp::~NetworkManagerDialUp()
{
    // A dial still being set up is waited for, so that it is hung up too;
    // all of it within the one bound.
    m_closing = true;
    m_closingDeadline = QDeadlineTimer(callTimeout);
    // Forgotten before the event loop below runs, so a request for secrets arriving there is told
    // there are none.
    m_agent.forgetCredentials();
    if (!m_pendingActivations.isEmpty()) {
        QEventLoop answers;
        QTimer::singleShot(callTimeoutNow(), &answers, &QEventLoop::quit);
        // activationAnswered() was connected first and so runs before this handler, taking its
        // watcher off the list; the loop ends when the last one is gone or the time is up.
        for (QDBusPendingCallWatcher* activation : std::as_const(m_pendingActivations))
            connect(activation, &QDBusPendingCallWatcher::finished, &answers, [this, &answers] {
                if (m_pendingActivations.isEmpty())
                    answers.quit();
            });
        answers.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // If the current dial was answered in the loop, m_activePath now names its connection, and
    // this hangs it up.
    hangUp(true);
    m_bus.call(managerCall(agentManagerPath, agentManagerInterface, QStringLiteral("Unregister")),
               QDBus::NoBlock);
    m_bus.unregisterObject(QString::fromLatin1(NetworkManagerSecretAgent::objectPath));
}

bool NetworkManagerDialUp::available(const QDBusConnection& bus)
{
    // The checks stop at the first that fails, so the bus is asked only when it is connected; a
    // query that fails reads as false.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(service).value();
}

void NetworkManagerDialUp::registerAgent()
{
    // Exported before Register is sent, so that the object is there when NetworkManager calls it.
    m_bus.registerObject(QString::fromLatin1(NetworkManagerSecretAgent::objectPath), &m_agent,
                         QDBusConnection::ExportAllSlots);
    QDBusMessage registration =
        managerCall(agentManagerPath, agentManagerInterface, QStringLiteral("Register"));
    registration << agentIdentifier;
    m_bus.asyncCall(registration, callTimeout);
}

// Every profile's settings are asked for at once; the names are taken in the
// service's order once all have answered.
void NetworkManagerDialUp::readEntryNames()
{
    const QDBusPendingCall listing = m_bus.asyncCall(
        managerCall(settingsPath, settingsInterface, QStringLiteral("ListConnections")),
        callTimeout);
    connect(new QDBusPendingCallWatcher(listing, this), &QDBusPendingCallWatcher::finished, this,
            &NetworkManagerDialUp::profilesListed);
}

void NetworkManagerDialUp::profilesListed(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QList<QDBusObjectPath>> profiles = *watcher;
    // An empty list has to be answered here: readSettingsOf() would start no calls, its count
    // would never reach zero and entryNamesRead() would not come.
    if (profiles.isError() || profiles.value().isEmpty()) {
        Q_EMIT entryNamesRead({});
        return;
    }
    readSettingsOf(profiles.value());
}

void NetworkManagerDialUp::readSettingsOf(const QList<QDBusObjectPath>& profiles)
{
    QList<QDBusPendingCall> settings;
    for (const QDBusObjectPath& profile : profiles)
        settings << m_bus.asyncCall(
            managerCall(profile.path(), connectionInterface, QStringLiteral("GetSettings")),
            callTimeout);
    // One counter shared by the handlers, set to the full number before any of them runs. With
    // three profiles it goes 3, 2, 1, 0; an error or a timeout counts as an answer too, so one
    // failed profile does not hold back the rest.
    auto unanswered = std::make_shared<qsizetype>(settings.size());
    for (const QDBusPendingCall& answer : std::as_const(settings))
        connect(new QDBusPendingCallWatcher(answer, this), &QDBusPendingCallWatcher::finished, this,
                [this, profiles, settings, unanswered](QDBusPendingCallWatcher* watcher) {
                    watcher->deleteLater();
                    if (--*unanswered == 0)
                        settingsRead(profiles, settings);
                });
}

void NetworkManagerDialUp::settingsRead(const QList<QDBusObjectPath>& profiles,
                                        const QList<QDBusPendingCall>& settings)
{
    QStringList names;
    QHash<QString, QString> profilePaths;
    // settings.at(i) belongs to profiles.at(i), in whatever order the replies arrived.
    for (qsizetype i = 0; i < profiles.size() && names.size() < maximumEntries; ++i) {
        const QDBusPendingReply<NMSettings> profile = settings.at(i);
        if (profile.isError() || !dialledOnDemand(profile.value()))
            continue;
        const QString id = profile.value()
                               .value(QStringLiteral("connection"))
                               .value(QStringLiteral("id"))
                               .toString();
        // Names are the keys dial() looks up, so of two profiles with one id the first is kept:
        // the ids Home, empty, Home, Office give Home and Office.
        if (id.isEmpty() || profilePaths.contains(id))
            continue;
        profilePaths.insert(id, profiles.at(i).path());
        names << id;
    }
    // Replaced before the signal, so that a receiver may dial one of the names at once.
    m_profilePaths = profilePaths;
    Q_EMIT entryNamesRead(names);
}

void NetworkManagerDialUp::dial(const QString& entryName, const QString&, const QString& password)
{
    hangUp(false);
    // Raised even when the name turns out to be unknown, so an activation still pending from an
    // earlier dial is abandoned either way. If dial 1 is unanswered when dial 2 starts, its answer
    // carries 1 against 2 and is hung up.
    const quint64 dialNumber = ++m_dialNumber;
    m_connectedReported = false;
    const QString profile = m_profilePaths.value(entryName);
    if (profile.isEmpty())
        return;
    // Set before the activation is sent, because NetworkManager can ask for the secrets while it
    // brings the connection up.
    m_agent.setCredentials(profile, password);
    QDBusMessage activation =
        managerCall(managerPath, managerInterface, QStringLiteral("ActivateConnection"));
    // The path / stands for no object: NetworkManager picks the device, and no specific object is
    // named.
    activation << QVariant::fromValue(QDBusObjectPath(profile))
               << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))
               << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(activation, callTimeout), this);
    m_pendingActivations << watcher;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, dialNumber](QDBusPendingCallWatcher* finished) {
                activationAnswered(finished, dialNumber);
            });
}

void NetworkManagerDialUp::activationAnswered(QDBusPendingCallWatcher* watcher, quint64 dialNumber)
{
    // Taken off before the outcome is looked at, since the destructor's loop waits for this list
    // to empty.
    m_pendingActivations.removeOne(watcher);
    watcher->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        // The agent may by now hold a later dial's password, which an old failure must not erase.
        if (dialNumber == m_dialNumber)
            m_agent.forgetCredentials();
        return;
    }
    const QString path = reply.value().path();
    if (dialNumber != m_dialNumber) {
        // A later dial abandoned this one while it was being set up.
        deactivate(path, m_closing);
        return;
    }
    watchActiveConnection(path);
}

void NetworkManagerDialUp::watchActiveConnection(const QString& path)
{
    m_activePath = path;
    // Subscribed before the state is read, so that a change between the two is not missed.
    m_bus.connect(service, path, activeInterface, QStringLiteral("StateChanged"), this,
                  SLOT(activeStateChanged(uint, uint)));
    m_bus.connect(service, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(activePropertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage get =
        QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Get"));
    get << activeInterface << QStringLiteral("State");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, callTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> state = *finished;
                // By the time of this answer another dial may have cleared or replaced
                // m_activePath, and the old connection's state must not count for it.
                if (!state.isError() && path == m_activePath)
                    stateReached(state.value().variant().toUInt());
            });
}

void NetworkManagerDialUp::activeStateChanged(uint state, uint)
{
    stateReached(state);
}

void NetworkManagerDialUp::activePropertiesChanged(const QString& interface,
                                                   const QVariantMap& changed, const QStringList&)
{
    // The signal can concern another interface of the same object and lists only what changed, so
    // both are checked.
    if (interface == activeInterface && changed.contains(QStringLiteral("State")))
        stateReached(changed.value(QStringLiteral("State")).toUInt());
}

void NetworkManagerDialUp::stateReached(uint state)
{
    // A connection can end before its password was fetched, so what the agent still holds is
    // dropped.
    if (state == deactivatedState)
        m_agent.forgetCredentials();
    // The same state can come from the Get reply and from both signals; the flag keeps connected()
    // to once for each dial.
    if (state != activatedState || m_connectedReported)
        return;
    m_connectedReported = true;
    Q_EMIT connected();
}

void NetworkManagerDialUp::hangUp(bool waitForIt)
{
    if (m_activePath.isEmpty())
        return;
    // These arguments have to match those given in watchActiveConnection(), or the subscription
    // stays.
    m_bus.disconnect(service, m_activePath, activeInterface, QStringLiteral("StateChanged"), this,
                     SLOT(activeStateChanged(uint, uint)));
    m_bus.disconnect(service, m_activePath, propertiesInterface,
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(activePropertiesChanged(QString, QVariantMap, QStringList)));
    // Sent while m_activePath still holds the path; clearing it afterwards makes a second hangUp()
    // do nothing.
    deactivate(m_activePath, waitForIt);
    m_activePath.clear();
    m_agent.setCredentials({}, {});
}

void NetworkManagerDialUp::deactivate(const QString& activePath, bool waitForIt)
{
    QDBusMessage deactivation =
        managerCall(managerPath, managerInterface, QStringLiteral("DeactivateConnection"));
    deactivation << QVariant::fromValue(QDBusObjectPath(activePath));
    // The waiting call is bounded by what callTimeoutNow() allows; otherwise the request is only
    // sent and its reply is not looked at.
    if (waitForIt)
        m_bus.call(deactivation, QDBus::Block, callTimeoutNow());
    else
        m_bus.asyncCall(deactivation, callTimeout);
}
