// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own icons, drawn at whatever size and scale they are shown;
// the desktop's icon theme is used in their place once it has been asked.
QIcon previousIcon();
QIcon nextIcon();
QIcon openIcon();
QIcon closedFolderIcon();
QIcon saveIcon();
QIcon playIcon();
QIcon resetIcon();
QIcon fontIcon();
QIcon copyIcon();
QIcon folderIcon();
QIcon htmlIcon();
QIcon applicationIcon();

// From now on, the icons are looked up in the desktop's icon theme, and the
// buttons showing them are repainted. Reading the theme can take longer than
// painting a whole window, so the program asks once its main window shows.
void askIconTheme();
