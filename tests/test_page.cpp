// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageGenerator.h"
#include "support/PageDoubles.h"
#include "support/Privileges.h"
#include "support/TempDir.h"
#include "system/Failure.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Stands in for the on-screen view and keeps the lines in memory, so that tests can count them,
// look at single ones and see how far a failed generation got.
struct ListView : PageView
{
    // Starts with one empty line, so a generation that did not clear the view first would be off
    // by one: 20 lines for the start page, not 19.
    QStringList lines{QString()};
    void clear() override { lines.clear(); }
    void appendLine(QStringView line) override { lines << line.toString(); }
    // Ends each line, the last included, with a single line feed. The page file uses carriage
    // return and line feed, so views are compared with golden files of their own.
    QByteArray bytes() const
    {
        QByteArray all;
        for (const QString& line : lines)
            all += line.toUtf8() + '\n';
        return all;
    }
};

// A project as the program starts with it, in a fresh working directory.
struct PageFixture
{
    PageFixture()
    {
        initialiseSlides(project.slides);
        // Slides are counted from 1 here, as they are in the messages and the loops below.
        SlideRecord& first = project.slides[1];
        first.frameCount = "10";
        first.frameRate = "30";
        project.workingDirectory = dir.path();
        project.settings.slideRate = "3000";
        // The trailing space is kept all the way into the file name, which is why the tests read
        // "Sample .htm".
        project.settings.pageTitle = "Sample ";
    }

    // Generates the project as it stands; the failure's message, or nothing
    // when the page was written.
    QString generate()
    {
        // Only Failure is turned into text. Another exception passes through and fails the test,
        // which is how an error escaping from a table lookup would be noticed.
        try {
            // The options are derived anew at each call, so changes a test makes to the project
            // are taken into account.
            generatePage(project, optionsOf(project), view);
        } catch (const Failure& failure) {
            return failure.message();
        }
        return {};
    }

    // Declared first, so it exists when the constructor asks for its path and is removed last.
    TempDir dir;
    DocumentInFolder project;
    ListView view;
};

} // namespace

class PageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> f;
    QByteArray goodPage;

    // A first page written, which a failed generation must leave alone.
    void writeGoodPage()
    {
        // The comparison needs the title as the fixture sets it, because the name of the page is
        // fixed in both helpers.
        QCOMPARE(f->generate(), QString());
        goodPage = readBytes(f->dir.file("Sample .htm"));
    }
    void checkPreviousPageKept()
    {
        QCOMPARE(readBytes(f->dir.file("Sample .htm")), goodPage);
        // The listing has to hold this one name, so a temporary file left by a failed generation
        // is also caught.
        QCOMPARE(fileNames(f->dir.path()), QStringList{"Sample .htm"});
    }

