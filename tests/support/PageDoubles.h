// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/PageGenerator.h"

#include "BuildSettings.h"

// A page view that keeps nothing.
struct NoView : PageView
{
    void clear() override {}
    void appendLine(QStringView) override {}
};

// A document with the working directory its page is written to.
struct DocumentInFolder : AppletDocument
{
    QString workingDirectory;
};

// The options of a document generated as it stands: aligned when it has an
// alignment, as the editor's list then has a selection.
inline PageOptions optionsOf(const AppletDocument& document)
{
    return {!document.settings.alignment.isEmpty(),
            QString::fromUtf8(BuildSettings::homePageAddress)};
}

inline QString pageFilePath(const DocumentInFolder& project)
{
    return pageFilePath(project.workingDirectory, project.settings);
}

inline void generatePage(const DocumentInFolder& project, const PageOptions& options,
                         PageView& view)
{
    generatePage(project, project.workingDirectory, options, view);
}

// Generates the document's page as it stands, with the browser player where
// asked; returns the page file's path.
inline QString writePage(DocumentInFolder project, bool webPlayer = false)
{
    NoView view;
    project.webPlayer = project.webPlayer || webPlayer;
    generatePage(project, optionsOf(project), view);
    return pageFilePath(project);
}
