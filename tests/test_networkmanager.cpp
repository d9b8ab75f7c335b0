// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/NetworkManagerDialUp.h"
#include "support/Scripted.h"
#include "support/TempDir.h"
#include "ui/ConnectionWindow.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A method of a mock object: name, in and out signatures, Python code.
struct MockMethod
{
    // The four strings travel in this order in both operators below, so they form a D-Bus
    // structure of signature (ssss). Reordering them in one operator alone would mix up the
    // fields.
    QString name, in, out, code;
};
// Lets QVariant hold a MockMethod. D-Bus needs the further registration made in initTestCase
// before such a value can be sent.
Q_DECLARE_METATYPE(MockMethod)

QDBusArgument& operator<<(QDBusArgument& argument, const MockMethod& method)
{
    // The structure markers group the four strings into one element. Without them they would be
    // written as separate values, and a list of methods would have the wrong signature.
    argument.beginStructure();
    argument << method.name << method.in << method.out << method.code;
    argument.endStructure();
    return argument;
}

// No test reads a MockMethod back, but qDBusRegisterMetaType needs both stream operators to
// register the type.
const QDBusArgument& operator>>(const QDBusArgument& argument, MockMethod& method)
{
    argument.beginStructure();
    argument >> method.name >> method.in >> method.out >> method.code;
    argument.endStructure();
    return argument;
}

namespace {

// An empty D-Bus array still carries the type of its elements. The typed list goes out as an empty
// a(ssss), where an empty QVariantList would go out as av.
const QVariant noMethods = QVariant::fromValue(QList<MockMethod>{});

// Serves as the bus name that calls are sent to and also as the interface name of the manager
// object at managerPath.
const QString nm = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
// The mock's control interface. Through it the tests replace methods, add objects, emit signals
// and read back the calls that were received.
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString settingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString settingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString connectionInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
// The row the window shows between asking for the names and getting them. The texts must match to
// the character, including the single ellipsis character.
const QString readingConnections = QStringLiteral("Reading connections\u2026");

// The names the service reports, or "no answer" when none comes in time.
QStringList readNames(DialUp& dialUp)
{
    // The spy is attached before the request, so a signal emitted inside readEntryNames is caught
    // too. That case gives a text of its own, because the names have to arrive later, from the
    // event loop.
    QSignalSpy read(&dialUp, &DialUp::entryNamesRead);
    dialUp.readEntryNames();
    if (!read.isEmpty())
        return {QStringLiteral("reported within the call")};
    // The wait runs the event loop for up to 10 seconds. A timeout comes back as a list with a
    // telling text, so the caller's comparison fails with a readable difference and is not taken
    // for an empty listing.
    if (!read.wait(10000))
        return {QStringLiteral("no answer")};
    return read.first().first().toStringList();
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A message bus of this test's own, with NetworkManager's mock on it when
// asked for.
class PrivateBus
{
public:
    // A daemon that does not start or prints no address leaves bus null. The constructor does not
    // fail the test itself, so a test has to check ready() before it uses the bus.
    explicit PrivateBus(bool withNetworkManager)
    {
        // With --nofork the daemon stays the direct child of m_daemon, so the destructor can end
        // it. With --print-address it writes its address to standard output, where the constructor
        // reads it.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        // The printed line ends in a newline, which must go before the text can serve as an
        // address.
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Qt hands back the existing connection when a name is used again, so the counter gives a
        // new name for each bus: test-1, test-2 and so on. A repeated name could lead to a daemon
        // that has already ended.
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("test-%1").arg(++s_connections)));
        if (withNetworkManager)
            startNetworkManager();
    }
    ~PrivateBus()
    {
        // The mock is ended before its bus, and it has no process to end when the bus was made
        // without NetworkManager.
        if (m_mock.state() != QProcess::NotRunning) {
            m_mock.terminate();
            m_mock.waitForFinished(5000);
        }
        if (bus)
            QDBusConnection::disconnectFromBus(bus->name());
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    // Tells about the bus alone. A mock that failed to register gives a warning and still leaves
    // this true.
    bool ready() const { return bus && bus->isConnected(); }

    // Blocks without running the event loop, for up to 5 seconds. An object that this process
    // exports cannot answer meanwhile, which is why the secrets test makes its calls
    // asynchronously. Errors come back as the reply message, and callers that drop the reply do
    // not notice them.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(nm, path, interface, method);
        message.setArguments(arguments);
        return bus->call(message, QDBus::Block, 5000);
    }

