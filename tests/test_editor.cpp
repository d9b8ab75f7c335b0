// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "page/PageGenerator.h"
#include "page/PageReader.h"
#include "project/NumericRanges.h"
#include "system/Failure.h"
#include "ui/AboutWindow.h"
#include "ui/DirectoryChooser.h"
#include "ui/FontDialog.h"
#include "ui/MainWindow.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"
#include "widgets/Guard.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives the main window through its own controls and compares the outcome in the dialogs, the
// document, the fields and the generated page. The init slot starts the program in a fresh
// directory and accepts that directory, so most tests begin with an enabled window on slide 1.
// Scripted dialogs collect what would have been shown, and shown() hands over the collected texts
// and empties the list, so each check sees what was said since the last one. Some tests replace
// the program to watch it start. In the document, slides[1] is slide 1.
class EditorTest : public ProgramTest
{
    Q_OBJECT

private:
    using ProgramTest::click;
    // The leading :: in the body is needed: this member hides the free function of the same name,
    // and an unqualified call would find the member again and not compile with two arguments.
    template <typename T = QWidget> T* control(const char* name)
    {
        return ::control<T>(&main(), name);
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
    // Declaring click here hides the inherited overloads, which is why the using declaration above
    // brings them back into the class.
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    QString slideNumber() { return control<QLabel>("display_num")->text(); }
    // The index is the row in the combo box, counted from 0, and the document keeps it as text:
    // row 5 becomes effect "5".
    void chooseEffect(int index) { chooseItem(control<QComboBox>("S_effectType"), index); }
    // Follows the title held by the document, blanks included: "Sample " gives "Sample .htm". Call
    // it after the title has been stored there.
    QString pageFile() { return dir->file(document().settings.pageTitle + ".htm"); }

private Q_SLOTS:
    // The directory has to exist before its path is handed to startIn, and the program has to run
    // before its chooser can be accepted.
    void init()
    {
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
        // Drops what starting up has said, so that the first shown() in a test holds that test's
        // messages alone.
        shown();
    }
    void cleanup() { stop(); }

    void startsDisabledAndRunsTheStartUpStepOnce()
    {
        // The program made by init goes first; assigning the new one directly would build it while
        // the old one was still alive.
        program.reset();
        program = std::make_unique<Program>();
        MainWindow& window = main();
        QCOMPARE(window.windowTitle(), QString("Quarnel"));
        QVERIFY(!window.isEnabled());
        QVERIFY(!::control(&window, "A_linkTo")->isEnabled());
        // Slide 1 starts with a full set of values, while slide 2 has a frame count of 1 and no
        // frame rate until it is shown or reset.
        const SlideRecord& first = document().slides[1];
        QCOMPARE(first.effect, QString("0"));
        QCOMPARE(first.frameCount, QString("10"));
        QCOMPARE(first.frameRate, QString("30"));
        QCOMPARE(first.colour, QString("1"));
        QCOMPARE(document().slides[2].frameCount, QString("1"));
        QVERIFY(document().slides[2].frameRate.isEmpty());
        // made() reports a window without making it, whereas directoryChooser() makes the chooser
        // when there is none, so it cannot be used for this check.
        QVERIFY(!windows().made().directoryChooser);

        // setText works on a disabled field too. The start-up step has to clear the text again,
        // which is checked below.
        edit("A_linkTo")->setText("typed too early");
        // The spy must be in place before start(), or the one tick would pass uncounted.
        QSignalSpy ticks(control<QTimer>("Timer1"), &QTimer::timeout);
        program->start();
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(folders().programDirectory, dir->path());
        DirectoryChooser* chooser = program->windows.directoryChooser();
        QVERIFY(chooser->isVisible());
        QVERIFY(::control(chooser, "Button1")->isHidden());
        QVERIFY(edit("A_linkTo")->isEnabled());
        QVERIFY(edit("A_linkTo")->text().isEmpty());
        // A stopped timer is what keeps the start-up step from running a second time.
        QVERIFY(!control<QTimer>("Timer1")->isActive());
        QCOMPARE(ticks.count(), 1);
    }

    // The chooser is made once the main window has painted, still disabled,
    // or at the latest in the start-up tick, which shows it; every other
    // window is made when it is first asked for, and only once.
    void makesTheChooserForTheTickAndTheOtherWindowsOnFirstUse_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("main window shown") << true;
        QTest::newRow("main window hidden") << false;
    }

