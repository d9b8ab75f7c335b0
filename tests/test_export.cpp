// SPDX-License-Identifier: GPL-3.0-or-later
// Export Show and quarnel --export with the real browser player in the real
// web engine, the real ffmpeg, and ffprobe and Qt's WebP reader reading the
// files back.
#include "support/PageDoubles.h"
#include "support/Privileges.h"
#include "support/ProgramTest.h"

#include "page/PageReader.h"
#include "page/ShowExport.h"
#include "page/VideoEncoder.h"
#include "ui/EngineFrames.h"
#include "ui/MainWindow.h"
#include "ui/PreviewModule.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <unistd.h>

namespace {

constexpr int showWidth = 161; // odd both ways: H.264 pads them
constexpr int showHeight = 121;
constexpr int showSlides = 3;
constexpr int showSlideRate = 1000;
// Gives 3 * 1000 * 30 / 1000 = 90 frames, 30 for each slide: frames 0 to 29 show the first slide,
// 30 to 59 the second and 60 to 89 the third. The literal "frame 90 of 90" in
// commandLineGivesTheMenuFrames must change with these constants.
constexpr int showFrames = showSlides * showSlideRate * 30 / 1000;
// Waits long enough for a slow machine running other tests beside.
constexpr int exportTimeout = 240'000;

// A picture with edges and gradients a codec must keep.
void writePicture(const QString& path, QColor colour)
{
    QImage picture(200, 150, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 200, 150);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.darker(300));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(40, 30, 120, 90);
    painter.end();
    // On failure QVERIFY returns from this function only. The test is then marked as failed, but
    // smallShow, which called it, goes on.
    QVERIFY(picture.save(path));
}

// Three slides of three effects; the third one's picture is missing; a text
// scrolls across them all.
DocumentInFolder smallShow(const QString& folder)
{
    DocumentInFolder show;
    show.workingDirectory = folder;
    show.webPlayer = true;
    AppletSettings& s = show.settings;
    s.width = QString::number(showWidth);
    s.height = QString::number(showHeight);
    s.slideCount = QString::number(showSlides);
    s.slideRate = QString::number(showSlideRate);
    s.pageTitle = QStringLiteral("Small show");
    s.message = QStringLiteral("Shared where no script runs");
    s.textSpeed = QStringLiteral("4");
    s.fontSize = QStringLiteral("18");
    s.fontColour = QStringLiteral("Yellow");
    const struct
    {
        const char* image;
        const char* effect;
        const char* colour;
    } slides[] = {{"one.png", "0", "3"}, {"two.png", "1", "5"}, {"gone.png", "4", "9"}};
    for (int i = 0; i < showSlides; ++i) {
        // The slides of a show count from 1 here, while the table above counts from 0, so
        // "one.png" goes to slide 1 and "gone.png" to slide 3.
        SlideRecord& slide = show.slides[i + 1];
        slide.backgroundImage = QString::fromLatin1(slides[i].image);
        slide.effect = QString::fromLatin1(slides[i].effect);
        slide.frameCount = QStringLiteral("10");
        slide.frameRate = QStringLiteral("60");
        slide.colour = QString::fromLatin1(slides[i].colour);
        slide.param(1) = QStringLiteral("20");
        slide.param(2) = QStringLiteral("10");
    }
    writePicture(folder + "/one.png", QColor(200, 60, 40));
    writePicture(folder + "/two.png", QColor(40, 120, 220));
    return show;
}

