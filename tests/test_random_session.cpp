// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "page/PageReader.h"
#include "project/IntegerConversion.h"
#include "ui/DirectoryChooser.h"
#include "ui/MainWindow.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>

// The number of random actions in each seed's session.
static int actionsPerSession()
{
    // An unset variable and one that is not a number both give 0 here, so they fall back to 1500,
    // as does a negative number.
    const int asked = qEnvironmentVariableIntValue("QUARNEL_ACTIONS");
    return asked > 0 ? asked : 1500;
}

// Thousands of random user actions on the real windows. After each one the
// program must hold together: the slide number in range, only the program's
// own messages, and every completed page saying what the project holds.
class RandomSessionTest : public ProgramTest
{
    Q_OBJECT

private:
    // The one source of chance in a session. session() seeds it anew, so a seed repeats its
    // actions; an extra draw anywhere changes the actions that follow it.
    std::mt19937 random;
    // The first thing found wrong in the running session, empty while nothing is. expect() fills
    // it and the loop in session() stops on it.
    QString failure;
    int pagesChecked = 0;
    int messagesSeen = 0;

    // Draws from 0 to n - 1. n must be at least 1, because a distribution whose upper end lies
    // under its lower end is undefined.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    QString randomText()
    {
        static const QString alphabet = QStringLiteral("0123456789 +-$aFz\"<>&é");
        // The default takes 4 and 5, so a third of the texts are short mixtures and each other
        // kind is a sixth.
        switch (below(6)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral(" ");
        case 2:
            // Runs from -2000 to 37999, which crosses the limits named in ownMessage(), such as
            // -999 and 32767, on either side.
            return QString::number(below(40000) - 2000);
        case 3:
            // One character repeated 100 to 3099 times.
            return QString(below(3000) + 100, alphabet.at(below(int(alphabet.size()))));
        default: {
            QString text;
            // Counts down to 0 inclusive, so the text has one to six characters and is never
            // empty.
            for (int i = below(6); i >= 0; --i)
                text += alphabet.at(below(int(alphabet.size())));
            return text;
        }
        }
    }

    QLineEdit* randomEdit()
    {
        static const char* const names[] = {
            "A_width_box", "A_height_box", "A_numSlides_box", "A_slideRate_box",
            "A_linkTo",    "html_title",   "scroll_speedBox", "A_text",
            "S_frameRate", "S_numFrames",  "S_bkImage",       "S_param1",
            "S_param2",    "S_param3",     "S_param4",        "S_param5"};
        // findChild gives null for a name that no line edit bears, and act() uses the pointer at
        // once, so the names above must match those in the window.
        return main().findChild<QLineEdit*>(QLatin1String(names[below(std::size(names))]));
    }

    // Returns whether the action generates the page.
    bool act()
    {
        // The numbers weigh the actions: 0 and 1 both edit a field, and 11 to 13 reach the
        // default, so together with 10 four draws in fourteen ask for a page.
        switch (below(14)) {
        case 0:
        case 1: {
            QLineEdit* edit = randomEdit();
            const QString text = randomText();
            // Long and non-ASCII texts arrive as a paste would bring them.
            if (text.size() > 12 || text.contains(QChar(u'é')))
                edit->setText(text);
            else
                typeInto(edit, text);
            break;
        }
        case 2: {
            // findChildren also returns widgets that are hidden at the moment, so a spinner may be
            // stepped while its field is not on show.
            QList<UpDown*> spinners = main().findChildren<UpDown*>();
            UpDown* spinner = spinners.at(below(int(spinners.size())));
            below(2) ? spinner->stepUp() : spinner->stepDown();
            break;
        }
        case 3:
            control<FlatButton>(&main(), "ExplorerButton2")->click();
            return false;
        case 4:
            control<FlatButton>(&main(), "ExplorerButton1")->click();
            break;
        case 5: {
            // The indices 0 to 18 cover the 19 effects of the catalogue.
            chooseItem(control<QComboBox>(&main(), "S_effectType"), below(19));
            break;
        }
        case 6:
            main().findChildren<ColourSwatch*>().at(below(16))->click();
            break;
        case 7:
            // The answer has to be in place before the click, since click() runs its slots before
            // it returns. Yes and no are equally likely.
            program->dialogs.confirmAnswers = {below(2) == 0};
            control<FlatButton>(&main(), "ExplorerButton8")->click();
            break;
        case 8: {
            // Gives -1 to 2, and -1 is the index by which a combo box has no selection.
            const int alignment = below(4) - 1;
            if (alignment >= 0)
                chooseItem(control<QComboBox>(&main(), "A_alignment_box"), alignment);
            else // a list with no selection, as Reset All leaves it
                control<QComboBox>(&main(), "A_alignment_box")->setCurrentIndex(alignment);
            break;
        }
        case 9:
            control<QCheckBox>(&main(), "No_Text_Check")->click();
            break;
        case 10:
            program->dialogs.fileAnswers = {dir->file("code.txt")};
            control<QAction>(&main(), "Save1")->trigger();
            return true;
        default:
            control<FlatButton>(&main(), "ExplorerButton6")->click();
            return true;
        }
        return false;
    }

