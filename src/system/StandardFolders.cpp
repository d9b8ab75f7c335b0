// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/StandardFolders.h"

#include "system/Paths.h"

#include "BuildSettings.h"

#include <QCoreApplication>
#include <QStandardPaths>

QString userAppletDirectory()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return joinPath(joinPath(data, QStringLiteral("quarnel")), QStringLiteral("applet"));
}

QString installedDataDirectory()
{
    return joinPath(QCoreApplication::applicationDirPath(),
                    QString::fromUtf8(BuildSettings::dataFromProgram));
}
