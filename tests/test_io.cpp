#include "platform/FileCopy.h"
#include "platform/FileWriter.h"
#include "platform/IoError.h"
#include "support/Privileges.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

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

TEST(IoError, MessagesByMeaning)
{
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "Invalid filename"},
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EROFS, "File access denied"},
        {ENOSPC, "Disk full"},
        {EDQUOT, "Disk full"},
        {EEXIST, "I/O error 17"},
        {EIO, "I/O error 5"},
        {EISDIR, "I/O error 21"},
    };
    for (const auto& [error, message] : cases)
        EXPECT_EQ(ioErrorMessage(error), message) << error;
}

TEST(FileWriter, ReplacesWholeFileAndLeavesNoTemporary)
{
    TempDir dir;
    const QString target = dir.file("page.htm");
    writeBytes(target, "old content that is longer\r\n");
    writeWholeFile(target, "new\r\n");
    EXPECT_EQ(readBytes(target), "new\r\n");
    EXPECT_EQ(fileNames(dir.path()), QStringList{"page.htm"});
    EXPECT_EQ(QFile(target).permissions() & QFile::WriteOwner, QFile::WriteOwner);
}

TEST(FileWriter, UncommittedWriterLeavesTargetAlone)
{
    TempDir dir;
    const QString target = dir.file("page.htm");
    writeBytes(target, "good");
    {
        FileWriter writer(target);
        writer.append("half");
    }
    EXPECT_EQ(readBytes(target), "good");
    EXPECT_EQ(fileNames(dir.path()), QStringList{"page.htm"});
}

TEST(FileWriter, CreationFailures)
{
    TempDir dir;
    writeBytes(dir.file("plain"), "x");
    EXPECT_EQ(failureOf([&] { writeWholeFile(dir.file("missing/page.htm"), "x"); }),
              "Invalid filename");
    EXPECT_EQ(failureOf([&] { writeWholeFile(dir.file("plain/page.htm"), "x"); }),
              "Invalid filename");
}

TEST(FileWriter, RefusedAccessKeepsFiles)
{
    TempDir dir;
    const QString locked = dir.file("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    writeBytes(locked + "/page.htm", "good");
    writeBytes(dir.file("readonly.htm"), "kept");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(dir.file("readonly.htm"), QFile::ReadOwner);
    {
        FileModesEnforced modes;
        EXPECT_EQ(failureOf([&] { writeWholeFile(locked + "/page.htm", "new"); }),
                  "File access denied");
        EXPECT_EQ(failureOf([&] { writeWholeFile(dir.file("readonly.htm"), "new"); }),
                  "File access denied");
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readBytes(locked + "/page.htm"), "good");
    EXPECT_EQ(readBytes(dir.file("readonly.htm")), "kept");
    EXPECT_EQ(fileNames(locked), QStringList{"page.htm"});
}

TEST(FileWriter, FullDiskKeepsPreviousFile)
{
    TempDir dir;
    TinyFilesystem disk(dir.path(), 16);
    if (!disk.mounted())
        GTEST_SKIP() << "no private mount namespace here";
    const QString target = dir.file("page.htm");
    writeWholeFile(target, "good");
    EXPECT_EQ(failureOf([&] { writeWholeFile(target, QByteArray(64 * 1024, 'x')); }), "Disk full");
    EXPECT_EQ(readBytes(target), "good");
    EXPECT_EQ(fileNames(dir.path()), QStringList{"page.htm"});

    disk.makeReadOnly();
    EXPECT_EQ(failureOf([&] { writeWholeFile(target, "new"); }), "File access denied");
    EXPECT_EQ(readBytes(target), "good");
}

TEST(FileCopy, CopiesAndReplaces)
{
    TempDir dir;
    writeBytes(dir.file("a.gif"), "GIF89a-new");
    writeBytes(dir.file("b.gif"), "GIF89a-old-and-longer");
    EXPECT_TRUE(copyFile(dir.file("a.gif"), dir.file("b.gif")));
    EXPECT_EQ(readBytes(dir.file("b.gif")), "GIF89a-new");
    EXPECT_TRUE(copyFile(dir.file("a.gif"), dir.file("c.gif")));
    EXPECT_EQ(readBytes(dir.file("c.gif")), "GIF89a-new");
}

TEST(FileCopy, SameFileThroughAnyPathStaysIntact)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.file("sub")));
    writeBytes(dir.file("sub/img.gif"), "precious");
    ASSERT_TRUE(QFile::link(dir.file("sub"), dir.file("alias")));
    const QString same[] = {
        dir.file("sub/img.gif"),
        dir.path() + "/sub//img.gif",
        dir.path() + "/sub/./img.gif",
        dir.file("alias/img.gif"),
    };
    for (const QString& path : same) {
        EXPECT_FALSE(copyFile(dir.file("sub/img.gif"), path)) << path.toStdString();
        EXPECT_EQ(readBytes(dir.file("sub/img.gif")), "precious") << path.toStdString();
    }
    EXPECT_EQ(fileNames(dir.file("sub")), QStringList{"img.gif"});
}

TEST(FileCopy, FailuresAreQuiet)
{
    TempDir dir;
    writeBytes(dir.file("a.gif"), "a");
    EXPECT_FALSE(copyFile(dir.file("missing.gif"), dir.file("b.gif")));
    EXPECT_FALSE(copyFile(dir.path() + "/", dir.file("b.gif")));
    EXPECT_FALSE(copyFile(dir.file("a.gif"), dir.file("nowhere/a.gif")));
    EXPECT_EQ(fileNames(dir.path()), QStringList{"a.gif"});
}

} // namespace
