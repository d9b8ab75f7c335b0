// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

// Keeps a window of fixed size at least minimum and large enough for what it
// holds, at the font and scale it is shown with: the size is taken again
// whenever the window is shown or its font or style changes.
void keepFixedSize(QWidget* window, QSize minimum);
