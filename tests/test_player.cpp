// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PageDoubles.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

struct Played
{
    int exitCode = -1;
    QString errors;
    QHash<QString, QString> parameters; // what the probe received, by name
};

// Runs the real player on page, with the probe's output beside it.
Played play(const QString& page,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    const QString output = page + ".probe";
    QProcessEnvironment withProbe = environment;
    withProbe.insert("QUARNEL_PROBE_OUTPUT", output);
    QProcess player;
    player.setProcessEnvironment(withProbe);
    player.start(QStringLiteral(QUARNEL_PLAYER), {page});
    Played played;
    if (!player.waitForFinished(60000)) {
        player.kill();
        player.waitForFinished();
        played.errors = "the player did not end";
        return played;
    }
    played.exitCode = player.exitCode();
    played.errors = QString::fromUtf8(player.readAllStandardError());
    if (QFile::exists(output)) {
        const QStringList fields = QString::fromUtf8(readBytes(output)).split(QChar(0));
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            played.parameters.insert(fields.at(i), fields.at(i + 1));
    }
    return played;
}

const QString probeDir = QStringLiteral(QUARNEL_PROBE_DIR);

// The smallest GIF: one white pixel.
const QByteArray onePixelGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

// A page of one applet of the probe applets, with its attributes and parameters as written.
QByteArray appletPage(const QByteArray& attributes, const QByteArray& parameters = {})
{
    return "<html><body><applet " + attributes + " width=10 height=10>" + parameters +
           "</applet></body></html>";
}

// An xdg-open first on the path that only records what it was asked to open.
QProcessEnvironment recordingOpener(const QString& directory, const QString& log)
{
    const QString bin = directory + "/bin";
    QDir().mkpath(bin);
    writeBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.toUtf8() + "'\n");
    QFile::setPermissions(bin + "/xdg-open",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin + ":" + environment.value("PATH"));
    return environment;
}

void verifyOneLine(const Played& played, const QString& message)
{
    QVERIFY2(played.errors.startsWith("quarnel-player: " + message), qPrintable(played.errors));
    QCOMPARE(played.errors.count('\n'), 1);
}

} // namespace

// Pages of the real generator, played by the real player with a probe applet
// in place of the slide show: every text reaches the applet exactly.
class PlayerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDir> dir;
    DocumentInFolder project;

private Q_SLOTS:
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
        QCOMPARE(played.parameters.value("message", "missing"), text);
        QCOMPARE(played.parameters.value("MESSAGE", "missing"), text);
        QCOMPARE(played.parameters.value("link", "missing"), text);
        QCOMPARE(played.parameters.value("0", "missing"), text);
        QCOMPARE(played.parameters.value("5", "missing"), text);
        QCOMPARE(played.parameters.value("1"), QString("1"));
    }

    void allSlidesReachTheApplet()
    {
        project.settings.slideCount = "254";
        for (int n = 1; n <= 254; ++n) {
            project.slides[n] = {
                QString("slide %1 ü.gif").arg(n), "5",  "10", "30", "3", QString::number(n),
                "x\"" + QString::number(n),       "<>", "",   ""};
        }
        const Played played = play(writePage(project));
        QCOMPARE(played.exitCode, 0);
        QCOMPARE(played.parameters.value("# of slides"), QString("254"));
        for (int n = 1; n <= 254; ++n) {
            const int b = 10 * (n - 1);
            const SlideRecord& slide = project.slides[n];
            const QStringList expected = {
                slide.backgroundImage, "6",           "12", "30", "3", slide.param(1),
                slide.param(2),        slide.param(3)};
            for (int k = 0; k < expected.size(); ++k)
                QCOMPARE(played.parameters.value(QString::number(b + k), "missing"),
                         expected.at(k));
        }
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
        if (message.endsWith(" not found in "))
            QVERIFY(played.errors.contains(QFileInfo(dir->path()).canonicalFilePath()));
    }

    // An exception the applet does not catch ends the player in one line.
    void appletFailuresEndThePlayer_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("in init") << "init";
        QTest::newRow("in a thread of its own") << "thread";
        QTest::newRow("in paint, on the event thread") << "paint";
    }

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
        QTest::newRow("symlinked package")
            << "package link" << QByteArray("code=pkg.Escaped") << outside;
        QTest::newRow("symlinked class file")
            << "file link" << QByteArray("code=pkg.Escaped") << outside;
        QTest::newRow("jar's Class-Path, the jar as codebase")
            << "jar" << QByteArray("code=pkg.Escaped codebase=lib.jar")
            << "the codebase 'lib.jar' is not a folder";
        QTest::newRow("jar's Class-Path, the jar as archive")
            << "jar" << QByteArray("code=pkg.Escaped archive=lib.jar")
            << "class 'pkg.Escaped' not found in ";
    }

    void codeFromOutsideThePageIsNotRun()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, attributes);
        QFETCH(QString, message);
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
        value.replace("%port", QString::number(server.serverPort()));
        const QString folder = dir->file("my pages ü"); // the document base is percent-encoded
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(probeDir + "/Requests.class", folder + "/Requests.class"));
        writeBytes(folder + "/slide.gif", onePixelGif);
        writeBytes(folder + "/my 100% slide.gif", onePixelGif);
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
        QCOMPARE(played.parameters.value(parameter), parameter == "image" ? image : "asked");
        QVERIFY2(!server.waitForNewConnection(0), "the player went to the network");
        if (opened.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(!QFile::exists(log));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(readBytes(log)), opened + "\n", 10000);
        }
    }
};

QTEST_GUILESS_MAIN(PlayerTest)
#include "test_player.moc"
