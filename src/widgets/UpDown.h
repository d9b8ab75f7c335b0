// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down spinner attached to the right of an edit. A step starts from the
// number the edit holds (or the spinner's own position when the edit holds no
// number), stays within the spinner's range without wrapping, and writes the
// new position into the edit as plain decimal text. The edit itself holds any
// text; the arrow keys and the wheel in the edit step as the buttons do.
class UpDown : public QWidget
{
    Q_OBJECT

public:
    UpDown(QLineEdit* associate, int minimum, int maximum, int position, QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    QLineEdit* associate() const { return m_associate; }

    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void step(int delta);
    void fitArrowsToFont();

    QLineEdit* m_associate;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum;
    int m_maximum;
    int m_position;
};
