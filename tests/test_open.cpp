// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "widgets/DirectoryListBox.h"

#include "ui/DirectoryChooser.h"
#include "ui/FontDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include <sys/stat.h>

// Opening a page that Quarnel wrote: from the File menu and at start.
class OpenTest : public ProgramTest
{
    Q_OBJECT

private:
    // Looks below the main window only, so widgets of the font dialog or the directory chooser
    // need the free function with their own window as root. The leading :: is required: this
    // member hides the free function of the same name.
    template <typename T = QWidget> T* control(const char* name)
    {
        return ::control<T>(&main(), name);
    }
    QString text(const char* name) { return control<QLineEdit>(name)->text(); }
    QString pagePath() { return dir->file("pages/Three slides.htm"); }
    // A page of three slides, two of whose three images lie beside it.
    void writeThreeSlidePage()
    {
        // A failed check in a helper returns from the helper only, by default, so init() would go
        // on without the folder.
        QVERIFY(QDir().mkpath(dir->file("pages")));
        writeBytes(pagePath(), goldenBytes("three-slides-right.htm"));
        // The page also names star.gif, which is left out here. The tests that expect one missing
        // image depend on that gap.
        writeBytes(dir->file("pages/sun.gif"), "GIF-sun");
        writeBytes(dir->file("pages/moon.jpg"), "JPEG-moon");
        // With both class files beside the page, the status panel has only images to report.
        for (const char* name : {"pages/quarnel1.class", "pages/quarnel2.class"})
            writeBytes(dir->file(name), "class");
    }
    void openThroughTheMenu(const QString& path)
    {
        // The answer must be in place before the trigger, because the dialog is asked for while
        // the action runs. Assigning a new list also drops any answer left over from an earlier
        // call.
        program->dialogs.fileAnswers = {path};
        control<QAction>("Open1")->trigger();
    }
    QLabel* missingPanel() { return control<QLabel>("StatusBar1Panel2"); }

private Q_SLOTS:
    void init()
    {
        // The directory has to exist first: both the start and the page below take their paths
        // from it.
        makeDirectory();
        startIn(dir->path());
        writeThreeSlidePage();
        // Reading the record of dialogs and messages also empties it, so each test sees only what
        // it caused itself.
        shown();
    }
    void cleanup() { stop(); }

    void openShowsThePageAndMakesItAgainByteForByte()
    {
        // Accepting the chooser makes the test directory the working directory, and opening the
        // page must then move it to pages.
        acceptChooserDirectory();
        openThroughTheMenu(pagePath());
        QCOMPARE(shown(), QStringList{"open dialog"});
        const FileDialog& dialog = program->dialogs.fileDialogsShown.last();
        QCOMPARE(dialog.filters, QStringList{"Web page|*.htm *.html"});
        QCOMPARE(control<QMenu>("File1")->actions().first()->text(), QString("&Open..."));

        QCOMPARE(text("A_width_box"), QString("320"));
        QCOMPARE(text("A_height_box"), QString("240"));
        QCOMPARE(text("A_numSlides_box"), QString("3"));
        QCOMPARE(text("A_slideRate_box"), QString("3000"));
        QCOMPARE(text("A_linkTo"), QString("http://example.org/?a=1&b=2"));
        // The title matches the file name without its ending, so generating again later writes to
        // the same path.
        QCOMPARE(text("html_title"), QString("Three slides"));
        QCOMPARE(control<QComboBox>("A_alignment_box")->currentIndex(), 1);
        QVERIFY(!control<QCheckBox>("No_Text_Check")->isChecked());
        // The page holds this text with character references, such as &quot; and &lt;, and the
        // field must show the decoded characters.
        QCOMPARE(text("A_text"), QString("Say \"hi\" <now>"));
        QCOMPARE(control<QLabel>("display_num")->text(), QString("1"));
        QCOMPARE(text("S_bkImage"), QString("sun.gif"));
        QCOMPARE(text("S_numFrames"), QString("10"));
        QCOMPARE(text("S_frameRate"), QString("30"));
        QCOMPARE(text("S_param1"), QString("2"));
        QCOMPARE(control<QLabel>("StatusBar1Panel1")->text(), dir->file("pages"));
        // The working directory follows the opened page, so images and later generations are
        // resolved beside it.
        QCOMPARE(project().workingDirectory, dir->file("pages"));
        QCOMPARE(missingPanel()->text(), QString("1 image missing"));
        QCOMPARE(missingPanel()->toolTip(), QString("star.gif"));
        QCOMPARE(missingPanel()->accessibleDescription(), QString("star.gif"));
        // The font values of the page land in a separate window, hence the lookups with that
        // window as root.
        auto* font = windows().fontDialog();
        QCOMPARE(::control<QComboBox>(font, "fntsize")->currentText(), QString("24"));
        QCOMPARE(::control<QLineEdit>(font, "Edit1")->text(), QString("White"));
        QVERIFY(::control<QRadioButton>(font, "plain")->isChecked());

        // Slide 3 keeps its hundred frames when it is shown.
        click(control("ExplorerButton2"));
        // The second click arrives at slide 3, whose 100 frames at rate 5 differ from the 10 at 30
        // of slide 1, so values left over from another slide would be noticed.
        click(control("ExplorerButton2"));
        QCOMPARE(text("S_numFrames"), QString("100"));
        QCOMPARE(text("S_frameRate"), QString("5"));
        click(control("ExplorerButton1"));
        click(control("ExplorerButton1"));

        // The bytes are taken before the file is removed. After that, only a newly generated page
        // can satisfy the comparison, and stepping through the slides must not have altered any
        // value.
        const QByteArray opened = readBytes(pagePath());
        QFile::remove(pagePath());
        click(control("ExplorerButton6"));
        QCOMPARE(shown(), QStringList());
        QUARNEL_COMPARE_BYTES(readBytes(pagePath()), opened);
        // The complete listing also shows that no temporary file stays behind and that the missing
        // star.gif was not created.
        QCOMPARE(fileNames(dir->file("pages")),
                 QStringList({"Three slides.htm", "moon.jpg", "quarnel1.class", "quarnel2.class",
                              "sun.gif"}));
    }

