// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ShowPage.h"

#include "preview/PreviewContent.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// Confines a web page to the one address given to loadShow, with a long list of engine features
// switched off at construction. Navigation is checked against the stored address, new windows are
// denied, and console messages with the right prefix leave as the playerMessage signal. Style
// sheets go in as injected scripts, so addStyle has to be called before the load it should affect.
// A separate function puts the end of the engine's page process into words.
void confine(QWebEngineSettings* settings)
{
    using S = QWebEngineSettings;
    for (S::WebAttribute off :
         {S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::LocalStorageEnabled,
          S::LocalContentCanAccessRemoteUrls, S::LocalContentCanAccessFileUrls, S::PluginsEnabled,
          S::ScreenCaptureEnabled, S::AutoLoadIconsForPage, S::TouchIconsEnabled,
          S::FocusOnNavigationEnabled, S::PdfViewerEnabled, S::NavigateOnDropEnabled,
          S::ErrorPageEnabled, S::ShowScrollBars, S::HyperlinkAuditingEnabled,
          S::AllowWindowActivationFromJavaScript, S::DnsPrefetchEnabled, S::WebGLEnabled})
        settings->setAttribute(off, false);
    // Links of schemes the engine does not know are not passed on to other programs.
    settings->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

} // namespace

ShowPage::ShowPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    confine(settings());
}

void ShowPage::loadShow(const QUrl& url)
{
    // Stored before load(), because acceptNavigationRequest compares with it and would otherwise
    // refuse this very load.
    m_url = url;
    load(url);
}

void ShowPage::addStyle(const QString& css)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("quarnel-style"));
    // At this point the document may not have a root element yet, so the script below either
    // places the sheet at once or waits for the root with an observer that then stops.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // This world keeps the script's variables apart from the page's, but both share the document,
    // so the style still applies.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    // The player measures its canvas as its script runs, so the sheet must be
    // in place before the document's own scripts.
    script.setSourceCode(QStringLiteral(R"((() => {
  const style = document.createElement("style");
  style.textContent = %1;
  const place = () => (document.head ?? document.documentElement).append(style);
  if (document.documentElement) place();
  else new MutationObserver((_, observer) => {
    if (!document.documentElement) return;
    observer.disconnect();
    place();
  }).observe(document, { childList: true });
})())")
                             .arg(javaScriptString(css)));
    // Each call adds one more script to the collection; earlier sheets stay.
    scripts().insert(script);
}

bool ShowPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The address must match exactly, and subframes are refused whatever they ask for. A reload of
    // the same address passes, but a clicked link to it does not.
    return isMainFrame && url == m_url && type != NavigationTypeLinkClicked &&
           type != NavigationTypeFormSubmitted;
}

QWebEnginePage* ShowPage::createWindow(WebWindowType)
{
    // Null tells the engine that no window was made, so the request comes to nothing.
    return nullptr;
}

void ShowPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                        const QString&)
{
    // The prefix has 8 characters, so "quarnel-ready" is sent on as "ready". Other messages are
    // dropped.
    if (message.startsWith(u"quarnel-"))
        Q_EMIT playerMessage(message.mid(8));
}

QString terminationReason(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
        return QStringLiteral("The web engine's page process ended.");
    case QWebEnginePage::AbnormalTerminationStatus:
        return QStringLiteral("The web engine's page process failed (exit code %1).").arg(exitCode);
    case QWebEnginePage::CrashedTerminationStatus:
        return QStringLiteral("The web engine's page process crashed.");
    case QWebEnginePage::KilledTerminationStatus:
        return QStringLiteral("The web engine's page process was killed.");
    }
    // Reached only for a status outside the cases above; the switch has no default, so a compiler
    // can warn when a status is added.
    return QStringLiteral("The web engine's page process ended.");
}
