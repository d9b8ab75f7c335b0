// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

bool iconThemeAsked = false;

using Drawing = std::function<void(QPainter&)>;

// A drawing on a 32 by 32 grid, painted into the given rectangle; disabled
// icons fade.
void paintDrawing(const Drawing& draw, QPainter& painter, const QRect& rect, QIcon::Mode mode)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 32.0, rect.height() / 32.0);
    if (mode == QIcon::Disabled)
        painter.setOpacity(0.4);
    draw(painter);
    painter.restore();
}

// Safe on any thread: it paints on an image.
QImage drawnImage(const Drawing& draw, const QSize& size, QIcon::Mode mode)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintDrawing(draw, painter, image.rect(), mode);
    return image;
}

// A drawing only fades when disabled; every other look is the normal one.
QIcon::Mode drawnLook(QIcon::Mode mode)
{
    return mode == QIcon::Disabled ? QIcon::Disabled : QIcon::Normal;
}

// Images of a drawing made ahead on a worker thread, per size in device
// pixels and look; the user-interface thread takes them as they are done.
class ImagesAhead
{
public:
    void add(const QSize& size, QIcon::Mode mode, QImage image)
    {
        const QMutexLocker lock(&m_mutex);
        m_images.append({size, mode, std::move(image)});
    }

    std::optional<QImage> take(const QSize& size, QIcon::Mode mode)
    {
        const QMutexLocker lock(&m_mutex);
        for (qsizetype i = 0; i < m_images.size(); ++i)
            if (m_images[i].size == size && m_images[i].mode == mode)
                return m_images.takeAt(i).image;
        return std::nullopt;
    }

private:
    struct Image
    {
        QSize size;
        QIcon::Mode mode;
        QImage image;
    };
    QMutex m_mutex;
    QList<Image> m_images;
};

// The desktop theme's icon of a name where the theme has one; else a drawing
// made on a 32 by 32 grid, painted at whatever size and pixel ratio is asked
// for, so that it stays sharp at every scale. Until the theme may be asked,
// the drawing is shown. Each size and look is drawn once.
class ThemedIconEngine : public QIconEngine
{
public:
    ThemedIconEngine(QString themeName, Drawing draw,
                     std::shared_ptr<ImagesAhead> ahead = std::make_shared<ImagesAhead>())
        : m_themeName(std::move(themeName)), m_draw(std::move(draw)), m_ahead(std::move(ahead))
    {
    }

    // Draws these sizes, in device pixels, in these looks on a worker thread.
    void drawAhead(QList<QSize> sizes, QList<QIcon::Mode> modes)
    {
        QThreadPool::globalInstance()->start(
            [draw = m_draw, ahead = m_ahead, sizes = std::move(sizes), modes = std::move(modes)] {
                for (const QSize& size : sizes)
                    for (QIcon::Mode mode : modes)
                        ahead->add(size, mode, drawnImage(draw, size, mode));
            });
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (const QIcon* icon = themed()) {
            icon->paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        paintDrawing(m_draw, *painter, rect, mode);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Qt asks with the size in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        if (const QIcon* icon = themed())
            return icon->pixmap(size / scale, scale, mode, state);
        mode = drawnLook(mode);
        for (const Drawn& drawn : std::as_const(m_drawn))
            if (drawn.size == size && drawn.mode == mode && drawn.scale == scale)
                return drawn.pixmap;
        const std::optional<QImage> ahead = m_ahead->take(size, mode);
        QPixmap pixmap = QPixmap::fromImage(ahead ? *ahead : drawnImage(m_draw, size, mode));
        pixmap.setDevicePixelRatio(scale);
        m_drawn.append({size, mode, scale, pixmap});
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const QIcon* icon = themed())
            return icon->actualSize(size, mode, state);
        return size;
    }

    QString iconName() override { return m_themeName; }
    QIconEngine* clone() const override
    {
        return new ThemedIconEngine(m_themeName, m_draw, m_ahead);
    }

private:
    struct Drawn
    {
        QSize size;
        QIcon::Mode mode;
        qreal scale;
        QPixmap pixmap;
    };

