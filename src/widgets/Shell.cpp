// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Shell.h"

#include "system/Paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

// Hands files, addresses and applet pages to other programs. openPage asks pagePlayer for a usable
// player and falls back to open, which passes the target to the desktop.
void DesktopShell::open(const QString& target)
{
    // At least two characters must precede the colon, so "https:" marks an address while "C:"
    // stays a file path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QUrl url = scheme.match(target).hasMatch() ? QUrl(target) : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

QString pagePlayer()
{
    const QString player =
        joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("quarnel-player"));
    if (!QFileInfo(player).isExecutable())
        return {};
    const QString javaHome = qEnvironmentVariable("JAVA_HOME");
    // A set JAVA_HOME decides alone; the search path counts only without it.
    const bool javaFound =
        javaHome.isEmpty()
            ? !QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty()
            : QFileInfo(joinPath(joinPath(javaHome, QStringLiteral("bin")), QStringLiteral("java")))
                  .isExecutable();
    return javaFound ? player : QString();
}

void DesktopShell::openPage(const QString& page)
{
    const QString player = pagePlayer();
    if (player.isEmpty() || !QProcess::startDetached(player, {page}))
        open(page);
}
