// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MakeFolderWindow.h"

#include "system/Directories.h"
#include "system/Paths.h"
#include "widgets/FixedSize.h"
#include "widgets/Guard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Builds a small fixed-size dialog that asks for a name and makes a directory from it. Ok runs
// makeWorkingDirectory, which gets the path from newDirectoryPath, creates the directory, tells
// the user and hands the path to the chooser through the callbacks in parent; Cancel only rejects.
// Both callbacks must be set before Ok is pressed, as calling an empty std::function throws.
MakeFolderWindow::MakeFolderWindow(FolderParent parent, Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      parent(std::move(parent)), services(services)
{
    // In this body parent means the constructor's argument, already moved from; the callbacks are
    // reached here only through this->parent.
    setObjectName(QStringLiteral("makeDirectoryWindow"));
    setWindowTitle(QStringLiteral("Directory Name"));

    caption = new QLabel(QStringLiteral("Name of Directory to be created:"));
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setAlignment(Qt::AlignCenter);
    nameEdit = new QLineEdit(QStringLiteral(" "));
    nameEdit->setObjectName(QStringLiteral("Dir_name_box"));
    nameEdit->setAccessibleName(caption->text());
    caption->setBuddy(nameEdit);
    okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setObjectName(QStringLiteral("Button1"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("Cancel"));

    auto* nameFrame = new QFrame;
    nameFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* name = new QVBoxLayout(nameFrame);
    name->addWidget(caption);
    name->addWidget(nameEdit);
    auto* buttonFrame = new QFrame;
    buttonFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* buttons = new QHBoxLayout(buttonFrame);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameFrame);
    layout->addWidget(buttonFrame);
    // Enter presses it; set once it lies in the dialog.
    okButton->setDefault(true);
    keepFixedSize(this, QSize(216, 140));

    connectGuarded(okButton, &QPushButton::clicked, this, services.dialogs,
                   &MakeFolderWindow::makeWorkingDirectory);
    connectGuarded(cancelButton, &QPushButton::clicked, this, services.dialogs, &QDialog::reject);
}

// The name box's text is selected, so that the name typed replaces it.
void MakeFolderWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    nameEdit->setFocus();
    // Done on each show, so a name left from an earlier use is selected as well as the single
    // space the box starts with.
    nameEdit->selectAll();
}

// Asks the chooser for its directory on each call, so the path follows where the chooser is now,
// not where it was when this window was made.
QString MakeFolderWindow::newDirectoryPath() const
{
    return joinPath(parent.currentDirectory(), nameEdit->text());
}

// The directory must exist before the chooser is asked to take it. An exception from
// createDirectory skips the success message, and one from either step skips accept(), so the
// window stays open with the name still in the box.
void MakeFolderWindow::makeWorkingDirectory()
{
    createDirectory(newDirectoryPath());
    services.dialogs.information(QStringLiteral("New directory created"));
    parent.acceptDirectory(newDirectoryPath());
    accept();
}
