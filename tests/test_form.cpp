// SPDX-License-Identifier: GPL-3.0-or-later
// The binding between the project and the controls, on the two tabs alone:
// what a load shows, a store gives back, and each control reaches its value.
#include "support/Scripted.h"

#include "project/ColourTables.h"
#include "project/EffectCatalogue.h"
#include "project/NumericRanges.h"
#include "ui/AppletForm.h"
#include "ui/SettingsPage.h"
#include "ui/SlidePage.h"
#include "widgets/ColourSwatch.h"
#include "widgets/ThumbnailCache.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <random>

namespace {

// The two tabs and the form over a document of their own.
struct Form
{
    // The constructor's body runs after all members are built, so the link is enabled on a
    // complete form.
    Form() { form.enableLink(); }

    AppletDocument document;
    EditingState editing;
    ScriptedDialogs dialogs;
    ThumbnailCache thumbnails;
    SettingsPage settings;
    SlidePage slide{thumbnails};
    // Stays last, because it is built from the members above it. Members are destroyed in reverse
    // order, so the form also goes before the pages and the document it works on.
    AppletForm form{document, editing, settings.controls(), slide.controls(), thumbnails, dialogs};
};

// A project as an opened page can hold it: every value within what the
// editor's checks keep.
class RandomProject
{
public:
    // The seed alone decides the project, so a failing seed can be run again with the same
    // standard library.
    explicit RandomProject(unsigned seed) : random(seed) {}

