// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConnectionWindow.h"

#include "desktop/DialUp.h"
#include "desktop/Shell.h"
#include "widgets/FixedSize.h"
#include "widgets/Guard.h"
#include "widgets/ShowWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks how to connect before a web address is opened. openAddress keeps the address and shows the
// dialog; from there the user either dials a listed entry, and the address opens when the dial-up
// service signals a connection, or says that a connection exists, and it opens at once. The entry
// names are requested at construction and arrive later by signal, replacing a placeholder line.
// Both ways of opening read the same pending address, so openAddress has to come first.
QLabel* centred(const QString& text, const char* name, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

ConnectionWindow::ConnectionWindow(Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      services(services)
{
    setObjectName(QStringLiteral("connection_window"));
    setWindowTitle(QStringLiteral("Connect"));

    entryList = new QListWidget;
    entryList->setObjectName(QStringLiteral("ListBox1"));
    entryList->setSelectionMode(QAbstractItemView::SingleSelection);
    userNameEdit = new QLineEdit(QStringLiteral(" "));
    userNameEdit->setObjectName(QStringLiteral("edit1"));
    passwordEdit = new QLineEdit;
    passwordEdit->setObjectName(QStringLiteral("edit2"));
    passwordEdit->setEchoMode(QLineEdit::Password);

    connectionGroup = new QGroupBox(QStringLiteral("Connection"));
    connectionGroup->setObjectName(QStringLiteral("GroupBox2"));
    entryCaption = centred(QStringLiteral("Connect with:"), "Label1", entryList);
    auto* left = new QVBoxLayout(connectionGroup);
    left->addWidget(entryCaption);
    left->addWidget(entryList);

    userGroup = new QGroupBox(QStringLiteral("User Information"));
    userGroup->setObjectName(QStringLiteral("GroupBox1"));
    userNameCaption = centred(QStringLiteral("User Name:"), "Label2", userNameEdit);
    passwordCaption = centred(QStringLiteral("Password:"), "Label3", passwordEdit);
    auto* right = new QVBoxLayout(userGroup);
    right->addWidget(userNameCaption);
    right->addWidget(userNameEdit);
    right->addWidget(passwordCaption);
    right->addWidget(passwordEdit);
    right->addStretch(1);

    alreadyConnectedButton = new QPushButton(QStringLiteral("I'm Allready Connected"));
    alreadyConnectedButton->setObjectName(QStringLiteral("Button1"));
    dialButton = new QPushButton(QStringLiteral("Connect"));
    dialButton->setObjectName(QStringLiteral("btnDial"));

    // The widgets above are created without parents; placing them in these layouts makes the
    // groups and the dialog their owners.
    auto* layout = new QGridLayout(this);
    layout->addWidget(connectionGroup, 0, 0);
    layout->addWidget(userGroup, 0, 1);
    layout->addWidget(alreadyConnectedButton, 1, 0, Qt::AlignLeft);
    layout->addWidget(dialButton, 1, 1, Qt::AlignRight);
    // Enter presses it; set once it lies in the dialog.
    dialButton->setDefault(true);
    keepFixedSize(this, QSize(352, 209));

    connectGuarded(dialButton, &QPushButton::clicked, this, services.dialogs,
                   &ConnectionWindow::dialSelectedEntry);
    connectGuarded(alreadyConnectedButton, &QPushButton::clicked, this, services.dialogs,
                   &ConnectionWindow::openWithoutDialling);
    connectGuarded(&services.dialUp, &DialUp::connected, this, services.dialogs,
                   &ConnectionWindow::openAfterConnecting);
    connectGuarded(&services.dialUp, &DialUp::entryNamesRead, this, services.dialogs,
                   &ConnectionWindow::entryNamesRead);
    // Comes last, since the answer arrives through the entryNamesRead signal connected just above.
    readEntryNames();
}

// The names come later; until then the list holds a line that cannot be
// selected, so Connect asks for a selection as with an empty list.
void ConnectionWindow::readEntryNames()
{
    entryList->clear();
    // Passing the list to the constructor both adds the line and gives the list its ownership.
    auto* reading = new QListWidgetItem(QStringLiteral("Reading connections\u2026"), entryList);
    reading->setFlags(Qt::NoItemFlags);
    entryList->setCurrentRow(-1);
    services.dialUp.readEntryNames();
}

void ConnectionWindow::entryNamesRead(const QStringList& names)
{
    // Clearing also deletes the placeholder line.
    entryList->clear();
    entryList->addItems(names);
    // No entry is preselected, so the user has to pick one before dialling.
    entryList->setCurrentRow(-1);
}

void ConnectionWindow::openAddress(const QString& address)
{
    // A later call replaces an address that has not been opened yet.
    pendingWebAddress = address;
    showWindow(this);
}

void ConnectionWindow::dialSelectedEntry()
{
    const QString userName = userNameEdit->text();
    const QString password = passwordEdit->text();
    QListWidgetItem* selected = entryList->currentItem();
    // Qt keeps the current item apart from the selection, so an item can be current without being
    // selected; both are tested.
    if (!selected || !selected->isSelected()) {
        services.dialogs.message(QStringLiteral("You must select a connection"));
        return;
    }
    // The window stays open here; openAfterConnecting goes on when the service signals the
    // connection.
    services.dialUp.dial(selected->text(), userName, password);
}

void ConnectionWindow::openAfterConnecting()
{
    services.dialogs.message(QStringLiteral("Connection established"));
    // The address is opened before accept() closes the dialog.
    services.shell.open(pendingWebAddress);
    accept();
}

void ConnectionWindow::openWithoutDialling()
{
    // The dialog is not closed here, unlike after a dialled connection.
    services.shell.open(pendingWebAddress);
}
