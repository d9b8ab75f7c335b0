// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Privileges.h"
#include "support/TempDir.h"
#include "system/FileCopy.h"
#include "system/FileWriter.h"
#include "system/IoError.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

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

class IoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesByMeaning_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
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
        writeBytes(target, "old content that is longer\r\n");
        writeWholeFile(target, "new\r\n");
        QCOMPARE(readBytes(target), "new\r\n");
        QCOMPARE(fileNames(dir.path()), QStringList{"page.htm"});
        QCOMPARE(QFile(target).permissions() & QFile::WriteOwner, QFile::WriteOwner);
    }

    // UTF-16 lines are encoded, UTF-8 lines go in byte for byte; both end in CR LF.
    void writerWritesLinesAsUtf8_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "";
        QTest::newRow("ASCII") << "<param name=\"0\"            value=\"a&#234;.gif\">";
        QTest::newRow("Latin-1") << "Fête à Noël";
        QTest::newRow("beyond the BMP") << "a\U0001F600b €";
        QTest::newRow("long") << QString(70000, QChar(u'x')) + "✓";
    }

    void writerWritesLinesAsUtf8()
    {
        QFETCH(QString, line);
        const QByteArray utf8 = line.toUtf8();
        const QByteArray expected = "first\r\n" + utf8 + "\r\n" + utf8 + "\r\n";
        TempDir dir;
        const QString target = dir.file("page.htm");
        FileWriter writer(target);
        writer.append("first\r\n");
        writer.appendLine(line);
        writer.appendLine(QUtf8StringView(utf8));
        writer.commit();
        QCOMPARE(readBytes(target), expected);
    }

    void writerTakesNamesOfTheLongestLength_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ASCII") << QString(251, 'n') + ".htm";
        QTest::newRow("multi-byte") << QString(125, QChar(u'é')) + "x.htm";
    }

    void writerTakesNamesOfTheLongestLength()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size(), 255);
        TempDir dir;
        writeWholeFile(dir.file(name), "first");
        writeWholeFile(dir.file(name), "second");
        QCOMPARE(readBytes(dir.file(name)), "second");
        QCOMPARE(fileNames(dir.path()), QStringList{name});
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file(name + "x"), "x"); }), "Invalid filename");
    }

    void writerKeepsTheModeOfTheFileItReplaces()
    {
        TempDir dir;
        const QString page = dir.file("page.htm");
        writeWholeFile(page, "old");
        QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner));
        writeWholeFile(page, "new");
        QCOMPARE(QFile::permissions(page),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        const mode_t before = ::umask(027);
        writeWholeFile(dir.file("fresh.htm"), "x");
        ::umask(before);
        struct stat fresh = {};
        QCOMPARE(::stat(QFile::encodeName(dir.file("fresh.htm")).constData(), &fresh), 0);
        QCOMPARE(fresh.st_mode & 07777, mode_t(0640));
    }

    void writerRefusesATargetThatIsNoFile()
    {
        TempDir dir;
        QVERIFY(QDir().mkdir(dir.file("folder.htm")));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.file("pipe.htm")).constData(), 0644), 0);
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file("folder.htm"), "x"); }),
                 "File access denied");
        QCOMPARE(failureOf([&] { writeWholeFile(dir.file("pipe.htm"), "x"); }),
                 "File access denied");
        QVERIFY(QFileInfo(dir.file("folder.htm")).isDir());
        QVERIFY(QFileInfo(dir.file("pipe.htm")).exists() &&
                !QFileInfo(dir.file("pipe.htm")).isFile());
        QCOMPARE(fileNames(dir.path()), QStringList());
    }

    void uncommittedWriterLeavesTargetAlone()
    {
        TempDir dir;
        const QString target = dir.file("page.htm");
        writeBytes(target, "good");
        {
            FileWriter writer(target);
            writer.append("half");
        }
        QCOMPARE(readBytes(target), "good");
        QCOMPARE(fileNames(dir.path()), QStringList{"page.htm"});
    }

    void writerCreationFailures()
    {
        TempDir dir;
        writeBytes(dir.file("plain"), "x");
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
        QFile::setPermissions(dir.file("readonly.htm"), QFile::ReadOwner);
        {
            FileModesEnforced modes;
            QCOMPARE(failureOf([&] { writeWholeFile(locked + "/page.htm", "new"); }),
                     "File access denied");
            QCOMPARE(failureOf([&] { writeWholeFile(dir.file("readonly.htm"), "new"); }),
                     "File access denied");
        }
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readBytes(locked + "/page.htm"), "good");
        QCOMPARE(readBytes(dir.file("readonly.htm")), "kept");
        QCOMPARE(fileNames(locked), QStringList{"page.htm"});
    }

    void fullDiskKeepsPreviousFile()
    {
        TempDir dir;
        TinyFilesystem disk(dir.path(), 16);
        if (!disk.mounted())
            QSKIP("no private mount namespace here");
        const QString target = dir.file("page.htm");
        writeWholeFile(target, "good");
        QCOMPARE(failureOf([&] { writeWholeFile(target, QByteArray(64 * 1024, 'x')); }),
                 "Disk full");
        QCOMPARE(readBytes(target), "good");
        QCOMPARE(fileNames(dir.path()), QStringList{"page.htm"});

        disk.makeReadOnly();
        QCOMPARE(failureOf([&] { writeWholeFile(target, "new"); }), "File access denied");
        QCOMPARE(readBytes(target), "good");
    }

    void copyCopiesAndReplaces()
    {
        TempDir dir;
        writeBytes(dir.file("a.gif"), "GIF89a-new");
        writeBytes(dir.file("b.gif"), "GIF89a-old-and-longer");
        QVERIFY(copyFile(dir.file("a.gif"), dir.file("b.gif")));
        QCOMPARE(readBytes(dir.file("b.gif")), "GIF89a-new");
        QVERIFY(copyFile(dir.file("a.gif"), dir.file("c.gif")));
        QCOMPARE(readBytes(dir.file("c.gif")), "GIF89a-new");
    }

    void copyOfTheSameFileThroughAnyPathLeavesItIntact()
    {
        TempDir dir;
        QVERIFY(QDir().mkdir(dir.file("sub")));
        writeBytes(dir.file("sub/img.gif"), "precious");
        QVERIFY(QFile::link(dir.file("sub"), dir.file("alias")));
        const QString same[] = {
            dir.file("sub/img.gif"),
            dir.path() + "/sub//img.gif",
            dir.path() + "/sub/./img.gif",
            dir.file("alias/img.gif"),
        };
        for (const QString& path : same) {
            QVERIFY2(!copyFile(dir.file("sub/img.gif"), path), qPrintable(path));
            QCOMPARE(readBytes(dir.file("sub/img.gif")), "precious");
        }
        QCOMPARE(fileNames(dir.file("sub")), QStringList{"img.gif"});
    }

    void copyFailuresAreQuiet()
    {
        TempDir dir;
        writeBytes(dir.file("a.gif"), "a");
        QVERIFY(!copyFile(dir.file("missing.gif"), dir.file("b.gif")));
        QVERIFY(!copyFile(dir.path() + "/", dir.file("b.gif")));
        QVERIFY(!copyFile(dir.file("a.gif"), dir.file("nowhere/a.gif")));
        QCOMPARE(fileNames(dir.path()), QStringList{"a.gif"});
    }
};

QTEST_GUILESS_MAIN(IoTest)
#include "test_io.moc"
