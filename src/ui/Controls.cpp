// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include "widgets/UpDown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

QLineEdit* makeEdit(const char* name, int maxLength)
{
    // The edit has no parent yet, so the caller's layout has to take it over.
    auto* edit = named(new QLineEdit, name);
    // The limit binds code as well as typing: setText() with a longer string keeps only the first
    // maxLength characters.
    edit->setMaxLength(maxLength);
    return edit;
}

QLabel* makeLabel(const QString& text, QWidget* buddy, bool centred)
{
    auto* label = new QLabel(text);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

// The layout makes both widgets children of the row, so deleting the row deletes them too.
QWidget* spinRow(QLineEdit* edit, UpDown* spinner)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(spinner);
    return row;
}
