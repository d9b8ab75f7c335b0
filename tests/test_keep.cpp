// SPDX-License-Identifier: GPL-3.0-or-later
// What the user chose and made stays: the browser player's setting, the
// values at closing, the lines of an edited page, and the undo steps.
#include "support/ProgramTest.h"

#include "ui/MainWindow.h"

#include "BuildSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// Runs the whole program in a test directory, works its widgets by object name as a user would,
// and compares what remains: the settings file, the page's bytes, the undo steps and the copied
// images. Qt Test calls init before and cleanup after each data row, so a row starts with no
// settings file. Within a test, shown() hands over the messages gathered since it was last called,
// which is why a bare shown() clears the setup's messages before the step under test. Pages are
// compared with golden files or with bytes read earlier in the same test. Answers to dialogs are
// placed in program->dialogs before the action that asks.
class KeepTest : public ProgramTest
{
    Q_OBJECT

private:
    using ProgramTest::click;
    // The call inside needs its leading :: because this member hides the free function of the same
    // name, which takes the window as well.
    template <typename T = QWidget> T* control(const char* name)
    {
        return ::control<T>(&main(), name);
    }
    QCheckBox* webPlayerBox() { return control<QCheckBox>("A_webPlayer"); }
    // The using declaration above keeps the base class's click overloads visible; this overload
    // would otherwise hide them. Without a position, mouseClick hits the middle of the widget.
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // The file lies in the user's configuration location, not in the test's directory, so a fresh
    // directory does not clear it: init and cleanup remove it by this path.
    static QString settingsFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
               QString::fromUtf8(BuildSettings::applicationId) + ".conf";
    }
    // The program as the settings file has it, in the test's directory.
    void startAsFound()
    {
        // Destroyed first on purpose: the assignment below would build the new program while the
        // old one still lived, and two would share the settings file for a moment.
        program.reset();
        QDir::setCurrent(dir->path());
        // AsFound lets the settings file decide about the browser player; a test must therefore
        // write that file before it calls this.
        program = std::make_unique<Program>(QStringList(), WebPlayerSetting::AsFound);
        program->start();
        acceptChooserDirectory();
        // Drops what the start itself said, so that a later comparison sees only the messages of
        // the test's own steps.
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
        // The program ends before the file is removed; a setting written while it shuts down would
        // otherwise reach the next test.
        stop();
        QFile::remove(settingsFile());
    }

    // Checked until the user unchecks it; the choice outlives the run and
    // Reset All, as a preference does.
    void theBrowserPlayerIsOnUntilTheUserChooses_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("checked");
        // An empty byte array means that no file is written at all, unlike the next row, where a
        // file exists but lacks the webPlayer key. Both must give the checked default.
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

        // Space toggles the box, so each row also tests a choice: the row "false" starts unchecked
        // and ends with "true" stored, the other rows end with "false".
        QTest::keyClick(webPlayerBox(), Qt::Key_Space);
        QCOMPARE(document().webPlayer, !checked);
        const QString stored = !checked ? "true" : "false";
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("webPlayer").toString(),
                 stored);
        // Read from the disk while the program still runs, so the choice must be written when it
        // is made and not at closing. QSettings keeps keys without a group under [General] in an
        // INI file.
        QVERIFY(readBytes(settingsFile()).contains("[General]"));

        // Reset All asks first, and the answer must be waiting before the click because the dialog
        // is answered during it.
        program->dialogs.confirmAnswers = {true};
        click("ExplorerButton8");
        QCOMPARE(webPlayerBox()->isChecked(), !checked);

        // A second run within the same test: init does not come between, so the file written by
        // the first run is the one now read.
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
        // Written before the start, since the setting is read from the file as the program comes
        // up.
        writeBytes(settingsFile(), "[General]\nwebPlayer=false\n");
        startAsFound();
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        QUARNEL_COMPARE_BYTES(readBytes(dir->file("Sample .htm")), goldenBytes("startup.htm"));
        // The page's bytes alone would not show a script left beside it, so its absence is checked
        // too.
        QVERIFY(!QFile::exists(dir->file("quarnel-web.js")));
    }

    // Closing asks only where the values are not those of the page last
    // written or opened; Make HTML closes only once the page is written.
    void closingWithChangesAsks_data()
    {
        // "before" is a small script that the test takes apart by its words, and "how" names the
        // way of closing. An empty pageRate means that no page may exist at the end; otherwise it
        // is the slide rate the page must hold.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("pageRate");
        // The answers travel through the table as int and are turned back into UnsavedChanges when
        // they are handed to the dialogs.
        const int makeHtml = int(UnsavedChanges::MakeHtml);
        const int discard = int(UnsavedChanges::Discard);
        const int cancel = int(UnsavedChanges::Cancel);
        // Rows that expect no question still carry Cancel as the answer: were the question asked
        // after all, the window would stay open and the row would fail on its exit code too.
        QTest::newRow("no change, Ctrl+Q") << ""
                                           << "Ctrl+Q" << cancel << false << true << "";
        // 3000 is the rate a new show already has, as the colour row's page proves. Typing the
        // same value again must not count as a change.
        QTest::newRow("no change but shown, close box")
            << "slide rate 3000"
            << "close box" << cancel << false << true << "";
        QTest::newRow("a change, Make HTML, Exit") << "slide rate 5000"
                                                   << "Exit" << makeHtml << true << true << "5000";
        QTest::newRow("a change, Discard, Ctrl+Q") << "slide rate 5000"
                                                   << "Ctrl+Q" << discard << true << true << "";
        QTest::newRow("a change, Cancel, close box")
            << "slide rate 5000"
            << "close box" << cancel << true << false << "";
        QTest::newRow("a colour, Make HTML, close box")
            << "colour"
            << "close box" << makeHtml << true << true << "3000";
        QTest::newRow("a change in the page already, Ctrl+Q")
            << "slide rate 5000, Make HTML"
            << "Ctrl+Q" << cancel << false << true << "5000";
        // The answer is Make HTML but the writing fails, so the window has to stay and no page may
        // appear.
        QTest::newRow("a change, Make HTML fails") << "slide rate 5000, no folder"
                                                   << "Exit" << makeHtml << true << false << "";
        // Two questions in a row: Make HTML at closing leads to the one about the user's line. The
        // test sets no answer for the second, and the row expects it to end as a refusal, with the
        // old rate 3000 still in the page.
        QTest::newRow("a change, Make HTML, not over the user's lines")
            << "page edited, slide rate 5000"
            << "Exit" << makeHtml << true << false << "3000";
    }
    void closingWithChangesAsks()
    {
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QFETCH(QString, pageRate);
        startIn(dir->path());
        acceptChooserDirectory();
        const QByteArray usersLine = "<p>Mine</p>\r\n";
        if (before.startsWith("page edited")) {
            click("ExplorerButton6");
            writeBytes(dir->file("Sample .htm"), readBytes(dir->file("Sample .htm")) + usersLine);
        }
        // "slide rate " has 11 characters and the rate four digits. In "page edited, slide rate
        // 5000" the words start at 13, so mid(24, 4) gives "5000".
        if (before.contains("slide rate"))
            typeInto(control<QLineEdit>("A_slideRate_box"),
                     before.mid(before.indexOf("slide rate") + 11, 4));
        if (before == "colour")
            click("Image9");
        // Comes after the typing, so the new rate is already in the page when the window is
        // closed.
        if (before.endsWith("Make HTML"))
            click("ExplorerButton6");
        // Changed only now, after a normal start, to a folder that was never created; the write at
        // closing then fails with "Invalid filename."
        if (before.endsWith("no folder"))
            folders().workingDirectory = dir->file("gone");
        shown();
        program->dialogs.changesAnswers = {UnsavedChanges(answer)};

        // Queued before exec() so that the closing happens inside a running event loop, where its
        // exit code can be seen. The reference captures hold because exec() returns before the
        // locals go.
        QTimer::singleShot(0, &main(), [&] {
            if (how == "Exit")
                control<QAction>("Exit1")->trigger();
            else if (how == "close box")
                main().close();
            else {
                // A shortcut reaches only the active window, so the key is sent once the
                // activation has come through.
                main().activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&main()));
                QTest::keySequence(&main(), QKeySequence(Qt::CTRL | Qt::Key_Q));
            }
            // A window that stays open would keep exec() running for ever. Leaving with 1 ends the
            // loop and tells "stayed open" from the 0 of a normal close.
            if (main().isVisible())
                QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), closes ? 0 : 1);

        // Built in the order the user meets the messages: the question about the changes first,
        // then the error or the question about the edited page that follows from Make HTML.
        QStringList expected;
        if (asked)
            expected << "changes: Some values are not in the page yet. Make HTML before closing?";
        if (before.endsWith("no folder"))
            expected << "error: Invalid filename.";
        if (before.startsWith("page edited"))
            expected << "confirm: 'Sample .htm' has been changed outside Quarnel, from line 35 on: "
                        "<p>Mine</p>\n\nWrite the page over it?";
        QCOMPARE(shown(), expected);
        const QString page = dir->file("Sample .htm");
        QCOMPARE(QFile::exists(page), !pageRate.isEmpty());
        // The closing quote of the value is left out, so this matches the start of the parameter's
        // value, for example value="5000.
        if (!pageRate.isEmpty())
            QVERIFY(readBytes(page).contains("\"slide rates\"     value=\"" + pageRate.toUtf8()));
        if (!closes)
            QVERIFY(main().isVisible());
    }

    // A page edited outside Quarnel, whether opened since or not, is written
    // over only once the user says so, told the first line that differs.
    void makeHtmlAsksBeforeWritingOverTheUsersLines_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("number");
        const QByteArray viewport = "<meta name=\"viewport\" content=\"width=device-width\">";
        QTest::newRow("before the head")
            << "opened" << QByteArray("<head>") << QByteArray("<!-- a -->") << 3;
        QTest::newRow("first in the head") << "opened" << QByteArray("<title>") << viewport << 4;
        QTest::newRow("last in the head") << "opened" << QByteArray("</head>")
                                          << QByteArray("<link rel=\"icon\" href=\"i.png\">") << 5;
        QTest::newRow("after the head")
            << "opened" << QByteArray("<body background") << QByteArray("<!-- b -->") << 7;
        // The accented letter is given as its two UTF-8 bytes; the question has to show it
        // decoded, not as two stray characters.
        QTest::newRow("in the body before the applet") << "opened" << QByteArray("<!- This Applet")
                                                       << QByteArray("<h1>Caf\xc3\xa9</h1>") << 11;
        QTest::newRow("in the body after the applet")
            << "opened" << QByteArray("</body>") << QByteArray("<p>The end</p>") << 31;
        QTest::newRow("after the body")
            << "opened" << QByteArray("</html>") << QByteArray("<!-- c -->") << 33;
        QTest::newRow("written, not opened since")
            << "written" << QByteArray("<!- This Applet") << QByteArray("<h1>Mine</h1>") << 11;
        QTest::newRow("written in an earlier run")
            << "earlier run" << QByteArray("</body>") << QByteArray("<p>Mine</p>") << 31;
        QTest::newRow("written, then cut short")
            << "written" << QByteArray("</body>") << QByteArray() << 31;
    }
    void makeHtmlAsksBeforeWritingOverTheUsersLines()
    {
        QFETCH(QString, since);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, line);
        QFETCH(int, number);
        startIn(dir->path());
        acceptChooserDirectory();
        const QString page = dir->file("Sample .htm");
        click("ExplorerButton6");
        QUARNEL_COMPARE_BYTES(readBytes(page), goldenBytes("startup.htm"));
        QByteArray edited = readBytes(page);
        // Searching with the line break in front finds the marker only at the start of a line; the
        // 2 skips that break. A marker not found gives -1 + 2 = 1, which the next check catches.
        const qsizetype at = edited.indexOf("\r\n" + before) + 2;
        QVERIFY(at >= 2);
        if (line.isEmpty())
            edited.truncate(at);
        else
            edited.insert(at, line + "\r\n");
        writeBytes(page, edited);
        // "opened" makes the program read the edited page, "earlier run" replaces the program by a
        // new one that has written nothing itself, and "written" does neither. The question must
        // come out the same in each case.
        if (since == "opened") {
            program->dialogs.fileAnswers = {page};
            control<QAction>("Open1")->trigger();
            QCOMPARE(shown(), QStringList{"open dialog"});
        } else if (since == "earlier run") {
            startIn(dir->path());
            acceptChooserDirectory();
        }
        // Neither opening nor starting may complain about the edit; the question belongs to the
        // moment of writing.
        QCOMPARE(shown(), QStringList());

        const QString question =
            QString("confirm: 'Sample .htm' has been changed outside Quarnel, from line %1 on: %2"
                    "\n\nWrite the page over it?")
                .arg(number)
                .arg(line.isEmpty() ? "the page ends before it" : QString::fromUtf8(line));
        program->dialogs.confirmAnswers = {false};
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList{question});
        // A refusal must leave the user's bytes exactly as they were, not merely keep the inserted
        // line.
        QCOMPARE(readBytes(page), edited);
        // Test Applet and Save As stop there too.
        program->dialogs.confirmAnswers = {false};
        click("ExplorerButton5");
        QCOMPARE(shown(), QStringList{question});
        // Playing follows from a written page, so the refusal must also stop the test run from
        // being scheduled.
        QVERIFY(!main().isTestPending());
        QCOMPARE(readBytes(page), edited);

        program->dialogs.confirmAnswers = {true};
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList{question});
        QUARNEL_COMPARE_BYTES(readBytes(page), goldenBytes("startup.htm"));
        // The file now holds what was just written, so a second write finds no difference and asks
        // nothing.
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
    }

    // With the count field left blank, an undo says so as Next would.
    void anUndoWithTheCountLeftBlank()
    {
        startIn(dir->path());
        acceptChooserDirectory();
        // The blank field is left as it is while a colour is chosen, which gives the undo
        // something to take back.
        typeInto(control<QLineEdit>("A_numSlides_box"), "");
        click("Image9");
        shown();
        control<QAction>("Undo")->trigger();
        click("ExplorerButton2");
        // One message from the undo and one from Next, which must be identical. The size is
        // compared first because at(1) needs two entries.
        const QStringList said = shown();
        QCOMPARE(said.size(), 2);
        QCOMPARE(said.at(0), said.at(1));
        QVERIFY2(said.at(0).startsWith("error: "), qPrintable(said.at(0)));
    }

    // The steps taken before a page is opened were steps of another show.
    void openingAPageStartsTheUndoStepsAnew()
    {
        startIn(dir->path());
        acceptChooserDirectory();
        click("Image9");
        // Confirms that there is a step to lose; without it the last check would pass on a program
        // that never recorded one.
        QVERIFY(control<QAction>("Undo")->isEnabled());
        writeBytes(dir->file("Three slides.htm"), goldenBytes("three-slides-right.htm"));
        program->dialogs.fileAnswers = {dir->file("Three slides.htm")};
        // The colour is in no page yet, so a yes is kept ready in case opening asks about it.
        program->dialogs.confirmAnswers = {true};
        control<QAction>("Open1")->trigger();
        // Proves that the page really was opened, so that the disabled Undo below comes from that
        // and not from a refused dialog.
        QCOMPARE(document().settings.pageTitle, QString("Three slides"));
        QVERIFY(!control<QAction>("Undo")->isEnabled());
    }

    // A page opened as Quarnel wrote it is written again without a question.
    void anOpenedPageAsWrittenIsWrittenOverWithoutAQuestion()
    {
        startIn(dir->path());
        acceptChooserDirectory();
        // The file name has to match the title inside the page, because Make HTML names the file
        // after the title. Under another name the write would go elsewhere and the final
        // comparison would look at an untouched file.
        const QString page = dir->file("Three slides.htm");
        writeBytes(page, goldenBytes("three-slides-right.htm"));
        program->dialogs.fileAnswers = {page};
        control<QAction>("Open1")->trigger();
        QCOMPARE(shown(), QStringList{"open dialog"});
        click("ExplorerButton6");
        QCOMPARE(shown(), QStringList());
        QUARNEL_COMPARE_BYTES(readBytes(page), goldenBytes("three-slides-right.htm"));
    }

    // Reset All, a choice of effect and one of colour are each one step:
    // undone, the page is again the one before, to the byte, and the slide
    // shown is the one shown before; done again, the one after.
    void resetEffectAndColourAreEachOneUndoStep_data()
    {
        // The text serves twice: it picks the action, and after "Undo " it is the caption the menu
        // entry must show.
        QTest::addColumn<QString>("step");
        QTest::newRow("Reset All") << "Reset All";
        QTest::newRow("effect") << "Choose Effect";
        QTest::newRow("colour") << "Choose Colour";
    }
    void resetEffectAndColourAreEachOneUndoStep()
    {
        QFETCH(QString, step);
        startIn(dir->path());
        acceptChooserDirectory();
        // Fields of the whole show and, after moving to slide 2, fields of one slide are changed,
        // so that an undo restoring only one kind would show up in the page's bytes.
        typeInto(control<QLineEdit>("A_width_box"), "320");
        typeInto(control<QLineEdit>("A_slideRate_box"), "5000");
        typeInto(control<QLineEdit>("A_numSlides_box"), "3");
        typeInto(control<QLineEdit>("html_title"), "Mine");
        click("ExplorerButton2");
        typeInto(control<QLineEdit>("S_bkImage"), "b.png");
        click("Image6");
        typeInto(control<QLineEdit>("S_numFrames"), "12");
        const QString page = dir->file("Mine.htm");
        click("ExplorerButton6");
        const QByteArray before = readBytes(page);
        auto* undo = control<QAction>("Undo");
        auto* redo = control<QAction>("Redo");
        // Names the last edit made before the step. Seeing it again after one undo proves that the
        // step was a single one, with nothing left over.
        const QString undoBefore = undo->text();

        if (step == "Reset All") {
            program->dialogs.confirmAnswers = {true};
            click("ExplorerButton8");
        } else if (step == "Choose Effect") {
            chooseItem(control<QComboBox>("S_effectType"), 1);
        } else {
            click("Image9");
        }
        QCOMPARE(undo->text(), "Undo " + step);
        const QString shownAfter = control<QLabel>("display_num")->text();
        // Read after the step because Reset All can change the title, and with it the file the
        // next page goes to; "Mine.htm" is the name only before the step and after its undo.
        const QString title = document().settings.pageTitle;
        click("ExplorerButton6");
        const QByteArray after = readBytes(dir->file(title + ".htm"));
        // Equal pages would make the undo and redo comparisons below pass without proving
        // anything.
        QVERIFY(after != before);

        undo->trigger();
        QCOMPARE(undo->text(), undoBefore);
        // Slide 2 was shown when the step was taken, so the undo must return there even if the
        // step moved to another slide.
        QCOMPARE(control<QLabel>("display_num")->text(), QString("2"));
        click("ExplorerButton6");
        QUARNEL_COMPARE_BYTES(readBytes(page), before);
        redo->trigger();
        QCOMPARE(control<QLabel>("display_num")->text(), shownAfter);
        click("ExplorerButton6");
        QUARNEL_COMPARE_BYTES(readBytes(dir->file(title + ".htm")), after);
        // Only entries containing "error" count here; the questions asked on the way are expected
        // and filtered out.
        QCOMPARE(shown().filter("error"), QStringList());
    }

    // The copies a drop made go with its undo, where no slide names them and
    // they hold what was copied; the redo copies them again.
    void undoingADropRemovesItsCopies_data()
    {
        // The cases concern sun.png alone. moon.png is an ordinary copy in each row, so it must go
        // every time and shows that one kept file does not hold back the other.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("sunRemoved");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("the copy changed") << "changed" << false;
        QTest::newRow("a slide names it") << "named" << false;
        QTest::newRow("there before, the same bytes") << "there before" << false;
    }
    void undoingADropRemovesItsCopies()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, sunRemoved);
        startIn(dir->path());
        acceptChooserDirectory();
        QVERIFY(QDir().mkpath(dir->file("from")));
        for (const char* name : {"sun.png", "moon.png"}) {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(dir->file("from/" + QString(name))));
        }
        // The file is there before the drop with the same bytes, so the drop did not make it and
        // the undo has no right to remove it.
        if (meanwhile == "there before")
            QVERIFY(QFile::copy(dir->file("from/sun.png"), dir->file("sun.png")));
        // The second slide gets the name before the drop, then the first slide is shown again. The
        // drop puts moon.png on the second slide; its undo brings sun.png back there, so the copy
        // is still in use.
        if (meanwhile == "named") {
            typeInto(control<QLineEdit>("A_numSlides_box"), "2");
            click("ExplorerButton2");
            typeInto(control<QLineEdit>("S_bkImage"), "sun.png");
            click("ExplorerButton1");
        }
        shown();
        dropFiles(control("tabsheet2"), {dir->file("from/sun.png"), dir->file("from/moon.png")});
        QCOMPARE(shown(), QStringList());
        const QByteArray sun = readBytes(dir->file("sun.png"));
        QCOMPARE(sun, readBytes(dir->file("from/sun.png")));
        QVERIFY(QFile::exists(dir->file("moon.png")));
        // Edited between the drop and its undo, the copy no longer holds what was copied and
        // counts as the user's own.
        if (meanwhile == "changed")
            writeBytes(dir->file("sun.png"), "edited since");

        control<QAction>("Undo")->trigger();
        QCOMPARE(document().slides[1].backgroundImage, QString());
        QCOMPARE(QFile::exists(dir->file("sun.png")), !sunRemoved);
        QVERIFY(!QFile::exists(dir->file("moon.png")));
        // The sources the user dropped must never be touched, whichever copies go.
        QVERIFY(QFile::exists(dir->file("from/sun.png")));
        QVERIFY(QFile::exists(dir->file("from/moon.png")));

        control<QAction>("Redo")->trigger();
        QCOMPARE(shown(), QStringList());
        // Slides count from 1 in this list: the first file goes to the slide shown at the drop,
        // the second to the one after it.
        QCOMPARE(document().slides[1].backgroundImage, QString("sun.png"));
        QCOMPARE(document().slides[2].backgroundImage, QString("moon.png"));
        QCOMPARE(readBytes(dir->file("moon.png")), readBytes(dir->file("from/moon.png")));
        // The redo must not copy over a file that was edited since; in the other rows the bytes
        // are again those of the source.
        QCOMPARE(readBytes(dir->file("sun.png")), meanwhile == "changed" ? "edited since" : sun);
        // Undone again, the copies made again go as well.
        control<QAction>("Undo")->trigger();
        QVERIFY(!QFile::exists(dir->file("moon.png")));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output is included below it,
// where the full class is known.
QUARNEL_WIDGET_TEST_MAIN(KeepTest)
#include "test_keep.moc"
