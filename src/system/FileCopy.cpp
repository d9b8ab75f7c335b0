// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileCopy.h"

#include "system/Failure.h"
#include "system/FileWriter.h"
#include "system/IoError.h"
#include "system/Paths.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Numbers past this are not tried: the folder holds too many of the name.
constexpr int lastNumber = 999;

enum class Holding
{
    Nothing,
    SameBytes,
    SomethingElse,
};

// What path in directory holds: the same bytes only where it is a regular
// file inside directory, or the very file copied.
Holding holding(const QString& directory, const QString& path, const FileIdentity& source,
                const QByteArray& bytes)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno != ENOENT)
            throwIoFailure(errno);
        return Holding::Nothing;
    }
    try {
        FileReader target(path, directory);
        if (target.identity() == source)
            return Holding::SameBytes;
        if (target.size() != bytes.size())
            return Holding::SomethingElse;
        return target.readAll(bytes.size()) == bytes ? Holding::SameBytes : Holding::SomethingElse;
    } catch (const Failure&) {
        return Holding::SomethingElse;
    }
}

// "pic.png", "pic (2).png", "pic (3).png", ...; a name without an extension
// takes the number at its end.
QString numberedName(const QString& name, int number)
{
    if (number == 1)
        return name;
    const QString mark = QStringLiteral(" (%1)").arg(number);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= name.lastIndexOf(u'/') + 1)
        return name + mark;
    return name.left(dot) + mark + name.mid(dot);
}

QString copyBytes(const QByteArray& bytes, const FileIdentity& source,
                  const QString& targetDirectory, const QString& name, NameTaken whenTaken)
{
    for (int number = 1; number <= lastNumber; ++number) {
        const QString candidate = numberedName(name, number);
        const QString target = joinPath(targetDirectory, candidate);
        switch (holding(targetDirectory, target, source, bytes)) {
        case Holding::SameBytes:
            return candidate;
        case Holding::Nothing: {
            FileWriter copy(target);
            copy.append(bytes);
            if (copy.commitAsNew())
                return candidate;
            // A file of the name came meanwhile: it is looked at as the others.
            --number;
            break;
        }
        case Holding::SomethingElse:
            if (whenTaken == NameTaken::Replace) {
                writeWholeFile(target, bytes);
                return candidate;
            }
            break;
        }
    }
    throw Failure(QStringLiteral("no free name for a copy"));
}

} // namespace

QString copyFile(FileReader& source, const QString& targetDirectory, const QString& name,
                 NameTaken whenTaken)
{
    const QByteArray bytes = source.readAll(maximumCopyBytes);
    try {
        return copyBytes(bytes, source.identity(), targetDirectory, name, whenTaken);
    } catch (const Failure& failure) {
        throw Failure(QStringLiteral("'%1': %2").arg(source.name(), failure.message()));
    }
}
