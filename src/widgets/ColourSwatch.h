// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>

// A clickable patch of one flat colour in a sunken frame, as large as the
// font asks; the swatches of a group are exclusive, the one of the colour in
// use checked. Tab reaches the group at that one, or at the first while none
// is; the arrow keys move among them.
class ColourSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    ColourSwatch(const QString& name, quint32 rgb, QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    // Shows the swatch as the colour in use, or none of its group when
    // chosen is false, without reporting a choice.
    void showChosen(bool chosen);

Q_SIGNALS:
    // The user chose this colour: a click, a key or a screen reader's toggle.
    void chosen();

public:
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<ColourSwatch*> group() const;
    void takeTabStop(bool chosen);

    QColor m_colour;
};
