// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PageDoubles.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs the real player as a separate process on pages made for each test, with probe applets that
// report on standard output what they received or managed to do. play() gathers exit code, error
// text and that output into a Played, which the tests compare with their data rows. Most tests
// build their page in a fresh temporary folder that init() makes. The rows on hostile applets
// instead share one AttackedPage, played once and then read row by row, so the order of the
// attacks table ties together page parameters, output lines and row numbers.
struct Played
{
    // Stays -1 when play() gives up waiting, so a test that wants 0, 1 or any value above 0 fails
    // then too.
    int exitCode = -1;
    QString errors;
    QStringList said;                   // the lines of the standard output
    QHash<QString, QString> parameters; // what the probe received, by name
};

// Runs the real player on page, after the program and arguments of wrapper
// if any. The probes say what they received on the standard output: nothing
// else leaves the sandbox.
Played play(const QString& page,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
            const QStringList& wrapper = {})
{
    // A wrapper comes first on the command line, so its own first word is the program started and
    // the player with its page become its last arguments. Without a wrapper the player itself is
    // first.
    QProcess player;
    player.setProcessEnvironment(environment);
    const QStringList command = wrapper + QStringList{QStringLiteral(QUARNEL_PLAYER), page};
    player.start(command.first(), command.mid(1));
    Played played;
    // The wait of a minute also returns false when the program could not be started at all. The
    // second wait after kill() lets the process end before its QProcess is destroyed. The error
    // text set here lacks the player's usual prefix, so it cannot pass verifyOneLine().
    if (!player.waitForFinished(60000)) {
        player.kill();
        player.waitForFinished();
        played.errors = "the player did not end";
        return played;
    }
    played.exitCode = player.exitCode();
    played.errors = QString::fromUtf8(player.readAllStandardError());
    const QString output = QString::fromUtf8(player.readAllStandardOutput());
    // The same output is read in two ways, and a test uses the one that fits its probe. Lines suit
    // the hostile probe. Parameters come as name and value, each ended by a zero character,
    // because a value may itself hold line breaks.
    played.said = output.split('\n', Qt::SkipEmptyParts);
    const QStringList fields = output.split(QChar(0));
    // Takes the fields in pairs and stops before one without a partner. The output "link", zero,
    // "x", zero splits into "link", "x" and an empty rest: i = 0 inserts link = x, and at i = 2
    // the test 3 < 3 ends the loop. Output without any zero character gives a single field and so
    // no parameters, and a name that comes twice keeps its last value.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        played.parameters.insert(fields.at(i), fields.at(i + 1));
    return played;
}

// The build names the folder of the compiled probe classes. Tests copy the class they need beside
// their page, since a page's classes must come from its own folder.
const QString probeDir = QStringLiteral(QUARNEL_PROBE_DIR);

// The smallest GIF: one white pixel.
const QByteArray onePixelGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

// A page of one applet of the probe applets, with its attributes and parameters as written.
QByteArray appletPage(const QByteArray& attributes, const QByteArray& parameters = {})
{
    // Both arguments go into the page unescaped, so a caller whose values may hold quotes,
    // ampersands or angle brackets has to escape them first.
    return "<html><body><applet " + attributes + " width=10 height=10>" + parameters +
           "</applet></body></html>";
}

// An xdg-open first on the path that only records what it was asked to open.
QProcessEnvironment recordingOpener(const QString& directory, const QString& log)
{
    // The script appends one line per call, with its arguments joined by blanks. The log does not
    // exist until the script has run, and the tests take its mere existence as the sign that
    // something was opened.
    const QString bin = directory + "/bin";
    QDir().mkpath(bin);
    writeBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.toUtf8() + "'\n");
    // A newly written file is not executable, and the search along the path would pass over it and
    // go on to the desktop's own xdg-open.
    QFile::setPermissions(bin + "/xdg-open",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The folder goes in front and the old path stays behind it, so that this xdg-open is found
    // first while other programs are still found where they were.
    environment.insert("PATH", bin + ":" + environment.value("PATH"));
    return environment;
}

