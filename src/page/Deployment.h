// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QStringList>

// The folder an applet file comes from: the program directory, or the user's
// applet folder where the program directory does not hold it.
QString appletFileFolder(const Folders& folders, const QString& name);

// The folder of a file that comes with the program: the program directory,
// else the user's applet folder, else the installed data folder; empty where
// none has it.
QString installedFileFolder(const Folders& folders, const QString& name);

// The help page, found where installedFileFolder finds it; in the program
// directory where none has it.
QString helpPagePath(const Folders& folders);

// The browser player, which plays a page where Java does not.
inline const QString webPlayerScript = QStringLiteral("quarnel-web.js");
// Copies the browser player into the working directory, unless an equal copy
// lies there; false when it is found nowhere. A copy that fails is thrown.
bool deployWebPlayer(const Folders& folders);

// Copies the applet's class files and the images of the slides in use from
// the previous working directory into the working directory. Every file
// copied is a regular file inside the folder it comes from. A file that is
// not there is left out, as the status bar names what is missing; an image
// whose name the working directory holds with other bytes is copied under a
// free name, which its slides then name. Returns the failures of the other
// copies, each naming its file. A slide count that is not an integer stops
// the deployment after the class files.
QStringList deployAppletFiles(const Folders& folders, AppletDocument& document);

// Copies an image the user chose, a regular file, links followed, into the
// working directory, under its bare name or, where that holds another file,
// a free one, which it returns. Before a working directory is chosen there is
// nowhere to copy to and only the name is given. A copy that fails is thrown.
QString importImage(const Folders& folders, const QString& fullPath);

// An image a drop copied into a folder, known by what it held then.
struct ImageCopy
{
    QString source; // the file copied
    QString folder;
    QString name;
    qint64 size = 0;
    QByteArray hash;
};

// Copies images the user dropped, as importImage does, and tells apart the
// copies made from the names that held their bytes already. A copy that
// fails adds its message to failures.
struct ImportedImages
{
    QStringList names; // of every image taken, in order
    QList<ImageCopy> copies;
    QStringList failures;
};
ImportedImages importImages(const Folders& folders, const QStringList& fullPaths);

// Removes the copy where the file still holds what was copied; true then.
bool removeUnchangedCopy(const ImageCopy& copy);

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
