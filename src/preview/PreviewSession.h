// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/PreviewScheme.h"

#include <QObject>

class QWebEngineProfile;

// What every preview page shares: the profile, made with the first page,
// and the scheme's handler, where each page has a host of its own.
class PreviewSession : public QObject
{
public:
    PreviewSession();

    QWebEngineProfile* profile();
    PreviewSchemeHandler& handler() { return m_handler; }
    // A host no other page of the run has had: "live1", "offscreen2".
    QString newHost(const QString& kind);

private:
    PreviewSchemeHandler m_handler;
    PreviewRequestGuard m_guard;
    QWebEngineProfile* m_profile = nullptr;
    int m_hosts = 0;
};
