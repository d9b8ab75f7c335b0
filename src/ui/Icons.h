#pragma once

#include <QIcon>

// The program's own drawn icons, for the buttons that the style has none for.
QIcon fontIcon();
QIcon copyIcon();
QIcon folderIcon();
QIcon htmlIcon();
QIcon applicationIcon();
