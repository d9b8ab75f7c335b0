// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// The values a page written by Quarnel carries: the applet-wide settings and
// the slides in use. What the page does not carry keeps its start value.
// The largest file read as a page, far above any page Quarnel writes.
inline constexpr qint64 maximumPageBytes = 64 * 1024 * 1024;

// Reads the page file at path line by line, in the generator's exact line
// format, with or without character references. Between the html line and
// the end of the document the page may hold lines of the user's own around
// the applet block; only Quarnel's lines are read. Only a regular file of at
// most maximumPageBytes is read. The values are those the editor can hold: a
// number within its field's range and length, a text no longer than its edit
// holds, a title without a path separator, image names inside the page's
// folder. Every failure names the file, and a file of any other form the
// first line that does not fit.
AppletDocument readPageFile(const QString& path);

// The same for the bytes of a page file whose name is fileName.
AppletDocument readPage(const QByteArray& bytes, const QString& fileName);

// A text of a page written with references, read as an HTML reader reads it:
// "&amp;", "&quot;", "&lt;", "&gt;" and decimal references, where 0, a
// surrogate and a number beyond U+10FFFF give U+FFFD and 128 to 159 give the
// characters of Windows-1252. Everything else stays as it is.
QString decodePageText(QStringView written);
