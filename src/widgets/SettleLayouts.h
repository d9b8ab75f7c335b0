// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Redoes now every layout that waits to be redone, level after level, up to
// the windows. Nested layouts otherwise settle one level a turn of the event
// loop, and a tab widget repaints itself whole at each level that reaches it;
// called right after a window is shown, its first paint is its only one.
void settleLayouts();
