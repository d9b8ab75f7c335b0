// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

class QWidget;

// Work that the first text and the first image of every start wait for, done
// on threads of their own while the program builds its windows: the system's
// font configuration, the font list and the image format plug-ins, read once
// the application object exists. Nothing waits for it: what is not ready
// when a window needs it, the window does itself.
class StartUpWarming
{
public:
    StartUpWarming() = default;
    ~StartUpWarming();
    StartUpWarming(const StartUpWarming&) = delete;
    StartUpWarming& operator=(const StartUpWarming&) = delete;

    // Starts the reading, now that the application object exists; the
    // application waits for the font list and the plug-ins before it ends.
    void applicationCreated();

private:
    std::thread m_fontConfiguration;
};

// The desktop's cursor theme is read when a shape is first set on a window:
// the shapes of the main window are set once on a window not shown, so that
// enabling the main window does not wait for the theme.
void readCursorShapes(QWidget* hiddenWindow);
