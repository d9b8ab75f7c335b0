// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ColourSwatch.h"

#include <QPainter>
#include <QStyleOptionFrame>

ColourSwatch::ColourSwatch(const QString& name, quint32 rgb, QWidget* parent)
    : QAbstractButton(parent), m_colour(QColor::fromRgb(rgb))
{
    setAccessibleName(name);
    setToolTip(name);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.fillRect(QRect(2, 1, 17, 18), m_colour);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(frame);
    }
}
