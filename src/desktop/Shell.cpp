// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Shell.h"

#include "system/Paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

// Opens files and addresses through the desktop, and runs applet pages in a separate player
// process where one can be used. pagePlayer() decides whether there is such a player; its path is
// given to DesktopShell, and an empty one sends each page to open(). The same fallback serves when
// the player cannot be started.
void DesktopShell::open(const QString& target)
{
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
    // When JAVA_HOME is set, only its own bin/java is tried, with no search of the PATH.
    const bool javaFound =
        javaHome.isEmpty()
            ? !QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty()
            : QFileInfo(joinPath(joinPath(javaHome, QStringLiteral("bin")), QStringLiteral("java")))
                  .isExecutable();
    return javaFound ? player : QString();
}

DesktopShell::DesktopShell(QString player) : m_player(std::move(player)) {}

// The player runs beside the editor; when it fails, its last line on
// standard error says why.
void DesktopShell::openPage(const QString& page, bool playable)
{
    if (!playable || m_player.isEmpty()) {
        open(page);
        return;
    }
    auto* player = new QProcess(this);
    player->setProcessChannelMode(QProcess::SeparateChannels);
    player->setStandardOutputFile(QProcess::nullDevice());
    connect(
        player, &QProcess::finished, this, [this, player](int code, QProcess::ExitStatus status) {
            const QString said = QString::fromLocal8Bit(player->readAllStandardError()).trimmed();
            // The last line only: of two lines, a warning and then an error, the error is
            // reported.
            const QString reason = said.section(QLatin1Char('\n'), -1).trimmed();
            player->deleteLater();
            if (status == QProcess::NormalExit && code == 0)
                Q_EMIT pagePlayerEnded(QString());
            else
                Q_EMIT pagePlayerEnded(reason.isEmpty() ? QStringLiteral("The page player stopped")
                                                        : reason);
        });
    // A process that fails to start never raises finished(), so it is disposed of here; after a
    // crash finished() still comes and does both the reporting and the disposal.
    connect(player, &QProcess::errorOccurred, this,
            [this, player, page](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                player->deleteLater();
                open(page);
            });
    player->start(m_player, {page});
}
