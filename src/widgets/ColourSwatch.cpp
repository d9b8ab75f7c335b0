// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ColourSwatch.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

ColourSwatch::ColourSwatch(const QString& name, quint32 rgb, QWidget* parent)
    : QAbstractButton(parent), m_colour(QColor::fromRgb(rgb))
{
    setAccessibleName(name);
    setToolTip(name);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The swatch of the colour in use is checked, for screen readers too.
    setCheckable(true);
    setAutoExclusive(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        takeTabStop(on);
        if (on)
            Q_EMIT chosen();
    });
}

// 20 pixels square at the usual font, growing with it.
QSize ColourSwatch::sizeHint() const
{
    const int side = std::max(20, fontMetrics().height() + 4);
    return {side, side};
}

void ColourSwatch::showChosen(bool chosen)
{
    const QSignalBlocker quiet(this);
    if (chosen) {
        setChecked(true);
        takeTabStop(true);
        return;
    }
    // An exclusive group always keeps one checked; none is, for a moment.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
    takeTabStop(false);
}

QList<ColourSwatch*> ColourSwatch::group() const
{
    return parentWidget() ? parentWidget()->findChildren<ColourSwatch*>(Qt::FindDirectChildrenOnly)
                          : QList<ColourSwatch*>{const_cast<ColourSwatch*>(this)};
}

// Only one swatch of the group is in the tab order, as one radio button of
// a group is: the chosen one, or the first while none is.
void ColourSwatch::takeTabStop(bool chosen)
{
    const QList<ColourSwatch*> swatches = group();
    const auto checked =
        std::find_if(swatches.begin(), swatches.end(),
                     [](const ColourSwatch* swatch) { return swatch->isChecked(); });
    if (!chosen && checked != swatches.end())
        return;
    const ColourSwatch* stop = checked != swatches.end() ? *checked : swatches.constFirst();
    for (ColourSwatch* swatch : swatches)
        swatch->setFocusPolicy(swatch == stop ? Qt::TabFocus : Qt::NoFocus);
}

void ColourSwatch::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        setFixedSize(sizeHint());
    QAbstractButton::changeEvent(event);
}

// The focus ring is drawn in the text colour over a ring of the base
// colour, two pixels each, so that it shows on every colour of the palette.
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
    painter.fillRect(rect().adjusted(2, 1, -1, -1), m_colour);
    if (isChecked()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(frame).adjusted(1, 1, 0, 0));
    }
    if (hasFocus()) {
        const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(palette().color(QPalette::Base), 2));
        painter.drawRect(ring);
        painter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::DashLine));
        painter.drawRect(ring);
    }
}
