// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <array>

class QLabel;
class QStatusBar;

// The main window's status bar: " Working Directory", the working directory,
// and what the page needs beside it that the working directory lacks.
class StatusPanels
{
public:
    explicit StatusPanels(QStatusBar* bar);

    void showWorkingDirectory(const QString& directory);
    void showMissingFiles(const Folders& folders, const AppletDocument& document);

private:
    std::array<QLabel*, 3> panels;
};
