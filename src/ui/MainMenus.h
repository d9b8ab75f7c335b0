// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;
class RecentPages;
class QString;

#include <functional>

// The main window's menus: File, Edit, Slide and Help.
struct MainMenus
{
    QMenu* File1;
    QAction* Open1;
    QMenu* OpenRecent;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* N2;
    QAction* Exit1;
    QMenu* Edit;
    QAction* Undo;
    QAction* Redo;
    QMenu* Slide;
    QAction* InsertSlide;
    QAction* DuplicateSlide;
    QAction* DeleteSlide;
    QAction* MoveEarlier;
    QAction* MoveLater;
    QMenu* Help1;
    QAction* Help2;
    QAction* N1;
    QAction* About1;
    QAction* About2;
};

// Builds the menus into bar, with the undo stack's Undo and Redo.
MainMenus buildMainMenus(QMenuBar* bar, QUndoStack* undo);

// Fills the Open Recent menu with the pages used last, newest first, and
// Clear List; a page that is gone is greyed out. open takes the page chosen.
void fillRecentPages(QMenu* menu, RecentPages& recent,
                     const std::function<void(const QString&)>& open);
