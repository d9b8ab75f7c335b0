// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/FileReader.h"

#include <QString>

// The largest file copied, far above any image a page shows.
inline constexpr qint64 maximumCopyBytes = 256 * 1024 * 1024;

// What a copy does where its name in the target folder holds something else
// than the bytes copied.
enum class NameTaken
{
    // The copy replaces it, once complete.
    Replace,
    // The copy takes the first free name of "pic (2).png", "pic (3).png", ...
    FreeName,
};

// Copies the file that source has opened into targetDirectory under name,
// and returns the name the copy has there. A name that holds the same bytes,
// or the source itself, is kept as it is and nothing is written. Failures
// name the source: "'big.png': Disk full".
QString copyFile(FileReader& source, const QString& targetDirectory, const QString& name,
                 NameTaken whenTaken);
