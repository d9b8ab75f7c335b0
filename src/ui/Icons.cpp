/*
 * Paints the program's icons in code, with no image files to load. Each public function passes a
 * lambda of painter calls to drawnIcon(), which runs it at once on a transparent 32 x 32 pixmap
 * and wraps the result in a QIcon. Nothing is cached or shared, so every call paints afresh.
 * Pixmaps need a running QGuiApplication, so none of these may be called before it exists.
 */
#include "ui/Icons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(32, 32);
    // A new pixmap starts with undefined contents, so it has to be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

} // namespace

QIcon fontIcon()
{
    return drawnIcon([](QPainter& p) {
        // Where this font is not installed, Qt substitutes another and the letter looks different.
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(28);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x00, 0x00, 0xA0));
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A"));
    });
}

QIcon copyIcon()
{
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 2));
        p.setBrush(Qt::white);
        p.drawRect(4, 3, 16, 20);
        // The white fill of this second sheet covers part of the first, so the order matters.
        p.drawRect(12, 9, 16, 20);
        p.setPen(QPen(Qt::gray, 1.5));
        // Draws three text lines, at y = 15, 19 and 23.
        for (int y = 15; y <= 24; y += 4)
            p.drawLine(15, y, 25, y);
    });
}

QIcon folderIcon()
{
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 1.5));
        p.setBrush(QColor(0xe8, 0xc0, 0x50));
        p.drawRoundedRect(QRectF(3, 6, 12, 6), 2, 2);
        p.setBrush(QColor(0xf5, 0xd3, 0x6b));
        // The body starts at y = 9 and covers the lower part of the tab, which reaches down to 12.
        p.drawRoundedRect(QRectF(3, 9, 26, 18), 2, 2);
        p.setPen(QPen(QColor(0x00, 0x66, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{11, 18}, {15, 22}, {22, 14}}));
    });
}

QIcon htmlIcon()
{
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x00, 0x66, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The two brackets mirror each other about x = 16: 11 pairs with 21, and 3 with 29.
        p.drawPolyline(QPolygon({{11, 7}, {3, 16}, {11, 25}}));
        p.drawPolyline(QPolygon({{21, 7}, {29, 16}, {21, 25}}));
        p.setPen(QPen(QColor(0x00, 0x00, 0xA0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(18, 5, 14, 27);
    });
}

QIcon applicationIcon()
{
    return drawnIcon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x00, 0x66));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        const QColor slides[] = {QColor(0x00, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0x00),
                                 QColor(0xFF, 0x00, 0xFF)};
        // Each slide is shifted by 4 and overlaps the one before. The offsets are 6, 10 and 14, so
        // the last ends at 28 x 26, inside the background.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(slides[i]);
            p.drawRect(QRectF(6 + i * 4, 6 + i * 4, 14, 12));
        }
    });
}
