// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DirectoryChooser.h"

#include "page/Deployment.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/DriveComboBox.h"
#include "widgets/Guard.h"
#include "widgets/ShowWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Creates the controls, lays them out, and only then sets the default button, tab order and
// connections. The last call records the program directory, which needs the finished list and a
// hidden Cancel.
DirectoryChooser::DirectoryChooser(Folders& folders, AppletDocument& document, Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      folders(folders), document(document), services(services)
{
    setObjectName(QStringLiteral("DirectoryWindow"));
    setWindowTitle(QStringLiteral("Working directory"));

    caption = new QLabel(QStringLiteral("Chose the directory to build the applet"));
    // The object names differ from the member names. Whatever looks a control up by name depends
    // on these strings, so renaming a member must leave them alone.
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setAlignment(Qt::AlignCenter);
    directoryList = new DirectoryListBox;
    directoryList->setObjectName(QStringLiteral("DirectoryListBox1"));
    driveList = new DriveComboBox;
    driveList->setObjectName(QStringLiteral("DriveComboBox1"));
    driveList->setDirList(directoryList);
    makeFolderButton = new QPushButton(QStringLiteral("Make Folder"));
    makeFolderButton->setObjectName(QStringLiteral("Button3"));
    okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setObjectName(QStringLiteral("Button2"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    cancelButton->setObjectName(QStringLiteral("Button1"));
    cancelButton->hide();

    auto* listFrame = new QFrame;
    listFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* left = new QVBoxLayout(listFrame);
    left->addWidget(directoryList, 1);
    left->addWidget(driveList);
    auto* buttonFrame = new QFrame;
    buttonFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* right = new QVBoxLayout(buttonFrame);
    right->addWidget(makeFolderButton);
    right->addWidget(okButton);
    right->addStretch(1);
    right->addWidget(cancelButton);
    auto* layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0, 1, 2);
    layout->addWidget(listFrame, 1, 0);
    layout->addWidget(buttonFrame, 1, 1);
    layout->setColumnStretch(0, 1);
    // Never smaller than 411 x 284: the hint is merged in per dimension before the extra 120 x 60
    // is added.
    resize(QSize(291, 224).expandedTo(sizeHint()) + QSize(120, 60));
    // Enter presses it; set once it lies in the dialog.
    okButton->setDefault(true);
    setTabOrder(driveList, directoryList);
    // Cancel keeps its place in the chain while hidden; Tab passes over hidden widgets and goes on
    // to Ok.
    setTabOrder(directoryList, cancelButton);
    setTabOrder(cancelButton, okButton);
    setTabOrder(okButton, makeFolderButton);

    // reject() is virtual, so a call through this pointer runs the override below, which does
    // nothing while Cancel is hidden.
    connectGuarded(cancelButton, &QPushButton::clicked, this, services.dialogs, &QDialog::reject);
    connectGuarded(okButton, &QPushButton::clicked, this, services.dialogs,
                   &DirectoryChooser::acceptCurrentDirectory);
    // Joins signal to signal: the chooser opens nothing itself and leaves the make-folder window
    // to whoever listens.
    connect(makeFolderButton, &QPushButton::clicked, this, &DirectoryChooser::makeFolderWanted);
    recordProgramDirectory();
}

// The hidden Cancel marks the state left by the constructor, so the list's starting directory is
// what gets stored. Showing Cancel afterwards means a second call would change nothing, unless
// showWithoutCancel() has hidden it again.
void DirectoryChooser::recordProgramDirectory()
{
    if (cancelButton->isHidden()) {
        folders.programDirectory = directoryList->directory();
        cancelButton->show();
    }
}

// The chooser has no close box; it goes only through its buttons.
void DirectoryChooser::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void DirectoryChooser::showWithoutCancel()
{
    // This also disables Esc, because reject() tests the same flag. Cancel returns once a
    // directory is accepted or chosen elsewhere.
    cancelButton->hide();
    showWindow(this);
}

QString DirectoryChooser::currentDirectory() const
{
    return directoryList->directory();
}

// The list is moved so that the next showing starts there. Closing by the reject path means no
// files are deployed and workingDirectoryAccepted is not emitted.
void DirectoryChooser::workingDirectoryChosenElsewhere(const QString& directory)
{
    directoryList->setDirectory(directory);
    cancelButton->show();
    QDialog::reject();
}

void DirectoryChooser::reject()
{
    if (!cancelButton->isHidden())
        QDialog::reject();
}

// The folders are changed first because deployAppletFiles() is given them and not the directory.
// The result names the files not copied; an empty list means there is nothing to report.
QStringList DirectoryChooser::acceptWorkingDirectory(const QString& directory)
{
    changeWorkingDirectory(folders, directory);
    return deployAppletFiles(folders, document);
}

// Deployment comes first, so an exception from it leaves the chooser open, with Cancel as it was
// and no signal sent. Files that could not be copied do not stop the acceptance: the signal is
// still emitted and the chooser still closes.
void DirectoryChooser::acceptDirectory(const QString& directory)
{
    const QStringList notCopied = acceptWorkingDirectory(directory);
    cancelButton->show();
    Q_EMIT workingDirectoryAccepted(folders.workingDirectory);
    QDialog::accept();
    // Reported only after accept() has hidden the chooser, which stays on top of other windows and
    // could otherwise cover the message.
    if (!notCopied.isEmpty())
        services.dialogs.error(notCopied.join(u'\n'));
}

void DirectoryChooser::acceptCurrentDirectory()
{
    acceptDirectory(currentDirectory());
}
