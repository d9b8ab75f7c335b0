// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/NumericRanges.h"

#include <QString>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class UpDown;

// object, named name: tests and screen-reader scripts find controls by it.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// An empty edit, filled by the form.
QLineEdit* makeEdit(const char* name, int maxLength = TextLengths::freeText);

// A label; with a buddy, the buddy takes the label's text as its accessible name.
QLabel* makeLabel(const QString& text, QWidget* buddy = nullptr, bool centred = false);

// An edit with its spinner attached to its right side.
QWidget* spinRow(QLineEdit* edit, UpDown* spinner);
