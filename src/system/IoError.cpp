// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/IoError.h"

#include <cerrno>

namespace {

enum RuntimeCode
{
    InvalidFilename = 3,
    TooManyOpenFiles = 4,
    FileAccessDenied = 5,
    DiskFull = 101,
};

// Creating a file or a directory only fails with ENOENT when a directory on
// its path is missing, so that reads as an invalid file name.
int runtimeCode(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return InvalidFilename;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    default:
        return 0;
    }
}

} // namespace

QString ioErrorMessage(int systemError)
{
    switch (runtimeCode(systemError)) {
    case InvalidFilename:
        return QStringLiteral("Invalid filename");
    case TooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case FileAccessDenied:
        return QStringLiteral("File access denied");
    case DiskFull:
        return QStringLiteral("Disk full");
    default:
        return QStringLiteral("I/O error %1").arg(systemError);
    }
}

void throwIoFailure(int systemError)
{
    throw Failure(ioErrorMessage(systemError));
}
