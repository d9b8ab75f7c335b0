// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/PreviewEngine.h"

#include <QByteArray>
#include <QSet>
#include <QString>

// What one preview page may be served: the page the generator makes of the
// project, the browser player, and the images its slides in use name, read
// from the working directory. Nothing else.
struct PreviewContent
{
    // The page as Make HTML would write it, with the browser player's line.
    QByteArray page;
    // The browser player's file; empty where none is found.
    QString playerScript;
    QString workingDirectory;
    // The images of slides 1 to the slide count, as the player asks for
    // them: parts joined by '/'.
    QSet<QString> images;
};

// Builds the content of project; a failure of the generator is thrown.
PreviewContent previewContent(const PreviewProject& project);

// The JavaScript that hands the page's values to the player already
// running, as Make HTML would write them, without loading the page again:
// the page is read by the browser's own parser, which runs nothing.
QString showValuesScript(const QByteArray& page, int slide, bool loopSlide);

// text as a JavaScript string literal.
QString javaScriptString(const QString& text);
