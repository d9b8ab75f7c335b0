// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/FileWriter.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QQueue>
#include <QSize>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

enum class VideoType
{
    Mp4,  // H.264
    WebM, // VP9
    WebP  // animated
};

// The type a file's extension asks for, in any case.
std::optional<VideoType> videoTypeOfFile(const QString& path);

struct VideoSettings
{
    QString target;
    VideoType type = VideoType::Mp4;
    QSize frameSize;
    int framesPerSecond = 30;
    // The ffmpeg program, found on PATH unless it holds a slash.
    QString encoder = QStringLiteral("ffmpeg");
};

// The arguments that have ffmpeg read raw frames, as encoderInput makes
// them, from its standard input and write settings.type to output.
QStringList encoderArguments(const VideoSettings& settings, const QString& output);

// A frame as the encoder of type reads it: planar YUV 4:2:0 for the videos,
// rows of RGB bytes for WebP. The player's pixels are opaque, so the alpha
// left out is always 255.
QByteArray encoderInput(const QImage& frame, VideoType type);

// Frames of settings.frameSize encoded by the ffmpeg program, a child
// process fed through a pipe that a thread of its own writes. It writes a
// temporary file beside the target, which replaces the target only once the
// encoder has ended well. Cancelled, failed or destroyed before then, it
// leaves neither the file nor the process behind.
class VideoEncoder : public QObject
{
    Q_OBJECT

public:
    explicit VideoEncoder(VideoSettings settings, QObject* parent = nullptr);
    ~VideoEncoder() override;

    // Makes the temporary file and starts the encoder; throws a Failure
    // naming the cause where either cannot be done.
    void start();
    void addFrame(const QImage& frame);
    // The bytes of frames given that the encoder has not taken yet.
    qint64 bytesWaiting() const;
    // No more frames: the file is put in place once the encoder has ended.
    void finish();
    void cancel();

Q_SIGNALS:
    // The encoder has taken some of the frames' bytes.
    void framesTaken();
    void finished();
    void failed(const QString& message);

private:
    void encoderEnded(int exitCode, QProcess::ExitStatus status);
    void encoderFailed(QProcess::ProcessError error);
    void fail(const QString& cause);
    void readErrors();
    void stop();
    void startWriting(int pipe);
    void writeFrames();
    void writeQueuedFrames();
    void stopWriting();

    VideoSettings m_settings;
    std::unique_ptr<FileWriter> m_file;
    QProcess m_process;
    QByteArray m_errors;
    bool m_over = false;

    // The frames on their way to the encoder's input, shared with the thread
    // that writes them.
    std::unique_ptr<QThread> m_writer;
    int m_pipe = -1;
    QMutex m_queueLock;
    QWaitCondition m_queueChanged;
    QQueue<QImage> m_queue;
    bool m_lastQueued = false;
    bool m_stopWriting = false;
    std::atomic<qint64> m_bytesWaiting = 0;
};
