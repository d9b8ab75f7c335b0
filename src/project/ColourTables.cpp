// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ColourTables.h"

namespace {

// The row order carries meaning: number n is found at index n - 1, so "3" is Navy, and moving a
// row would change the colour of slides that already store its number.
constexpr std::array<Swatch, BackgroundPalette::Count> palette = {{
    {"Black", "Image2", 0x000000},
    {"Purple", "Image11", 0x660066},
    {"Navy", "Image9", 0x000066},
    {"Maroon", "Image8", 0x660000},
    {"Green", "Image6", 0x006600},
    {"Gray", "Image5", 0x666666},
    {"Aqua", "Image1", 0x00FFFF},
    {"Yellow", "Image16", 0xFFFF00},
    {"Teal", "Image14", 0x006666},
    {"Fuchsia", "Image4", 0xFF00FF},
    {"Blue", "Image3", 0x0000FF},
    {"Red", "Image12", 0xFF0000},
    {"Olive", "Image10", 0x666600},
    {"Silver", "Image13", 0xCCCCCC},
    {"Lime", "Image7", 0x00FF00},
    {"White", "Image15", 0xFFFFFF},
}};

// Counted from 0, unlike the palette above. Image names are unique only within one table: Image11
// is Purple there and Blue here.
constexpr std::array<Swatch, TextColourNames::Count> textColours = {{
    {"Black", "Image25", 0x000000},
    {"Orange", "Image18", 0xFF8000},
    {"Yellow", "Image24", 0xFFFF00},
    {"Cyan", "Image23", 0x00FFFF},
    {"Green", "Image21", 0x006600},
    {"Gray", "Image22", 0x666666},
    {"LightPink", "Image14", 0xFF99FF},
    {"Pink", "Image17", 0xFF00FF},
    {"Blue", "Image11", 0x0000FF},
    {"Red", "Image9", 0xFF0000},
    {"White", "Image4", 0xFFFFFF},
    {"lightGray", "Image1", 0xCCCCCC},
}};

} // namespace

const Swatch& BackgroundPalette::entry(int number)
{
    // Number 0 wraps to a huge unsigned index, so at() throws std::out_of_range for it just as it
    // does for 17.
    return palette.at(std::size_t(number - 1));
}

std::optional<int> BackgroundPalette::numberOf(const QString& colourText)
{
    for (int number = 1; number <= Count; ++number) {
        // Texts are compared, not parsed, so "07" or " 7" has no number although it reads as 7.
        if (colourText == QString::number(number))
            return number;
    }
    return std::nullopt;
}

std::optional<QString> BackgroundPalette::nameOf(const QString& colourText)
{
    const std::optional<int> number = numberOf(colourText);
    if (!number)
        return std::nullopt;
    // numberOf yields 1 to 16 only, so entry cannot throw here.
    return QString::fromLatin1(entry(*number).name);
}

const Swatch& TextColourNames::entry(int index)
{
    return textColours.at(std::size_t(index));
}

QStringList fontSizeChoices()
{
    return {"10", "11", "12", "13", "14", "16", "18", "20",
            "22", "24", "26", "28", "36", "48", "72"};
}