    // Returns the object path the mock gave the new profile. An error reply has no object path to
    // give, so the result is then an empty string.
    QString addProfile(const QString& id, const QString& type, const QVariantMap& extra = {})
    {
        // Settings are a map of sections, each a map of keys to values. This one starts with the
        // section "connection", holding the name and the type.
        NMSettings settings{{QStringLiteral("connection"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("type"), type}}}};
        // The extra values go into the section named after the type: for a bluetooth profile,
        // {"type", "dun"} becomes bluetooth.type and leaves connection.type alone. With no extras
        // that section is not made.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            settings[type].insert(it.key(), it.value());
        const QDBusMessage reply =
            call(settingsPath, settingsInterface, QStringLiteral("AddConnection"),
                 {QVariant::fromValue(settings)});
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }

    // The profile at path gives its settings only once the file release
    // exists; it writes the file asked when it is asked.
    void holdSettingsOf(const QString& path, const QString& asked, const QString& release)
    {
        // The code creates the asked file first, so the test can see that the question has
        // arrived, then looks for the release file every 10 ms. After 10 seconds it answers
        // anyway, so a test that stops early does not leave the mock waiting for good.
        const QString code =
            QStringLiteral("import os, time\n"
                           "open('%1', 'w').close()\n"
                           "deadline = time.time() + 10\n"
                           "while not os.path.exists('%2') and time.time() < deadline:\n"
                           "    time.sleep(0.01)\n"
                           "ret = self.ConnectionGetSettings(self)")
                .arg(asked, release);
        // AddMethod takes the interface, name, in signature, out signature and code. GetSettings
        // has no arguments and returns the map of maps, a{sa{sv}}.
        call(path, mockInterface, QStringLiteral("AddMethod"),
             {connectionInterface, QStringLiteral("GetSettings"), QString(),
              QStringLiteral("a{sa{sv}}"), code});
    }

    // The arguments of every call of method on the mock object at path.
    QList<QVariantList> callsOf(const QString& path, const QString& method)
    {
        const QDBusMessage reply =
            call(path, mockInterface, QStringLiteral("GetMethodCalls"), {method});
        QList<QVariantList> calls;
        // The reply is an array of structures, which has to be unpacked by hand. The const
        // matters: it selects the reading overloads of beginArray and beginStructure, while the
        // others are for writing.
        const QDBusArgument argument = reply.arguments().value(0).value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            // The time stamp comes first in the structure and must be read to get to the
            // arguments. It is then dropped.
            quint64 time = 0;
            QVariantList arguments;
            argument.beginStructure();
            argument >> time >> arguments;
            argument.endStructure();
            calls << arguments;
        }
        argument.endArray();
        return calls;
    }

    // Public so that a test can open a further connection to the same daemon, with a bus name of
    // its own.
    QString address;
    // Null until the daemon has given its address, as a QDBusConnection cannot be made without a
    // name.
    std::unique_ptr<QDBusConnection> bus;

private:
    void startNetworkManager()
    {
        // Both bus addresses point to the private daemon, so the mock registers there whichever of
        // the two it picks, and stays off the buses of the machine. The environment must be set
        // before the process starts.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        m_mock.setProcessEnvironment(environment);
        // Debian's own python3: another one earlier on the PATH may lack the module.
        m_mock.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                      QStringLiteral("--template"), QStringLiteral("networkmanager")});
        // Starting the process is not enough: its name appears on the bus later. Calls sent before
        // that would fail, so the constructor waits here for up to 10 seconds.
        const bool registered = QTest::qWaitFor(
            [this] { return bus->interface()->isServiceRegistered(nm).value(); }, 10000);
        if (!registered)
            qWarning("the NetworkManager mock did not start");
    }

    QProcess m_daemon;
    QProcess m_mock;
    // Shared by the buses of the whole run, because Qt's connection names are shared by the whole
    // process.
    static inline int s_connections = 0;
};