    // With the main window hidden there is no paint to make the chooser, so that row covers the
    // tick making it.
    void makesTheChooserForTheTickAndTheOtherWindowsOnFirstUse()
    {
        QFETCH(bool, shown);
        program.reset();
        program = std::make_unique<Program>();
        QVERIFY(!windows().made().directoryChooser);
        if (shown) {
            program->startUp.showMainWindow();
            // Made after the first paint, or at the latest in the tick: either
            // comes first on a busy machine.
            QTRY_VERIFY(windows().made().directoryChooser);
        }
        // Nothing calls start() here; the event loop that QTRY_VERIFY runs while waiting lets the
        // start-up step happen.
        QTRY_VERIFY(main().isEnabled());
        DirectoryChooser* chooser = windows().made().directoryChooser;
        QVERIFY(chooser && chooser->isVisible());
        QCOMPARE(folders().programDirectory, dir->path());
        const Windows& made = windows().made();
        QVERIFY(!made.aboutWindow && !made.connectionWindow && !made.fontDialog &&
                !made.makeFolderWindow && !made.tipsWindow);

        control<QAction>("About2")->trigger();
        QVERIFY(windows().made().aboutWindow && windows().made().aboutWindow->isVisible());
        click("ExplorerButton7");
        QVERIFY(windows().made().fontDialog && windows().made().fontDialog->isVisible());
        // Asking again must give the same object. A second chooser would not know the directory
        // chosen in the first.
        QCOMPARE(windows().directoryChooser(), chooser);
        QCOMPARE(windows().fontDialog(), windows().made().fontDialog);
    }

