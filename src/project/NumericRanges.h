// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ranges that the numeric fields of the editor keep their values in.
struct NumericRange
{
    int minimum;
    int maximum;
};

namespace NumericRanges {

inline constexpr NumericRange width{1, 32767};
inline constexpr NumericRange height{1, 32767};
inline constexpr NumericRange slideCount{1, 254};
inline constexpr NumericRange slideRate{1, 32767};
// Effect parameters 1 to 4; the fifth has a range of its own.
inline constexpr NumericRange effectParameter{0, 1000};
inline constexpr NumericRange fifthParameter{0, 32767};
inline constexpr NumericRange frameRate{0, 32767};
inline constexpr NumericRange frameCount{1, 32767};
inline constexpr NumericRange textSpeed{-999, 999};

} // namespace NumericRanges
