// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/OffscreenShowPage.h"

#include "preview/PreviewSession.h"
#include "preview/ShowPage.h"
#include "system/Failure.h"

#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QWebEngineView>

#include <cstring>
#include <utility>

namespace {

// The canvas at the applet's own width, whatever the page's width.
const QString canvasAtAppletSize = QStringLiteral("canvas { max-width: none !important; }");

// quarnelChangedRows(c): the canvas c read back as its width, its height,
// the first row that changed since the read before, the bytes of the rows
// from there to the last that changed, raw, as the engine hands an
// ArrayBuffer over, and whether they are in BGRA order. Most frames of a
// show differ from the one before in the band of its text alone, and
// carrying the whole canvas over for each kept the program's thread busy.
// (A PNG of each frame took five times as long again.)
//
// The pixels come as a VideoFrame copies them, in the engine's own BGRA
// order, into one of two buffers kept in turn: getImageData's conversion to
// unpremultiplied RGBA took 8 ms of the page's 15 ms a frame, the copy
// 0.1 ms, into a new buffer each time 1 ms, and turning the bytes round in
// the page 0.4 ms to 1.2 ms more than here. The two agree where every pixel
// is opaque, as the player's are; elsewhere, or where the copy has not
// filled the cleared buffer by the time it returns (its rows then all
// differ from the frame before), getImageData reads the canvas. Rows are
// compared only with rows read in the same order, and only the changed ones
// are checked for opacity, the others having been checked before.
const QString changedRows = QStringLiteral(
    "window.quarnelChangedRows = (() => {"
    " let last = null, spare = null, lastWidth = 0, lastHeight = 0, lastBgra = false;"
    " const sameRow = (a, b, y, w) => { for (let i = y * w, e = i + w; i < e; ++i)"
    " if (a[i] !== b[i]) return false; return true; };"
    // The loop's bound is read once: read each time round it, the loop took
    // ten times as long in Chromium 102.
    " const opaque = (pixels, from, to) => { let alpha = -1;"
    " for (let i = from; i < to; ++i) alpha &= pixels[i]; return alpha >>> 24 === 0xff; };"
    " const copied = (c, w, h, buffer) => { if (!window.VideoFrame) return false;"
    " const f = new VideoFrame(c, { timestamp: 0 });"
    " const fits = f.format === 'BGRA' && f.allocationSize() === w * h * 4;"
    " if (fits) { buffer.fill(0); f.copyTo(buffer).catch(() => {}); }"
    " f.close(); return fits; };"
    " const imageData = (c, w, h) =>"
    " new Uint32Array(c.getContext('2d').getImageData(0, 0, w, h).data.buffer);"
    " return (c) => { const w = c.width, h = c.height;"
    " const buffer = spare?.length === w * h ? spare : new Uint32Array(w * h);"
    " let bgra = copied(c, w, h, buffer);"
    " let now = bgra ? buffer : imageData(c, w, h);"
    " let first = 0, end = h;"
    " if (last && w === lastWidth && h === lastHeight && bgra === lastBgra) {"
    " while (first < end && sameRow(now, last, first, w)) ++first;"
    " while (end > first && sameRow(now, last, end - 1, w)) --end; }"
    // Rows the same as the frame before were opaque then.
    " if (bgra && !opaque(now, first * w, end * w)) {"
    " now = imageData(c, w, h); bgra = false; first = 0; end = h; }"
    " spare = last; last = now; lastWidth = w; lastHeight = h; lastBgra = bgra;"
    " return [w, h, first, now.slice(first * w, end * w).buffer, bgra]; }; })();");

// The frames at times, drawn and read back, as many in a row as have their
// slide's picture ready: an array of the reads, or true where the first is
// still on its way (the page then says "quarnel-drawn <drawing>" once it is
// drawn), or false without a player.
const QString framesDrawer =
    QStringLiteral("window.quarnelDrawFrames = (times, drawing) => {"
                   " const p = window.quarnelWeb?.players[0]; if (!p) return false;"
                   " const read = []; for (const ms of times) { const drawn = p.drawAt(ms);"
                   " if (!p.pictureReady(p.slide())) { if (read.length) return read;"
                   " drawn.then(() => console.info('quarnel-drawn ' + drawing)); return true; }"
                   " read.push(quarnelChangedRows(p.canvas)); }"
                   " return read; };");

// A row of the canvas as RGBA.
void copyRow(uchar* to, const char* from, int width, bool bgra)
{
    if (!bgra) {
        std::memcpy(to, from, size_t(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x, to += 4, from += 4) {
        to[0] = uchar(from[2]);
        to[1] = uchar(from[1]);
        to[2] = uchar(from[0]);
        to[3] = uchar(from[3]);
    }
}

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
    // One canvas pixel for each pixel of the applet, whatever the screen's ratio.
    m_page->setZoomFactor(1.0 / m_view->devicePixelRatioF());
    m_page->addStyle(canvasAtAppletSize);
    connect(m_page, &QWebEnginePage::loadFinished, this, &OffscreenShowPage::loadFinished);
    connect(m_page, &ShowPage::playerMessage, this, &OffscreenShowPage::playerMessage);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                const QString why = terminationReason(status, exitCode);
                finishLoad(why);
                finishDraw(why);
            });
}

