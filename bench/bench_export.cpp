// SPDX-License-Identifier: GPL-3.0-or-later
// The whole export of a 640x480 show of 12 slides of 3 s to MP4, from the
// page's load in the engine to the file in place, against ffmpeg encoding
// the same raw frames read from a file with the same settings, and against
// the show's own duration.
#include "bench/Ratios.h"

#include "page/PageGenerator.h"
#include "page/ShowExport.h"
#include "ui/EngineFrames.h"
#include "ui/PreviewModule.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Three benchmarks are compared, two of which work on one Bench that main builds before any of
// them runs. Building it writes the slides' pictures and draws the show once into a raw file. From
// then on the export draws and encodes everything anew at each iteration, while the encoding alone
// only hands the raw file to ffmpeg.
constexpr int slides = 12;
constexpr int slideRate = 3000;

// The slides name their pictures without a path, so the show has to be used with folder as its
// working directory.
AppletDocument benchShow(const QString& folder)
{
    AppletDocument show;
    show.webPlayer = true;
    AppletSettings& s = show.settings;
    s.width = QStringLiteral("640");
    s.height = QStringLiteral("480");
    s.slideCount = QString::number(slides);
    s.slideRate = QString::number(slideRate);
    s.pageTitle = QStringLiteral("Bench show");
    s.message = QStringLiteral("A text that scrolls across the whole show");
    s.textSpeed = QStringLiteral("3");
    for (int i = 1; i <= slides; ++i) {
        const QString image = QStringLiteral("slide%1.png").arg(i);
        QImage picture(800, 600, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 800, 600);
        // Hues are 30 degrees apart: slide 1 has 30, slide 11 has 330 and slide 12 wraps round to
        // 0, so no two of the twelve share one.
        gradient.setColorAt(0, QColor::fromHsv(i * 30 % 360, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv(i * 30 % 360, 255, 60));
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(QPen(Qt::white, 12));
        painter.drawEllipse(150, 100, 500, 400);
        painter.end();
        picture.save(folder + '/' + image);
        SlideRecord& slide = show.slides[i];
        slide.backgroundImage = image;
        // Twelve slides give the effects 0 to 11; the remainder would matter only from the
        // twentieth slide on.
        slide.effect = QString::number((i - 1) % 19);
        slide.frameCount = QStringLiteral("10");
        slide.frameRate = QStringLiteral("100");
        slide.colour = QString::number(i % 16);
        slide.param(1) = QStringLiteral("20");
        slide.param(2) = QStringLiteral("10");
        slide.param(3) = QStringLiteral("5");
    }
    return show;
}

// Members are destroyed in reverse order: makeFrames goes before the module it was made from, and
// the folder holding the files goes last.
struct Bench
{
    QTemporaryDir folder;
    PreviewModule module{QStringLiteral(QUARNEL_PREVIEW_MODULE)};
    FrameSourceMaker makeFrames;
    AppletDocument show;
    PageOptions options{false, QString::fromUtf8(BuildSettings::homePageAddress)};
    Folders folders;
    QString rawFrames;
    QSize size;

    Bench()
    {
        makeFrames = engineFrameSources(module);
        show = benchShow(folder.path());
        folders.workingDirectory = folder.path();
        folders.installedDataDirectory = QStringLiteral(QUARNEL_WEB_DIR);
        rawFrames = folder.filePath(QStringLiteral("frames.rgb"));
        // Comes last because it draws with makeFrames, show and folders, and writes to the path in
        // rawFrames.
        writeRawFrames();
    }

    std::vector<std::unique_ptr<FrameSource>> sources(int count)
    {
        std::vector<std::unique_ptr<FrameSource>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(makeFrames(show, folders, options));
        return made;
    }

    // The show's frames, drawn once, as the encoder's input alone.
    void writeRawFrames()
    {
        // Moved out of the temporary vector, which would otherwise destroy the source at the end
        // of this statement.
        std::unique_ptr<FrameSource> source = std::move(sources(1).front());
        QFile raw(rawFrames);
        raw.open(QIODevice::WriteOnly);
        QEventLoop loop;
        QObject::connect(source.get(), &FrameSource::ready, &loop, &QEventLoop::quit);
        QObject::connect(source.get(), &FrameSource::framesDrawn, &loop,
                         [&](const QList<QImage>& frames) {
                             for (const QImage& frame : frames)
                                 raw.write(encoderInput(frame, VideoType::Mp4));
                             loop.quit();
                         });
        // A source that is already ready would not wake the loop, so the wait is skipped for it.
        if (!source->isReady())
            loop.exec();
        // Kept for encodeAlone, since the raw file holds nothing but frame data and ffmpeg has to
        // be told the size.
        size = source->timing().size;
        const int frames = frameCountOf(source->timing().durationMs(), ShowExport::framesPerSecond);
        for (int i = 0; i < frames; ++i) {
            // The frame's time in milliseconds, rounded down. Multiplying before dividing keeps
            // the error from adding up: at 30 frames a second, frames 1, 2 and 3 would fall at 33,
            // 66 and 100.
            source->requestFrames({qint64(i) * 1000 / ShowExport::framesPerSecond});
            // Waiting for each frame before requesting the next keeps the file in show order.
            loop.exec();
        }
    }

    void exportShow()
    {
        // Made inside the timed call, so that loading the page counts as part of the export.
        std::vector<std::unique_ptr<FrameSource>> made = sources(ShowExport::sourcesWanted());
        // Plain pointers for the export; made keeps the ownership and, being declared earlier,
        // outlives showExport.
        std::vector<FrameSource*> drawing;
        for (const auto& source : made)
            drawing.push_back(source.get());
        VideoSettings settings;
        settings.target = folder.filePath(QStringLiteral("show.mp4"));
        ShowExport showExport(drawing, settings);
        QEventLoop loop;
        // Success and failure both have to end the loop, or the benchmark would wait forever.
        QObject::connect(&showExport, &ShowExport::finished, &loop, &QEventLoop::quit);
        QObject::connect(&showExport, &ShowExport::failed, &loop, [&](const QString& message) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            loop.quit();
        });
        showExport.start();
        loop.exec();
    }

    void encodeAlone()
    {
        VideoSettings settings;
        settings.frameSize = size;
        QStringList arguments =
            encoderArguments(settings, folder.filePath(QStringLiteral("alone.mp4")));
        // The encoder's arguments read standard input; putting the file's path in that place makes
        // ffmpeg read the frames by itself. This needs "pipe:0" to be an argument of its own.
        arguments[arguments.indexOf(QStringLiteral("pipe:0"))] = rawFrames;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
        // -1 lifts the default limit of 30 seconds, which could cut a long encoding short.
        ffmpeg.waitForFinished(-1);
    }
};

