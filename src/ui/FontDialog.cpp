// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FontDialog.h"

#include "project/ColourTables.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FixedSize.h"
#include "widgets/FlatButton.h"
#include "widgets/Guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

Tfont_window::Tfont_window(Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("font_window"));
    setWindowTitle(QStringLiteral("Font Settings"));

    GroupBox1 = new QGroupBox(QStringLiteral("Font Style"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    plain = new QRadioButton(QStringLiteral("Plain"));
    plain->setObjectName(QStringLiteral("plain"));
    plain->setChecked(true);
    italic = new QRadioButton(QStringLiteral("Italic"));
    italic->setObjectName(QStringLiteral("italic"));
    bold = new QRadioButton(QStringLiteral("Bold"));
    bold->setObjectName(QStringLiteral("bold"));
    Label2 = new QLabel(QStringLiteral("Font Size"));
    Label2->setObjectName(QStringLiteral("Label2"));
    fntsize = new QComboBox;
    fntsize->setObjectName(QStringLiteral("fntsize"));
    fntsize->setEditable(true);
    fntsize->setInsertPolicy(QComboBox::NoInsert);
    fntsize->addItems(fontSizeChoices());
    fntsize->setCurrentIndex(-1);
    fntsize->setEditText(QString());
    fntsize->setAccessibleName(Label2->text());
    fntsize->setMinimumWidth(64);
    Label2->setBuddy(fntsize);
    auto* style = new QGridLayout(GroupBox1);
    style->addWidget(plain, 0, 0);
    style->addWidget(italic, 0, 1);
    style->addWidget(bold, 0, 2);
    style->addWidget(Label2, 1, 0, Qt::AlignRight);
    style->addWidget(fntsize, 1, 1, 1, 2, Qt::AlignLeft);

    GroupBox2 = new QGroupBox(QStringLiteral("Font Color"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* colours = new QGridLayout(GroupBox2);
    colours->setHorizontalSpacing(4);
    colours->setVerticalSpacing(7);
    for (int i = 0; i < TextColourNames::Count; ++i) {
        const Swatch& entry = TextColourNames::entry(i);
        swatches[i] = new ColourSwatch(QString::fromLatin1(entry.name), entry.rgb);
        swatches[i]->setObjectName(QString::fromLatin1(entry.image));
        colours->addWidget(swatches[i], i / 6, i % 6);
        connectGuarded(swatches[i], &ColourSwatch::chosen, this, services.dialogs,
                       [this, i] { ImageClick(i); });
    }
    swatches[0]->showChosen(true); // the colour box starts at Black
    Label1 = new QLabel(QStringLiteral("Current Color"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(QStringLiteral("Black"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);
    colours->addWidget(Label1, 2, 0, 1, 3, Qt::AlignRight);
    colours->addWidget(Edit1, 2, 3, 1, 3);

    ExplorerButton7 = new FlatButton(QStringLiteral("Cancel"), {}, FlatButton::Bitmap::None);
    ExplorerButton7->setObjectName(QStringLiteral("ExplorerButton7"));
    ExplorerButton1 = new FlatButton(QStringLiteral("Ok"), {}, FlatButton::Bitmap::None);
    ExplorerButton1->setObjectName(QStringLiteral("ExplorerButton1"));
    for (FlatButton* button : {ExplorerButton7, ExplorerButton1}) {
        button->setAutoRaise(false);
        button->setMinimumWidth(72);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 2);
    layout->addWidget(GroupBox2, 1, 0, 1, 2);
    layout->addWidget(ExplorerButton7, 2, 0, Qt::AlignRight);
    layout->addWidget(ExplorerButton1, 2, 1, Qt::AlignLeft);
    keepFixedSize(this, QSize(225, 252));

    connectGuarded(ExplorerButton1, &FlatButton::clicked, this, services.dialogs,
                   &Tfont_window::ExplorerButton1Click);
    connectGuarded(ExplorerButton7, &FlatButton::clicked, this, services.dialogs,
                   &Tfont_window::ExplorerButton7Click);
}

void Tfont_window::ImageClick(int colourIndex)
{
    Edit1->setText(QString::fromLatin1(TextColourNames::entry(colourIndex).name));
}

// Focus starts on the style chosen, as in any group of options.
void Tfont_window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (QRadioButton* style : {plain, italic, bold})
        if (style->isChecked())
            style->setFocus();
}

void Tfont_window::showFont(const QString& size, const QString& colour, const QString& style)
{
    fntsize->setEditText(size);
    Edit1->setText(colour);
    for (ColourSwatch* swatch : swatches)
        swatch->showChosen(swatch->accessibleName() == colour);
    if (style == QLatin1String(FontStyleCode::Bold.code))
        bold->setChecked(true);
    else if (style == QLatin1String(FontStyleCode::Italic.code))
        italic->setChecked(true);
    else
        plain->setChecked(true);
}

void Tfont_window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ExplorerButton1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Of the style buttons, the last one checked in this order wins.
void Tfont_window::ExplorerButton1Click()
{
    QString style;
    if (bold->isChecked())
        style = QString::fromLatin1(FontStyleCode::Bold.code);
    if (italic->isChecked())
        style = QString::fromLatin1(FontStyleCode::Italic.code);
    if (plain->isChecked())
        style = QString::fromLatin1(FontStyleCode::Plain.code);
    Q_EMIT fontChosen(fntsize->currentText(), Edit1->text(), style);
    accept();
}

void Tfont_window::ExplorerButton7Click()
{
    reject();
}
