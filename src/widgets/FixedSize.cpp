// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FixedSize.h"

#include <QEvent>
#include <QWidget>

namespace {

// Watches a window and fixes its size anew from its size hint when it is shown or its font, style
// or screen changes. The window owns the watcher as its parent, so the pointer to it stays valid.
class FixedSize : public QObject
{
public:
    FixedSize(QWidget* window, QSize minimum)
        : QObject(window), m_window(window), m_minimum(minimum)
    {
        fit();
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ScreenChangeInternal:
            if (watched == m_window)
                fit();
            break;
        default:
            break;
        }
        // The event is only observed and still reaches the window.
        return false;
    }

private:
    // Each dimension takes the larger value: a hint of 250 by 120 with a minimum of 216 by 140
    // gives 250 by 140.
    void fit() { m_window->setFixedSize(m_window->sizeHint().expandedTo(m_minimum)); }

    QWidget* m_window;
    QSize m_minimum;
};

} // namespace

void keepFixedSize(QWidget* window, QSize minimum)
{
    new FixedSize(window, minimum);
}
