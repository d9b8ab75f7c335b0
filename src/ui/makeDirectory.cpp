#include "makeDirectory.h"

#include "Directory.h"
#include "main.h"

#include "platform/Directories.h"
#include "platform/DirectoryListBox.h"
#include "platform/Paths.h"
#include "platform/UserDialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TmakeDirectoryWindow::TmakeDirectoryWindow(AppletProject& project, Windows& windows,
                                           Services& services)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      project(project), windows(windows), services(services)
{
    windows.makeDirectoryWindow = this;
    setObjectName(QStringLiteral("makeDirectoryWindow"));
    setWindowTitle(QStringLiteral("Directory Name"));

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
    setFixedSize(QSize(216, 140).expandedTo(sizeHint()));

    connect(Button1, &QPushButton::clicked, this, &TmakeDirectoryWindow::Button1Click);
    connect(Cancel, &QPushButton::clicked, this, &TmakeDirectoryWindow::CancelClick);
}

QString TmakeDirectoryWindow::newDirectoryPath() const
{
    return joinPath(windows.DirectoryWindow->DirectoryListBox1->directory(), Dir_name_box->text());
}

void TmakeDirectoryWindow::makeWorkingDirectory()
{
    createDirectory(newDirectoryPath());
    services.dialogs.information(QStringLiteral("New directory created"));
    windows.DirectoryWindow->acceptWorkingDirectory(newDirectoryPath());
    windows.main_window->statusPanels[1]->setText(project.workingDirectory);
    windows.DirectoryWindow->Button1->show();
    windows.DirectoryWindow->hide();
    hide();
}

void TmakeDirectoryWindow::Button1Click()
{
    reportFailures(services.dialogs, [this] { makeWorkingDirectory(); });
}

void TmakeDirectoryWindow::CancelClick()
{
    hide();
}
