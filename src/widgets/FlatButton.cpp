// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FlatButton.h"

FlatButton::FlatButton(const QString& caption, const QIcon& bitmap, Bitmap placement,
                       QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setAccessibleName(caption.trimmed());
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    switch (placement) {
    case Bitmap::Above:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(QSize(32, 32));
        break;
    case Bitmap::Right:
        setLayoutDirection(Qt::RightToLeft);
        [[fallthrough]];
    case Bitmap::Left:
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setIconSize(QSize(16, 16));
        break;
    case Bitmap::None:
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    }
    if (placement != Bitmap::None)
        setIcon(bitmap);
}
