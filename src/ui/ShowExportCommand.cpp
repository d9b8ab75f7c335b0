// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShowExportCommand.h"

#include "page/ShowExport.h"
#include "system/Failure.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace {

// Runs one export at a time, from asking for the target file to letting go of what it used.
// exportShow() fills m_frames with the sources to draw from, then makes m_export and the progress
// dialog and connects their signals to showProgress(), end() and fail(). A set m_export is what
// counts as running, so end(), which finishing, failing and cancelling share, has to leave it
// null. The export gets bare pointers to the sources, so m_frames must outlive it.
QString suggestedFile(const QString& workingDirectory, const AppletDocument& document,
                      const QString& lastFile)
{
    // The type chosen last is kept: after show.webm, a page titled Trip in /work is suggested as
    // /work/Trip.webm. With no last file it is mp4.
    const QString extension =
        lastFile.isEmpty() ? QStringLiteral("mp4") : QFileInfo(lastFile).suffix();
    return workingDirectory + '/' + document.settings.pageTitle + '.' + extension;
}

} // namespace

ShowExportCommand::ShowExportCommand(QWidget* window, UserDialogs& dialogs,
                                     FrameSourceMaker makeFrames)
    : QObject(window), m_window(window), m_dialogs(dialogs), m_makeFrames(std::move(makeFrames))
{
    m_fileDialog = {{QStringLiteral("MP4 video (H.264)|*.mp4"),
                     QStringLiteral("WebM video (VP9)|*.webm"),
                     QStringLiteral("Animated WebP picture|*.webp")},
                    QStringLiteral("mp4"),
                    {},
                    {},
                    true};
}

ShowExportCommand::~ShowExportCommand()
{
    // The export goes before the frame sources, since it was given bare pointers to them.
    if (m_export)
        m_export->cancel();
    m_export.reset();
    m_frames.clear();
}

void ShowExportCommand::exportShow(const AppletDocument& document, const Folders& folders,
                                   const PageOptions& options)
{
    if (running()) {
        m_progress->raise();
        m_progress->activateWindow();
        return;
    }
    m_fileDialog.lastFile =
        suggestedFile(folders.workingDirectory, document, m_fileDialog.lastFile);
    m_fileDialog.startFolder = folders.workingDirectory;
    const std::optional<QString> file = m_dialogs.saveFile(m_fileDialog);
    if (!file)
        return;
    const std::optional<VideoType> type = videoTypeOfFile(*file);
    if (!type)
        throw Failure(QStringLiteral("Give the file the extension .mp4, .webm or .webp, which "
                                     "says whether it is a video or an animated picture"));
    if (!m_makeFrames)
        throw Failure(QStringLiteral("This Quarnel was built without the web engine that draws "
                                     "the show"));
    std::vector<FrameSource*> sources;
    try {
        // m_frames owns the sources and the export borrows them. A growing vector moves only the
        // owning pointers, so the addresses gathered here stay valid.
        for (int i = 0; i < ShowExport::sourcesWanted(); ++i)
            sources.push_back(
                m_frames.emplace_back(m_makeFrames(document, folders, options)).get());
    } catch (...) {
        // When a later source fails, the earlier ones go too, or the next export would find them
        // left in m_frames. m_export is still null, so no export counts as running.
        m_frames.clear();
        throw;
    }
    VideoSettings settings;
    settings.target = *file;
    settings.type = *type;
    m_export = std::make_unique<ShowExport>(sources, settings);
    connect(m_export.get(), &ShowExport::progressed, this, &ShowExportCommand::showProgress);
    connect(m_export.get(), &ShowExport::finished, this, &ShowExportCommand::end);
    connect(m_export.get(), &ShowExport::failed, this, &ShowExportCommand::fail);

    m_progress = new QProgressDialog(
        QStringLiteral("Exporting the show to %1").arg(QFileInfo(*file).fileName()),
        QStringLiteral("Cancel"), 0, 1, m_window);
    m_progress->setObjectName(QStringLiteral("ExportProgress"));
    m_progress->setWindowTitle(QStringLiteral("Export Show"));
    m_progress->setWindowModality(Qt::NonModal);
    // Left on, these two would let the dialog reset and hide itself at the last frame; closing it
    // is left to end().
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    // Closing deletes the dialog, and the QPointer then turns null by itself, which showProgress()
    // and end() test for.
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_progress, &QProgressDialog::canceled, this, &ShowExportCommand::end);
    m_progress->show();
    // Started last, so that a signal sent during the start finds its receiver connected and the
    // dialog there.
    m_export->start();
}

void ShowExportCommand::showProgress(int framesDone, int frameCount)
{
    if (!m_progress)
        return;
    // The maximum goes first: the dialog is made with the range 0 to 1, and a value of 30 outside
    // the range would be ignored.
    m_progress->setMaximum(frameCount);
    m_progress->setValue(framesDone);
    m_progress->setLabelText(QStringLiteral("Exporting the show to %1: frame %2 of %3")
                                 .arg(QFileInfo(m_export->target()).fileName())
                                 .arg(framesDone)
                                 .arg(frameCount));
}

// Cancelled or over: the encoder ends, its temporary file goes, the engine's
// pages are let go.
void ShowExportCommand::end()
{
    if (m_export)
        m_export->cancel();
    // Deleted later: this may run inside one of their signals.
    if (m_export)
        m_export.release()->deleteLater();
    for (std::unique_ptr<FrameSource>& frames : m_frames)
        frames.release()->deleteLater();
    m_frames.clear();
    if (m_progress) {
        // Closing a QProgressDialog emits canceled, which would call end() again from within
        // itself.
        m_progress->disconnect(this);
        m_progress->close();
    }
}

void ShowExportCommand::fail(const QString& message)
{
    // Ended first, so that the progress dialog is closed and running() is false while the error
    // shows.
    end();
    m_dialogs.error(message);
}
