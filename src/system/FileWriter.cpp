#include "system/FileWriter.h"

#include "system/IoError.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t creationMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

// An existing target that could not be opened for writing (read-only, a
// directory) is refused, although the rename would replace it.
void checkTargetWritable(const QByteArray& targetPath)
{
    const int fd = ::open(targetPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != ENOENT)
        throwIoFailure(errno);
}

} // namespace

FileWriter::FileWriter(const QString& targetPath) : m_targetPath(QFile::encodeName(targetPath))
{
    checkTargetWritable(m_targetPath);
    QByteArray pattern = m_targetPath + ".quarnel-XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        throwIoFailure(errno);
    m_temporaryPath = pattern;
    ::fchmod(m_fd, creationMode());
}

FileWriter::~FileWriter()
{
    discard();
}

void FileWriter::appendLine(const QString& line)
{
    m_pending += line.toUtf8();
    m_pending += "\r\n";
}

void FileWriter::commit()
{
    try {
        writeAll(m_pending);
        if (::fsync(m_fd) != 0)
            throwIoFailure(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throwIoFailure(errno);
        if (::rename(m_temporaryPath.constData(), m_targetPath.constData()) != 0)
            throwIoFailure(errno);
        m_temporaryPath.clear();
    } catch (...) {
        discard();
        throw;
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
