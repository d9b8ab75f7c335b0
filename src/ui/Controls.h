// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <limits>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class UpDown;

// The free texts (link, scrolling text, image name) have no limit of their own.
inline constexpr int unlimitedLength = std::numeric_limits<int>::max();

// object, named name: tests and screen-reader scripts find controls by it.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// An empty edit, filled by the form.
QLineEdit* makeEdit(const char* name, int maxLength = 32767);

// A label; with a buddy, the buddy takes the label's text as its accessible name.
QLabel* makeLabel(const QString& text, QWidget* buddy = nullptr, bool centred = false);

// An edit with its spinner attached to its right side.
QWidget* spinRow(QLineEdit* edit, UpDown* spinner);
