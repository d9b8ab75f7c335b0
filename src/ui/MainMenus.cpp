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

QAction* item(QMenu* menu, const QString& caption, const char* name, QKeyCombination keys)
{
    QAction* action = named(menu->addAction(caption), name);
    action->setShortcut(QKeySequence(keys));
    return action;
}

} // namespace

MainMenus buildMainMenus(QMenuBar* bar, QUndoStack* undo)
{
    MainMenus m{};
    bar->setObjectName(QStringLiteral("MainMenu1"));
    m.File1 = named(bar->addMenu(QStringLiteral("&File")), "File1");
    m.Open1 = named(m.File1->addAction(QStringLiteral("&Open...")), "Open1");
    m.OpenRecent = named(m.File1->addMenu(QStringLiteral("Open Recent")), "OpenRecent");
    m.Save1 = named(m.File1->addAction(QStringLiteral("&Save")), "Save1");
    m.SaveAs1 = named(m.File1->addAction(QStringLiteral("Save As...")), "SaveAs1");
    m.N2 = named(m.File1->addSeparator(), "N2");
    m.Exit1 = named(m.File1->addAction(QStringLiteral("E&xit")), "Exit1");
    m.Open1->setShortcuts(standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    m.Save1->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    m.SaveAs1->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m.Exit1->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    m.Edit = named(bar->addMenu(QStringLiteral("&Edit")), "Edit");
    m.Undo = named(undo->createUndoAction(m.Edit), "Undo");
    m.Redo = named(undo->createRedoAction(m.Edit), "Redo");
    m.Undo->setShortcuts(standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    m.Redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m.Edit->addActions({m.Undo, m.Redo});

    m.Slide = named(bar->addMenu(QStringLiteral("&Slide")), "Slide");
    m.InsertSlide = item(m.Slide, QStringLiteral("&Insert Slide"), "InsertSlide",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    m.DuplicateSlide = item(m.Slide, QStringLiteral("D&uplicate Slide"), "DuplicateSlide",
                            Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    m.DeleteSlide = item(m.Slide, QStringLiteral("&Delete Slide"), "DeleteSlide",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    m.Slide->addSeparator();
    m.MoveEarlier = item(m.Slide, QStringLiteral("Move &Earlier"), "MoveEarlier",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp);
    m.MoveLater = item(m.Slide, QStringLiteral("Move &Later"), "MoveLater",
                       Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown);

    m.Help1 = named(bar->addMenu(QStringLiteral("Help")), "Help1");
    m.Help2 = named(m.Help1->addAction(QStringLiteral("Help")), "Help2");
    m.Help2->setShortcuts(standardKeys(QKeySequence::HelpContents, Qt::Key_F1));
    m.N1 = named(m.Help1->addAction(QStringLiteral("QuickTips")), "N1");
    m.About1 = named(m.Help1->addSeparator(), "About1");
    m.About2 = named(m.Help1->addAction(QStringLiteral("About")), "About2");
    return m;
}

void fillRecentPages(QMenu* menu, RecentPages& recent,
                     const std::function<void(const QString&)>& open)
{
    menu->clear();
    const QStringList pages = recent.pages();
    for (const QString& page : pages) {
        QAction* entry = menu->addAction(QFileInfo(page).fileName());
        entry->setToolTip(page);
        entry->setStatusTip(page);
        entry->setEnabled(QFileInfo(page).isFile());
        QObject::connect(entry, &QAction::triggered, menu, [open, page] { open(page); });
    }
    menu->addSeparator();
    QAction* clear = named(menu->addAction(QStringLiteral("Clear List")), "ClearRecent");
    clear->setEnabled(!pages.isEmpty());
    const QString applicationId = recent.applicationId();
    QObject::connect(clear, &QAction::triggered, menu,
                     [applicationId] { RecentPages(applicationId).clear(); });
}
