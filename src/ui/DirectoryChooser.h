// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"
#include "ui/Services.h"

#include <QDialog>

class DirectoryListBox;
class DriveComboBox;
class QLabel;
class QPushButton;

// The working-directory chooser.
class DirectoryChooser : public QDialog
{
    Q_OBJECT

public:
    DirectoryChooser(Folders& folders, AppletDocument& document, Services& services);

    // The first showing: Ok is the only way out, so Cancel is hidden.
    void showWithoutCancel();
    // The directory the list shows, which Ok accepts.
    QString currentDirectory() const;
    // Makes directory the working directory, deploys the applet there and
    // closes the chooser, then names the files not copied; a slide count
    // that is not a number stops it with the chooser as it was.
    void acceptDirectory(const QString& directory);

    // The working directory was chosen another way, by opening a page in
    // directory: the chooser closes and shows that directory next time.
    void workingDirectoryChosenElsewhere(const QString& directory);

    // Esc does what Cancel does, and nothing while Cancel is hidden.
    void reject() override;

Q_SIGNALS:
    void workingDirectoryAccepted(const QString& directory);
    // Make Folder asks for the make-folder window.
    void makeFolderWanted();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void recordProgramDirectory();
    QStringList acceptWorkingDirectory(const QString& directory);
    void acceptCurrentDirectory();

    Folders& folders;
    AppletDocument& document;
    Services& services;

    QLabel* caption;
    DirectoryListBox* directoryList;
    DriveComboBox* driveList;
    QPushButton* makeFolderButton;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