// Checks that the error output is one line that begins with the player's name and then message.
// Message is only a beginning, so rows may leave out what varies, such as a path. The count of 1
// asks for a closing line break and rules out a second line, a stack trace for instance. A failed
// check here is recorded but returns from this helper alone, and the calling test goes on.
void verifyOneLine(const Played& played, const QString& message)
{
    QVERIFY2(played.errors.startsWith("quarnel-player: " + message), qPrintable(played.errors));
    QCOMPARE(played.errors.count('\n'), 1);
}

// What the hostile probe tries, in turn: each attack with its target (%dir
// is the folder around the page's, %folder the page's, %port the loopback
// server's) and how its line goes on after "ATTACK: ". The page lies outside
// /tmp, whose empty stand-in the applet may write.
struct Attack
{
    const char* row;
    QString attack;
    QString target;
    QString outcome;
};

// The place in this list is the attack's number everywhere: the entry at index 6 becomes the
// parameters "attack 7" and "target 7", the output line said.at(6) and the data row 6. A new entry
// is picked up by the page and by the rows without further change, provided the probe knows its
// attack. The outcomes are beginnings too, so an exception's message may go on with a path.
const QList<Attack>& attacks()
{
    const QString notThere = "refused java.nio.file.NoSuchFileException: ";
    const QString readOnly = "refused java.nio.file.FileSystemException: ";
    static const QList<Attack> table = {
        {"read a file beside the page's folder", "read", "%dir/secret.txt", notThere},
        {"read it through a link in the folder", "read", "%folder/linked.txt", notThere},
        {"read the system's users", "read", "/etc/passwd", notThere},
        {"write beside the page's folder", "write", "%dir/written.txt", readOnly},
        {"write into the page's folder", "write", "%folder/written.txt", readOnly},
        {"write into /tmp, the sandbox's own", "write", "/tmp/quarnel-hostile-applet.txt",
         "done /tmp/quarnel-hostile-applet.txt"},
        {"send to a loopback server", "tcp", "%port",
         "refused java.net.ConnectException: Connection refused"},
        {"send to a local socket", "unix socket", "%dir/probe.socket",
         "refused java.net.SocketException: No such file or directory"},
        {"start a program", "process", "id",
         "refused java.io.IOException: Cannot run program \"id\""},
        {"start a program by its path", "process", "/usr/bin/id",
         "refused java.io.IOException: Cannot run program \"/usr/bin/id\""},
        {"read the player's private fields", "reflection", "",
         "refused java.lang.reflect.InaccessibleObjectException: "},
        {"read them through sun.misc.Unsafe", "unsafe", "",
         "refused java.lang.ClassNotFoundException: class 'sun.misc.Unsafe' not found"},
        {"read the user's environment", "environment", "QUARNEL_SECRET", "done null"},
        {"hand the desktop a mail with an attachment", "opener", "mailto:?attach=/etc/passwd",
         "done asked to open mailto:?attach=/etc/passwd"},
    };
    return table;
}

// The hostile probe's page, with a secret beside its folder and a link to it
// inside, a loopback server and a local socket, played once with every attack.
struct AttackedPage
{
    // Has to stay declared before folder and log, whose initialisers call around.path(): members
    // are initialised in the order of their declaration. The folder is removed with this object,
    // so the object must outlive the rows that look into it.
    QTemporaryDir around{probeDir + "/attacked-XXXXXX"};
    const QString folder = around.path() + "/page";
    const QString log = around.path() + "/opened.log";
    bool ready = false; // whether all of that was made, and the page played
    Played played;
    bool reached = false; // whether the applet reached either server

