// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// The page's own player in Qt WebEngine: the Slide tab's live preview, Play
// Show and the offscreen show. They come from the module quarnel_preview,
// loaded at first use (PreviewModule), so that the program links no
// WebEngine and its start pays nothing for it. Nothing here has a meta
// object: the module holds its own copies of our static libraries, and only
// plain virtual calls cross into it.

// What a preview plays: the project as the page would carry it, and the
// folders its image and the browser player are read from. Nothing is written
// anywhere for it.
struct PreviewProject
{
    AppletDocument document;
    Folders folders;
    // As the page generator takes them.
    bool alignmentSelected = false;
    QString homePageAddress;
    // The slide the live preview plays, from 1.
    int slide = 1;
};

// A show played in memory, never on screen, drawn at chosen times and read
// back pixel for pixel: the page's canvas at the applet's size, through the
// preview's private origin.
//
//     std::unique_ptr<OffscreenShow> show = engine->makeOffscreenShow();
//     show->load(project, [&](const QString& failure) {
//         if (!failure.isEmpty()) return report(failure);
//         show->drawEach({0, 40}, [&](const QList<QImage>& frames, const QString& failure) {
//             ...
//         });
//     });
//
// Each callback comes later, from the event loop, and never after the show is
// destroyed. One drawing at a time: the next is asked from the callback of
// the one before. A load while another is under way replaces it.
class OffscreenShow
{
public:
    virtual ~OffscreenShow() = default;

    // failure is empty when the page is loaded and the show is ready to draw.
    using Loaded = std::function<void(const QString& failure)>;
    // The canvas at size(), RGBA, at each time asked for, in order; none,
    // with the failure, otherwise.
    using DrawnEach = std::function<void(const QList<QImage>& frames, const QString& failure)>;

    // Makes the page of project with the real generator and loads it.
    virtual void load(const PreviewProject& project, Loaded done) = 0;
    // The applet's size as the browser player reads it, once loaded.
    virtual QSize size() const = 0;
    // The slides the show runs through and the time each shows, in
    // milliseconds, as the browser player reads them, once loaded.
    virtual int slides() const = 0;
    virtual int slideRate() const = 0;
    // The show exactly as it is at each of times, in milliseconds after its
    // start, drawn one after the other: slide 1 at 0, each slide for the
    // slide rate, the text where it has scrolled to by then.
    virtual void drawEach(const QList<qint64>& times, DrawnEach done) = 0;
};

// The Slide tab's live preview: the current slide playing, again and again,
// at the applet's aspect, scaled to fit the widget.
class LivePreview
{
public:
    virtual ~LivePreview() = default;

    // The widget to lay out, owned by the parent given to makeLivePreview.
    virtual QWidget* widget() = 0;
    // New values, without loading the page again where the page is loaded.
    virtual void showProject(const PreviewProject& project) = 0;
    // The user's play and pause; a paused preview takes no CPU.
    virtual void setPlaying(bool playing) = 0;
    virtual bool playing() const = 0;
    // The page could not be made or loaded: why, for the still picture.
    std::function<void(const QString& why)> failed;
};

// Play Show's window: the whole page at the applet's size, from slide 1.
class ShowPlayer
{
public:
    virtual ~ShowPlayer() = default;

    // The window, owned by the parent given to makeShowPlayer.
    virtual QDialog* dialog() = 0;
    // Plays project's show from slide 1 and shows the window at the applet's
    // size; Esc closes it.
    virtual void play(const PreviewProject& project) = 0;
    // The page could not be made or loaded; the window has closed.
    std::function<void(const QString& why)> failed;
};

class PreviewEngine
{
public:
    virtual ~PreviewEngine() = default;

    // Empty when the engine can run here; else why it cannot, for a tooltip.
    virtual QString startFailure() = 0;
    // The same for the offscreen show alone, which needs no display: empty
    // on Qt's offscreen platform too.
    virtual QString offscreenFailure() = 0;
    virtual LivePreview* makeLivePreview(QWidget* parent) = 0;
    virtual ShowPlayer* makeShowPlayer(QWidget* parent) = 0;
    virtual std::unique_ptr<OffscreenShow> makeOffscreenShow() = 0;
};

#define QuarnelPreviewEngine_iid "org.quarnel.PreviewEngine/1"
Q_DECLARE_INTERFACE(PreviewEngine, QuarnelPreviewEngine_iid)
