#include "support/ProgramTest.h"

#include "BuildSettings.h"
#include "platform/ColourSwatch.h"
#include "platform/FlatButton.h"
#include "ui/About.h"
#include "ui/Directory.h"
#include "ui/FontDialog.h"
#include "ui/Unit1.h"
#include "ui/connection.h"
#include "ui/main.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// The font dialog, the Help menu's windows and the connection dialog.
class HelpTest : public ProgramTest
{
    Q_OBJECT

private:
    Tfont_window& font() { return *windows().font_window; }
    Tconnection_window& connection() { return *windows().connection_window; }
    TAboutWindow& about() { return *windows().AboutWindow; }
    ColourSwatch* fontSwatch(const char* image) { return font().findChild<ColourSwatch*>(image); }
    QString fontLine(const char* name)
    {
        click(main().ExplorerButton6);
        for (const QString& line : main().pageViewLines())
            if (line.startsWith(QString("<param name=\"%1\"").arg(name)))
                return line.section('"', 3, 3);
        return "missing";
    }

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
    }
    void cleanup() { stop(); }

    void fontOkRightAfterStart()
    {
        QCOMPARE(project().settings.fontSize, QString("24"));
        click(main().ExplorerButton7);
        QVERIFY(font().isVisible());
        QCOMPARE(font().fntsize->count(), 15);
        QCOMPARE(font().fntsize->currentText(), QString());
        QCOMPARE(font().Edit1->text(), QString("Black"));
        QVERIFY(font().plain->isChecked());
        click(font().ExplorerButton1);
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontSize, QString());
        QCOMPARE(project().settings.fontColour, QString("Black"));
        QCOMPARE(project().settings.fontStyle, QString("0"));
        QCOMPARE(fontLine("f_size"), QString());
    }

    void fontCancelKeepsTheDialogsState()
    {
        click(main().ExplorerButton7);
        click(font().bold);
        click(fontSwatch("Image9"));
        QCOMPARE(font().Edit1->text(), QString("Red"));
        click(font().ExplorerButton7);
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontColour, QString("White"));
        QCOMPARE(project().settings.fontStyle, QString("0"));
        click(main().ExplorerButton7);
        QVERIFY(font().bold->isChecked());
        QCOMPARE(font().Edit1->text(), QString("Red"));
        font().fntsize->setFocus();
        QTest::keyClicks(font().fntsize, "15");
        click(font().ExplorerButton1);
        QCOMPARE(fontLine("f_size"), QString("15"));
        QCOMPARE(fontLine("f_color"), QString("Red"));
        QCOMPARE(fontLine("f_style"), QString("1"));
    }

    void fontColoursAndStylesReachThePage_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("code");
        QTest::newRow("light pink italic") << "Image14"
                                           << "italic"
                                           << "LightPink"
                                           << "2";
        QTest::newRow("light gray plain") << "Image1"
                                          << "plain"
                                          << "lightGray"
                                          << "0";
        QTest::newRow("orange bold") << "Image18"
                                     << "bold"
                                     << "Orange"
                                     << "1";
    }

    void fontColoursAndStylesReachThePage()
    {
        QFETCH(QString, swatch);
        QFETCH(QString, style);
        QFETCH(QString, colour);
        QFETCH(QString, code);
        click(main().ExplorerButton7);
        click(fontSwatch(swatch.toLatin1().constData()));
        click(font().findChild<QRadioButton*>(style));
        font().fntsize->setCurrentIndex(font().fntsize->findText("72"));
        click(font().ExplorerButton1);
        QCOMPARE(fontLine("f_color"), colour);
        QCOMPARE(fontLine("f_style"), code);
        QCOMPARE(fontLine("f_size"), QString("72"));
    }

    void fontButtonBringsTheOneDialogForward()
    {
        click(main().ExplorerButton7);
        font().fntsize->setEditText("30");
        click(main().ExplorerButton7);
        QCOMPARE(QApplication::topLevelWidgets().count(&font()), 1);
        QCOMPARE(font().fntsize->currentText(), QString("30"));
        font().close();
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontSize, QString("24"));
    }

    void helpOpensThePageBesideTheProgram()
    {
        main().Help2->trigger();
        main().Help2->trigger();
        QCOMPARE(program->shell.opened, QStringList(2, dir->path() + "/Quarnel Help.htm"));
    }

    void quickTips()
    {
        main().N1->trigger();
        main().N1->trigger();
        TForm1& tips = *windows().Form1;
        QVERIFY(tips.isVisible());
        QCOMPARE(tips.windowTitle(), QString("Quarnel Tips"));
        QCOMPARE(tips.pos(), QPoint(200, 104));
        QVERIFY(!tips.RichEdit1->isEnabled());
        QVERIFY(tips.RichEdit1->isReadOnly());
        const QString expected =
            "\n"
            "Tip 1: Use images that are squares. Most of the effects are made to \n"
            "          work on square images.\n"
            "\n"
            "Tip 2: For most of the effect parameters, uses numbers less than 5. \n"
            "          This will produce smoother effects.\n"
            "\n"
            "Tip 3: Don't use more than 20-30 frames per slide. It will take forever \n"
            "          to render the frames.\n"
            "           ";
        QCOMPARE(tips.RichEdit1->toPlainText(), expected);
        QCOMPARE(tips.RichEdit1->document()->blockCount(), 10);
    }

    void aboutAddressesGoThroughTheConnectionDialog()
    {
        main().About2->trigger();
        QVERIFY(about().isVisible());
        QCOMPARE(about().Title->text(), QString("Quarnel"));
        QVERIFY(about().Title->font().bold());
        QCOMPARE(about().Label3->text(), QString("Version  1.0"));
        QCOMPARE(about().Label1->text(), QString(BuildSettings::homePageAddress));
        click(about().Label2);
        QVERIFY(!about().isVisible());
        QVERIFY(connection().isVisible());
        QCOMPARE(project().pendingWebAddress,
                 QString("mailto:") + BuildSettings::mailAddress + "?subject=Quarnel");
        main().About2->trigger();
        click(about().Label1);
        QCOMPARE(project().pendingWebAddress, QString("http://") + BuildSettings::homePageAddress);
        QVERIFY(program->shell.opened.isEmpty());
    }

    void alreadyConnectedOpensEachTime()
    {
        main().About2->trigger();
        click(about().Label1);
        click(connection().Button1);
        click(connection().Button1);
        const QString address = QString("http://") + BuildSettings::homePageAddress;
        QCOMPARE(program->shell.opened, QStringList({address, address}));
        QVERIFY(connection().isVisible());
    }

    void connectionDialogLayout()
    {
        QCOMPARE(connection().windowTitle(), QString("Connect"));
        QCOMPARE(connection().Button1->text(), QString("I'm Allready Connected"));
        QCOMPARE(connection().btnDial->text(), QString("Connect"));
        QCOMPARE(connection().edit1->text(), QString(" "));
        QCOMPARE(connection().edit2->echoMode(), QLineEdit::Password);
        QCOMPARE(connection().ListBox1->count(), 0);
    }

    void connectNeedsASelection()
    {
        click(connection().btnDial);
        QCOMPARE(shown(), QStringList{"message: You must select a connection"});
        QVERIFY(program->dialUp.dials.isEmpty());
    }

    void dialsTheSelectedEntry()
    {
        startIn(dir->path(), {"Office VPN", "Mobile"});
        QCOMPARE(connection().ListBox1->count(), 2);
        QCOMPARE(connection().ListBox1->currentRow(), -1);
        main().About2->trigger();
        click(about().Label2);
        connection().ListBox1->setCurrentRow(1);
        click(connection().btnDial);
        QCOMPARE(program->dialUp.dials, QStringList{"Mobile| |"});
        QVERIFY(connection().isVisible());
        connection().edit1->setText("anna");
        connection().edit2->setText("secret");
        click(connection().btnDial);
        QCOMPARE(program->dialUp.hangUps, 1);
        QCOMPARE(program->dialUp.dials.last(), QString("Mobile|anna|secret"));
        QCOMPARE(shown(), QStringList());

        connection().close();
        QVERIFY(!connection().isVisible());
        program->dialUp.reportConnected();
        QCOMPARE(shown(), QStringList{"message: Connection established"});
        QCOMPARE(program->shell.opened, QStringList{project().pendingWebAddress});
        QVERIFY(project().pendingWebAddress.startsWith("mailto:"));
        QVERIFY(!connection().isVisible());
    }
};

QUARNEL_WIDGET_TEST_MAIN(HelpTest)
#include "test_help.moc"
