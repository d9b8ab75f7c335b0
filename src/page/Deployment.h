// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QStringList>

// An applet file from the program directory, or from the user's applet
// folder where the program directory does not hold it.
QString appletFileSource(const Folders& folders, const QString& name);

// A file that comes with the program: from the program directory, else the
// user's applet folder, else the installed data folder; empty where none has it.
QString installedFile(const Folders& folders, const QString& name);

// The help page, found as installedFile finds it; in the program directory
// where none has it.
QString helpPagePath(const Folders& folders);

// The browser player, which plays a page where Java does not.
inline const QString webPlayerScript = QStringLiteral("quarnel-web.js");
// Copies the browser player into the working directory, unless an equal copy
// lies there; false when it is found nowhere.
bool deployWebPlayer(const Folders& folders);

// Copies the applet's class files from the program directory and the images
// of the slides in use from the previous working directory into the working
// directory. A copy that fails is skipped; a slide count that is not an
// integer stops the deployment after the class files.
void deployAppletFiles(const Folders& folders, const AppletDocument& document);

// Copies an image the user picked into the working directory, under its
// bare name, which it returns. Before a working directory is chosen there is
// nowhere to copy to and only the name is given.
QString importImage(const Folders& folders, const QString& fullPath);

// Writes the page view's lines to a text file, each followed by CR LF, up to
// the first empty line, which the view holds only before any generation.
void writePageText(const QString& path, const QStringList& viewLines);

// The images that slides 1 to the slide count name and that are not in the
// working directory, each once, in slide order.
QStringList missingImages(const Folders& folders, const AppletDocument& document);

// Whether the working directory lacks one of the applet's class files.
bool classFilesMissing(const Folders& folders);

// Whether the working directory holds the applet's class quarnel1, which a
// player of the page loads first.
bool appletClassPresent(const Folders& folders);
