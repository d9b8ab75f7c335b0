// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Windows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The make-folder window: creates a directory under the chooser's current
// directory and has the chooser accept it as the working directory.
class TmakeDirectoryWindow : public QDialog
{
    Q_OBJECT

public:
    TmakeDirectoryWindow(TDirectoryWindow& chooser, Services& services);

private:
    void Button1Click();
    void CancelClick();
    void makeWorkingDirectory();
    QString newDirectoryPath() const;

    TDirectoryWindow& chooser;
    Services& services;

    QLabel* Label1;
    QLineEdit* Dir_name_box;
    QPushButton* Button1;
    QPushButton* Cancel;
};
