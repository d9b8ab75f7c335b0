// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// The folders the editor works with for the run.
struct Folders
{
    // The folder the program started in, which holds the class files and
    // the help page.
    QString programDirectory;
    // Where the class files and the help page come from when the program
    // folder lacks them: the user's applet folder, then, for the help page,
    // the installed data folder. Empty where there is none.
    QString appletDirectory;
    QString installedDataDirectory;
    // Where the page, the class files and the slide images go.
    QString workingDirectory;
    // The working directory before the last change; the slide images are
    // copied from it.
    QString previousWorkingDirectory;
};

// Makes directory the working directory. The one before becomes the
// previous one; the first time, there being none, directory itself.
void changeWorkingDirectory(Folders& folders, const QString& directory);

// What the editor keeps beside the document for the run.
struct EditingState
{
    Folders folders;
    // The file the page text was saved to last.
    QString lastTextFile;
    // The slide shown in the editor, 1 to the slide count.
    std::uint8_t currentSlide = 1;
};
