// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

// A flat push button showing an icon and a caption; it acts on a click.
class FlatButton : public QToolButton
{
    Q_OBJECT

public:
    enum class Bitmap
    {
        Above,
        Left,
        Right,
        None
    };

    // The icon is the program's own of that name (widgets/Icons.h) until the
    // desktop's icon theme is asked; there is none where the name is empty.
    FlatButton(const QString& caption, const QString& iconName, Bitmap placement,
               QWidget* parent = nullptr);

    const QString& iconName() const { return m_iconName; }

private:
    static QSize bitmapSize(Bitmap placement);

    QString m_iconName;
};

// The flat buttons switch to the theme's icons where it has them; the
// program asks once its main window has painted.
void askIconTheme();