    bool ownMessage(const QString& shown) const
    {
        // The pattern is anchored at both ends, so extra text around a known message fails, and so
        // does a wrong pair of limits such as "0 and 254". The dot has to match line ends because
        // an error quotes text that may hold them.
        static const QRegularExpression own(
            QStringLiteral("^(message: You must enter a numeric value between (1 and (32767|254)|0 "
                           "and (1000|32767)|-999 and 999)"
                           "|error: '.*' is not a valid integer value\\."
                           "|error: (Invalid filename|File access denied|Disk full|Too many open "
                           "files|I/O error \\d+)\\."
                           "|confirm: Are you sure you want to reset all values\\?"
                           "|save dialog)$"),
            QRegularExpression::DotMatchesEverythingOption);
        return own.match(shown).hasMatch();
    }

    // The fixed seeds, or those of QUARNEL_SEEDS ("1000-1099" or "7,8,9") for a soak.
    static QList<unsigned> seeds()
    {
        const QString asked = qEnvironmentVariable("QUARNEL_SEEDS");
        if (asked.isEmpty())
            return {1u, 20261221u, 4242u};
        QList<unsigned> seeds;
        // "1000-1099" gives a hundred seeds, and "7,8,9" gives three, since a part without a dash
        // is its own first and last. A part that is not a number reads as 0.
        for (const QString& part : asked.split(',', Qt::SkipEmptyParts)) {
            const QStringList range = part.split('-');
            const unsigned first = range.first().toUInt();
            const unsigned last = range.size() > 1 ? range.last().toUInt() : first;
            for (unsigned seed = first; seed <= last; ++seed)
                seeds << seed;
        }
        return seeds;
    }

