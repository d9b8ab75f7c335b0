// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SettleLayouts.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace {

// Counts the layout requests delivered while it lives.
class LayoutRequestCount : public QObject
{
public:
    LayoutRequestCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~LayoutRequestCount() override { QCoreApplication::instance()->removeEventFilter(this); }

    int take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Far deeper than any window's layouts nest; only a guard against a loop.
constexpr int deepestNesting = 64;

} // namespace

void settleLayouts()
{
    LayoutRequestCount delivered;
    // Each pass delivers the requests posted before it began: one level.
    for (int level = 0; level < deepestNesting; ++level) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (delivered.take() == 0)
            return;
    }
}
