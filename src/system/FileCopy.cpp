// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileCopy.h"

#include "system/Failure.h"
#include "system/FileWriter.h"

#include <QFile>

#include <sys/stat.h>

namespace {

bool sameFile(const QString& source, const QString& target)
{
    struct stat sourceInfo = {};
    struct stat targetInfo = {};
    if (::stat(QFile::encodeName(source).constData(), &sourceInfo) != 0)
        return false;
    if (::stat(QFile::encodeName(target).constData(), &targetInfo) != 0)
        return false;
    return sourceInfo.st_dev == targetInfo.st_dev && sourceInfo.st_ino == targetInfo.st_ino;
}

} // namespace

bool copyFile(const QString& source, const QString& target)
{
    if (sameFile(source, target))
        return false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return false;
    try {
        writeWholeFile(target, bytes);
    } catch (const Failure&) {
        return false;
    }
    return true;
}
