// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <utility>

// The slides in use are records 1 to the slide count; the records above it
// keep their values. Every operation on the slides is described as a new
// order of all 255 records, so that the table and anything kept per slide
// can be rearranged the same way.
struct SlideRearrangement
{
    // Record n (1 to 255) takes the old record source[n]; 0 makes it a new
    // slide. source[0] is unused.
    std::array<int, SlideTable::Size + 1> source{};
    // Record n is a copy of source[n], whose original lives on elsewhere.
    std::array<bool, SlideTable::Size + 1> copy{};
    int slideCount = 1;   // the count afterwards
    int currentSlide = 1; // the slide the operation leaves current
};

// The highest slide count.
constexpr int MaximumSlideCount = SlideTable::Size - 1;

// Each operation takes the count of slides in use (1 to 254) and a slide in
// use; out of those ranges it is refused, as it is where stated.

// A new slide after the current one; refused at 254 slides.
std::optional<SlideRearrangement> insertSlide(int slideCount, int current);
// A copy of the current slide after it; refused at 254 slides.
std::optional<SlideRearrangement> duplicateSlide(int slideCount, int current);
// Removes the current slide; refused while only one is in use. The slide
// after it becomes current, or the one before where it was the last.
std::optional<SlideRearrangement> deleteSlide(int slideCount, int current);
// Moves slide from to the place of slide to; refused when they are the same.
std::optional<SlideRearrangement> moveSlide(int slideCount, int from, int to);

// The values of an inserted slide: effect 0, 10 frames at 30, colour 1.
SlideRecord newSlide();

// Images dropped onto the slides: the first goes onto the current slide when
// that has no image, each of the others becomes a new slide after it, in
// order, until the count reaches 254. images holds (slide, bare name) for
// each image placed; leftOut counts those that did not fit. The last slide
// that receives an image becomes current.
struct ImageDrop
{
    SlideRearrangement arrangement;
    QList<std::pair<int, QString>> images;
    int leftOut = 0;
};

ImageDrop planImageDrop(const SlideTable& slides, int slideCount, int current,
                        const QStringList& bareNames);

// A slide operation as it is done, so that it can be undone and done again
// whatever is edited in the slides meanwhile.
struct SlideTableChange
{
    SlideRearrangement arrangement;
    QList<std::pair<int, QString>> images = {}; // the images placed, by slide
    int countBefore = 1;
    int currentBefore = 1;
    // Filled when the change is done: what it took away or wrote over.
    std::map<int, SlideRecord> removed = {};
    std::map<int, QString> imagesBefore = {};
};

// Carries the change out: each record takes its source, the images are
// named on their slides, and what falls away is kept in the change.
void doChange(SlideTableChange& change, SlideTable& slides);
// Takes the change back: every record returns to its old place with the
// edits made since, the copies and new slides go, and what fell away and
// the images written over come back.
void undoChange(const SlideTableChange& change, SlideTable& slides);
