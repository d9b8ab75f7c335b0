// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CommandColumn.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

FlatButton* command(const QString& caption, const QString& icon, const char* name)
{
    auto* button = named(new FlatButton(caption, icon, FlatButton::Bitmap::Above), name);
    // As wide as the widest caption of the column, at the font it is shown with.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

} // namespace

CommandColumn buildCommandColumn()
{
    CommandColumn c{};
    c.GroupBox6 = named(new QGroupBox, "GroupBox6");
    c.ExplorerButton6 =
        command(QStringLiteral("Make HTML"), QStringLiteral("text-html"), "ExplorerButton6");
    c.ExplorerButton5 = command(QStringLiteral("Test Applet"),
                                QStringLiteral("media-playback-start"), "ExplorerButton5");
    c.ExplorerButton9 =
        command(QStringLiteral("Set Directory"), QStringLiteral("folder-check"), "ExplorerButton9");
    c.ExplorerButton8 =
        command(QStringLiteral("Reset All"), QStringLiteral("view-refresh"), "ExplorerButton8");
    auto* column = new QVBoxLayout(c.GroupBox6);
    for (FlatButton* button : {c.ExplorerButton6, c.ExplorerButton5, c.ExplorerButton9})
        column->addWidget(button);
    column->addStretch(1);
    column->addWidget(c.ExplorerButton8);
    c.GroupBox6->setMinimumWidth(96);
    return c;
}