    QHash<QString, QString> pageParameters()
    {
        QFile page(dir->file(project().settings.pageTitle + ".htm"));
        QHash<QString, QString> parameters;
        // An unreadable page gives no parameters, so the comparisons in checkPage() report it.
        if (!page.open(QIODevice::ReadOnly))
            return parameters;
        // Several blanks may stand before the value, because the writer pads the names into
        // columns. The greedy group runs to the last quote of the line.
        static const QRegularExpression line(
            QStringLiteral("^<param name=\"([^\"]*)\" +value=\"(.*)\">$"));
        const QByteArray all = page.readAll();
        expect(
            std::all_of(all.begin(), all.end(),
                        [](char c) { return (c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n'; }),
            "a character in the page that is not printable ASCII");
        // Splitting at the line feed leaves the carriage return on each piece, and it must go or
        // the pattern's end would not match.
        for (const QByteArray& bytes : all.split('\n')) {
            const auto match =
                line.match(QString::fromUtf8(bytes).chopped(bytes.endsWith('\r') ? 1 : 0));
            if (match.hasMatch())
                parameters.insert(match.captured(1), decodePageText(match.captured(2)));
        }
        return parameters;
    }

    void expect(bool condition, const QString& what)
    {
        // Keeps the first failure, as later ones may merely follow from it. The checks go on,
        // since this neither throws nor returns early from its caller.
        if (!condition && failure.isEmpty())
            failure = what;
    }

    void checkPage()
    {
        const QHash<QString, QString> page = pageParameters();
        const AppletSettings& s = project().settings;
        expect(page.value("# of slides") == s.slideCount, "slide count in the page");
        expect(page.value("slide rates") == s.slideRate, "slide rate in the page");
        expect(page.value("link") == s.link, "link in the page");
        expect(page.value("message") == s.message, "message in the page");
        expect(page.value("f_speed") == s.textSpeed, "speed in the page");
        const int count = toInteger(s.slideCount);
        for (int n = 1; n <= count; ++n) {
            const SlideRecord& slide = project().slides[n];
            // Each slide has a block of ten parameter names: slide 3 starts at 20, so its image is
            // "20" and its colour "24".
            const int b = 10 * (n - 1);
            // The fallback text keeps an absent line apart from an empty value, which is a valid
            // image or frame rate.
            auto at = [&](int offset) {
                return page.value(QString::number(b + offset), "missing");
            };
            expect(at(0) == slide.backgroundImage, QString("image of slide %1").arg(n));
            // The page counts effects from 1 and the project from 0, so effect "5" is written as
            // 6.
            expect(at(1) == QString::number(toInteger(slide.effect) + 1),
                   QString("effect of slide %1").arg(n));
            // The page holds the frame count plus 2, so "1" is written as 3. The sum is made in 64
            // bits, where a count near the top of int cannot overflow.
            expect(at(2) == QString::number(qint64(toInteger(slide.frameCount)) + 2),
                   QString("frames of slide %1").arg(n));
            expect(at(3) == slide.frameRate, QString("frame rate of slide %1").arg(n));
            expect(at(4) == slide.colour, QString("colour of slide %1").arg(n));
        }
    }

    void checkAfterAction(bool generation)
    {
        expect(project().currentSlide >= 1 && project().currentSlide <= 254,
               "slide number out of range");
        const QStringList shown = program->dialogs.take();
        messagesSeen += int(shown.size());
        for (const QString& message : shown)
            expect(ownMessage(message), "a strange message: " + message.left(200));
        const QStringList view = main().pageViewLines();
        // A view is either one empty line, as when there is nothing to show, or lines of which
        // none is empty.
        expect(view == QStringList{QString()} || !view.contains(QString()),
               "an empty line in the view");
        // A page is compared only if the action asked for one, no box mentions an error and the
        // file is there. Generations that were turned down are not failures, which is why the
        // closing line counts the pages checked.
        const bool generated = generation && shown.filter("error").isEmpty();
        if (generated && QFile::exists(dir->file(project().settings.pageTitle + ".htm"))) {
            checkPage();
            ++pagesChecked;
        }
    }

private Q_SLOTS:
    void session_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : seeds())
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void session()
    {
        QFETCH(unsigned, seed);
        // QtTest runs all rows on one object, so the generator, the failure and the counters must
        // start afresh or one seed's session would leak into the next.
        random.seed(seed);
        failure.clear();
        pagesChecked = messagesSeen = 0;
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
        const int actions = actionsPerSession();
        for (int step = 1; step <= actions && failure.isEmpty(); ++step) {
            // The action runs first, and its result tells the check whether a page was due.
            checkAfterAction(act());
            if (!failure.isEmpty())
                failure = QString("seed %1, action %2: %3").arg(seed).arg(step).arg(failure);
        }
        qInfo("seed %u: %d pages checked, %d boxes shown", seed, pagesChecked, messagesSeen);
        // Must come before QVERIFY2, which returns from the function on failure and would leave
        // the program running.
        stop();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

public:
    // Built by main before qExec, which reads QTEST_FUNCTION_TIMEOUT.
    RandomSessionTest() { allowTimeForTheSessions(); }

private:
    // QtTest stops a test function that runs past its time-out, five minutes
    // unless QTEST_FUNCTION_TIMEOUT says otherwise, and times all the seeds of
    // session() as one; a soak gets time in step with its seeds and actions.
    static void allowTimeForTheSessions()
    {
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            return;
        constexpr qint64 fiveMinutes = 300'000;
        // Some six times what an action takes under AddressSanitizer.
        constexpr qint64 millisecondsPerAction = 10;
        const qint64 actions = qint64(seeds().size()) * actionsPerSession();
        // The usual three seeds come to 3 x 1500 x 10 = 45,000 ms and are raised to five minutes;
        // a hundred seeds get 1,500,000 ms, or 25 minutes. The upper bound keeps the number within
        // an int.
        const qint64 timeout =
            std::clamp(actions * millisecondsPerAction, fiveMinutes, qint64(INT_MAX));
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(timeout));
    }
};

QUARNEL_WIDGET_TEST_MAIN(RandomSessionTest)
#include "test_random_session.moc"
