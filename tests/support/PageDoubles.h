// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/PageGenerator.h"

// A page view that keeps nothing.
struct NoView : PageView
{
    void clear() override {}
    void appendLine(QStringView) override {}
};

// An editor that holds nothing beyond the project: the project is generated
// as it stands, aligned when it has an alignment.
struct AsIsEditor : PageEditor
{
    explicit AsIsEditor(const AppletProject& project) : project(project) {}
    void storeCurrentSlide() override {}
    bool alignmentSelected() const override { return !project.settings.alignment.isEmpty(); }
    void enableTestTimer() override {}
    const AppletProject& project;
};

// Generates the project's page as it stands; returns the page file's path.
inline QString writePage(AppletProject& project)
{
    NoView view;
    AsIsEditor editor(project);
    generatePage(project, view, editor);
    return pageFilePath(project);
}
