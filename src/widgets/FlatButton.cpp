// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FlatButton.h"

#include "widgets/Icons.h"

#include <QApplication>

// Builds a flat tool button whose placement decides icon size, style and direction, and later
// swaps the icons for the desktop theme's. The constructor loads only the program's own icon;
// askIconTheme() then visits the existing buttons and replaces what the theme can supply. An empty
// icon name, which Bitmap::None forces, keeps a button out of both steps.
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
        // The style puts the icon on the leading side, so a right-to-left layout moves it to the
        // right; the rest is as for Left.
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

// A button keeps its icon where the theme has none: a new icon lays the
// button out again, and its tab page is painted again whole.
void askIconTheme()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<FlatButton*>(widget);
        // Widgets of other classes give null here and are passed over.
        if (!button || button->iconName().isEmpty())
            continue;
        // The empty fallback makes a missing theme icon come back null, so the button's own icon
        // is not replaced.
        if (const QIcon themed = QIcon::fromTheme(button->iconName(), QIcon()); !themed.isNull())
            button->setIcon(themed);
    }
}
