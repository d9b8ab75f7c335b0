// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own icons, drawn at whatever size and scale they are shown.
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
