// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// Declares the dialog for the quick tips and the static list that fills it.
class QGroupBox;
class QPlainTextEdit;

// The quick tips.
class TForm1 : public QDialog
{
    Q_OBJECT

public:
    TForm1();

    static QStringList tips();

private:
    QGroupBox* GroupBox1;
    QPlainTextEdit* RichEdit1;
};
