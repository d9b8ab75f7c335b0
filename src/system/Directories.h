// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Creates one directory level; its parent must exist. Refusals are thrown as
// the I/O messages.
void createDirectory(const QString& path);
