// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutWindow.h"

#include "widgets/FixedSize.h"
#include "widgets/Guard.h"

#include "BuildSettings.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lays out a fixed-size dialog of centred texts and two link-like buttons, and turns clicks on
// those into addresses. openHomePage() and writeMail() each build a full address and pass it to
// openThroughConnection(), which announces it by signal and then closes the dialog, so no browser
// or mail program is started from here. The constructor does all the set-up, and each click is
// connected through connectGuarded with the dialogs service.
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

// The alignment centres the text within the label; the label itself is centred in the panel by the
// layout.
QLabel* centred(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// A null parent makes this a top-level window of its own, and the stay-on-top hint asks for it to
// be kept above the others.
AboutWindow::AboutWindow(Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About"));
    QPalette border = palette();
    // Only the Window role changes, to the button colour; the other roles keep their values.
    border.setColor(QPalette::Window, border.color(QPalette::Button));
    setPalette(border);
    setAutoFillBackground(true);

    panel = new QFrame;
    // The object names differ from the member names here and below: a style sheet or findChild()
    // has to use "Panel1" or "Label3", not panel or versionLabel.
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    title = centred(QStringLiteral("Quarnel"), "Title");
    QFont boldFont = title->font();
    boldFont.setBold(true);
    title->setFont(boldFont);
    versionLabel = centred(QStringLiteral("Version  1.0"), "Label3");
    noticeLabel = centred(QString::fromUtf8(BuildSettings::notice), "Label4");
    mailAddressLink = addressLabel(QString::fromUtf8(BuildSettings::mailAddress), "Label2");
    homePageLink = addressLabel(QString::fromUtf8(BuildSettings::homePageAddress), "Label1");
    // Constructing the layout on panel installs it there, so the widgets added to it become
    // children of panel and are deleted with it.
    auto* lines = new QVBoxLayout(panel);
    for (QWidget* label : std::initializer_list<QWidget*>{title, versionLabel, noticeLabel,
                                                          mailAddressLink, homePageLink})
        lines->addWidget(label, 0, Qt::AlignHCenter);
    // A button of its own, so that the window closes without a window manager too.
    closeButtons = new QDialogButtonBox(QDialogButtonBox::Close);
    closeButtons->setObjectName(QStringLiteral("CloseButtons"));
    // This layout takes over panel and the button box in the same way, leaving nothing to delete
    // by hand.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(closeButtons);
    keepFixedSize(this, QSize(194, 134));

    connectGuarded(homePageLink, &QPushButton::clicked, this, services.dialogs,
                   &AboutWindow::openHomePage);
    connectGuarded(mailAddressLink, &QPushButton::clicked, this, services.dialogs,
                   &AboutWindow::writeMail);
    // The box reports its Close button as rejected, so this is the signal to connect.
    connectGuarded(closeButtons, &QDialogButtonBox::rejected, this, services.dialogs,
                   &QDialog::reject);
}

void AboutWindow::openThroughConnection(const QString& address)
{
    Q_EMIT addressChosen(address);
    // reject() comes after the signal and closes the dialog with the same result as the Close
    // button.
    reject();
}

void AboutWindow::openHomePage()
{
    openThroughConnection(QStringLiteral("http://") +
                          QString::fromUtf8(BuildSettings::homePageAddress));
}

void AboutWindow::writeMail()
{
    // The subject is appended as the query of the mailto address, so the setting must be a bare
    // mail address with no "?" part.
    openThroughConnection(QStringLiteral("mailto:") +
                          QString::fromUtf8(BuildSettings::mailAddress) +
                          QStringLiteral("?subject=Quarnel"));
}
