// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// Declares the quick tips dialog, with its text also available through a static method.
class QGroupBox;
class QPlainTextEdit;

// The quick tips.
class TipsWindow : public QDialog
{
    Q_OBJECT

public:
    TipsWindow();

    static QStringList tips();

private:
    QGroupBox* group;
    QPlainTextEdit* tipsView;
};
