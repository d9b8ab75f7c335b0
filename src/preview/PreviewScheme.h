// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/PreviewContent.h"

#include <QHash>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// The preview's own scheme. Each page has a host of its own, so that its
// page and pictures are of one origin and its canvas can be read back.
inline constexpr char previewScheme[] = "quarnel-preview";

// Registers the scheme with the engine. Qt wants this before the engine's
// first profile is made, which is after the module is loaded.
void registerPreviewScheme();

// Serves, under quarnel-preview://HOST/, the content given for HOST: the page
// at "/", the browser player at "/quarnel-web.js", and the project's images
// under their names. Every other request fails as not found.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void setContent(const QString& host, PreviewContent content);
    void removeContent(const QString& host);
    static QUrl pageUrl(const QString& host);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // The addresses refused so far, oldest first.
    const QList<QUrl>& refused() const { return m_refused; }

private:
    void refuse(QWebEngineUrlRequestJob* job);

    QHash<QString, PreviewContent> m_contents;
    QList<QUrl> m_refused;
};

// Blocks every request of another scheme: no network, no file.
class PreviewRequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// An off-the-record profile, with no cache, cookies or storage on disk, that
// knows only the preview's scheme.
QWebEngineProfile* makePreviewProfile(PreviewSchemeHandler& handler, PreviewRequestGuard& guard,
                                      QObject* parent);