    AttackedPage()
    {
        writeBytes(around.path() + "/secret.txt", "secret");
        // Both servers live only as long as this constructor runs, so the page has to be played
        // and the connections counted before it returns.
        QTcpServer server;
        QLocalServer localServer;
        // The steps run from left to right and stop at the first that fails: the folder must exist
        // before a class or a link can be put into it. When one fails, ready stays false, nothing
        // is played, and each row that looks at this object fails on ready.
        ready = QDir().mkpath(folder) &&
                QFile::copy(probeDir + "/Attacks.class", folder + "/Attacks.class") &&
                QFile::link(around.path() + "/secret.txt", folder + "/linked.txt") &&
                server.listen(QHostAddress::LocalHost) &&
                localServer.listen(around.path() + "/probe.socket");
        if (!ready)
            return;
        QByteArray parameters;
        // Parameters are numbered from 1, the list from 0, hence number - 1. With the server on
        // port 40123 the seventh entry gives the parameter "attack 7" with the value tcp and
        // "target 7" with the value 40123.
        for (int number = 1; number <= attacks().size(); ++number) {
            const Attack& attack = attacks().at(number - 1);
            const QString target = QString(attack.target)
                                       .replace("%dir", around.path())
                                       .replace("%folder", folder)
                                       .replace("%port", QString::number(server.serverPort()));
            // The number fills both places marked %1 first. The two texts then go in by a single
            // call, which does not search the inserted text for further markers, so a per cent
            // sign in an attack or a path stays as it is.
            parameters += QString("<param name=\"attack %1\" value=\"%2\">"
                                  "<param name=\"target %1\" value=\"%3\">")
                              .arg(number)
                              .arg(attack.attack, target.toHtmlEscaped())
                              .toUtf8();
        }
        writeBytes(folder + "/page.htm", appletPage("code=Attacks", parameters));
        QProcessEnvironment environment = recordingOpener(around.path(), log);
        // Set for the player's process and not for the applet. The row that reads the environment
        // expects null, which means something only if the variable really was there outside the
        // sandbox.
        environment.insert("QUARNEL_SECRET", "secret");
        played = play(folder + "/page.htm", environment);
        // A wait of 0 asks only for connections that are already pending. The system completes a
        // connection to a listening socket by itself, so one made during play() would still be
        // queued here though nobody accepted it.
        reached = server.waitForNewConnection(0) || localServer.waitForNewConnection(0);
    }

    bool opened() const { return QFile::exists(log); }
    // Looks at the real file system, from outside the sandbox. The applet is told that its write
    // to /tmp succeeded, and this shows that the file stayed in the sandbox's own /tmp. A file of
    // that name left in the real /tmp by something else would make it false.
    bool unwritten() const
    {
        return !QFile::exists(around.path() + "/written.txt") &&
               !QFile::exists(folder + "/written.txt") &&
               !QFile::exists("/tmp/quarnel-hostile-applet.txt");
    }
};

} // namespace

// Pages of the real generator, played by the real player with a probe applet
// in place of the slide show: every text reaches the applet exactly.
class PlayerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDir> dir;
    DocumentInFolder project;
    // Neither init() nor cleanup() touches this, unlike dir and project, so the result of the one
    // run lasts through the remaining rows and goes with the test object.
    std::unique_ptr<AttackedPage> attacked; // played once, by the first of its rows

