// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/makeDirectory.h"

#include "system/Directories.h"
#include "system/Paths.h"
#include "widgets/FixedSize.h"
#include "widgets/Guard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a name, creates that directory under the parent's current directory and hands the path
// back to the parent. Both buttons are connected through connectGuarded, so a failure in a handler
// is reported by services.dialogs, and one before accept() leaves the dialog open for another try.
// Ok runs makeWorkingDirectory(), which takes its path from newDirectoryPath(); Cancel only
// rejects. The services are held by reference and must outlive the window.
TmakeDirectoryWindow::TmakeDirectoryWindow(FolderParent parent, Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      parent(std::move(parent)), services(services)
{
    setObjectName(QStringLiteral("makeDirectoryWindow"));
    setWindowTitle(QStringLiteral("Directory Name"));

    // The widgets are made without a parent: addWidget() hands them to their frames and the frames
    // to the dialog, which deletes them.
    Label1 = new QLabel(QStringLiteral("Name of Directory to be created:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Dir_name_box = new QLineEdit(QStringLiteral(" "));
    Dir_name_box->setObjectName(QStringLiteral("Dir_name_box"));
    Dir_name_box->setAccessibleName(Label1->text());
    Label1->setBuddy(Dir_name_box);
    Button1 = new QPushButton(QStringLiteral("Ok"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Cancel = new QPushButton(QStringLiteral("Cancel"));
    Cancel->setObjectName(QStringLiteral("Cancel"));

    auto* nameFrame = new QFrame;
    nameFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* name = new QVBoxLayout(nameFrame);
    name->addWidget(Label1);
    name->addWidget(Dir_name_box);
    auto* buttonFrame = new QFrame;
    buttonFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* buttons = new QHBoxLayout(buttonFrame);
    buttons->addWidget(Button1);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameFrame);
    layout->addWidget(buttonFrame);
    // Enter presses it; set once it lies in the dialog.
    Button1->setDefault(true);
    // This follows the filling of the layouts because the first size is taken from their hint
    // during the call.
    keepFixedSize(this, QSize(216, 140));

    connectGuarded(Button1, &QPushButton::clicked, this, services.dialogs,
                   &TmakeDirectoryWindow::Button1Click);
    connectGuarded(Cancel, &QPushButton::clicked, this, services.dialogs,
                   &TmakeDirectoryWindow::CancelClick);
}

QString TmakeDirectoryWindow::newDirectoryPath() const
{
    // The text is passed on as typed, and the parent's directory is asked for anew at each call.
    return joinPath(parent.currentDirectory(), Dir_name_box->text());
}

void TmakeDirectoryWindow::makeWorkingDirectory()
{
    // The order matters: a failure thrown here skips the message, acceptDirectory() and accept(),
    // so the parent is not given a directory that could not be made.
    createDirectory(newDirectoryPath());
    services.dialogs.information(QStringLiteral("New directory created"));
    parent.acceptDirectory(newDirectoryPath());
    accept();
}

void TmakeDirectoryWindow::Button1Click()
{
    makeWorkingDirectory();
}

void TmakeDirectoryWindow::CancelClick()
{
    reject();
}
