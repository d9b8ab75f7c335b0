// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/EffectCatalogue.h"

namespace {

// These four builders keep the count, the captions and the shown flags in step: used rows are
// filled from row 1 on, and the rest get an empty caption and flag 0.
constexpr EffectInfo none(const char* name)
{
    return {name, 0, {"", "", "", "", ""}, {0, 0, 0, 0, 0}};
}

constexpr EffectInfo one(const char* name, const char* first)
{
    return {name, 1, {first, "", "", "", ""}, {1, 0, 0, 0, 0}};
}

constexpr EffectInfo two(const char* name, const char* first, const char* second)
{
    return {name, 2, {first, second, "", "", ""}, {1, 1, 0, 0, 0}};
}

constexpr EffectInfo three(const char* name, const char* first, const char* second,
                           const char* third)
{
    return {name, 3, {first, second, third, "", ""}, {1, 1, 1, 0, 0}};
}

// The position in this table is the effect number, so Waterbed is 0 and No Effect is 7; a row put
// in between would renumber those after it. The blanks at the end of "Rotate " and "Puddy " are
// part of what names() returns.
constexpr std::array<EffectInfo, EffectCatalogue::Count> effects = {
    two("Waterbed", "Horizontal Waves", "Vertical Waves"),
    one("Squish", "Crunch Factor"),
    one("Super Spin", "Speed"),
    one("Line Extractor", "Speed"),
    one("Bounce", "Amount of bounce"),
    three("Qubes", "# of squares", "X movement", "Y movement"),
    none("Underwater"),
    none("No Effect"),
    one("Color Extractor", "Motion"),
    one("Image Layers", "Motion"),
    none("Cosine Squisher"),
    one("Rotate ", "Rotate Speed"),
    two("Stretcher", "X Stretch", "Y Stretch"),
    three("Puddy ", "X Stretch", "Y Stretch", "Puddy Factor"),
    one("Whatever", "Motion"),
    one("Quadpool of Doom", "Motion"),
    one("Spiral Tap", "Motion"),
    one("Vortex Prison", "Motion"),
    one("Spiral Wrap", "Motion"),
};

} // namespace

const EffectInfo& EffectCatalogue::effect(int number)
{
    // A negative number wraps to a huge index, so it throws std::out_of_range as 19 does.
    return effects.at(std::size_t(number));
}

QStringList EffectCatalogue::names()
{
    QStringList names;
    // Table order is kept, so an item's index in the list is the number effect() takes.
    for (const EffectInfo& info : effects)
        names << QString::fromLatin1(info.name);
    return names;
}