// The connection window alone, over the dial-up service given.
struct ConnectionFixture
{
    // The service comes from the caller and must outlive the fixture. The members are built in the
    // order of their declaration, so dialogs, shell and preview exist before services is made from
    // them, and the window comes last and goes first.
    explicit ConnectionFixture(DialUp& dialUp) : services{dialogs, shell, dialUp, preview} {}

    QListWidget* list() { return control<QListWidget>(&window, "ListBox1"); }
    // Presses Connect and takes the boxes it showed.
    QStringList pressConnect()
    {
        QTest::mouseClick(control<QPushButton>(&window, "btnDial"), Qt::LeftButton);
        return dialogs.take();
    }

    ScriptedDialogs dialogs;
    RecordingShell shell;
    PreviewModule preview{QString()};
    Services services;
    ConnectionWindow window{services};
};

// What pressing Connect shows while no row is current. An empty list from pressConnect means that
// the press was accepted without a box.
const QStringList selectionNeeded{QStringLiteral("message: You must select a connection")};

} // namespace

class NetworkManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the tests. The types must be registered before the first value of them is sent,
    // and the list of methods needs its own registration besides that of its element.
    void initTestCase()
    {
        qDBusRegisterMetaType<QVariantMap>();
        qDBusRegisterMetaType<NMSettings>();
        qDBusRegisterMetaType<MockMethod>();
        qDBusRegisterMetaType<QList<MockMethod>>();
    }

    // Nine profiles go in and five come out, in the order they were added. Dropped are the wired
    // one, the Wi-Fi one, the one without a name and the bluetooth one of type panu.
    void listsOnlyProfilesDialledOnDemand()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        QVERIFY(NetworkManagerDialUp::available(*bus.bus));
        bus.addProfile("Wired", "802-3-ethernet");
        bus.addProfile("Office VPN", "vpn");
        bus.addProfile("Home Wi-Fi", "802-11-wireless");
        bus.addProfile("Provider DSL", "pppoe");
        // A gsm profile like "Mobile" further down, so the empty name alone is what keeps it out.
        bus.addProfile("", "gsm");
        bus.addProfile("Phone", "bluetooth", {{"type", "dun"}});
        bus.addProfile("Headset net", "bluetooth", {{"type", "panu"}});
        bus.addProfile("Tunnel", "wireguard");
        bus.addProfile("Mobile", "gsm");
        NetworkManagerDialUp dialUp(*bus.bus);
        const QStringList onDemand{"Office VPN", "Provider DSL", "Phone", "Tunnel", "Mobile"};
        QCOMPARE(readNames(dialUp), onDemand);
        // A second reading must give the same five names, not ten: the entries are replaced, not
        // added to.
        QCOMPARE(readNames(dialUp), onDemand);
    }

    void listsAtMostTwenty()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        // Five more than the list takes. The checks on the first and last names show that the cap
        // keeps Dial 1 to Dial 20 and drops the later ones.
        for (int i = 1; i <= 25; ++i)
            bus.addProfile(QString("Dial %1").arg(i), "pppoe");
        NetworkManagerDialUp dialUp(*bus.bus);
        const QStringList names = readNames(dialUp);
        QCOMPARE(names.size(), 20);
        QCOMPARE(names.first(), QString("Dial 1"));
        QCOMPARE(names.last(), QString("Dial 20"));
    }

    void absentServiceListsNothing()
    {
        PrivateBus bus(false);
        QVERIFY(bus.ready());
        QVERIFY(!NetworkManagerDialUp::available(*bus.bus));
        NetworkManagerDialUp dialUp(*bus.bus);
        // readNames gives an empty list only when a signal with no names arrived after the call,
        // so this tells an answer of nothing from no answer.
        QCOMPARE(readNames(dialUp), QStringList());
        QSignalSpy connected(&dialUp, &DialUp::connected);
        dialUp.dial("Anything", " ", "");
        QCOMPARE(connected.count(), 0);
        QVERIFY(dialUp.activeConnection().isEmpty());
    }

    void windowListFillsWhenTheProfilesArriveLate()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        QStringList expected;
        QString firstListed, lastListed;
        // Makes 30 profiles, with a Wi-Fi one ahead of every fourth dial-up one, so rows and
        // profiles do not line up. Dial 20 is in row 19 but was the 25th added. Taking the 20th
        // profile as it stands would dial Dial 16 instead.
        for (int i = 1; i <= 24; ++i) {
            if (i % 4 == 0)
                bus.addProfile(QString("Wi-Fi %1").arg(i), "802-11-wireless");
            const QString name = QString("Dial %1").arg(i);
            const QString path = bus.addProfile(name, "pppoe");
            if (firstListed.isEmpty())
                firstListed = path;
            if (expected.size() < 20) {
                expected << name;
                lastListed = path;
            }
        }
        TempDir dir;
        // Must come before the dial-up service and the window are made, so that their first
        // reading already runs into the held profile.
        bus.holdSettingsOf(firstListed, dir.file("asked"), dir.file("release"));

        NetworkManagerDialUp dialUp(*bus.bus);
        ConnectionFixture connection(dialUp);
        // The window stands while the service has been asked and has not answered.
        QTRY_VERIFY(QFile::exists(dir.file("asked")));
        QCOMPARE(itemTexts(connection.list()), QStringList{readingConnections});
        connection.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&connection.window));
        // A click and a key press on the placeholder must not make it a choice, so Connect still
        // asks for one. The click goes to the viewport, which is the widget that takes the mouse
        // in an item view.
        QTest::mouseClick(connection.list()->viewport(), Qt::LeftButton, {},
                          connection.list()->visualItemRect(connection.list()->item(0)).center());
        QTest::keyClick(connection.list(), Qt::Key_Down);
        QCOMPARE(connection.pressConnect(), selectionNeeded);

        // The file only has to exist. The mock finds it at its next look, answers GetSettings, and
        // the listing goes on.
        writeBytes(dir.file("release"), {});
        QTRY_COMPARE(itemTexts(connection.list()), expected);
        // Filling the list selects nothing, so the user has to choose before Connect does
        // anything.
        QCOMPARE(connection.list()->currentRow(), -1);
        QCOMPARE(connection.pressConnect(), selectionNeeded);
        connection.list()->setCurrentRow(19);
        QCOMPARE(connection.pressConnect(), QStringList());
        // Connect returns before the call has reached the mock, so the count is polled. The first
        // argument of the call is the profile's path, checked next against that of Dial 20.
        QTRY_COMPARE(bus.callsOf(managerPath, "ActivateConnection").size(), 1);
        QCOMPARE(bus.callsOf(managerPath, "ActivateConnection")
                     .first()
                     .value(0)
                     .value<QDBusObjectPath>()
                     .path(),
                 lastListed);
    }

    void windowListEndsEmptyWhenNothingIsListed_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("no dial-up service") << "none";
        QTest::newRow("NetworkManager absent") << "absent";
        QTest::newRow("the listing fails") << "failing";
    }

    void windowListEndsEmptyWhenNothingIsListed()
    {
        QFETCH(QString, service);
        // The mock runs for the failing case alone. The other two have a bare bus, where nothing
        // answers to NetworkManager's name.
        PrivateBus bus(service == "failing");
        QVERIFY(bus.ready());
        if (service == "failing") {
            // With a profile there to be listed, an empty list can come from the failure but not
            // from a lack of profiles.
            bus.addProfile("Provider DSL", "pppoe");
            bus.call(settingsPath, mockInterface, "AddMethod",
                     {settingsInterface, "ListConnections", "", "ao",
                      "raise dbus.exceptions.DBusException('no', "
                      "name='org.freedesktop.NetworkManager.Settings.PermissionDenied')"});
        }
        // Declared before the window that uses it, so it is destroyed after that window.
        std::unique_ptr<DialUp> dialUp;
        if (service == "none")
            dialUp = std::make_unique<NoDialUp>();
        else
            dialUp = std::make_unique<NetworkManagerDialUp>(*bus.bus);
        ConnectionFixture connection(*dialUp);
        // The placeholder stands at first even without a dial-up service, because there too the
        // empty answer comes through the event loop.
        QCOMPARE(itemTexts(connection.list()), QStringList{readingConnections});
        QTRY_COMPARE(connection.list()->count(), 0);
        QCOMPARE(connection.pressConnect(), selectionNeeded);
    }

    void connectedWhenTheActivationIsActivated()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        const QString profile = bus.addProfile("Office VPN", "vpn");
        const QString active = "/org/freedesktop/NetworkManager/ActiveConnection/Q";
        // The activation starts in state 1, which must not count as connected. The unsigned
        // literal makes the property a D-Bus uint32.
        bus.call(managerPath, mockInterface, "AddObject",
                 {active, activeInterface,
                  QVariant::fromValue(QVariantMap{{"State", QVariant::fromValue(1u)}}), noMethods});
        // The replacement returns the object added above and changes no state, so the test itself
        // decides when the activation moves on.
        bus.call(managerPath, mockInterface, "AddMethod",
                 {nm, "ActivateConnection", "ooo", "o",
                  QString("ret = dbus.ObjectPath('%1')").arg(active)});

        auto dialUp = std::make_unique<NetworkManagerDialUp>(*bus.bus);
        QCOMPARE(readNames(*dialUp), QStringList{"Office VPN"});
        QSignalSpy connected(dialUp.get(), &DialUp::connected);
        dialUp->dial("Office VPN", " ", "pw");
        // The path is known as soon as the activation call is answered. The signal must still be
        // missing then, since the state is still 1.
        QTRY_COMPARE(dialUp->activeConnection(), active);
        QCOMPARE(connected.count(), 0);

        // Announces state 2 with reason 0. The two values are wrapped as one list, because
        // EmitSignal takes the signal's arguments as a single array.
        bus.call(
            active, mockInterface, "EmitSignal",
            {activeInterface, "StateChanged", "uu",
             QVariant::fromValue(QVariantList{QVariant::fromValue(2u), QVariant::fromValue(0u)})});
        QTRY_COMPARE(connected.count(), 1);
        const QList<QVariantList> activations = bus.callsOf(managerPath, "ActivateConnection");
        QCOMPARE(activations.size(), 1);
        QCOMPARE(activations.first().value(0).value<QDBusObjectPath>().path(), profile);

        // Destroying the service hangs up. The calls are then read without polling, so the
        // destructor must have sent the request before it returned.
        dialUp.reset();
        const QList<QVariantList> deactivations = bus.callsOf(managerPath, "DeactivateConnection");
        QCOMPARE(deactivations.size(), 1);
        QCOMPARE(deactivations.first().value(0).value<QDBusObjectPath>().path(), active);
    }

    void secondDialHangsUpTheFirst()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        bus.addProfile("Provider DSL", "pppoe");
        NetworkManagerDialUp dialUp(*bus.bus);
        readNames(dialUp);
        QSignalSpy connected(&dialUp, &DialUp::connected);
        dialUp.dial("Provider DSL", " ", "one");
        QTRY_COMPARE(connected.count(), 1);
        // Kept before the second dial replaces it. The one deactivation recorded at the end must
        // name this path, not that of the second connection.
        const QString first = dialUp.activeConnection();
        dialUp.dial("Provider DSL", " ", "two");
        QTRY_COMPARE(connected.count(), 2);
        const QList<QVariantList> deactivations = bus.callsOf(managerPath, "DeactivateConnection");
        QCOMPARE(deactivations.size(), 1);
        QCOMPARE(deactivations.first().value(0).value<QDBusObjectPath>().path(), first);
    }

    void hangsUpADialStillBeingSetUpAtTheEndWithinTheBound()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        bus.addProfile("Provider DSL", "pppoe");
        // The service takes its time to answer the activation, and more to hang up.
        bus.call(
            managerPath, mockInterface, "AddMethod",
            {nm, "ActivateConnection", "ooo", "o",
             "import time; time.sleep(1.0); "
             "ret = dbus.ObjectPath('/org/freedesktop/NetworkManager/ActiveConnection/Slow')"});
        bus.call(managerPath, mockInterface, "AddMethod",
                 {nm, "DeactivateConnection", "o", "", "import time; time.sleep(4)"});
        QElapsedTimer ending;
        {
            // The service is destroyed right after dialling, while the mock still sleeps over the
            // activation. The clock starts on the last line of the block, so it times the
            // destructor alone.
            NetworkManagerDialUp dialUp(*bus.bus);
            readNames(dialUp);
            dialUp.dial("Provider DSL", " ", "pw");
            ending.start();
        }
        // The path to hang up is known only after the activation's 1 second, so that has to be
        // waited for. Waiting for the 4 seconds of the hang-up as well would make 5, past the
        // bound of 3.5.
        QVERIFY2(ending.elapsed() < 3500, qPrintable(QString::number(ending.elapsed())));
        // The mock may still be asleep in DeactivateConnection here. Its 4 seconds are shorter
        // than the 5 that call() waits, so this question still gets its answer.
        const QList<QVariantList> deactivations = bus.callsOf(managerPath, "DeactivateConnection");
        QCOMPARE(deactivations.size(), 1);
        QCOMPARE(deactivations.first().value(0).value<QDBusObjectPath>().path(),
                 QString("/org/freedesktop/NetworkManager/ActiveConnection/Slow"));
    }

    void secretsGoOnlyToNetworkManagerAndOnlyOnce()
    {
        PrivateBus bus(true);
        QVERIFY(bus.ready());
        const QString agentManager = "/org/freedesktop/NetworkManager/AgentManager";
        const QString agentManagerInterface = "org.freedesktop.NetworkManager.AgentManager";
        bus.call(
            managerPath, mockInterface, "AddObject",
            {agentManager, agentManagerInterface, QVariant::fromValue(QVariantMap{}), noMethods});
        bus.call(agentManager, mockInterface, "AddMethod",
                 {agentManagerInterface, "Register", "s", "", ""});
        bus.call(agentManager, mockInterface, "AddMethod",
                 {agentManagerInterface, "Unregister", "", "", ""});
        // NetworkManager itself asks the agent, as it does during an activation.
        bus.call(managerPath, mockInterface, "AddMethod",
                 {nm, "AskAgent", "sos", "s",
                  "agent = self.connection.get_object(args[0], "
                  "'/org/freedesktop/NetworkManager/SecretAgent')\n"
                  "try:\n"
                  "    s = agent.GetSecrets(dbus.Dictionary({}, signature='sa{sv}'), "
                  "dbus.ObjectPath(args[1]), args[2], dbus.Array([], signature='s'), "
                  "dbus.UInt32(0), dbus_interface='org.freedesktop.NetworkManager.SecretAgent', "
                  "timeout=5)\n"
                  "    v = s[args[2]]\n"
                  "    ret = 'password:' + str(v['secrets']['password'] if 'secrets' in v "
                  "else v['password'])\n"
                  "except dbus.exceptions.DBusException as e:\n"
                  "    ret = 'error:' + e.get_dbus_name()\n"});
        const QString vpn = bus.addProfile("Office VPN", "vpn");
        const QString dsl = bus.addProfile("Provider DSL", "pppoe");
        // A second client with its own unique name on the bus, which does not own NetworkManager's
        // name.
        QDBusConnection intruder =
            QDBusConnection::connectToBus(bus.address, QStringLiteral("intruder"));
        QVERIFY(intruder.isConnected());

        NetworkManagerDialUp dialUp(*bus.bus);
        // Registration with the agent manager happens while the event loop runs, so it is polled
        // for and not expected at once.
        QTRY_COMPARE(bus.callsOf(agentManager, "Register").size(), 1);
        QCOMPARE(bus.callsOf(agentManager, "Register").first().value(0).toString(),
                 QString("org.quarnel.dialup"));
        readNames(dialUp);
        // The agent is reached by the unique name of the connection that dialUp was given.
        const QString agent = bus.bus->baseService();
        // Calls wait in the event loop: the agent answers from it.
        const auto answered = [](QDBusConnection& from, const QDBusMessage& message) {
            // The limits are staggered: the mock gives the agent 5 seconds, this call takes up to
            // 8 and the wait 9. The innermost one runs out first, so the error that comes back is
            // the one nearest the cause.
            QDBusPendingCall pending = from.asyncCall(message, 8000);
            if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 9000))
                qWarning("no answer in time");
            return pending.reply();
        };
        // The question is sent over the second connection, but the mock carries it out, so the
        // agent sees NetworkManager's connection as the caller. The answer is "password:" or
        // "error:" with the details behind it.
        const auto fromManager = [&](const QString& profile, const QString& setting) {
            QDBusMessage ask = QDBusMessage::createMethodCall(nm, managerPath, nm, "AskAgent");
            ask << agent << QVariant::fromValue(QDBusObjectPath(profile)) << setting;
            return answered(intruder, ask).arguments().value(0).toString();
        };
        // Puts the same question straight to the agent. A reply that is not an error becomes a
        // fixed text, so a failed comparison tells what happened.
        const auto fromIntruder = [&](const QString& profile, const QString& setting) {
            QDBusMessage ask = QDBusMessage::createMethodCall(
                agent, NetworkManagerSecretAgent::objectPath,
                "org.freedesktop.NetworkManager.SecretAgent", "GetSecrets");
            ask << QVariant::fromValue(NMSettings{})
                << QVariant::fromValue(QDBusObjectPath(profile)) << setting << QStringList{} << 0u;
            const QDBusMessage reply = answered(intruder, ask);
            return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName()
                                                              : QString("secrets handed out");
        };
        const QString denied = "org.freedesktop.DBus.Error.AccessDenied";
        const QString none = "error:org.freedesktop.NetworkManager.SecretAgent.NoSecrets";

        QCOMPARE(fromIntruder(vpn, "vpn"), denied);
        QCOMPARE(fromManager(vpn, "vpn"), none);

        dialUp.dial("Office VPN", " ", "s3cret");
        // Neither this refused question nor the one for another profile uses up the password,
        // which is still given out two lines below. Once given, it is gone.
        QCOMPARE(fromIntruder(vpn, "vpn"), denied);
        QCOMPARE(fromManager(dsl, "pppoe"), none);
        QCOMPARE(fromManager(vpn, "vpn"), QString("password:s3cret"));
        QCOMPARE(fromManager(vpn, "vpn"), none);
        QCOMPARE(fromIntruder(vpn, "vpn"), denied);

        dialUp.dial("Provider DSL", " ", "two");
        QCOMPARE(fromIntruder(dsl, "pppoe"), denied);
        QCOMPARE(fromManager(dsl, "pppoe"), QString("password:two"));

        // A dial that fails leaves nothing to hand out.
        bus.call(managerPath, mockInterface, "AddMethod",
                 {nm, "ActivateConnection", "ooo", "o",
                  "raise dbus.exceptions.DBusException('no', "
                  "name='org.freedesktop.NetworkManager.UnknownConnection')"});
        // The mock's record also holds the earlier dials, so the new call is recognised by the
        // count going up by one.
        const qsizetype before = bus.callsOf(managerPath, "ActivateConnection").size();
        dialUp.dial("Office VPN", " ", "three");
        QTRY_COMPARE(bus.callsOf(managerPath, "ActivateConnection").size(), before + 1);
        // The recorded call shows that the mock was asked, not that its error has come back. The
        // pause lets the service handle that error before the agent is asked.
        QTest::qWait(200);
        QCOMPARE(fromManager(vpn, "vpn"), none);
        QCOMPARE(fromIntruder(vpn, "vpn"), denied);
    }

    void secretsReplyByKindOfSetting()
    {
        const auto pppoe = NetworkManagerSecretAgent::secretsFor("pppoe", "pw");
        QVERIFY(pppoe);
        QCOMPARE(pppoe->value("pppoe").value("password").toString(), QString("pw"));
        // The reply holds the requested setting and no other section.
        QCOMPARE(pppoe->size(), 1);
        QCOMPARE(NetworkManagerSecretAgent::secretsFor("gsm", "pw")->value("gsm").value("password"),
                 QVariant("pw"));
        const auto vpn = NetworkManagerSecretAgent::secretsFor("vpn", "pw");
        using Strings = QMap<QString, QString>;
        // The alias keeps the comma of the template arguments out of QCOMPARE, which would split
        // on it. For a VPN the password sits one level deeper, in a map of strings under
        // "secrets".
        const Strings expected{{"password", "pw"}};
        QCOMPARE(vpn->value("vpn").value("secrets").value<Strings>(), expected);
        QVERIFY(!NetworkManagerSecretAgent::secretsFor("802-11-wireless-security", "pw"));
        // A wireguard profile is listed for dialling, yet a typed password has no place in its
        // settings, so there is no reply for it.
        QVERIFY(!NetworkManagerSecretAgent::secretsFor("wireguard", "pw"));
    }
};

QUARNEL_WIDGET_TEST_MAIN(NetworkManagerTest)
#include "test_networkmanager.moc"
