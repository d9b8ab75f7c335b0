// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/FrameSource.h"
#include "page/VideoEncoder.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <memory>
#include <vector>

// The number of frames that show a show of duration milliseconds once
// through at framesPerSecond.
int frameCountOf(qint64 durationMs, int framesPerSecond);

// A show's frames, drawn as fast as the frame sources can, encoded into a
// video or an animated picture. Each source draws a few consecutive frames
// at a time, and several sources of the same show draw side by side; the
// frames reach the encoder in order, and are asked for only while it keeps
// up.
class ShowExport : public QObject
{
    Q_OBJECT

public:
    static constexpr int framesPerSecond = 30;
    // How many sources draw side by side on this machine.
    static int sourcesWanted();

    // The size and the duration come from the first source that is ready.
    ShowExport(std::vector<FrameSource*> sources, VideoSettings settings,
               QObject* parent = nullptr);
    ~ShowExport() override;

    // Starts once a source is ready, at once where one is already.
    void start();
    void cancel();
    int frameCount() const { return m_frameCount; }
    const QString& target() const { return m_settings.target; }

Q_SIGNALS:
    void progressed(int framesDone, int frameCount);
    void finished();
    void failed(const QString& message);

private:
    struct Drawer
    {
        FrameSource* source;
        int first = -1; // the first of the frames it draws, -1 when idle
    };

    void sourceReady();
    void begin(const ShowTiming& timing);
    void askForFrames();
    void takeFrames(Drawer& drawer, const QList<QImage>& frames);
    void encodeFramesInOrder();
    void fail(const QString& cause);

    std::vector<Drawer> m_drawers;
    VideoSettings m_settings;
    std::unique_ptr<VideoEncoder> m_encoder;
    QMap<int, QImage> m_drawn; // drawn out of order, waiting for the ones before
    int m_frameCount = 0;
    int m_asked = 0;
    int m_encoded = 0;
    bool m_begun = false;
    bool m_over = false;
};