    // Every value comes from the one generator in turn, so adding, removing or moving a draw
    // changes all the values after it for every seed. All twelve slides are filled, even when
    // slideCount is smaller.
    AppletDocument make()
    {
        AppletDocument p;
        initialiseSlides(p.slides);
        AppletSettings& s = p.settings;
        s.width = checked(NumericRanges::width, 8);
        s.height = checked(NumericRanges::height, 8);
        s.slideCount = QString::number(between(1, 12));
        s.slideRate = checked(NumericRanges::slideRate, 8);
        s.link = text();
        s.pageTitle = text();
        // One message in three is empty. The others end in m, so a message that is not meant to be
        // empty cannot come out empty or made of spaces alone: a text of one space becomes " m".
        s.message = below(3) == 0 ? QString() : text() + u'm';
        s.textSpeed = QString::number(between(-999, 999));
        // One project in four has no alignment; otherwise a second draw picks one of three words.
        s.alignment = below(4) == 3 ? QString() : alignmentWords[std::size_t(below(3))].toString();
        s.fontSize = text();
        s.fontColour = QString::fromLatin1(TextColourNames::entry(below(12)).name);
        s.fontStyle = QString::number(below(3));
        for (int number = 1; number <= 12; ++number) {
            SlideRecord& slide = p.slides[number];
            slide.backgroundImage = text();
            slide.effect = QString::number(below(19));
            slide.frameCount = QString::number(between(1, 32767));
            slide.frameRate = checked(NumericRanges::frameRate);
            slide.colour = QString::number(between(1, 16));
            // A page gives every slide its frames, as the reader says.
            slide.framesGiven = true;
            // The fifth parameter has a range of its own; the first four share one.
            for (int k = 1; k <= 5; ++k)
                slide.param(k) = checked(k == 5 ? NumericRanges::fifthParameter
                                                : NumericRanges::effectParameter);
        }
        return p;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Both ends can be drawn, and low must not exceed high.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // A text the field's check lets through, as long as the field holds.
    QString checked(NumericRange range, int maxLength = 5)
    {
        // Of eight equally likely cases, one gives a single space, one an empty text, one a space
        // and a plus sign before the number, and five the plain number. Only the signed form is
        // cut to maxLength: 32767 becomes " +32767", which a field of 5 holds as " +327" and a
        // field of 8 holds whole.
        const QString number = QString::number(between(range.minimum, range.maximum));
        switch (below(8)) {
        case 0:
            return QStringLiteral(" ");
        case 1:
            return QString();
        case 2:
            return (QStringLiteral(" +") + number).left(maxLength);
        default:
            return number;
        }
    }
    QString text()
    {
        // Holds what is easily lost on the way: spaces, a tab, markup characters, an accented
        // letter and a character outside the basic plane. That last one takes two UTF-16 units and
        // the draw is by unit, so its halves can turn up apart.
        static const QString alphabet = QStringLiteral("az AZ09\"<>&é\t\U0001F600");
        QString written;
        // The length is drawn once, before the loop, and is 0 to 7 units.
        for (int i = below(8); i > 0; --i)
            written += alphabet.at(below(int(alphabet.size())));
        return written;
    }

    std::mt19937 random;
};

// What the controls carry of a slide: its frames, image, effect, colour and
// the parameters its effect shows.
void compareShownSlide(const SlideRecord& got, const SlideRecord& wanted)
{
    QCOMPARE(got.backgroundImage, wanted.backgroundImage);
    QCOMPARE(got.effect, wanted.effect);
    QCOMPARE(got.frameCount, wanted.frameCount);
    QCOMPARE(got.frameRate, wanted.frameRate);
    QCOMPARE(got.colour, wanted.colour);
    // The count comes from the wanted effect. Parameters beyond it are left out, since the page
    // does not show them.
    const int shown = EffectCatalogue::effect(wanted.effect.toInt()).paramCount;
    for (int k = 1; k <= shown; ++k)
        QCOMPARE(got.param(k), wanted.param(k));
}

} // namespace

// Tests the form with no main window and no program around it. Each test builds its own Form, acts
// through load() or through the controls, and then compares the texts in the document. The
// scripted dialogs record what would have been said, and an empty record shows that a value was
// accepted without complaint.
class FormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Load as Open does it: the document takes the values, the controls show
    // them, and no handler changes any of them; a store then gives them back.
    void loadThenStoreGivesTheProjectBack()
    {
        // One form serves all 40 projects, so each load also has to replace everything the project
        // before it left in the controls.
        Form f;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const AppletDocument values = RandomProject(seed).make();
            f.form.load(values, AppletForm::Origin::Page);
            // Taken straight after the load, so a message caused by filling the controls is caught
            // for this seed.
            QCOMPARE(f.dialogs.take(), QStringList());
            QCOMPARE(f.document.settings, values.settings);
            QCOMPARE(f.document.slides, values.slides);
            // Starts as a copy of what was loaded, so the comparisons show that storing from the
            // controls alters none of these values.
            AppletDocument stored = f.document;
            f.form.store(stored);
            QCOMPARE(stored.settings, values.settings);
            compareShownSlide(stored.slides[1], values.slides[1]);
            // A failed comparison in compareShownSlide returns only from that function, so the
            // loop goes on and the seed is printed here. The test stays marked as failed, so later
            // seeds are printed too; the first one is the one to look at.
            if (QTest::currentTestFailed())
                qWarning("seed %u", seed);
        }
    }

    void eachFieldReachesItsValue_data()
    {
        using Reached = std::function<QString(const AppletDocument&)>;
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Reached>("value");
        // Turns a pointer to a member into a function that reads it from a document. The lambdas
        // differ in type, so each is wrapped in Reached to fit the one column.
        const auto setting = [](QString AppletSettings::*member) {
            return Reached([member](const AppletDocument& p) { return p.settings.*member; });
        };
        const auto slide = [](QString SlideRecord::*member) {
            return Reached([member](const AppletDocument& p) { return p.slides[1].*member; });
        };
        const auto parameter = [](int k) {
            return Reached([k](const AppletDocument& p) { return p.slides[1].param(k); });
        };
        QTest::newRow("width") << "A_width_box"
                               << "320" << setting(&AppletSettings::width);
        // The leading space is deliberate: the field's text must arrive as typed, not as the
        // number 12.
        QTest::newRow("height") << "A_height_box"
                                << " 12" << setting(&AppletSettings::height);
        QTest::newRow("count") << "A_numSlides_box"
                               << "7" << setting(&AppletSettings::slideCount);
        QTest::newRow("rate") << "A_slideRate_box"
                              << "2500" << setting(&AppletSettings::slideRate);
        QTest::newRow("link") << "A_linkTo"
                              << "http://x/?a&b" << setting(&AppletSettings::link);
        QTest::newRow("title") << "html_title"
                               << "My page " << setting(&AppletSettings::pageTitle);
        QTest::newRow("message") << "A_text"
                                 << "Hello \"all\"" << setting(&AppletSettings::message);
        QTest::newRow("speed") << "scroll_speedBox"
                               << "-12" << setting(&AppletSettings::textSpeed);
        QTest::newRow("image") << "S_bkImage"
                               << "sun set.gif" << slide(&SlideRecord::backgroundImage);
        QTest::newRow("frames") << "S_numFrames"
                                << "77" << slide(&SlideRecord::frameCount);
        // A blank rate must stay a single space rather than become empty or 0.
        QTest::newRow("frame rate") << "S_frameRate"
                                    << " " << slide(&SlideRecord::frameRate);
        QTest::newRow("parameter 1") << "S_param1"
                                     << "1000" << parameter(1);
        QTest::newRow("parameter 2") << "S_param2"
                                     << "5" << parameter(2);
        // Hidden for the start's effect, and stored all the same.
        QTest::newRow("parameter 3") << "S_param3"
                                     << "999" << parameter(3);
        QTest::newRow("parameter 5") << "S_param5"
                                     << "32767" << parameter(5);
    }

    void eachFieldReachesItsValue()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        using Reached = std::function<QString(const AppletDocument&)>;
        QFETCH(Reached, value);
        Form f;
        ::control<QCheckBox>(&f.settings, "No_Text_Check")->setChecked(false);
        // Only a capital S marks the slide page. The comparison is case-sensitive, so
        // scroll_speedBox, like html_title and the names starting with A, is looked up on the
        // settings page.
        QWidget* page = control.startsWith(u'S') ? static_cast<QWidget*>(&f.slide) : &f.settings;
        auto* edit = ::control<QLineEdit>(page, qPrintable(control));
        // A hidden edit takes text as a paste brings it; the others are typed.
        if (edit->isVisibleTo(page))
            typeInto(edit, typed);
        else
            edit->setText(typed);
        // Brings the slide's controls into the document before the value is read from it.
        f.form.storeCurrentSlide();
        // Compares text with text, so a lost space or a reformatted number fails.
        QCOMPARE(value(f.document), typed);
        QCOMPARE(f.dialogs.take(), QStringList());
    }

    void choicesReachTheirValues()
    {
        Form f;
        // No store is called in this test, so each choice has to reach the document by itself. The
        // effect is kept as its index, "5", but the alignment as a word: index 1 is "right".
        chooseItem(::control<QComboBox>(&f.slide, "S_effectType"), 5);
        chooseItem(::control<QComboBox>(&f.settings, "A_alignment_box"), 1);
        QTest::mouseClick(::control<ColourSwatch>(&f.slide, "Image9"), Qt::LeftButton);
        QCOMPARE(f.document.slides[1].effect, QString("5"));
        QCOMPARE(f.document.settings.alignment, QString("right"));
        QCOMPARE(f.document.slides[1].colour, QString("3"));
        ::control<QCheckBox>(&f.settings, "No_Text_Check")->setChecked(false);
        // Written straight into the document, so ticking the box again has a message to clear. The
        // box had to be unticked first, because setting a state it already has emits no toggled
        // signal.
        f.document.settings.message = "kept";
        ::control<QCheckBox>(&f.settings, "No_Text_Check")->setChecked(true);
        QVERIFY(f.document.settings.message.isEmpty());
    }
};

QUARNEL_WIDGET_TEST_MAIN(FormTest)
#include "test_form.moc"
