// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/VideoEncoder.h"

#include "system/Failure.h"
#include "system/IoError.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The encoder's diagnostics are kept up to this size, the latest.
constexpr qsizetype errorsKept = 16 * 1024;
// Linux lets anyone have pipes of this size unless told otherwise.
constexpr int encoderPipeBytes = 1024 * 1024;

// The videos say what their colours are rather than leave it to each
// player's guess: YUV by BT.601's matrix at studio range, as encoderInput
// makes it, of sRGB pixels, which have BT.709's primaries. Firefox read the
// unmarked videos by another matrix, their frames twice as far from the
// page's as Chromium's.
QStringList colourArguments()
{
    return {QStringLiteral("-colorspace"),      QStringLiteral("smpte170m"),
            QStringLiteral("-color_range"),     QStringLiteral("tv"),
            QStringLiteral("-color_primaries"), QStringLiteral("bt709"),
            QStringLiteral("-color_trc"),       QStringLiteral("iec61966-2-1")};
}

QStringList typeArguments(VideoType type)
{
    switch (type) {
    case VideoType::Mp4:
        return {// H.264 players in phones, mail and chat decode 4:2:0 only, whose
                // chroma needs an even size: an odd one gets a pixel of padding.
                QStringLiteral("-vf"), QStringLiteral("pad=ceil(iw/2)*2:ceil(ih/2)*2"),
                QStringLiteral("-c:v"), QStringLiteral("libx264"),
                // 20 keeps the drawn edges and the text clean at a size fit
                // for mail; medium is x264's own balance of speed and size.
                QStringLiteral("-crf"), QStringLiteral("20"), QStringLiteral("-preset"),
                QStringLiteral("medium"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                // The index goes first, so that a page or a chat plays the video
                // before it has all of it.
                QStringLiteral("-movflags"), QStringLiteral("+faststart"), QStringLiteral("-f"),
                QStringLiteral("mp4")};
    case VideoType::WebM:
        return {QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9"),
                // Constant quality (a bit rate of 0 lets the quality alone
                // decide); 32 is the level suggested for web video of this size.
                QStringLiteral("-crf"), QStringLiteral("32"), QStringLiteral("-b:v"),
                QStringLiteral("0"),
                // Rows encoded on several threads: a multiple of the speed.
                QStringLiteral("-row-mt"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
                QStringLiteral("yuv420p"), QStringLiteral("-f"), QStringLiteral("webm")};
    case VideoType::WebP:
        return {QStringLiteral("-c:v"), QStringLiteral("libwebp_anim"),
                // A little above libwebp's 75, for the text's edges.
                QStringLiteral("-quality"), QStringLiteral("80"),
                // Plays again and again, as the page's show does.
                QStringLiteral("-loop"), QStringLiteral("0"), QStringLiteral("-f"),
                QStringLiteral("webp")};
    }
    return {};
}

// ffmpeg's words for the causes a user can act on, as it prints them with
// the C locale it is given.
struct KnownCause
{
    const char* text;
    int systemError;
};
constexpr KnownCause knownCauses[] = {
    {"No space left on device", ENOSPC}, {"Disk quota exceeded", EDQUOT},
    {"File too large", EFBIG},           {"Permission denied", EACCES},
    {"Read-only file system", EROFS},    {"Input/output error", EIO},
};

// The frames as each encoder takes them. The video codecs store 4:2:0 YUV,
// made here on the writer's thread: a frame is then half the bytes of RGB,
// and ffmpeg's main thread, which converted each frame before the
// encoder's threads could take it, no longer holds them up while the engine
// pages share the cores. In bench_export the export went from 1.54 to 1.40
// to 1.50 times the encoding alone of the same frames, 1.44 in the middle
// (RGBA had been 1.65). WebP's encoder makes its YUV from RGB better than
// this: in the export's test its frames from this YUV were 0.5 to 1.4
// levels further from the page's.
bool takesYuv(VideoType type)
{
    return type != VideoType::WebP;
}

QString inputPixelFormat(VideoType type)
{
    return takesYuv(type) ? QStringLiteral("yuv420p") : QStringLiteral("rgb24");
}

QString lastLine(const QByteArray& text)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.constLast().trimmed());
}

QString causeOf(const QByteArray& errors, int exitCode)
{
    for (const KnownCause& cause : knownCauses)
        if (errors.contains(cause.text))
            return ioErrorMessage(cause.systemError);
    const qsizetype unknown = errors.indexOf("Unknown encoder");
    if (unknown >= 0)
        return QStringLiteral("ffmpeg lacks the encoder %1")
            .arg(QString::fromUtf8(errors.mid(unknown + 16).split('\n').constFirst().trimmed()));
    const QString line = lastLine(errors);
    if (!line.isEmpty())
        return QStringLiteral("ffmpeg says \"%1\"").arg(line);
    return QStringLiteral("ffmpeg ended with status %1").arg(exitCode);
}

