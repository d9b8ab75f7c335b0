// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Privileges.h"
#include "support/ProgramTest.h"

#include "ui/DirectoryChooser.h"
#include "ui/MainWindow.h"
#include "ui/MakeFolderWindow.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/DriveComboBox.h"
#include "widgets/FlatButton.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// The working directory, the applet's files in it, and what leaves the
// program: text files, the clipboard and the shell's open requests.
class DeployTest : public ProgramTest
{
    Q_OBJECT

private:
    // Button names repeat between the windows, as Button1 does in the chooser and in the folder
    // window, so the tests look controls up through one of these window helpers and not by name
    // alone.
    DirectoryChooser& chooser() { return *windows().directoryChooser(); }
    MakeFolderWindow& makeFolder() { return *windows().makeFolderWindow(); }
    // Test names are relative to the test's own directory: path("one/sun.gif") is the file sun.gif
    // in the folder one. Folders are not made here; makeDirectories does that.
    QString path(const QString& name) { return dir->file(name); }
    // Moves the list without pressing OK, so no working directory is taken yet. Tests that go on
    // to the make-folder window start from here, accept goes one step further.
    void openInChooser(const QString& directory)
    {
        control<DirectoryListBox>(&chooser(), "DirectoryListBox1")->setDirectory(directory);
    }
    // The whole way a user takes a working directory: show it in the list, press OK. Deployment
    // hangs on that click, so everything a test wants copied has to be on disk and named in the
    // document before this call.
    void accept(const QString& directory)
    {
        openInChooser(directory);
        click(control<QPushButton>(&chooser(), "Button2"));
    }
    void makeDirectories(const QStringList& names)
    {
        // mkpath makes missing parents and also succeeds for a folder that exists, so a test may
        // name a folder that init has already made.
        for (const QString& name : names)
            QVERIFY(QDir().mkpath(path(name)));
    }
    // Writes straight into the document and leaves the S_bkImage box and its key handling out.
    // Slides count from 1 in these tests, so a document of three slides uses the indexes 1 to 3.
    void setImage(int slide, const QString& name)
    {
        document().slides[slide].backgroundImage = name;
    }
    // The count lives in two places and both are set. Making the page fails on a bad text in the
    // box, deploying fails on a bad slideCount in the document; with one of them left behind, a
    // test would work on two different counts.
    void useSlides(int count)
    {
        control<QLineEdit>(&main(), "A_numSlides_box")->setText(QString::number(count));
        document().settings.slideCount = QString::number(count);
    }
    // A picture the strip takes as an image, of one colour, or of noise,
    // which PNG cannot make small.
    void writeImage(const QString& name, Qt::GlobalColor colour, bool noise = false)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(name)).absolutePath()));
        // The plain picture is 8 by 6 pixels. The noisy one has 200 * 200 = 40000 pixels of three
        // random colour bytes, about 120000 bytes that compression cannot shrink, which is more
        // than the 64 KiB disk of copyFailuresAreShown can hold.
        QImage image(noise ? 200 : 8, noise ? 200 : 6, QImage::Format_RGB32);
        image.fill(colour);
        // The fixed seed gives the same noise, and so the same file size, on every run.
        std::mt19937 random(7);
        // The flag stands in the loop condition, so a plain picture skips the loop and keeps the
        // fill colour.
        for (int y = 0; noise && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, random());
        QVERIFY(image.save(path(name), "PNG"));
    }
    // The answer has to be queued before the click, because the dialog is answered from this list
    // while the click is being handled. Assigning the list also drops answers left from an earlier
    // step.
    void browse(const QString& file)
    {
        program->dialogs.fileAnswers = {file};
        click(control<FlatButton>(&main(), "ExplorerButton10"));
    }
    // What name in the previous working directory is, for the table below.
    void makeRefusedFile(const QString& kind, const QString& name)
    {
        // mkfifo and mknod take the path as bytes, so the name is encoded the way Qt itself
        // encodes file names.
        const QByteArray file = QFile::encodeName(path(name));
        if (kind == "link outside") {
            writeBytes(path("private/key"), "PRIVATE KEY");
            QVERIFY(QFile::link(path("private/key"), path(name)));
        } else if (kind == "linked folder") {
            // Here the last part of the name is an ordinary file and its folder is the link. For
            // "one/away/key" the link made is one/away, pointing to private, so that private/key
            // is reached through it. A check of the file alone would find nothing wrong.
            writeBytes(path("private/key"), "PRIVATE KEY");
            QVERIFY(QFile::link(path("private"), path(QFileInfo(name).path())));
        } else if (kind == "FIFO") {
            // Opening a pipe for reading waits until somebody opens it for writing. Nobody does
            // here, so code that opened it plainly would hang the test instead of failing it.
            QCOMPARE(::mkfifo(file.constData(), 0600), 0);
        } else if (kind == "device") {
            // Making a device node takes a privilege that an ordinary user lacks, so a refusal
            // skips the case and does not count as a failure.
            if (::mknod(file.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("no device nodes can be made here");
        } else if (kind == "link to a device") {
            QVERIFY(QFile::link("/dev/zero", path(name)));
        }
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again for each data row, so no test sees
    // files or settings of the program left by another. The two class files differ in content,
    // which lets a test tell which one was copied. The program starts last, since the folder it
    // starts in has to exist.
    void init()
    {
        makeDirectory();
        makeDirectories({"program", "one", "two"});
        writeBytes(path("program/quarnel1.class"), "CAFEBABE-1");
        writeBytes(path("program/quarnel2.class"), "CAFEBABE-2");
        startIn(path("program"));
    }
    // Runs after a failed or skipped test as well, so the program is stopped even when a check has
    // left the test function early.
    void cleanup() { stop(); }

    // Until a first directory is accepted the chooser cannot be got rid of: it has no close
    // button, its Button1 is hidden, and a close request leaves it open.
    void chooserStartsWhereTheProgramStarted()
    {
        QCOMPARE(folders().programDirectory, path("program"));
        QCOMPARE(control<DirectoryListBox>(&chooser(), "DirectoryListBox1")->directory(),
                 path("program"));
        QCOMPARE(chooser().windowTitle(), QString("Working directory"));
        QVERIFY(!(chooser().windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(chooser().windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(chooser().isVisible());
        QVERIFY(control<QPushButton>(&chooser(), "Button1")->isHidden());
        // close() sends the same close event as the window manager would, so this covers ways of
        // closing that do not need the button.
        chooser().close();
        QVERIFY(chooser().isVisible());
    }

    // Selecting an entry and opening it are different things: OK takes the directory that is open
    // in the list, whatever entry is highlighted, and Return opens the highlighted one.
    void directoryListOpensEntriesOnly()
    {
        DirectoryListBox* list = control<DirectoryListBox>(&chooser(), "DirectoryListBox1");
        list->setDirectory(dir->path());
        QStringList entries;
        // The entries are trimmed before they are compared, so the spaces that indent them do not
        // matter.
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text().trimmed();
        // The list starts with the root and the folders leading down to the open directory. Its
        // subfolders come last and sorted, so the final three entries are the ones init made,
        // wherever the test directory lies.
        QCOMPARE(entries.mid(entries.size() - 3), QStringList({"one", "program", "two"}));
        QCOMPARE(entries.first(), QString("/"));
        // Matching the end of the text passes over the indentation. The count of one makes sure
        // that no folder on the way down happens to end in "two" as well.
        const QList<QListWidgetItem*> two = list->findItems("two", Qt::MatchEndsWith);
        QCOMPARE(two.size(), 1);
        list->setCurrentItem(two.first());
        click(control<QPushButton>(&chooser(), "Button2"));
        // The entry "two" was highlighted when OK was pressed, yet the parent, being the open
        // directory, was taken.
        QCOMPARE(folders().workingDirectory, dir->path());
        QTest::keyClick(list, Qt::Key_Return);
        // The item is looked up again and the earlier pointer left alone, since a list that is
        // refilled deletes its items.
        list->setCurrentItem(list->findItems("two", Qt::MatchEndsWith).first());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->directory(), path("two"));
    }

    // Choosing a drive leads to the directory last open on it and not to its root: with the list
    // at one, choosing "/" leaves it at one.
    void driveSelectorShowsTheVolumesCurrentDirectory()
    {
        DriveComboBox* drives = control<DriveComboBox>(&chooser(), "DriveComboBox1");
        QVERIFY(drives->count() >= 1);
        // The search goes by the item's data and not by its label. findData gives -1 when nothing
        // matches, hence the check before the index is used.
        const int rootIndex = drives->findData(QStringLiteral("/"));
        QVERIFY(rootIndex >= 0);
        control<DirectoryListBox>(&chooser(), "DirectoryListBox1")->setDirectory(path("one"));
        chooseItem(drives, rootIndex);
        QCOMPARE(control<DirectoryListBox>(&chooser(), "DirectoryListBox1")->directory(),
                 path("one"));
    }

    // With no earlier working directory there is nowhere to take images from. Slide 1 names
    // sun.gif, but the file of that name is the one that already lay in the directory, and it has
    // to stay as it was.
    void firstDirectoryReceivesOnlyTheClassFiles()
    {
        setImage(1, "sun.gif");
        writeBytes(path("one/sun.gif"), "GIF-sun");
        accept(path("one"));
        QCOMPARE(folders().workingDirectory, path("one"));
        // After the first acceptance both folders are the same. They part with the second one, as
        // nextDirectoryReceivesTheImagesInUse shows.
        QCOMPARE(folders().previousWorkingDirectory, path("one"));
        QCOMPARE(fileNames(path("one")),
                 QStringList({"quarnel1.class", "quarnel2.class", "sun.gif"}));
        QCOMPARE(readBytes(path("one/quarnel1.class")), QByteArray("CAFEBABE-1"));
        QCOMPARE(readBytes(path("one/sun.gif")), QByteArray("GIF-sun"));
        QCOMPARE(control<QLabel>(&main(), "StatusBar1Panel1")->text(), path("one"));
        QVERIFY(!chooser().isVisible());
        // isHidden tells whether the button itself was hidden. isVisible would be false here in
        // any case, because the chooser around the button is closed.
        QVERIFY(!control<QPushButton>(&chooser(), "Button1")->isHidden());
        // shown() hands over what the program has shown since the last call, so an empty list
        // means that nothing came up in between. The tests below count on this when they check one
        // step after another.
        QCOMPARE(shown(), QStringList());
    }

    // The search goes file by file: the program folder comes first and the applet folder fills in
    // what is missing there. quarnel1.class lies in both and is taken from the program folder,
    // quarnel2.class is left in the applet folder alone.
    void classFilesMissingHereComeFromTheAppletFolder()
    {
        makeDirectories({"applet"});
        writeBytes(path("applet/quarnel1.class"), "APPLET-1");
        writeBytes(path("applet/quarnel2.class"), "APPLET-2");
        // Removed while the program is already running, so the search has to take place when the
        // directory is accepted and cannot rest on what was there at the start.
        QFile::remove(path("program/quarnel2.class"));
        folders().appletDirectory = path("applet");
        accept(path("one"));
        QCOMPARE(readBytes(path("one/quarnel1.class")), QByteArray("CAFEBABE-1"));
        QCOMPARE(readBytes(path("one/quarnel2.class")), QByteArray("APPLET-2"));
        QCOMPARE(shown(), QStringList());
    }

    // Five slides are in use: four with an image and one without. A sixth beyond the count names
    // an image too. The new directory should get two class files and four images, six files in
    // all, without s6.gif.
    void nextDirectoryReceivesTheImagesInUse()
    {
        accept(path("one"));
        for (int n = 1; n <= 4; ++n) {
            setImage(n, QString("s%1.gif").arg(n));
            writeBytes(path(QString("one/s%1.gif").arg(n)), QByteArray::number(n));
        }
        // A slide without an image gives no file to copy and no error.
        setImage(5, "");
        control<QLineEdit>(&main(), "A_numSlides_box")->setText("5");
        document().settings.slideCount = "5";
        setImage(6, "s6.gif");
        writeBytes(path("one/s6.gif"), "6");
        // This button opens the chooser again once a directory has been accepted; now Button1 can
        // be seen in it.
        click(control<FlatButton>(&main(), "ExplorerButton9"));
        QVERIFY(chooser().isVisible());
        QVERIFY(!control<QPushButton>(&chooser(), "Button1")->isHidden());
        accept(path("two"));
        QCOMPARE(folders().previousWorkingDirectory, path("one"));
        QCOMPARE(fileNames(path("two")), QStringList({"quarnel1.class", "quarnel2.class", "s1.gif",
                                                      "s2.gif", "s3.gif", "s4.gif"}));
        QCOMPARE(readBytes(path("two/s3.gif")), QByteArray("3"));
        QCOMPARE(shown(), QStringList());

        // Accepting the directory already in use makes source and target the same files. They have
        // to keep their content, and no second copy under a free name may appear, so the number of
        // files stays at six.
        accept(path("two"));
        QCOMPARE(readBytes(path("two/quarnel2.class")), QByteArray("CAFEBABE-2"));
        QCOMPARE(readBytes(path("two/s4.gif")), QByteArray("4"));
        QCOMPARE(fileNames(path("two")).size(), 6);
    }

    // Shows the order of the steps on OK. The working directory is set and the class files are
    // copied before the slide count is read; images, the status bar and closing the chooser come
    // after it. A bad count therefore leaves the first part done and the rest not.
    void slideCountThatIsNoNumberStopsAfterTheClassFiles()
    {
        accept(path("one"));
        setImage(1, "sun.gif");
        writeBytes(path("one/sun.gif"), "GIF");
        // The document's count is set without the box, because it is the one read when a directory
        // is accepted.
        document().settings.slideCount = " ";
        click(control<FlatButton>(&main(), "ExplorerButton9"));
        accept(path("two"));
        QCOMPARE(shown(), QStringList{"error: ' ' is not a valid integer value."});
        QCOMPARE(folders().workingDirectory, path("two"));
        QCOMPARE(fileNames(path("two")), QStringList({"quarnel1.class", "quarnel2.class"}));
        // The panel still names the earlier directory although workingDirectory has moved on.
        QCOMPARE(control<QLabel>(&main(), "StatusBar1Panel1")->text(), path("one"));
        QVERIFY(chooser().isVisible());
    }

    // What a page's folder holds beside its images never reaches the next
    // working directory: only regular files inside the folder are copied.
    void nextDirectoryTakesOnlyRegularFilesOfThePrevious_data()
    {
        // The column names and types have to match the QFETCH lines of the test function below; a
        // mismatch shows up at run time, not when compiling.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("message");
        QTest::newRow("link outside") << "link outside"
                                      << "sun.gif"
                                      << "error: 'sun.gif' leads outside its folder.";
        // The message names the last part of the path, key, and leaves out the folder that is the
        // actual link.
        QTest::newRow("linked folder") << "linked folder"
                                       << "away/key"
                                       << "error: 'key' leads outside its folder.";
        QTest::newRow("FIFO") << "FIFO"
                              << "sun.gif"
                              << "error: 'sun.gif' is not a regular file.";
        QTest::newRow("device") << "device"
                                << "sun.gif"
                                << "error: 'sun.gif' is not a regular file.";
        // The target is outside the folder and no regular file either; the expected message is the
        // one about the folder. The same kind of link chosen in the browse dialog gets the other
        // message, since there a link may lead anywhere.
        QTest::newRow("link to a device") << "link to a device"
                                          << "sun.gif"
                                          << "error: 'sun.gif' leads outside its folder.";
    }

    // One refused image among three slides: it is reported once, and the two good ones still
    // arrive. The deployment runs to its end, unlike with a bad slide count, so the status bar
    // moves on and the chooser closes.
    void nextDirectoryTakesOnlyRegularFilesOfThePrevious()
    {
        QFETCH(QString, kind);
        QFETCH(QString, image);
        QFETCH(QString, message);
        // The folder has to exist before makeRefusedFile puts the key into it. It lies beside one
        // and two, and so outside both.
        makeDirectories({"private"});
        accept(path("one"));
        makeRefusedFile(kind, "one/" + image);
        writeBytes(path("one/star.gif"), "GIF-star");
        // A link whose target lies in the same folder is allowed. It shows that the check looks at
        // where a link leads and does not turn down links as such.
        QVERIFY(QFile::link(path("one/star.gif"), path("one/linked-star.gif")));
        useSlides(3);
        setImage(1, image);
        setImage(2, "star.gif");
        setImage(3, "linked-star.gif");
        click(control<FlatButton>(&main(), "ExplorerButton9"));
        accept(path("two"));
        QCOMPARE(shown(), QStringList{message});
        QCOMPARE(fileNames(path("two")),
                 QStringList({"linked-star.gif", "quarnel1.class", "quarnel2.class", "star.gif"}));
        // The target's content is copied and not the link, which would otherwise point back into
        // the previous directory.
        QVERIFY(!QFileInfo(path("two/linked-star.gif")).isSymLink());
        QCOMPARE(readBytes(path("two/linked-star.gif")), QByteArray("GIF-star"));
        QCOMPARE(folders().workingDirectory, path("two"));
        QCOMPARE(control<QLabel>(&main(), "StatusBar1Panel1")->text(), path("two"));
        QVERIFY(!chooser().isVisible());
        // The slide keeps the name of the image that was refused, so the user's entry is not lost.
        QCOMPARE(document().slides[1].backgroundImage, image);
    }

    // The rule for images holds for class files too, in the folder the program started in. The
    // refused file is reported, and quarnel1.class is copied all the same.
    void classFilesOnlyFromInsideTheirFolder()
    {
        makeDirectories({"private"});
        writeBytes(path("private/quarnel2.class"), "ELSEWHERE");
        QFile::remove(path("program/quarnel2.class"));
        QVERIFY(QFile::link(path("private/quarnel2.class"), path("program/quarnel2.class")));
        accept(path("one"));
        QCOMPARE(shown(), QStringList{"error: 'quarnel2.class' leads outside its folder."});
        QCOMPARE(fileNames(path("one")), QStringList{"quarnel1.class"});
    }

    // The next working directory keeps its own picture of a name; the slides
    // name the copy, under a free name.
    void nextDirectoryKeepsItsOwnFileOfTheName()
    {
        // Three cases in one deployment. sun.gif differs in the two folders, so the copy becomes
        // "sun (2).gif". moon.gif has the same bytes in both, so the file already there serves and
        // keeps its name. Slides 1 and 3 share sun.gif, so they share one copy and no "sun
        // (3).gif" appears.
        accept(path("one"));
        writeBytes(path("one/sun.gif"), "GIF-sun-of-one");
        writeBytes(path("one/moon.gif"), "GIF-moon");
        writeBytes(path("two/sun.gif"), "GIF-sun-of-two");
        writeBytes(path("two/moon.gif"), "GIF-moon");
        useSlides(3);
        setImage(1, "sun.gif");
        setImage(2, "moon.gif");
        setImage(3, "sun.gif");
        click(control<FlatButton>(&main(), "ExplorerButton9"));
        accept(path("two"));
        QCOMPARE(shown(), QStringList());
        QCOMPARE(fileNames(path("two")), QStringList({"moon.gif", "quarnel1.class",
                                                      "quarnel2.class", "sun (2).gif", "sun.gif"}));
        QCOMPARE(readBytes(path("two/sun.gif")), QByteArray("GIF-sun-of-two"));
        QCOMPARE(readBytes(path("two/sun (2).gif")), QByteArray("GIF-sun-of-one"));
        QCOMPARE(document().slides[1].backgroundImage, QString("sun (2).gif"));
        QCOMPARE(document().slides[2].backgroundImage, QString("moon.gif"));
        QCOMPARE(document().slides[3].backgroundImage, QString("sun (2).gif"));
        // The box has to follow the document, or the old name would still be on display for a
        // slide that now has another.
        QCOMPARE(control<QLineEdit>(&main(), "S_bkImage")->text(), QString("sun (2).gif"));
    }

    // A picture the user chose is a regular file, a link to one included:
    // the user chose it.
    void browseTakesOnlyARegularFile_data()
    {
        // An empty message stands for a picture that is taken; the test function branches on it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("FIFO") << "FIFO"
                              << "error: 'cat.gif' is not a regular file.";
        QTest::newRow("device") << "device"
                                << "error: 'cat.gif' is not a regular file.";
        QTest::newRow("link to a device") << "link to a device"
                                          << "error: 'cat.gif' is not a regular file.";
        QTest::newRow("link outside") << "link outside"
                                      << "";
    }

    void browseTakesOnlyARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        makeDirectories({"private"});
        accept(path("one"));
        // A good picture is chosen first, so that the slide has something to keep when the second
        // choice is refused.
        writeBytes(path("two/kept.gif"), "GIF-kept");
        browse(path("two/kept.gif"));
        makeRefusedFile(kind, "two/cat.gif");
        browse(path("two/cat.gif"));
        // Browsing also records that a dialog was opened, so the list is filtered down to the
        // errors before it is compared.
        QCOMPARE(shown().filter("error"), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            QCOMPARE(document().slides[1].backgroundImage, QString("cat.gif"));
            // The text that makeRefusedFile wrote behind the link arrives under the link's own
            // name, so the link was followed and its target copied.
            QCOMPARE(readBytes(path("one/cat.gif")), QByteArray("PRIVATE KEY"));
        } else {
            QCOMPARE(document().slides[1].backgroundImage, QString("kept.gif"));
            QVERIFY(!QFileInfo::exists(path("one/cat.gif")));
        }
    }

    // Two pictures of one name from two folders give two slides that show
    // two pictures; the same picture again is the one copied before.
    void aPictureOfATakenNameGetsAFreeName()
    {
        accept(path("one"));
        writeImage("two/pic.png", Qt::red);
        writeImage("three/pic.png", Qt::blue);
        // Drawn like the picture in three, so both files have the same bytes. Browsing for this
        // one below has to find the copy already there and make no new one.
        writeImage("four/pic.png", Qt::blue);
        // Each dropped picture gets a slide of its own, in the order dropped. The last of them,
        // slide 2, is then the current one, which is why the browsing below changes slide 2.
        dropFiles(control(&main(), "tabsheet2"), {path("two/pic.png"), path("three/pic.png")});
        QCOMPARE(shown(), QStringList());
        QCOMPARE(document().slides[1].backgroundImage, QString("pic.png"));
        QCOMPARE(document().slides[2].backgroundImage, QString("pic (2).png"));
        QCOMPARE(readBytes(path("one/pic.png")), readBytes(path("two/pic.png")));
        QCOMPARE(readBytes(path("one/pic (2).png")), readBytes(path("three/pic.png")));

        browse(path("four/pic.png"));
        QCOMPARE(document().slides[2].backgroundImage, QString("pic (2).png"));
        // The same path now holds other bytes. Since content decides and not the path, this gives
        // a third name.
        writeImage("four/pic.png", Qt::green);
        browse(path("four/pic.png"));
        QCOMPARE(document().slides[2].backgroundImage, QString("pic (3).png"));
        QCOMPARE(readBytes(path("one/pic.png")), readBytes(path("two/pic.png")));
        // "pic (2).png" stays on disk though no slide names it any more. It sorts before "pic.png"
        // because a space comes before a dot.
        QCOMPARE(fileNames(path("one")), QStringList({"pic (2).png", "pic (3).png", "pic.png",
                                                      "quarnel1.class", "quarnel2.class"}));
        QCOMPARE(shown().filter("error"), QStringList());
    }

    // A dropped file whose name is not valid in the file system's encoding
    // is named as such: its picture cannot be reached by that name.
    void aDroppedNameNotValidIsNamedAsSuch()
    {
        accept(path("one"));
        writeImage("two/kept.png", Qt::red);
        writeBytes(path("two/notes.txt"), "not a picture");
        // A Latin-1 name, as an older system or a USB stick brings it.
        const QByteArray latin1Name = QFile::encodeName(path("two")) + "/caf\xe9.png";
        // The picture is copied under a valid name and then renamed with the system call, because
        // a QString cannot carry the single byte E9 through Qt's file functions.
        QVERIFY(QFile::copy(path("two/kept.png"), path("two/copy.png")));
        QCOMPARE(
            ::rename(QFile::encodeName(path("two/copy.png")).constData(), latin1Name.constData()),
            0);
        // The byte goes into the address as %E9, while the slashes are left as they are. Building
        // the address from a QString would already have replaced the byte.
        dropUrls(control(&main(), "tabsheet2"),
                 {QUrl::fromEncoded("file://" + latin1Name.toPercentEncoding("/")),
                  QUrl::fromLocalFile(path("two/notes.txt")),
                  QUrl::fromLocalFile(path("two/kept.png"))});
        // Both refused files come in one message, in the order dropped and with a reason each.
        // U+FFFD stands where the byte could not be decoded. The valid picture after them is still
        // taken.
        QCOMPARE(shown(), QStringList{"message: These files were not taken: "
                                      "caf\uFFFD.png (not a valid file name), "
                                      "notes.txt (not an image)"});
        QCOMPARE(document().slides[1].backgroundImage, QString("kept.png"));
    }

    // A copy that fails is named with its reason, and the slide keeps the
    // image it had; a drop makes no slide of it.
    void copyFailuresAreShown()
    {
        // The small disk is mounted over the folder before the directory is accepted, so the class
        // files and all the copies land on it. The size is in KiB, as the comparison with 64 *
        // 1024 below shows.
        TinyFilesystem disk(path("one"), 64);
        if (!disk.mounted())
            QSKIP("no private mount namespace here");
        accept(path("one"));
        writeImage("two/kept.png", Qt::red);
        writeImage("two/big.png", Qt::blue, true);
        // Makes sure the picture really is larger than the whole disk. If it compressed well, the
        // disk would not fill up and the test would check nothing.
        QVERIFY(QFileInfo(path("two/big.png")).size() > 64 * 1024);
        browse(path("two/kept.png"));
        browse(path("two/big.png"));
        QCOMPARE(shown().filter("error"), QStringList{"error: 'big.png': Disk full."});
        QCOMPARE(document().slides[1].backgroundImage, QString("kept.png"));
        QCOMPARE(control<QLineEdit>(&main(), "S_bkImage")->text(), QString("kept.png"));

        dropFiles(control(&main(), "tabsheet2"), {path("two/big.png")});
        // A drop opens no dialog, so the list can be compared without the filter.
        QCOMPARE(shown(), QStringList{"error: 'big.png': Disk full."});
        QCOMPARE(control<QLineEdit>(&main(), "A_numSlides_box")->text(), QString("1"));

        writeImage("two/small.png", Qt::green);
        // The same copy now fails for another reason, and the message has to change with it.
        disk.makeReadOnly();
        dropFiles(control(&main(), "tabsheet2"), {path("two/small.png"), path("two/big.png")});
        // Several failures are gathered into one message, one line for each file in the order
        // dropped, with the full stop after the last.
        QCOMPARE(shown(), QStringList{"error: 'small.png': File access denied\n"
                                      "'big.png': File access denied."});
        QCOMPARE(control<QLineEdit>(&main(), "A_numSlides_box")->text(), QString("1"));
        // No part of big.png may stay behind after the failed copies.
        QCOMPARE(fileNames(path("one")),
                 QStringList({"kept.png", "quarnel1.class", "quarnel2.class"}));
    }

    void deploymentFailuresAreShown()
    {
        // This time the folder that receives the deployment is the small one, while the images
        // come from an ordinary folder.
        TinyFilesystem disk(path("two"), 64);
        if (!disk.mounted())
            QSKIP("no private mount namespace here");
        accept(path("one"));
        // 70425 bytes are more than the 65536 of the disk, so this copy cannot be completed even
        // on an empty one.
        writeBytes(path("one/big.gif"), QByteArray(70425, 'x'));
        writeBytes(path("one/small.gif"), "GIF-small");
        useSlides(2);
        setImage(1, "big.gif");
        setImage(2, "small.gif");
        click(control<FlatButton>(&main(), "ExplorerButton9"));
        accept(path("two"));
        QCOMPARE(shown(), QStringList{"error: 'big.gif': Disk full."});
        // small.gif comes after the failure and still fits, and big.gif is missing from the list:
        // the failed copy leaves neither a broken file nor its space taken.
        QCOMPARE(fileNames(path("two")),
                 QStringList({"quarnel1.class", "quarnel2.class", "small.gif"}));
        QCOMPARE(control<QLabel>(&main(), "StatusBar1Panel1")->text(), path("two"));
        QVERIFY(!chooser().isVisible());
    }

    // Neither a pipe nor a file of the name in the working directory holds
    // up Make HTML: the page is written and the failure named.
    void browserPlayerScriptIsNoPipe()
    {
        makeDirectories({"installed"});
        writeBytes(path("installed/quarnel-web.js"), "// the player\n");
        folders().installedDataDirectory = path("installed");
        accept(path("one"));
        // Nobody has the other end of the pipe open, so code that opened it for writing in the
        // plain way would wait without end.
        QCOMPARE(::mkfifo(QFile::encodeName(path("one/quarnel-web.js")).constData(), 0600), 0);
        document().webPlayer = true;
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        QCOMPARE(shown(), QStringList{"error: 'quarnel-web.js': File access denied."});
        // The page has been written and refers to the script, although the script could not be put
        // beside it.
        QVERIFY(readBytes(path("one/Sample .htm")).contains("quarnel-web.js"));
        // isFile is true for a regular file alone, so this would notice if the pipe had been
        // replaced by one.
        QVERIFY(!QFileInfo(path("one/quarnel-web.js")).isFile());

        // With a regular file in the pipe's place the same button replaces the older script
        // without a message.
        QFile::remove(path("one/quarnel-web.js"));
        writeBytes(path("one/quarnel-web.js"), "// an older player\n");
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        QCOMPARE(shown(), QStringList());
        QCOMPARE(readBytes(path("one/quarnel-web.js")), QByteArray("// the player\n"));
    }

    // A settings file that is a pipe or a device, named or linked, is never
    // read nor written; the user hears so once.
    void settingsFileThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("linked");
        // Two by three gives six rows, with names such as "FIFO" and "FIFO, linked".
        for (const bool linked : {false, true}) {
            for (const char* kind : {"FIFO", "device", "folder"}) {
                const QByteArray row = QByteArray(kind) + (linked ? ", linked" : "");
                QTest::newRow(row.constData()) << QString(kind) << linked;
            }
        }
    }

    void settingsFileThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, linked);
        const QString settings =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
            QString::fromUtf8(BuildSettings::applicationId) + ".conf";
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        // Whatever an earlier run left at this path has to go, or the node or link could not be
        // made there.
        QFile::remove(settings);
        // Unlinked, the node stands at the settings path itself. Linked, it stands in the test
        // directory, and the settings path is a link to it.
        const QString made = linked ? path("made") : settings;
        const QByteArray node = QFile::encodeName(made);
        if (kind == "FIFO")
            QCOMPARE(::mkfifo(node.constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(made));
        else if (::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("no device nodes can be made here");
        if (linked)
            QVERIFY(QFile::link(made, settings));
        // lstat looks at the node itself. This record is compared with a second one at the end, to
        // see that the node was neither changed nor replaced.
        struct stat before = {};
        QCOMPARE(::lstat(node.constData(), &before), 0);
        // The settings path lies outside the test directory, and a failed check returns early, so
        // a guard does the tidying. The calls cover all kinds between them: remove takes a link,
        // pipe or device but not a folder, for which rmdir is there. A call that finds nothing to
        // do just fails.
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(settings);
            QDir().rmdir(made);
            QFile::remove(made);
        });

        accept(path("one"));
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        // Either way this is the settings path, because made equals it when nothing is linked. The
        // message thus names the link the user knows and not its target.
        const QString message = "error: The settings file " + (linked ? settings : made) +
                                " is not a regular file, so neither the list of recent pages "
                                "nor the choice of the browser player is kept.";
        QCOMPARE(shown(), QStringList{message});
        // Another title makes another page, which gives the program a fresh reason to store its
        // list of recent pages. The message must not come a second time.
        control<QLineEdit>(&main(), "html_title")->setText("another");
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        auto* recent = control<QMenu>(&main(), "OpenRecent");
        // The signal is sent by hand, so the menu prepares its entries without being opened on the
        // screen.
        Q_EMIT recent->aboutToShow();
        QCOMPARE(shown(), QStringList());
        QCOMPARE(recent->actions().size(), 2); // the separator and Clear List
        struct stat after = {};
        QCOMPARE(::lstat(node.constData(), &after), 0);
        // The mode holds the file type as well as the permissions, the inode would change if a new
        // file took the node's place, and the device number tells one device from another.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    void makeFolderCreatesAndAccepts()
    {
        openInChooser(dir->path());
        click(control<QPushButton>(&chooser(), "Button3"));
        QVERIFY(makeFolder().isVisible());
        // The box starts with one space, and the program keeps it: the typed text is added after
        // it and the folder is really named " applet".
        QCOMPARE(control<QLineEdit>(&makeFolder(), "Dir_name_box")->text(), QString(" "));
        control<QLineEdit>(&makeFolder(), "Dir_name_box")->setFocus();
        // Puts the cursor behind the space with nothing selected, so that typing adds to the text
        // and does not replace it.
        control<QLineEdit>(&makeFolder(), "Dir_name_box")->end(false);
        QTest::keyClicks(control<QLineEdit>(&makeFolder(), "Dir_name_box"), "applet");
        click(control<QPushButton>(&makeFolder(), "Button1"));
        QCOMPARE(shown(), QStringList{"information: New directory created"});
        const QString made = path(" applet");
        QVERIFY(QFileInfo(made).isDir());
        // Making a folder also accepts it as the working directory. The class files, the status
        // bar and the closed windows below are those of a plain OK in the chooser.
        QCOMPARE(folders().workingDirectory, made);
        QCOMPARE(control<QLabel>(&main(), "StatusBar1Panel1")->text(), made);
        QCOMPARE(fileNames(made), QStringList({"quarnel1.class", "quarnel2.class"}));
        QVERIFY(!makeFolder().isVisible());
        QVERIFY(!chooser().isVisible());
        QVERIFY(!control<QPushButton>(&chooser(), "Button1")->isHidden());

        click(control<FlatButton>(&main(), "ExplorerButton9"));
        click(control<QPushButton>(&chooser(), "Button3"));
        // The window comes back with the name used last and not with the single space.
        QCOMPARE(control<QLineEdit>(&makeFolder(), "Dir_name_box")->text(), QString(" applet"));
    }

    // Escape follows Button1: while that button is hidden there is nothing to go back to, so the
    // key does nothing. Once a directory has been accepted it closes the chooser and leaves that
    // directory in use.
    void escapeClosesTheChooserOnlyOnceItHasCancel()
    {
        QTest::keyClick(&chooser(), Qt::Key_Escape);
        QVERIFY(chooser().isVisible());
        QVERIFY(control<QPushButton>(&chooser(), "Button2")->isDefault());
        // Sent to the list as well, since that is where the keys go when a user has just picked a
        // folder.
        QTest::keyClick(control(&chooser(), "DirectoryListBox1"), Qt::Key_Escape);
        QVERIFY(chooser().isVisible());
        accept(path("one"));
        click(control(&main(), "ExplorerButton9"));
        QTest::keyClick(&chooser(), Qt::Key_Escape);
        QVERIFY(!chooser().isVisible());
        QCOMPARE(folders().workingDirectory, path("one"));
    }

    void enterInTheMakeFolderWindowPressesOk()
    {
        openInChooser(dir->path());
        click(control(&chooser(), "Button3"));
        auto* name = control<QLineEdit>(&makeFolder(), "Dir_name_box");
        // setText replaces the starting space too, so the folder is named "typed" without one.
        name->setText("typed");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(shown(), QStringList{"information: New directory created"});
        QCOMPARE(folders().workingDirectory, path("typed"));
        QVERIFY(!makeFolder().isVisible());

        click(control(&main(), "ExplorerButton9"));
        click(control(&chooser(), "Button3"));
        // The pointer from the first opening still serves, because the window is shown again and
        // not built anew. Escape closes this window and leaves the chooser behind it open.
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!makeFolder().isVisible());
        QVERIFY(chooser().isVisible());
    }

    void makeFolderFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Set for the row that depends on file permissions. A process run as root passes them by,
        // so the test enforces them around the click.
        QTest::addColumn<bool>("enforceModes");
        QTest::newRow("exists") << "one"
                                << "error: I/O error 17." << false;
        // An empty name adds nothing to the open directory, which exists, so the message is the
        // same as for a folder that is already there.
        QTest::newRow("empty") << ""
                               << "error: I/O error 17." << false;
        // One level is made at a time: the missing folder gone is not created on the way to new.
        QTest::newRow("parent missing") << "gone/new"
                                        << "error: Invalid filename." << false;
        QTest::newRow("refused") << "locked/new"
                                 << "error: File access denied." << true;
    }

    void makeFolderFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(bool, enforceModes);
        makeDirectories({"locked"});
        // The owner may read and enter the folder but not write to it, so no folder can be made
        // inside.
        QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner);
        openInChooser(dir->path());
        click(control<QPushButton>(&chooser(), "Button3"));
        control<QLineEdit>(&makeFolder(), "Dir_name_box")->setText(name);
        {
            // An optional lets one block serve both cases: the guard exists if the row asks for it
            // and ends with the block, so it covers the click and nothing after it.
            std::optional<FileModesEnforced> modes;
            if (enforceModes)
                modes.emplace();
            click(control<QPushButton>(&makeFolder(), "Button1"));
        }
        // The write permission is given back before the checks, since a failed check returns at
        // once and would leave a locked folder behind.
        QFile::setPermissions(path("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(shown(), QStringList{message});
        // After a failure nothing has been accepted. Both windows stay open so the user can try
        // another name, and Button1 stays hidden because there is still no directory to go back
        // to.
        QVERIFY(folders().workingDirectory.isEmpty());
        QVERIFY(control<QLabel>(&main(), "StatusBar1Panel1")->text().isEmpty());
        QVERIFY(makeFolder().isVisible());
        QVERIFY(chooser().isVisible());
        QVERIFY(control<QPushButton>(&chooser(), "Button1")->isHidden());
    }

    // The two windows do not lock each other. OK in the chooser accepts the open directory first;
    // the folder made afterwards lies inside it and becomes the next working directory, with the
    // first one as the previous.
    void chooserOkWhileMakingAFolder()
    {
        openInChooser(dir->path());
        click(control<QPushButton>(&chooser(), "Button3"));
        click(control<QPushButton>(&chooser(), "Button2"));
        QVERIFY(!chooser().isVisible());
        QVERIFY(makeFolder().isVisible());
        control<QLineEdit>(&makeFolder(), "Dir_name_box")->setText("later");
        click(control<QPushButton>(&makeFolder(), "Button1"));
        QCOMPARE(folders().workingDirectory, path("later"));
        QCOMPARE(folders().previousWorkingDirectory, dir->path());
        QVERIFY(!makeFolder().isVisible());
    }

    void browseCopiesTheImage()
    {
        accept(path("one"));
        writeBytes(path("two/cat.gif"), "GIF-cat");
        program->dialogs.fileAnswers = {path("two/cat.gif")};
        click(control<FlatButton>(&main(), "ExplorerButton10"));
        QCOMPARE(readBytes(path("one/cat.gif")), QByteArray("GIF-cat"));
        QCOMPARE(document().slides[1].backgroundImage, QString("cat.gif"));
        QCOMPARE(control<QLineEdit>(&main(), "S_bkImage")->text(), QString("cat.gif"));
        // The reference points into the list of dialogs, which grows with the next one. It is used
        // up before the next click, as an element of a growing list may move.
        const FileDialog& dialog = program->dialogs.fileDialogsShown.last();
        QCOMPARE(dialog.filters, QStringList({"Images|*.png *.jpg *.jpeg *.gif *.webp", "Gif|*.gif",
                                              "JPEG|*.jpg", "All Files|*.*"}));
        QCOMPARE(dialog.defaultExtension, QString("gif"));

        // The picture chosen now is the copy in the working directory itself. Source and target
        // are one file, and it must not be emptied by being copied onto itself.
        program->dialogs.fileAnswers = {path("one/cat.gif")};
        click(control<FlatButton>(&main(), "ExplorerButton10"));
        // The dialog is offered the file of the previous choice, in the folder the user took it
        // from and not the copy.
        QCOMPARE(program->dialogs.fileDialogsShown.last().lastFile, path("two/cat.gif"));
        QCOMPARE(readBytes(path("one/cat.gif")), QByteArray("GIF-cat"));

        QCOMPARE(shown().filter("error"), QStringList());

        // A name typed into the dialog that names no file is not taken.
        program->dialogs.fileAnswers = {path("two/nothing.jpg")};
        click(control<FlatButton>(&main(), "ExplorerButton10"));
        QCOMPARE(shown().filter("error"), QStringList{"error: 'nothing.jpg': File not found."});
        QCOMPARE(document().slides[1].backgroundImage, QString("cat.gif"));
        QVERIFY(!QFile::exists(path("one/nothing.jpg")));

        // An empty optional stands for a dialog that was cancelled; the slide keeps its image and
        // no error appears.
        program->dialogs.fileAnswers = {std::nullopt};
        click(control<FlatButton>(&main(), "ExplorerButton10"));
        QCOMPARE(document().slides[1].backgroundImage, QString("cat.gif"));
        QCOMPARE(shown().filter("error"), QStringList());
    }

    // Without a working directory there is nowhere to copy to. The slide still takes the name, but
    // no file may be written.
    void browseBeforeAnyDirectory()
    {
        writeBytes(path("two/cat.gif"), "GIF-cat");
        program->dialogs.fileAnswers = {path("two/cat.gif")};
        // An empty directory joined with "/cat.gif" would give a path in the file system's root.
        // The state before the click is remembered because the machine may have such a file of its
        // own.
        const bool rootHeldOne = QFile::exists("/cat.gif");
        click(control<FlatButton>(&main(), "ExplorerButton10"));
        QCOMPARE(document().slides[1].backgroundImage, QString("cat.gif"));
        QVERIFY(folders().workingDirectory.isEmpty());
        QCOMPARE(QFile::exists("/cat.gif"), rootHeldOne);
        QCOMPARE(shown(), QStringList{"open dialog"});

        // Making a page needs a directory as well; it fails with a message and does not write to
        // the root.
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        QCOMPARE(shown(), QStringList{"error: Invalid filename."});
        QVERIFY(!QFile::exists("/Sample .htm"));
    }

    void typedImageNameIsStoredOnKeyRelease()
    {
        accept(path("one"));
        // The box has to be on the page in front, or it could not take the focus for the keys that
        // follow.
        control<QTabWidget>(&main(), "PageControl1")->setCurrentIndex(1);
        control<QLineEdit>(&main(), "S_bkImage")->setText("pasted.gif");
        // Text set from the program does not reach the document. The next key does it, and then
        // the box's whole text is stored: "pasted.gif" with an x gives "pasted.gifx".
        QVERIFY(document().slides[1].backgroundImage.isEmpty());
        control<QLineEdit>(&main(), "S_bkImage")->setFocus();
        QTest::keyClicks(control<QLineEdit>(&main(), "S_bkImage"), "x");
        QCOMPARE(document().slides[1].backgroundImage, QString("pasted.gifx"));
        control<QLineEdit>(&main(), "S_bkImage")->clear();
        QTest::keyClicks(control<QLineEdit>(&main(), "S_bkImage"), "pics/a.gif");
        QCOMPARE(document().slides[1].backgroundImage, QString("pics/a.gif"));
        // A name may lead into a subfolder, and the copy keeps that part of the path. The
        // subfolder is made on both sides beforehand.
        makeDirectories({"one/pics", "two/pics"});
        writeBytes(path("one/pics/a.gif"), "A");
        click(control<FlatButton>(&main(), "ExplorerButton9"));
        accept(path("two"));
        QCOMPARE(readBytes(path("two/pics/a.gif")), QByteArray("A"));
    }

    void saveAsWritesTheViewLines()
    {
        accept(path("one"));
        program->dialogs.fileAnswers = {path("code.txt")};
        click(control<FlatButton>(&main(), "ExplorerButton4"));
        // The reference file has plain line feeds, the saved text has a carriage return before
        // each, so they are added before the comparison.
        QUARNEL_COMPARE_BYTES(readBytes(path("code.txt")),
                              goldenBytes("startup.view").replace("\n", "\r\n"));
        QCOMPARE(editing().lastTextFile, path("code.txt"));
        const FileDialog& dialog = program->dialogs.fileDialogsShown.last();
        QCOMPARE(dialog.filters, QStringList{"txt|*.txt"});
        QCOMPARE(dialog.defaultExtension, QString("txt"));
        // Saving the text also writes the page into the working directory.
        QVERIFY(QFile::exists(path("one/Sample .htm")));
    }

    void saveAsWritesEveryLineOfTheView()
    {
        accept(path("one"));
        control<QLineEdit>(&main(), "A_numSlides_box")->setText("20");
        for (int n = 2; n <= 20; ++n)
            document().slides[n].effect = "5";
        program->dialogs.fileAnswers = {path("long.txt")};
        // The file exists already with 20000 other bytes. Any of them left after the save would
        // show up in the comparison of the whole content.
        writeBytes(path("long.txt"), QByteArray(20000, 'o'));
        control<QAction>(&main(), "SaveAs1")->trigger();
        const QStringList lines = main().pageViewLines();
        // 171 lines. The 19 * 8 are for slides 2 to 20, whose effect was changed above, and the
        // last line closes the applet.
        QCOMPARE(lines.size(), 11 + 7 + 19 * 8 + 1);
        QByteArray expected;
        for (const QString& line : lines)
            expected += line.toUtf8() + "\r\n";
        QUARNEL_COMPARE_BYTES(readBytes(path("long.txt")), expected);
        QVERIFY(expected.endsWith("</applet>\r\n"));
    }

    void namesOfTheLongestLength_data()
    {
        QTest::addColumn<QString>("stem"); // 251 bytes: with ".htm" or ".txt" 255
        QTest::newRow("ASCII") << QString(251, 'n');
        // é takes two bytes in UTF-8, so 125 of them and one x make 251 bytes but 126 characters.
        // Code that measured the name in characters would get this row wrong.
        QTest::newRow("multi-byte") << QString(125, QChar(u'é')) + "x";
    }

    void namesOfTheLongestLength()
    {
        QFETCH(QString, stem);
        // Checks the table's own arithmetic in the encoding in use before anything is built on it.
        QCOMPARE(QFile::encodeName(stem).size(), 251);
        // 255 bytes is the usual limit for a file name on Linux, so a name with even one more
        // byte, for instance for a temporary file beside it, could not be created. The page, the
        // text file and the image copy are each tried at that length.
        accept(path("one"));
        control<QLineEdit>(&main(), "html_title")->setText(stem); // pasted
        click(control(&main(), "ExplorerButton6"));
        program->dialogs.fileAnswers = {path(stem + ".txt")};
        click(control(&main(), "ExplorerButton4"));
        writeBytes(path("two/" + stem + ".gif"), "GIF-long");
        program->dialogs.fileAnswers = {path("two/" + stem + ".gif")};
        click(control(&main(), "ExplorerButton10"));
        QCOMPARE(shown().filter("error"), QStringList());
        QVERIFY(readBytes(path("one/" + stem + ".htm")).contains("<applet code=quarnel1"));
        QVERIFY(readBytes(path(stem + ".txt")).contains("<applet code=quarnel1"));
        QCOMPARE(readBytes(path("one/" + stem + ".gif")), QByteArray("GIF-long"));
        // Two class files, the page and the image. The text file lies one folder up, and nothing
        // else may be left here.
        QCOMPARE(fileNames(path("one")).size(), 4);
    }

    void saveReusesTheLastTextFile()
    {
        accept(path("one"));
        // Save has no file name yet and asks for one. Cancelling ends the whole step, so not even
        // the page is written.
        program->dialogs.fileAnswers = {std::nullopt};
        control<QAction>(&main(), "Save1")->trigger();
        QCOMPARE(shown(), QStringList{"save dialog"});
        QVERIFY(!QFile::exists(path("one/Sample .htm")));

        program->dialogs.fileAnswers = {path("code.txt")};
        control<QAction>(&main(), "Save1")->trigger();
        QCOMPARE(shown(), QStringList{"save dialog"});
        // With the file gone, its return after the next Save proves that it was written again,
        // this time without asking.
        QFile::remove(path("code.txt"));
        control<QLineEdit>(&main(), "A_width_box")->setText("640");
        control<QAction>(&main(), "Save1")->trigger();
        QCOMPARE(shown(), QStringList());
        QVERIFY(readBytes(path("code.txt")).contains("width=640 height=1"));
        QVERIFY(readBytes(path("one/Sample .htm")).contains("width=640 height=1"));

        // The button asks even though a name is known, which sets it apart from Save.
        program->dialogs.fileAnswers = {std::nullopt};
        click(control<FlatButton>(&main(), "ExplorerButton4"));
        QCOMPARE(shown(), QStringList{"save dialog"});
    }

    void saveFailuresKeepTheEarlierFile()
    {
        accept(path("one"));
        makeDirectories({"locked"});
        writeBytes(path("locked/code.txt"), "earlier");
        // The folder loses its write permission while the file in it keeps its own mode. The save
        // has to be refused and the earlier bytes have to stay.
        QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner);
        program->dialogs.fileAnswers = {path("locked/code.txt")};
        {
            FileModesEnforced modes;
            click(control<FlatButton>(&main(), "ExplorerButton4"));
        }
        QFile::setPermissions(path("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(shown(), QStringList({"save dialog", "error: File access denied."}));
        QCOMPARE(readBytes(path("locked/code.txt")), QByteArray("earlier"));
        // The name of a failed save is not kept, so a later Save would ask again and not go on
        // trying the same path.
        QVERIFY(editing().lastTextFile.isEmpty());

        program->dialogs.fileAnswers = {path("nowhere/code.txt")};
        click(control<FlatButton>(&main(), "ExplorerButton4"));
        QCOMPARE(shown(), QStringList({"save dialog", "error: Invalid filename."}));

        // The dialog comes before the count is read, as the order of the messages shows. The error
        // then comes before any file is made.
        control<QLineEdit>(&main(), "A_numSlides_box")->setText(" ");
        program->dialogs.fileAnswers = {path("code.txt")};
        click(control<FlatButton>(&main(), "ExplorerButton4"));
        QCOMPARE(shown(), QStringList({"save dialog", "error: ' ' is not a valid integer value."}));
        QVERIFY(!QFile::exists(path("code.txt")));
    }

    void copyPutsTheWholeViewOnTheClipboard()
    {
        accept(path("one"));
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        click(control<FlatButton>(&main(), "ExplorerButton3"));
        const QString text = control<QPlainTextEdit>(&main(), "html_box")->toPlainText();
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Only the sizes are compared, because selectedText gives line breaks as a paragraph
        // separator character where toPlainText has a line feed.
        QCOMPARE(control<QPlainTextEdit>(&main(), "html_box")->textCursor().selectedText().size(),
                 text.size());
        QVERIFY(text.startsWith("<!- This applet created with the Quarnel ->"));
    }

    void testAppletOpensThePageOnceAfterASecond()
    {
        accept(path("one"));
        // The spy has to listen before the click, since the timer starts within it.
        QSignalSpy ticks(control<QTimer>(&main(), "Timer3"), &QTimer::timeout);
        click(control<FlatButton>(&main(), "ExplorerButton5"));
        QVERIFY(main().isMinimized());
        QVERIFY(control<QTimer>(&main(), "Timer3")->isActive());
        QCOMPARE(control<QTimer>(&main(), "Timer3")->interval(), 1000);
        QVERIFY(!main().isTestPending());
        // A second click while the timer runs must not start it again. The remaining time is the
        // proof: a restart would bring it back to 1000.
        const int left = control<QTimer>(&main(), "Timer3")->remainingTime();
        click(control<FlatButton>(&main(), "ExplorerButton5"));
        QVERIFY(control<QTimer>(&main(), "Timer3")->remainingTime() <= left);
        QVERIFY(program->shell.opened.isEmpty());
        QVERIFY(ticks.wait(2000));
        QCOMPARE(program->shell.opened, QStringList{path("one/Sample .htm")});
        // The timer goes on ticking unless it is stopped, and each tick would open the page again.
        QVERIFY(!control<QTimer>(&main(), "Timer3")->isActive());
        QCOMPARE(program->shell.opened.size(), 1);
    }

    // The wish to test outlives a failure. The page cannot be made from an empty slide count, so
    // the window stays open and the timer off, but the test stays pending. The next page that
    // succeeds, here through the other button, starts the timer and opens the page.
    void failedTestAppletOpensAfterTheNextGeneration()
    {
        accept(path("one"));
        control<QLineEdit>(&main(), "A_numSlides_box")->setText("");
        click(control<FlatButton>(&main(), "ExplorerButton5"));
        QCOMPARE(shown(), QStringList{"error: '' is not a valid integer value."});
        QVERIFY(!main().isMinimized());
        QVERIFY(!control<QTimer>(&main(), "Timer3")->isActive());
        QVERIFY(main().isTestPending());
        control<QLineEdit>(&main(), "A_numSlides_box")->setText("1");
        click(control<FlatButton>(&main(), "ExplorerButton6"));
        QVERIFY(control<QTimer>(&main(), "Timer3")->isActive());
        // Checks again and again for up to three seconds, which leaves room for the timer's one
        // second on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(program->shell.opened, QStringList{path("one/Sample .htm")},
                                  3000);
    }
};

// The class has Q_OBJECT and stands in a .cpp file, so its generated code is included after it;
// without that include the test would not link.
QUARNEL_WIDGET_TEST_MAIN(DeployTest)
#include "test_deploy.moc"
