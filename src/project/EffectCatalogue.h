// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// What the page passes to the applet for one effect, and how the parameter
// panel shows it. Rows are numbered 1 to 5.
struct EffectInfo
{
    const char* name;
    std::uint8_t paramCount;
    std::array<const char*, 5> paramCaption;
    std::array<std::uint8_t, 5> paramShown;

    QString caption(int row) const { return QString::fromLatin1(paramCaption.at(row - 1)); }
    bool shown(int row) const { return paramShown.at(row - 1) == 1; }
};

// The nineteen effects, numbered 0 to 18 as the items of the effect list.
namespace EffectCatalogue {

constexpr int Count = 19;

const EffectInfo& effect(int number);
QStringList names();

} // namespace EffectCatalogue