// The benchmark functions receive only their state, so they reach the shared Bench through this
// pointer, which main sets before running them.
Bench* bench = nullptr;

void wholeExport(benchmark::State& state)
{
    for (auto _ : state)
        bench->exportShow();
}

void encodingAlone(benchmark::State& state)
{
    for (auto _ : state)
        bench->encodeAlone();
}

// The show's own duration, as the anchor of the speed: sleeping it would
// take too long, so it is reported as a manual time.
void showDuration(benchmark::State& state)
{
    // The library expects seconds: 12 * 3000 / 1000.0 gives 36.
    for (auto _ : state)
        state.SetIterationTime(slides * slideRate / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    // The engine reads these variables as it starts, so they are set before anything can load it.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt honours this attribute only if it is set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // Built after the application, whose event loop its drawing needs, and destroyed before it.
    Bench made;
    bench = &made;
    const auto few = [](benchmark::internal::Benchmark* b) {
        // A fixed single iteration keeps the library from adding more to fill a minimum time; the
        // median is taken over the seven repetitions. The unit is the same for all three, as the
        // ratios divide times expressed in it.
        return b->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
    };
    // Wall-clock time, because the work done in other processes, such as ffmpeg, would not show in
    // this thread's processor time.
    few(benchmark::RegisterBenchmark("export", wholeExport))->UseRealTime();
    few(benchmark::RegisterBenchmark("encoding alone", encodingAlone))->UseRealTime();
    few(benchmark::RegisterBenchmark("show duration", showDuration))->UseManualTime();
    // The last two strings of each entry must match the registered names exactly: a name without a
    // median prints no ratio.
    return runWithRatios(argc, argv,
                         {{"export / encoding the same frames alone", "export", "encoding alone"},
                          {"export / show duration", "export", "show duration"}});
}