    const QIcon* themed()
    {
        if (!iconThemeAsked)
            return nullptr;
        if (!m_theme)
            m_theme = m_themeName.isEmpty() ? QIcon() : QIcon::fromTheme(m_themeName);
        return m_theme->isNull() ? nullptr : &*m_theme;
    }

    QString m_themeName;
    Drawing m_draw;
    std::shared_ptr<ImagesAhead> m_ahead;
    QList<Drawn> m_drawn;
    std::optional<QIcon> m_theme;
};

// Sizes in logical pixels, drawn ahead at the screens' highest pixel ratio.
QIcon drawnIcon(const char* themeName, Drawing draw, std::initializer_list<QSize> ahead = {},
                QList<QIcon::Mode> looks = {QIcon::Disabled, QIcon::Normal})
{
    auto* engine = new ThemedIconEngine(QString::fromLatin1(themeName), std::move(draw));
    QList<QSize> sizes;
    for (const QSize& size : ahead)
        if (!size.isEmpty())
            sizes.append(size * qApp->devicePixelRatio());
    if (!sizes.isEmpty())
        engine->drawAhead(std::move(sizes), std::move(looks));
    return QIcon(engine);
}

// An arrow head pointing left, or right when mirrored.
void drawArrow(QPainter& p, bool right)
{
    if (right) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(QColor(0x0b, 0x3d, 0x91), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x3b, 0x82, 0xf6));
    p.drawPolygon(QPolygonF({{4, 16}, {17, 4}, {17, 11}, {28, 11}, {28, 21}, {17, 21}, {17, 28}}));
}

void drawClosedFolder(QPainter& p)
{
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 2));
    p.setBrush(QColor(0xe8, 0xc0, 0x50));
    p.drawRoundedRect(QRectF(2, 5, 13, 7), 2, 2);
    p.setBrush(QColor(0xf5, 0xd3, 0x6b));
    p.drawRoundedRect(QRectF(2, 9, 28, 19), 2, 2);
}

} // namespace

QIcon previousIcon(QSize shownAt)
{
    return drawnIcon("go-previous", [](QPainter& p) { drawArrow(p, false); }, {shownAt});
}

QIcon nextIcon(QSize shownAt)
{
    return drawnIcon("go-next", [](QPainter& p) { drawArrow(p, true); }, {shownAt});
}

QIcon openIcon(QSize shownAt)
{
    return drawnIcon("folder-open",
                     [](QPainter& p) {
                         p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 1.5));
                         p.setBrush(QColor(0xe8, 0xc0, 0x50));
                         p.drawRoundedRect(QRectF(3, 6, 12, 6), 2, 2);
                         p.drawRoundedRect(QRectF(3, 9, 24, 18), 2, 2);
                         p.setBrush(QColor(0xf5, 0xd3, 0x6b));
                         p.drawPolygon(QPolygonF({{7, 14}, {30, 14}, {26, 27}, {3, 27}}));
                     },
                     {shownAt});
}

QIcon closedFolderIcon(QSize shownAt)
{
    return drawnIcon("folder", drawClosedFolder, {shownAt});
}

QIcon saveIcon(QSize shownAt)
{
    return drawnIcon("document-save",
                     [](QPainter& p) {
                         p.setPen(QPen(QColor(0x1e, 0x29, 0x3b), 1.5));
                         p.setBrush(QColor(0x47, 0x55, 0x69));
                         p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
                         p.setBrush(QColor(0xe2, 0xe8, 0xf0));
                         p.drawRect(QRectF(9, 4, 14, 9));
                         p.setBrush(QColor(0xf8, 0xfa, 0xfc));
                         p.drawRect(QRectF(8, 18, 16, 10));
                     },
                     {shownAt});
}

QIcon playIcon(QSize shownAt)
{
    return drawnIcon("media-playback-start",
                     [](QPainter& p) {
                         p.setPen(QPen(QColor(0x06, 0x4e, 0x3b), 1.5, Qt::SolidLine, Qt::RoundCap,
                                       Qt::RoundJoin));
                         p.setBrush(QColor(0x10, 0xb9, 0x81));
                         p.drawEllipse(QRectF(3, 3, 26, 26));
                         p.setBrush(QColor(0xf8, 0xfa, 0xfc));
                         p.drawPolygon(QPolygonF({{12, 9}, {23, 16}, {12, 23}}));
                     },
                     {shownAt});
}

