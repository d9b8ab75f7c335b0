// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/FrameSource.h"
#include "page/VideoEncoder.h"

#include <QObject>

#include <memory>

// The number of frames that show a show of duration milliseconds once
// through at framesPerSecond.
int frameCountOf(qint64 durationMs, int framesPerSecond);

// A show's frames, drawn by a frame source as fast as it can, encoded into a
// video or an animated picture. Frames are asked for while the encoder takes
// the ones before, and only while it keeps up.
class ShowExport : public QObject
{
    Q_OBJECT

public:
    static constexpr int framesPerSecond = 30;

    // The settings' size and rate come from the source once it is ready.
    ShowExport(FrameSource& source, VideoSettings settings, QObject* parent = nullptr);
    ~ShowExport() override;

    // Starts once the source is ready, at once where it is already.
    void start();
    void cancel();
    int frameCount() const { return m_frameCount; }
    const QString& target() const { return m_settings.target; }

Q_SIGNALS:
    void progressed(int framesDone, int frameCount);
    void finished();
    void failed(const QString& message);

private:
    void begin();
    void takeFrame(const QImage& frame);
    void askForFrames();
    void fail(const QString& cause);

    FrameSource& m_source;
    VideoSettings m_settings;
    std::unique_ptr<VideoEncoder> m_encoder;
    int m_frameCount = 0;
    int m_asked = 0;
    int m_done = 0;
    bool m_drawing = false;
    bool m_over = false;
};
