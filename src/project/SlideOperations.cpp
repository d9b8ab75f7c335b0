// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/SlideOperations.h"

#include <algorithm>

namespace {

// Checks the count as well as the slide, so the operations below can index the arrays by either
// without checking again.
bool inUse(int slideCount, int slide)
{
    return slideCount >= 1 && slideCount <= MaximumSlideCount && slide >= 1 && slide <= slideCount;
}

// Every record keeps its place.
SlideRearrangement unchanged(int slideCount, int current)
{
    SlideRearrangement arrangement;
    for (int n = 1; n <= SlideTable::Size; ++n)
        arrangement.source[n] = n;
    arrangement.slideCount = slideCount;
    arrangement.currentSlide = current;
    return arrangement;
}

// Opens `count` new records after record `after`; the records behind move up
// by as many, and those pushed past record 255 fall off.
SlideRearrangement opened(int slideCount, int after, int count)
{
    SlideRearrangement arrangement = unchanged(slideCount + count, after + count);
    // With after 2 and count 1, record 3 becomes new, record 4 takes old 3 and record 255 takes
    // old 254; old 255 has no place left. The caller must keep slideCount + count within 254.
    for (int n = after + 1; n <= SlideTable::Size; ++n)
        arrangement.source[n] = n <= after + count ? 0 : n - count;
    return arrangement;
}

} // namespace

std::optional<SlideRearrangement> insertSlide(int slideCount, int current)
{
    if (!inUse(slideCount, current) || slideCount == MaximumSlideCount)
        return std::nullopt;
    return opened(slideCount, current, 1);
}

std::optional<SlideRearrangement> duplicateSlide(int slideCount, int current)
{
    std::optional<SlideRearrangement> arrangement = insertSlide(slideCount, current);
    if (arrangement) {
        // insertSlide marked this record as new; it now takes the current slide's values instead.
        // The copy flag keeps undoChange from writing the duplicate back over its original.
        arrangement->source[current + 1] = current;
        arrangement->copy[current + 1] = true;
    }
    return arrangement;
}

std::optional<SlideRearrangement> deleteSlide(int slideCount, int current)
{
    if (!inUse(slideCount, current) || slideCount == 1)
        return std::nullopt;
    // Deleting slide 2 of 5 leaves 2 current, which is old 3 by then; deleting slide 5 of 5 leaves
    // 4.
    SlideRearrangement arrangement = unchanged(slideCount - 1, std::min(current, slideCount - 1));
    // The records above the count move down too. Old record current is then no longer anyone's
    // source, which is how doChange knows to keep it in removed.
    for (int n = current; n < SlideTable::Size; ++n)
        arrangement.source[n] = n + 1;
    arrangement.source[SlideTable::Size] = 0;
    return arrangement;
}

std::optional<SlideRearrangement> moveSlide(int slideCount, int from, int to)
{
    if (!inUse(slideCount, from) || !inUse(slideCount, to) || from == to)
        return std::nullopt;
    SlideRearrangement arrangement = unchanged(slideCount, to);
    // The slides between close the gap towards from: moving 2 to 5 gives records 2, 3 and 4 the
    // old 3, 4 and 5, and record 5 the old 2.
    const int step = from < to ? 1 : -1;
    for (int n = from; n != to; n += step)
        arrangement.source[n] = n + step;
    arrangement.source[to] = from;
    return arrangement;
}

SlideRecord newSlide()
{
    SlideRecord slide;
    slide.effect = QStringLiteral("0");
    slide.frameCount = QStringLiteral("10");
    slide.frameRate = QStringLiteral("30");
    slide.colour = QStringLiteral("1");
    slide.framesGiven = true;
    return slide;
}

ImageDrop planImageDrop(const SlideTable& slides, int slideCount, int current,
                        const QStringList& bareNames)
{
    // Refused input and an empty list return this as it is: nothing moved, nothing placed and
    // leftOut 0.
    ImageDrop drop{unchanged(slideCount, current), {}, 0};
    if (!inUse(slideCount, current) || bareNames.isEmpty())
        return drop;
    qsizetype next = 0;
    if (slides[current].backgroundImage.isEmpty())
        drop.images.append({current, bareNames[next++]});
    // With 252 slides, an empty current slide and five names, one name goes onto the current
    // slide, two open new slides, and leftOut ends at 2.
    const int added =
        int(std::min<qsizetype>(bareNames.size() - next, MaximumSlideCount - slideCount));
    // opened also moves the current slide on by added, to the last one that gets an image; with
    // none added the current slide stays.
    if (added > 0)
        drop.arrangement = opened(slideCount, current, added);
    for (int k = 1; k <= added; ++k)
        drop.images.append({current + k, bareNames[next++]});
    drop.leftOut = int(bareNames.size() - next);
    return drop;
}

void doChange(SlideTableChange& change, SlideTable& slides)
{
    const SlideRearrangement& arrangement = change.arrangement;
    // The sources are read from a snapshot, because a record may be overwritten before a later one
    // takes its old values.
    const SlideTable before = slides;
    std::array<bool, SlideTable::Size + 1> taken{};
    for (int n = 1; n <= SlideTable::Size; ++n) {
        const int source = arrangement.source[std::size_t(n)];
        slides[n] = source > 0 ? before[source] : newSlide();
        // New slides have source 0 and mark taken[0], which is not read below, so they need no
        // case of their own.
        taken[std::size_t(source)] = true;
    }
    // Both maps are emptied first, so doing the change again records the table as it is now and
    // not as it was the time before.
    change.removed.clear();
    for (int old = 1; old <= SlideTable::Size; ++old)
        if (!taken[std::size_t(old)])
            change.removed[old] = before[old];
    change.imagesBefore.clear();
    // The image numbers refer to the new order, so this has to follow the rearrangement.
    for (const auto& [number, name] : change.images) {
        change.imagesBefore[number] = slides[number].backgroundImage;
        slides[number].backgroundImage = name;
    }
}

void undoChange(const SlideTableChange& change, SlideTable& slides)
{
    // The steps of doChange run backwards: the image names go back while the records still stand
    // in the new order that their numbers refer to.
    for (const auto& [number, name] : change.imagesBefore)
        slides[number].backgroundImage = name;
    const SlideRearrangement& arrangement = change.arrangement;
    const SlideTable after = slides;
    for (int n = 1; n <= SlideTable::Size; ++n) {
        const int source = arrangement.source[std::size_t(n)];
        // New slides have no old place, and a copy shares its source with the original, so both
        // are passed over; edits made to them are dropped.
        if (source > 0 && !arrangement.copy[std::size_t(n)])
            slides[source] = after[n];
    }
    // Fills the old places that no record returned to, such as that of a deleted slide.
    for (const auto& [old, record] : change.removed)
        slides[old] = record;
}
