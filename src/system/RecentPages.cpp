// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/RecentPages.h"

#include "system/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <climits>
#include <sys/stat.h>

namespace {

// Reads and writes go through short-lived QSettings objects, and each first asks refusal(), which
// examines the settings file and its lock file. On a refusal, reads fall back to their defaults
// and writes do nothing. The list changes by a read through pages(), an edit in memory and a write
// through store(), which rewrites it whole.
const QString key = QStringLiteral("recentPages");
// In the group General, as the list is.
const QString webPlayerKey = QStringLiteral("webPlayer");

// A path of PATH_MAX bytes or more, its closing NUL included, names no file.
bool couldBePath(const QString& entry)
{
    return QFile::encodeName(entry).size() < PATH_MAX;
}

// A regular file, a link to one, or nothing yet.
bool mayBeUsed(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status = {};
    // lstat looks at a link itself, so a failure here counts as nothing being there yet.
    if (::lstat(encoded.constData(), &status) != 0)
        return true;
    // stat follows the link: one whose target is missing fails here and is refused, although lstat
    // found it.
    return ::stat(encoded.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

RecentPages::RecentPages(const QString& applicationId)
    : m_applicationId(applicationId),
      m_settingsPath(
          joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                   applicationId + QStringLiteral(".conf")))
{
}

// Writing locks the file through a lock file beside it, which Qt would read
// and wait on too.
QString RecentPages::refusal() const
{
    for (const QString& path : {m_settingsPath, m_settingsPath + QStringLiteral(".lock")}) {
        if (!mayBeUsed(path))
            return QStringLiteral("The settings file %1 is not a regular file, so neither the "
                                  "list of recent pages nor the choice of the browser player "
                                  "is kept")
                .arg(path);
    }
    return {};
}

QStringList RecentPages::pages() const
{
    if (!refusal().isEmpty())
        return {};
    QStringList pages = QSettings(m_settingsPath, QSettings::IniFormat).value(key).toStringList();
    // Filtering comes before the cut, so an overlong entry takes no place: of nine entries with
    // one overlong, eight remain.
    pages.removeIf([](const QString& entry) { return !couldBePath(entry); });
    return pages.mid(0, Limit);
}

void RecentPages::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = pages();
    // Removing first moves a known page to the front instead of listing it twice; with eight
    // others stored, the oldest drops out.
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, Limit));
}

void RecentPages::remove(const QString& path)
{
    QStringList list = pages();
    list.removeAll(path);
    // An entry is matched both as given and as an absolute path, the form add() stores.
    list.removeAll(QFileInfo(path).absoluteFilePath());
    store(list);
}

void RecentPages::clear()
{
    store({});
}

void RecentPages::store(const QStringList& pages)
{
    if (!refusal().isEmpty())
        return;
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    // Only this key goes, so the browser player's choice stays in the file.
    if (pages.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, pages);
}

bool RecentPages::webPlayer() const
{
    if (!refusal().isEmpty())
        return true;
    return QSettings(m_settingsPath, QSettings::IniFormat).value(webPlayerKey, true).toBool();
}

void RecentPages::setWebPlayer(bool chosen)
{
    if (!refusal().isEmpty())
        return;
    // The temporary is destroyed at the end of the statement, which writes the value out.
    QSettings(m_settingsPath, QSettings::IniFormat).setValue(webPlayerKey, chosen);
}
