// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/FrameSource.h"

#include <QString>

// quarnel --export FILE PAGE: exports the show of a page Quarnel wrote, as
// File, Export Show... does, without a window. Progress goes to standard
// error; a failure is one line there. Returns the exit status.
// folders name where the browser player comes from; the page's folder is
// the working directory.
int exportPageShow(const QString& file, const QString& page, Folders folders,
                   const FrameSourceMaker& makeFrames);
