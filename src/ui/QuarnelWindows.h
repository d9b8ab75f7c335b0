// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Services.h"

#include "project/AppletProject.h"

#include <memory>

class AboutWindow;
class ConnectionWindow;
class DirectoryChooser;
class FontDialog;
class MainWindow;
class MakeFolderWindow;
class TipsWindow;

// The windows made so far; null where a window is not made yet.
struct Windows
{
    MainWindow* mainWindow = nullptr;
    AboutWindow* aboutWindow = nullptr;
    ConnectionWindow* connectionWindow = nullptr;
    FontDialog* fontDialog = nullptr;
    DirectoryChooser* directoryChooser = nullptr;
    MakeFolderWindow* makeFolderWindow = nullptr;
    TipsWindow* tipsWindow = nullptr;
};

// The program's windows and the flow between them. The main window is made
// at once; every other window when it is first needed, after which it lives
// until the program ends and keeps what it shows. What one window asks for
// or reports, the window that owns the widgets it changes acts on.
class QuarnelWindows
{
public:
    QuarnelWindows(AppletProject& project, Services& services);
    ~QuarnelWindows();

    MainWindow* mainWindow() { return m_main.get(); }
    AboutWindow* aboutWindow();
    ConnectionWindow* connectionWindow();
    FontDialog* fontDialog();
    DirectoryChooser* directoryChooser();
    MakeFolderWindow* makeFolderWindow();
    TipsWindow* tipsWindow();

    const Windows& made() const { return m_made; }

private:
    void connectMainWindow();
    // A secondary window made now: centred unless it has a place of its own,
    // and named by its title when minimised.
    template <typename Window>
    Window* made(std::unique_ptr<Window>& window, Window* Windows::*slot, bool centred = true);

    AppletProject& m_project;
    Services& m_services;
    Windows m_made;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<ConnectionWindow> m_connection;
    std::unique_ptr<FontDialog> m_font;
    std::unique_ptr<DirectoryChooser> m_directory;
    std::unique_ptr<MakeFolderWindow> m_makeFolder;
    std::unique_ptr<TipsWindow> m_tips;
};
