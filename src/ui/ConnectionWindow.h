// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Services.h"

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
class ConnectionWindow : public QDialog
{
    Q_OBJECT

public:
    ConnectionWindow(AppletProject& project, Services& services);

    // Shows the window for address, which is opened once connected.
    void openAddress(const QString& address);

private:
    void readEntryNames();
    void entryNamesRead(const QStringList& names);
    void dialSelectedEntry();
    void openAfterConnecting();
    void openWithoutDialling();

    AppletProject& project;
    Services& services;

    QGroupBox* connectionGroup;
    QLabel* entryCaption;
    QListWidget* entryList;
    QGroupBox* userGroup;
    QLabel* userNameCaption;
    QLineEdit* userNameEdit;
    QLabel* passwordCaption;
    QLineEdit* passwordEdit;
    QPushButton* alreadyConnectedButton;
    QPushButton* dialButton;
};