QIcon resetIcon(QSize shownAt)
{
    return drawnIcon("view-refresh",
                     [](QPainter& p) {
                         p.setBrush(Qt::NoBrush);
                         p.setPen(QPen(QColor(0xb4, 0x53, 0x09), 3.5, Qt::SolidLine, Qt::RoundCap));
                         p.drawArc(QRectF(6, 6, 20, 20), 120 * 16, 270 * 16);
                         p.setPen(QPen(QColor(0x7c, 0x2d, 0x12), 1.5, Qt::SolidLine, Qt::RoundCap,
                                       Qt::RoundJoin));
                         p.setBrush(QColor(0xf5, 0x9e, 0x0b));
                         p.drawPolygon(QPolygonF({{4, 4}, {14, 6}, {7, 13}}));
                     },
                     {shownAt});
}

QIcon fontIcon(QSize shownAt)
{
    // A bold letter A drawn as a shape: loading a font for it would cost the
    // main window's first paint a millisecond.
    return drawnIcon("preferences-desktop-font",
                     [](QPainter& p) {
                         QPainterPath letter;
                         letter.addPolygon(QPolygonF({{3, 29},
                                                      {13, 3},
                                                      {19, 3},
                                                      {29, 29},
                                                      {22.5, 29},
                                                      {20.5, 23},
                                                      {11.5, 23},
                                                      {9.5, 29}}));
                         letter.closeSubpath();
                         letter.addPolygon(QPolygonF({{13, 18}, {19, 18}, {16, 9.5}}));
                         letter.closeSubpath();
                         p.setPen(Qt::NoPen);
                         p.setBrush(QColor(0x3b, 0x82, 0xf6));
                         p.drawPath(letter);
                     },
                     {shownAt});
}

QIcon copyIcon(QSize shownAt)
{
    return drawnIcon("edit-copy",
                     [](QPainter& p) {
                         p.setPen(QPen(Qt::darkGray, 2));
                         p.setBrush(Qt::white);
                         p.drawRect(4, 3, 16, 20);
                         p.drawRect(12, 9, 16, 20);
                         p.setPen(QPen(Qt::gray, 1.5));
                         for (int y = 15; y <= 24; y += 4)
                             p.drawLine(15, y, 25, y);
                     },
                     {shownAt});
}

QIcon folderIcon(QSize shownAt)
{
    return drawnIcon("folder",
                     [](QPainter& p) {
                         drawClosedFolder(p);
                         p.setPen(QPen(QColor(0x16, 0xa3, 0x4a), 2.5, Qt::SolidLine, Qt::RoundCap,
                                       Qt::RoundJoin));
                         p.drawPolyline(QPolygonF({{11, 18}, {15, 22}, {22, 14}}));
                     },
                     {shownAt});
}

QIcon htmlIcon(QSize shownAt)
{
    return drawnIcon(
        "text-html",
        [](QPainter& p) {
            p.setPen(QPen(QColor(0x16, 0xa3, 0x4a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygon({{11, 7}, {3, 16}, {11, 25}}));
            p.drawPolyline(QPolygon({{21, 7}, {29, 16}, {21, 25}}));
            p.setPen(QPen(QColor(0x25, 0x63, 0xeb), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(18, 5, 14, 27);
        },
        {shownAt});
}

QIcon applicationIcon()
{
    return drawnIcon(
        "",
        [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x00, 0x00, 0x66));
            p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
            const QColor slides[] = {QColor(0x00, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0x00),
                                     QColor(0xFF, 0x00, 0xFF)};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(slides[i]);
                p.drawRect(QRectF(6 + i * 4, 6 + i * 4, 14, 12));
            }
        },
        // the sizes a window's icon is given to the desktop in
        {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}, {QIcon::Normal});
}

void askIconTheme()
{
    if (std::exchange(iconThemeAsked, true))
        return;
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && !button->icon().isNull() && button->isVisible())
            widget->update();
    }
}
