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

    // The bitmap is made at the size it is shown at, so that it can be drawn
    // ahead; there is none where its maker is null.
    using BitmapMaker = QIcon (*)(QSize shownAt);

    FlatButton(const QString& caption, BitmapMaker bitmap, Bitmap placement,
               QWidget* parent = nullptr);

private:
    static QSize bitmapSize(Bitmap placement);
};