// The ffmpeg processes this test's process started that are still there.
QList<qint64> ffmpegChildren()
{
    // Walks the process list in /proc and keeps the entries whose name is ffmpeg and whose parent
    // is this process, so encoders of tests running beside don't count. A child that has ended but
    // has not been waited for still has its entry and is still listed.
    QList<qint64> children;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // /proc also holds directories that are not processes, and a process may end between the
        // listing and this open. In both cases the file can't be opened and the entry is passed
        // over.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...", the name in parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        // The last closing parenthesis is sought because a process name may itself contain
        // parentheses and spaces.
        const qsizetype close = line.lastIndexOf(')');
        // Skips the parenthesis and the space after it. From "12 (ffmpeg) S 7 ..." this leaves
        // "S", "7" and so on, so after[1] is the parent's number.
        const QList<QByteArray> after = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == "ffmpeg" && after.size() > 1 &&
            after[1] == self)
            children << pid.toLongLong();
    }
    return children;
}

// What ffprobe tells of a file's first video stream, with the duration of the whole file in
// seconds. The frame rate stays the fraction ffprobe writes, such as "30/1".
struct Probe
{
    QString codec;
    int width = 0;
    int height = 0;
    QString frameRate;
    double duration = 0;
};

Probe probe(const QString& file)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-select_streams", "v:0", "-show_entries",
                   "stream=codec_name,width,height,r_frame_rate:format=duration", "-of", "json",
                   file});
    // The result isn't looked at here: without output the JSON is empty, each lookup below falls
    // back to an empty string or 0, and the caller's comparison of the codec fails.
    ffprobe.waitForFinished(60'000);
    const QJsonObject json = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    const QJsonObject stream = json[u"streams"].toArray().at(0).toObject();
    // ffprobe writes width and height as JSON numbers but the duration as a string, so the
    // duration goes through toString() before it becomes a number.
    return {stream[u"codec_name"].toString(), stream[u"width"].toInt(), stream[u"height"].toInt(),
            stream[u"r_frame_rate"].toString(),
            json[u"format"].toObject()[u"duration"].toString().toDouble()};
}

// Frame number of a video, decoded by ffmpeg after seeking to its time.
QImage decodedVideoFrame(const QString& file, int frame, QSize size)
{
    QProcess ffmpeg;
    // A quarter frame early: the first frame at or after the time is frame.
    const double seconds = (frame - 0.25) / 30.0;
    // Given before -i, -ss seeks in the input, and ffmpeg drops the decoded frames before that
    // time. For frame 22 the time is 21.75 / 30 = 0.725 s, between frame 21 at 0.700 s and frame
    // 22 at 0.733 s. Frame 0 would give a negative time, hence the lower bound of 0.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-ss", QString::number(std::max(0.0, seconds), 'f', 4), "-i", file,
                  "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgba", "-"});
    ffmpeg.waitForFinished(60'000);
    const QByteArray pixels = ffmpeg.readAllStandardOutput();
    // Raw output has no header, so its length is the only sign of a failed decode or a wrong size.
    // A frame of 162x122 must be 162 * 122 * 4 = 79056 bytes; otherwise the null image makes the
    // caller's check fail.
    if (pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    // This QImage only refers to the bytes of pixels, which go away on return, so copy() gives the
    // result memory of its own.
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                  QImage::Format_RGBA8888)
        .copy();
}

// Frame number of an animated WebP picture, decoded by Qt's reader.
QImage decodedPictureFrame(const QString& file, int frame)
{
    QImageReader reader(file, "webp");
    // If the reader can't jump, the frames before the wanted one are read and dropped in order:
    // for frame 7 that is frames 0 to 6, and the read below then gives frame 7.
    if (!reader.jumpToImage(frame)) {
        for (int i = 0; i < frame; ++i)
            reader.read();
    }
    return reader.read();
}

// The mean difference of the red, green and blue of the applet's pixels,
// 0 to 255.
double meanDifference(const QImage& decoded, const QImage& drawn)
{
    // One format for both gives the bytes the order red, green, blue, alpha whatever the images
    // came in, so the loop can leave out alpha as each fourth byte.
    const QImage a = decoded.convertToFormat(QImage::Format_RGBA8888);
    const QImage b = drawn.convertToFormat(QImage::Format_RGBA8888);
    double sum = 0;
    // The loops run over the drawn image's size. A decoded MP4 frame is 162x122 against 161x121
    // drawn, so the column and row of padding are left out. The decoded image must be at least as
    // large as the drawn one.
    for (int y = 0; y < b.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < b.width() * 4; ++x)
            if (x % 4 != 3)
                sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (double(b.width()) * b.height() * 3);
}

