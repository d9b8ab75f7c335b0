// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Services.h"

#include <QDialog>

class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;

// The product's name and version, and the maker's mail and home-page
// addresses, which are opened after the connection dialog.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(Services& services);

Q_SIGNALS:
    // An address to open once a connection is up.
    void addressChosen(const QString& address);

private:
    void openHomePage();
    void writeMail();
    void openThroughConnection(const QString& address);

    QFrame* panel;
    QLabel* title;
    QLabel* versionLabel;
    QLabel* noticeLabel;
    QPushButton* mailAddressLink;
    QPushButton* homePageLink;
    QDialogButtonBox* closeButtons;
};
