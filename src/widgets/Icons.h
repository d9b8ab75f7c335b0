// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icons are SVG files in its resource (widgets/icons/), each
// named as the desktop's icon themes name the icon it stands for, so that the
// theme's icon can take its place. A name the theme lacks falls back the
// freedesktop way, dash by dash: "folder-check" shows the theme's "folder".

// The program's own icon of a name, from the resource.
QIcon programIcon(const QString& name);
// The desktop theme's icon of a name where the theme has one, else the
// program's own. Reading the theme can take longer than painting a whole
// window: this is for what is made once the main window shows.
QIcon themedIcon(const QString& name);
QIcon applicationIcon();
