// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/connection.h"

#include "system/DialUp.h"
#include "widgets/FixedSize.h"
#include "widgets/Guard.h"
#include "widgets/Shell.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user pick a dial-up connection, enter a name and password, and dial before a web
// address is opened. openAddress stores the address in the project, where RASConnect and
// Button1Click read it back, so it has to run before either. The DialUp service answers by
// signals: entryNamesRead replaces the placeholder that FormCreate puts in the list, and connected
// leads to RASConnect. The helper here makes a caption and ties it to its field, which must
// therefore exist first.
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

Tconnection_window::Tconnection_window(AppletProject& project, Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      project(project), services(services)
{
    setObjectName(QStringLiteral("connection_window"));
    setWindowTitle(QStringLiteral("Connect"));

    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    edit1 = new QLineEdit(QStringLiteral(" "));
    edit1->setObjectName(QStringLiteral("edit1"));
    edit2 = new QLineEdit;
    edit2->setObjectName(QStringLiteral("edit2"));
    // Masks the display only; text() still returns what was typed, which btnDialClick passes on.
    edit2->setEchoMode(QLineEdit::Password);

    GroupBox2 = new QGroupBox(QStringLiteral("Connection"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label1 = centred(QStringLiteral("Connect with:"), "Label1", ListBox1);
    auto* left = new QVBoxLayout(GroupBox2);
    left->addWidget(Label1);
    left->addWidget(ListBox1);

    GroupBox1 = new QGroupBox(QStringLiteral("User Information"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label2 = centred(QStringLiteral("User Name:"), "Label2", edit1);
    Label3 = centred(QStringLiteral("Password:"), "Label3", edit2);
    auto* right = new QVBoxLayout(GroupBox1);
    right->addWidget(Label2);
    right->addWidget(edit1);
    right->addWidget(Label3);
    right->addWidget(edit2);
    right->addStretch(1);

    Button1 = new QPushButton(QStringLiteral("I'm Allready Connected"));
    Button1->setObjectName(QStringLiteral("Button1"));
    btnDial = new QPushButton(QStringLiteral("Connect"));
    btnDial->setObjectName(QStringLiteral("btnDial"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(GroupBox2, 0, 0);
    layout->addWidget(GroupBox1, 0, 1);
    layout->addWidget(Button1, 1, 0, Qt::AlignLeft);
    layout->addWidget(btnDial, 1, 1, Qt::AlignRight);
    // Enter presses it; set once it lies in the dialog.
    btnDial->setDefault(true);
    keepFixedSize(this, QSize(352, 209));

    connectGuarded(btnDial, &QPushButton::clicked, this, services.dialogs,
                   &Tconnection_window::btnDialClick);
    connectGuarded(Button1, &QPushButton::clicked, this, services.dialogs,
                   &Tconnection_window::Button1Click);
    connectGuarded(&services.dialUp, &DialUp::connected, this, services.dialogs,
                   &Tconnection_window::RASConnect);
    connectGuarded(&services.dialUp, &DialUp::entryNamesRead, this, services.dialogs,
                   &Tconnection_window::entryNamesRead);
    // Comes last because it fills ListBox1 and asks for the names: with the signals connected
    // first, even an immediate answer is received.
    FormCreate();
}

// The names come later; until then the list holds a line that cannot be
// selected, so Connect asks for a selection as with an empty list.
void Tconnection_window::FormCreate()
{
    ListBox1->clear();
    auto* reading = new QListWidgetItem(QStringLiteral("Reading connections\u2026"), ListBox1);
    reading->setFlags(Qt::NoItemFlags);
    ListBox1->setCurrentRow(-1);
    services.dialUp.readEntryNames();
}

// Clearing first removes the placeholder and any earlier names, so a repeated answer gives no
// duplicates. Row -1 leaves no connection chosen for the user.
void Tconnection_window::entryNamesRead(const QStringList& names)
{
    ListBox1->clear();
    ListBox1->addItems(names);
    ListBox1->setCurrentRow(-1);
}

void Tconnection_window::openAddress(const QString& address)
{
    // There is room for one address: a second call before the connection is up replaces the first.
    project.pendingWebAddress = address;
    showWindow(this);
}

void Tconnection_window::btnDialClick()
{
    const QString userName = edit1->text();
    const QString password = edit2->text();
    QListWidgetItem* selected = ListBox1->currentItem();
    // In Qt a row can be current without being selected, as the placeholder would be, so both are
    // checked before its text is used as a connection name.
    if (!selected || !selected->isSelected()) {
        services.dialogs.message(QStringLiteral("You must select a connection"));
        return;
    }
    // The outcome is not awaited here; success arrives later through DialUp::connected.
    services.dialUp.dial(selected->text(), userName, password);
}

// Runs for any connected signal of the service. The address is opened before accept(), so whoever
// listens for accepted() can count on the request having been made.
void Tconnection_window::RASConnect()
{
    services.dialogs.message(QStringLiteral("Connection established"));
    services.shell.open(project.pendingWebAddress);
    accept();
}

// Skips dialling and leaves the window open, unlike RASConnect.
void Tconnection_window::Button1Click()
{
    services.shell.open(project.pendingWebAddress);
}
