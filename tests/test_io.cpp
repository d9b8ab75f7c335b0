// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Privileges.h"
#include "support/TempDir.h"
#include "system/FileCopy.h"
#include "system/FileReader.h"
#include "system/FileWriter.h"
#include "system/IoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Exercises writing, reading and copying on real files, and judges the result by bytes, folder
// listings and the wording of failures. Failures are thrown, and failureOf() turns a thrown
// Failure into its message, or gives "no failure" when the step returns, so a refusal that does
// not come shows up as a plain mismatch. A FileWriter collects content that reaches the target
// only on a commit, while copyFile() takes an open FileReader and a target folder. The file tests
// make their own temporary directories and so need no order among themselves.
QString failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("no failure");
}

} // namespace

// A slot ending in _data lists rows, and Qt runs the slot of the same name once for each of them.
// A failed comparison returns from the slot at once, so later checks in it are not reached.
class IoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesByMeaning_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        // Errors are grouped by what they mean to the user. The last three have no wording of
        // their own and show their number, which on Linux is 17, 5 and 21.
        const std::tuple<const char*, int, const char*> cases[] = {
            {"ENOENT", ENOENT, "Invalid filename"},
            {"ENOTDIR", ENOTDIR, "Invalid filename"},
            {"ENAMETOOLONG", ENAMETOOLONG, "Invalid filename"},
            {"EMFILE", EMFILE, "Too many open files"},
            {"ENFILE", ENFILE, "Too many open files"},
            {"EACCES", EACCES, "File access denied"},
            {"EPERM", EPERM, "File access denied"},
            {"EROFS", EROFS, "File access denied"},
            {"ENOSPC", ENOSPC, "Disk full"},
            {"EDQUOT", EDQUOT, "Disk full"},
            {"EEXIST", EEXIST, "I/O error 17"},
            {"EIO", EIO, "I/O error 5"},
            {"EISDIR", EISDIR, "I/O error 21"},
        };
        for (const auto& [name, error, message] : cases)
            QTest::newRow(name) << error << QString::fromLatin1(message);
    }

    void messagesByMeaning()
    {
        QFETCH(int, error);
        QFETCH(QString, message);
        QCOMPARE(ioErrorMessage(error), message);
    }

    void writerReplacesWholeFileAndLeavesNoTemporary()
    {
        TempDir dir;
        const QString target = dir.file("page.htm");
        // The old content has 28 bytes and the new 5, so writing over it in place without cutting
        // the file would leave a tail behind.
        writeBytes(target, "old content that is longer\r\n");
        writeWholeFile(target, "new\r\n");
        QCOMPARE(readBytes(target), "new\r\n");
        // The listing is compared as a whole, so a leftover temporary file under whatever name
        // would show.
        QCOMPARE(fileNames(dir.path()), QStringList{"page.htm"});
        QCOMPARE(QFile(target).permissions() & QFile::WriteOwner, QFile::WriteOwner);
    }

    // UTF-16 lines are encoded, UTF-8 lines go in byte for byte; both end in CR LF.
    void writerWritesLinesAsUtf8_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "";
        // The character reference must stay as it is; the writer encodes text and does not touch
        // markup.
        QTest::newRow("ASCII") << "<param name=\"0\"            value=\"a&#234;.gif\">";
        QTest::newRow("Latin-1") << "Fête à Noël";
        // The emoji is a surrogate pair in UTF-16 and has to come out as one sequence of four
        // bytes, not as two halves.
        QTest::newRow("beyond the BMP") << "a\U0001F600b €";
        // 70000 letters and a three-byte check mark make 70003 bytes. The mark at the end shows
        // whether the tail of a long line survives.
        QTest::newRow("long") << QString(70000, QChar(u'x')) + "✓";
    }

    void writerWritesLinesAsUtf8()
    {
        QFETCH(QString, line);
        const QByteArray utf8 = line.toUtf8();
        // The line is expected twice, once from each overload of appendLine(). For the empty row
        // this is "first" followed by three line ends.
        const QByteArray expected = "first\r\n" + utf8 + "\r\n" + utf8 + "\r\n";
        TempDir dir;
        const QString target = dir.file("page.htm");
        FileWriter writer(target);
        // append() adds no line end, so the text brings its own, unlike the two calls after it.
        writer.append("first\r\n");
        writer.appendLine(line);
        writer.appendLine(QUtf8StringView(utf8));
        writer.commit();
        QCOMPARE(readBytes(target), expected);
    }

    void writerTakesNamesOfTheLongestLength_data()
    {
        QTest::addColumn<QString>("name");
        // 251 letters and the four of ".htm" make 255 bytes, the longest file name common Linux
        // file systems take.
        QTest::newRow("ASCII") << QString(251, 'n') + ".htm";
        // Each é takes two bytes, so 125 of them and the five of "x.htm" also make 255, although
        // the name has just 130 characters.
        QTest::newRow("multi-byte") << QString(125, QChar(u'é')) + "x.htm";
    }

    // A temporary name made by adding to the target's name would be too long here, so the writer
    // must not depend on one.
    void writerTakesNamesOfTheLongestLength()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size(), 255);
        TempDir dir;
        writeWholeFile(dir.file(name), "first");
        // The second write meets an existing file, so replacing is tried at this length as well as
        // creating.
        writeWholeFile(dir.file(name), "second");
        QCOMPARE(readBytes(dir.file(name)), "second");
        QCOMPARE(fileNames(dir.path()), QStringList{name});
        // One more letter makes 256 bytes, which the system refuses as too long.
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file(name + "x"), "x"); }), "Invalid filename");
    }

    // Two rules are checked: a replaced file keeps its permissions, and a new one gets those the
    // umask leaves.
    void writerKeepsTheModeOfTheFileItReplaces()
    {
        TempDir dir;
        const QString page = dir.file("page.htm");
        writeWholeFile(page, "old");
        QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner));
        writeWholeFile(page, "new");
        // Qt reports the rights of the current user beside those of the owner, so mode 0600 comes
        // back as four flags.
        QCOMPARE(QFile::permissions(page),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // A new file starts from 0666, and a umask of 027 leaves 0640. The umask belongs to the
        // whole process, so it is put back before a check can leave the slot.
        const mode_t before = ::umask(027);
        writeWholeFile(dir.file("fresh.htm"), "x");
        ::umask(before);
        struct stat fresh = {};
        QCOMPARE(::stat(QFile::encodeName(dir.file("fresh.htm")).constData(), &fresh), 0);
        // The mask drops the file type that st_mode also carries.
        QCOMPARE(fresh.st_mode & 07777, mode_t(0640));
    }

    void writerRefusesATargetThatIsNoFile()
    {
        TempDir dir;
        QVERIFY(QDir().mkdir(dir.file("folder.htm")));
        // Opening a FIFO for writing would wait for a reader, and renaming over it would destroy
        // it, so it has to be refused before either.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file("pipe.htm")).constData(), 0644), 0);
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file("folder.htm"), "x"); }),
                 "File access denied");
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file("pipe.htm"), "x"); }),
                 "File access denied");
        QVERIFY(QFileInfo(dir.file("folder.htm")).isDir());
        QVERIFY(QFileInfo(dir.file("pipe.htm")).exists() &&
                !QFileInfo(dir.file("pipe.htm")).isFile());
        // fileNames() leaves out the folder and the FIFO, so an empty list means that no temporary
        // file stayed behind.
        QCOMPARE(fileNames(dir.path()), QStringList());
    }

    void uncommittedWriterLeavesTargetAlone()
    {
        TempDir dir;
        const QString target = dir.file("page.htm");
        writeBytes(target, "good");
        {
            // The inner block ends the writer's life without a commit, and its destructor has to
            // drop the half-written content.
            FileWriter writer(target);
            writer.append("half");
        }
        QCOMPARE(readBytes(target), "good");
        QCOMPARE(fileNames(dir.path()), QStringList{"page.htm"});
    }

    // Another program writes the named temporary file; only the commit
    // shows its bytes under the target's name.
    void namedTemporaryIsPutInPlaceOnlyByCommit()
    {
        TempDir dir;
        const QString target = dir.file("show.mp4");
        writeBytes(target, "old");
        {
            FileWriter writer(target, FileWriter::Temporary::Named);
            // The temporary file has to lie in the target's folder, because a rename cannot cross
            // from one file system to another.
            QCOMPARE(QFileInfo(writer.temporaryPath()).absolutePath(), dir.path());
            writeBytes(writer.temporaryPath(), "half");
        }
        QCOMPARE(readBytes(target), "old");
        QCOMPARE(fileNames(dir.path()), QStringList{"show.mp4"});
        // The second round goes through to the commit, which also shows that the abandoned writer
        // left nothing in the way.
        FileWriter writer(target, FileWriter::Temporary::Named);
        writeBytes(writer.temporaryPath(), "whole");
        writer.commit();
        QCOMPARE(readBytes(target), "whole");
        QCOMPARE(fileNames(dir.path()), QStringList{"show.mp4"});
    }

    void writerCreationFailures()
    {
        TempDir dir;
        writeBytes(dir.file("plain"), "x");
        // The first path fails because the folder is missing, the second because "plain" is a file
        // used as a folder; both read the same to the user.
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file("missing/page.htm"), "x"); }),
                 "Invalid filename");
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file("plain/page.htm"), "x"); }),
                 "Invalid filename");
    }

    void refusedAccessKeepsFiles()
    {
        TempDir dir;
        const QString locked = dir.file("locked");
        QVERIFY(QDir().mkdir(locked));
        writeBytes(locked + "/page.htm", "good");
        writeBytes(dir.file("readonly.htm"), "kept");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        // This file lies in a writable folder, where a rename over it would succeed whatever its
        // mode. The writer therefore has to respect the file's own permissions too.
        QFile::setPermissions(dir.file("readonly.htm"), QFile::ReadOwner);
        {
            // Root is not held back by file modes, so the refusals are checked while this object
            // lives.
            FileModesEnforced modes;
            QCOMPARE(failureOf([&] { writeWholeFile(locked + "/page.htm", "new"); }),
                     "File access denied");
            QCOMPARE(failureOf([&] { writeWholeFile(dir.file("readonly.htm"), "new"); }),
                     "File access denied");
        }
        // Names in a folder cannot be removed without write permission on it, so the permission is
        // given back for the clearing up.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readBytes(locked + "/page.htm"), "good");
        QCOMPARE(readBytes(dir.file("readonly.htm")), "kept");
        QCOMPARE(fileNames(locked), QStringList{"page.htm"});
    }

    void fullDiskKeepsPreviousFile()
    {
        TempDir dir;
        // Set up before the first write, as a mount hides whatever the folder held until then.
        TinyFilesystem disk(dir.path(), 16);
        if (!disk.mounted())
            QSKIP("no private mount namespace here");
        const QString target = dir.file("page.htm");
        writeWholeFile(target, "good");
        // The new content runs out of space before the commit, so the old file has not been
        // touched at that point.
        QCOMPARE(failureOf([&] { writeWholeFile(target, QByteArray(64 * 1024, 'x')); }),
                 "Disk full");
        QCOMPARE(readBytes(target), "good");
        QCOMPARE(fileNames(dir.path()), QStringList{"page.htm"});

        disk.makeReadOnly();
        QCOMPARE(failureOf([&] { writeWholeFile(target, "new"); }), "File access denied");
        QCOMPARE(readBytes(target), "good");
    }

    // A file that came with a folder is read only where it is a regular file
    // whose real path lies inside the folder.
    void folderBoundReading_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::newRow("plain file") << "sun.gif"
                                    << "";
        QTest::newRow("link inside") << "inside-link.gif"
                                     << "";
        QTest::newRow("in a subfolder") << "sub/moon.gif"
                                        << "";
        QTest::newRow("link outside") << "key.gif"
                                      << "'key.gif' leads outside its folder";
        // A message gives the last part of the name that was asked for, so "away/key" is reported
        // as 'key', and a link goes by its own name and not its target's.
        QTest::newRow("through a linked folder") << "away/key"
                                                 << "'key' leads outside its folder";
        // The file exists and could be opened through this path; it is refused purely for where it
        // lies.
        QTest::newRow("dot-dot") << "../private/key"
                                 << "'key' leads outside its folder";
        QTest::newRow("FIFO") << "pipe.gif"
                              << "'pipe.gif' is not a regular file";
        QTest::newRow("link to a FIFO") << "pipe-link.gif"
                                        << "'pipe-link.gif' is not a regular file";
        QTest::newRow("folder") << "sub"
                                << "'sub' is a folder, not a file";
        QTest::newRow("missing") << "gone.gif"
                                 << "'gone.gif': File not found";
        // A link to nothing reads the same as a missing file, and is not reported as leading
        // outside.
        QTest::newRow("dangling link") << "dangling.gif"
                                       << "'dangling.gif': File not found";
    }

    void folderBoundReading()
    {
        QFETCH(QString, name);
        QFETCH(QString, failure);
        TempDir dir;
        // The folder "page" is the boundary. "private" lies beside it, within the same temporary
        // directory, so it can be reached by links and by dot-dot.
        const QString folder = dir.file("page");
        QVERIFY(QDir().mkpath(folder + "/sub") && QDir().mkpath(dir.file("private")));
        writeBytes(dir.file("private/key"), "PRIVATE KEY");
        writeBytes(folder + "/sun.gif", "GIF-sun");
        writeBytes(folder + "/sub/moon.gif", "GIF-moon");
        QVERIFY(QFile::link(folder + "/sun.gif", folder + "/inside-link.gif"));
        QVERIFY(QFile::link(dir.file("private/key"), folder + "/key.gif"));
        QVERIFY(QFile::link(dir.file("private"), folder + "/away"));
        QVERIFY(QFile::link(folder + "/nothing", folder + "/dangling.gif"));
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
        // that opened it that way would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "/pipe.gif").constData(), 0600), 0);
        QVERIFY(QFile::link(folder + "/pipe.gif", folder + "/pipe-link.gif"));
        QString got;
        // Opening and reading are both inside the step, so a refusal from either is caught and the
        // text stays empty.
        const QString refusal = failureOf([&] {
            FileReader file(folder + "/" + name, folder);
            got = QString::fromLatin1(file.readAll(1024));
        });
        if (failure.isEmpty()) {
            QCOMPARE(refusal, "no failure");
            // Both files inside the folder start with "GIF-" and the private one does not, so this
            // also shows that the right file was read.
            QVERIFY(got.startsWith("GIF-"));
        } else {
            QCOMPARE(refusal, failure);
        }
    }

    // A device node is refused as a FIFO is, found by name or through a link.
    void readingRefusesADevice()
    {
        TempDir dir;
        const QByteArray node = QFile::encodeName(dir.file("zero.gif"));
        // Making a device node needs a privilege that ordinary users lack, so the test is skipped
        // without it.
        if (::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("no device nodes can be made here");
        QVERIFY(QFile::link(dir.file("zero.gif"), dir.file("zero-link.gif")));
        for (const QString name : {"zero.gif", "zero-link.gif"}) {
            // Checked with a folder and without one: the refusal is about the kind of file and
            // does not depend on the boundary.
            QCOMPARE(failureOf([&] { FileReader file(dir.file(name), dir.path()); }),
                     "'" + name + "' is not a regular file");
            QCOMPARE(failureOf([&] { FileReader file(dir.file(name)); }),
                     "'" + name + "' is not a regular file");
        }
    }

    void copyReplacesOrTakesAFreeName_data()
    {
        QTest::addColumn<int>("whenTaken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("copiedAs");
        QTest::addColumn<QStringList>("files");
        // The enum travels through the table as an int and is cast back in the test.
        const int replace = int(NameTaken::Replace);
        const int freeName = int(NameTaken::FreeName);
        QTest::newRow("new name") << freeName << "new.gif"
                                  << "new.gif" << QStringList{"new.gif", "pic.gif", "same.gif"};
        // A file that already holds the same bytes is taken as the copy, so no second one appears.
        QTest::newRow("same bytes") << freeName << "same.gif"
                                    << "same.gif" << QStringList{"pic.gif", "same.gif"};
        // The name is taken by other bytes, so the copy moves aside. Numbering starts at 2, the
        // plain name counting as the first.
        QTest::newRow("other bytes")
            << freeName << "pic.gif"
            << "pic (2).gif" << QStringList{"pic (2).gif", "pic.gif", "same.gif"};
        QTest::newRow("replaced") << replace << "pic.gif"
                                  << "pic.gif" << QStringList{"pic.gif", "same.gif"};
    }

    void copyReplacesOrTakesAFreeName()
    {
        QFETCH(int, whenTaken);
        QFETCH(QString, name);
        QFETCH(QString, copiedAs);
        QFETCH(QStringList, files);
        TempDir from, to;
        writeBytes(from.file("source.gif"), "GIF-chosen");
        // Longer than the source, 20 bytes against 10, so a replacement that did not cut the file
        // would show.
        writeBytes(to.file("pic.gif"), "GIF-other-and-longer");
        writeBytes(to.file("same.gif"), "GIF-chosen");
        FileReader source(from.file("source.gif"));
        QCOMPARE(copyFile(source, to.path(), name, NameTaken(whenTaken)), copiedAs);
        QCOMPARE(readBytes(to.file(copiedAs)), "GIF-chosen");
        QCOMPARE(fileNames(to.path()), files);
        // Unless pic.gif was itself the destination, the copy must have left it alone.
        if (copiedAs != "pic.gif")
            QCOMPARE(readBytes(to.file("pic.gif")), "GIF-other-and-longer");
    }

    // The numbers go before the extension, and a copy with the same bytes
    // as a numbered one takes that.
    void freeNamesAreNumbered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        QTest::newRow("extension") << "pic.png"
                                   << "pic (2).png"
                                   << "pic (3).png";
        // Only the last dot starts the extension.
        QTest::newRow("two dots") << "a.b.png"
                                  << "a.b (2).png"
                                  << "a.b (3).png";
        QTest::newRow("no extension") << "picture"
                                      << "picture (2)"
                                      << "picture (3)";
        // A dot at the front starts no extension, so the whole name is kept and the number goes to
        // the end.
        QTest::newRow("leading dot") << ".png"
                                     << ".png (2)"
                                     << ".png (3)";
        // The number goes into the file's name, and the folder part stays as given.
        QTest::newRow("subfolder") << "pics/a.gif"
                                   << "pics/a (2).gif"
                                   << "pics/a (3).gif";
    }

    void freeNamesAreNumbered()
    {
        QFETCH(QString, name);
        QFETCH(QString, second);
        QFETCH(QString, third);
        TempDir from, to;
        QVERIFY(QDir().mkpath(to.file("pics")));
        writeBytes(to.file(name), "red");
        // Writes the bytes to one and the same source file and copies it afresh, so the calls
        // differ in content alone.
        const auto copied = [&](const QByteArray& bytes) {
            writeBytes(from.file("chosen"), bytes);
            FileReader source(from.file("chosen"));
            return copyFile(source, to.path(), name, NameTaken::FreeName);
        };
        QCOMPARE(copied("blue"), second);
        // The plain name holds "red" and the second "blue", so "green" passes both and becomes the
        // third.
        QCOMPARE(copied("green"), third);
        // The search compares bytes at each taken name, so "blue" stops at the second and makes no
        // fourth file.
        QCOMPARE(copied("blue"), second);
        QCOMPARE(copied("red"), name);
        QCOMPARE(readBytes(to.file(second)), "blue");
        QCOMPARE(readBytes(to.file(third)), "green");
    }

    // Something that is not a regular file of the folder under the name is
    // never read as if it held the bytes, nor written over.
    void freeNamePassesWhatIsNoFileOfTheFolder()
    {
        TempDir from, to, elsewhere;
        writeBytes(from.file("chosen"), "GIF-chosen");
        writeBytes(elsewhere.file("same"), "GIF-chosen");
        QCOMPARE(::mkfifo(QFile::encodeName(to.file("a.gif")).constData(), 0600), 0);
        QVERIFY(QDir().mkdir(to.file("a (2).gif")));
        // The link leads to exactly the bytes being copied, so a comparison that followed it would
        // wrongly settle for "a (3).gif".
        QVERIFY(QFile::link(elsewhere.file("same"), to.file("a (3).gif")));
        FileReader source(from.file("chosen"));
        QCOMPARE(copyFile(source, to.path(), "a.gif", NameTaken::FreeName), "a (4).gif");
        QCOMPARE(readBytes(to.file("a (4).gif")), "GIF-chosen");
        QVERIFY(QFileInfo(to.file("a (3).gif")).isSymLink());
    }

    // Source and target are one file here, so emptying the target before the source has been read
    // would lose the content.
    void copyOfTheSameFileThroughAnyPathLeavesItIntact()
    {
        TempDir dir;
        QVERIFY(QDir().mkdir(dir.file("sub")));
        writeBytes(dir.file("sub/img.gif"), "precious");
        QVERIFY(QFile::link(dir.file("sub"), dir.file("alias")));
        // Four spellings of one folder, the last through a link, so comparing paths as text would
        // not recognise them as the same.
        const QString same[] = {
            dir.file("sub"),
            dir.path() + "/sub/",
            dir.path() + "/sub/.",
            dir.file("alias"),
        };
        for (const QString& folder : same) {
            // With FreeName the file also has to be recognised as its own copy, and not end up
            // beside itself as "img (2).gif".
            for (const NameTaken whenTaken : {NameTaken::Replace, NameTaken::FreeName}) {
                FileReader source(dir.file("sub/img.gif"));
                QCOMPARE(copyFile(source, folder, "img.gif", whenTaken), "img.gif");
                QCOMPARE(readBytes(dir.file("sub/img.gif")), "precious");
            }
        }
        QCOMPARE(fileNames(dir.file("sub")), QStringList{"img.gif"});
    }

    void copyFailuresNameTheFile()
    {
        TempDir dir;
        writeBytes(dir.file("a.gif"), "a");
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file("quarnel-web.js")).constData(), 0600), 0);
        // Opens the source anew for each case, so that one failed copy cannot affect the next.
        const auto failure = [&](const QString& name, const QString& target) {
            return failureOf([&] {
                FileReader source(dir.file("a.gif"));
                copyFile(source, target, name, NameTaken::Replace);
            });
        };
        QCOMPARE(failure("a.gif", dir.file("nowhere")), "'a.gif': Invalid filename");
        // The target name differs from the source here, which shows that the message names the
        // file being copied and not the one being written.
        QCOMPARE(failure("quarnel-web.js", dir.path()), "'a.gif': File access denied");
        QVERIFY(!QFileInfo(dir.file("quarnel-web.js")).isFile());
        // The FIFO is not listed, so this says that no temporary file was left next to the source.
        QCOMPARE(fileNames(dir.path()), QStringList{"a.gif"});
    }

    void copyOntoAFullOrReadOnlyDiskNamesTheFile()
    {
        TempDir from, to;
        TinyFilesystem disk(to.path(), 16);
        if (!disk.mounted())
            QSKIP("no private mount namespace here");
        writeBytes(from.file("big.png"), QByteArray(70425, 'x'));
        // Written after the mount, so that this file lies on the small disk; the source stays
        // outside it.
        writeBytes(to.file("big.png"), "earlier");
        const auto failure = [&](NameTaken whenTaken) {
            return failureOf([&] {
                FileReader source(from.file("big.png"));
                copyFile(source, to.path(), "big.png", whenTaken);
            });
        };
        // The bytes differ, so this copy is bound for a numbered name, yet the message still names
        // the source.
        QCOMPARE(failure(NameTaken::FreeName), "'big.png': Disk full");
        QCOMPARE(failure(NameTaken::Replace), "'big.png': Disk full");
        // Neither attempt may leave a numbered or partial file behind.
        QCOMPARE(fileNames(to.path()), QStringList{"big.png"});
        QCOMPARE(readBytes(to.file("big.png")), "earlier");
        disk.makeReadOnly();
        QCOMPARE(failure(NameTaken::FreeName), "'big.png': File access denied");
        QCOMPARE(readBytes(to.file("big.png")), "earlier");
    }

    // A copy that finds its free name taken at the last moment looks again.
    void writerAsNewKeepsAFileThatCameMeanwhile()
    {
        TempDir dir;
        FileWriter writer(dir.file("pic.gif"));
        writer.append("mine");
        // The name was free when the writer was made and is taken before it commits, as when two
        // programs save at once.
        writeBytes(dir.file("pic.gif"), "theirs");
        // A taken name is answered with false and not thrown, so the caller can try the next
        // number.
        QVERIFY(!writer.commitAsNew());
        QCOMPARE(readBytes(dir.file("pic.gif")), "theirs");
        // The writer is still alive here, so its temporary file must be out of the listing
        // already, not just after the destructor.
        QCOMPARE(fileNames(dir.path()), QStringList{"pic.gif"});
        FileWriter fresh(dir.file("new.gif"));
        fresh.append("mine");
        QVERIFY(fresh.commitAsNew());
        QCOMPARE(readBytes(dir.file("new.gif")), "mine");
    }
};

// This main makes no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(IoTest)
#include "test_io.moc"
