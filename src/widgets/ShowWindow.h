// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Shows a modeless window with its layouts settled, or brings it to the front
// when it is shown already.
void showWindow(QWidget* window);

// Places a window in the middle of the primary screen's free area.
void centreOnScreen(QWidget* window);
