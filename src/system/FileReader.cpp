// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileReader.h"

#include "system/IoError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype pieceSize = 256 * 1024;

QString readErrorMessage(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("File not found");
    case ELOOP:
        return QStringLiteral("Too many levels of symbolic links");
    default:
        return ioErrorMessage(systemError);
    }
}

} // namespace

FileReader::FileReader(const QString& path) : m_name(QFileInfo(path).fileName())
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(encoded.constData(), &status) != 0) {
        // A name that arrived in another encoding than UTF-8 holds U+FFFD.
        if (errno == ENOENT && path.contains(QChar::ReplacementCharacter))
            throw Failure(QStringLiteral("'%1': the file name is not valid UTF-8").arg(m_name));
        fail(errno);
    }
    if (S_ISDIR(status.st_mode))
        throw Failure(QStringLiteral("'%1' is a folder, not a file").arg(m_name));
    if (!S_ISREG(status.st_mode))
        throw Failure(QStringLiteral("'%1' is not a regular file").arg(m_name));
    // Without blocking and checked again: the name may now stand for a pipe.
    m_file.fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_file.fd < 0)
        fail(errno);
    if (::fstat(m_file.fd, &status) != 0)
        fail(errno);
    if (!S_ISREG(status.st_mode))
        throw Failure(QStringLiteral("'%1' is not a regular file").arg(m_name));
    m_size = status.st_size;
    m_buffer.resize(pieceSize);
}

FileReader::~FileReader() = default;

FileReader::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

QByteArrayView FileReader::nextPiece()
{
    for (;;) {
        const ssize_t got = ::read(m_file.fd, m_buffer.data(), size_t(m_buffer.size()));
        if (got >= 0) {
            m_bytesRead += got;
            return QByteArrayView(m_buffer.constData(), got);
        }
        if (errno != EINTR)
            fail(errno);
    }
}

void FileReader::fail(int systemError) const
{
    throw Failure(QStringLiteral("'%1': %2").arg(m_name, readErrorMessage(systemError)));
}
