// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

// Fusion stretches a small frame pixmap along the box's sides, which are even
// along their length. At a pixel ratio of 1 smoothing changes none of their
// pixels by more than one level, while the smoothed path hands every side to
// the thread pool in parts, which costs a window's first paint milliseconds.
void GroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    if (devicePixelRatio() == 1 && style()->name() == QLatin1String("fusion"))
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
