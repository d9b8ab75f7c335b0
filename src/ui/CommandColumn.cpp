// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CommandColumn.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QVBoxLayout>

namespace {

// Builds a group box holding four captioned command buttons and returns pointers to its parts,
// leaving the clicks for the caller to connect. The buttons are made first, then two of them get
// keys, and last the group's layout takes them in, which makes the group their parent. The group
// itself has no parent yet, so the caller has to place it in a window.
FlatButton* command(const QString& caption, const QString& icon, const char* name)
{
    auto* button = named(new FlatButton(caption, icon, FlatButton::Bitmap::Above), name);
    // As wide as the widest caption of the column, at the font it is shown with.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

// The key works wherever the focus is in the main window; the tooltip names it.
void giveKey(FlatButton* button, const QString& tip, QKeySequence key)
{
    button->setShortcut(key);
    // Both markers are filled in one pass, so a percent sign in the tip stays as it is. Key_F9
    // gives "Write the page and play it (F9)".
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
}

} // namespace

CommandColumn buildCommandColumn()
{
    CommandColumn c{};
    c.group = named(new QGroupBox, "GroupBox6");
    c.makeHtmlButton =
        command(QStringLiteral("Make HTML"), QStringLiteral("text-html"), "ExplorerButton6");
    c.testAppletButton = command(QStringLiteral("Test Applet"),
                                 QStringLiteral("media-playback-start"), "ExplorerButton5");
    c.setDirectoryButton =
        command(QStringLiteral("Set Directory"), QStringLiteral("folder-check"), "ExplorerButton9");
    c.resetAllButton =
        command(QStringLiteral("Reset All"), QStringLiteral("view-refresh"), "ExplorerButton8");
    giveKey(c.makeHtmlButton, QStringLiteral("Write the page into the working directory"),
            QKeySequence(Qt::CTRL | Qt::Key_M));
    giveKey(c.testAppletButton, QStringLiteral("Write the page and play it"),
            QKeySequence(Qt::Key_F9));
    auto* column = new QVBoxLayout(c.group);
    for (FlatButton* button : {c.makeHtmlButton, c.testAppletButton, c.setDirectoryButton})
        column->addWidget(button);
    // The stretch takes the spare height and so pushes Reset All to the bottom, away from the
    // other three.
    column->addStretch(1);
    column->addWidget(c.resetAllButton);
    c.group->setMinimumWidth(96);
    return c;
}
