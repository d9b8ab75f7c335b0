// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Fusion, with indicators that follow the font, and the paint workarounds
// the program's windows need on Qt 6.4:
// its raster engine hands a fill of 96 rows or more to the global thread pool
// in parts, and at the main window's first paint making and waking the
// pool's threads costs more than the fills. Measured with bench/startup.py
// (150 starts of each, interleaved, medians): without the group boxes' the
// main window shows 3.2 ms later (89.4 against 86.2 ms), without the tab
// pane's 3.1 ms later (89.3 ms). Set once for the application, so that every
// group box and tab widget, plain Qt ones, is painted here.
class QuarnelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QuarnelStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
