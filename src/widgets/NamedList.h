// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;

// Screen readers on Linux know a drop-down list by its current entry. A list
// given to this, before anything asks about it, is known by its accessible
// name, with the entry as its value.
void nameListByCaption(QComboBox* list);
