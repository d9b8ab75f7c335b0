// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a project described in JSON with the editor's offscreen show, in the
// real preview module, for the preview's pixel tests. Usage:
//   preview_frames MODULE DESCRIPTION.json OUTPUT_FOLDER MS...
// The description is write_page's; each time gives OUTPUT_FOLDER/MS.png,
// the canvas read back through the preview's own origin.

#include "web/ProjectDescription.h"

#include "support/TempDir.h"
#include "ui/PreviewModule.h"
#include "widgets/PreviewEngine.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>

#include <cstdio>

namespace {

// The working directory goes in twice, within the document and in the folders, and both come from
// the same description so that they agree. The script argument becomes the program directory.
PreviewProject previewOf(const QJsonObject& description, const QString& script)
{
    const DocumentInFolder described = projectOf(description);
    PreviewProject project;
    project.document = described;
    project.folders.workingDirectory = described.workingDirectory;
    project.folders.programDirectory = script;
    const PageOptions options = optionsOf(described);
    project.alignmentSelected = options.alignmentSelected;
    project.homePageAddress = options.homePageAddress;
    return project;
}

} // namespace

int main(int argc, char* argv[])
{
    // Five is the program name, the three fixed arguments and at least one time.
    if (argc < 5) {
        std::fprintf(stderr, "usage: preview_frames MODULE DESCRIPTION.json OUTPUT MS...\n");
        return 2;
    }
    QApplication application(argc, argv);
    PreviewModule module(QString::fromLocal8Bit(argv[1]));
    PreviewEngine* engine = module.engine();
    if (!engine) {
        std::fprintf(stderr, "preview_frames: %s\n", qPrintable(module.whyNot()));
        return 1;
    }
    // Text that does not parse as a JSON object yields an empty one, so the run goes on with a
    // default project instead of stopping here.
    const QJsonObject description =
        QJsonDocument::fromJson(readBytes(QString::fromLocal8Bit(argv[2]))).object();
    const QDir output(QString::fromLocal8Bit(argv[3]));
    QList<qint64> times;
    // toLongLong() gives 0 for text that is not a number, so a mistyped time is drawn as 0 ms and
    // written to 0.png.
    for (int i = 4; i < argc; ++i)
        times << QByteArray(argv[i]).toLongLong();
    std::unique_ptr<OffscreenShow> show = engine->makeOffscreenShow();
    int status = 0;
    // Draws one time per call and is called again from the callback of drawEach, so the next frame
    // is asked for only after the last one is saved or reported. An empty list ends the event
    // loop.
    std::function<void()> drawNext = [&] {
        if (times.isEmpty())
            return QCoreApplication::quit();
        const qint64 ms = times.takeFirst();
        // ms is captured by value because it is local to this call of drawNext; the other captures
        // are locals of main.
        show->drawEach({ms}, [&, ms](const QList<QImage>& frames, const QString& failure) {
            // value(0) gives a null image when the list is empty, so a draw without frames takes
            // the same error path as a failed save. The remaining times are still drawn.
            const QImage frame = frames.value(0);
            if (frame.isNull() || !frame.save(output.filePath(QStringLiteral("%1.png").arg(ms)))) {
                std::fprintf(stderr, "preview_frames: %lld ms: %s\n", ms, qPrintable(failure));
                status = 1;
            }
            drawNext();
        });
    };
    show->load(previewOf(description, QStringLiteral(QUARNEL_WEB_DIR)),
               [&](const QString& failure) {
                   if (failure.isEmpty())
                       return drawNext();
                   std::fprintf(stderr, "preview_frames: %s\n", qPrintable(failure));
                   status = 1;
                   QCoreApplication::quit();
               });
    QApplication::exec();
    // quit() ends the loop with code 0 even after a failure, so the result is carried in status.
    return status;
}
