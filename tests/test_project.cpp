// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/AppletDocument.h"
#include "project/ColourTables.h"
#include "project/EditingState.h"
#include "project/EffectCatalogue.h"

#include <QTest>

// Checks the values a project holds when it is new and after a reset, and the tables of effects,
// background colours, text colours and fonts that go with it. Each test builds what it needs, so
// the tests share no state and may run in any order. The effect table is driven by data rows: a
// row states a number, a name and its captions, and the test expects the parameter count to follow
// from the captions. Slide and settings values are texts, not numbers, so blanks and leading zeros
// count.
class ProjectTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues()
    {
        AppletDocument project;
        initialiseSlides(project.slides);
        const AppletSettings& s = project.settings;
        QCOMPARE(s.width, "1");
        QCOMPARE(s.height, "1");
        QCOMPARE(s.slideCount, "1");
        QVERIFY(s.slideRate.isEmpty());
        QVERIFY(s.link.isEmpty());
        QVERIFY(s.alignment.isEmpty());
        QVERIFY(s.pageTitle.isEmpty());
        QVERIFY(s.message.isEmpty());
        QCOMPARE(s.textSpeed, "0");
        QCOMPARE(s.fontSize, "24");
        QCOMPARE(s.fontColour, "White");
        QCOMPARE(s.fontStyle, "0");
        QVERIFY(!project.webPlayer);
        QCOMPARE(EditingState().currentSlide, 1);
        // Both ends of the table and their neighbours are sampled. Slides are numbered from 1 to
        // 255, and a filling loop that stopped one short would show at 255.
        for (int n : {1, 2, 254, 255}) {
            const SlideRecord& slide = project.slides[n];
            QCOMPARE(slide.effect, "0");
            QCOMPARE(slide.frameCount, "1");
            QCOMPARE(slide.colour, "1");
            QVERIFY(slide.frameRate.isEmpty());
            QVERIFY(slide.backgroundImage.isEmpty());
            for (int k = 1; k <= 5; ++k)
                QVERIFY(slide.param(k).isEmpty());
        }
        // The table checks its index: 0 and 256 lie just outside the valid numbers, and an access
        // there throws instead of reaching some other record.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, project.slides[0]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, project.slides[256]);
    }

    void resetValues()
    {
        AppletDocument project;
        // These changes let the checks below tell what a reset overwrites from what it leaves
        // alone: the title and the image go, the font size and the option stay.
        project.settings.pageTitle = "Kept";
        project.webPlayer = true;
        project.settings.fontSize = "48";
        project.slides[7].backgroundImage = "a.gif";
        resetDocument(project);
        for (int n : {1, 7, 255}) {
            const SlideRecord& slide = project.slides[n];
            QVERIFY(slide.backgroundImage.isEmpty());
            // A reset slide is not a new one: its effect is "1" instead of "0", its frame rate "0"
            // instead of empty, and its parameters "1" instead of empty.
            QCOMPARE(slide.effect, "1");
            QCOMPARE(slide.frameCount, "1");
            QCOMPARE(slide.colour, "1");
            QCOMPARE(slide.frameRate, "0");
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(slide.param(k), "1");
        }
        QCOMPARE(project.settings.slideRate, "3000");
        // The title and the speed are those the editor's fields take at once.
        QCOMPARE(project.settings.pageTitle, "Quarnel");
        QCOMPARE(project.settings.textSpeed, "0");
        QCOMPARE(project.settings.fontSize, "48");
        QVERIFY(project.webPlayer);
    }

    void effectCatalogue_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("captions");
        // The name doubles as the row's label, and the number of captions is the parameter count
        // the test expects. The blank at the end of "Rotate " and "Puddy " belongs to the expected
        // name.
        const auto row = [](int number, const char* name, QStringList captions) {
            QTest::newRow(name) << number << QString::fromLatin1(name) << captions;
        };
        row(0, "Waterbed", {"Horizontal Waves", "Vertical Waves"});
        row(1, "Squish", {"Crunch Factor"});
        row(2, "Super Spin", {"Speed"});
        row(3, "Line Extractor", {"Speed"});
        row(4, "Bounce", {"Amount of bounce"});
        row(5, "Qubes", {"# of squares", "X movement", "Y movement"});
        row(6, "Underwater", {});
        row(7, "No Effect", {});
        row(8, "Color Extractor", {"Motion"});
        row(9, "Image Layers", {"Motion"});
        row(10, "Cosine Squisher", {});
        row(11, "Rotate ", {"Rotate Speed"});
        row(12, "Stretcher", {"X Stretch", "Y Stretch"});
        row(13, "Puddy ", {"X Stretch", "Y Stretch", "Puddy Factor"});
        row(14, "Whatever", {"Motion"});
        row(15, "Quadpool of Doom", {"Motion"});
        row(16, "Spiral Tap", {"Motion"});
        row(17, "Vortex Prison", {"Motion"});
        row(18, "Spiral Wrap", {"Motion"});
    }

    void effectCatalogue()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QStringList, captions);
        QCOMPARE(EffectCatalogue::names().size(), 19);
        const EffectInfo& info = EffectCatalogue::effect(number);
        QCOMPARE(EffectCatalogue::names().at(number), name);
        QCOMPARE(info.paramCount, captions.size());
        // k runs past the effect's own parameters: for "Qubes", 1 to 3 must be shown with the
        // list's captions 0 to 2, while 4 and 5 must be hidden with an empty caption.
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(info.shown(k), k <= captions.size());
            QCOMPARE(info.caption(k), k <= captions.size() ? captions.at(k - 1) : QString());
        }
    }

    void paletteNamesMatchOnlyExactTexts()
    {
        QCOMPARE(BackgroundPalette::nameOf("1"), "Black");
        QCOMPARE(BackgroundPalette::nameOf("10"), "Fuchsia");
        QCOMPARE(BackgroundPalette::nameOf("16"), "White");
        // A lookup that turned the text into a number first would let some of these through:
        // QString::toInt reads "01" and " 1" as 1, and "+3" as 3.
        for (const char* text : {"", "0", "17", "01", " 1", "1 ", "$A", "+3"})
            QVERIFY2(!BackgroundPalette::nameOf(text).has_value(), text);
        QCOMPARE(BackgroundPalette::entry(3).image, "Image9");
        QCOMPARE(BackgroundPalette::entry(10).rgb, 0xFF00FFu);
    }

    void textColoursAndFonts()
    {
        QStringList names;
        for (int i = 0; i < TextColourNames::Count; ++i)
            names << TextColourNames::entry(i).name;
        // The lists are compared as wholes, so order and letter case count, down to the small
        // first letter of "lightGray".
        QCOMPARE(names, QStringList({"Black", "Orange", "Yellow", "Cyan", "Green", "Gray",
                                     "LightPink", "Pink", "Blue", "Red", "White", "lightGray"}));
        QCOMPARE(fontSizeChoices().size(), 15);
        QVERIFY(fontSizeChoices().contains("24"));
        QCOMPARE(FontStyleCode::Italic.code, "2");
    }
};

QTEST_GUILESS_MAIN(ProjectTest)
#include "test_project.moc"