// The checksums of every decoded frame.
QByteArray decodedFrameSums(const QString& file)
{
    QProcess ffmpeg;
    // The framemd5 format writes a line for each decoded frame with its timing and checksum. Two
    // files thus compare equal by their pictures and times, whatever differs in the bytes around
    // them.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-f", "framemd5", "-"});
    ffmpeg.waitForFinished(60'000);
    return ffmpeg.readAllStandardOutput();
}

} // namespace

// Most tests call startWithShow, which writes the small show into a fresh folder and opens it in
// the program, then export through the menu action or a separate quarnel process and look at the
// files and messages left behind. QTest calls cleanup after each test and each data row, also
// after a failed one.
class ExportTest : public ProgramTest
{
    Q_OBJECT

private:
    QString m_path;
    PreviewModule m_module{QStringLiteral(QUARNEL_PREVIEW_MODULE)};
    // Made from m_module, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    FrameSourceMaker m_frames = engineFrameSources(m_module);

    static Folders foldersOf(const QString& workingDirectory)
    {
        Folders folders;
        folders.workingDirectory = workingDirectory;
        folders.installedDataDirectory = QStringLiteral(QUARNEL_WEB_DIR);
        return folders;
    }

    // The frames of the page's show, drawn by the player in the engine.
    QList<QImage> playerFrames(const QString& page, const QList<int>& frames)
    {
        // Reads the page back from disk and asks a frame source of its own for the given frames,
        // so the export is measured against a separate drawing of the same page. On a failure the
        // list stays empty, and the caller notices by its size.
        const AppletDocument document = readPageFile(page);
        std::unique_ptr<FrameSource> source =
            m_frames(document, foldersOf(QFileInfo(page).absolutePath()), optionsOf(document));
        QList<QImage> drawn;
        // One loop serves both waits, first for the source to be ready and then for the frames. A
        // failure ends either wait too, so the test doesn't hang.
        QEventLoop loop;
        connect(source.get(), &FrameSource::framesDrawn, &loop, [&](const QList<QImage>& each) {
            drawn = each;
            loop.quit();
        });
        connect(source.get(), &FrameSource::failed, &loop, [&](const QString& why) {
            qWarning("%s", qPrintable(why));
            loop.quit();
        });
        // A source that is ready already may not signal it again, so the loop is entered only when
        // there is something to wait for.
        if (!source->isReady()) {
            connect(source.get(), &FrameSource::ready, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QList<qint64> times;
        // Frame numbers become milliseconds, rounded down: at 30 frames a second frame 22 is 22 *
        // 1000 / 30 = 733.
        for (int frame : frames)
            times << qint64(frame) * 1000 / ShowExport::framesPerSecond;
        source->requestFrames(times);
        loop.exec();
        return drawn;
    }

    // Writes the page before the program starts in its folder, and sets the frame maker and the
    // web directory before the page is opened. Returns the path of the page for playerFrames and
    // the command line.
    QString startWithShow()
    {
        makeDirectory();
        const QString page = writePage(smallShow(dir->path()), true);
        startIn(dir->path());
        program->services.showFrames = m_frames;
        folders().installedDataDirectory = QStringLiteral(QUARNEL_WEB_DIR);
        acceptChooserDirectory();
        main().openPage(page);
        return page;
    }

    // Looked up anew at each call, since the dialog comes and goes with an export; null when there
    // is none.
    QProgressDialog* progress() { return main().findChild<QProgressDialog*>("ExportProgress"); }

    void exportTo(const QString& file)
    {
        // The answer must be in place before the action is triggered, because the save dialog
        // takes it during the trigger. The export itself may still be running when this returns.
        program->dialogs.fileAnswers = {file};
        QAction* exportShow = control<QAction>(&main(), "ExportShow");
        QCOMPARE(exportShow->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        exportShow->trigger();
    }

    bool exportRunning()
    {
        QProgressDialog* dialog = progress();
        return dialog && dialog->isVisible();
    }

    // Runs the event loop between its checks, which lets the export go on in this process. It also
    // ends when the export has failed, so callers must look at shown() or the files afterwards.
    void waitForExport() { QTRY_VERIFY_WITH_TIMEOUT(!exportRunning(), exportTimeout); }

private Q_SLOTS:
    void initTestCase()
    {
        m_path = qEnvironmentVariable("PATH");
        // When initTestCase fails, QTest runs none of the tests, so a missing engine is reported
        // once with its reason.
        QVERIFY2(m_module.offscreenEngine(), qPrintable(m_module.whyNotOffscreen()));
    }

    void cleanup()
    {
        // Undoes the PATH that the "missing encoder" row of failuresLeaveNothing sets for the
        // whole process; without this the later tests would find no ffmpeg.
        qputenv("PATH", m_path.toLocal8Bit());
        stop();
    }

    void exportsEachType_data()
    {
        // size is that of the file, not of the show: 161x121 rounded up to even numbers for MP4
        // and kept as it is for the others. tolerance is a mean difference per colour byte, on the
        // scale of 0 to 255 that meanDifference returns.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("tolerance");
        // Tolerances measured on these frames, with room for other builds of
        // the codecs: H.264 at quality 20, VP9 at 32, WebP at 80.
        QTest::newRow("MP4") << "Small show.mp4"
                             << "h264" << QSize(162, 122) << 8.0;
        QTest::newRow("WebM") << "Small show.webm"
                              << "vp9" << QSize(161, 121) << 10.0;
        QTest::newRow("WebP") << "Small show.webp"
                              << "webp" << QSize(161, 121) << 8.0;
    }

    void exportsEachType()
    {
        QFETCH(QString, name);
        QFETCH(QString, codec);
        QFETCH(QSize, size);
        QFETCH(double, tolerance);
        const QString page = startWithShow();
        const QString file = dir->file(name);
        exportTo(file);
        // The dialog offers the page's name with .mp4 in each row, also where the answer given is
        // a .webm or .webp file.
        QCOMPARE(program->dialogs.fileDialogsShown.constLast().lastFile,
                 dir->file("Small show.mp4"));
        QVERIFY(program->dialogs.fileDialogsShown.constLast().askBeforeReplacing);
        QVERIFY(exportRunning());
        waitForExport();
        QCOMPARE(shown(), QStringList{"save dialog"});
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(ffmpegChildren(), {});

        const Probe read = probe(file);
        QCOMPARE(read.codec, codec);
        const bool picture = codec == QLatin1String("webp");
        if (picture) {
            // ffprobe here reads no animated WebP: Qt's reader tells the rest.
            QImageReader reader(file, "webp");
            QCOMPARE(reader.size(), size);
            QCOMPARE(reader.imageCount(), showFrames);
            QVERIFY(reader.supportsAnimation());
            // Qt's reader gives -1 for an animation that repeats for ever.
            QCOMPARE(reader.loopCount(), -1);
            int total = 0;
            for (int i = 0; i < showFrames; ++i) {
                reader.read();
                // After a read this is the time the frame just read stays on screen. WebP keeps
                // whole milliseconds: 90 frames of 33 ms would come to 2970, 30 short of 3000, so
                // the total may be off by one frame, 34 ms.
                total += reader.nextImageDelay();
            }
            QVERIFY2(std::abs(total - showSlides * showSlideRate) <= 34,
                     qPrintable(QString::number(total)));
        } else {
            QCOMPARE(QSize(read.width, read.height), size);
            QCOMPARE(read.frameRate, QStringLiteral("30/1"));
            QVERIFY2(std::abs(read.duration - showSlides * showSlideRate / 1000.0) <= 1 / 30.0,
                     qPrintable(QString::number(read.duration)));
        }

        // During each effect, after each, and the text moving on.
        const QList<int> times = {1, 7, 22, 37, 44, 61, 68, 89};
        const QList<QImage> drawn = playerFrames(page, times);
        QCOMPARE(drawn.size(), times.size());
        for (int i = 0; i < times.size(); ++i) {
            const QImage decoded = picture ? decodedPictureFrame(file, times[i])
                                           : decodedVideoFrame(file, times[i], size);
            QVERIFY(!decoded.isNull());
            const double difference = meanDifference(decoded, drawn[i]);
            // Far from another time's picture, near its own time's.
            const double other = meanDifference(decoded, drawn[(i + 3) % times.size()]);
            // A step of three in the list lands on another slide each time: frame 1 is set against
            // 37, 44 against 89, and 89 wraps round to 22. The two differences are logged so that
            // the tolerances can be measured again.
            qInfo("frame %d: %.2f, against frame %d: %.2f", times[i], difference,
                  times[(i + 3) % times.size()], other);
            QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
            QVERIFY(other > 2 * difference);
        }
    }

    void failuresLeaveNothing_data()
    {
        // An empty message stands for a row in which the user ends the export, where no error may
        // be shown. The others are the end of the expected error, without its full stop.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancel halfway") << "cancel"
                                        << "";
        QTest::newRow("editor closed") << "close"
                                       << "";
        QTest::newRow("full disk") << "full"
                                   << "Disk full";
        QTest::newRow("read-only folder") << "read-only"
                                          << "File access denied";
        QTest::newRow("folder that is a file") << "file"
                                               << "Invalid filename";
        QTest::newRow("missing encoder")
            << "encoder"
            << "The encoder ffmpeg is missing: install FFmpeg (the package ffmpeg)";
    }

    void failuresLeaveNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        startWithShow();
        const QString folder = dir->file("out");
        QVERIFY(QDir(dir->path()).mkdir("out"));
        std::unique_ptr<TinyFilesystem> disk;
        if (failure == QLatin1String("full") || failure == QLatin1String("read-only")) {
            disk = std::make_unique<TinyFilesystem>(folder, 16);
            if (!disk->mounted())
                QSKIP("no private mount namespace here");
            // Full to the last block: the encoder's first bytes find no room.
            writeBytes(folder + "/filler", QByteArray(16 * 1024, 'x'));
            if (failure == QLatin1String("read-only"))
                disk->makeReadOnly();
        }
        QString file = folder + "/show.mp4";
        if (failure == QLatin1String("file")) {
            writeBytes(folder + "/plain", "x");
            file = folder + "/plain/show.mp4";
        }
        // The encoder is looked up through PATH, and the test's folder holds no ffmpeg.
        if (failure == QLatin1String("encoder"))
            qputenv("PATH", QFile::encodeName(dir->path()));
        // Taken after the row's own files are in place, so "filler" or "plain" belongs to the
        // expected state. Hidden entries are listed too, or a temporary file with a leading dot
        // would go unnoticed.
        const QStringList before =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        exportTo(file);
        if (failure == QLatin1String("cancel") || failure == QLatin1String("close")) {
            // Waits for frame 45 of 90, so that the encoder is at work and has output to clear
            // away when the export is stopped.
            QTRY_VERIFY_WITH_TIMEOUT(progress() && progress()->value() >= showFrames / 2,
                                     exportTimeout);
            // Shows that ffmpegChildren does find a running encoder, which gives the empty list
            // expected further down its meaning.
            QVERIFY(!ffmpegChildren().isEmpty());
            // The editor takes input meanwhile.
            QVERIFY(main().isEnabled());
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            // The folder was empty in these two rows, so the one entry is the unfinished output of
            // the export.
            QCOMPARE(QDir(folder)
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                         .size(),
                     1);
            if (failure == QLatin1String("cancel"))
                click(progress()->findChild<QPushButton*>());
            else
                program.reset();
        } else {
            waitForExport();
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        QCOMPARE(ffmpegChildren(), {});
        // The "close" row has destroyed the program, so there is no window left for the checks
        // below.
        if (!program)
            return;
        QVERIFY(!exportRunning());
        QStringList expected{"save dialog"};
        if (!message.isEmpty())
            expected << "error: The show could not be exported to " + file + ": " + message + ".";
        QCOMPARE(shown(), expected);
    }

    // The frames reach the video encoders as planes of YUV 4:2:0 that are
    // ffmpeg's own conversion of their RGB, to the byte, where each block of
    // 2x2 pixels is of one colour; an odd size has its chroma rounded up.
    void framesReachEncodersAsFfmpegConvertsThem()
    {
        const QList<QColor> colours = {Qt::white,    Qt::black, Qt::red,
                                       Qt::green,    Qt::blue,  QColor(200, 120, 30),
                                       Qt::darkCyan, Qt::gray};
        QImage frame(8, 4, QImage::Format_RGB32);
        // Lays the eight colours out as four blocks across and two down. Block 5, the orange,
        // starts at x = 5 % 4 * 2 = 2 and y = 5 / 4 * 2 = 2.
        for (int block = 0; block < colours.size(); ++block)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    frame.setPixelColor(block % 4 * 2 + x, block / 4 * 2 + y, colours[block]);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", "8x4",
                      "-i", "-", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
        // For WebP encoderInput gives plain RGB, which serves here as ffmpeg's source. It must be
        // three bytes a pixel without padding between the rows, 8 * 4 * 3 = 96 bytes, to match the
        // rgb24 and 8x4 declared above.
        ffmpeg.write(encoderInput(frame, VideoType::WebP));
        // ffmpeg reads until its input ends, so without this it would keep waiting for more
        // frames.
        ffmpeg.closeWriteChannel();
        QVERIFY(ffmpeg.waitForFinished(60'000));
        const QByteArray converted = ffmpeg.readAllStandardOutput();
        // 32 bytes of luma and two chroma planes of 4x2, 8 bytes each: 48 in all.
        QCOMPARE(converted.size(), 8 * 4 * 3 / 2);
        QCOMPARE(encoderInput(frame, VideoType::Mp4), converted);
        QCOMPARE(encoderInput(frame, VideoType::WebM), converted);

        const QByteArray odd = encoderInput(frame.copy(0, 0, 7, 3), VideoType::Mp4);
        // 21 bytes of luma and two chroma planes of 4x2, as 7 rounds up to 4 blocks and 3 to 2: 37
        // in all. The first seven bytes are the top row of luma, the same as in the even frame.
        QCOMPARE(odd.size(), 7 * 3 + 2 * (4 * 2));
        QCOMPARE(odd.left(7), converted.left(7));
    }

    // The engine's module missing, the command says so and makes nothing.
    void missingEngineIsNamed()
    {
        startWithShow();
        PreviewModule missing(dir->file("no module.so"));
        // Replaces the working frame maker that startWithShow has set, and must do so before the
        // export starts.
        program->services.showFrames = engineFrameSources(missing);
        const QStringList before = fileNames(dir->path());
        exportTo(dir->file("show.mp4"));
        QCOMPARE(shown(), QStringList({"save dialog",
                                       "error: The web engine that draws the show cannot start: "
                                       "The preview's module is not installed."}));
        QVERIFY(!exportRunning());
        QCOMPARE(fileNames(dir->path()), before);
    }

    void commandLineGivesTheMenuFrames()
    {
        const QString page = startWithShow();
        // Replaced, as the save dialog asked.
        writeBytes(dir->file("menu.mp4"), "earlier");
        exportTo(dir->file("menu.mp4"));
        waitForExport();
        QProcess quarnel;
        quarnel.start(QStringLiteral(QUARNEL_PROGRAM),
                      {"--export", dir->file("command line.mp4"), page});
        QVERIFY(quarnel.waitForFinished(exportTimeout));
        const QByteArray errors = quarnel.readAllStandardError();
        QVERIFY2(quarnel.exitCode() == 0, errors.constData());
        QVERIFY(errors.contains("quarnel: frame 90 of 90\n"));
        // Compares what the two files decode to, so a single differing pixel or frame time fails
        // while the containers may differ.
        QCOMPARE(decodedFrameSums(dir->file("command line.mp4")),
                 decodedFrameSums(dir->file("menu.mp4")));
    }

    void commandLineFailures_data()
    {
        // file and page are relative to the test's folder, in which quarnel is started. In the
        // third row one.png is a picture of the show, so it can't serve as a folder.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("withEncoder");
        QTest::addColumn<QString>("line");
        QTest::newRow("no page") << "show.mp4"
                                 << "gone.htm" << true << "quarnel: 'gone.htm': File not found.";
        QTest::newRow("no such type")
            << "show.gif"
            << "Small show.htm" << true
            << "quarnel: show.gif: give the file the extension .mp4, .webm or .webp.";
        QTest::newRow("folder that is a file")
            << "one.png/show.mp4"
            << "Small show.htm" << true
            << "quarnel: The show could not be exported to one.png/show.mp4: Invalid filename.";
        QTest::newRow("missing encoder")
            << "show.webm"
            << "Small show.htm" << false
            << "quarnel: The show could not be exported to show.webm: The encoder ffmpeg is "
               "missing: install FFmpeg (the package ffmpeg).";
    }

    void commandLineFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, page);
        QFETCH(bool, withEncoder);
        QFETCH(QString, line);
        startWithShow();
        const QStringList before = fileNames(dir->path());
        QProcess quarnel;
        quarnel.setWorkingDirectory(dir->path());
        // A copy for the child only: this process keeps its own PATH, so cleanup has nothing to
        // undo here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!withEncoder)
            environment.insert("PATH", dir->path());
        quarnel.setProcessEnvironment(environment);
        quarnel.start(QStringLiteral(QUARNEL_PROGRAM), {"--export", file, page});
        QVERIFY(quarnel.waitForFinished(exportTimeout));
        // Checked before the exit code, which has no meaning when the process has crashed.
        QCOMPARE(quarnel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quarnel.exitCode(), 1);
        const QStringList lines =
            QString::fromUtf8(quarnel.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        // The engine and its libraries may write to standard error as well, so only lines with the
        // program's own prefix count, and there must be exactly one.
        QStringList ours;
        for (const QString& l : lines)
            if (l.startsWith("quarnel: "))
                ours << l;
        QCOMPARE(ours, QStringList{line});
        QCOMPARE(fileNames(dir->path()), before);
    }
};

int main(int argc, char* argv[])
{
    // The full and read-only disks are mounted in a namespace of this
    // process's own, which only a process of one thread can make: before
    // the engine's threads start.
    {
        QTemporaryDir mountPoint;
        // The disk goes away before its mount point at the end of this block, as locals are
        // destroyed in reverse order.
        const TinyFilesystem earlyDisk(mountPoint.path(), 4);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine reads these two when it starts, so they must be set before then. The quarnel
    // processes that the tests start inherit them.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Gives the run an empty settings folder, so the user's own settings neither affect the tests
    // nor get changed. Declared before the application, it outlives it.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Qt heeds this attribute only when it is set before the application object is made.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // Tests close the main window and go on, and closing the last window would otherwise quit the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    // Declared after the application, so the test object and the engine module it holds are
    // destroyed first.
    ExportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_export.moc"
