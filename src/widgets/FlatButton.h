// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

// A flat push button showing a bitmap and a caption; it acts on a click.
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

    FlatButton(const QString& caption, const QIcon& bitmap, Bitmap placement,
               QWidget* parent = nullptr);
};
