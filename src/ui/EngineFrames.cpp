// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EngineFrames.h"

#include "ui/PreviewModule.h"

#include "system/Failure.h"
#include "widgets/PreviewEngine.h"

// Turns an offscreen show of the web engine into a source of frames. Construction starts the load,
// whose callback either emits failed or stores the timing and reports readiness, so timing() means
// something only from then on. Requests name the times wanted, and the images come back by signal.
// The maker at the end binds such sources to one module's engine.
EngineFrames::EngineFrames(std::unique_ptr<OffscreenShow> show, const AppletDocument& document,
                           const Folders& folders, const PageOptions& options)
    : m_show(std::move(show))
{
    PreviewProject project;
    project.document = document;
    project.folders = folders;
    project.alignmentSelected = options.alignmentSelected;
    project.homePageAddress = options.homePageAddress;
    m_show->load(project, [this](const QString& failure) {
        if (!failure.isEmpty()) {
            Q_EMIT failed(failure);
            return;
        }
        m_timing = {m_show->size(), m_show->slides(), m_show->slideRate()};
        becomeReady();
    });
}

EngineFrames::~EngineFrames() = default;

void EngineFrames::requestFrames(const QList<qint64>& times)
{
    m_show->drawEach(times, [this](const QList<QImage>& frames, const QString& failure) {
        // An empty list is what counts as failure here; the text alone is not looked at.
        if (frames.isEmpty())
            Q_EMIT failed(failure);
        else
            Q_EMIT framesDrawn(frames);
    });
}

FrameSourceMaker engineFrameSources(PreviewModule& module)
{
    // The module is held by reference, so it must outlive the maker.
    return [&module](const AppletDocument& document, const Folders& folders,
                     const PageOptions& options) -> std::unique_ptr<FrameSource> {
        PreviewEngine* engine = module.offscreenEngine();
        if (!engine) {
            QString why = module.whyNotOffscreen();
            // The message continues a sentence, and exportPageShow() adds its own full stop.
            if (why.endsWith(u'.'))
                why.chop(1);
            throw Failure(
                QStringLiteral("The web engine that draws the show cannot start: %1").arg(why));
        }
        return std::make_unique<EngineFrames>(engine->makeOffscreenShow(), document, folders,
                                              options);
    };
}
