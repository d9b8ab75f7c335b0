// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Windows.h"

#include <QDialog>

class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;

// The product's name and version, and the maker's mail and home-page
// addresses, which are opened after the connection dialog.
class TAboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutWindow(Services& services);

Q_SIGNALS:
    // An address to open once a connection is up.
    void addressChosen(const QString& address);

private:
    void Label1Click();
    void Label2Click();
    void openThroughConnection(const QString& address);

    QFrame* Panel1;
    QLabel* Title;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Label2;
    QPushButton* Label1;
    QDialogButtonBox* CloseButtons;
};
