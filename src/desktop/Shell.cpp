// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Shell.h"

#include "system/Failure.h"
#include "system/Paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Hands files and addresses to the desktop through QDesktopServices and plays applet pages in a
// separate player process. pagePlayer() finds the player, the constructor keeps its path, and
// openPage() starts it or falls back to the browser. open() throws when the desktop refuses, while
// the showing of a page reports through pagePlayerEnded, since the player ends long after
// openPage() has returned.
QUrl targetUrl(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch() ? QUrl(target) : QUrl::fromLocalFile(target);
}

QString notOpened(const QString& target)
{
    return QStringLiteral("The desktop could not open %1: no program to show it was found")
        .arg(target);
}

} // namespace

void DesktopShell::open(const QString& target)
{
    if (!QDesktopServices::openUrl(targetUrl(target)))
        throw Failure(notOpened(target));
}

// A page that no program can show ends its showing at once, saying so.
void DesktopShell::openInBrowser(const QString& page)
{
    if (!QDesktopServices::openUrl(targetUrl(page)))
        Q_EMIT pagePlayerEnded(notOpened(page));
}

QString pagePlayer()
{
    const QString player =
        joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("quarnel-player"));
    if (!QFileInfo(player).isExecutable())
        return {};
    // A JAVA_HOME that is set decides alone: without an executable bin/java in it the result is
    // empty, even if the search path holds a java.
    const QString javaHome = qEnvironmentVariable("JAVA_HOME");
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
        openInBrowser(page);
        return;
    }
    auto* player = new QProcess(this);
    player->setProcessChannelMode(QProcess::SeparateChannels);
    player->setStandardOutputFile(QProcess::nullDevice());
    // Trimming before section() drops the final newline, so "first\nlast\n" gives "last" and not
    // an empty line. The process is inside its own signal here, hence deleteLater().
    connect(
        player, &QProcess::finished, this, [this, player](int code, QProcess::ExitStatus status) {
            const QString said = QString::fromLocal8Bit(player->readAllStandardError()).trimmed();
            const QString reason = said.section(QLatin1Char('\n'), -1).trimmed();
            player->deleteLater();
            if (status == QProcess::NormalExit && code == 0)
                Q_EMIT pagePlayerEnded(QString());
            else
                Q_EMIT pagePlayerEnded(reason.isEmpty() ? QStringLiteral("The page player stopped")
                                                        : reason);
        });
    connect(player, &QProcess::errorOccurred, this,
            [this, player, page](QProcess::ProcessError error) {
                // A player that crashes also raises finished(), which reports it; only a failed
                // start never gets there, so it alone is handled here.
                if (error != QProcess::FailedToStart)
                    return;
                player->deleteLater();
                openInBrowser(page);
            });
    player->start(m_player, {page});
}
