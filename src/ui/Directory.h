/*
 * Declares the window for choosing where the applet is built: a directory list, a drive box and
 * three buttons, with private handlers for the clicks.
 */
#pragma once

#include "Windows.h"

#include "project/AppletProject.h"

#include <QWidget>

// Forward declarations are enough here, since the class holds only pointers to these types.
class DirectoryListBox;
class DriveComboBox;
class QLabel;
class QPushButton;

// The working-directory chooser.
class TDirectoryWindow : public QWidget
{
    Q_OBJECT

public:
    TDirectoryWindow(AppletProject& project, Windows& windows, Services& services);

    // Makes directory the working directory and deploys the applet there.
    void acceptWorkingDirectory(const QString& directory);

    QLabel* Label1;
    DirectoryListBox* DirectoryListBox1;
    DriveComboBox* DriveComboBox1;
    QPushButton* Button3;
    QPushButton* Button2;
    QPushButton* Button1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Held by reference, so these objects must outlive the window.
    AppletProject& project;
    Windows& windows;
    Services& services;
};
