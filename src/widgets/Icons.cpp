// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Icons.h"

#include "widgets/FlatButton.h"

#include <QApplication>

// A resource in a static library is linked in only where it is named; the
// name must be outside any namespace.
static bool iconResourceLinked()
{
    Q_INIT_RESOURCE(icons);
    return true;
}

QIcon programIcon(const QString& name)
{
    [[maybe_unused]] static const bool linked = iconResourceLinked();
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

QIcon themedIcon(const QString& name)
{
    return QIcon::fromTheme(name, programIcon(name));
}

QIcon applicationIcon()
{
    return programIcon(QStringLiteral("quarnel"));
}

// A button keeps its icon where the theme has none: a new icon lays the
// button out again, and its tab page is painted again whole.
void askIconTheme()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<FlatButton*>(widget);
        if (!button || button->iconName().isEmpty())
            continue;
        if (const QIcon themed = QIcon::fromTheme(button->iconName(), QIcon()); !themed.isNull())
            button->setIcon(themed);
    }
}
