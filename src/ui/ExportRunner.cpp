// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExportRunner.h"

#include "page/PageReader.h"
#include "page/ShowExport.h"
#include "system/Failure.h"

#include "BuildSettings.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void tell(const QString& line)
{
    std::fprintf(stderr, "quarnel: %s\n", qPrintable(line));
}

// One line a second of the show, and the last frame's.
void tellProgress(int framesDone, int frameCount)
{
    if (framesDone % ShowExport::framesPerSecond == 0 || framesDone == frameCount)
        tell(QStringLiteral("frame %1 of %2").arg(framesDone).arg(frameCount));
}

int runExport(const QString& file, const QString& page, const FrameSourceMaker& makeFrames)
{
    const std::optional<VideoType> type = videoTypeOfFile(file);
    if (!type)
        throw Failure(
            QStringLiteral("%1: give the file the extension .mp4, .webm or .webp").arg(file));
    const AppletDocument document = readPageFile(page);
    if (!makeFrames)
        throw Failure(QStringLiteral("This Quarnel was built without the web engine that "
                                     "draws the show"));
    PageOptions options;
    options.alignmentSelected = !document.settings.alignment.isEmpty();
    options.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    std::vector<std::unique_ptr<FrameSource>> frames;
    std::vector<FrameSource*> sources;
    for (int i = 0; i < ShowExport::sourcesWanted(); ++i)
        sources.push_back(
            frames.emplace_back(makeFrames(document, QFileInfo(page).absolutePath(), options))
                .get());
    VideoSettings settings;
    settings.target = file;
    settings.type = *type;
    ShowExport showExport(sources, settings);
    QEventLoop loop;
    QString failure;
    QObject::connect(&showExport, &ShowExport::progressed, &tellProgress);
    QObject::connect(&showExport, &ShowExport::finished, &loop,
                     [&loop] { loop.exit(EXIT_SUCCESS); });
    QObject::connect(&showExport, &ShowExport::failed, &loop, [&](const QString& message) {
        failure = message;
        loop.exit(EXIT_FAILURE);
    });
    // Started inside the loop, which a failure at once then ends.
    QTimer::singleShot(0, &showExport, &ShowExport::start);
    const int status = loop.exec();
    if (status != EXIT_SUCCESS)
        throw Failure(failure);
    return status;
}

} // namespace

int exportPageShow(const QString& file, const QString& page, const FrameSourceMaker& makeFrames)
{
    try {
        return runExport(file, page, makeFrames);
    } catch (const Failure& failure) {
        tell(failure.message() + '.');
    }
    return EXIT_FAILURE;
}
