// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainMenus.h"

#include "ui/Controls.h"

#include "system/RecentPages.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace {

// The desktop's keys for a standard command; where its platform has none
// (Save As and Quit elsewhere than on a Linux desktop), the common ones.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, QKeyCombination common)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(common)} : keys;
}

// For commands with one fixed key, the same on every desktop, where standardKeys() would ask the
// platform.
QAction* item(QMenu* menu, const QString& caption, const char* name, QKeyCombination keys)
{
    QAction* action = named(menu->addAction(caption), name);
    action->setShortcut(QKeySequence(keys));
    return action;
}

} // namespace

// The menus belong to the bar and the actions to their menus, so the returned pointers are good
// only while the bar lives. Apart from Undo and Redo, which drive the stack themselves, the
// actions do nothing until the caller connects them.
MainMenus buildMainMenus(QMenuBar* bar, QUndoStack* undo)
{
    MainMenus m{};
    bar->setObjectName(QStringLiteral("MainMenu1"));
    m.fileMenu = named(bar->addMenu(QStringLiteral("&File")), "File1");
    m.openPage = named(m.fileMenu->addAction(QStringLiteral("&Open...")), "Open1");
    m.openRecent = named(m.fileMenu->addMenu(QStringLiteral("Open Recent")), "OpenRecent");
    m.save = named(m.fileMenu->addAction(QStringLiteral("&Save")), "Save1");
    m.saveAs = named(m.fileMenu->addAction(QStringLiteral("Save As...")), "SaveAs1");
    m.exportShow =
        item(m.fileMenu, QStringLiteral("&Export Show..."), "ExportShow", Qt::CTRL | Qt::Key_E);
    named(m.fileMenu->addSeparator(), "N2");
    m.exit = named(m.fileMenu->addAction(QStringLiteral("E&xit")), "Exit1");
    // setShortcuts() takes the whole list, so each key the desktop binds to the command works, not
    // just the first.
    m.openPage->setShortcuts(standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    m.save->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    m.saveAs->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m.exit->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    m.editMenu = named(bar->addMenu(QStringLiteral("&Edit")), "Edit");
    // The stack keeps this action's text and enabled state in step with its own steps. The menu
    // passed here is only the parent; the action appears in it through addActions() below.
    m.undo = named(undo->createUndoAction(m.editMenu), "Undo");
    m.redo = named(undo->createRedoAction(m.editMenu), "Redo");
    m.undo->setShortcuts(standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    // Redo has this one key everywhere, without asking the desktop for its own.
    m.redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m.editMenu->addActions({m.undo, m.redo});

    m.viewMenu = named(bar->addMenu(QStringLiteral("&View")), "View");
    m.playShow = item(m.viewMenu, QStringLiteral("&Play Show"), "PlayShow", Qt::Key_F5);

    m.slideMenu = named(bar->addMenu(QStringLiteral("&Slide")), "Slide");
    m.insertSlide = item(m.slideMenu, QStringLiteral("&Insert Slide"), "InsertSlide",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    m.duplicateSlide = item(m.slideMenu, QStringLiteral("D&uplicate Slide"), "DuplicateSlide",
                            Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    m.deleteSlide = item(m.slideMenu, QStringLiteral("&Delete Slide"), "DeleteSlide",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    m.slideMenu->addSeparator();
    m.moveEarlier = item(m.slideMenu, QStringLiteral("Move &Earlier"), "MoveEarlier",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp);
    m.moveLater = item(m.slideMenu, QStringLiteral("Move &Later"), "MoveLater",
                       Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown);

    m.helpMenu = named(bar->addMenu(QStringLiteral("Help")), "Help1");
    m.help = named(m.helpMenu->addAction(QStringLiteral("Help")), "Help2");
    m.help->setShortcuts(standardKeys(QKeySequence::HelpContents, Qt::Key_F1));
    m.quickTips = named(m.helpMenu->addAction(QStringLiteral("QuickTips")), "N1");
    named(m.helpMenu->addSeparator(), "About1");
    m.about = named(m.helpMenu->addAction(QStringLiteral("About")), "About2");
    return m;
}

// Rebuilds the whole menu from the stored list. The main window calls it each time the menu is
// about to show, so files that have come or gone since are seen then.
void fillRecentPages(QMenu* menu, RecentPages& recent,
                     const std::function<void(const QString&)>& open)
{
    // Deletes the entries of the last filling, and their connections with them, so refilling
    // leaves no doubles.
    menu->clear();
    const QStringList pages = recent.pages();
    for (const QString& page : pages) {
        // Only the file name is shown, so pages of the same name in two folders look alike; the
        // tips below hold the full path.
        QAction* entry = menu->addAction(QFileInfo(page).fileName());
        entry->setToolTip(page);
        entry->setStatusTip(page);
        entry->setEnabled(QFileInfo(page).isFile());
        // The function and the path are copied, as the click comes after this call has returned
        // and its list is gone.
        QObject::connect(entry, &QAction::triggered, menu, [open, page] { open(page); });
    }
    menu->addSeparator();
    QAction* clear = named(menu->addAction(QStringLiteral("Clear List")), "ClearRecent");
    clear->setEnabled(!pages.isEmpty());
    // Only the id is kept for the click, since recent may be a local of the caller, as it is in
    // the main window. A new RecentPages made from the id then clears the list, and the entries
    // disappear at the next filling.
    const QString applicationId = recent.applicationId();
    QObject::connect(clear, &QAction::triggered, menu,
                     [applicationId] { RecentPages(applicationId).clear(); });
}
