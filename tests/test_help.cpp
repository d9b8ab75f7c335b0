// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "BuildSettings.h"
#include "ui/AboutWindow.h"
#include "ui/ConnectionWindow.h"
#include "ui/DirectoryChooser.h"
#include "ui/FontDialog.h"
#include "ui/MainWindow.h"
#include "ui/MakeFolderWindow.h"
#include "ui/TipsWindow.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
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
    // Each call fetches the window anew, so a test that calls startIn a second time does not keep
    // a reference from the first start. The returned pointer is dereferenced unchecked, so the
    // program must be running.
    FontDialog& font() { return *windows().fontDialog(); }
    ConnectionWindow& connection() { return *windows().connectionWindow(); }
    AboutWindow& about() { return *windows().aboutWindow(); }
    // findChild gives null when no swatch carries that object name; the result is passed on
    // unchecked.
    ColourSwatch* fontSwatch(const char* image) { return font().findChild<ColourSwatch*>(image); }
    // Clicks ExplorerButton6 on the main window, then takes the value from the first page line
    // whose param has this name. Split at the quotes, <param name="f_size" value="15"> gives
    // <param name=, f_size, value= and 15, so section 3 is the value.
    QString fontLine(const char* name)
    {
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        for (const QString& line : main().pageViewLines())
            if (line.startsWith(QString("<param name=\"%1\"").arg(name)))
                return line.section('"', 3, 3);
        // A word and not an empty string, because fontOkRightAfterStart has to tell a line with an
        // empty value from no line at all.
        return "missing";
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so settings changed by
    // one test do not reach the next. The directory has to exist first because startIn is given
    // its path.
    void init()
    {
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
    }
    // Qt Test calls this after a failed test as well, so a check that returns early still ends in
    // stop().
    void cleanup() { stop(); }

    // The project starts with size 24, but the dialog opens with an empty size box. OK stores what
    // the dialog shows, so 24 is replaced by an empty size, and the colour becomes the dialog's
    // Black.
    void fontOkRightAfterStart()
    {
        QCOMPARE(project().settings.fontSize, QString("24"));
        click(control<FlatButton>(&main(), "ExplorerButton7"));
        QVERIFY(font().isVisible());
        QCOMPARE(control<QComboBox>(&font(), "fntsize")->count(), 15);
        QCOMPARE(control<QComboBox>(&font(), "fntsize")->currentText(), QString());
        QCOMPARE(control<QLineEdit>(&font(), "Edit1")->text(), QString("Black"));
        QVERIFY(control<QRadioButton>(&font(), "plain")->isChecked());
        click(control<FlatButton>(&font(), "ExplorerButton1"));
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontSize, QString());
        QCOMPARE(project().settings.fontColour, QString("Black"));
        QCOMPARE(project().settings.fontStyle, QString("0"));
        // The f_size line must still be on the page with an empty value; if it were gone, fontLine
        // would return "missing".
        QCOMPARE(fontLine("f_size"), QString());
    }

    // Cancel leaves the project's settings alone but does not reset the dialog. Bold and Red are
    // chosen, cancelled and found again at the next opening, and a later OK writes them to the
    // page.
    void fontCancelKeepsTheDialogsState()
    {
        click(control<FlatButton>(&main(), "ExplorerButton7"));
        click(control<QRadioButton>(&font(), "bold"));
        click(fontSwatch("Image9"));
        QCOMPARE(control<QLineEdit>(&font(), "Edit1")->text(), QString("Red"));
        click(control<FlatButton>(&font(), "ExplorerButton7"));
        QVERIFY(!font().isVisible());
        // White and 0 are the project's own values, not those the dialog held when it was
        // cancelled.
        QCOMPARE(project().settings.fontColour, QString("White"));
        QCOMPARE(project().settings.fontStyle, QString("0"));
        click(control<FlatButton>(&main(), "ExplorerButton7"));
        QVERIFY(control<QRadioButton>(&font(), "bold")->isChecked());
        QCOMPARE(control<QLineEdit>(&font(), "Edit1")->text(), QString("Red"));
        control<QComboBox>(&font(), "fntsize")->setFocus();
        // Nothing has filled the size box so far, so the typed 15 becomes its whole text.
        QTest::keyClicks(control<QComboBox>(&font(), "fntsize"), "15");
        click(control<FlatButton>(&font(), "ExplorerButton1"));
        QCOMPARE(fontLine("f_size"), QString("15"));
        QCOMPARE(fontLine("f_color"), QString("Red"));
        QCOMPARE(fontLine("f_style"), QString("1"));
    }

    // A row names the swatch and radio button to click, then the f_color and f_style values
    // expected on the page. Image14 with italic must give LightPink and 2. The comparison is
    // case-sensitive, so the small l of lightGray matters.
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
        click(control<FlatButton>(&main(), "ExplorerButton7"));
        // The temporary byte array lives until the end of this statement, which keeps the pointer
        // valid while fontSwatch searches.
        click(fontSwatch(swatch.toLatin1().constData()));
        click(font().findChild<QRadioButton*>(style));
        // The size is picked from the list here, where other tests type it or set the text.
        // findText returns -1 if the list has no 72, and the f_size check below would then fail.
        control<QComboBox>(&font(), "fntsize")
            ->setCurrentIndex(control<QComboBox>(&font(), "fntsize")->findText("72"));
        click(control<FlatButton>(&font(), "ExplorerButton1"));
        QCOMPARE(fontLine("f_color"), colour);
        QCOMPARE(fontLine("f_style"), code);
        QCOMPARE(fontLine("f_size"), QString("72"));
    }

    // The 30 entered before the second click must survive it, so clicking the button while the
    // dialog is open may neither clear nor refill the fields.
    void fontButtonBringsTheOneDialogForward()
    {
        click(control<FlatButton>(&main(), "ExplorerButton7"));
        control<QComboBox>(&font(), "fntsize")->setEditText("30");
        click(control<FlatButton>(&main(), "ExplorerButton7"));
        QCOMPARE(QApplication::topLevelWidgets().count(&font()), 1);
        QCOMPARE(control<QComboBox>(&font(), "fntsize")->currentText(), QString("30"));
        // Closing the window counts as a cancel: the 30 is not stored and the project keeps 24.
        font().close();
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontSize, QString("24"));
    }

    // Goes through the font, About, tips and connection windows in turn. Escape must hide each
    // one, and in the font dialog it must also store nothing, while Return there acts as OK.
    void dialogsCloseWithEscAndTakeEnter()
    {
        const auto pressEscape = [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); };
        click(control(&main(), "ExplorerButton7"));
        control<QComboBox>(&font(), "fntsize")->setEditText("48");
        pressEscape(&font());
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontSize, QString("24"));
        click(control(&main(), "ExplorerButton7"));
        // The 48 was set before Escape and is still in the reopened dialog, so Return stores it
        // without it being entered again. The key goes to the size box, which must let it through
        // to the dialog.
        QTest::keyClick(control<QComboBox>(&font(), "fntsize"), Qt::Key_Return);
        QVERIFY(!font().isVisible());
        QCOMPARE(project().settings.fontSize, QString("48"));

        control<QAction>(&main(), "About2")->trigger();
        pressEscape(&about());
        QVERIFY(!about().isVisible());
        control<QAction>(&main(), "About2")->trigger();
        auto* close = control<QDialogButtonBox>(&about(), "CloseButtons");
        click(close->button(QDialogButtonBox::Close));
        QVERIFY(!about().isVisible());

        control<QAction>(&main(), "N1")->trigger();
        pressEscape(windows().tipsWindow());
        QVERIFY(!windows().tipsWindow()->isVisible());

        // The connection dialog is reached by clicking an address in the About window, so that
        // window has to be opened again first.
        control<QAction>(&main(), "About2")->trigger();
        click(control(&about(), "Label1"));
        pressEscape(&connection());
        QVERIFY(!connection().isVisible());
        QVERIFY(control<QPushButton>(&connection(), "btnDial")->isDefault());
        // None of the steps above may have shown a message.
        QCOMPARE(shown(), QStringList());
    }

    void secondaryWindowsAreDialogsToScreenReaders()
    {
        // The windows have different types, so the list type is spelled out to convert them all to
        // QWidget pointers.
        for (QWidget* window : std::initializer_list<QWidget*>{
                 windows().aboutWindow(), windows().connectionWindow(), windows().fontDialog(),
                 windows().directoryChooser(), windows().makeFolderWindow(),
                 windows().tipsWindow()}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
            // queryAccessibleInterface can return null, and QVERIFY leaves the test before the
            // role is read through it.
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Dialog);
        }
    }

    // Each trigger opens the page again, so two triggers leave two equal entries in the shell's
    // list.
    void helpOpensThePageBesideTheProgram()
    {
        control<QAction>(&main(), "Help2")->trigger();
        control<QAction>(&main(), "Help2")->trigger();
        QCOMPARE(program->shell.opened, QStringList(2, dir->path() + "/Quarnel Help.htm"));
    }

    // Works upwards from the lowest priority. With the page in no folder the start directory's
    // path is used; then a copy in share, one in applet and one in the start directory each take
    // over from the one before.
    void helpPageFromTheFirstFolderThatHasIt()
    {
        const QString name = "Quarnel Help.htm";
        QVERIFY(QDir().mkpath(dir->file("applet")));
        QVERIFY(QDir().mkpath(dir->file("share")));
        project().appletDirectory = dir->file("applet");
        project().installedDataDirectory = dir->file("share");
        const auto opened = [&] {
            control<QAction>(&main(), "Help2")->trigger();
            // Taking the entry out leaves the list as it was, so each call reports only the path
            // its own trigger opened.
            return program->shell.opened.takeLast();
        };
        QCOMPARE(opened(), dir->path() + "/" + name);
        writeBytes(dir->file("share/" + name), "installed");
        QCOMPARE(opened(), dir->file("share/" + name));
        writeBytes(dir->file("applet/" + name), "the user's");
        QCOMPARE(opened(), dir->file("applet/" + name));
        writeBytes(dir->file(name), "beside the start");
        QCOMPARE(opened(), dir->file(name));
    }

    void quickTips()
    {
        control<QAction>(&main(), "N1")->trigger();
        control<QAction>(&main(), "N1")->trigger();
        TipsWindow& tips = *windows().tipsWindow();
        QVERIFY(tips.isVisible());
        QCOMPARE(tips.windowTitle(), QString("Quarnel Tips"));
        // The window is expected at this exact position after the action has been triggered twice.
        QCOMPARE(tips.pos(), QPoint(200, 104));
        QVERIFY(!control<QPlainTextEdit>(&tips, "RichEdit1")->isEnabled());
        QVERIFY(control<QPlainTextEdit>(&tips, "RichEdit1")->isReadOnly());
        // The spaces before some line ends and on the last line are part of the compared text.
        // Nine newlines make ten blocks, which is the count checked below.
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
        QCOMPARE(control<QPlainTextEdit>(&tips, "RichEdit1")->toPlainText(), expected);
        QCOMPARE(control<QPlainTextEdit>(&tips, "RichEdit1")->document()->blockCount(), 10);
    }

    // Clicking an address does not open it. The About window hides, the connection dialog appears,
    // and the address waits in pendingWebAddress, so the shell's list stays empty throughout.
    void aboutAddressesGoThroughTheConnectionDialog()
    {
        control<QAction>(&main(), "About2")->trigger();
        QVERIFY(about().isVisible());
        QCOMPARE(control<QLabel>(&about(), "Title")->text(), QString("Quarnel"));
        QVERIFY(control<QLabel>(&about(), "Title")->font().bold());
        QCOMPARE(control<QLabel>(&about(), "Label3")->text(), QString("Version  1.0"));
        QCOMPARE(control<QPushButton>(&about(), "Label1")->text(),
                 QString(BuildSettings::homePageAddress));
        click(control<QPushButton>(&about(), "Label2"));
        QVERIFY(!about().isVisible());
        QVERIFY(connection().isVisible());
        QCOMPARE(project().pendingWebAddress,
                 QString("mailto:") + BuildSettings::mailAddress + "?subject=Quarnel");
        // The first click hid the About window, so it is opened again; the second address then
        // replaces the mail address that was pending.
        control<QAction>(&main(), "About2")->trigger();
        click(control<QPushButton>(&about(), "Label1"));
        QCOMPARE(project().pendingWebAddress, QString("http://") + BuildSettings::homePageAddress);
        QVERIFY(program->shell.opened.isEmpty());
    }

    // Button1 opens the pending address without using it up and leaves the dialog open, so two
    // clicks give two equal entries.
    void alreadyConnectedOpensEachTime()
    {
        control<QAction>(&main(), "About2")->trigger();
        click(control<QPushButton>(&about(), "Label1"));
        click(control<QPushButton>(&connection(), "Button1"));
        click(control<QPushButton>(&connection(), "Button1"));
        const QString address = QString("http://") + BuildSettings::homePageAddress;
        QCOMPARE(program->shell.opened, QStringList({address, address}));
        QVERIFY(connection().isVisible());
    }

    void connectionDialogLayout()
    {
        QCOMPARE(connection().windowTitle(), QString("Connect"));
        QCOMPARE(control<QPushButton>(&connection(), "Button1")->text(),
                 QString("I'm Allready Connected"));
        QCOMPARE(control<QPushButton>(&connection(), "btnDial")->text(), QString("Connect"));
        // The field starts with one space, not empty; dialsTheSelectedEntry shows that space being
        // passed on when dialing.
        QCOMPARE(control<QLineEdit>(&connection(), "edit1")->text(), QString(" "));
        QCOMPARE(control<QLineEdit>(&connection(), "edit2")->echoMode(), QLineEdit::Password);
        // The entries come from the dial-up service after the window is made.
        QTRY_COMPARE(control<QListWidget>(&connection(), "ListBox1")->count(), 0);
    }

    // With no row selected, the button shows a message and must not reach the dial-up service.
    void connectNeedsASelection()
    {
        click(control<QPushButton>(&connection(), "btnDial"));
        QCOMPARE(shown(), QStringList{"message: You must select a connection"});
        QVERIFY(program->dialUp.dials.isEmpty());
    }

    void dialsTheSelectedEntry()
    {
        // Starts again over the program from init, this time with two entries for the dial-up
        // service to report.
        startIn(dir->path(), {"Office VPN", "Mobile"});
        QTRY_COMPARE(control<QListWidget>(&connection(), "ListBox1")->count(), 2);
        // Filling the list selects nothing, so a row has to be chosen before dialing.
        QCOMPARE(control<QListWidget>(&connection(), "ListBox1")->currentRow(), -1);
        control<QAction>(&main(), "About2")->trigger();
        click(control<QPushButton>(&about(), "Label2"));
        control<QListWidget>(&connection(), "ListBox1")->setCurrentRow(1);
        click(control<QPushButton>(&connection(), "btnDial"));
        // A dial is recorded as entry, edit1 and edit2 joined by bars. Untouched fields give a
        // space and an empty text.
        QCOMPARE(program->dialUp.dials, QStringList{"Mobile| |"});
        QVERIFY(connection().isVisible());
        control<QLineEdit>(&connection(), "edit1")->setText("anna");
        control<QLineEdit>(&connection(), "edit2")->setText("secret");
        click(control<QPushButton>(&connection(), "btnDial"));
        // The second dial has to hang up the first, which was never reported as connected; the
        // first dial hung up nothing.
        QCOMPARE(program->dialUp.hangUps, 1);
        QCOMPARE(program->dialUp.dials.last(), QString("Mobile|anna|secret"));
        QCOMPARE(shown(), QStringList());

        // The dialog is closed while the dial is still pending. The later report must show its
        // message and open the mail address all the same, without bringing the dialog back.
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
