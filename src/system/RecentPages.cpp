// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/RecentPages.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString key = QStringLiteral("recentPages");

} // namespace

RecentPages::RecentPages(const QString& applicationId) : m_applicationId(applicationId) {}

QStringList RecentPages::pages() const
{
    return QSettings(m_applicationId).value(key).toStringList().mid(0, Limit);
}

void RecentPages::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = pages();
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, Limit));
}

void RecentPages::remove(const QString& path)
{
    QStringList list = pages();
    list.removeAll(path);
    list.removeAll(QFileInfo(path).absoluteFilePath());
    store(list);
}

void RecentPages::clear()
{
    store({});
}

void RecentPages::store(const QStringList& pages)
{
    QSettings settings(m_applicationId);
    if (pages.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, pages);
}
