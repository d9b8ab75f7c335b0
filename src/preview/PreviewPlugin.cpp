// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewPlugin.h"

#include "preview/LivePreviewView.h"
#include "preview/OffscreenShowPage.h"
#include "preview/PreviewSession.h"
#include "preview/ShowPlayerDialog.h"

#include <QByteArrayList>
#include <QGuiApplication>

#include <unistd.h>

namespace {

// Tells whether the web engine can start in this process, and makes the live preview, the show
// player and the offscreen show. The two failure methods give a reason, or an empty string when
// they find none; the make methods do not call them, so the caller has to ask first. All three
// kinds of preview share one PreviewSession, made on first use and deleted with the plugin.
bool sandboxDisabled()
{
    // Read as an integer: "1" counts as set, while an unset variable or a word such as "true"
    // gives 0.
    if (qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0)
        return true;
    // Split into words so that only the exact flag matches, not a longer one that contains it.
    const QByteArrayList flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
    return flags.contains("--no-sandbox") ||
           QCoreApplication::arguments().contains(u"--no-sandbox");
}

} // namespace

PreviewPlugin::PreviewPlugin() = default;

PreviewPlugin::~PreviewPlugin()
{
    // The session has no parent, so it is deleted here; a null pointer is fine. Previews keep a
    // reference to it, and ShowPlayerDialog uses it in its destructor, so they must be gone first.
    delete m_session;
}

QString PreviewPlugin::startFailure()
{
    // A preview on screen needs all that an offscreen one needs, and a real display besides.
    const QString failure = offscreenFailure();
    if (!failure.isEmpty())
        return failure;
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal")
        return QStringLiteral("The web engine has no display on the platform '%1'").arg(platform);
    return {};
}

QString PreviewPlugin::offscreenFailure()
{
    // Chromium refuses to start its sandbox for the superuser.
    if (geteuid() == 0 && !sandboxDisabled())
        return QStringLiteral("The web engine's sandbox refuses to run as root");
    return {};
}

LivePreview* PreviewPlugin::makeLivePreview(QWidget* parent)
{
    return new LivePreviewView(session(), parent);
}

ShowPlayer* PreviewPlugin::makeShowPlayer(QWidget* parent)
{
    return new ShowPlayerDialog(session(), parent);
}

std::unique_ptr<OffscreenShow> PreviewPlugin::makeOffscreenShow()
{
    // Owned by the caller through the pointer, with no parent widget involved.
    return std::make_unique<OffscreenShowPage>(session());
}

PreviewSession& PreviewPlugin::session()
{
    if (!m_session)
        m_session = new PreviewSession;
    return *m_session;
}
