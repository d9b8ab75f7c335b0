// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;
class RecentPages;
class QString;

#include <functional>

// The main window's menus: File, Edit, View, Slide and Help.
struct MainMenus
{
    QMenu* fileMenu;
    QAction* openPage;
    QMenu* openRecent;
    QAction* save;
    QAction* saveAs;
    QAction* exportShow;
    QAction* exit;
    QMenu* editMenu;
    QAction* undo;
    QAction* redo;
    QMenu* viewMenu;
    QAction* playShow;
    QMenu* slideMenu;
    QAction* insertSlide;
    QAction* duplicateSlide;
    QAction* deleteSlide;
    QAction* moveEarlier;
    QAction* moveLater;
    QMenu* helpMenu;
    QAction* help;
    QAction* quickTips;
    QAction* about;
};

// Builds the menus into bar, with the undo stack's Undo and Redo.
MainMenus buildMainMenus(QMenuBar* bar, QUndoStack* undo);

// Fills the Open Recent menu with the pages used last, newest first, and
// Clear List; a page that is gone is greyed out. open takes the page chosen.
void fillRecentPages(QMenu* menu, RecentPages& recent,
                     const std::function<void(const QString&)>& open);