    void layoutAsDesigned()
    {
        auto* tabs = control<QTabWidget>("PageControl1");
        QCOMPARE(tabs->tabText(0), QString("Settings"));
        // The blank at the end belongs to the caption, as it does in several of the texts below,
        // so these comparisons must not be trimmed.
        QCOMPARE(tabs->tabText(1), QString("Slide "));
        QCOMPARE(tabs->tabText(2), QString("HTML"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(control<FlatButton>("ExplorerButton2")->text(), QString("Next  "));
        QCOMPARE(control<FlatButton>("ExplorerButton3")->text(), QString("Copy "));
        QCOMPARE(edit("html_title")->text(), QString("Sample "));
        QCOMPARE(edit("A_text")->text(), QString("place your message here"));
        QCOMPARE(edit("A_numSlides_box")->maxLength(), 5);
        QCOMPARE(edit("scroll_speedBox")->maxLength(), 6);
        // 32767 is also the length QLineEdit allows by default, unlike the short limits of the
        // number fields above.
        QCOMPARE(edit("html_title")->maxLength(), 32767);
        QCOMPARE(control<QLabel>("StatusBar1Panel0")->text(), QString(" Working Directory"));
        QCOMPARE(control<QMenu>("File1")->title(), QString("&File"));
        QCOMPARE(control<QAction>("Exit1")->text(), QString("E&xit"));
        QCOMPARE(control<QPlainTextEdit>("html_box")->toPlainText(), QString());
        QVERIFY(control<QPlainTextEdit>("html_box")->isReadOnly());
        QStringList hinted;
        for (QLineEdit* e : main().findChildren<QLineEdit*>())
            if (!e->toolTip().isEmpty())
                hinted << e->objectName();
        // findChildren gives the fields in the order of the object tree, so the names are sorted
        // to make the comparison independent of the layout.
        hinted.sort();
        QCOMPARE(hinted, QStringList({"A_height_box", "A_numSlides_box", "A_slideRate_box",
                                      "A_width_box", "scroll_speedBox"}));
        QCOMPARE(control<ColourSwatch>("Image9")->colour(), QColor(0x00, 0x00, 0x66));
        QCOMPARE(control<ColourSwatch>("Image9")->accessibleName(), QString("Navy"));
        QCOMPARE(edit("A_numSlides_box")->accessibleName(), QString("Number of Slides"));
        QCOMPARE(control<QComboBox>("S_effectType")->accessibleName(), QString());
        QCOMPARE(control<QComboBox>("S_effectType")->itemText(11), QString("Rotate "));
        // The spinner numbers do not follow the parameter numbers: S_param1 belongs to ud5 and
        // S_param2 to ud1. A spinner tied to the wrong field would change another parameter.
        const std::pair<const char*, const char*> tables[] = {{"S_param1", "ud5"},
                                                              {"S_param2", "ud1"},
                                                              {"S_param3", "ud4"},
                                                              {"S_param4", "ud2"},
                                                              {"S_param5", "ud3"}};
        for (const auto& [editName, spinnerName] : tables)
            QCOMPARE(control<UpDown>(spinnerName)->associate(), edit(editName));
        QCOMPARE(control<QLabel>("Param_label2")->buddy(), edit("S_param2"));
    }

    void makeHtmlRightAfterStart()
    {
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        QUARNEL_COMPARE_BYTES(readBytes(dir->file("Sample .htm")), goldenBytes("startup.htm"));
        // The text box puts line breaks between its lines and none after the last, so one is added
        // to match the golden file.
        QUARNEL_COMPARE_BYTES(control<QPlainTextEdit>("html_box")->toPlainText().toUtf8() + '\n',
                              goldenBytes("startup.view"));
        QCOMPARE(control<QLabel>("StatusBar1Panel1")->text(), dir->path());
    }

    // A paste is cut at the length the edit holds, and a text of that length
    // goes into the page whole and is read back from it.
    void longTextsArriveWholeUpToTheirLength()
    {
        // Six places are kept for the quote, the accented letter, the three markup characters and
        // the line break, which makes the text exactly freeText characters long and also exercises
        // the escaping.
        const QString longest = QString(TextLengths::freeText - 6, QChar(u'x')) + "\"é<&>\n";
        for (const char* name : {"A_linkTo", "A_text", "S_bkImage", "html_title"}) {
            QLineEdit* field = edit(name);
            field->clear();
            field->setFocus();
            field->insert(longest + "beyond"); // as a paste brings it
            QCOMPARE(field->text(), longest);
        }
        // The title names the page file, so the long text with its line break is taken out before
        // the page is made.
        edit("html_title")->setText("long");
        // insert() sends no key event, so the field gets one here, with a key that leaves its text
        // unchanged.
        QTest::keyClick(edit("S_bkImage"), Qt::Key_End);
        // While this box is checked the message is left empty, and the long text would not reach
        // the page.
        control<QCheckBox>("No_Text_Check")->setChecked(false);
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        QCOMPARE(document().settings.link, longest);
        QCOMPARE(document().settings.message, longest);
        QCOMPARE(document().slides[1].backgroundImage, longest);
        // The expected value is the escaped form, in which a quote stands as &quot; and so cannot
        // end the attribute early.
        const QString written = pageText(longest);
        const QStringList view = main().pageViewLines();
        QVERIFY(view.contains("<param name=\"link\"               value=\"" + written + "\">"));
        QVERIFY(view.contains("<param name=\"message\"       value=\"" + written + "\">"));
        const QByteArray page = readBytes(pageFile());
        QVERIFY(
            page.contains("<param name=\"0\"            value=\"" + written.toLatin1() + "\">"));
        // Reading the page back has to undo the escaping, so the comparison is with the plain text
        // and not with the written form.
        const AppletDocument read = readPageFile(pageFile());
        QCOMPARE(read.settings.message, longest);
        QCOMPARE(read.slides[1].backgroundImage, longest);
    }

    // A number out of range moves to the nearer limit: 0 becomes 1, 40000 becomes 32767 and -1000
    // becomes -999. A text that is no number becomes 1 in the size and frame fields and 0 in the
    // parameter and speed fields. An empty message list means that the entry stays as it stands.
    void numericChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("result");
        const QString w = "message: You must enter a numeric value between 1 and 32767";
        const QString p = "message: You must enter a numeric value between 0 and 1000";
        const QString s = "message: You must enter a numeric value between -999 and 999";
        QTest::newRow("width 0") << "A_width_box"
                                 << "0" << false << QStringList{w} << "1";
        // A dollar sign marks a hexadecimal number. The check accepts it and leaves the text as
        // entered, without turning it into decimal.
        QTest::newRow("width $1F") << "A_width_box"
                                   << "$1F" << true << QStringList{} << "$1F";
        QTest::newRow("width 40000") << "A_width_box"
                                     << "40000" << false << QStringList{w} << "32767";
        // A blank after the digits makes the entry invalid, while the next row shows that a blank
        // before them is accepted.
        QTest::newRow("height 12 blank") << "A_height_box"
                                         << "12 " << false << QStringList{w} << "1";
        QTest::newRow("height blank 12") << "A_height_box"
                                         << " 12" << false << QStringList{} << " 12";
        QTest::newRow("height +5") << "A_height_box"
                                   << "+5" << true << QStringList{} << "+5";
        QTest::newRow("slide rate 0") << "A_slideRate_box"
                                      << "0" << false << QStringList{w} << "1";
        QTest::newRow("param1 1001") << "S_param1"
                                     << "1001" << false << QStringList{p} << "1000";
        // S_param5 is not held to the range of the other parameters: 1001 stays here, but becomes
        // 1000 in S_param1.
        QTest::newRow("param5 1001") << "S_param5"
                                     << "1001" << false << QStringList{} << "1001";
        QTest::newRow("param3 minus") << "S_param3"
                                      << "-" << false << QStringList{p} << "0";
        QTest::newRow("param2 blank") << "S_param2"
                                      << " " << false << QStringList{} << " ";
        QTest::newRow("frames letters") << "S_numFrames"
                                        << "x" << false << QStringList{w} << "1";
        QTest::newRow("frames emptied") << "S_numFrames"
                                        << "" << false << QStringList{} << "";
        QTest::newRow("speed -1000") << "scroll_speedBox"
                                     << "-1000" << false << QStringList{s} << "-999";
        QTest::newRow("speed 1000") << "scroll_speedBox"
                                    << "1000" << false << QStringList{s} << "999";
        QTest::newRow("speed letters") << "scroll_speedBox"
                                       << "q" << false << QStringList{s} << "0";
        // A lone minus passes without a message in the speed field, as it must for -12 in the next
        // row to be typed key by key. In S_param3 above, the same entry is refused.
        QTest::newRow("speed minus") << "scroll_speedBox"
                                     << "-" << false << QStringList{} << "-";
        QTest::newRow("speed -12") << "scroll_speedBox"
                                   << "-12" << false << QStringList{} << "-12";
    }

    void numericChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(bool, pasted);
        QFETCH(QStringList, messages);
        QFETCH(QString, result);
        // The byte array from toLatin1() lives until the end of this statement, long enough for
        // the lookup by name.
        QLineEdit* target = edit(field.toLatin1().constData());
        // Setting the text whole gives the check one finished entry. Typed, "$1F" and "+5" would
        // first stand as a lone sign and be checked in that state.
        if (pasted)
            target->setText(entry);
        else
            typeInto(target, entry);
        QCOMPARE(shown(), messages);
        QCOMPARE(target->text(), result);
    }

