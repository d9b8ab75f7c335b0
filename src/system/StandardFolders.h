// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The user's applet folder: $XDG_DATA_HOME/quarnel/applet.
QString userAppletDirectory();

// The data folder installed with the program, at fromProgram (share/quarnel
// as seen from its bin) relative to the program's folder.
QString installedDataDirectory(const QString& fromProgram);
