// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The check of a numeric field: a single blank and an empty text pass, so do
// integers within the range; anything else is answered with the range
// message and replaced by a bound (the minimum for text that is no number).
std::optional<QString> correctedFieldText(const QString& text, int minimum, int maximum);

// "You must enter a numeric value between <minimum> and <maximum>".
QString rangeMessage(int minimum, int maximum);
