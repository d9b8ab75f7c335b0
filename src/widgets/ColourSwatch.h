// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>

// A clickable patch of one flat colour in a sunken frame.
class ColourSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    ColourSwatch(const QString& name, quint32 rgb, QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};
