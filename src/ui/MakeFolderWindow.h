// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Services.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

#include <functional>

// What the make-folder window asks of the chooser, through the program's
// composition: the directory the new one goes into, and accepting the new one
// as the working directory (which may fail, leaving both windows open).
struct FolderParent
{
    std::function<QString()> currentDirectory;
    std::function<void(const QString&)> acceptDirectory;
};

// The make-folder window: creates a directory under the chooser's current
// directory and has the chooser accept it as the working directory.
class MakeFolderWindow : public QDialog
{
    Q_OBJECT

public:
    MakeFolderWindow(FolderParent parent, Services& services);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeWorkingDirectory();
    QString newDirectoryPath() const;

    FolderParent parent;
    Services& services;

    QLabel* caption;
    QLineEdit* nameEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
