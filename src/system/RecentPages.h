// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The pages opened or generated last, newest first, kept in the settings
// file of the application id (~/.config/<applicationId>.conf). Every call
// reads and writes the file, so each window sees the same list.
class RecentPages
{
public:
    static constexpr int Limit = 8;

    explicit RecentPages(const QString& applicationId);

    QStringList pages() const;
    const QString& applicationId() const { return m_applicationId; }
    // Puts the page first, as an absolute path, once.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

private:
    void store(const QStringList& pages);

    QString m_applicationId;
};
