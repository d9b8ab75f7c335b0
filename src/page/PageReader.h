// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletProject.h"

#include <QByteArray>
#include <QString>

// The values a page written by Quarnel carries: the applet-wide settings and
// the slides in use. What the page does not carry keeps its start value.
struct PageValues
{
    AppletSettings settings;
    SlideTable slides;
};

// Reads the bytes of a page file, whose name is fileName, in the generator's
// exact line format, with or without character references. A file of any
// other form fails, naming the file and the first line that does not fit.
PageValues readPage(const QByteArray& bytes, const QString& fileName);