QByteArray packedRgb(const QImage& rgba)
{
    const qsizetype width = rgba.width();
    QByteArray bytes(width * 3 * rgba.height(), Qt::Uninitialized);
    char* to = bytes.data();
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* from = rgba.constScanLine(y);
        for (qsizetype x = 0; x < width; ++x, from += 4, to += 3) {
            to[0] = char(from[0]);
            to[1] = char(from[1]);
            to[2] = char(from[2]);
        }
    }
    return bytes;
}

// BT.601 at studio range in sixteen bits, as ffmpeg converts RGB, and as
// players show video that does not name its colours.
uchar lumaOf(const uchar* rgba)
{
    return uchar(((16829 * rgba[0] + 33039 * rgba[1] + 6416 * rgba[2] + 32768) >> 16) + 16);
}

// The chroma of a block of 2x2 pixels, from the sums of their red, green
// and blue.
uchar blueDifferenceOf(int red, int green, int blue)
{
    return uchar(((-9714 * red - 19070 * green + 28784 * blue + 131072) >> 18) + 128);
}

uchar redDifferenceOf(int red, int green, int blue)
{
    return uchar(((28784 * red - 24103 * green - 4681 * blue + 131072) >> 18) + 128);
}

// The planes of luma, then of each chroma at half the width and height,
// rounded up; where the size is odd, the last column or row stands for the
// one missing from its block.
QByteArray planarYuv420(const QImage& rgba)
{
    const int width = rgba.width();
    const int height = rgba.height();
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const qsizetype lumaBytes = qsizetype(width) * height;
    const qsizetype chromaBytes = qsizetype(chromaWidth) * chromaHeight;
    QByteArray bytes(lumaBytes + 2 * chromaBytes, Qt::Uninitialized);
    uchar* luma = reinterpret_cast<uchar*>(bytes.data());
    for (int y = 0; y < height; ++y) {
        const uchar* from = rgba.constScanLine(y);
        for (int x = 0; x < width; ++x)
            *luma++ = lumaOf(from + 4 * x);
    }
    uchar* blueDifference = luma;
    uchar* redDifference = luma + chromaBytes;
    for (int y = 0; y < chromaHeight; ++y) {
        const uchar* top = rgba.constScanLine(2 * y);
        const uchar* bottom = rgba.constScanLine(std::min(2 * y + 1, height - 1));
        for (int x = 0; x < chromaWidth; ++x) {
            const int left = 8 * x;
            const int right = 4 * std::min(2 * x + 1, width - 1);
            int sums[3];
            for (int c = 0; c < 3; ++c)
                sums[c] = top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
            *blueDifference++ = blueDifferenceOf(sums[0], sums[1], sums[2]);
            *redDifference++ = redDifferenceOf(sums[0], sums[1], sums[2]);
        }
    }
    return bytes;
}

} // namespace

std::optional<VideoType> videoTypeOfFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("mp4"))
        return VideoType::Mp4;
    if (extension == QLatin1String("webm"))
        return VideoType::WebM;
    if (extension == QLatin1String("webp"))
        return VideoType::WebP;
    return std::nullopt;
}

QStringList encoderArguments(const VideoSettings& settings, const QString& output)
{
    const QString size =
        QStringLiteral("%1x%2").arg(settings.frameSize.width()).arg(settings.frameSize.height());
    return QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostats"),
                       QStringLiteral("-loglevel"),    QStringLiteral("error"),
                       QStringLiteral("-f"),           QStringLiteral("rawvideo"),
                       QStringLiteral("-pix_fmt"),     inputPixelFormat(settings.type),
                       QStringLiteral("-video_size"),  size,
                       QStringLiteral("-framerate"),   QString::number(settings.framesPerSecond),
                       QStringLiteral("-i"),           QStringLiteral("pipe:0"),
                       QStringLiteral("-an")} +
           typeArguments(settings.type) +
           (takesYuv(settings.type) ? colourArguments() : QStringList()) +
           QStringList{QStringLiteral("-y"), output};
}

QByteArray encoderInput(const QImage& frame, VideoType type)
{
    const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    return takesYuv(type) ? planarYuv420(rgba) : packedRgb(rgba);
}

VideoEncoder::VideoEncoder(VideoSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings))
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process.setProcessEnvironment(environment);
    // The encoder reads the pipe that start makes; Qt's own would be written
    // on this thread.
    m_process.setStandardInputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::readyReadStandardError, this, &VideoEncoder::readErrors);
    connect(&m_process, &QProcess::finished, this, &VideoEncoder::encoderEnded);
    connect(&m_process, &QProcess::errorOccurred, this, &VideoEncoder::encoderFailed);
}

VideoEncoder::~VideoEncoder()
{
    stop();
}

