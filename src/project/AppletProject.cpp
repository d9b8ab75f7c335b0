// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/AppletProject.h"

#include <algorithm>
#include <stdexcept>

// Gives numbered access to a slide's five parameter texts, fills the records and settings with
// starting or reset values, and looks up alignment words. Both fillers walk all 255 records,
// whatever the slide count is. resetProject reaches the parameters through param, which throws
// std::out_of_range for a number outside 1 to 5.
QString& SlideRecord::param(int k)
{
    switch (k) {
    case 1:
        return param1;
    case 2:
        return param2;
    case 3:
        return param3;
    case 4:
        return param4;
    case 5:
        return param5;
    }
    throw std::out_of_range("parameter number");
}

const QString& SlideRecord::param(int k) const
{
    // The cast only lets the switch above serve both overloads; nothing is written, and the result
    // is const again.
    return const_cast<SlideRecord*>(this)->param(k);
}

void initialiseSlides(AppletProject& project)
{
    for (SlideRecord& slide : project.slides.records) {
        slide.effect = QStringLiteral("0");
        slide.frameCount = QStringLiteral("1");
        slide.colour = QStringLiteral("1");
    }
}

void resetProject(AppletProject& project)
{
    const QString one = QStringLiteral("1");
    for (SlideRecord& slide : project.slides.records) {
        slide.backgroundImage.clear();
        slide.effect = one;
        slide.frameCount = one;
        slide.colour = one;
        for (int k = 1; k <= 5; ++k)
            slide.param(k) = one;
        slide.frameRate = QStringLiteral("0");
    }
    // The page title, the text speed and the font settings are not written here, so they keep
    // their values.
    AppletSettings& settings = project.settings;
    settings.slideCount = one;
    settings.width = one;
    settings.height = one;
    settings.slideRate = QStringLiteral("3000");
    settings.link.clear();
    settings.alignment.clear();
    settings.message.clear();
}

int alignmentIndex(QStringView word)
{
    // The match is exact and case-sensitive: "center" gives 2, "Center" gives -1.
    const auto found = std::find(alignmentWords.begin(), alignmentWords.end(), word);
    return found == alignmentWords.end() ? -1 : int(found - alignmentWords.begin());
}
