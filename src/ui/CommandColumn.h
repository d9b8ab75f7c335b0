// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FlatButton;
class QGroupBox;

// The main window's column of commands, top to bottom, Reset All apart.
struct CommandColumn
{
    QGroupBox* group;
    FlatButton* makeHtmlButton;
    FlatButton* testAppletButton;
    FlatButton* setDirectoryButton;
    FlatButton* resetAllButton;
};

CommandColumn buildCommandColumn();
