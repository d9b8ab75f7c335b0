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

// The longest texts the numeric edits take.
namespace NumericLengths {

// The applet's width and height and the slide rate.
inline constexpr int appletField = 8;
inline constexpr int slideCount = 5;
// The frame rate, the frame count and the effect parameters.
inline constexpr int slideField = 5;
inline constexpr int textSpeed = 6;

} // namespace NumericLengths

// The longest text of a free-text edit (the title, link, scrolling text and
// image name), as long as a line edit holds by default; a page's reader takes
// no longer one.
namespace TextLengths {

inline constexpr int freeText = 32767;

} // namespace TextLengths
