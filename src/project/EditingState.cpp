// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/EditingState.h"

// Moves to a new working directory and remembers the last one: going to A, then B, leaves A as the
// previous one.
void changeWorkingDirectory(Folders& folders, const QString& directory)
{
    folders.previousWorkingDirectory = folders.workingDirectory;
    folders.workingDirectory = directory;
    if (folders.previousWorkingDirectory.isEmpty())
        folders.previousWorkingDirectory = directory;
}