private Q_SLOTS:
    // Runs before each data row too, so no row sees the project or the files of another.
    void init() { f = std::make_unique<PageFixture>(); }
    void cleanup() { f.reset(); }

    void startUpPage()
    {
        QCOMPARE(f->generate(), QString());
        QUARNEL_COMPARE_BYTES(readBytes(f->dir.file("Sample .htm")), goldenBytes("startup.htm"));
        QUARNEL_COMPARE_BYTES(f->view.bytes(), goldenBytes("startup.view"));
        // Eleven lines come before the slides, seven belong to the one slide and one closes the
        // view: 11 + 7 + 1 = 19.
        QCOMPARE(f->view.lines.size(), 19);
        // The file has more lines than the view because the view shows only part of the page.
        QCOMPARE(readBytes(f->dir.file("Sample .htm")).count("\r\n"), 34);
        QCOMPARE(fileNames(f->dir.path()), QStringList{"Sample .htm"});
    }

    // With the browser player the page gains its viewport line after the
    // title and its script line after the applet, and nothing else changes;
    // without it the page is what it always was.
    void alignedThreeSlidesWithEveryKindOfValue_data()
    {
        QTest::addColumn<bool>("webPlayer");
        QTest::addColumn<QString>("golden");
        QTest::newRow("without the browser player") << false << "three-slides-right";
        QTest::newRow("with the browser player") << true << "three-slides-right-web";
    }

    void alignedThreeSlidesWithEveryKindOfValue()
    {
        QFETCH(bool, webPlayer);
        QFETCH(QString, golden);
        AppletSettings& s = f->project.settings;
        s.width = "320";
        s.height = "240";
        s.slideCount = "3";
        s.slideRate = "3000";
        s.link = "http://example.org/?a=1&b=2";
        s.message = "Say \"hi\" <now>";
        s.pageTitle = "Three slides";
        s.alignment = "right";
        DocumentInFolder& project = f->project;
        project.slides[1].backgroundImage = "sun.gif";
        project.slides[1].param(1) = "2";
        project.slides[1].param(2) = "3";
        // The starting effect of slide 1 writes two parameter lines, so this third value must not
        // turn up in the golden page.
        project.slides[1].param(3) = "never written";
        project.slides[2] = {"moon.jpg", "5", "1", "0", "16", "1", "2", "3", "4", "5"};
        // The third and fourth values are the frame count and the frame rate; OpenTest reads the
        // same 100 and 5 back from slide 3.
        project.slides[3] = {"star.gif", "7", "100", "5", "10", "9", "9", "9", "9", "9"};
        project.webPlayer = webPlayer;
        // Called directly, so a Failure ends the test as an unexpected exception.
        generatePage(project, optionsOf(project), f->view);
        QUARNEL_COMPARE_BYTES(readBytes(f->dir.file("Three slides.htm")),
                              goldenBytes(golden + ".htm"));
        QUARNEL_COMPARE_BYTES(f->view.bytes(), goldenBytes(golden + ".view"));
        QCOMPARE(f->view.lines.first(), "<p align=right>");
        QCOMPARE(f->view.lines.last(), "</p>");
    }

    void parameterLinesFollowTheEffect_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("count");
        // Pairs an effect with the number of parameter lines it writes, from none to three.
        const std::pair<const char*, int> effects[] = {{"6", 0},  {"7", 0},  {"10", 0}, {"1", 1},
                                                       {"18", 1}, {"12", 2}, {"5", 3},  {"13", 3}};
        for (const auto& [effect, count] : effects)
            QTest::newRow(effect) << QString::fromLatin1(effect) << count;
    }

    void parameterLinesFollowTheEffect()
    {
        QFETCH(QString, effect);
        QFETCH(int, count);
        f->project.slides[1].effect = effect;
        QCOMPARE(f->generate(), QString());
        const QStringList& lines = f->view.lines;
        // Twelve lines run up to the image line of the slide, then come parameters 1 to 4 and the
        // closing line, then the extra ones. Effect 5 gives 12 + 5 + 3 = 20.
        QCOMPARE(lines.size(), 12 + 5 + count);
        // The page numbers effects from 1 where the project counts from 0, so effect 6 is written
        // as 7.
        QCOMPARE(lines.at(12), QString("<param name=\"1\"            value=\"%1\">")
                                   .arg(QString::number(effect.toInt() + 1)));
        // The line before the closing one is the last parameter. Extra parameters are numbered
        // from 5, so effect 12 with its two ends at 6, and an effect with none ends at 4.
        QCOMPARE(lines.at(lines.size() - 2),
                 count == 0 ? QString("<param name=\"4\"            value=\"1\">")
                            : QString("<param name=\"%1\"            value=\"\">").arg(4 + count));
    }

    void threeSlidesAreNumberedByTens()
    {
        f->project.settings.slideCount = "3";
        QCOMPARE(f->generate(), QString());
        QStringList names;
        // Skips the 11 opening lines and takes 3 slides of 7 lines. The section between the first
        // two quotation marks is the parameter name.
        for (const QString& line : f->view.lines.mid(11, 21))
            names << line.section('"', 1, 1);
        // Slide n starts at (n - 1) * 10, and the numbers a slide does not use are left as gaps.
        QCOMPARE(names,
                 QString("0 1 2 3 4 5 6 10 11 12 13 14 15 16 20 21 22 23 24 25 26").split(' '));
    }

    void allSlidesWithThreeParameters()
    {
        DocumentInFolder& p = f->project;
        p.settings.slideCount = "254";
        p.settings.alignment = "center";
        for (int n = 1; n <= 254; ++n)
            f->project.slides[n].effect = "5";
        QCOMPARE(f->generate(), QString());
        const QStringList& lines = f->view.lines;
        // With three extra parameters a slide takes 8 lines, and 254 * 8 = 2032. The centred page
        // has 12 lines before them and 2 after, which makes 2046.
        QCOMPARE(lines.size(), 2046);
        // The last slide starts at 253 * 10 = 2530, and its third extra parameter is 2530 + 7 =
        // 2537.
        QCOMPARE(lines.at(lines.size() - 3), "<param name=\"2537\"            value=\"\">");
        QVERIFY(!lines.contains(QString()));
    }

    void titlesAreUsedAsTyped()
    {
        f->project.settings.pageTitle.clear();
        QCOMPARE(f->generate(), QString());
        // An empty title is accepted and leaves just the ending as the file name.
        QVERIFY(readBytes(f->dir.file(".htm")).contains("\r\n<title></title>\r\n"));
        f->project.settings.pageTitle = "Fête ";
        QCOMPARE(f->generate(), QString());
        // The file name keeps the typed letter, while the title inside the page uses its character
        // reference.
        QVERIFY(readBytes(f->dir.file("Fête .htm")).contains("<title>F&#234;te </title>"));
    }

    void textsAreWrittenWithCharacterReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Hello, world! 1+1=2 {ok} ~'`"
                               << "Hello, world! 1+1=2 {ok} ~'`";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("markup") << "Say \"hi\" <now> & then"
                                << "Say &quot;hi&quot; &lt;now&gt; &amp; then";
        // Text that looks like a reference gets no special treatment. Its ampersand is written as
        // &amp; again, so decoding gives back exactly what was typed.
        QTest::newRow("a reference already") << "&amp;"
                                             << "&amp;amp;";
        QTest::newRow("Latin-1") << "Fête à Noël"
                                 << "F&#234;te &#224; No&#235;l";
        // Qt stores this character as two UTF-16 units, which must be joined into one reference,
        // 128512, and not written as two.
        QTest::newRow("beyond the BMP") << "a\U0001F600b"
                                        << "a&#128512;b";
        // Half of a surrogate pair is no character, so each one becomes U+FFFD, which is 65533,
        // and its neighbours stay intact.
        QTest::newRow("a lone surrogate")
            << "x" + QString(QChar(0xD800)) + "y" + QChar(0xDC00) << "x&#65533;y&#65533;";
        // Carriage return and line feed become two references, so a text cannot break its line in
        // the page.
        QTest::newRow("controls") << "tab\there\r\nnext\x7f"
                                  << "tab&#9;here&#13;&#10;next&#127;";
        QTest::newRow("euro and CJK") << "€ 東京"
                                      << "&#8364; &#26481;&#20140;";
    }

    void textsAreWrittenWithCharacterReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(pageText(text), written);
    }

    void everyTextOfThePageIsWrittenPrintable()
    {
        DocumentInFolder& p = f->project;
        p.settings.pageTitle = "Été <1>";
        p.settings.width = "3\"0";
        p.settings.link = "line\nbreak";
        p.settings.slideCount = "1";
        f->project.slides[1].backgroundImage = "ünï.gif";
        QCOMPARE(f->generate(), QString());
        // The angle brackets and accents are escaped in the page only; the file name has them as
        // typed.
        const QByteArray page = readBytes(f->dir.file("Été <1>.htm"));
        // Bytes above 0x7E fail whether char is signed or not: they are negative in one case and
        // too large in the other.
        QVERIFY(std::all_of(page.begin(), page.end(), [](char c) {
            return (c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n';
        }));
        QVERIFY(page.contains("<title>&#201;t&#233; &lt;1&gt;</title>"));
        // The width stands in an attribute without quotation marks, and the mark typed into it is
        // still escaped.
        QVERIFY(page.contains("<applet code=quarnel1 width=3&quot;0 height=1>"));
        QVERIFY(page.contains("value=\"line&#10;break\">"));
        QVERIFY(page.contains("value=\"&#252;n&#239;.gif\">"));
        // The count equals that of the start page, so the line break in the link did not add a
        // line.
        QCOMPARE(f->view.lines.size(), 19);
    }

    // The address and the alignment are not texts of the project: they go in
    // as they are, in UTF-8 in the file and unchanged in the view.
    void verbatimTextsKeepTheirCharacters()
    {
        f->project.settings.alignment = "mitte·ü";
        const QString address = "beispiel.de/päge ✓ \U0001F389";
        // The options are given by hand so that the address can hold characters from outside
        // ASCII, one of them beyond the BMP.
        generatePage(f->project, {true, address}, f->view);
        const QByteArray page = readBytes(f->dir.file("Sample .htm"));
        QVERIFY(page.contains("\r\n<p align=mitte\xc2\xb7\xc3\xbc>\r\n"));
        QVERIFY(page.contains("\r\n<!- Availible at " + address.toUtf8() + " ->\r\n"));
        QCOMPARE(f->view.lines.first(), "<p align=mitte·ü>");
        QVERIFY(f->view.lines.contains("<!- Availible at " + address + " ->"));
    }

    void repeatedGenerationsAreIdentical()
    {
        QCOMPARE(f->generate(), QString());
        const QByteArray first = readBytes(f->dir.file("Sample .htm"));
        const QStringList firstView = f->view.lines;
        QCOMPARE(f->generate(), QString());
        QCOMPARE(readBytes(f->dir.file("Sample .htm")), first);
        // Without clearing, the second run would have added its lines to those of the first.
        QCOMPARE(f->view.lines, firstView);
    }

    void failedSlideCountNotAnInteger()
    {
        writeGoodPage();
        f->project.settings.slideCount = " ";
        QCOMPARE(f->generate(), "' ' is not a valid integer value");
        // The count is converted only after the 11 opening lines have gone to the view, so these
        // remain while the file is untouched.
        QCOMPARE(f->view.lines.size(), 11);
        QCOMPARE(f->view.lines.last(), "<param name=\"message\"       value=\"\">");
        checkPreviousPageKept();
    }

    void failedFrameCountNotAnInteger()
    {
        writeGoodPage();
        DocumentInFolder& p = f->project;
        p.settings.slideCount = "3";
        p.slides[2].frameCount = "";
        QCOMPARE(f->generate(), "'' is not a valid integer value");
        // Slide 1 is complete with its 7 lines and slide 2 has none, not even its image line: the
        // values of a slide are converted before its first line is added.
        QCOMPARE(f->view.lines.size(), 11 + 7);
        QCOMPARE(f->view.lines.last(), "<param name=\"6\"            value=\"\">");
        checkPreviousPageKept();
    }

    // A value outside its table is refused with its message, never an
    // exception of the table's own.
    void failedValueOutsideItsTable_data()
    {
        QTest::addColumn<QString>("slideCount");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        const QString effects =
            "Slide 2 has the effect %1, which is not one of the effects 0 to 18";
        QTest::newRow("effect -3") << "3"
                                   << "-3" << effects.arg(-3) << 11 + 7;
        QTest::newRow("effect 19") << "3"
                                   << "19" << effects.arg(19) << 11 + 7;
        // The dollar sign marks a hexadecimal number. It is read as such, and the message gives it
        // in decimal, 2147483647.
        QTest::newRow("effect $7FFFFFFF") << "3"
                                          << "$7FFFFFFF" << effects.arg(0x7FFFFFFF) << 11 + 7;
        // The first value past the limit of 254 is refused before any slide is written, hence 11
        // lines and not 11 + 7.
        QTest::newRow("slide count 255")
            << "255"
            << "0"
            << "You must enter a numeric value between 1 and 254" << 11;
        QTest::newRow("slide count 100000")
            << "100000"
            << "0"
            << "You must enter a numeric value between 1 and 254" << 11;
    }

    void failedValueOutsideItsTable()
    {
        QFETCH(QString, slideCount);
        QFETCH(QString, effect);
        QFETCH(QString, message);
        QFETCH(int, lines);
        writeGoodPage();
        DocumentInFolder& p = f->project;
        p.settings.slideCount = slideCount;
        p.slides[2].effect = effect;
        QCOMPARE(f->generate(), message);
        QCOMPARE(f->view.lines.size(), lines);
        checkPreviousPageKept();
    }

    void failedWorkingDirectoryMissingOrAFile()
    {
        writeGoodPage();
        const QString good = f->project.workingDirectory;
        f->project.workingDirectory = f->dir.file("gone");
        QCOMPARE(f->generate(), "Invalid filename");
        // The view held the lines of the good page, so being empty means it was cleared before the
        // directory was refused.
        QVERIFY(f->view.lines.isEmpty());
        // A path that exists but is a file must be refused in the same way as one that is absent.
        f->project.workingDirectory = f->dir.file("Sample .htm");
        QCOMPARE(f->generate(), "Invalid filename");
        f->project.workingDirectory = good;
        checkPreviousPageKept();
    }

    void failedNoWorkingDirectoryYet()
    {
        writeGoodPage();
        f->project.workingDirectory.clear();
        QCOMPARE(f->generate(), "Invalid filename");
        QVERIFY(f->view.lines.isEmpty());
        // Joining an empty directory and the title with a slash would name a file in the root,
        // which must not come into being.
        QVERIFY(!QFile::exists("/Sample .htm"));
        f->project.workingDirectory = f->dir.path();
        checkPreviousPageKept();
    }

    void failedRefusedAccess()
    {
        writeGoodPage();
        // Without write permission on the directory no new file can be created in it, though the
        // old page can still be read.
        QFile::setPermissions(f->dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        {
            // The superuser is not bound by mode bits, so the refusal depends on this object. Its
            // block ends before the permissions are restored.
            FileModesEnforced modes;
            QCOMPARE(f->generate(), "File access denied");
        }
        // Write permission has to come back, or the files in the temporary directory could not be
        // deleted at the end.
        QFile::setPermissions(f->dir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        checkPreviousPageKept();
    }

    void fullDiskKeepsPreviousPage()
    {
        TempDir dir;
        // Declared after the directory it is mounted on, so it is destroyed first.
        TinyFilesystem disk(dir.path(), 8);
        if (!disk.mounted())
            QSKIP("no private mount namespace here");
        // Uses its own project on the small disk. No title is set, so the page is called ".htm".
        DocumentInFolder project;
        initialiseSlides(project.slides);
        project.workingDirectory = dir.path();
        ListView view;
        generatePage(project, optionsOf(project), view);
        const QByteArray good = readBytes(dir.file(".htm"));
        // 254 slides of 7 lines and a message of 4000 characters make the second page far larger
        // than the first, which did fit.
        project.settings.slideCount = "254";
        project.settings.message = QString(4000, 'm');
        try {
            generatePage(project, optionsOf(project), view);
            QFAIL("the page fitted");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), "Disk full");
        }
        // All 11 + 1778 + 1 = 1790 lines reached the view, so the failure came from writing the
        // file and not from building the page.
        QCOMPARE(view.lines.size(), 11 + 254 * 7 + 1);
        QCOMPARE(readBytes(dir.file(".htm")), good);
        QCOMPARE(fileNames(dir.path()), QStringList{".htm"});
    }
};

// Page generation needs no windows, so the test runs without a GUI application object or a
// display.
QTEST_GUILESS_MAIN(PageTest)
#include "test_page.moc"
