// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/FrameSource.h"

class DialUp;
class PreviewModule;
class Shell;
class UserDialogs;

// What the windows ask of the desktop.
struct Services
{
    UserDialogs& dialogs;
    Shell& shell;
    DialUp& dialUp;
    // The page's player in the web engine, loaded at first use.
    PreviewModule& preview;
    // The frames of a show, drawn by the browser player in the web engine.
    FrameSourceMaker showFrames = {};
};
