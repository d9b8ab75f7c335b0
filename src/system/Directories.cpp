// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Directories.h"

#include "system/IoError.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

// Creates the directory with mode 0777 less the process's umask; a path that already exists is a
// failure too.
void createDirectory(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        throwIoFailure(errno);
}
