// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/StartUpWarming.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

// bench/startup.py, 150 starts of each, interleaved, medians: without it the
// main window shows 6.4 ms later (96.8 against 90.4 ms). A thread of its own
// reading the font configuration made no difference (89.9 against 90.4 ms).
void readFontsAndImageFormats()
{
    QThreadPool::globalInstance()->start([] {
        QFontDatabase::families();
        QImageReader::supportedImageFormats();
    });
}

// bench/startup.py, 150 starts of each: without it the main window takes
// input 2.0 ms later (159.3 against 157.3 ms).
void readCursorShapes(QWidget* hiddenWindow)
{
    QWindow* window = hiddenWindow->windowHandle();
    if (!window || hiddenWindow->isVisible())
        return;
    for (Qt::CursorShape shape : {Qt::IBeamCursor, Qt::PointingHandCursor, Qt::ArrowCursor})
        window->setCursor(shape);
    window->unsetCursor();
}
