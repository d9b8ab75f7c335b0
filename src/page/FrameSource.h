// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/PageGenerator.h"
#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

// How a show runs: the picture's size, its slides and the time each shows.
struct ShowTiming
{
    QSize size;
    int slides = 0;
    int slideRate = 0; // milliseconds

    qint64 durationMs() const { return qint64(slides) * slideRate; }
};

// Pictures of a show at exact times of it, drawn one request at a time:
// each requestFrames is answered by framesDrawn or failed.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isReady() const { return m_ready; }
    // Valid once ready.
    virtual ShowTiming timing() const = 0;
    // Draws the show as it is at each of times, in milliseconds from its
    // start.
    virtual void requestFrames(const QList<qint64>& times) = 0;

Q_SIGNALS:
    void ready();
    // A frame for each of the times asked for, in their order.
    void framesDrawn(const QList<QImage>& frames);
    void failed(const QString& message);

protected:
    void becomeReady()
    {
        m_ready = true;
        Q_EMIT ready();
    }

private:
    bool m_ready = false;
};

// Makes the source of the frames of a document's show, whose images lie in
// the working directory and whose browser player in the folders it comes
// from; throws a Failure where it cannot be made.
using FrameSourceMaker = std::function<std::unique_ptr<FrameSource>(
    const AppletDocument& document, const Folders& folders, const PageOptions& options)>;
