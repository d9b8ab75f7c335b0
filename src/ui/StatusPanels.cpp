// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusPanels.h"

#include "ui/Controls.h"

#include "page/Deployment.h"

#include <QLabel>
#include <QStatusBar>

// Fills the main window's status bar with three sunken labels: a fixed caption, the working
// directory, and a short account of what the page lacks there. The constructor makes the labels
// and adds them to the bar, which owns them from then on. The two show methods each rewrite one
// label and keep no state, so a caller has to run them again whenever the directory or the page
// changes.
StatusPanels::StatusPanels(QStatusBar* bar)
{
    named(bar, "StatusBar1");
    bar->setSizeGripEnabled(false);
    panels[0] = named(new QLabel(QStringLiteral(" Working Directory")), "StatusBar1Panel0");
    panels[1] = named(new QLabel, "StatusBar1Panel1");
    panels[2] = named(new QLabel, "StatusBar1Panel2");
    // Widths are minimums: a panel grows with the font.
    panels[0]->setMinimumWidth(100);
    panels[1]->setMinimumWidth(350);
    panels[1]->setAccessibleDescription(QStringLiteral("Working Directory"));
    panels[2]->setMinimumWidth(120);
    for (QLabel* panel : panels)
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(panels[0]);
    // Stretch 1 gives this panel the bar's spare width, as paths vary in length; the other two
    // have none.
    bar->addWidget(panels[1], 1);
    bar->addWidget(panels[2]);
}

void StatusPanels::showWorkingDirectory(const QString& directory)
{
    panels[1]->setText(directory);
}

void StatusPanels::showMissingFiles(const Folders& folders, const AppletDocument& document)
{
    // said becomes the panel's short text and told the long explanation in the tooltip. With the
    // class files and two images missing, the panel reads "class files missing, 2 images missing"
    // and the tooltip has three lines.
    QStringList said;
    QStringList told;
    // Before a working directory is chosen, class files are not reported as missing.
    if (!folders.workingDirectory.isEmpty() && classFilesMissing(folders)) {
        said << QStringLiteral("class files missing");
        told << QStringLiteral("The applet's class files quarnel1.class and quarnel2.class are "
                               "not in the working directory. Put them in the folder Quarnel "
                               "starts in (%1) or in your applet folder (%2); they are copied "
                               "when you choose the working directory.")
                    .arg(folders.programDirectory, folders.appletDirectory);
    }
    const QStringList images = missingImages(folders, document);
    if (images.size() == 1)
        said << QStringLiteral("1 image missing");
    else if (!images.isEmpty())
        said << QStringLiteral("%1 images missing").arg(images.size());
    // With nothing missing the lists are empty and join to an empty string, which clears an
    // earlier report.
    panels[2]->setText(said.join(QStringLiteral(", ")));
    panels[2]->setToolTip((told + images).join(QLatin1Char('\n')));
    panels[2]->setAccessibleDescription((told + images).join(QStringLiteral(", ")));
}
