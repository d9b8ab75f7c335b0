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

// The options of a project generated as it stands: aligned when it has an
// alignment, as the editor's list then has a selection.
inline PageOptions optionsOf(const AppletProject& project, bool webPlayer = false)
{
    return {!project.settings.alignment.isEmpty(),
            QString::fromUtf8(BuildSettings::homePageAddress), webPlayer};
}

// Generates the project's page as it stands; returns the page file's path.
inline QString writePage(const AppletProject& project, bool webPlayer = false)
{
    NoView view;
    generatePage(project, optionsOf(project, webPlayer), view);
    return pageFilePath(project);
}
