// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TabWidget.h"

#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace {

// Fewer rows than the raster engine hands to its thread pool.
constexpr int bandHeight = 64;

} // namespace

void TabWidget::paintEvent(QPaintEvent* event)
{
    if (documentMode()) {
        QTabWidget::paintEvent(event);
        return;
    }
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    QStylePainter painter(this);
    for (int top = 0; top < height(); top += bandHeight) {
        painter.setClipRect(0, top, width(), bandHeight);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
    }
}
