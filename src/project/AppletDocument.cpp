// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/AppletDocument.h"

#include <algorithm>

void initialiseSlides(SlideTable& slides)
{
    // Only these three fields are set; images, frame rates and parameters keep what they held,
    // which is empty text in a new document.
    for (SlideRecord& slide : slides.records) {
        slide.effect = QStringLiteral("0");
        slide.frameCount = QStringLiteral("1");
        slide.colour = QStringLiteral("1");
    }
}

// The parameters the effect of the start does not show hold "1" in their
// fields, and so in the first slide once it is stored.
AppletDocument startDocument()
{
    AppletDocument document;
    initialiseSlides(document.slides);
    document.settings.slideRate = QStringLiteral("3000");
    document.settings.pageTitle = QStringLiteral("Sample ");
    SlideRecord& first = document.slides[1];
    // Only parameters 3 to 5 of slide 1 are filled; 1 and 2 stay empty, as do the parameters of
    // the other slides.
    for (int k = 3; k <= SlideRecord::ParameterCount; ++k)
        first.param(k) = QStringLiteral("1");
    return document;
}

void resetDocument(AppletDocument& document)
{
    const QString one = QStringLiteral("1");
    // Runs over all 255 records, not just those within the slide count, so raising the count later
    // brings back no old values.
    for (SlideRecord& slide : document.slides.records) {
        slide.backgroundImage.clear();
        slide.effect = one;
        slide.frameCount = one;
        slide.colour = one;
        slide.parameters.fill(one);
        slide.frameRate = QStringLiteral("0");
        // Cleared so that the "1" and "0" set above do not pass for a frame count and rate that
        // were given.
        slide.framesGiven = false;
    }
    AppletSettings& settings = document.settings;
    settings.slideCount = one;
    settings.width = one;
    settings.height = one;
    settings.slideRate = QStringLiteral("3000");
    settings.link.clear();
    settings.alignment.clear();
    settings.message.clear();
    settings.pageTitle = QStringLiteral("Quarnel");
    settings.textSpeed = QStringLiteral("0");
}

int alignmentIndex(QStringView word)
{
    // The match is exact, case included: "center" gives 2, while "Center" and an empty word give
    // -1.
    const auto found = std::find(alignmentWords.begin(), alignmentWords.end(), word);
    return found == alignmentWords.end() ? -1 : int(found - alignmentWords.begin());
}