    // The document must receive the text left after the check and not the keys typed: "x" is
    // stored as "1", while a blank passes the check and is stored as a blank.
    void frameFieldsStoreTheCheckedText()
    {
        typeInto(edit("S_numFrames"), "x");
        QCOMPARE(document().slides[1].frameCount, QString("1"));
        typeInto(edit("S_frameRate"), " ");
        QCOMPARE(document().slides[1].frameRate, QString(" "));
        typeInto(edit("S_numFrames"), "25");
        QCOMPARE(document().slides[1].frameCount, QString("25"));
        shown();
    }

    void scrollSpeedFollowsItsCheck()
    {
        typeInto(edit("scroll_speedBox"), "-1000");
        QCOMPARE(document().settings.textSpeed, QString("-999"));
        typeInto(edit("scroll_speedBox"), "z");
        QCOMPARE(document().settings.textSpeed, QString("0"));
        // The field keeps the lone minus, but the document holds 0, so a half-typed number does
        // not get into the settings.
        typeInto(edit("scroll_speedBox"), "-");
        QCOMPARE(document().settings.textSpeed, QString("0"));
        shown();
    }

    // Most of these spinners step one past the limit and leave it to the field's check to complain
    // and put the limit back: 1000 goes to 1001, is refused and returns to 1000.
    void spinnerStepsPastTheRange()
    {
        edit("S_param2")->setText("1000");
        control<UpDown>("ud1")->stepUp();
        QCOMPARE(shown(),
                 QStringList{"message: You must enter a numeric value between 0 and 1000"});
        QCOMPARE(edit("S_param2")->text(), QString("1000"));

        edit("A_slideRate_box")->setText("1");
        // The Down key in the field works its spinner, so 1 goes to 0 and meets the same check as
        // a click would.
        QTest::keyClick(edit("A_slideRate_box"), Qt::Key_Down);
        QCOMPARE(shown(),
                 QStringList{"message: You must enter a numeric value between 1 and 32767"});
        QCOMPARE(edit("A_slideRate_box")->text(), QString("1"));

        edit("A_numSlides_box")->setText("254");
        control<UpDown>("UpDown5")->stepUp();
        QCOMPARE(shown(), QStringList{"message: You must enter a numeric value between 1 and 254"});
        QCOMPARE(edit("A_numSlides_box")->text(), QString("254"));

        // The speed spinner stops at its own limit, so no value out of range reaches the check and
        // no message comes.
        edit("scroll_speedBox")->setText("999");
        control<UpDown>("UpDown7")->stepUp();
        QCOMPARE(shown(), QStringList());
        QCOMPARE(edit("scroll_speedBox")->text(), QString("999"));
        // $1F is 31, so one step up gives 32, written back in decimal.
        edit("A_width_box")->setText("$1F");
        control<UpDown>("UpDown3")->stepUp();
        QCOMPARE(edit("A_width_box")->text(), QString("32"));
    }

