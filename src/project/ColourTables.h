// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// One clickable colour swatch: the value it gives, the image control that
// shows it and its colour as 0xRRGGBB.
struct Swatch
{
    const char* name;
    const char* image;
    std::uint32_t rgb;
};

// The sixteen slide background colours, numbered 1 to 16 in swatch order.
namespace BackgroundPalette {

constexpr int Count = 16;

const Swatch& entry(int number);
// The number of a stored colour text; only the texts "1" to "16" have one.
std::optional<int> numberOf(const QString& colourText);
// The name of a stored colour text; only the texts "1" to "16" have one.
std::optional<QString> nameOf(const QString& colourText);

} // namespace BackgroundPalette

// The twelve colours of the scrolling text, in swatch order.
namespace TextColourNames {

constexpr int Count = 12;

const Swatch& entry(int index);

} // namespace TextColourNames

// The sizes offered by the font dialog's size list.
QStringList fontSizeChoices();

struct FontStyle
{
    const char* code;
    const char* style;
    const char* radioButton;
    const char* caption;
};

namespace FontStyleCode {

constexpr FontStyle Plain{"0", "plain", "plain", "Plain"};
constexpr FontStyle Bold{"1", "bold", "bold", "Bold"};
constexpr FontStyle Italic{"2", "italic", "italic", "Italic"};

} // namespace FontStyleCode
