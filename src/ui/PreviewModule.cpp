// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewModule.h"

#include "widgets/PreviewEngine.h"

#include "BuildSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>

// Qt GUI's own call behind Qt::AA_ShareOpenGLContexts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// Qt WebEngine draws with OpenGL contexts shared with Qt's. The attribute
// set before the application would make the shared context at the start,
// where it costs about 40 ms before the main window shows (bench/startup.py:
// "showing / window with a label" 2.6 against 1.4 without it); it is made
// here, at first use, as the attribute would have made it. Where OpenGL
// cannot start, the engine draws without it.
void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

} // namespace

PreviewModule::PreviewModule(QString path) : m_path(std::move(path)) {}

// The engine's processes end with its last page, which the windows own;
// the module itself stays loaded, as Qt WebEngine cannot be unloaded.
PreviewModule::~PreviewModule() = default;

QString PreviewModule::installedPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromUtf8(BuildSettings::previewFromProgram) +
                  QStringLiteral("/quarnel_preview.so"));
}

PreviewEngine* PreviewModule::engine()
{
    if (!m_tried)
        load();
    return m_engine;
}

void PreviewModule::load()
{
    m_tried = true;
    if (m_path.isEmpty() || !QFileInfo::exists(m_path)) {
        m_whyNot = QStringLiteral("The preview's module is not installed");
        m_whyNotOffscreen = m_whyNot;
        return;
    }
    shareOpenGLContexts();
    m_loader.setFileName(QFileInfo(m_path).absoluteFilePath());
    QObject* instance = m_loader.instance();
    auto* engine = qobject_cast<PreviewEngine*>(instance);
    if (!engine) {
        m_whyNot =
            QStringLiteral("The preview's module did not load: %1").arg(m_loader.errorString());
        m_whyNotOffscreen = m_whyNot;
        return;
    }
    m_whyNot = engine->startFailure();
    if (m_whyNot.isEmpty())
        m_engine = engine;
    m_whyNotOffscreen = engine->offscreenFailure();
    if (m_whyNotOffscreen.isEmpty())
        m_offscreenEngine = engine;
}

PreviewEngine* PreviewModule::offscreenEngine()
{
    if (!m_tried)
        load();
    return m_offscreenEngine;
}
