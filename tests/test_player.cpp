// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PageDoubles.h"
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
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

} // namespace

// Pages of the real generator, played by the real player with a probe applet
// in place of the slide show: every text reaches the applet exactly.
class PlayerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDir> dir;
    AppletProject project;

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<TempDir>();
        QVERIFY(QFile::copy(QStringLiteral(QUARNEL_PROBE_DIR "/quarnel1.class"),
                            dir->file("quarnel1.class")));
        project = AppletProject();
        initialiseSlides(project);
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
        project.slides[1].param1 = text;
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
                slide.backgroundImage, "6",          "12",        "30", "3",
                slide.param1,          slide.param2, slide.param3};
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
        QTest::addColumn<bool>("withDisplay");
        QTest::addColumn<QString>("message");
        const QByteArray applet = "<html><body><applet code=quarnel1 width=10 height=10 %1>"
                                  "</applet></body></html>";
        QTest::newRow("no such page") << QByteArray() << true << "no such page: ";
        QTest::newRow("no applet element")
            << QByteArray("<html><body><p>notes</p><script>x()</script></body></html>") << true
            << "no applet element in ";
        QTest::newRow("class not found")
            << QByteArray("<applet code=\"Missing.class\" width=5 height=5></applet>") << true
            << "class 'Missing' not found in ";
        QTest::newRow("no display")
            << QByteArray(applet).replace("%1", "") << false << "no display available";
        QTest::newRow("codebase outside the folder")
            << QByteArray(applet).replace("%1", "codebase=\"../elsewhere\"") << true
            << "the codebase '../elsewhere' leaves the page's folder";
        QTest::newRow("codebase on the network")
            << QByteArray(applet).replace("%1", "codebase=\"http://example.com/\"") << true
            << "the codebase 'http://example.com/' names a network address";
    }

    void failures()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, withDisplay);
        QFETCH(QString, message);
        const QString path = dir->file("page.htm");
        if (!page.isEmpty())
            writeBytes(path, page);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!withDisplay) {
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
        }
        const Played played = play(path, environment);
        QVERIFY(played.exitCode > 0);
        QVERIFY2(played.errors.startsWith("quarnel-player: " + message), qPrintable(played.errors));
        QCOMPARE(played.errors.count('\n'), 1);
        QVERIFY(played.parameters.isEmpty());
        if (message.startsWith("class"))
            QVERIFY(played.errors.contains(QFileInfo(dir->path()).canonicalFilePath()));
    }
};

QTEST_GUILESS_MAIN(PlayerTest)
#include "test_player.moc"
