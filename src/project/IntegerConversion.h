// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The value of a text that holds an integer: optional leading blanks, an
// optional sign, then decimal digits or "$" and hexadecimal digits, nothing
// after, within a signed 32-bit integer. Nothing otherwise.
std::optional<std::int32_t> parseInteger(const QString& text);

// The value of text, or a failure "'text' is not a valid integer value".
std::int32_t toInteger(const QString& text);
