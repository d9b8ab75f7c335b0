// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ColourSwatch.h"

#include <QPainter>
#include <QStyleOptionFrame>

// Draws one colour as a checkable button and reports when it becomes the chosen one. A user's
// toggle emits chosen(), while showChosen() sets the same checked state silently, and paintEvent()
// shows that state as a ring. Exclusivity comes from autoExclusive, so the swatches of a group
// must share a parent.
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
    // Going off is ignored: when another swatch is picked this one is unchecked too, and only the
    // new one may report.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT chosen();
    });
}

void ColourSwatch::showChosen(bool chosen)
{
    // Without the blocker, setChecked(true) would emit toggled() and so chosen(), as if the user
    // had picked the colour.
    const QSignalBlocker quiet(this);
    if (chosen) {
        setChecked(true);
        return;
    }
    // An exclusive group always keeps one checked; none is, for a moment.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A one-pixel outline covers one pixel more than its rectangle's size, so 19 by 19 fills the
    // 20 by 20 button.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.fillRect(QRect(2, 1, 17, 18), m_colour);
    if (isChecked()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The two-pixel pen reaches one pixel to either side of its path, so a path from 1 to 19
        // paints from 0 to 20, just inside the button.
        painter.drawRect(QRectF(frame).adjusted(1, 1, 0, 0));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(frame);
    }
}
