// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QuarnelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Qt 6.4's raster engine hands a fill of 96 rows or more to the global
// thread pool in parts, and waits for them; a band of 64 rows stays on this
// thread.
constexpr int bandHeight = 64;

} // namespace

QuarnelStyle::QuarnelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Check boxes and radio buttons keep Fusion's indicators at the usual font
// and grow with a larger one, as their captions do.
int QuarnelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        const int unit = widget   ? widget->fontMetrics().height()
                         : option ? option->fontMetrics.height()
                                  : QFontMetrics(QApplication::font()).height();
        return std::max(size, unit * 4 / 5);
    }
    default:
        return size;
    }
}

// The tab pane's frame lines run the whole height of the pane, and the
// cosmetic stroker fills each as one tall span list: drawn in bands, the
// pixels are the same and no part goes to the pool.
void QuarnelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameTabWidget) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect pane = option->rect;
    for (int top = pane.top(); top <= pane.bottom(); top += bandHeight) {
        painter->save();
        painter->setClipRect(QRect(pane.left(), top, pane.width(), bandHeight), Qt::IntersectClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
}

// Fusion stretches a small frame pixmap along the group box's sides, which
// are even along their length: at a pixel ratio of 1 smoothing changes none
// of their pixels by more than one level, while the smoothed path hands each
// tall side to the pool in parts.
void QuarnelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    if (control != CC_GroupBox || painter->device()->devicePixelRatio() != 1) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    painter->restore();
}
