// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FlatButton.h"

#include "widgets/Icons.h"

FlatButton::FlatButton(const QString& caption, const QString& iconName, Bitmap placement,
                       QWidget* parent)
    : QToolButton(parent), m_iconName(placement == Bitmap::None ? QString() : iconName)
{
    setText(caption);
    setAccessibleName(caption.trimmed());
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(bitmapSize(placement));
    switch (placement) {
    case Bitmap::Above:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case Bitmap::Right:
        setLayoutDirection(Qt::RightToLeft);
        [[fallthrough]];
    case Bitmap::Left:
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    case Bitmap::None:
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    }
    if (!m_iconName.isEmpty())
        setIcon(programIcon(m_iconName));
}

QSize FlatButton::bitmapSize(Bitmap placement)
{
    switch (placement) {
    case Bitmap::Above:
        return {32, 32};
    case Bitmap::Left:
    case Bitmap::Right:
        return {16, 16};
    case Bitmap::None:
        break;
    }
    return {};
}
