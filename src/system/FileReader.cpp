// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileReader.h"

#include "system/IoError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor however the reading ends.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QByteArray readWholeFile(const QString& path)
{
    const Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        if (errno == ENOENT)
            throw Failure(QStringLiteral("File not found"));
        throwIoFailure(errno);
    }
    struct stat status = {};
    if (::fstat(file.fd, &status) != 0)
        throwIoFailure(errno);
    if (S_ISDIR(status.st_mode))
        throwIoFailure(EISDIR);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throwIoFailure(errno);
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}
