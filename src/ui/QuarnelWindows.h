// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Windows.h"

#include "project/AppletProject.h"

#include <memory>

// Creates the program's seven windows once, in their order, and keeps them
// until the program ends. The main window comes first; the six others are
// built right after its first paint, and at the latest just before the
// start-up step, which is the first moment the user can reach them.
class QuarnelWindows
{
public:
    QuarnelWindows(AppletProject& project, Services& services);
    ~QuarnelWindows();

    // Shows the main window, which starts what is left of the start.
    void showMainWindow();
    // Builds the windows after the main one that are not built yet.
    void buildRest();
    // Builds the next window not built yet, in their order; false once all are.
    bool buildNextWindow();

    Windows windows;

private:
    class StartUpPool;
    class RestTrigger;

    void finishRest();
    struct FolderParent folderParent();
    void connectResults(UserDialogs& dialogs);

    AppletProject& m_project;
    Services& m_services;
    // Before the main window, whose icons are drawn ahead on the pool.
    std::unique_ptr<StartUpPool> m_pool;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<ConnectionWindow> m_connection;
    std::unique_ptr<FontDialog> m_font;
    std::unique_ptr<DirectoryChooser> m_directory;
    std::unique_ptr<MakeFolderWindow> m_makeDirectory;
    std::unique_ptr<TipsWindow> m_tips;
    std::unique_ptr<RestTrigger> m_restTrigger;
};
