// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/PreviewEngine.h"

#include <QObject>

// The plugin object through which the program asks whether previews can run and gets them made. It
// owns the session they share.
class PreviewSession;

// The module's one object, which the program finds with QPluginLoader.
class PreviewPlugin : public QObject, public PreviewEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuarnelPreviewEngine_iid)
    Q_INTERFACES(PreviewEngine)

public:
    PreviewPlugin();
    ~PreviewPlugin() override;

    // Empty when a preview on screen can start, else the reason.
    QString startFailure() override;
    QString offscreenFailure() override;
    LivePreview* makeLivePreview(QWidget* parent) override;
    ShowPlayer* makeShowPlayer(QWidget* parent) override;
    std::unique_ptr<OffscreenShow> makeOffscreenShow() override;

private:
    PreviewSession& session();

    // Null until the first preview is made; use session(), which fills it.
    PreviewSession* m_session = nullptr;
};
