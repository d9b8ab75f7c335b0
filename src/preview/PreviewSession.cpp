// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewSession.h"

// Registers the preview's scheme at construction, so that it is known before profile() makes the
// one shared profile on its first call.
PreviewSession::PreviewSession()
{
    registerPreviewScheme();
}

QWebEngineProfile* PreviewSession::profile()
{
    if (!m_profile)
        m_profile = makePreviewProfile(m_handler, m_guard, this);
    return m_profile;
}

QString PreviewSession::newHost(const QString& kind)
{
    // One counter serves all kinds, so "live1" may be followed by "show2".
    return kind + QString::number(++m_hosts);
}
