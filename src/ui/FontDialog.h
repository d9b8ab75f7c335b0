// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Services.h"

#include <QDialog>

#include <array>

class ColourSwatch;
class FlatButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The font of the scrolling text: size, colour and style, announced on Ok.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(Services& services);

    // Shows a font chosen before, as an opened page holds it.
    void showFont(const QString& size, const QString& colour, const QString& style);

Q_SIGNALS:
    void fontChosen(const QString& size, const QString& colour, const QString& style);

protected:
    // Enter presses Ok, as in any dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void chooseFont();
    void showColourChosen(int colourIndex);

    QGroupBox* styleGroup;
    QRadioButton* plainButton;
    QRadioButton* italicButton;
    QRadioButton* boldButton;
    QLabel* sizeCaption;
    QComboBox* sizeList;
    QGroupBox* colourGroup;
    std::array<ColourSwatch*, 12> swatches; // in TextColourNames order
    QLabel* colourCaption;
    QLineEdit* colourEdit;
    FlatButton* cancelButton;
    FlatButton* okButton;
};
