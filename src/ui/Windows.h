// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindow;
class AboutWindow;
class ConnectionWindow;
class FontDialog;
class DirectoryChooser;
class MakeFolderWindow;
class TipsWindow;
class UserDialogs;
class Shell;
class DialUp;

// The program's windows, each reachable for the whole run. They are created
// in this order; a window's pointer is set once it is built.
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

// What the windows ask of the desktop.
struct Services
{
    UserDialogs& dialogs;
    Shell& shell;
    DialUp& dialUp;
};

// Shows a modeless window, or brings it to the front when it is shown.
void showWindow(class QWidget* window);
