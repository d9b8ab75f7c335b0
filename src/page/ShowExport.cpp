// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ShowExport.h"

#include "system/Failure.h"

#include <QDir>
#include <QThread>

#include <algorithm>

namespace {

// The bytes of frames drawn ahead of the encoder, besides a request of each
// source, at most: some forty frames of 640 x 480, a second and a third of
// the show, which carry the encoder through the steps that take the pages
// longest (a Color Extractor's first, a Rotate's whose every row changes).
// With four frames the encoder waited 100 to 160 ms an export for frames in
// bench_export, with forty 17 to 38 ms.
constexpr qint64 bytesAhead = 48 * 1024 * 1024;
// Consecutive frames asked of a source at once: each request is a message
// to the engine's process and back, which kept the program's thread busy
// with a frame a request. In bench_export three took an eighth off the
// export; eight made it slower, the encoder waiting for the frame next in
// order while a page drew the ones after it.
constexpr int framesPerRequest = 3;

} // namespace

int ShowExport::sourcesWanted()
{
    // Each source's engine page draws on a core of its own, and the encoder
    // shares the cores, which it needs more than the pages once a frame is
    // cheap to draw: in bench_export on fifteen cores, seven pages exported
    // a little faster than ten (1.55 to 1.59 times the encoding alone, 1.62
    // to 1.77 with ten), and four to nine gave the same within the spread
    // once frames were sent as RGB; each page is a process of the engine's
    // own.
    return std::clamp(QThread::idealThreadCount() / 2, 1, 12);
}

int frameCountOf(qint64 durationMs, int framesPerSecond)
{
    return int((durationMs * framesPerSecond + 999) / 1000);
}

ShowExport::ShowExport(std::vector<FrameSource*> sources, VideoSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings))
{
    m_settings.framesPerSecond = framesPerSecond;
    m_drawers.reserve(sources.size());
    for (FrameSource* source : sources)
        m_drawers.push_back({source});
    for (Drawer& drawer : m_drawers) {
        connect(drawer.source, &FrameSource::framesDrawn, this,
                [this, &drawer](const QList<QImage>& frames) { takeFrames(drawer, frames); });
        connect(drawer.source, &FrameSource::failed, this, &ShowExport::fail);
    }
}

ShowExport::~ShowExport() = default;

void ShowExport::start()
{
    for (Drawer& drawer : m_drawers)
        if (!drawer.source->isReady())
            connect(drawer.source, &FrameSource::ready, this, &ShowExport::sourceReady,
                    Qt::SingleShotConnection);
    sourceReady();
}

// The export begins with the first source ready, and each of the others
// draws once it is ready too: waiting for all of them kept the encoder
// idle for a tenth of a second of a three-second export.
void ShowExport::sourceReady()
{
    if (m_over)
        return;
    const auto ready = std::find_if(m_drawers.begin(), m_drawers.end(),
                                    [](const Drawer& d) { return d.source->isReady(); });
    if (ready == m_drawers.end())
        return;
    if (m_begun)
        askForFrames();
    else
        begin(ready->source->timing());
}

void ShowExport::begin(const ShowTiming& timing)
{
    m_begun = true;
    m_settings.frameSize = timing.size;
    m_frameCount = frameCountOf(timing.durationMs(), framesPerSecond);
    if (m_frameCount <= 0 || timing.size.isEmpty()) {
        fail(QStringLiteral("the show has no frames to draw"));
        return;
    }
    m_encoder = std::make_unique<VideoEncoder>(m_settings);
    connect(m_encoder.get(), &VideoEncoder::framesTaken, this, &ShowExport::askForFrames);
    connect(m_encoder.get(), &VideoEncoder::finished, this, &ShowExport::finished);
    connect(m_encoder.get(), &VideoEncoder::failed, this, &ShowExport::fail);
    try {
        m_encoder->start();
    } catch (const Failure& failure) {
        fail(failure.message());
        return;
    }
    Q_EMIT progressed(0, m_frameCount);
    askForFrames();
}

void ShowExport::askForFrames()
{
    if (m_over || !m_begun)
        return;
    const qint64 frameBytes =
        qint64(m_settings.frameSize.width()) * m_settings.frameSize.height() * 4;
    for (Drawer& drawer : m_drawers) {
        const qint64 waiting = m_encoder->bytesWaiting() + m_drawn.size() * frameBytes;
        if (m_asked == m_frameCount ||
            waiting > bytesAhead + qint64(m_drawers.size()) * framesPerRequest * frameBytes)
            return;
        if (drawer.first >= 0 || !drawer.source->isReady())
            continue;
        drawer.first = m_asked;
        QList<qint64> times;
        for (; m_asked < m_frameCount && times.size() < framesPerRequest; ++m_asked)
            // A frame shows the show as it is at the frame's start, to the millisecond.
            times << qint64(m_asked) * 1000 / framesPerSecond;
        drawer.source->requestFrames(times);
        if (m_over)
            return;
    }
}

void ShowExport::takeFrames(Drawer& drawer, const QList<QImage>& frames)
{
    if (m_over || drawer.first < 0)
        return;
    for (qsizetype i = 0; i < frames.size(); ++i)
        m_drawn.insert(drawer.first + int(i), frames[i]);
    drawer.first = -1;
    encodeFramesInOrder();
    askForFrames();
}

void ShowExport::encodeFramesInOrder()
{
    while (!m_over && !m_drawn.isEmpty() && m_drawn.firstKey() == m_encoded) {
        m_encoder->addFrame(m_drawn.take(m_encoded));
        if (m_over)
            return;
        ++m_encoded;
        Q_EMIT progressed(m_encoded, m_frameCount);
    }
    if (!m_over && m_encoded == m_frameCount)
        m_encoder->finish();
}

void ShowExport::cancel()
{
    m_over = true;
    if (m_encoder)
        m_encoder->cancel();
}

void ShowExport::fail(const QString& cause)
{
    if (m_over)
        return;
    m_over = true;
    if (m_encoder)
        m_encoder->cancel();
    QString reason = cause;
    if (reason.endsWith(u'.'))
        reason.chop(1);
    Q_EMIT failed(QStringLiteral("The show could not be exported to %1: %2")
                      .arg(QDir::toNativeSeparators(m_settings.target), reason));
}
