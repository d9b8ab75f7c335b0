// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Directory.h"

#include "page/Deployment.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/DriveComboBox.h"
#include "widgets/Guard.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Builds the widgets bare, lets the layouts adopt them, then sets the tab order and connects the
// buttons. FormCreate() comes last because it reads DirectoryListBox1 and tests whether Button1 is
// hidden.
TDirectoryWindow::TDirectoryWindow(AppletProject& project, Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      project(project), services(services)
{
    setObjectName(QStringLiteral("DirectoryWindow"));
    setWindowTitle(QStringLiteral("Working directory"));

    Label1 = new QLabel(QStringLiteral("Chose the directory to build the applet"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    DirectoryListBox1 = new DirectoryListBox;
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DriveComboBox1 = new DriveComboBox;
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setDirList(DirectoryListBox1);
    Button3 = new QPushButton(QStringLiteral("Make Folder"));
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("Ok"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Cancel"));
    Button1->setObjectName(QStringLiteral("Button1"));
    // An explicit hide also keeps the button out of sight when the dialog itself is shown, until
    // something calls show() on it.
    Button1->hide();

    auto* listFrame = new QFrame;
    listFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* left = new QVBoxLayout(listFrame);
    left->addWidget(DirectoryListBox1, 1);
    left->addWidget(DriveComboBox1);
    auto* buttonFrame = new QFrame;
    buttonFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* right = new QVBoxLayout(buttonFrame);
    right->addWidget(Button3);
    right->addWidget(Button2);
    right->addStretch(1);
    right->addWidget(Button1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(listFrame, 1, 0);
    layout->addWidget(buttonFrame, 1, 1);
    layout->setColumnStretch(0, 1);
    // The size hint can only enlarge the base size before the margin is added: a hint of 200 x 300
    // gives 291 x 300, then 411 x 360.
    resize(QSize(291, 224).expandedTo(sizeHint()) + QSize(120, 60));
    // Enter presses it; set once it lies in the dialog.
    Button2->setDefault(true);
    // Tab goes from drives to directories, Button1, Button2 and Button3. setTabOrder() needs both
    // widgets in the same window, so this follows the layouts.
    setTabOrder(DriveComboBox1, DirectoryListBox1);
    setTabOrder(DirectoryListBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    for (const auto& [button, handler] : {std::pair{Button1, &TDirectoryWindow::Button1Click},
                                          std::pair{Button2, &TDirectoryWindow::Button2Click},
                                          std::pair{Button3, &TDirectoryWindow::Button3Click}})
        connectGuarded(button, &QPushButton::clicked, this, services.dialogs, handler);
    FormCreate();
}

// Called from the constructor, where Button1 has just been hidden, so the directory recorded is
// the one the list starts in, before the user can move it. It leaves Button1 shown, and
// showWithoutCancel() has to hide it again.
void TDirectoryWindow::FormCreate()
{
    if (Button1->isHidden()) {
        project.programDirectory = DirectoryListBox1->directory();
        Button1->show();
    }
}

// The chooser has no close box; it goes only through its buttons.
void TDirectoryWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open. accept() and reject() hide the dialog without
    // passing through here.
    event->ignore();
}

void TDirectoryWindow::showWithoutCancel()
{
    Button1->hide();
    showWindow(this);
}

QString TDirectoryWindow::currentDirectory() const
{
    return DirectoryListBox1->directory();
}

// Closes without deploying files or emitting workingDirectoryAccepted. Button1 comes back because
// a working directory now exists to fall back on.
void TDirectoryWindow::workingDirectoryChosenElsewhere(const QString& directory)
{
    DirectoryListBox1->setDirectory(directory);
    Button1->show();
    QDialog::reject();
}

void TDirectoryWindow::reject()
{
    // isHidden() reports the button's own hide flag, whereas isVisible() would also depend on
    // whether the dialog is on screen.
    if (!Button1->isHidden())
        Button1Click();
}

// Keeps the directory in use before this one. On the first call there is none, so both fields
// become the new directory: choosing A gives previous A, working A, and choosing B next gives
// previous A, working B.
void TDirectoryWindow::acceptWorkingDirectory(const QString& directory)
{
    project.previousWorkingDirectory = project.workingDirectory;
    project.workingDirectory = directory;
    if (project.previousWorkingDirectory.isEmpty())
        project.previousWorkingDirectory = project.workingDirectory;
    // Gets only the project, so the new directory has to be stored there first.
    deployAppletFiles(project);
}

void TDirectoryWindow::acceptDirectory(const QString& directory)
{
    // If this throws, the lines below do not run: the dialog stays open, Button1 is unchanged and
    // no signal goes out.
    acceptWorkingDirectory(directory);
    Button1->show();
    Q_EMIT workingDirectoryAccepted(project.workingDirectory);
    QDialog::accept();
}

void TDirectoryWindow::Button2Click()
{
    acceptDirectory(currentDirectory());
}

void TDirectoryWindow::Button1Click()
{
    QDialog::reject();
}

void TDirectoryWindow::Button3Click()
{
    Q_EMIT makeFolderWanted();
}
