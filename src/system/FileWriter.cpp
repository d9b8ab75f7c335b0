// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileWriter.h"

#include "system/IoError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new file's mode; the system takes the umask off it.
constexpr mode_t newFileMode = 0666;

// The data and the size reach the disk before the rename shows the file; its
// times may follow later, as with QSaveFile.
int syncData(int fd)
{
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return ::fdatasync(fd);
#else
    return ::fsync(fd);
#endif
}

// An existing target must be a regular file that may be written: a read-only
// file, a directory or a FIFO is refused, although the rename would replace
// it. Returns the mode of the file replaced, -1 for a new file.
int modeOfTarget(const QByteArray& targetPath)
{
    struct stat target = {};
    if (::stat(targetPath.constData(), &target) != 0) {
        if (errno != ENOENT)
            throwIoFailure(errno);
        return -1;
    }
    if (!S_ISREG(target.st_mode))
        throwIoFailure(EACCES);
    const int fd = ::open(targetPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throwIoFailure(errno);
    ::close(fd);
    return int(target.st_mode & 07777);
}

QByteArray directoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A name of fixed length in directory, whatever the target's name is long.
QByteArray shortTemporaryName(const QByteArray& directory)
{
    static std::mt19937_64 random{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, "/.quarnel-%012llx",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    return directory + name;
}

} // namespace

FileWriter::FileWriter(const QString& targetPath, Temporary temporary)
    : m_targetPath(QFile::encodeName(targetPath)), m_directory(directoryOf(m_targetPath))
{
    m_keptMode = modeOfTarget(m_targetPath);
    openTemporary(temporary);
    if (m_keptMode >= 0)
        ::fchmod(m_fd, mode_t(m_keptMode));
}

FileWriter::~FileWriter()
{
    discard();
}

QString FileWriter::temporaryPath() const
{
    return QFile::decodeName(m_temporaryPath);
}

void FileWriter::openTemporary(Temporary temporary)
{
#ifdef O_TMPFILE
    if (temporary == Temporary::Unnamed) {
        m_fd = ::open(m_directory.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode);
        if (m_fd >= 0) {
            m_unnamed = true;
            return;
        }
        // Only a file system without unnamed files falls back to a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throwIoFailure(errno);
    }
#else
    Q_UNUSED(temporary);
#endif
    for (int attempt = 0;; ++attempt) {
        const QByteArray name = shortTemporaryName(m_directory);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (m_fd >= 0) {
            m_temporaryPath = name;
            return;
        }
        if (errno != EEXIST || attempt == 100)
            throwIoFailure(errno);
    }
}

void FileWriter::appendLine(QStringView line)
{
    // Encoded straight into the pending bytes: at most three bytes a unit.
    const qsizetype used = m_pending.size();
    m_pending.resize(used + line.size() * 3 + 2);
    char* end = m_encoder.appendToBuffer(m_pending.data() + used, line);
    *end++ = '\r';
    *end++ = '\n';
    m_pending.truncate(end - m_pending.constData());
}

void FileWriter::appendLine(QUtf8StringView line)
{
    const qsizetype used = m_pending.size();
    m_pending.resize(used + line.size() + 2);
    char* end = std::copy_n(line.data(), line.size(), m_pending.data() + used);
    end[0] = '\r';
    end[1] = '\n';
}

void FileWriter::commit()
{
    place(Existing::Replace);
}

bool FileWriter::commitAsNew()
{
    return place(Existing::Keep);
}

bool FileWriter::place(Existing existing)
{
    try {
        writeAll(m_pending);
        if (syncData(m_fd) != 0)
            throwIoFailure(errno);
        if (m_unnamed)
            linkUnderShortName();
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throwIoFailure(errno);
        if (!moveIntoPlace(existing)) {
            discard();
            return false;
        }
        m_temporaryPath.clear();
        return true;
    } catch (...) {
        discard();
        throw;
    }
}

// Renames the temporary file to the target; false where the target exists
// and is kept.
bool FileWriter::moveIntoPlace(Existing existing)
{
    const char* const from = m_temporaryPath.constData();
    const char* const to = m_targetPath.constData();
    if (existing == Existing::Keep) {
        if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        // A file system that cannot refuse in the rename itself.
        if (errno != EINVAL && errno != ENOSYS)
            throwIoFailure(errno);
        struct stat target = {};
        if (::lstat(to, &target) == 0)
            return false;
    }
    if (::rename(from, to) != 0)
        throwIoFailure(errno);
    return true;
}

// The unnamed file gets a short name beside the target, which the rename
// then moves over it in one step.
void FileWriter::linkUnderShortName()
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0;; ++attempt) {
        const QByteArray name = shortTemporaryName(m_directory);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            m_temporaryPath = name;
            return;
        }
        if (errno != EEXIST || attempt == 100)
            throwIoFailure(errno);
    }
}

void FileWriter::writeAll(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throwIoFailure(errno);
        }
        if (written == 0)
            throwIoFailure(ENOSPC);
        data += written;
        left -= written;
    }
}

void FileWriter::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporaryPath.isEmpty()) {
        ::unlink(m_temporaryPath.constData());
        m_temporaryPath.clear();
    }
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    FileWriter writer(path);
    writer.append(bytes);
    writer.commit();
}
