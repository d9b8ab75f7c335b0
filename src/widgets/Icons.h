// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own icons, drawn at whatever size and scale they are shown;
// the desktop's icon theme is used in their place once it has been asked. The
// size an icon is mostly shown at is drawn ahead on a worker thread, in the
// enabled and the disabled look, so that the first paints find it ready.
QIcon previousIcon(QSize shownAt = {});
QIcon nextIcon(QSize shownAt = {});
QIcon openIcon(QSize shownAt = {});
QIcon closedFolderIcon(QSize shownAt = {});
QIcon saveIcon(QSize shownAt = {});
QIcon playIcon(QSize shownAt = {});
QIcon resetIcon(QSize shownAt = {});
QIcon fontIcon(QSize shownAt = {});
QIcon copyIcon(QSize shownAt = {});
QIcon folderIcon(QSize shownAt = {});
QIcon htmlIcon(QSize shownAt = {});
QIcon applicationIcon();

// From now on, the icons are looked up in the desktop's icon theme, and the
// buttons showing them are repainted. Reading the theme can take longer than
// painting a whole window, so the program asks once its main window shows.
void askIconTheme();
