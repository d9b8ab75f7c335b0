// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ShowExport.h"

#include "system/Failure.h"

#include <QDir>

namespace {

// Frames handed to the encoder and not taken yet, at most: enough to keep
// it busy while the next one is drawn, few enough to bound the memory.
constexpr int framesAhead = 4;

} // namespace

int frameCountOf(qint64 durationMs, int framesPerSecond)
{
    return int((durationMs * framesPerSecond + 999) / 1000);
}

ShowExport::ShowExport(FrameSource& source, VideoSettings settings, QObject* parent)
    : QObject(parent), m_source(source), m_settings(std::move(settings))
{
    m_settings.framesPerSecond = framesPerSecond;
    connect(&m_source, &FrameSource::frameDrawn, this, &ShowExport::takeFrame);
    connect(&m_source, &FrameSource::failed, this, &ShowExport::fail);
}

ShowExport::~ShowExport() = default;

void ShowExport::start()
{
    if (m_source.isReady())
        begin();
    else
        connect(&m_source, &FrameSource::ready, this, &ShowExport::begin,
                Qt::SingleShotConnection);
}

void ShowExport::begin()
{
    const ShowTiming timing = m_source.timing();
    m_settings.frameSize = timing.size;
    m_frameCount = frameCountOf(timing.durationMs(), framesPerSecond);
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
    if (m_over || m_drawing || m_asked == m_frameCount)
        return;
    const qint64 frameBytes =
        qint64(m_settings.frameSize.width()) * m_settings.frameSize.height() * 4;
    if (m_encoder->bytesWaiting() > framesAhead * frameBytes)
        return;
    m_drawing = true;
    m_source.requestFrame(m_asked * 1000.0 / framesPerSecond);
    ++m_asked;
}

void ShowExport::takeFrame(const QImage& frame)
{
    if (m_over || !m_drawing)
        return;
    m_drawing = false;
    m_encoder->addFrame(frame);
    if (m_over)
        return;
    ++m_done;
    Q_EMIT progressed(m_done, m_frameCount);
    if (m_done == m_frameCount)
        m_encoder->finish();
    else
        askForFrames();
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
    Q_EMIT failed(QStringLiteral("The show could not be exported to %1: %2")
                      .arg(QDir::toNativeSeparators(m_settings.target), cause));
}
