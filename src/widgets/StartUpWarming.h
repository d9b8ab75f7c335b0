// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The font list and the image format plug-ins, which the first text and the
// first image of every start wait for, read on the global thread pool once
// the application object exists, while the program builds its windows;
// the application waits for it before it ends. Nothing else waits for it:
// what is not ready when a window needs it, the window does itself.
void readFontsAndImageFormats();

// The desktop's cursor theme is read when a shape is first set on a window:
// the shapes of the main window are set once on a window not shown, so that
// enabling the main window does not wait for the theme.
void readCursorShapes(QWidget* hiddenWindow);