    // ExplorerButton2 goes forward and ExplorerButton1 back. Both stay put at the ends without a
    // message: with 3 slides, three steps forward from slide 1 give 2, 3 and 3.
    void nextAndLastStayWithinTheCount()
    {
        click("ExplorerButton1");
        QCOMPARE(slideNumber(), QString("1"));
        click("ExplorerButton2");
        QCOMPARE(slideNumber(), QString("1"));
        typeInto(edit("A_numSlides_box"), "3");
        click("ExplorerButton2");
        QCOMPARE(slideNumber(), QString("2"));
        click("ExplorerButton2");
        click("ExplorerButton2");
        QCOMPARE(slideNumber(), QString("3"));
        QCOMPARE(editing().currentSlide, 3);
        click("ExplorerButton1");
        QCOMPARE(slideNumber(), QString("2"));
        QCOMPARE(shown(), QStringList());
    }

    // Parameters are stored when a slide is left by its buttons. The 7 is stored that way on going
    // to slide 4, but the 9 is still only in the field when the lower count jumps to slide 1, so
    // slide 3 keeps 7. Its record outlives the lower count and is there again when the count goes
    // back to 5.
    void loweringTheCountKeepsTheSlides()
    {
        typeInto(edit("A_numSlides_box"), "5");
        click("ExplorerButton2");
        click("ExplorerButton2");
        chooseEffect(5);
        typeInto(edit("S_param1"), "7");
        click("ExplorerButton2");
        click("ExplorerButton1");
        QCOMPARE(slideNumber(), QString("3"));
        typeInto(edit("S_param1"), "9");
        typeInto(edit("A_numSlides_box"), "2");
        QCOMPARE(slideNumber(), QString("1"));
        QCOMPARE(document().slides[3].param(1), QString("7"));
        typeInto(edit("A_numSlides_box"), "5");
        click("ExplorerButton2");
        click("ExplorerButton2");
        QCOMPARE(slideNumber(), QString("3"));
        QCOMPARE(control<QComboBox>("S_effectType")->currentIndex(), 5);
        QCOMPARE(edit("S_param1")->text(), QString("7"));
        QCOMPARE(shown(), QStringList());
    }

    void aSlideShownAgainKeepsItsFrames()
    {
        typeInto(edit("A_numSlides_box"), "2");
        typeInto(edit("S_numFrames"), "25");
        typeInto(edit("S_frameRate"), "40");
        click("ExplorerButton2");
        // Slide 2 shows the usual 10 and 30 on its first visit, although its record began with a
        // frame count of 1 and no rate.
        QCOMPARE(edit("S_numFrames")->text(), QString("10"));
        QCOMPARE(edit("S_frameRate")->text(), QString("30"));
        typeInto(edit("S_numFrames"), "7");
        click("ExplorerButton1");
        QCOMPARE(edit("S_numFrames")->text(), QString("25"));
        QCOMPARE(edit("S_frameRate")->text(), QString("40"));
        click("ExplorerButton2");
        QCOMPARE(document().slides[2].frameCount, QString("7"));
        QCOMPARE(edit("S_numFrames")->text(), QString("7"));
        // Choosing an effect puts the frames back to 10, even over the 7 that was typed. Merely
        // showing the slide again must not do so.
        chooseEffect(3);
        QCOMPARE(document().slides[2].frameCount, QString("10"));
        QCOMPARE(shown(), QStringList());
    }

