// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

// How a show runs: the picture's size, its slides and the time each shows.
struct ShowTiming
{
    QSize size;
    int slides = 0;
    int slideRate = 0; // milliseconds

    qint64 durationMs() const { return qint64(slides) * slideRate; }
};

// Pictures of a show at exact times of it, drawn one at a time: each
// requestFrame is answered by frameDrawn or failed.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Valid once ready has been emitted.
    virtual ShowTiming timing() const = 0;
    // Draws the show as it is milliseconds from its start.
    virtual void requestFrame(double milliseconds) = 0;

Q_SIGNALS:
    void ready();
    void frameDrawn(const QImage& frame);
    void failed(const QString& message);
};
