// SPDX-License-Identifier: GPL-3.0-or-later
// What the user chose and made stays: the browser player's setting, the
// values at closing, the lines of an edited page, and the undo steps.
#include "support/ProgramTest.h"

#include "ui/MainWindow.h"

#include "BuildSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

class KeepTest : public ProgramTest
{
    Q_OBJECT

private:
    using ProgramTest::click;
    template <typename T = QWidget> T* control(const char* name)
    {
        return ::control<T>(&main(), name);
    }
    QCheckBox* webPlayerBox() { return control<QCheckBox>("A_webPlayer"); }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    static QString settingsFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
               QString::fromUtf8(BuildSettings::applicationId) + ".conf";
    }
    // The program as the settings file has it, in the test's directory.
    void startAsFound()
    {
        program.reset();
        QDir::setCurrent(dir->path());
        program = std::make_unique<Program>(QStringList(), WebPlayerSetting::AsFound);
        program->start();
        acceptChooserDirectory();
        shown();
    }

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        QFile::remove(settingsFile());
    }
    void cleanup()
    {
        stop();
        QFile::remove(settingsFile());
    }

    // Checked until the user unchecks it; the choice outlives the run and
    // Reset All, as a preference does.
    void theBrowserPlayerIsOnUntilTheUserChooses_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("checked");
        QTest::newRow("no settings file") << QByteArray() << true;
        QTest::newRow("other settings only") << QByteArray("[General]\r\nrecentPages=\r\n") << true;
        QTest::newRow("true") << QByteArray("[General]\nwebPlayer=true\n") << true;
        QTest::newRow("false") << QByteArray("[General]\nwebPlayer=false\n") << false;
    }
    void theBrowserPlayerIsOnUntilTheUserChooses()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, checked);
        if (!settings.isEmpty())
            writeBytes(settingsFile(), settings);
        startAsFound();
        QCOMPARE(webPlayerBox()->isChecked(), checked);
        QCOMPARE(document().webPlayer, checked);

        QTest::keyClick(webPlayerBox(), Qt::Key_Space);
        QCOMPARE(document().webPlayer, !checked);
        const QString stored = !checked ? "true" : "false";
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("webPlayer").toString(),
                 stored);
        QVERIFY(readBytes(settingsFile()).contains("[General]"));

        program->dialogs.confirmAnswers = {true};
        click("ExplorerButton8");
        QCOMPARE(webPlayerBox()->isChecked(), !checked);

        startAsFound();
        QCOMPARE(webPlayerBox()->isChecked(), !checked);
    }

    void theBrowserPlayersTooltipSaysWhyItMatters()
    {
        startAsFound();
        const QString tip = webPlayerBox()->toolTip();
        QVERIFY2(tip.contains("plays the slide show in today's browsers"), qPrintable(tip));
        QVERIFY2(tip.contains("Without it they show nothing"), qPrintable(tip));
    }

    // Unchecked, the page is the applet's page as it always was.
    void uncheckedTheBrowserPlayerLeavesThePageAsItWas()
    {
        writeBytes(settingsFile(), "[General]\nwebPlayer=false\n");
        startAsFound();
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        QUARNEL_COMPARE_BYTES(readBytes(dir->file("Sample .htm")), goldenBytes("startup.htm"));
        QVERIFY(!QFile::exists(dir->file("quarnel-web.js")));
    }
};

QUARNEL_WIDGET_TEST_MAIN(KeepTest)
#include "test_keep.moc"
