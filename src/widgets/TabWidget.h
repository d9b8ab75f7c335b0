// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

// A tab widget painted as QTabWidget paints it, its pane's frame in bands of
// rows: Qt's raster engine hands every line of more than about a hundred
// rows to the thread pool in parts, and a tall pane's sides then cost a
// window's first paint milliseconds. In bands, each stays on this thread.
class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
