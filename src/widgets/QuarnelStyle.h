// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Fusion, with the paint workarounds the program's windows need on Qt 6.4:
// its raster engine hands a fill of 96 rows or more to the global thread pool
// in parts, and at the main window's first paint making and waking the
// pool's threads costs more than the fills. Measured with bench/startup.py
// (80 starts of each, interleaved, medians): without them the main window
// shows 3.8 ms later (97.7 against 93.9 ms). Set once for the application,
// so that every group box and tab widget, plain Qt ones, is painted here.
class QuarnelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QuarnelStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