    void countHandledOnEveryKeystroke()
    {
        typeInto(edit("A_numSlides_box"), "5");
        click("ExplorerButton2");
        click("ExplorerButton2");
        QCOMPARE(slideNumber(), QString("3"));
        // The first key makes the count 1, which slide 3 lies beyond, so slide 1 is shown. The 0
        // that completes 10 does not bring slide 3 back.
        typeInto(edit("A_numSlides_box"), "10");
        QCOMPARE(slideNumber(), QString("1"));
        QCOMPARE(editing().currentSlide, 1);
    }

    // A blank count passes the field's check and is stored as it is; the failure comes only when
    // Next has to turn it into a number.
    void blankCountAndNextReportsTheConversion()
    {
        typeInto(edit("A_numSlides_box"), " ");
        QCOMPARE(shown(), QStringList());
        click("ExplorerButton2");
        QCOMPARE(shown(), QStringList{"error: ' ' is not a valid integer value."});
        QCOMPARE(slideNumber(), QString("1"));
        QCOMPARE(document().settings.slideCount, QString(" "));
        click("ExplorerButton1");
        QCOMPARE(shown(), QStringList());

        // The range message comes first. The error after it still names the blank, which the
        // document holds until the corrected 254 is stored; after that, Next works again.
        edit("A_numSlides_box")->setText("300");
        QCOMPARE(shown(), QStringList({"message: You must enter a numeric value between 1 and 254",
                                       "error: ' ' is not a valid integer value."}));
        QCOMPARE(edit("A_numSlides_box")->text(), QString("254"));
        click("ExplorerButton2");
        QCOMPARE(shown(), QStringList());
        QCOMPARE(slideNumber(), QString("2"));
    }

