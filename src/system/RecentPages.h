// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The settings file of the application id (~/.config/<applicationId>.conf):
// the pages opened or generated last, newest first, and whether pages carry
// the browser player. Every call reads and writes the file, so each window
// sees the same values. The file is
// used only where it is a regular file, a link to one, or not there yet:
// never a pipe or a device, which reading would wait on and writing would
// replace.
class RecentPages
{
public:
    static constexpr int Limit = 8;

    explicit RecentPages(const QString& applicationId);

    // The list, without entries longer than any path can be; empty where the
    // settings file may not be used.
    QStringList pages() const;
    const QString& applicationId() const { return m_applicationId; }
    // Puts the page first, as an absolute path, once.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

    // The browser player's check box as the user left it; checked where the
    // user never chose, or the file may not be used.
    bool webPlayer() const;
    void setWebPlayer(bool chosen);

    // Why the settings file may not be used, naming it; empty where it may.
    QString refusal() const;

private:
    void store(const QStringList& pages);

    QString m_applicationId;
    QString m_settingsPath;
};
