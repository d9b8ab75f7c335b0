// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Copies a whole file, replacing a target of the same name. The result is
// false when nothing was copied; a source and target that are the same file,
// whatever paths reach it, are left untouched. An existing target is replaced
// only by a complete copy.
bool copyFile(const QString& source, const QString& target);
