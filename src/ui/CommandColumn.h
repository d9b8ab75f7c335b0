// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FlatButton;
class QGroupBox;

// The main window's column of commands, top to bottom, Reset All apart.
struct CommandColumn
{
    QGroupBox* GroupBox6;
    FlatButton* ExplorerButton6; // Make HTML
    FlatButton* ExplorerButton5; // Test Applet
    FlatButton* ExplorerButton9; // Set Directory
    FlatButton* ExplorerButton8; // Reset All
};

CommandColumn buildCommandColumn();
