// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/OffscreenShowPage.h"

#include "preview/PreviewSession.h"
#include "preview/ShowPage.h"
#include "system/Failure.h"

#include <QTimer>
#include <QVariantMap>
#include <QWebEngineView>

namespace {

// The canvas at the applet's own width, whatever the page's width.
const QString canvasAtAppletSize = QStringLiteral("canvas { max-width: none !important; }");

// The width, the height and the RGBA bytes of a canvas.
QImage imageOfPixels(const QVariantList& read)
{
    if (read.size() != 3)
        return {};
    const int width = read[0].toInt();
    const int height = read[1].toInt();
    const QByteArray pixels = read[2].toByteArray();
    if (width <= 0 || height <= 0 || pixels.size() != qsizetype(width) * height * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height,
                  QImage::Format_RGBA8888)
        .copy();
}

// The canvas's width, height and RGBA bytes, raw, as the engine hands an
// ArrayBuffer over: encoding and decoding a PNG of each frame took five
// times as long, on this side mostly, where an export draws its frames on
// several pages.
const QString canvasPixels = QStringLiteral(
    "[c.width, c.height, c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer]");

} // namespace

OffscreenShowPage::OffscreenShowPage(PreviewSession& session)
    : m_session(session), m_host(session.newHost(QStringLiteral("offscreen"))),
      m_view(new QWebEngineView), m_page(new ShowPage(session.profile(), m_view))
{
    // Shown, but never on screen: a page without a view never decodes its
    // pictures.
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->setPage(m_page);
    m_view->resize(64, 64);
    m_view->show();
    m_page->addStyle(canvasAtAppletSize);
    connect(m_page, &QWebEnginePage::loadFinished, this, &OffscreenShowPage::loadFinished);
    connect(m_page, &ShowPage::playerMessage, this, &OffscreenShowPage::playerMessage);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                const QString why = terminationReason(status, exitCode);
                finishLoad(why);
                finishDraw({}, why);
            });
}

OffscreenShowPage::~OffscreenShowPage()
{
    // The page calls what it still has pending as it goes.
    m_loaded = {};
    m_drawn = {};
    delete m_view;
    m_session.handler().removeContent(m_host);
}

void OffscreenShowPage::load(const PreviewProject& project, Loaded done)
{
    m_loaded = std::move(done);
    m_drawn = {};
    m_size = {};
    m_slides = 0;
    m_slideRate = 0;
    try {
        m_session.handler().setContent(m_host, previewContent(project));
    } catch (const Failure& failure) {
        QTimer::singleShot(0, this, [this, message = failure.message()] { finishLoad(message); });
        return;
    }
    m_page->loadShow(PreviewSchemeHandler::pageUrl(m_host));
}

void OffscreenShowPage::loadFinished(bool ok)
{
    if (!ok)
        return finishLoad(QStringLiteral("The page of the show did not load."));
    readSize();
}

void OffscreenShowPage::readSize()
{
    m_page->runJavaScript(
        QStringLiteral(
            "(() => { const p = window.quarnelWeb?.players[0];"
            " return p ? { width: p.size.width, height: p.size.height, slides: p.slides.length,"
            " slideRate: p.settings.slideRate } : null; })()"),
        [this](const QVariant& result) {
            const QVariantMap size = result.toMap();
            if (size.isEmpty())
                return finishLoad(QStringLiteral("The browser player did not start on the page."));
            m_size = QSize(size.value(QStringLiteral("width")).toInt(),
                           size.value(QStringLiteral("height")).toInt());
            m_slides = size.value(QStringLiteral("slides")).toInt();
            m_slideRate = size.value(QStringLiteral("slideRate")).toInt();
            finishLoad({});
        });
}

// The frame comes back from the call that draws it where the slide's
// picture is ready, as it is for all but a slide's first frame: a call to
// the page and back for each step kept the pages idle most of the time.
void OffscreenShowPage::drawAt(qint64 ms, Drawn done)
{
    m_drawn = std::move(done);
    ++m_drawing;
    m_page->runJavaScript(
        QStringLiteral("(() => { const p = window.quarnelWeb?.players[0]; if (!p) return false;"
                       " const drawn = p.drawAt(%1);"
                       " if (!p.pictureReady(p.slide())) {"
                       " drawn.then(() => console.info('quarnel-drawn %2')); return true; }"
                       " const c = p.canvas; return %3; })()")
            .arg(ms)
            .arg(m_drawing)
            .arg(canvasPixels),
        [this](const QVariant& result) {
            if (result.typeId() == QMetaType::QVariantList)
                takeCanvas(result.toList());
            else if (!result.toBool())
                finishDraw({}, QStringLiteral("The browser player is not on the page."));
        });
}

void OffscreenShowPage::playerMessage(const QString& message)
{
    if (message == QStringLiteral("drawn %1").arg(m_drawing))
        readCanvas();
}

void OffscreenShowPage::readCanvas()
{
    m_page->runJavaScript(
        QStringLiteral("(() => { const c = window.quarnelWeb.players[0].canvas; return %1; })()")
            .arg(canvasPixels),
        [this](const QVariant& read) { takeCanvas(read.toList()); });
}

void OffscreenShowPage::takeCanvas(const QVariantList& read)
{
    QImage frame = imageOfPixels(read);
    if (frame.isNull())
        return finishDraw({}, QStringLiteral("The show's canvas could not be read."));
    if (frame.size() != m_size)
        frame = frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    finishDraw(frame, {});
}

void OffscreenShowPage::finishLoad(const QString& failure)
{
    if (Loaded done = std::exchange(m_loaded, {}))
        done(failure);
}

void OffscreenShowPage::finishDraw(const QImage& frame, const QString& failure)
{
    if (Drawn done = std::exchange(m_drawn, {}))
        done(frame, failure);
}
