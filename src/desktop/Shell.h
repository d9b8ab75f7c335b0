// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// The desktop's "open" request: a file path or an address handed to the
// program the user's desktop associates with it.
class Shell : public QObject
{
    Q_OBJECT

public:
    // A Failure naming target where the desktop has no way to open it.
    virtual void open(const QString& target) = 0;
    // Shows a page that holds an applet: played by the page player where
    // playable says it can be, else opened in the desktop's browser. The
    // desktop shell's showing of a page no program can show ends at once,
    // with pagePlayerEnded saying so.
    virtual void openPage(const QString& page, bool playable)
    {
        Q_UNUSED(playable);
        open(page);
    }

Q_SIGNALS:
    // The page player has ended; reason is its one line when it failed.
    void pagePlayerEnded(const QString& reason);
};

// Pages are played by quarnel-player when it lies beside the program and a
// Java runtime is there to run it, since browsers no longer run applets.
class DesktopShell : public Shell
{
    Q_OBJECT

public:
    explicit DesktopShell(QString player);
    void open(const QString& target) override;
    void openPage(const QString& page, bool playable) override;

private:
    void openInBrowser(const QString& page);

    QString m_player;
};

// The player beside the program when Java is found for it, else empty.
QString pagePlayer();
