// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Shell.h"
#include "widgets/UserDialogs.h"

#include <cstdio>

// The boxes and the desktop of a benchmark: nothing asked, nothing opened.
struct Silent : UserDialogs
{
    void message(const QString&) override {}
    void information(const QString&) override {}
    // An error is printed to standard output rather than dropped, so a run that went wrong leaves
    // a trace.
    void error(const QString& message) override { std::printf("error: %s\n", qPrintable(message)); }
    // Answers no at once, so the caller never waits for a user.
    bool confirm(const QString&) override { return false; }
    UnsavedChanges askAboutChanges(const QString&) override { return UnsavedChanges::Discard; }
    // With nobody there to choose a file, the result is an empty optional.
    std::optional<QString> openFile(FileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(FileDialog&) override { return std::nullopt; }
};

struct NoShell : Shell
{
    void open(const QString&) override {}
};
