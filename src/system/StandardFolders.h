// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The user's applet folder: $XDG_DATA_HOME/quarnel/applet.
QString userAppletDirectory();

// The data folder installed with the program (share/quarnel beside its bin).
QString installedDataDirectory();
