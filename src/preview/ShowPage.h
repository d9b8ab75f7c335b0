// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEnginePage>

// A preview's page: it loads only the page it was given, opens no link and
// no window, and tells the player's messages to the program.
class ShowPage : public QWebEnginePage
{
    Q_OBJECT

public:
    ShowPage(QWebEngineProfile* profile, QObject* parent);

    // Loads url, the one address this page may show.
    void loadShow(const QUrl& url);
    // Adds a style sheet to every document of the page, before its scripts run.
    void addStyle(const QString& css);

Q_SIGNALS:
    // A console message of the page that starts with "quarnel-": the rest.
    void playerMessage(const QString& message);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;

private:
    QUrl m_url;
};

// Why the engine's page process ended, for the still picture's tooltip.
QString terminationReason(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
