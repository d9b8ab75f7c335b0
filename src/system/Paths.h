// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

#include <algorithm>

// Joins a directory and a name with the platform's separator, as plain text:
// nothing is trimmed or normalised.
inline QString joinPath(const QString& directory, const QString& name)
{
    return directory + QDir::separator() + name;
}

// The bare name of a file: the part of path after its last separator.
inline QString bareFileName(const QString& path)
{
    qsizetype cut = path.lastIndexOf(QDir::separator());
#ifdef Q_OS_WIN
    cut = std::max(cut, path.lastIndexOf(QLatin1Char(':')));
#endif
    return path.mid(cut + 1);
}
