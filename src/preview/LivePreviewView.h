// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/PreviewContent.h"
#include "widgets/PreviewEngine.h"

#include <QWidget>

class PreviewSession;
class QWebEngineView;
class ShowPage;

// The live preview: the page loaded once, then given new values by the
// player's show(), its canvas filling a view at the applet's aspect.
class LivePreviewView : public QWidget, public LivePreview
{
public:
    LivePreviewView(PreviewSession& session, QWidget* parent);
    ~LivePreviewView() override;

    QWidget* widget() override { return this; }
    void showProject(const PreviewProject& project) override;
    void setPlaying(bool playing) override;
    bool playing() const override { return m_playing; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // showProject() moves Empty to Loading, loadFinished() moves on to Loaded, and fail() returns
    // to Empty from either; scripts are sent in Loaded alone.
    enum class State
    {
        Empty,
        Loading,
        Loaded
    };

    void loadFinished(bool ok);
    void sendValues();
    void sendPlaying();
    void placeView();
    void followWindow();
    void fail(const QString& why);

    // Must outlive this view, whose destructor still removes its content from the session's
    // handler.
    PreviewSession& m_session;
    QString m_host;
    QWebEngineView* m_view;
    ShowPage* m_page;
    State m_state = State::Empty;
    // The last content that could be made; its size also gives the view its aspect.
    PreviewContent m_content;
    int m_slide = 1;
    // What was asked for, not what the player reports; true at first, so a page plays once loaded
    // unless paused before.
    bool m_playing = true;
    // The window being filtered, null until the first show.
    QWidget* m_window = nullptr;
};
