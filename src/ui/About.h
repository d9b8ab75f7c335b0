#pragma once

#include "Windows.h"

#include "project/AppletProject.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The product's name and version, and the maker's mail and home-page
// addresses, which are opened after the connection dialog.
class TAboutWindow : public QWidget
{
    Q_OBJECT

public:
    TAboutWindow(AppletProject& project, Windows& windows);

    QFrame* Panel1;
    QLabel* Title;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Label2;
    QPushButton* Label1;

private:
    void Label1Click();
    void Label2Click();
    void openThroughConnection(const QString& address);

    AppletProject& project;
    Windows& windows;
};
