#pragma once

#include "Windows.h"

#include "project/AppletProject.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The make-folder window: creates a directory under the chooser's current
// directory and makes it the working directory.
class TmakeDirectoryWindow : public QWidget
{
    Q_OBJECT

public:
    TmakeDirectoryWindow(AppletProject& project, Windows& windows, Services& services);

    QLabel* Label1;
    QLineEdit* Dir_name_box;
    QPushButton* Button1;
    QPushButton* Cancel;

private:
    void Button1Click();
    void CancelClick();
    void makeWorkingDirectory();
    QString newDirectoryPath() const;

    AppletProject& project;
    Windows& windows;
    Services& services;
};
