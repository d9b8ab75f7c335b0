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

// Sets up the state of a dialog nobody has filled yet: plain style, no size, and Black as the
// colour. showFont() replaces all three when a font is already known.
FontDialog::FontDialog(Services& services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("font_window"));
    setWindowTitle(QStringLiteral("Font Settings"));

    styleGroup = new QGroupBox(QStringLiteral("Font Style"));
    styleGroup->setObjectName(QStringLiteral("GroupBox1"));
    plainButton = new QRadioButton(QStringLiteral("Plain"));
    plainButton->setObjectName(QStringLiteral("plain"));
    plainButton->setChecked(true);
    italicButton = new QRadioButton(QStringLiteral("Italic"));
    italicButton->setObjectName(QStringLiteral("italic"));
    boldButton = new QRadioButton(QStringLiteral("Bold"));
    boldButton->setObjectName(QStringLiteral("bold"));
    sizeCaption = new QLabel(QStringLiteral("Font Size"));
    sizeCaption->setObjectName(QStringLiteral("Label2"));
    sizeList = new QComboBox;
    sizeList->setObjectName(QStringLiteral("fntsize"));
    sizeList->setEditable(true);
    // A size typed by hand is used as it stands but is not added to the list of choices.
    sizeList->setInsertPolicy(QComboBox::NoInsert);
    sizeList->addItems(fontSizeChoices());
    // Adding items to an empty combo box selects the first one. Clearing the index and the text
    // leaves the size blank, and Ok then announces an empty size unless one is picked or typed.
    sizeList->setCurrentIndex(-1);
    sizeList->setEditText(QString());
    sizeList->setAccessibleName(sizeCaption->text());
    sizeList->setMinimumWidth(64);
    sizeCaption->setBuddy(sizeList);
    auto* style = new QGridLayout(styleGroup);
    // The layout gives the three radio buttons the same parent, which is what makes them exclude
    // one another.
    style->addWidget(plainButton, 0, 0);
    style->addWidget(italicButton, 0, 1);
    style->addWidget(boldButton, 0, 2);
    style->addWidget(sizeCaption, 1, 0, Qt::AlignRight);
    style->addWidget(sizeList, 1, 1, 1, 2, Qt::AlignLeft);

    colourGroup = new QGroupBox(QStringLiteral("Font Color"));
    colourGroup->setObjectName(QStringLiteral("GroupBox2"));
    auto* colours = new QGridLayout(colourGroup);
    colours->setHorizontalSpacing(4);
    colours->setVerticalSpacing(7);
    // The swatches array has 12 places, so Count must not exceed 12. Six go in a row: index 7
    // lands in row 1, column 1. The caption and edit take row 2, so a third row of swatches would
    // collide with them.
    for (int i = 0; i < TextColourNames::Count; ++i) {
        const Swatch& entry = TextColourNames::entry(i);
        swatches[i] = new ColourSwatch(QString::fromLatin1(entry.name), entry.rgb);
        swatches[i]->setObjectName(QString::fromLatin1(entry.image));
        colours->addWidget(swatches[i], i / 6, i % 6);
        // The index is captured by value, so each swatch reports its own colour after the loop has
        // ended.
        connectGuarded(swatches[i], &ColourSwatch::chosen, this, services.dialogs,
                       [this, i] { showColourChosen(i); });
    }
    swatches[0]->showChosen(true); // the colour box starts at Black
    colourCaption = new QLabel(QStringLiteral("Current Color"));
    colourCaption->setObjectName(QStringLiteral("Label1"));
    // This text is the chosen colour: chooseFont() reads it from here and not from the swatches,
    // so it has to agree with the swatch marked above.
    colourEdit = new QLineEdit(QStringLiteral("Black"));
    colourEdit->setObjectName(QStringLiteral("Edit1"));
    colourEdit->setReadOnly(true);
    colourEdit->setAccessibleName(colourCaption->text());
    colourCaption->setBuddy(colourEdit);
    colours->addWidget(colourCaption, 2, 0, 1, 3, Qt::AlignRight);
    colours->addWidget(colourEdit, 2, 3, 1, 3);

    cancelButton = new FlatButton(QStringLiteral("Cancel"), {}, FlatButton::Bitmap::None);
    cancelButton->setObjectName(QStringLiteral("ExplorerButton7"));
    okButton = new FlatButton(QStringLiteral("Ok"), {}, FlatButton::Bitmap::None);
    okButton->setObjectName(QStringLiteral("ExplorerButton1"));
    // Both buttons get the same raised look and the same minimum width, whatever the length of
    // their captions.
    for (FlatButton* button : {cancelButton, okButton}) {
        button->setAutoRaise(false);
        button->setMinimumWidth(72);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(styleGroup, 0, 0, 1, 2);
    layout->addWidget(colourGroup, 1, 0, 1, 2);
    layout->addWidget(cancelButton, 2, 0, Qt::AlignRight);
    layout->addWidget(okButton, 2, 1, Qt::AlignLeft);
    keepFixedSize(this, QSize(225, 252));

    connectGuarded(okButton, &FlatButton::clicked, this, services.dialogs, &FontDialog::chooseFont);
    connectGuarded(cancelButton, &FlatButton::clicked, this, services.dialogs, &QDialog::reject);
}

// Updates only the name in the edit, which is what Ok will announce; the marks on the swatches are
// not touched here.
void FontDialog::showColourChosen(int colourIndex)
{
    colourEdit->setText(QString::fromLatin1(TextColourNames::entry(colourIndex).name));
}

// Focus starts on the style chosen, as in any group of options.
void FontDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The buttons exclude one another, so at most one takes the focus.
    for (QRadioButton* style : {plainButton, italicButton, boldButton})
        if (style->isChecked())
            style->setFocus();
}

// Takes the values as a page holds them, without checking them. A size outside the choices is
// simply shown as text, since the box is editable.
void FontDialog::showFont(const QString& size, const QString& colour, const QString& style)
{
    sizeList->setEditText(size);
    colourEdit->setText(colour);
    // Swatches are matched by accessible name, with exact case. For a colour that matches none, no
    // swatch is marked, yet the edit keeps the name and Ok passes it on unchanged.
    for (ColourSwatch* swatch : swatches)
        swatch->showChosen(swatch->accessibleName() == colour);
    // Checking one button unchecks the other two. An unknown or empty style falls back to Plain,
    // so pressing Ok afterwards announces the Plain code in its place.
    if (style == QLatin1String(FontStyleCode::Bold.code))
        boldButton->setChecked(true);
    else if (style == QLatin1String(FontStyleCode::Italic.code))
        italicButton->setChecked(true);
    else
        plainButton->setChecked(true);
}

void FontDialog::keyPressEvent(QKeyEvent* event)
{
    // Key_Enter is the one on the keypad. Clicking the button sends the key through the same
    // guarded connection as the mouse. Other keys go to QDialog, where Esc rejects the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Of the style buttons, the last one checked in this order wins.
void FontDialog::chooseFont()
{
    QString style;
    if (boldButton->isChecked())
        style = QString::fromLatin1(FontStyleCode::Bold.code);
    if (italicButton->isChecked())
        style = QString::fromLatin1(FontStyleCode::Italic.code);
    if (plainButton->isChecked())
        style = QString::fromLatin1(FontStyleCode::Plain.code);
    // Sent before accept(), so directly connected receivers run while the dialog is still open.
    // The size is whatever text the box holds and may be empty or not a number; receivers have to
    // allow for that.
    Q_EMIT fontChosen(sizeList->currentText(), colourEdit->text(), style);
    accept();
}
