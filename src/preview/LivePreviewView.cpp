// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/LivePreviewView.h"

#include "preview/PreviewSession.h"
#include "preview/ShowPage.h"
#include "system/Failure.h"

#include <QEvent>
#include <QWebEngineView>

namespace {

// The canvas fills the view, which has the applet's aspect.
const QString canvasFillsTheView =
    QStringLiteral("html, body, p { margin: 0; padding: 0; overflow: hidden; }"
                   " canvas { display: block; width: 100vw !important; height: 100vh !important;"
                   " max-width: none !important; }");

// Scales shown up or down to the largest size that fits in area with its aspect kept, then centres
// it: 640 × 480 in an area of 400 × 400 becomes 400 × 300, with bars above and below.
QRect fitted(QSize shown, const QRect& area)
{
    // A resize can come before a project has been shown; an empty size has no aspect to keep, so
    // the view takes the whole area.
    if (shown.isEmpty())
        return area;
    const QSize size = shown.scaled(area.size(), Qt::KeepAspectRatio);
    return {area.center() - QPoint(size.width() / 2, size.height() / 2), size};
}

} // namespace

LivePreviewView::LivePreviewView(PreviewSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(session.newHost(QStringLiteral("live"))),
      m_view(new QWebEngineView(this)), m_page(new ShowPage(session.profile(), m_view))
{
    m_page->addStyle(canvasFillsTheView);
    m_page->setBackgroundColor(Qt::black);
    m_view->setPage(m_page);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setAccessibleName(QStringLiteral("Live preview of the slide"));
    connect(m_page, &QWebEnginePage::loadFinished, this, &LivePreviewView::loadFinished);
    // A dead render process puts the state back to Empty, so the next showProject() loads the page
    // anew instead of sending scripts to it.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                fail(terminationReason(status, exitCode));
            });
}

LivePreviewView::~LivePreviewView()
{
    m_session.handler().removeContent(m_host);
}

void LivePreviewView::showProject(const PreviewProject& project)
{
    try {
        // When this throws, the assignment never happens: m_content, m_slide and the page all keep
        // the last values that worked.
        m_content = previewContent(project);
    } catch (const Failure& failure) {
        // The values stay as they were until the page can be made again.
        setToolTip(
            QStringLiteral("The preview shows the last values the page could be made of: %1.")
                .arg(failure.message()));
        return;
    }
    setToolTip({});
    m_slide = project.slide;
    // Set before loadShow(), since the page is loaded from the address of this same host.
    m_session.handler().setContent(m_host, m_content);
    placeView();
    // While the page is Loading nothing is sent: loadFinished() sends whatever m_content and
    // m_slide hold by then, so of several projects shown meanwhile only the last reaches the
    // player.
    if (m_state == State::Empty) {
        m_state = State::Loading;
        m_page->loadShow(PreviewSchemeHandler::pageUrl(m_host));
    } else if (m_state == State::Loaded) {
        sendValues();
    }
}

void LivePreviewView::setPlaying(bool playing)
{
    // Kept in every state, because loadFinished() passes it on once there is a player to tell.
    m_playing = playing;
    if (m_state == State::Loaded)
        sendPlaying();
}

QSize LivePreviewView::minimumSizeHint() const
{
    // 160 × 120 at the usual font, growing with it, as the still picture.
    const int unit = fontMetrics().height();
    // A font height of 16 gives 160 × 120.
    return {unit * 10, unit * 15 / 2};
}

QSize LivePreviewView::sizeHint() const
{
    return minimumSizeHint() * 2;
}

void LivePreviewView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeView();
}

void LivePreviewView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Minimising is reported to the top-level window, not to its children, so that window is
    // filtered; the filter moves along when this widget is shown in another one.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    followWindow();
}

bool LivePreviewView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        followWindow();
    return QWidget::eventFilter(watched, event);
}

// A minimised window keeps its widgets visible to Qt; the page is hidden
// then, so that the player stops and no frame is drawn.
void LivePreviewView::followWindow()
{
    m_page->setVisible(isVisible() && !(window()->windowState() & Qt::WindowMinimized));
}

void LivePreviewView::loadFinished(bool ok)
{
    if (!ok)
        return fail(QStringLiteral("The preview's page did not load"));
    m_state = State::Loaded;
    // The project and the play state may have changed since the load began, so both are sent
    // again.
    sendValues();
    sendPlaying();
}

void LivePreviewView::sendValues()
{
    m_page->runJavaScript(showValuesScript(m_content.page, m_slide, true));
}

void LivePreviewView::sendPlaying()
{
    // The ?. chain makes the script do nothing where the page has no player.
    m_page->runJavaScript(m_playing ? QStringLiteral("window.quarnelWeb?.players[0]?.play()")
                                    : QStringLiteral("window.quarnelWeb?.players[0]?.pause()"));
}

void LivePreviewView::placeView()
{
    m_view->setGeometry(fitted(m_content.size, rect()));
}

void LivePreviewView::fail(const QString& why)
{
    // Reset before the callback runs, so that a showProject() called from within it starts a new
    // load.
    m_state = State::Empty;
    if (failed)
        failed(why);
}
