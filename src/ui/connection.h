#pragma once

#include "Windows.h"

#include "project/AppletProject.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Dials a connection before the maker's address is opened, or opens it at
// once when a connection is already up.
class Tconnection_window : public QWidget
{
    Q_OBJECT

public:
    Tconnection_window(AppletProject& project, Windows& windows, Services& services);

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

private:
    void FormCreate();
    void btnDialClick();
    void RASConnect();
    void Button1Click();

    AppletProject& project;
    Services& services;
};
