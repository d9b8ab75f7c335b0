#pragma once

#include <QDir>
#include <QString>

// Joins a directory and a name with the platform's separator, as plain text:
// nothing is trimmed or normalised.
inline QString joinPath(const QString& directory, const QString& name)
{
    return directory + QDir::separator() + name;
}
