// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ShowWindow.h"

#include "widgets/SettleLayouts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Shows windows with settled layouts and centres them on the primary screen.
void showWindow(QWidget* window)
{
    window->show();
    settleLayouts();
    window->raise();
    window->activateWindow();
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size leaves out the title bar and borders; without a screen the window stays put.
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