OffscreenShowPage::~OffscreenShowPage()
{
    // The page calls what it still has pending as it goes.
    m_loaded = {};
    m_drawn = {};
    m_times.clear();
    delete m_view;
    m_session.handler().removeContent(m_host);
}

void OffscreenShowPage::load(const PreviewProject& project, Loaded done)
{
    m_loaded = std::move(done);
    m_drawn = {};
    m_times.clear();
    m_canvas = {};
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
        return finishLoad(QStringLiteral("The page of the show did not load"));
    readSize();
}

void OffscreenShowPage::readSize()
{
    // Defined once: a script of some 2 KB for each call was compiled anew
    // each time.
    m_page->runJavaScript(
        changedRows + framesDrawer +
            QStringLiteral(
                " (() => { const p = window.quarnelWeb?.players[0];"
                " return p ? { width: p.size.width, height: p.size.height, slides: p.slides.length,"
                " slideRate: p.settings.slideRate } : null; })()"),
        [this](const QVariant& result) {
            const QVariantMap size = result.toMap();
            if (size.isEmpty())
                return finishLoad(QStringLiteral("The browser player did not start on the page"));
            m_size = QSize(size.value(QStringLiteral("width")).toInt(),
                           size.value(QStringLiteral("height")).toInt());
            m_slides = size.value(QStringLiteral("slides")).toInt();
            m_slideRate = size.value(QStringLiteral("slideRate")).toInt();
            finishLoad({});
        });
}

void OffscreenShowPage::drawEach(const QList<qint64>& times, DrawnEach done)
{
    m_drawn = std::move(done);
    m_times = times;
    m_frames.clear();
    drawNext();
}

// The frames come back from the call that draws them, as many in a row as
// have their slide's picture ready, as all but a slide's first frame have:
// a call to the page and back for each frame kept the program's thread busy
// and the pages idle most of the time. A frame whose picture is still on its
// way is read once the player says it is drawn.
void OffscreenShowPage::drawNext()
{
    if (m_times.isEmpty())
        return finishDraw({});
    QStringList times;
    for (qint64 ms : std::as_const(m_times))
        times << QString::number(ms);
    ++m_drawing;
    m_page->runJavaScript(
        QStringLiteral("quarnelDrawFrames([%1], %2)").arg(times.join(u',')).arg(m_drawing),
        [this](const QVariant& result) {
            if (result.typeId() == QMetaType::QVariantList)
                takeCanvases(result.toList());
            else if (!result.toBool())
                finishDraw(QStringLiteral("The browser player is not on the page"));
        });
}

void OffscreenShowPage::playerMessage(const QString& message)
{
    if (message == QStringLiteral("drawn %1").arg(m_drawing))
        readCanvas();
}

void OffscreenShowPage::readCanvas()
{
    m_page->runJavaScript(QStringLiteral("quarnelChangedRows(window.quarnelWeb.players[0].canvas)"),
                          [this](const QVariant& read) {
                              if (takeCanvas(read.toList()))
                                  drawNext();
                          });
}

void OffscreenShowPage::takeCanvases(const QVariantList& reads)
{
    for (const QVariant& read : reads)
        if (!takeCanvas(read.toList()))
            return;
    drawNext();
}

// False, with the draw over, where the canvas could not be read.
bool OffscreenShowPage::takeCanvas(const QVariantList& read)
{
    if (m_times.isEmpty())
        return false;
    QImage frame = canvasOf(read);
    if (frame.isNull()) {
        finishDraw(QStringLiteral("The show's canvas could not be read"));
        return false;
    }
    if (frame.size() != m_size)
        frame = frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_frames << frame;
    m_times.removeFirst();
    return true;
}

// The canvas as it is now: the one read before with the rows that changed.
QImage OffscreenShowPage::canvasOf(const QVariantList& read)
{
    if (read.size() != 5)
        return {};
    const QSize size(read[0].toInt(), read[1].toInt());
    const int first = read[2].toInt();
    const QByteArray rows = read[3].toByteArray();
    const bool bgra = read[4].toBool();
    const qsizetype row = qsizetype(size.width()) * 4;
    if (size.isEmpty() || first < 0 || rows.size() % row != 0 ||
        first + rows.size() / row > size.height())
        return {};
    const int changed = int(rows.size() / row);
    // Changed in place where the frame before has gone to the encoder.
    QImage canvas = changed == size.height() ? QImage(size, QImage::Format_RGBA8888)
                                             : std::exchange(m_canvas, {});
    if (canvas.size() != size)
        return {};
    for (int y = 0; y < changed; ++y)
        copyRow(canvas.scanLine(first + y), rows.constData() + y * row, size.width(), bgra);
    m_canvas = canvas;
    return canvas;
}

void OffscreenShowPage::finishLoad(const QString& failure)
{
    if (Loaded done = std::exchange(m_loaded, {}))
        done(failure);
}

void OffscreenShowPage::finishDraw(const QString& failure)
{
    m_times.clear();
    const QList<QImage> frames = std::exchange(m_frames, {});
    if (DrawnEach done = std::exchange(m_drawn, {}))
        done(failure.isEmpty() ? frames : QList<QImage>(), failure);
}
