#include "project/AppletProject.h"
#include "project/ColourTables.h"
#include "project/EffectCatalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(Project, StartValues)
{
    AppletProject project;
    initialiseSlides(project);
    const AppletSettings& s = project.settings;
    EXPECT_EQ(s.width, "1");
    EXPECT_EQ(s.height, "1");
    EXPECT_EQ(s.slideCount, "1");
    EXPECT_TRUE(s.slideRate.isEmpty());
    EXPECT_TRUE(s.link.isEmpty());
    EXPECT_TRUE(s.alignment.isEmpty());
    EXPECT_TRUE(s.pageTitle.isEmpty());
    EXPECT_TRUE(s.message.isEmpty());
    EXPECT_EQ(s.textSpeed, "0");
    EXPECT_EQ(s.fontSize, "24");
    EXPECT_EQ(s.fontColour, "White");
    EXPECT_EQ(s.fontStyle, "0");
    EXPECT_EQ(project.currentSlide, 1);
    EXPECT_FALSE(project.testPending);
    for (int n : {1, 2, 254, 255}) {
        const SlideRecord& slide = project.slides[n];
        EXPECT_EQ(slide.effect, "0");
        EXPECT_EQ(slide.frameCount, "1");
        EXPECT_EQ(slide.colour, "1");
        EXPECT_TRUE(slide.frameRate.isEmpty());
        EXPECT_TRUE(slide.backgroundImage.isEmpty());
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE(slide.param(k).isEmpty());
    }
    EXPECT_THROW(project.slides[0], std::out_of_range);
    EXPECT_THROW(project.slides[256], std::out_of_range);
}

TEST(Project, ResetValues)
{
    AppletProject project;
    project.settings.pageTitle = "Kept";
    project.settings.fontSize = "48";
    project.slides[7].backgroundImage = "a.gif";
    resetProject(project);
    for (int n : {1, 7, 255}) {
        const SlideRecord& slide = project.slides[n];
        EXPECT_TRUE(slide.backgroundImage.isEmpty());
        EXPECT_EQ(slide.effect, "1");
        EXPECT_EQ(slide.frameCount, "1");
        EXPECT_EQ(slide.colour, "1");
        EXPECT_EQ(slide.frameRate, "0");
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(slide.param(k), "1");
    }
    EXPECT_EQ(project.settings.slideRate, "3000");
    EXPECT_EQ(project.settings.pageTitle, "Kept");
    EXPECT_EQ(project.settings.fontSize, "48");
}

TEST(EffectCatalogue, Table)
{
    struct Row
    {
        int number;
        const char* name;
        int count;
        std::array<const char*, 3> captions;
    };
    const Row rows[] = {
        {0, "Waterbed", 2, {"Horizontal Waves", "Vertical Waves", ""}},
        {1, "Squish", 1, {"Crunch Factor", "", ""}},
        {2, "Super Spin", 1, {"Speed", "", ""}},
        {3, "Line Extractor", 1, {"Speed", "", ""}},
        {4, "Bounce", 1, {"Amount of bounce", "", ""}},
        {5, "Qubes", 3, {"# of squares", "X movement", "Y movement"}},
        {6, "Underwater", 0, {"", "", ""}},
        {7, "No Effect", 0, {"", "", ""}},
        {8, "Color Extractor", 1, {"Motion", "", ""}},
        {9, "Image Layers", 1, {"Motion", "", ""}},
        {10, "Cosine Squisher", 0, {"", "", ""}},
        {11, "Rotate ", 1, {"Rotate Speed", "", ""}},
        {12, "Stretcher", 2, {"X Stretch", "Y Stretch", ""}},
        {13, "Puddy ", 3, {"X Stretch", "Y Stretch", "Puddy Factor"}},
        {14, "Whatever", 1, {"Motion", "", ""}},
        {15, "Quadpool of Doom", 1, {"Motion", "", ""}},
        {16, "Spiral Tap", 1, {"Motion", "", ""}},
        {17, "Vortex Prison", 1, {"Motion", "", ""}},
        {18, "Spiral Wrap", 1, {"Motion", "", ""}},
    };
    ASSERT_EQ(EffectCatalogue::names().size(), 19);
    for (const Row& row : rows) {
        const EffectInfo& info = EffectCatalogue::effect(row.number);
        EXPECT_EQ(EffectCatalogue::names().at(row.number), row.name);
        EXPECT_EQ(info.paramCount, row.count) << row.name;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(info.shown(k), k <= row.count) << row.name << " row " << k;
            EXPECT_EQ(info.caption(k), k <= 3 ? row.captions.at(k - 1) : "") << row.name;
        }
    }
}

TEST(ColourTables, PaletteNamesMatchOnlyExactTexts)
{
    EXPECT_EQ(BackgroundPalette::nameOf("1"), "Black");
    EXPECT_EQ(BackgroundPalette::nameOf("10"), "Fuchsia");
    EXPECT_EQ(BackgroundPalette::nameOf("16"), "White");
    for (const char* text : {"", "0", "17", "01", " 1", "1 ", "$A", "+3"})
        EXPECT_FALSE(BackgroundPalette::nameOf(text).has_value()) << '"' << text << '"';
    EXPECT_STREQ(BackgroundPalette::entry(3).image, "Image9");
    EXPECT_EQ(BackgroundPalette::entry(10).rgb, 0xFF00FFu);
}

TEST(ColourTables, TextColoursAndFonts)
{
    QStringList names;
    for (int i = 0; i < TextColourNames::Count; ++i)
        names << TextColourNames::entry(i).name;
    EXPECT_EQ(names, QStringList({"Black", "Orange", "Yellow", "Cyan", "Green", "Gray", "LightPink",
                                  "Pink", "Blue", "Red", "White", "lightGray"}));
    EXPECT_EQ(fontSizeChoices().size(), 15);
    EXPECT_TRUE(fontSizeChoices().contains("24"));
    EXPECT_STREQ(FontStyleCode::Italic.code, "2");
}

} // namespace