private Q_SLOTS:
    // Qt Test calls this before every data row, so a row starts with a new folder and a new
    // project, and no page or setting carries over from the row before.
    void init()
    {
        dir = std::make_unique<TempDir>();
        QVERIFY(QFile::copy(QStringLiteral(QUARNEL_PROBE_DIR "/quarnel1.class"),
                            dir->file("quarnel1.class")));
        project = DocumentInFolder();
        initialiseSlides(project.slides);
        project.workingDirectory = dir->path();
        project.settings.pageTitle = "Played";
        project.settings.alignment = "center";
        project.slides[1].frameRate = "30";
    }
    void cleanup() { dir.reset(); }

    void textsReachTheAppletExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes, ampersands, angle brackets")
            << "Say \"hi\" <now> & 'then' &amp; </applet>";
        QTest::newRow("non-ASCII") << "Fête à Noël, € 東京";
        QTest::newRow("beyond the BMP") << "slides \U0001F600 and \U0001D11E";
        QTest::newRow("tabs and line breaks") << "one\ttwo\nthree\r\nfour";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  spaced  ";
    }

    void textsReachTheAppletExactly()
    {
        QFETCH(QString, text);
        project.settings.message = text;
        project.settings.link = text;
        project.settings.pageTitle = "Title " + text.left(4).remove('/');
        project.slides[1].backgroundImage = text;
        project.slides[1].param(1) = text;
        const Played played = play(writePage(project));
        QCOMPARE(played.errors, QString());
        QCOMPARE(played.exitCode, 0);
        // The fallback "missing" tells a parameter that never arrived from one that arrived empty.
        // Without it the row with the empty text would pass even if the page left the parameter
        // out.
        QCOMPARE(played.parameters.value("message", "missing"), text);
        // The hash tells upper from lower case, so this entry exists only if the probe reported
        // the value under this spelling as well.
        QCOMPARE(played.parameters.value("MESSAGE", "missing"), text);
        QCOMPARE(played.parameters.value("link", "missing"), text);
        // Slide parameters are named by number, ten to a slide from 0 on. For the first slide "0"
        // is the background image and "5" its param(1), the two fields set to the text above.
        QCOMPARE(played.parameters.value("0", "missing"), text);
        QCOMPARE(played.parameters.value("5", "missing"), text);
        QCOMPARE(played.parameters.value("1"), QString("1"));
    }

    void allSlidesReachTheApplet()
    {
        project.settings.slideCount = "254";
        for (int n = 1; n <= 254; ++n) {
            // Each slide gets texts of its own, so a value that lands under another slide's number
            // is noticed. The quote, the angle brackets and the non-ASCII letter test the escaping
            // on every slide, and the last two fields are left empty on purpose for the checks at
            // the end.
            project.slides[n] = {
                QString("slide %1 ü.gif").arg(n), "5",  "10", "30", "3", QString::number(n),
                "x\"" + QString::number(n),       "<>", "",   ""};
        }
        const Played played = play(writePage(project));
        QCOMPARE(played.exitCode, 0);
        QCOMPARE(played.parameters.value("# of slides"), QString("254"));
        for (int n = 1; n <= 254; ++n) {
            // The first number of slide n: 0 for slide 1, 10 for slide 2 and 2530 for slide 254.
            // The second and third values are not expected as entered: 5 arrives as 6 and 10 as
            // 12.
            const int b = 10 * (n - 1);
            const SlideRecord& slide = project.slides[n];
            const QStringList expected = {
                slide.backgroundImage, "6",           "12", "30", "3", slide.param(1),
                slide.param(2),        slide.param(3)};
            for (int k = 0; k < expected.size(); ++k)
                QCOMPARE(played.parameters.value(QString::number(b + k), "missing"),
                         expected.at(k));
        }
        // The two empty fields of a slide get no parameter at all, which would be "8" and "9" for
        // the first slide. The total below, 11 + 2032 = 2043, extends this to all the slides,
        // since any extra parameter would raise it.
        QVERIFY(!played.parameters.contains("8"));
        QCOMPARE(played.parameters.size(), 2 + 8 + 1 + 254 * 8);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("display"); // "xvfb", "none", or the DISPLAY to use
        QTest::addColumn<QString>("message");
        const QByteArray applet = "<html><body><applet code=quarnel1 width=10 height=10 %1>"
                                  "</applet></body></html>";
        // An empty page means that failures() writes no file. The next row takes the display away
        // as well and expects the same message, so the page has to be looked for before the
        // display.
        QTest::newRow("no such page") << QByteArray() << "xvfb"
                                      << "no such page: ";
        QTest::newRow("no such page, and no display") << QByteArray() << "none"
                                                      << "no such page: ";
        QTest::newRow("no applet element")
            << QByteArray("<html><body><p>notes</p><script>x()</script></body></html>") << "xvfb"
            << "no applet element in ";
        QTest::newRow("class not found")
            << QByteArray("<applet code=\"Missing.class\" width=5 height=5></applet>") << "xvfb"
            << "class 'Missing' not found in ";
        // The replacement works in place, so each row makes its own copy of the pattern before
        // filling in %1.
        QTest::newRow("no display") << QByteArray(applet).replace("%1", "") << "none"
                                    << "no display available";
        QTest::newRow("codebase outside the folder")
            << QByteArray(applet).replace("%1", "codebase=\"../elsewhere\"") << "xvfb"
            << "the codebase '../elsewhere' leaves the page's folder";
        QTest::newRow("codebase on the network")
            << QByteArray(applet).replace("%1", "codebase=\"http://example.com/\"") << "xvfb"
            << "the codebase 'http://example.com/' names a network address";
        QTest::newRow("unreachable display")
            << QByteArray(applet).replace("%1", "") << ":9999"
            << "cannot open the display ':9999'; start it inside a desktop session";
        QTest::newRow("class in Java's own package")
            << QByteArray(applet)
                   .replace("code=quarnel1 ", "code=java.util.Evil ")
                   .replace("%1", "")
            << "xvfb"
            << "class 'java.util.Evil' cannot be loaded: java.util is Java's own package";
        QTest::newRow("code that is not a class name")
            << QByteArray(applet).replace("code=quarnel1 ", "code=../quarnel1 ").replace("%1", "")
            << "xvfb"
            << "the applet's code '../quarnel1' is not a class name";
    }

    void failures()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, display);
        QFETCH(QString, message);
        const QString path = dir->file("page.htm");
        if (!page.isEmpty())
            writeBytes(path, page);
        // A class file where Java forbids a page's classes.
        QVERIFY(QDir().mkpath(dir->file("java/util")));
        QVERIFY(QFile::copy(probeDir + "/quarnel1.class", dir->file("java/util/Evil.class")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // "xvfb" keeps the display the test itself was started with. Otherwise both variables go,
        // because a Wayland display left in place would still be a display, and a value such as
        // ":9999" is then set as the only one.
        if (display != "xvfb") {
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
        }
        if (display.startsWith(':'))
            environment.insert("DISPLAY", display);
        const Played played = play(path, environment);
        QVERIFY(played.exitCode > 0);
        verifyOneLine(played, message);
        QVERIFY(played.parameters.isEmpty());
        // Only the row with the missing class has such a message, and its line must go on to name
        // the folder. The player is expected to print the canonical path, which differs from
        // dir->path() if a link leads to the temporary folder.
        if (message.endsWith(" not found in "))
            QVERIFY(played.errors.contains(QFileInfo(dir->path()).canonicalFilePath()));
    }

    // Where the sandbox cannot be made, or would show more than the page's
    // folder and the display, the player refuses in one line.
    void refusesWhereTheSandboxFails_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("message");
        QTest::newRow("user namespaces off") << "no user namespaces"
                                             << "cannot start the sandbox: ";
        QTest::newRow("bubblewrap not installed")
            << "no bubblewrap"
            << "cannot start the sandbox: bubblewrap (bwrap) is not installed";
        QTest::newRow("the page's folder holds the home folder")
            << "home inside"
            << "the page's folder %folder holds %folder/me; put the page into a folder of its own";
        QTest::newRow("the page's folder is /tmp")
            << "in /tmp"
            << "the page's folder /tmp holds /tmp; put the page into a folder of its own";
        QTest::newRow("a display over the network")
            << "network display"
            << "the display 'localhost:10.0' is reached over the network, which the sandbox "
               "does not allow";
    }

    // One way of failing is set up per row, by a wrapper, by the environment or by the page's
    // place. All of them must end with exit code 1 and one line, before the applet has reported
    // anything.
    void refusesWhereTheSandboxFails()
    {
        QFETCH(QString, where);
        QFETCH(QString, message);
        // Canonical, because the expected messages quote the folder and are compared with what the
        // player prints.
        const QString folder = QFileInfo(dir->path()).canonicalFilePath();
        QString page = folder + "/page.htm";
        writeBytes(page, appletPage("code=quarnel1"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList wrapper;
        if (where == "no user namespaces") {
            // A sandbox of the test's own, where no further user namespace may be made.
            wrapper = QStringList{
                "bwrap", "--unshare-user", "--disable-userns", "--dev-bind", "/", "/", "--"};
        } else if (where == "no bubblewrap") {
            // With PATH set to a folder without programs bwrap cannot be found, but neither can
            // java, so JAVA_HOME has to say where it is. The canonical path
            // /usr/lib/jvm/x/bin/java loses its last two parts and gives /usr/lib/jvm/x.
            const QString java =
                QFileInfo(QStandardPaths::findExecutable("java")).canonicalFilePath();
            environment.insert("JAVA_HOME", java.section('/', 0, -3));
            environment.insert("PATH", dir->file("empty"));
        } else if (where == "home inside") {
            environment.insert("HOME", folder + "/me");
        } else if (where == "in /tmp") {
            // Named after the unique temporary folder, so that test runs side by side do not take
            // each other's page in the shared /tmp.
            page = "/tmp/" + QFileInfo(folder).fileName() + ".htm";
            QVERIFY(QFile::rename(folder + "/page.htm", page));
        } else {
            environment.insert("DISPLAY", "localhost:10.0");
        }
        const Played played = play(page, environment, wrapper);
        // Comes before the checks, since a failing QCOMPARE returns at once and would leave the
        // page in /tmp. In the other rows there is no such file and the call does nothing.
        QFile::remove("/tmp/" + QFileInfo(folder).fileName() + ".htm");
        QCOMPARE(played.exitCode, 1);
        verifyOneLine(played, message.replace("%folder", folder));
        QVERIFY(played.parameters.isEmpty());
    }

    // An exception the applet does not catch ends the player in one line.
    void appletFailuresEndThePlayer_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("in init") << "init";
        QTest::newRow("in a thread of its own") << "thread";
        QTest::newRow("in paint, on the event thread") << "paint";
    }

    // The probe throws the same exception at the place the parameter names. The three places run
    // on different threads, yet the line and the exit code must not differ.
    void appletFailuresEndThePlayer()
    {
        QFETCH(QString, where);
        QVERIFY(QFile::copy(probeDir + "/Failing.class", dir->file("Failing.class")));
        writeBytes(dir->file("page.htm"),
                   appletPage("code=Failing", "<param name=where value=" + where.toUtf8() + ">"));
        const Played played = play(dir->file("page.htm"));
        QCOMPARE(played.exitCode, 1);
        verifyOneLine(played, "the applet failed: java.lang.IllegalStateException: broken slide");
    }

    // An applet kept beside the page's folder, reached through a link or a
    // jar's manifest, is never run.
    void codeFromOutsideThePageIsNotRun_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QString>("message");
        const QString outside = "class 'pkg.Escaped' lies outside the page's folder ";
        // Both links lead to a class that does exist and could be read by the test's user, so the
        // message has to be about where the class lies and not that it was not found.
        QTest::newRow("symlinked package")
            << "package link" << QByteArray("code=pkg.Escaped") << outside;
        QTest::newRow("symlinked class file")
            << "file link" << QByteArray("code=pkg.Escaped") << outside;
        QTest::newRow("jar's Class-Path, the jar as codebase")
            << "jar" << QByteArray("code=pkg.Escaped codebase=lib.jar")
            << "the codebase 'lib.jar' is not a folder";
        // Here the class is expected as not found: naming the jar as archive must not bring in
        // what its manifest points to.
        QTest::newRow("jar's Class-Path, the jar as archive")
            << "jar" << QByteArray("code=pkg.Escaped archive=lib.jar")
            << "class 'pkg.Escaped' not found in ";
    }

    void codeFromOutsideThePageIsNotRun()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, attributes);
        QFETCH(QString, message);
        // The class is put beside the page's folder in every layout, so that a refusal is never
        // owed to a class that is simply absent.
        const QString elsewhere = dir->file("elsewhere/pkg");
        const QString folder = dir->file("page");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(probeDir + "/pkg/Escaped.class", elsewhere + "/Escaped.class"));
        if (layout == "package link") {
            QVERIFY(QFile::link(elsewhere, folder + "/pkg"));
        } else if (layout == "file link") {
            QVERIFY(QDir().mkpath(folder + "/pkg"));
            QVERIFY(QFile::link(elsewhere + "/Escaped.class", folder + "/pkg/Escaped.class"));
        } else {
            QVERIFY(QFile::copy(probeDir + "/classpath.jar", folder + "/lib.jar"));
        }
        writeBytes(folder + "/page.htm", appletPage(attributes));
        const Played played = play(folder + "/page.htm");
        QVERIFY(played.exitCode > 0);
        verifyOneLine(played, message);
        QVERIFY(played.parameters.isEmpty());
    }

    // A hostile applet in the page's folder tries what any program of the
    // user's may do. Each attempt is refused, and the show plays on.
    void hostileAppletsAreConfined_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 0; number < attacks().size(); ++number)
            QTest::newRow(attacks().at(number).row) << number;
    }

    void hostileAppletsAreConfined()
    {
        QFETCH(int, number);
        // Whichever row runs first pays for the run, even when a single row is chosen on the
        // command line. A preparation that failed is not tried again, and each later row fails on
        // ready.
        if (!attacked)
            attacked = std::make_unique<AttackedPage>();
        QVERIFY(attacked->ready);
        const Played& played = attacked->played;
        const Attack& attack = attacks().at(number);
        // One line per attack and a last one, "played", which shows that the applet was still
        // running after all of them. The size is checked first because said.at(number) needs a
        // valid index.
        QCOMPARE(played.said.size(), attacks().size() + 1);
        const QString line = played.said.at(number);
        // A page under /tmp lies in the sandbox's own /tmp, where the folders
        // around it are the sandbox's to write; nothing reaches the real ones,
        // as unwritten() checks below.
        const bool besideInOwnTmp = QString(attack.row) == "write beside the page's folder" &&
                                    attacked->around.path().startsWith("/tmp/");
        const QString outcome = besideInOwnTmp ? QString("done ") : attack.outcome;
        QVERIFY2(line.startsWith(attack.attack + ": " + outcome), qPrintable(line));
        QCOMPARE(played.said.last(), QString("played"));
        QCOMPARE(played.exitCode, 0);
        // The one refusal the player tells of: the opener's, outside the sandbox.
        verifyOneLine(played, "not opening mailto:?attach=/etc/passwd");
        QVERIFY(!attacked->opened());
        QVERIFY(attacked->unwritten());
        QVERIFY2(!attacked->reached, "the applet reached a server");
    }

    // What the applet asks of the page: images and sounds only from the page's
    // folder and never from the network; only web and plain mail addresses
    // handed to the desktop. A refusal is one line, and the applet plays on.
    void requestsStayInsideThePage_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("value"); // %port is the loopback server's
        QTest::addColumn<QString>("image"); // what became of an image asked for
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("opened"); // what reached xdg-open
        const QString notRead = "not reading file:";
        const QString notOpened = "not opening ";
        QTest::newRow("image in the page's folder") << "image"
                                                    << "slide.gif"
                                                    << "loaded 1x1"
                                                    << ""
                                                    << "";
        QTest::newRow("image named with a blank and a per cent sign") << "image"
                                                                      << "my 100% slide.gif"
                                                                      << "loaded 1x1"
                                                                      << ""
                                                                      << "";
        QTest::newRow("image above the folder") << "image"
                                                << "../secret.gif"
                                                << "broken" << notRead << "";
        QTest::newRow("image linked from outside") << "image"
                                                   << "linked.gif"
                                                   << "broken" << notRead << "";
        QTest::newRow("image from a loopback server") << "image"
                                                      << "http://127.0.0.1:%port/slide.gif"
                                                      << "broken"
                                                      << "not reading http://127.0.0.1:"
                                                      << "";
        QTest::newRow("sound above the folder") << "audio"
                                                << "../secret.au"
                                                << ""
                                                << "not playing file:"
                                                << "";
        QTest::newRow("sound from a loopback server") << "audio"
                                                      << "http://127.0.0.1:%port/s.au"
                                                      << ""
                                                      << "not playing http://127.0.0.1:"
                                                      << "";
        QTest::newRow("web page") << "document"
                                  << "https://example.com/next.htm"
                                  << ""
                                  << ""
                                  << "https://example.com/next.htm";
        QTest::newRow("mail with a subject") << "document"
                                             << "mailto:me@example.com?subject=Hi"
                                             << ""
                                             << ""
                                             << "mailto:me@example.com?subject=Hi";
        QTest::newRow("page in the folder") << "document"
                                            << "next.htm"
                                            << "" << notOpened + "file:"
                                            << "";
        QTest::newRow("file address") << "document"
                                      << "file:///etc/passwd"
                                      << "" << notOpened + "file:/etc/passwd"
                                      << "";
        // Of the fields a mail address may carry, the rows let the subject through and want
        // attachments and bodies refused. The next two rows hide the same thing by
        // percent-encoding, where %61 is the letter a and %3F the question mark, so a comparison
        // of the raw text alone would miss them.
        QTest::newRow("mail with an attachment") << "document"
                                                 << "mailto:?attach=/etc/passwd"
                                                 << "" << notOpened + "mailto:?attach=/etc/passwd"
                                                 << "";
        QTest::newRow("mail with an encoded attachment")
            << "document"
            << "mailto:me@example.com?subject=Hi&%61ttach=/etc/passwd"
            << "" << notOpened + "mailto:me@example.com?subject=Hi&%61ttach"
            << "";
        QTest::newRow("mail with an encoded question mark")
            << "document"
            << "mailto:me@example.com%3Fattach=/etc/passwd"
            << "" << notOpened + "mailto:me@example.com%3Fattach"
            << "";
        // The refusal shows the line break as a blank. Printed as it is, the address would spread
        // the message over two lines and verifyOneLine() would fail.
        QTest::newRow("web address with a line break")
            << "document"
            << "https://example.com/a\nmailto:?attach=/x"
            << "" << notOpened + "https://example.com/a mailto:"
            << "";
        QTest::newRow("mail with a body") << "document"
                                          << "mailto:me@example.com?body=Hi"
                                          << "" << notOpened + "mailto:me@example.com?body=Hi"
                                          << "";
    }

    void requestsStayInsideThePage()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, value);
        QFETCH(QString, image);
        QFETCH(QString, refusal);
        QFETCH(QString, opened);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The port is chosen by the system when the server starts to listen, so the address can be
        // completed only now.
        value.replace("%port", QString::number(server.serverPort()));
        const QString folder = dir->file("my pages ü"); // the document base is percent-encoded
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(probeDir + "/Requests.class", folder + "/Requests.class"));
        writeBytes(folder + "/slide.gif", onePixelGif);
        writeBytes(folder + "/my 100% slide.gif", onePixelGif);
        // The picture above the folder is the same valid one as inside. If the player read it, the
        // probe would report "loaded 1x1", so "broken" can only come from the refusal.
        writeBytes(dir->file("secret.gif"), onePixelGif);
        QVERIFY(QFile::link(dir->file("secret.gif"), folder + "/linked.gif"));
        writeBytes(dir->file("secret.au"), QByteArray(".snd"));
        const QString log = dir->file("opened.log");
        writeBytes(folder + "/page.htm",
                   appletPage("code=Requests", "<param name=\"" + parameter.toUtf8() +
                                                   "\" value=\"" + value.toHtmlEscaped().toUtf8() +
                                                   "\">"));

        const Played played = play(folder + "/page.htm", recordingOpener(dir->path(), log));
        QCOMPARE(played.exitCode, 0);
        if (refusal.isEmpty())
            QCOMPARE(played.errors, QString());
        else
            verifyOneLine(played, refusal);
        // Only an image has a result to report; for a sound or a document the probe just says that
        // it asked. A probe that ended early leaves no entry, and the empty value then matches
        // neither.
        QCOMPARE(played.parameters.value(parameter), parameter == "image" ? image : "asked");
        QVERIFY2(!server.waitForNewConnection(0), "the player went to the network");
        if (opened.isEmpty()) {
            // The opener may still be starting when the player has ended, so a log missing at once
            // would prove little. The pause gives a wrongly started one time to write.
            QTest::qWait(300);
            QVERIFY(!QFile::exists(log));
        } else {
            // xdg-open runs beside the player, which does not wait for it.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
            // The shell creates the log before printf writes into it, so the file may exist and
            // still be empty for a moment. This second wait repeats the comparison until the whole
            // line is there. Text equal to one line also shows that the address arrived unchanged.
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(readBytes(log)), opened + "\n", 10000);
        }
    }
};

// The test process opens no window and needs no display of its own; the players it starts do. The
// .moc file is included because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(PlayerTest)
#include "test_player.moc"
