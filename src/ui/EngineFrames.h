// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/FrameSource.h"

#include <memory>

class OffscreenShow;
class PreviewModule;

// A show's frames drawn by the browser player on an offscreen page of the
// preview's web engine: the page's own canvas, pixel for pixel.
class EngineFrames : public FrameSource
{
    Q_OBJECT

public:
    // Loads the document's page in show.
    EngineFrames(std::unique_ptr<OffscreenShow> show, const AppletDocument& document,
                 const Folders& folders, const PageOptions& options);
    ~EngineFrames() override;

    ShowTiming timing() const override { return m_timing; }
    void requestFrames(const QList<qint64>& times) override;

private:
    std::unique_ptr<OffscreenShow> m_show;
    ShowTiming m_timing;
};

// The frame sources of the engine in module, which is loaded now where it
// is not yet; a source cannot be made where the engine cannot run, and the
// failure says why.
FrameSourceMaker engineFrameSources(PreviewModule& module);
