// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ShowPlayerDialog.h"

#include "preview/PreviewContent.h"
#include "preview/PreviewSession.h"
#include "preview/ShowPage.h"
#include "system/Failure.h"

#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantList>
#include <QWebEngineView>

namespace {

// The page's default margins, on each side, before its size is known.
constexpr int bodyMargin = 8;

} // namespace

// The members are set in the order of their declaration: the page takes the view as its parent, so
// m_view must come before m_page.
ShowPlayerDialog::ShowPlayerDialog(PreviewSession& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_host(session.newHost(QStringLiteral("show"))),
      m_view(new QWebEngineView(this)), m_page(new ShowPage(session.profile(), m_view))
{
    setObjectName(QStringLiteral("ShowPlayer"));
    setWindowTitle(QStringLiteral("Play Show"));
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The page has the keys while it has the focus.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut has to work while the focus is in the web view, a child of this window.
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QDialog::reject);
    connect(m_page, &QWebEnginePage::loadFinished, this, &ShowPlayerDialog::loadFinished);
    // Without this a dead page process would leave an empty window open with no word to the user.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                fail(terminationReason(status, exitCode));
            });
}

ShowPlayerDialog::~ShowPlayerDialog()
{
    // The handler belongs to the session and outlives the dialog, so the content would otherwise
    // stay there. The session must still exist at this point.
    m_session.handler().removeContent(m_host);
}

void ShowPlayerDialog::play(const PreviewProject& project)
{
    PreviewContent content;
    // When the page cannot be built, nothing is handed to the handler or loaded; the dialog closes
    // and reports the reason.
    try {
        content = previewContent(project);
    } catch (const Failure& failure) {
        return fail(failure.message());
    }
    resize(content.size + QSize(2 * bodyMargin, 2 * bodyMargin));
    // Must come before the load, since the handler refuses a host it has no content for. The
    // content is moved away here and cannot be read afterwards. A second play() replaces the first
    // one's content under the same host.
    m_session.handler().setContent(m_host, std::move(content));
    m_page->loadShow(PreviewSchemeHandler::pageUrl(m_host));
    show();
    raise();
    activateWindow();
    // Gives the page the keys from the start, without a click first.
    m_view->setFocus();
}

void ShowPlayerDialog::loadFinished(bool ok)
{
    if (!ok)
        return fail(QStringLiteral("The page of the show did not load"));
    // The size can be asked for only now that the document is there to be measured.
    fitPage();
}

// The window takes the page's own size, within the screen.
void ShowPlayerDialog::fitPage()
{
    // The answer arrives later, in the callback, so the window keeps its first size until then.
    m_page->runJavaScript(
        QStringLiteral(
            "[document.documentElement.scrollWidth, document.documentElement.scrollHeight]"),
        [this](const QVariant& result) {
            const QVariantList size = result.toList();
            // A script that gave no result yields an empty list, and the window stays as it is.
            if (size.size() != 2)
                return;
            QSize page(size[0].toInt(), size[1].toInt());
            // Each side is limited by itself: a page of 3000 by 400 on a screen with 1920 by 1040
            // free becomes 1920 by 400.
            if (const QScreen* shown = screen())
                page = page.boundedTo(shown->availableSize());
            // A side of 0, which is also what toInt gives for a value that is no number, would
            // make the window useless.
            if (!page.isEmpty())
                resize(page);
        });
}

void ShowPlayerDialog::fail(const QString& why)
{
    // Closed before the callback runs, so whoever is told finds the window already gone. The
    // callback may be unset, hence the test.
    close();
    if (failed)
        failed(why);
}