void VideoEncoder::start()
{
    const QString program = m_settings.encoder.contains('/')
                                ? m_settings.encoder
                                : QStandardPaths::findExecutable(m_settings.encoder);
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        throw Failure(
            QStringLiteral("The encoder %1 is missing: install FFmpeg (the package ffmpeg)")
                .arg(m_settings.encoder));
    m_file = std::make_unique<FileWriter>(m_settings.target, FileWriter::Temporary::Named);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        const int error = errno;
        m_file.reset();
        throw Failure(QStringLiteral("The pipe to the encoder could not be made: %1")
                          .arg(ioErrorMessage(error)));
    }
    // A pipe of a frame or so, where the system allows one: through Linux's
    // 64 KiB each frame took some twenty wake-ups on both sides, and an
    // export spent a third longer in the encoder. Where the system refuses,
    // the pipe stays as it is.
    ::fcntl(ends[1], F_SETPIPE_SZ, encoderPipeBytes);
    const int input = ends[0];
    m_process.setChildProcessModifier([input] {
        // Ended with this program, however this one ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(input, STDIN_FILENO);
    });
    m_process.start(program, encoderArguments(m_settings, m_file->temporaryPath()));
    // The encoder alone holds the reading end now, so that the writes fail
    // once it has gone.
    ::close(input);
    startWriting(ends[1]);
}

void VideoEncoder::startWriting(int pipe)
{
    m_pipe = pipe;
    m_writer.reset(QThread::create([this] { writeFrames(); }));
    m_writer->start();
}

// On the writer's thread: the frames in the order given, until the last or
// until the encoder stops reading.
void VideoEncoder::writeFrames()
{
    // A write after the encoder has gone fails with EPIPE rather than end
    // the program.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    writeQueuedFrames();
    // The end of the encoder's input.
    ::close(m_pipe);
}

void VideoEncoder::writeQueuedFrames()
{
    for (;;) {
        QImage frame;
        {
            QMutexLocker locked(&m_queueLock);
            while (m_queue.isEmpty() && !m_lastQueued && !m_stopWriting)
                m_queueChanged.wait(&m_queueLock);
            if (m_stopWriting || m_queue.isEmpty())
                break;
            frame = m_queue.dequeue();
        }
        const QByteArray input = encoderInput(frame, m_settings.type);
        const char* bytes = input.constData();
        const qsizetype size = input.size();
        for (qsizetype written = 0; written < size;) {
            const ssize_t step = ::write(m_pipe, bytes + written, size_t(size - written));
            if (step < 0 && errno == EINTR)
                continue;
            // Gone: how it ended is told by the process's end.
            if (step < 0)
                return;
            written += step;
        }
        m_bytesWaiting -= frame.sizeInBytes();
        QMetaObject::invokeMethod(this, &VideoEncoder::framesTaken, Qt::QueuedConnection);
    }
}

// Ends the writer's thread, dropping the frames it has not written.
void VideoEncoder::stopWriting()
{
    if (!m_writer)
        return;
    {
        QMutexLocker locked(&m_queueLock);
        m_stopWriting = true;
        m_queueChanged.wakeAll();
    }
    m_writer->wait();
    m_writer.reset();
}

void VideoEncoder::addFrame(const QImage& frame)
{
    if (m_over)
        return;
    const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.size() != m_settings.frameSize) {
        fail(QStringLiteral("a frame of %1x%2 pixels came where %3x%4 were due")
                 .arg(rgba.width())
                 .arg(rgba.height())
                 .arg(m_settings.frameSize.width())
                 .arg(m_settings.frameSize.height()));
        return;
    }
    m_bytesWaiting += rgba.sizeInBytes();
    QMutexLocker locked(&m_queueLock);
    m_queue.enqueue(rgba);
    m_queueChanged.wakeAll();
}

qint64 VideoEncoder::bytesWaiting() const
{
    return m_bytesWaiting;
}

void VideoEncoder::finish()
{
    if (m_over)
        return;
    QMutexLocker locked(&m_queueLock);
    m_lastQueued = true;
    m_queueChanged.wakeAll();
}

void VideoEncoder::cancel()
{
    m_over = true;
    stop();
}

void VideoEncoder::readErrors()
{
    m_errors += m_process.readAllStandardError();
    if (m_errors.size() > errorsKept)
        m_errors.remove(0, m_errors.size() - errorsKept);
}

void VideoEncoder::encoderEnded(int exitCode, QProcess::ExitStatus status)
{
    if (m_over)
        return;
    readErrors();
    if (status != QProcess::NormalExit) {
        fail(QStringLiteral("ffmpeg stopped unexpectedly"));
        return;
    }
    if (exitCode != 0) {
        fail(causeOf(m_errors, exitCode));
        return;
    }
    try {
        m_file->commit();
    } catch (const Failure& failure) {
        fail(failure.message());
        return;
    }
    m_over = true;
    m_file.reset();
    Q_EMIT finished();
}

void VideoEncoder::encoderFailed(QProcess::ProcessError error)
{
    // A crash or an end with frames still waiting is told by finished.
    if (error != QProcess::FailedToStart || m_over)
        return;
    fail(QStringLiteral("The encoder %1 could not be started: %2")
             .arg(m_settings.encoder, m_process.errorString()));
}

void VideoEncoder::fail(const QString& cause)
{
    m_over = true;
    stop();
    Q_EMIT failed(cause);
}

void VideoEncoder::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(-1);
    }
    // Its writes fail, if it is still writing, once the encoder has gone.
    stopWriting();
    m_file.reset();
}
