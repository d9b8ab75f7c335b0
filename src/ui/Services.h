// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DialUp;
class Shell;
class UserDialogs;

// What the windows ask of the desktop.
struct Services
{
    UserDialogs& dialogs;
    Shell& shell;
    DialUp& dialUp;
};
