// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The desktop's "open" request: a file path or an address handed to the
// program the user's desktop associates with it. The result is not looked at.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void open(const QString& target) = 0;
    // Shows a page that holds an applet; the desktop's browser opens it.
    virtual void openPage(const QString& page) { open(page); }
};

// Pages are played by quarnel-player when it lies beside the program and a
// Java runtime is there to run it, since browsers no longer run applets.
class DesktopShell : public Shell
{
public:
    void open(const QString& target) override;
    void openPage(const QString& page) override;
};

// The player beside the program when Java is found for it, else empty.
QString pagePlayer();
