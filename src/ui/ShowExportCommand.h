// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/FrameSource.h"
#include "page/PageGenerator.h"
#include "project/AppletDocument.h"
#include "widgets/UserDialogs.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QProgressDialog;
class QWidget;
class ShowExport;

// File, Export Show...: the show as a video or an animated picture. It asks
// for the file, then exports in the background while a progress dialog
// beside the editor shows the frames done; the editor stays usable. One
// export runs at a time; destroyed, the command ends it and leaves nothing.
class ShowExportCommand : public QObject
{
    Q_OBJECT

public:
    ShowExportCommand(QWidget* window, UserDialogs& dialogs, FrameSourceMaker makeFrames);
    ~ShowExportCommand() override;

    // The suggested name is the page title in the working directory.
    void exportShow(const AppletDocument& document, const Folders& folders,
                    const PageOptions& options);
    bool running() const { return m_export != nullptr; }

private:
    void showProgress(int framesDone, int frameCount);
    void end();
    void fail(const QString& message);

    QWidget* m_window;
    UserDialogs& m_dialogs;
    FrameSourceMaker m_makeFrames;
    FileDialog m_fileDialog;
    QPointer<QProgressDialog> m_progress;
    std::vector<std::unique_ptr<FrameSource>> m_frames;
    std::unique_ptr<ShowExport> m_export;
};
