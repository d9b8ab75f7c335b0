// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileReader.h"

#include "system/IoError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a regular file in pieces through one reused buffer. Both constructors end in open(), which
// checks the name, opens it and checks the descriptor again; the one with a folder first resolves
// both paths and afterwards asks where the descriptor really led. nextPiece() moves the descriptor
// forward and readAll() loops over it, so both share one position and nothing rewinds. System
// errors pass through fail(), which turns them into a Failure naming the file.
constexpr qsizetype pieceSize = 256 * 1024;

// Missing files and link loops are worded here because ioErrorMessage() speaks of output, where
// ENOENT reads "Invalid filename".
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

// The path with every link, "." and ".." resolved; errno set where there is none.
std::optional<QByteArray> realPath(const QByteArray& path)
{
    // With a null buffer realpath() allocates the result by malloc, so it must go back through
    // free and not delete.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr),
                                                           &std::free);
    // The callers hand errno to fail(), so nothing that could change it may come between the call
    // and this return.
    if (!real)
        return std::nullopt;
    return QByteArray(real.get());
}

// Compares text only, so both paths must already be resolved: a ".." or a link left in either
// would make the answer meaningless.
bool liesInside(const QByteArray& realPath, const QByteArray& realFolder)
{
    // The root already ends in the slash that the general test looks for after the folder.
    if (realFolder == "/")
        return realPath.size() > 1;
    // For the folder "/a/pics", "/a/pics2/x.png" shares the prefix but has '2' at index 7, where
    // "/a/pics/x.png" has the slash. The size test comes first, which keeps at() in range and
    // refuses the folder itself.
    return realPath.size() > realFolder.size() + 1 && realPath.startsWith(realFolder) &&
           realPath.at(realFolder.size()) == '/';
}

} // namespace

FileReader::FileReader(const QString& path) : m_name(QFileInfo(path).fileName())
{
    open(QFile::encodeName(path), 0);
}

FileReader::FileReader(const QString& path, const QString& folder)
    : m_name(QFileInfo(path).fileName())
{
    const std::optional<QByteArray> realFolder = realPath(QFile::encodeName(folder));
    if (!realFolder)
        fail(errno);
    const std::optional<QByteArray> real = realPath(QFile::encodeName(path));
    if (!real)
        fail(errno);
    if (!liesInside(*real, *realFolder))
        throw Failure(QStringLiteral("'%1' leads outside its folder").arg(m_name));
    // The real path has no link left; one put in its place is not followed.
    open(*real, O_NOFOLLOW);
    checkStillInside(*realFolder);
}

FileReader::~FileReader() = default;

FileReader::Descriptor::~Descriptor()
{
    // When a constructor throws, ~FileReader does not run but finished members are still
    // destroyed; that is why the descriptor has a destructor of its own.
    if (fd >= 0)
        ::close(fd);
}

void FileReader::open(const QByteArray& encoded, int flags)
{
    struct stat status = {};
    // Looking before opening matters because merely opening a pipe or a device can have effects.
    if (::stat(encoded.constData(), &status) != 0) {
        // A name that arrived in another encoding than UTF-8 holds U+FFFD.
        if (errno == ENOENT && QFile::decodeName(encoded).contains(QChar::ReplacementCharacter))
            throw Failure(QStringLiteral("'%1': the file name is not valid UTF-8").arg(m_name));
        fail(errno);
    }
    if (S_ISDIR(status.st_mode))
        throw Failure(QStringLiteral("'%1' is a folder, not a file").arg(m_name));
    if (!S_ISREG(status.st_mode))
        throw Failure(QStringLiteral("'%1' is not a regular file").arg(m_name));
    // Without blocking and checked again: the name may now stand for a pipe.
    m_file.fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags);
    if (m_file.fd < 0)
        fail(errno);
    // Taken before fstat() overwrites status: the device and inode the name stood for at the first
    // look.
    const FileIdentity looked{status.st_dev, status.st_ino};
    if (::fstat(m_file.fd, &status) != 0)
        fail(errno);
    if (!S_ISREG(status.st_mode))
        throw Failure(QStringLiteral("'%1' is not a regular file").arg(m_name));
    // If the name is given to another file between stat() and open(), the inode or device differs
    // here and the file is refused.
    m_identity = {status.st_dev, status.st_ino};
    if (m_identity != looked)
        throw Failure(QStringLiteral("'%1' was replaced while it was opened").arg(m_name));
    m_size = status.st_size;
    m_buffer.resize(pieceSize);
}

// The file as opened, wherever a folder on its path now leads: the system
// names the path it took.
void FileReader::checkStillInside(const QByteArray& realFolder)
{
    char opened[PATH_MAX];
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.fd);
    // readlink() writes no closing NUL, so the length has to travel with the bytes.
    const ssize_t length = ::readlink(self.constData(), opened, sizeof opened);
    // Without /proc the identity checked on opening stands alone.
    if (length <= 0 || length == sizeof opened)
        return;
    if (!liesInside(QByteArray(opened, length), realFolder))
        throw Failure(QStringLiteral("'%1' leads outside its folder").arg(m_name));
}

QByteArrayView FileReader::nextPiece()
{
    for (;;) {
        // Each call overwrites the buffer that the last returned view points into. A read of 0
        // bytes becomes the empty view that marks the end.
        const ssize_t got = ::read(m_file.fd, m_buffer.data(), size_t(m_buffer.size()));
        if (got >= 0) {
            m_bytesRead += got;
            return QByteArrayView(m_buffer.constData(), got);
        }
        // A signal that interrupts the read is no failure; the read is tried again.
        if (errno != EINTR)
            fail(errno);
    }
}

QByteArray FileReader::readAll(qint64 maximumBytes)
{
    const Failure tooLarge(
        QStringLiteral("'%1' is larger than %2 MiB").arg(m_name).arg(maximumBytes / (1024 * 1024)));
    // Refuses by the size at opening, before any memory is reserved.
    if (m_size > maximumBytes)
        throw tooLarge;
    QByteArray bytes;
    bytes.reserve(qsizetype(m_size));
    for (QByteArrayView piece = nextPiece(); !piece.isEmpty(); piece = nextPiece()) {
        // The file may grow after it was opened, so the limit is tested again before each piece is
        // kept. With a limit of 1048576, four full pieces of 262144 just fit and one byte more
        // throws.
        if (bytes.size() + piece.size() > maximumBytes)
            throw tooLarge;
        bytes.append(piece);
    }
    return bytes;
}

void FileReader::fail(int systemError) const
{
    // Both texts go into one arg() call, so a "%2" within a file name is not taken for a
    // placeholder.
    throw Failure(QStringLiteral("'%1': %2").arg(m_name, readErrorMessage(systemError)));
}