    void openReplacesEnteredValuesOnlyAfterYes()
    {
        acceptChooserDirectory();
        // A typed value makes the project differ from its starting state, which is what brings up
        // the question before it is replaced.
        typeInto(control<QLineEdit>("A_width_box"), "77");
        program->dialogs.confirmAnswers = {false};
        openThroughTheMenu(pagePath());
        QCOMPARE(shown(), QStringList({"open dialog",
                                       "confirm: Replace all values with those of the page?"}));
        QCOMPARE(text("A_width_box"), QString("77"));
        // Refusing must leave the working directory alone as well as the fields, although the file
        // had already been chosen.
        QCOMPARE(project().workingDirectory, dir->path());

        program->dialogs.confirmAnswers = {true};
        openThroughTheMenu(pagePath());
        // The refused attempt left 77 in place, so the second attempt shows the dialog and asks
        // again.
        QCOMPARE(shown().size(), 2);
        QCOMPARE(text("A_width_box"), QString("320"));
    }

    void aPageThatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("foreign") << "notes.htm" << QByteArray("<html><body>notes</body></html>")
                                 << "error: 'notes.htm' is not a page written by Quarnel (line 1).";
        // Empty bytes tell the test not to create the file at all.
        QTest::newRow("missing") << "gone.htm" << QByteArray()
                                 << "error: 'gone.htm': File not found.";
        QTest::newRow("a title that leaves the folder")
            << "escape.htm"
            << QByteArray(goldenBytes("startup.htm"))
                   .replace("<title>Sample </title>", "<title>../escaped</title>")
            << "error: 'escape.htm' is not a page written by Quarnel (line 4).";
        // The search text must match the page including its run of spaces. If it did not, the page
        // would stay valid and the expected error would not appear.
        QTest::newRow("an image outside the folder")
            << "outside.htm"
            << QByteArray(goldenBytes("startup.htm"))
                   .replace("\"0\"            value=\"\"",
                            "\"0\"            value=\"../../outside-write.txt\"")
            << "error: 'outside.htm' is not a page written by Quarnel (line 22).";
        // 2147483649 is two more than 2147483647, the largest signed 32-bit number.
        QTest::newRow("a frame value the field cannot hold")
            << "frames.htm"
            << QByteArray(goldenBytes("startup.htm"))
                   .replace("\"2\"            value=\"12\"",
                            "\"2\"            value=\"2147483649\"")
            << "error: 'frames.htm' is not a page written by Quarnel (line 24).";
    }

    void aPageThatCannotBeReadChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        acceptChooserDirectory();
        if (!bytes.isEmpty())
            writeBytes(dir->file(name), bytes);
        // These are copies made before the attempt, so a half-applied page would show up as a
        // difference afterwards.
        const AppletSettings before = project().settings;
        const SlideTable slides = project().slides;
        openThroughTheMenu(dir->file(name));
        QCOMPARE(shown(), QStringList({"open dialog", message}));
        QCOMPARE(project().settings, before);
        QVERIFY(project().slides == slides);
        QCOMPARE(project().workingDirectory, dir->path());
        QCOMPARE(text("A_width_box"), QString("1"));
    }

    // A pipe, a device or a folder is refused before it is opened: nothing
    // waits for a writer that never comes.
    void whatIsNoFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("pipe") << "pipe.htm"
                              << "error: 'pipe.htm' is not a regular file.";
        // An absolute path is used as it stands, and the message names only its last part, zero.
        QTest::newRow("device") << "/dev/zero"
                                << "error: 'zero' is not a regular file.";
        QTest::newRow("folder") << "pages"
                                << "error: 'pages' is a folder, not a file.";
    }

    void whatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        acceptChooserDirectory();
        // The pipe is made for every row, though only the first one opens it.
        QVERIFY(::mkfifo(QFile::encodeName(dir->file("pipe.htm")).constData(), 0600) == 0);
        const QString full = path.startsWith('/') ? path : dir->file(path);
        openThroughTheMenu(full);
        QCOMPARE(shown(), QStringList({"open dialog", message}));
        QCOMPARE(project().workingDirectory, dir->path());

        // The old program is destroyed before the new one is built. A plain assignment would
        // construct the second while the first was still alive.
        program.reset();
        program = std::make_unique<Program>();
        // The page has to be named before start(), which either opens it or falls back to the
        // chooser.
        program->startUp.openAtStart(full);
        program->start();
        // The same message comes without an "open dialog" entry, since no dialog was involved.
        QCOMPARE(shown(), QStringList{message});
        QVERIFY(windows().directoryChooser()->isVisible());
    }

    void missingImagesFollowEveryGeneration()
    {
        acceptChooserDirectory();
        openThroughTheMenu(pagePath());
        writeBytes(dir->file("pages/star.gif"), "GIF-star");
        // Generating is what looks for the images again after star.gif was added.
        click(control("ExplorerButton6"));
        QCOMPARE(missingPanel()->text(), QString());
        QCOMPARE(missingPanel()->toolTip(), QString());
        QFile::remove(dir->file("pages/sun.gif"));
        QFile::remove(dir->file("pages/star.gif"));
        click(control("ExplorerButton6"));
        QCOMPARE(missingPanel()->text(), QString("2 images missing"));
        // The names follow the slides, not the alphabet: sun.gif belongs to slide 1 and star.gif
        // to slide 3.
        QCOMPARE(missingPanel()->toolTip(), QString("sun.gif\nstar.gif"));
    }

    // A folder without the class files makes a page that plays nowhere: the
    // panel says so, and where the files are taken from, until they are there.
    void missingClassFilesAreSaid()
    {
        acceptChooserDirectory();
        // The class files were written into pages only, so the accepted directory has none.
        QCOMPARE(missingPanel()->text(), QString("class files missing"));
        QVERIFY(missingPanel()->toolTip().contains(dir->path()));
        QVERIFY(missingPanel()->toolTip().contains(project().appletDirectory));
        QVERIFY(missingPanel()->accessibleDescription().contains("quarnel1.class"));
        openThroughTheMenu(pagePath());
        QFile::remove(dir->file("pages/quarnel2.class"));
        click(control("ExplorerButton6"));
        // One absent class file of the two is enough for the notice, and the image count is joined
        // to it with a comma.
        QCOMPARE(missingPanel()->text(), QString("class files missing, 1 image missing"));
        QVERIFY(missingPanel()->toolTip().endsWith("\nstar.gif"));
        // Missing files are reported in the panel alone: generating raised no message box.
        QCOMPARE(shown(), QStringList{"open dialog"});

        // The files go into the directory the program was started in, not into pages. Choosing
        // pages again must then be enough to clear the class file part of the notice.
        for (const char* name : {"quarnel1.class", "quarnel2.class"})
            writeBytes(dir->file(name), "class");
        click(control("ExplorerButton9"));
        ::control<DirectoryListBox>(windows().directoryChooser(), "DirectoryListBox1")
            ->setDirectory(dir->file("pages"));
        click(::control(windows().directoryChooser(), "Button2"));
        QCOMPARE(missingPanel()->text(), QString("1 image missing"));
    }

    void aPageNamedAtStartTakesThePlaceOfTheChooser()
    {
        program.reset();
        program = std::make_unique<Program>();
        program->startUp.openAtStart(pagePath());
        program->start();
        QVERIFY(!windows().directoryChooser()->isVisible());
        QCOMPARE(text("A_width_box"), QString("320"));
        QCOMPARE(project().workingDirectory, dir->file("pages"));
        QCOMPARE(shown(), QStringList());
        click(control("ExplorerButton9"));
        // This button is offered once a working directory exists; the next test finds it hidden
        // when there is none.
        QVERIFY(!::control(windows().directoryChooser(), "Button1")->isHidden());
        QCOMPARE(windows().directoryChooser()->currentDirectory(), dir->file("pages"));
    }

    void aBadPageAtStartGivesTheErrorAndTheChooser()
    {
        program.reset();
        program = std::make_unique<Program>();
        program->startUp.openAtStart(dir->file("nothing.htm"));
        program->start();
        QCOMPARE(shown(), QStringList{"error: 'nothing.htm': File not found."});
        QVERIFY(windows().directoryChooser()->isVisible());
        QVERIFY(::control(windows().directoryChooser(), "Button1")->isHidden());
        // A failed page must not leave its folder behind as the working directory, since the user
        // has yet to choose one.
        QVERIFY(project().workingDirectory.isEmpty());
    }
};

QUARNEL_WIDGET_TEST_MAIN(OpenTest)
#include "test_open.moc"