    void parameterPanelFollowsTheEffect_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Waterbed") << 0 << QStringList{"Horizontal Waves", "Vertical Waves"};
        QTest::newRow("Super Spin") << 2 << QStringList{"Speed"};
        QTest::newRow("Line Extractor") << 3 << QStringList{"Speed"};
        QTest::newRow("Qubes") << 5 << QStringList{"# of squares", "X movement", "Y movement"};
        QTest::newRow("No Effect") << 7 << QStringList{};
    }

    void parameterPanelFollowsTheEffect()
    {
        QFETCH(int, effect);
        QFETCH(QStringList, captions);
        // The values go into the record and not into the fields, so they can appear in the fields
        // only if choosing the effect loads them.
        document().slides[1].param(1) = "4";
        document().slides[1].param(3) = "6";
        // A count other than 10 is needed here, or the return to 10 when the effect is chosen
        // could not be seen.
        typeInto(edit("S_numFrames"), "55");
        QCOMPARE(document().slides[1].frameCount, QString("55"));
        chooseEffect(effect);
        // isVisible() is true only when the parents are visible too, so the Slide tab must be in
        // front or each row would count as hidden.
        control<QTabWidget>("PageControl1")->setCurrentIndex(1);
        QStringList visible;
        // Object names are matched with their case, and Param_label2 is written with a small l,
        // unlike the other labels.
        const std::tuple<const char*, const char*, const char*> rows[] = {
            {"Param_Label1", "S_param1", "ud5"},
            {"Param_label2", "S_param2", "ud1"},
            {"Param_Label3", "S_param3", "ud4"},
            {"Param_Label4", "S_param4", "ud2"},
            {"Param_Label5", "S_param5", "ud3"}};
        for (const auto& [labelName, editName, spinnerName] : rows) {
            const bool shownRow = control<QLabel>(labelName)->isVisible();
            QCOMPARE(edit(editName)->isVisible(), shownRow);
            QCOMPARE(control<UpDown>(spinnerName)->isVisible(), shownRow);
            if (shownRow)
                visible << control<QLabel>(labelName)->text();
        }
        QCOMPARE(visible, captions);
        if (captions.size() >= 1)
            QCOMPARE(edit("S_param1")->text(), QString("4"));
        // Only the effect with three captions shows the third row, so its value is compared in
        // that case alone.
        if (captions.size() == 3)
            QCOMPARE(edit("S_param3")->text(), QString("6"));
        QCOMPARE(document().slides[1].effect, QString::number(effect));
        QCOMPARE(document().slides[1].frameCount, QString("10"));
        QCOMPARE(edit("S_numFrames")->text(), QString("10"));
        QCOMPARE(edit("S_frameRate")->text(), QString("30"));
    }

    void hiddenParametersAreStoredAsTheyStand()
    {
        // The fourth row is hidden for this effect. Its text is still stored when the page is
        // made, but it adds no line to the page.
        edit("S_param4")->setText("77");
        chooseEffect(7);
        click("ExplorerButton6");
        QCOMPARE(document().slides[1].param(4), QString("77"));
        QCOMPARE(document().slides[1].param(1), QString());
        // The page has 11 lines before the slides, 5 for a slide plus one for each parameter its
        // effect shows, and 1 at the end. This effect shows none, which gives 17.
        QCOMPARE(main().pageViewLines().size(), 11 + 5 + 1);
        QCOMPARE(shown(), QStringList());
    }

    // The label must follow the slide being shown: slide 3 still says Black after Navy was picked
    // on slide 2, and going back brings Navy again.
    void colourPicksBelongToTheirSlide()
    {
        typeInto(edit("A_numSlides_box"), "3");
        click("ExplorerButton2");
        click("Image9");
        QCOMPARE(control<QLabel>("color_label")->text(), QString("Navy"));
        QCOMPARE(document().slides[2].colour, QString("3"));
        QCOMPARE(document().slides[1].colour, QString("1"));
        click("ExplorerButton2");
        QCOMPARE(control<QLabel>("color_label")->text(), QString("Black"));
        click("Image4");
        QCOMPARE(document().slides[3].colour, QString("10"));
        QCOMPARE(control<QLabel>("color_label")->text(), QString("Fuchsia"));
        click("ExplorerButton1");
        QCOMPARE(control<QLabel>("color_label")->text(), QString("Navy"));
    }

    void resetAllAnsweredNoChangesNothing()
    {
        typeInto(edit("A_width_box"), "300");
        // The answer has to be waiting before the click, because the question is asked and
        // answered while the click is handled.
        program->dialogs.confirmAnswers = {false};
        click("ExplorerButton8");
        QCOMPARE(shown(), QStringList{"confirm: Are you sure you want to reset all values?"});
        QCOMPARE(edit("A_width_box")->text(), QString("300"));
        QCOMPARE(document().slides[1].effect, QString("0"));
    }

    // Reset is tried from slide 3 with changed settings, so that the return to slide 1 and the
    // cleared values can be seen.
    void resetAllThenThreeSlides()
    {
        chooseItem(control<QComboBox>("A_alignment_box"), 2);
        QCOMPARE(document().settings.alignment, QString("center"));
        typeInto(edit("A_numSlides_box"), "4");
        click("ExplorerButton2");
        click("ExplorerButton2");
        control<QCheckBox>("No_Text_Check")->setChecked(false);
        program->dialogs.confirmAnswers = {true};
        click("ExplorerButton8");
        QCOMPARE(shown(), QStringList{"confirm: Are you sure you want to reset all values?"});
        QCOMPARE(editing().currentSlide, 1);
        QCOMPARE(slideNumber(), QString("1"));
        // Index -1 means that no entry is chosen, which matches the empty alignment in the
        // document.
        QCOMPARE(control<QComboBox>("A_alignment_box")->currentIndex(), -1);
        QVERIFY(document().settings.alignment.isEmpty());
        QCOMPARE(edit("html_title")->text(), QString("Quarnel"));
        QCOMPARE(edit("A_slideRate_box")->text(), QString("3000"));
        QVERIFY(control<QCheckBox>("No_Text_Check")->isChecked());
        // Reset does not repeat the state after a start: the effect is row 1 here and row 0 there,
        // and the title is "Quarnel" and not "Sample ".
        QCOMPARE(control<QComboBox>("S_effectType")->currentIndex(), 1);
        QCOMPARE(document().slides[1].frameCount, QString("10"));
        QCOMPARE(document().slides[2].frameRate, QString("0"));

        typeInto(edit("A_numSlides_box"), "3");
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        const QStringList lines = main().pageViewLines();
        // Each slide has one parameter here, hence 6 lines, and the page has 11 + 18 + 1 = 30.
        QCOMPARE(lines.size(), 11 + 3 * 6 + 1);
        // Skips the 11 leading lines and the 6 of slide 1. The names on slide 2 start at 10 where
        // those on slide 1 start at 0, so each slide has a block of ten numbers.
        const QStringList second = lines.mid(11 + 6, 6);
        QCOMPARE(second, QStringList({
                             R"(<param name="10"            value="">)",
                             R"(<param name="11"            value="2">)",
                             R"(<param name="12"            value="3">)",
                             R"(<param name="13"            value="0">)",
                             R"(<param name="14"            value="1">)",
                             R"(<param name="15"            value="1">)",
                         }));
        QVERIFY(QFile::exists(dir->file("Quarnel.htm")));
    }

    void noTextEmptiesTheMessage()
    {
        auto* noText = control<QCheckBox>("No_Text_Check");
        noText->setChecked(false);
        typeInto(edit("A_text"), "Hello \"there\"");
        typeInto(edit("scroll_speedBox"), "-5");
        click("ExplorerButton6");
        QCOMPARE(document().settings.message, QString("Hello \"there\""));
        QVERIFY(main().pageViewLines().contains(
            R"(<param name="message"       value="Hello &quot;there&quot;">)"));
        // A real click is used, as by the user, and the message in the document must be empty at
        // once, before a page is made.
        QTest::mouseClick(noText, Qt::LeftButton);
        QVERIFY(noText->isChecked());
        QVERIFY(document().settings.message.isEmpty());
        typeInto(edit("scroll_speedBox"), "7");
        click("ExplorerButton6");
        QCOMPARE(document().settings.textSpeed, QString("7"));
        QVERIFY(main().pageViewLines().contains(R"(<param name="message"       value="">)"));
        // The text field kept its words while the box was checked, so clearing the box and making
        // the page brings the message back.
        noText->setChecked(false);
        click("ExplorerButton6");
        QCOMPARE(document().settings.message, QString("Hello \"there\""));
    }

    // An empty frame count passes the field's check but cannot be converted when the page is made.
    // The view then stops after the 11 lines before the slides, while the page file from the
    // successful run stays byte for byte as it was.
    void failedGenerationShowsTheErrorBox()
    {
        click("ExplorerButton6");
        const QByteArray good = readBytes(pageFile());
        typeInto(edit("S_numFrames"), "");
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList{"error: '' is not a valid integer value."});
        QCOMPARE(main().pageViewLines().size(), 11);
        QCOMPARE(readBytes(pageFile()), good);
    }

    // An exception must not travel through Qt's signal code, so each guarded handler turns its own
    // into an error box. Handlers run in the order they were connected, and the third still runs
    // after two have thrown. The message gains a full stop on the way.
    void failureInAHandlerReachesTheErrorBoxAndTheProgramGoesOn()
    {
        QAction trigger;
        int after = 0;
        connectGuarded(&trigger, &QAction::triggered, &trigger, program->dialogs,
                       [&] { throw Failure("Handler failed"); });
        connectGuarded(&trigger, &QAction::triggered, &trigger, program->dialogs,
                       [](bool) { throw std::runtime_error("Out of range"); });
        connectGuarded(&trigger, &QAction::triggered, &trigger, program->dialogs, [&] { ++after; });
        trigger.trigger();
        QCOMPARE(shown(), QStringList({"error: Handler failed.", "error: Out of range."}));
        QCOMPARE(after, 1);

        typeInto(edit("S_numFrames"), "");
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList{"error: '' is not a valid integer value."});
        // Lets the event loop turn after the failure, to show that the program still works before
        // the next entry.
        QTest::qWait(20);
        typeInto(edit("S_numFrames"), "12");
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        // The first effect shows two parameters: 11 + 5 + 2 + 1 = 19 lines.
        QCOMPARE(main().pageViewLines().size(), 19);
    }

    void exitEndsTheProgram()
    {
        // Changes a value that is not in a page yet, which makes Exit ask; the scripted answer
        // discards it.
        typeInto(edit("A_width_box"), "20");
        program->dialogs.changesAnswers = {UnsavedChanges::Discard};
        // The trigger waits for the event loop, since a request to quit made before exec() would
        // have no effect and exec() would not return.
        QTimer::singleShot(0, control<QAction>("Exit1"), &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(shown(),
                 QStringList{"changes: Some values are not in the page yet. Make HTML before "
                             "closing?"});
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it or its meta-object code would be missing.
QUARNEL_WIDGET_TEST_MAIN(EditorTest)
#include "test_editor.moc"
