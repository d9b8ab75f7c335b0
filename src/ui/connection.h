// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Windows.h"

#include "project/AppletProject.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Dials a connection before the maker's address is opened, or opens it at
// once when a connection is already up. It closes with accepted() once the
// address has been opened over a new connection.
class Tconnection_window : public QDialog
{
    Q_OBJECT

public:
    Tconnection_window(AppletProject& project, Services& services);

    // Shows the window for address, which is opened once connected.
    void openAddress(const QString& address);

private:
    void FormCreate();
    void entryNamesRead(const QStringList& names);
    void btnDialClick();
    void RASConnect();
    void Button1Click();

    AppletProject& project;
    Services& services;

    QGroupBox* GroupBox2;
    QLabel* Label1;
    QListWidget* ListBox1;
    QGroupBox* GroupBox1;
    QLabel* Label2;
    QLineEdit* edit1;
    QLabel* Label3;
    QLineEdit* edit2;
    QPushButton* Button1;
    QPushButton* btnDial;
};
