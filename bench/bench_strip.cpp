// SPDX-License-Identifier: GPL-3.0-or-later
// The strip of slides filling with 254 thumbnails, each of its own
// 2000 × 1500 JPEG, from setting the count to the strip showing them all,
// against decoding the same images scaled with QImageReader alone on the
// same thread pool; the same fill with the folder and its images watched
// against it unwatched; and the longest time the user-interface thread is busy
// in one go while the strip fills.
#include "bench/Ratios.h"

#include "project/SlideOperations.h"
#include "tests/support/PageDoubles.h"
#include "widgets/SlideStrip.h"
#include "widgets/ThumbnailCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

constexpr int slides = MaximumSlideCount;

// Times every event the user-interface thread handles, outermost only,
// while recording.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    // Handling one event often sends others. Those arrive here with depth above zero and pass
    // through untimed, since the outer event's time already contains them: an 8 ms event with a 3
    // ms one inside counts as one stretch of 8 ms.
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!recording || depth > 0)
            return QApplication::notify(receiver, event);
        ++depth;
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        longest = std::max(longest, timer.nsecsElapsed());
        --depth;
        return handled;
    }

    bool recording = false;
    // In nanoseconds. fillStrip resets it before each fill and also enters its own direct call to
    // refresh().
    qint64 longest = 0;

private:
    int depth = 0;
};

// Writing the photos, filling the project and decoding alone all take their file names from here,
// so that they mean the same files.
QString imageName(int number)
{
    return QStringLiteral("slide%1.jpg").arg(number);
}

// A photograph-like picture of its own for each slide: a gradient with
// shapes, so that every file has to be decoded for itself.
void writePhoto(const QString& path, int number)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 2000, 1500);
    // 7 and 360 have no common factor, so the first hue differs for each of the 254 slides: slide
    // 1 has 7, slide 52 has 364 % 360 = 4. The second hue lies 120 degrees further round.
    sky.setColorAt(0, QColor::fromHsv(number * 7 % 360, 160, 230));
    sky.setColorAt(1, QColor::fromHsv((number * 7 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    for (int k = 0; k < 40; ++k) {
        painter.setBrush(QColor::fromHsv((number * 13 + k * 37) % 360, 180, 200, 160));
        painter.drawEllipse(QPoint((k * 211 + number * 17) % 2000, (k * 137 + number * 29) % 1500),
                            60 + k * 5, 40 + k * 3);
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    image.save(path, "jpg", 85);
}

void writePhotos(const QString& directory)
{
    QList<int> numbers;
    for (int n = 1; n <= slides; ++n)
        numbers << n;
    // Returns only once every file is written, so the lambda may refer to the local directory, and
    // the benchmarks find their images complete.
    QtConcurrent::blockingMap(numbers,
                              [&](int n) { writePhoto(directory + "/" + imageName(n), n); });
}

DocumentInFolder projectIn(const QString& directory)
{
    DocumentInFolder project;
    initialiseSlides(project.slides);
    project.workingDirectory = directory;
    for (int n = 1; n <= slides; ++n) {
        project.slides[n].backgroundImage = imageName(n);
        // Cycles through 1 to 16: slide 1 gets 2, slide 15 gets 16 and slide 16 gets 1.
        project.slides[n].colour = QString::number(n % 16 + 1);
    }
    return project;
}

QImage decodeScaled(const QString& path, QSize box)
{
    QImageReader reader(path);
    // The size comes from the header, without decoding the pixels, and the scaled size must be set
    // before read() so that the JPEG decoder can work at a reduced scale. A box of 100 × 100 would
    // turn 2000 × 1500 into 100 × 75.
    reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

// The longest stretch of each fill, in milliseconds.
std::vector<double> stretches;

// Watched, the cache also watches the folder and each of its images, as
// the main window's does.
void fillStrip(benchmark::State& state, TimedApplication& app, const QString& directory,
               bool watched)
{
    DocumentInFolder project = projectIn(directory);
    for (auto _ : state) {
        state.PauseTiming();
        project.settings.slideCount = QStringLiteral("1");
        ThumbnailCache cache(QThreadPool::globalInstance());
        if (watched)
            cache.watchFolder(project.workingDirectory);
        Folders folders;
        folders.workingDirectory = project.workingDirectory;
        SlideStripModel model(project, folders, cache);
        SlideStrip strip;
        strip.setModel(&model);
        // Wide enough to show every slide at once.
        strip.resize((SlideStripModel::ThumbnailSize.width() + 24) * slides,
                     strip.sizeHint().height());
        strip.show();
        QCoreApplication::processEvents();
        QSet<QString> ready;
        QObject::connect(&cache, &ThumbnailCache::thumbnailReady,
                         [&](const QString& path) { ready.insert(path); });
        app.longest = 0;
        app.recording = true;
        state.ResumeTiming();

        QElapsedTimer refresh;
        refresh.start();
        project.settings.slideCount = QString::number(slides);
        model.refresh();
        app.longest = std::max(app.longest, refresh.nsecsElapsed());
        while (ready.size() < slides)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();

        state.PauseTiming();
        app.recording = false;
        if (!watched)
            stretches.push_back(double(app.longest) / 1e6);
        state.ResumeTiming();
    }
}

void decodeAlone(benchmark::State& state, const QString& directory)
{
    for (auto _ : state) {
        // All decodes are queued before the first is waited for, so the pool works on them in
        // parallel; result() then blocks until its own image is done.
        QList<QFuture<QImage>> decodes;
        for (int n = 1; n <= slides; ++n)
            decodes << QtConcurrent::run(QThreadPool::globalInstance(), decodeScaled,
                                         directory + "/" + imageName(n),
                                         SlideStripModel::ThumbnailSize);
        for (QFuture<QImage>& decode : decodes)
            benchmark::DoNotOptimize(decode.result());
    }
}

// Takes a copy, because sorting reorders it. An even count gives the upper middle value, and no
// values give 0, as when the command line filters out the strip benchmark.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    writePhotos(dir.path());
    const QString directory = dir.path();

    // A fill is one iteration: more repetitions than usual steady the medians.
    repeated(benchmark::RegisterBenchmark("strip", [&](benchmark::State& state) {
        fillStrip(state, app, directory, false);
    }))->Repetitions(15);
    repeated(benchmark::RegisterBenchmark("watched strip", [&](benchmark::State& state) {
        fillStrip(state, app, directory, true);
    }))->Repetitions(15);
    repeated(benchmark::RegisterBenchmark("scaled decode", [&](benchmark::State& state) {
        decodeAlone(state, directory);
    }))->Repetitions(15);

    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    runWithRatios(count, args.data(),
                  {{"strip / scaled decode, 254 JPEGs", "strip", "scaled decode"},
                   {"watched strip / strip, 254 JPEGs", "watched strip", "strip"}});
    std::printf("%-48s %6.2f\n", "longest UI-thread stretch while filling (ms)", median(stretches));
    return 0;
}
