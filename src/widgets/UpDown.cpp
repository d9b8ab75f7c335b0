// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/UpDown.h"

#include "project/IntegerConversion.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

// Steps a number held in a line edit from two arrow buttons, the arrow keys or the wheel. The
// buttons call step through their clicked signals, while keys and wheel turns reach it through an
// event filter on the edit. The edit's text is read afresh at every step, so typed numbers count
// at once.
UpDown::UpDown(QLineEdit* associate, int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent), m_associate(associate), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)), m_minimum(minimum), m_maximum(maximum), m_position(position)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    // The pair keeps its size in a taller row, beside the middle of its edit.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fitArrowsToFont();
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(tr("Up"));
    m_down->setAccessibleName(tr("Down"));
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    m_associate->installEventFilter(this);
}

// At least 16 × 11 pixels; the two as tall as the edit beside them, and as
// wide as a line is high, at the font they are shown with.
void UpDown::fitArrowsToFont()
{
    const QSize arrow(std::max(16, fontMetrics().height()),
                      std::max(11, (m_associate->sizeHint().height() + 1) / 2));
    for (QToolButton* button : {m_up, m_down})
        button->setFixedSize(arrow);
}

// The button size is computed from font metrics, so a new font has to refit it.
void UpDown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitArrowsToFont();
    QWidget::changeEvent(event);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // While the spinner is hidden or disabled, keys and wheel turns pass to the edit untouched.
    if (watched == m_associate && isVisible() && isEnabled()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up ? +1 : -1);
                return true;
            }
        } else if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0)
                step(delta > 0 ? +1 : -1);
            // Taken even without vertical movement, so the edit sees no wheel event while the
            // spinner is active.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::step(int delta)
{
    // The sum is made in 64 bits and clamped before it is narrowed to int. With a range of 1 to
    // 99, a typed 500 stepped up gives 501 and lands on 99.
    const qint64 from = parseInteger(m_associate->text()).value_or(m_position);
    const int to = int(std::clamp<qint64>(from + delta, m_minimum, m_maximum));
    // At a limit the text stays as typed, and no change is signalled.
    if (to == from)
        return;
    m_position = to;
    m_associate->setText(QString::number(to));
}
