// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/About.h"

#include "widgets/FixedSize.h"
#include "widgets/Guard.h"

#include "BuildSettings.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a small fixed-size dialog with a name, a version, a notice and two flat buttons styled as
// links. A click on a link puts a scheme before the address, and openThroughConnection() emits the
// result as addressChosen and closes the dialog; the opening itself is left to whoever is
// connected. The helpers return widgets without a parent, which the layouts then place under the
// window.
QPushButton* addressLabel(const QString& text, const char* name)
{
    auto* label = new QPushButton(text);
    label->setObjectName(QLatin1String(name));
    label->setFlat(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral(
        "QPushButton { color: palette(link); text-decoration: underline; border: none; "
        "padding: 1px; background: transparent; }"));
    return label;
}

QLabel* centred(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// CustomizeWindowHint switches off the default title bar hints, so the title and the close button
// have to be asked for by name.
TAboutWindow::TAboutWindow(Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About"));
    QPalette border = palette();
    // The window area takes the button colour; widgets inside inherit the changed palette.
    border.setColor(QPalette::Window, border.color(QPalette::Button));
    setPalette(border);
    setAutoFillBackground(true);

    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Title = centred(QStringLiteral("Quarnel"), "Title");
    // A changed copy is set back, because font() gives only read access.
    QFont boldFont = Title->font();
    boldFont.setBold(true);
    Title->setFont(boldFont);
    Label3 = centred(QStringLiteral("Version  1.0"), "Label3");
    Label4 = centred(QString::fromUtf8(BuildSettings::notice), "Label4");
    Label2 = addressLabel(QString::fromUtf8(BuildSettings::mailAddress), "Label2");
    Label1 = addressLabel(QString::fromUtf8(BuildSettings::homePageAddress), "Label1");
    auto* panel = new QVBoxLayout(Panel1);
    // The order here is the order on screen, with the mail address above the home page. The list
    // type is spelled out because labels and buttons share no type that could be deduced.
    for (QWidget* label : std::initializer_list<QWidget*>{Title, Label3, Label4, Label2, Label1})
        panel->addWidget(label, 0, Qt::AlignHCenter);
    // A button of its own, so that the window closes without a window manager too.
    CloseButtons = new QDialogButtonBox(QDialogButtonBox::Close);
    CloseButtons->setObjectName(QStringLiteral("CloseButtons"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(CloseButtons);
    keepFixedSize(this, QSize(194, 134));

    connectGuarded(Label1, &QPushButton::clicked, this, services.dialogs,
                   &TAboutWindow::Label1Click);
    connectGuarded(Label2, &QPushButton::clicked, this, services.dialogs,
                   &TAboutWindow::Label2Click);
    // Close has the reject role, so its click arrives as rejected.
    connectGuarded(CloseButtons, &QDialogButtonBox::rejected, this, services.dialogs,
                   &QDialog::reject);
}

void TAboutWindow::openThroughConnection(const QString& address)
{
    // Emitted before closing, so directly connected receivers run while the dialog is still open.
    Q_EMIT addressChosen(address);
    reject();
}

void TAboutWindow::Label1Click()
{
    // The setting must hold the address without a scheme, as the label shows it too.
    openThroughConnection(QStringLiteral("http://") +
                          QString::fromUtf8(BuildSettings::homePageAddress));
}

void TAboutWindow::Label2Click()
{
    openThroughConnection(QStringLiteral("mailto:") +
                          QString::fromUtf8(BuildSettings::mailAddress) +
                          QStringLiteral("?subject=Quarnel"));
}
