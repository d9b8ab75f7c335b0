// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Icons.h"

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
