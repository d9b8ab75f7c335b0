// SPDX-License-Identifier: GPL-3.0-or-later
// The choosers and file dialogs as a newcomer meets them: a name typed into
// the make-folder window replaces its text, Enter in the directory chooser
// opens a folder before it accepts one, and the file dialogs start in the
// working directory with every image the program takes.
#include "support/ProgramTest.h"

#include "ui/DirectoryChooser.h"
#include "ui/MainWindow.h"
#include "ui/MakeFolderWindow.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/ThumbnailCache.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Meets the program as it has just started, with the directory chooser open and no working
// directory set. Tests of the chooser and the make-folder window go on from there with clicks and
// keys and then look at folders().workingDirectory. Tests of the file dialogs first accept a
// directory and then read from program->dialogs what the last dialog was asked for. highlight()
// moves the list's current row without opening anything, so that Enter is the step under test.
class ChoosersTest : public ProgramTest
{
    Q_OBJECT

private:
    DirectoryChooser* chooser() { return windows().directoryChooser(); }
    DirectoryListBox* directoryList()
    {
        return ::control<DirectoryListBox>(chooser(), "DirectoryListBox1");
    }
    // Highlights the entry of the list that names path, as the arrow keys do.
    void highlight(const QString& path)
    {
        // The list keeps its paths under Qt::UserRole with native separators, so path is converted
        // first; on Windows forward slashes would match no row.
        DirectoryListBox* list = directoryList();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toString() == QDir::toNativeSeparators(path))
                list->setCurrentRow(row);
        QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(),
                 QDir::toNativeSeparators(path));
    }
    // The working directory becomes the folder site, away from the one the
    // program was started in.
    QString acceptSite()
    {
        const QString site = dir->file("site");
        // QVERIFY cannot stand here: it leaves with a plain return, which does not compile in a
        // function that returns a QString.
        if (!QDir().mkpath(site))
            qFatal("cannot make %s", qPrintable(site));
        chooser()->acceptDirectory(site);
        return site;
    }

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        startIn(dir->path());
    }
    void cleanup() { stop(); }

    void typingANameReplacesTheMakeFolderText()
    {
        click(::control(chooser(), "Button3"));
        MakeFolderWindow* window = windows().makeFolderWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* name = ::control<QLineEdit>(window, "Dir_name_box");
        QCOMPARE(name->text(), QString(" "));
        // The box opens with one blank, all of it selected, so the first key replaces it. Left
        // unselected, the blank could end up in the folder's name, which the last check rules out.
        QCOMPARE(name->selectedText(), QString(" "));
        // Focus arrives through the event loop and may come after the window is exposed, hence the
        // repeated check before typing.
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, "holiday-site");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(shown(), QStringList({"information: New directory created"}));
        QCOMPARE(folders().workingDirectory, dir->file("holiday-site"));
        QVERIFY(QFileInfo(dir->file("holiday-site")).isDir());
        QVERIFY(!QFileInfo::exists(dir->file(" holiday-site")));
    }

    void enterOpensTheHighlightedFolderThenAccepts()
    {
        QVERIFY(QDir().mkpath(dir->file("photos/summer")));
        QVERIFY(chooser()->isVisible());
        directoryList()->setDirectory(dir->path());
        directoryList()->setFocus();
        highlight(dir->file("photos"));
        QTest::keyClick(directoryList(), Qt::Key_Return);
        QVERIFY(chooser()->isVisible());
        QCOMPARE(chooser()->currentDirectory(), QDir::toNativeSeparators(dir->file("photos")));
        QVERIFY(folders().workingDirectory.isEmpty());

        highlight(dir->file("photos/summer"));
        QTest::keyClick(directoryList(), Qt::Key_Enter);
        QVERIFY(chooser()->isVisible());
        QCOMPARE(chooser()->currentDirectory(),
                 QDir::toNativeSeparators(dir->file("photos/summer")));

        // The folder open is the one highlighted now: Enter accepts it.
        QTest::keyClick(directoryList(), Qt::Key_Return);
        // Three Enters in all: into photos, into photos/summer, and the last, with the open folder
        // highlighted, closes the chooser and makes it the working directory.
        QTRY_VERIFY(!chooser()->isVisible());
        QCOMPARE(folders().workingDirectory, dir->file("photos/summer"));
    }

    void okAcceptsTheFolderOpenedByEnter()
    {
        QVERIFY(QDir().mkpath(dir->file("photos")));
        directoryList()->setDirectory(dir->path());
        directoryList()->setFocus();
        highlight(dir->file("photos"));
        QTest::keyClick(directoryList(), Qt::Key_Return);
        QVERIFY(chooser()->isVisible());
        // Enter has opened photos without accepting it, so this click accepts the opened folder
        // and not the one the list started in.
        click(::control(chooser(), "Button2"));
        QVERIFY(!chooser()->isVisible());
        QCOMPARE(folders().workingDirectory, dir->file("photos"));
    }

    void fileDialogsStartInTheWorkingDirectory_data()
    {
        // command is the object name of a menu action or a button, kind is the line the dialog
        // leaves in shown(), and filters are compared in this order.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("Open") << "Open1"
                              << "open dialog" << QStringList{"Web page|*.htm *.html"};
        QTest::newRow("Save As") << "SaveAs1"
                                 << "save dialog" << QStringList{"txt|*.txt"};
        QTest::newRow("Save") << "Save1"
                              << "save dialog" << QStringList{"txt|*.txt"};
        QTest::newRow("Browse") << "ExplorerButton10"
                                << "open dialog"
                                << QStringList{"Images|*.png *.jpg *.jpeg *.gif *.webp",
                                               "Gif|*.gif", "JPEG|*.jpg", "All Files|*.*"};
    }
    void fileDialogsStartInTheWorkingDirectory()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QFETCH(QStringList, filters);
        const QString site = acceptSite();
        shown();
        // Looked up as a QObject because the rows name both kinds: an action is triggered, and
        // anything else is taken for a widget and clicked.
        QObject* control = main().findChild<QObject*>(command);
        QVERIFY(control);
        if (auto* action = qobject_cast<QAction*>(control))
            action->trigger();
        else
            click(static_cast<QWidget*>(control));
        QCOMPARE(shown(), QStringList{kind});
        const FileDialog& asked = program->dialogs.fileDialogsShown.last();
        QCOMPARE(asked.startFolder, site);
        QCOMPARE(asked.filters, filters);
    }

    // The folder follows the working directory as it changes.
    void theNextDialogStartsInTheNewWorkingDirectory()
    {
        acceptChooserDirectory();
        click(::control(&main(), "ExplorerButton10"));
        QCOMPARE(program->dialogs.fileDialogsShown.last().startFolder, dir->path());
        const QString site = acceptSite();
        click(::control(&main(), "ExplorerButton10"));
        QCOMPARE(program->dialogs.fileDialogsShown.last().startFolder, site);
    }

    void aBrowsedWebPImageIsRead()
    {
        // WebP comes from an image format plugin of Qt; without it the test stops here and not at
        // a later, less clear check.
        QVERIFY(QImageWriter::supportedImageFormats().contains("webp"));
        TempDir elsewhere;
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(QColor(0x20, 0x80, 0x40));
        QVERIFY(photo.save(elsewhere.file("photo.webp"), "webp"));
        const QString site = acceptSite();
        // The answer waits for the dialog that the click opens. The photo lies outside site, so
        // finding it there afterwards proves that it was copied in.
        program->dialogs.fileAnswers.push_back(elsewhere.file("photo.webp"));
        click(::control(&main(), "ExplorerButton10"));
        QCOMPARE(::control<QLineEdit>(&main(), "S_bkImage")->text(), QString("photo.webp"));
        QVERIFY(QFileInfo(QDir(site).filePath("photo.webp")).isFile());

        ThumbnailCache cache;
        const QString copy = QDir(site).filePath("photo.webp");
        // The cache answers Pending while the thumbnail is being made, so the same request is
        // repeated until it is settled. A 40 by 30 photo asked for at 40 by 30 keeps its size.
        QTRY_VERIFY(cache.thumbnail(copy, {40, 30}).state != Thumbnail::State::Pending);
        const Thumbnail thumbnail = cache.thumbnail(copy, {40, 30});
        QCOMPARE(thumbnail.state, Thumbnail::State::Ready);
        QCOMPARE(thumbnail.image.size(), QSize(40, 30));
    }
};

QUARNEL_WIDGET_TEST_MAIN(ChoosersTest)
#include "test_choosers.moc"
