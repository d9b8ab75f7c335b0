// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/StandardFolders.h"

#include "system/Paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

// Builds two folder paths by plain joining, from the user's data location and from the program's
// own folder; neither folder is created or checked for existence.
QString userAppletDirectory()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return joinPath(joinPath(data, QStringLiteral("quarnel")), QStringLiteral("applet"));
}

QString installedDataDirectory(const QString& fromProgram)
{
    return joinPath(QCoreApplication::applicationDirPath(), fromProgram);
}
