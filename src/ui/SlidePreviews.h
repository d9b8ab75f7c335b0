// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QObject>
#include <QTimer>

class AppletForm;
class LivePreview;
class PreviewModule;
class ShowPlayer;
class SlidePage;
class UserDialogs;
struct PreviewProject;

// The Slide tab's live preview and Play Show's window, fed with the values
// the controls hold. The engine starts when the tab first shows or Play Show
// is first asked for; where it cannot, the still picture stays.
class SlidePreviews : public QObject
{
public:
    SlidePreviews(const AppletDocument& document, const EditingState& editing, AppletForm& form,
                  SlidePage& page, PreviewModule& module, UserDialogs& dialogs, QWidget* window);

    // Plays the whole show in its window; a failure when the engine cannot run.
    void playShow();

    // Null until made.
    LivePreview* livePreview() const { return m_live; }
    ShowPlayer* showPlayer() const { return m_show; }

private:
    void startLivePreview();
    void updateLivePreview();
    PreviewProject project() const;

    const AppletDocument& m_document;
    const EditingState& m_editing;
    AppletForm& m_form;
    SlidePage& m_page;
    PreviewModule& m_module;
    UserDialogs& m_dialogs;
    QWidget* m_window;
    LivePreview* m_live = nullptr;
    ShowPlayer* m_show = nullptr;
    // Edits that come together reach the preview together, at the next turn
    // of the event loop.
    QTimer m_update;
};
