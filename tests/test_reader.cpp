// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageReader.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "project/NumericRanges.h"
#include "support/PageDoubles.h"
#include "support/Privileges.h"
#include "support/TempDir.h"
#include "system/Failure.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Checks that pages read back as they were written, and that damaged or foreign input is refused
// with the line at fault. Pages come from writePage or from golden files, are changed in memory by
// the helpers here and go to readPage as bytes or to readPageFile as a file; the two refusal
// helpers turn the outcome into one string to compare. The slots work in Qt Test pairs: a _data
// slot fills the rows, and the slot it is named after runs once per row. The helpers address lines
// by number, so the expected numbers hold only while the golden pages keep their layout.
QByteArray pageOf(DocumentInFolder& project)
{
    return readBytes(writePage(project));
}

// Gives the message of the Failure that readPage throws, or the word "read" when it throws none,
// so one comparison covers both outcomes. An exception of another type passes through and fails
// the test.
QString refusalOf(const QByteArray& bytes, const QString& name)
{
    try {
        readPage(bytes, name);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("read");
}

// The same outcome string for a page read from disk, where refusals made before any line is looked
// at, such as a missing file, show up too.
QString fileRefusalOf(const QString& path)
{
    try {
        readPageFile(path);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("read");
}

// The page with its line number (from 1) replaced by line.
QByteArray withLine(QByteArray page, int number, const QByteArray& line)
{
    // The offset where the wanted line begins. For number 3 the loop steps past two CR LF pairs;
    // for number 1 it does not run and start stays 0. The line has to exist: a failed search gives
    // -1, and start would then be 1.
    qsizetype start = 0;
    for (int n = 1; n < number; ++n)
        start = page.indexOf("\r\n", start) + 2;
    // The CR LF itself is left in place, so the lines after this one keep their numbers unless the
    // replacement brings line ends of its own.
    return page.replace(start, page.indexOf("\r\n", start) - start, line);
}

// The page with the value of its parameter line number replaced by value.
QByteArray withValue(const QByteArray& page, int number, const QByteArray& value)
{
    qsizetype start = 0;
    for (int n = 1; n < number; ++n)
        start = page.indexOf("\r\n", start) + 2;
    const QByteArray line = page.mid(start, page.indexOf("\r\n", start) - start);
    // 7 is the length of value=" so this points just past the opening quote. The parameter's name
    // and the blanks before its value are kept as they stand, and everything after the quote is
    // written anew with its closing mark. The line must hold a value attribute.
    const qsizetype valueStart = line.indexOf("value=\"") + 7;
    return withLine(page, number, line.left(valueStart) + value + "\">");
}

// The start-up page whose message is written as given.
QByteArray startPageWithMessage(const QByteArray& written)
{
    return withValue(goldenBytes("startup.htm"), 21, written);
}

long peakKilobytes()
{
    // ru_maxrss is the highest resident size the process has reached so far, in KiB on Linux. It
    // does not fall when memory is freed, so the difference of two calls counts only growth beyond
    // the earlier peak.
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Random projects of every kind of text the fields take.
class RandomProject
{
public:
    // The seed fixes the whole sequence of draws, so a failing row can be repeated from its number
    // alone.
    explicit RandomProject(unsigned seed) : m_random(seed) {}

    // Every random choice comes from the one generator, in the order of these statements. Adding,
    // removing or moving a draw changes all that follows it, and with it the projects that the
    // seeds stand for.
    DocumentInFolder make(const QString& directory)
    {
        DocumentInFolder project;
        initialiseSlides(project.slides);
        project.workingDirectory = directory;
        AppletSettings& s = project.settings;
        s.width = number();
        s.height = number();
        // One time in four the count is 254, the largest the reader takes, since 255 is refused;
        // otherwise it is 1 to 12, which keeps most pages small.
        const int count = below(4) == 0 ? 254 : below(12) + 1;
        // A leading blank is a form the count may have. The text must come back with it, while
        // toInteger still has to see the number.
        s.slideCount = below(3) == 0 ? " " + QString::number(count) : QString::number(count);
        s.slideRate = number();
        s.link = text();
        s.alignment = QStringList{"", "left", "right", "center"}.at(below(4));
        s.pageTitle = text().remove('/').remove('\\').left(60);
        s.message = text();
        // The forms of a speed within -999 to 999: signs, a leading blank, a lone minus, nothing
        // at all, and $3E7, which is 999 in hexadecimal.
        s.textSpeed = oneOf({"0", "-999", "999", " -5", "+12", "-", "", " ", "$3E7"});
        s.fontSize = text();
        s.fontColour = text();
        s.fontStyle = text();
        // Slides past the count keep what initialiseSlides gave them. They have no block on the
        // page, and the reader is expected to return those same initial values.
        for (int n = 1; n <= count; ++n) {
            SlideRecord& slide = project.slides[n];
            slide.backgroundImage = text().remove('/').remove('\\');
            // Effects run from 0 to 18. The page holds them one higher, so 18 is written as 19.
            slide.effect = QString::number(below(19));
            // Frames run from 1 to 32767. The page holds them two higher, so 32767 is written as
            // 32769.
            slide.frameCount = QString::number(below(32767) + 1);
            slide.frameRate = oneOf({"0", "30", " 5", "+7", "$7FFF", "32767", "", " "});
            slide.colour = text();
            // All five parameters are filled whatever the effect, so there are values beyond those
            // the effect uses; pagesReadBackExactly expects these to be lost. $3E8 is 1000, the
            // upper end of the range.
            for (int k = 1; k <= 5; ++k)
                slide.param(k) = oneOf({"0", "1000", " 12", "+5", "$3E8", "", " "});
        }
        return project;
    }

private:
    // A number from 0 to bound - 1: below(4) gives 0, 1, 2 or 3. The bound must be at least 1, or
    // the distribution's range is reversed, which is undefined; oneOf therefore needs a list that
    // is not empty.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    QString oneOf(const QStringList& forms) { return forms.at(below(int(forms.size()))); }

    // The forms the editor's numeric checks let through.
    QString number() { return oneOf({"12", " 12", "+5", "$1F", "32767", "", " "}); }

    // Strings together pieces that are awkward in a page: quotes, angle brackets, line ends,
    // characters of two to four UTF-8 bytes, and text that looks like markup. The piece &amp;
    // stands for its five characters and must come back as those five, not as a lone ampersand.
    QString text()
    {
        static const QStringList pieces = {
            "a",          "Z",  "0",  "9",    " ", "  ", "\"", "'",  "&",        "&amp;",
            "<",          ">",  "=",  "-",    "+", "$",  "é",  "ü",  "€",        "東",
            "\U0001F600", "\t", "\n", "\r\n", "#", ";",  "%",  "\\", "value=\"",
        };
        QString text;
        // The count is drawn once, 0 to 7, then one piece per round. The longest piece has 7
        // UTF-16 units, so a text has at most 49 and may be empty.
        for (int i = below(8); i > 0; --i)
            text += pieces.at(below(int(pieces.size())));
        return text;
    }

    std::mt19937 m_random;
};

} // namespace

// Each _data slot declares columns by name and type, and its test fetches them with QFETCH under
// the same names; a column renamed in one place must be renamed in the other.
class ReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesReadBackExactly_data()
    {
        QTest::addColumn<unsigned>("seed");
        // The row's name is its seed, so a failure report names the project that caused it.
        for (unsigned seed = 1; seed <= 60; ++seed)
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    // Writes a random project, reads it back and compares settings and slides, then writes what
    // was read and compares the bytes. The second half catches a value that reads back equal but
    // would be written differently.
    void pagesReadBackExactly()
    {
        QFETCH(unsigned, seed);
        TempDir dir;
        DocumentInFolder written = RandomProject(seed).make(dir.path());
        const QByteArray page = pageOf(written);
        const AppletDocument read = readPage(page, pageFilePath(written));

        QCOMPARE(read.settings, written.settings);
        // Holds the initial slides, the expected result wherever the page carries nothing.
        DocumentInFolder start;
        initialiseSlides(start.slides);
        // The count may be text such as " 12", so it goes through toInteger before it bounds the
        // loop.
        const int count = toInteger(written.settings.slideCount);
        for (int n = 1; n <= SlideTable::Size; ++n) {
            SlideRecord expected = start.slides[n];
            if (n <= count) {
                const SlideRecord& slide = written.slides[n];
                expected = slide;
                // A page carries only the parameters its effect has. For an effect with one
                // parameter, k runs from 2 to 5 and those four fall back to the initial values,
                // whatever the written slide held.
                for (int k = EffectCatalogue::effect(toInteger(slide.effect)).paramCount + 1;
                     k <= 5; ++k)
                    expected.param(k) = start.slides[n].param(k);
            }
            QCOMPARE(read.slides[n], expected);
        }

        // Built from what was read alone. The folder is not part of the page, so it has to be
        // given again.
        DocumentInFolder again;
        again.workingDirectory = dir.path();
        again.settings = read.settings;
        again.slides = read.slides;
        QUARNEL_COMPARE_BYTES(pageOf(again), page);
    }

    void pagesWrittenWithoutReferences()
    {
        // This page has its ampersands, quotes and angle brackets as plain characters. The link
        // must keep &b=2 whole, and the quotes inside the message must not end its value early.
        const AppletDocument read = readPage(goldenBytes("three-slides-right-unreferenced.htm"),
                                             "/somewhere/Three slides.htm");
        QCOMPARE(read.settings.link, "http://example.org/?a=1&b=2");
        QCOMPARE(read.settings.message, "Say \"hi\" <now>");
        QCOMPARE(read.settings.alignment, "right");
        QCOMPARE(read.settings.width, "320");
        QCOMPARE(read.slides[2].effect, "5");
        QCOMPARE(read.slides[2].param(3), "3");
        QCOMPARE(read.slides[3].frameCount, "100");

        QByteArray utf8 = goldenBytes("startup.htm");
        // Puts ê in as its two raw UTF-8 bytes beside a bare ampersand; both have to come through
        // unchanged. The replacement relies on the golden title having a blank at its end.
        utf8.replace("<title>Sample </title>", "<title>F\xc3\xaate & co</title>");
        QCOMPARE(readPage(utf8, "x.htm").settings.pageTitle, QString("Fête & co"));
    }

    void titleFromTheFileNameWhenItsRowIsMissing()
    {
        // The whole title row goes, line end included. The title then comes from the path passed
        // in, less its folder and its .htm ending. Nothing has to exist at that path, as readPage
        // is given the bytes.
        QByteArray page = goldenBytes("startup.htm");
        page.replace("<title>Sample </title>\r\n", "");
        QCOMPARE(readPage(page, "/pages/My show.htm").settings.pageTitle, QString("My show"));
    }

    // Most rows damage one golden page in one spot and expect the number of the first line that
    // cannot stand. A row that inserts a line expects the number the inserted line gets.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray page = goldenBytes("three-slides-right.htm");
        const QString notOurs = "'notes.htm' is not a page written by Quarnel (line %1)";
        QTest::newRow("foreign HTML")
            << QByteArray("<!DOCTYPE html>\r\n<html><body>notes</body></html>\r\n")
            << notOurs.arg(1);
        QTest::newRow("cut in the middle")
            << page.left(page.indexOf("<param name=\"14\"")) << notOurs.arg(34);
        // Drops the final CR LF. The last line, 49, is complete but for its end, and that alone is
        // enough to refuse it.
        QTest::newRow("last line without its end") << page.chopped(2) << notOurs.arg(49);
        QTest::newRow("empty") << QByteArray() << notOurs.arg(1);
        // The length is given because the bytes contain NULs; without it the array would end at
        // the first one.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << notOurs.arg(1);
        QTest::newRow("count above the blocks")
            << QByteArray(page).replace("value=\"3\">\r\n<param name=\"slide",
                                        "value=\"4\">\r\n<param name=\"slide")
            << notOurs.arg(43);
        QTest::newRow("count below the blocks")
            << QByteArray(page).replace("value=\"3\">\r\n<param name=\"slide",
                                        "value=\"2\">\r\n<param name=\"slide")
            << notOurs.arg(38);
        QTest::newRow("count not a number")
            << QByteArray(page).replace("value=\"3\">\r\n<param name=\"slide",
                                        "value=\"three\">\r\n<param name=\"slide")
            << notOurs.arg(15);
        // The page holds an effect one higher than its number, so 6 is effect 5 and 20 would be
        // effect 19, one past the last.
        QTest::newRow("effect out of the catalogue")
            << QByteArray(page).replace("\"11\"            value=\"6\"",
                                        "\"11\"            value=\"20\"")
            << notOurs.arg(31);
        QTest::newRow("line feeds only")
            << QByteArray(page).replace("\r\n", "\n") << notOurs.arg(1);
        QTest::newRow("something after the end") << page + "<script></script>\r\n"
                                                 << notOurs.arg(50);

        // Bytes that are no text, and line ends other than CR LF, on the line they are on.
        QTest::newRow("NUL on line 23")
            << withValue(page, 23, QByteArray("s\0n.gif", 7)) << notOurs.arg(23);
        // The bytes FF and FE do not occur anywhere in UTF-8.
        QTest::newRow("invalid UTF-8 on line 23")
            << withValue(page, 23, "s\xff\xfen.gif") << notOurs.arg(23);
        // ED A0 80 would be U+D800. UTF-8 has no encoding for surrogates, so a strict decoder
        // refuses these bytes although they have the shape of a three-byte character.
        QTest::newRow("an encoded surrogate on line 22")
            << withValue(page, 22, "\xed\xa0\x80") << notOurs.arg(22);
        // C3 opens a two-byte character, but the quote that closes the value follows it.
        QTest::newRow("UTF-8 cut short on line 22")
            << withValue(page, 22, "caf\xc3") << notOurs.arg(22);
        QTest::newRow("a byte-order mark") << "\xef\xbb\xbf" + page << notOurs.arg(1);
        QTest::newRow("a line feed alone from line 23")
            << page.left(page.indexOf("<param name=\"0\"")) +
                   page.mid(page.indexOf("<param name=\"0\"")).replace("\r\n", "\n")
            << notOurs.arg(23);
        QTest::newRow("a carriage return alone from line 23")
            << page.left(page.indexOf("<param name=\"0\"")) +
                   page.mid(page.indexOf("<param name=\"0\"")).replace("\r\n", "\r")
            << notOurs.arg(23);
        QTest::newRow("carriage returns only")
            << QByteArray(page).replace("\r\n", "\r") << notOurs.arg(1);

        // Names that lead out of the page's folder.
        QTest::newRow("title with a separator")
            << withLine(page, 4, "<title>../escaped</title>") << notOurs.arg(4);
        QTest::newRow("title with a backslash")
            << withLine(page, 4, "<title>a\\b</title>") << notOurs.arg(4);
        // &#47; is a slash, so the title has to be checked after its references are decoded;
        // checked as written, this one would pass.
        QTest::newRow("title with a separator as a reference")
            << withLine(page, 4, "<title>..&#47;escaped</title>") << notOurs.arg(4);
        QTest::newRow("image in a parent folder")
            << withValue(page, 30, "../../outside-write.txt") << notOurs.arg(30);
        // Going up is refused in the middle of a path too, not just at its start.
        QTest::newRow("image with a parent step inside")
            << withValue(page, 38, "pictures/../../star.gif") << notOurs.arg(38);
        QTest::newRow("image with a Windows parent step")
            << withValue(page, 38, "..\\star.gif") << notOurs.arg(38);
        QTest::newRow("absolute image") << withValue(page, 23, "/etc/passwd") << notOurs.arg(23);
        QTest::newRow("absolute image as a reference")
            << withValue(page, 23, "&#47;etc&#47;passwd") << notOurs.arg(23);
        QTest::newRow("absolute image in a page without references")
            << withValue(withValue(page, 23, "/tmp/x.gif"), 22, "\xc3\xa9") << notOurs.arg(23);

        // Values the editor's numeric fields cannot hold.
        QTest::newRow("slide count 0") << withValue(page, 15, "0") << notOurs.arg(15);
        QTest::newRow("slide count 255") << withValue(page, 15, "255") << notOurs.arg(15);
        // A blank slide count is refused, while a blank slide rate is read as it stands; see
        // valuesTheEditorHolds.
        QTest::newRow("slide count blank") << withValue(page, 15, " ") << notOurs.arg(15);
        // The number is 3 and within range. The text's own length, blanks included, is what is
        // refused here and in the other rows named for their field's length.
        QTest::newRow("slide count longer than its field")
            << withValue(page, 15, "     3") << notOurs.arg(15);
        QTest::newRow("width 123456789012")
            << withLine(page, 14, "<applet code=quarnel1 width=123456789012 height=240>")
            << notOurs.arg(14);
        QTest::newRow("width 0") << withLine(page, 14, "<applet code=quarnel1 width=0 height=240>")
                                 << notOurs.arg(14);
        QTest::newRow("height abc")
            << withLine(page, 14, "<applet code=quarnel1 width=320 height=abc>") << notOurs.arg(14);
        QTest::newRow("height longer than its field")
            << withLine(page, 14, "<applet code=quarnel1 width=320 height=000000240>")
            << notOurs.arg(14);
        QTest::newRow("slide rate hello world")
            << withValue(page, 16, "hello world") << notOurs.arg(16);
        QTest::newRow("slide rate 32768") << withValue(page, 16, "32768") << notOurs.arg(16);
        QTest::newRow("speed 1000") << withValue(page, 21, "1000") << notOurs.arg(21);
        QTest::newRow("speed longer than its field")
            << withValue(page, 21, "     -5") << notOurs.arg(21);
        // &#49; would decode to 1, a speed within range. Numbers are taken as written, without
        // decoding references.
        QTest::newRow("speed as a reference") << withValue(page, 21, "&#49;") << notOurs.arg(21);
        // Frames are held two higher, so this would mean 2147483647 frames. The value itself is
        // past what a 32-bit int holds, so it has to be refused without wrapping round.
        QTest::newRow("frame value 2147483649")
            << withValue(page, 25, "2147483649") << notOurs.arg(25);
        QTest::newRow("frame value 32770 (32768 frames)")
            << withValue(page, 25, "32770") << notOurs.arg(25);
        // 2 stands for 0 frames, one below the least allowed; 3 stands for one frame.
        QTest::newRow("frame value 2 (no frames)") << withValue(page, 25, "2") << notOurs.arg(25);
        // The frame value and the effect are plain digits in a page. A sign or the $ form is
        // refused for them, though a frame rate may be +5 or $7FFF.
        QTest::newRow("frame value with a sign") << withValue(page, 25, "+12") << notOurs.arg(25);
        QTest::newRow("effect 0") << withValue(page, 24, "0") << notOurs.arg(24);
        QTest::newRow("effect in hexadecimal") << withValue(page, 24, "$1") << notOurs.arg(24);
        QTest::newRow("frame rate 32768") << withValue(page, 26, "32768") << notOurs.arg(26);
        QTest::newRow("frame rate longer than its field")
            << withValue(page, 26, "000030") << notOurs.arg(26);
        QTest::newRow("first parameter 1001") << withValue(page, 28, "1001") << notOurs.arg(28);
        QTest::newRow("third parameter letters") << withValue(page, 37, "x") << notOurs.arg(37);
        QTest::newRow("parameter negative") << withValue(page, 29, "-1") << notOurs.arg(29);

        // The browser player's line stands right after the applet, once.
        QTest::newRow("player line before the applet's end")
            << QByteArray(page).replace("</applet>\r\n",
                                        webPlayerLine.toUtf8() + "\r\n</applet>\r\n")
            << notOurs.arg(43);
        QTest::newRow("viewport line twice")
            << QByteArray(page).replace("</title>\r\n", "</title>\r\n" + viewportLine.toUtf8() +
                                                            "\r\n" + viewportLine.toUtf8() + "\r\n")
            << notOurs.arg(6);
        QTest::newRow("viewport line after the head")
            << QByteArray(page).replace("</head>\r\n",
                                        "</head>\r\n" + viewportLine.toUtf8() + "\r\n")
            << notOurs.arg(6);
        // Lines of the user's own around the applet block take nothing from it.
        QTest::newRow("the user's lines, no applet block")
            << QByteArray("<html>\r\n<head>\r\n<title>Notes</title>\r\n</head>\r\n<body>\r\n"
                          "<p>notes</p>\r\n</body>\r\n</html>\r\n\r\n")
            << notOurs.arg(10);
        QTest::newRow("a line of the user's inside the applet block")
            << QByteArray(page).replace(
                   "<param name=\"link\"",
                   "<param name=\"extra\" value=\"1\">\r\n<param name=\"link\"")
            << notOurs.arg(17);
        QTest::newRow("a line of the user's between the applet and the paragraph's end")
            << QByteArray(page).replace("</applet>\r\n", "</applet>\r\n<br>\r\n")
            << notOurs.arg(44);
        QTest::newRow("the player's line in the head")
            << QByteArray(page).replace("</head>\r\n", webPlayerLine.toUtf8() + "\r\n</head>\r\n")
            << notOurs.arg(5);
        // The player's line is known by its text wherever it stands, so here it does not count as
        // one of the user's own lines.
        QTest::newRow("the player's line after the page's paragraph")
            << QByteArray(page).replace("</body>\r\n", webPlayerLine.toUtf8() + "\r\n</body>\r\n")
            << notOurs.arg(46);
        QTest::newRow("the viewport line in the body")
            << QByteArray(page).replace("<body>\r\n", "<body>\r\n" + viewportLine.toUtf8() + "\r\n")
            << notOurs.arg(10);
        QTest::newRow("an alignment no list entry has")
            << QByteArray(page).replace("<p align=right>", "<p align=middle>") << notOurs.arg(11);
        QTest::newRow("a line of the user's before the html line")
            << "<!DOCTYPE html>\r\n" + page << notOurs.arg(1);
        QTest::newRow("player line twice")
            << QByteArray(page).replace("</applet>\r\n", "</applet>\r\n" + webPlayerLine.toUtf8() +
                                                             "\r\n" + webPlayerLine.toUtf8() +
                                                             "\r\n")
            << notOurs.arg(45);
    }

    // Each row goes through both ways of reading, and the messages must agree. They carry the
    // file's name without its folder, so the temporary file has to be called notes.htm as well.
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(refusalOf(bytes, "/home/user/notes.htm"), message);
        TempDir dir;
        writeBytes(dir.file("notes.htm"), bytes);
        QCOMPARE(fileRefusalOf(dir.file("notes.htm")), message);
    }

    // What the editor's checks let through reads back as it stands.
    void valuesTheEditorHolds_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("slide rate blank") << 16 << QByteArray(" ") << " ";
        QTest::newRow("slide rate empty") << 16 << QByteArray() << "";
        QTest::newRow("slide rate in hexadecimal") << 16 << QByteArray("$7FFF") << "$7FFF";
        // Eight characters, the most a rate may have; the value is 32767, the top of the range.
        QTest::newRow("slide rate at its length") << 16 << QByteArray("00032767") << "00032767";
        QTest::newRow("speed lone minus") << 21 << QByteArray("-") << "-";
        QTest::newRow("speed -999 with blanks") << 21 << QByteArray("  -999") << "  -999";
        QTest::newRow("frame rate blank") << 26 << QByteArray(" ") << " ";
        QTest::newRow("frame rate +5") << 26 << QByteArray("+5") << "+5";
        QTest::newRow("first parameter 1000") << 28 << QByteArray("1000") << "1000";
        QTest::newRow("first parameter empty") << 28 << QByteArray() << "";
        QTest::newRow("image in a subfolder")
            << 23 << QByteArray("pictures/sun.gif") << "pictures/sun.gif";
        // Dots at the start or in the middle of a name are allowed. Only a step that is exactly ..
        // leads out of the folder.
        QTest::newRow("image with dots") << 23 << QByteArray("..sun...gif") << "..sun...gif";
    }

    void valuesTheEditorHolds()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, value);
        QFETCH(QString, read);
        const AppletDocument values =
            readPage(withValue(goldenBytes("three-slides-right.htm"), line, value), "x.htm");
        // Maps the page line a row changes to the field that should take its value. A row for a
        // line not listed here would be compared with an empty string, so a new line needs an
        // entry too.
        const QHash<int, QString> fields{{16, values.settings.slideRate},
                                         {21, values.settings.textSpeed},
                                         {23, values.slides[1].backgroundImage},
                                         {26, values.slides[1].frameRate},
                                         {28, values.slides[1].param(1)}};
        QCOMPARE(fields.value(line), read);
    }

    // A free text as long as its edit holds reads; one unit more is refused
    // as a number outside its range is, naming the line. The length is the
    // text's as read, references decoded.
    void textsUpToTheLengthOfTheirEdit_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("unit");
        // How many UTF-16 units one piece decodes to, the measure in which the length limit
        // counts.
        QTest::addColumn<int>("unitLength");
        const std::pair<const char*, int> texts[] = {
            {"title", 4},       {"link", 17},    {"font size", 18}, {"font colour", 19},
            {"font style", 20}, {"message", 22}, {"image", 23},     {"colour", 27},
        };
        for (const auto& [name, line] : texts) {
            QTest::newRow(name) << line << QByteArray("x") << 1;
            QTest::newRow(qPrintable(QString(name) + ", references"))
                << line << QByteArray("&#233;") << 1;
        }
        // One reference, two units: U+1F600 is a surrogate pair in UTF-16.
        QTest::newRow("message, beyond the BMP") << 22 << QByteArray("&#128512;") << 2;
        QTest::newRow("message, the longest references") << 22 << QByteArray("&#40000;") << 1;
    }

    void textsUpToTheLengthOfTheirEdit()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, unit);
        QFETCH(int, unitLength);
        const QByteArray page = goldenBytes("three-slides-right.htm");
        // Repeats the piece so that the decoded text has the asked number of units; a two-unit
        // piece is repeated half as often. The title has its own tags instead of a value
        // attribute, hence the separate branch.
        const auto withText = [&](int units) {
            const QByteArray text = unit.repeated(units / unitLength);
            if (line == 4)
                return withLine(page, 4, "<title>" + text + "</title>");
            return withValue(page, line, text);
        };
        // Rounds the limit down to whole pieces. If the limit were 7 and a piece 2 units long,
        // this would ask for 6 units, and the refusal below for 9, which makes four pieces or 8
        // units, just past the limit.
        QCOMPARE(refusalOf(withText(TextLengths::freeText - TextLengths::freeText % unitLength),
                           "notes.htm"),
                 "read");
        QCOMPARE(refusalOf(withText(TextLengths::freeText + unitLength), "notes.htm"),
                 QString("'notes.htm' is not a page written by Quarnel (line %1)").arg(line));
    }

    void numbersAtTheEndsOfTheirRanges()
    {
        QByteArray page = goldenBytes("three-slides-right.htm");
        page = withLine(page, 14, "<applet code=quarnel1 width=$7FFF height= >");
        page = withValue(withValue(page, 24, "19"), 25, "32769");
        // Effect 18 takes one parameter, so the first block's second one has to go, or the reader
        // would meet it where the next block should begin. This comes after the numbered changes
        // because it shifts every later line up.
        page.remove(page.indexOf("<param name=\"6\""),
                    page.indexOf("<param name=\"10\"") - page.indexOf("<param name=\"6\""));
        const AppletDocument values = readPage(page, "x.htm");
        QCOMPARE(values.settings.width, "$7FFF");
        QCOMPARE(values.settings.height, " ");
        QCOMPARE(values.slides[1].effect, "18");
        QCOMPARE(values.slides[1].frameCount, "32767");
        QCOMPARE(values.slides[1].param(1), "2"); // effect 18 has one parameter
        // The parameter is no longer on the page, so it keeps its initial value.
        QCOMPARE(values.slides[1].param(2), "");
    }

    // The option comes back from the page's viewport line and its script
    // line, the one before the prepared pictures too.
    void thePlayerLinesAreRead_data()
    {
        QTest::addColumn<QByteArray>("viewport");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("webPlayer");
        const QByteArray meta = viewportLine.toUtf8() + "\r\n";
        const QByteArray line = webPlayerLine.toUtf8() + "\r\n";
        const QByteArray earlier = earlierWebPlayerLine.toUtf8() + "\r\n";
        // One row for each mix of lines. The option is off only when both are missing; either line
        // alone turns it on.
        QTest::newRow("neither") << QByteArray() << QByteArray() << false;
        QTest::newRow("both, as written now") << meta << line << true;
        QTest::newRow("the script line as written before") << QByteArray() << earlier << true;
        QTest::newRow("the viewport line with the earlier script line") << meta << earlier << true;
        QTest::newRow("the script line alone") << QByteArray() << line << true;
        QTest::newRow("the viewport line alone") << meta << QByteArray() << true;
    }

    void thePlayerLinesAreRead()
    {
        QFETCH(QByteArray, viewport);
        QFETCH(QByteArray, script);
        QFETCH(bool, webPlayer);
        TempDir dir;
        DocumentInFolder project;
        initialiseSlides(project.slides);
        project.workingDirectory = dir.path();
        project.settings.pageTitle = "Played";
        project.settings.alignment = "left";
        // Written without the player, so that the rows alone decide which of its lines the page
        // has.
        QByteArray page = readBytes(writePage(project, false));
        // With an empty insertion the replacement equals what it replaces, and the page stays as
        // it was.
        page.replace("</title>\r\n", "</title>\r\n" + viewport);
        page.replace("</applet>\r\n", "</applet>\r\n" + script);
        const AppletDocument read = readPage(page, "Played.htm");
        QCOMPARE(read.webPlayer, webPlayer);
        QCOMPARE(read.settings, project.settings);
        QCOMPARE(read.slides, project.slides);
    }

    // A page of Quarnel's with lines of the user's own before, in and after
    // its head and body reads as it did without them: texts written with
    // references too, whatever the user's lines hold.
    void linesOfTheUsersOwnAroundTheApplet_data()
    {
        QTest::addColumn<QList<QByteArrayList>>("insertions"); // {before, lines}
        QTest::addColumn<bool>("webPlayer");
        // Each insertion names the start of a page line and the line to put before it. They are
        // applied in order, each to the page the earlier ones have already changed.
        const auto row = [](const char* name, QList<QByteArrayList> insertions,
                            bool webPlayer = false) {
            QTest::newRow(name) << insertions << webPlayer;
        };
        row("before the head", {{"<head>", "<!-- my notes -->"}});
        row("first in the head, a viewport of the user's",
            {{"<title>", "<meta name=\"viewport\" content=\"width=device-width\">"}});
        row("in the head after the title", {{"</head>", "<meta charset=\"utf-8\">"}});
        row("in the head around the player's viewport line",
            {{"<title>", "<meta charset=\"utf-8\">"},
             {"</head>", "<link rel=\"stylesheet\" href=\"style.css\">"}},
            true);
        row("after the head", {{"<body background", "<!-- the body -->"}});
        row("between the two body lines", {{"<body>", "<style>p { color: white }</style>"}});
        row("first in the body, not ASCII",
            {{"<p align=", "<h1>Vacances \xc3\xa0 No\xc3\xabl</h1>"}});
        // The inserted lines begin with <p align= themselves, so each insertion goes above the one
        // before it. The page ends up with </p>, then <p align=left>, then the photos line, then
        // its own paragraph. The reader must still pick the paragraph that holds the applet, and
        // its alignment.
        row("a paragraph of the user's, aligned", {{"<p align=", "<p align=center>My photos</p>"},
                                                   {"<p align=", "<p align=left>"},
                                                   {"<p align=", "</p>"}});
        row("in the body after the applet, a bare ampersand",
            {{"</body>", "<p>Fish & chips &copy 2027</p>"}});
        row("after the body", {{"</html>", "<!-- the end -->"}});
        // The user's lines bring raw UTF-8, bare ampersands and an entity Quarnel does not write,
        // and one is empty. None of this may change how the applet's own texts are decoded.
        row("everywhere at once",
            {{"<head>", "<!-- a -->"},
             {"<title>", "<meta name=\"viewport\" content=\"width=500\">"},
             {"</head>", "<script>var x = 1 < 2 && true;</script>"},
             {"<body background", ""},
             {"<p align=", "<p>caf\xc3\xa9</p>"},
             {"</body>", "<p>&nbsp;</p>"},
             {"</html>", "<!-- z -->"}},
            true);
    }

    void linesOfTheUsersOwnAroundTheApplet()
    {
        QFETCH(QList<QByteArrayList>, insertions);
        QFETCH(bool, webPlayer);
        TempDir dir;
        DocumentInFolder project;
        initialiseSlides(project.slides);
        project.workingDirectory = dir.path();
        project.settings.pageTitle = "Vacances d'\u00e9t\u00e9";
        project.settings.alignment = "right";
        project.settings.message = "Caf\u00e9 & \"co\" <3";
        project.slides[1].backgroundImage = "pl\u00e4ge.png";
        const QByteArray written = readBytes(writePage(project, webPlayer));
        // Makes sure the page does hold references; without any, the test could not show that raw
        // bytes in the user's lines leave their decoding alone.
        QVERIFY(written.contains("&#233;"));
        QByteArray page = written;
        for (const QByteArrayList& insertion : insertions) {
            // Matching the CR LF first ties the mark to the start of a line. A failed search gives
            // -1 + 2 = 1, while any match gives at least 2, which is what the next check tests.
            const qsizetype at = page.indexOf("\r\n" + insertion[0]) + 2;
            QVERIFY2(at >= 2, insertion[0].constData());
            page.insert(at, insertion[1] + "\r\n");
        }
        QVERIFY(page != written);
        const AppletDocument read = readPage(page, "edited.htm");
        QCOMPARE(read.settings, project.settings);
        QCOMPARE(read.slides, project.slides);
        QCOMPARE(read.webPlayer, webPlayer);
        // Compares the whole document with the unedited page's. The two names differ without
        // effect because the title row is there.
        QCOMPARE(read, readPage(written, "written.htm"));
    }

    void thePageWithThePlayerReadsBack()
    {
        TempDir dir;
        DocumentInFolder project;
        initialiseSlides(project.slides);
        project.workingDirectory = dir.path();
        project.settings.pageTitle = "Played";
        project.settings.alignment = "left";
        const QByteArray withPlayer = readBytes(writePage(project, true));
        // Fixes the exact place of both lines: the viewport directly between title and head end,
        // the script directly between applet and paragraph end.
        QVERIFY(withPlayer.contains("</title>\r\n" + viewportLine.toUtf8() + "\r\n</head>\r\n"));
        QVERIFY(withPlayer.contains("</applet>\r\n" + webPlayerLine.toUtf8() + "\r\n</p>\r\n"));
        const AppletDocument read = readPage(withPlayer, "Played.htm");
        QVERIFY(read.webPlayer);
        QCOMPARE(read.settings, project.settings);
        // Writing the same project without the player must leave the option off when read back.
        QVERIFY(!readPage(readBytes(writePage(project, false)), "Played.htm").webPlayer);
    }

    // Each row gives a text as it stands in a page and what it decodes to. Code points that cannot
    // be characters become U+FFFD: the surrogates, zero, and everything past 1114111, which is
    // U+10FFFF.
    void referencesDecodeAsHtmlDoes_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        const QString replacement(QChar(0xFFFD));
        QTest::newRow("named") << "&amp;&quot;&lt;&gt;"
                               << "&\"<>";
        QTest::newRow("a high surrogate") << "&#55296;" << replacement;
        QTest::newRow("a low surrogate") << "&#56320;" << replacement;
        QTest::newRow("beyond Unicode") << "&#1114112;" << replacement;
        QTest::newRow("far beyond Unicode") << "&#9999999;" << replacement;
        // Leading zeros do not count, so the first is 65, the letter A. The second has twenty
        // nines, more than 64 bits hold, and must give U+FFFD instead of wrapping to some other
        // character.
        QTest::newRow("more digits than any code point")
            << "&#00000000000000065;&#99999999999999999999;"
            << "A" + replacement;
        QTest::newRow("NUL") << "a&#0;b"
                             << "a" + replacement + "b";
        QTest::newRow("the last code point") << "&#1114111;" << QString::fromUcs4(U"\U0010FFFF");
        QTest::newRow("beyond the BMP") << "&#128512;" << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("byte-order marks")
            << "A&#65279;B&#65279;" << QStringView(u"A\uFEFFB\uFEFF").toString();
        // A byte-order mark at the start is often dropped when bytes are decoded to text. Written
        // as a reference it is part of the text and stays.
        QTest::newRow("a leading byte-order mark")
            << "&#65279;&#65279;x" << QStringView(u"\uFEFF\uFEFFx").toString();
        // HTML reads the numbers 128 to 159 as Windows-1252 bytes, so &#128; is the euro sign
        // U+20AC and not the control character U+0080.
        QTest::newRow("C1: Windows-1252")
            << "&#128;&#130;&#138;&#142;&#145;&#150;&#153;&#156;&#159;"
            << QStringView(u"\u20AC\u201A\u0160\u017D\u2018\u2013\u2122\u0153\u0178").toString();
        QTest::newRow("C1: the five Windows-1252 lacks")
            << "&#129;&#141;&#143;&#144;&#157;"
            << QStringView(u"\u0081\u008D\u008F\u0090\u009D").toString();
        QTest::newRow("just around C1")
            << "&#127;&#160;" << QStringView(u"\u007F\u00A0").toString();
        QTest::newRow("controls and noncharacters")
            << "&#13;&#10;&#9;&#1;&#65535;" << QStringView(u"\r\n\t\u0001\uFFFF").toString();
        // Left as written: names without their semicolon, a reference with no digits, hexadecimal,
        // and capitals.
        QTest::newRow("what Quarnel never writes stays") << "&amp &#; &#x41; &AMP; &#65"
                                                         << "&amp &#; &#x41; &AMP; &#65";
    }

    void referencesDecodeAsHtmlDoes()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QCOMPARE(decodePageText(written), read);
        // Rows with a blank in them are checked by decodePageText alone; the others are also read
        // as the message of a whole page, which shows that readPage decodes in the same way.
        if (!written.contains(u' '))
            QCOMPARE(readPage(startPageWithMessage(written.toUtf8()), "x.htm").settings.message,
                     read);
    }

    // The same texts read by jsoup, the HTML parser the player reads pages with.
    // Not "&#0;": jsoup keeps U+0000 there, where browsers read U+FFFD.
    void referencesReadAsJsoupReadsThem()
    {
#ifndef QUARNEL_JSOUP_JAR
        QSKIP("the player is not built: no Java or jsoup");
#else
        TempDir dir;
        QStringList pages;
        QStringList written;
        const QStringList texts = {"&amp;&quot;&lt;&gt;",
                                   "&#55296;",
                                   "&#56320;",
                                   "&#1114112;",
                                   "&#9999999;",
                                   "&#00000000000000065;&#99999999999999999999;",

                                   "&#1114111;",
                                   "&#128512;",
                                   "A&#65279;B&#65279;",
                                   "&#65279;&#65279;x",
                                   "&#127;&#160;",
                                   "&#13;&#10;&#9;&#1;&#65535;",
                                   "x&#47;y"};
        // All 32 numbers of the Windows-1252 range, each in a page of its own, so a difference
        // points to a single number.
        for (int c = 128; c <= 159; ++c)
            written << QString("&#%1;").arg(c);
        written += texts;
        for (const QString& text : written) {
            // Page i holds text i. The program gets the pages in this order, and its output lines
            // are matched to them by position.
            pages << dir.file(QString("page%1.htm").arg(pages.size()));
            writeBytes(pages.last(), startPageWithMessage(text.toUtf8()));
        }
        QProcess java;
        java.start(QStringLiteral(QUARNEL_JAVA),
                   QStringList{"-cp", QStringLiteral(QUARNEL_JSOUP_JAR),
                               QStringLiteral(QUARNEL_JSOUP_MESSAGES)} +
                       pages);
        QVERIFY(java.waitForFinished(120000));
        QCOMPARE(java.readAllStandardError(), QByteArray());
        const QList<QByteArray> lines = java.readAllStandardOutput().split('\n');
        // Splitting at line feeds leaves an empty part after the last one, so 45 texts give 46
        // parts.
        QCOMPARE(lines.size(), written.size() + 1);
        for (qsizetype i = 0; i < written.size(); ++i) {
            QString jsoup;
            for (const QByteArray& hex : lines.at(i).split(' ')) {
                if (hex.isEmpty())
                    continue;
                const char32_t c = char32_t(hex.toUInt(nullptr, 16));
                // The program prints code points in hexadecimal, while QString holds UTF-16. One
                // past U+FFFF becomes a pair: 1F600 turns into D83D DE00.
                if (QChar::requiresSurrogates(c))
                    jsoup += QChar(QChar::highSurrogate(c)), jsoup += QChar(QChar::lowSurrogate(c));
                else
                    jsoup += QChar(char16_t(c));
            }
            QCOMPARE(readPageFile(pages.at(i)).settings.message, jsoup);
        }
#endif
    }

    // A page of a large text, read from its file, takes a small multiple of its size.
    // The longest texts the edits hold, all references, on as many slides as
    // make a page of 32 MiB, are read within a small multiple of its size.
    void aLargePageIsReadWithinASmallMultipleOfItsSize()
    {
        TempDir dir;
        DocumentInFolder project;
        initialiseSlides(project.slides);
        project.workingDirectory = dir.path();
        project.settings.pageTitle = "Large";
        project.settings.slideCount = "64";
        for (int n = 1; n <= 64; ++n)
            project.slides[n].backgroundImage = project.slides[n].colour = "@";
        // Each @ marks where a long text will go: 64 slides with two texts make 128 marks and so
        // 129 parts. The page must hold no other @.
        const QList<QByteArray> parts = readBytes(writePage(project)).split('@');
        QFile file(dir.file("Large.htm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Eight bytes for one character, U+6771. With 128 texts that is 1024 bytes of page for
        // each unit of the length limit.
        const QByteArray piece = QByteArray("&#26481;").repeated(TextLengths::freeText);
        file.write(parts.first());
        // The page is written piece by piece and never held whole here. Built in memory, it would
        // raise the peak beforehand and hide what the read itself takes.
        for (const QByteArray& part : parts.mid(1))
            file.write(piece + part);
        file.close();
        const qint64 size = file.size();
        QVERIFY(size > 32 * 1024 * 1024);

        const long peakBefore = peakKilobytes();
        const AppletDocument read = readPageFile(file.fileName());
        const long grown = peakKilobytes() - peakBefore;
        // Built after the peak has been taken, so that it does not count towards the read.
        const QString longest(TextLengths::freeText, QChar(0x6771));
        for (int n = 1; n <= 64; ++n) {
            QCOMPARE(read.slides[n].backgroundImage, longest);
            QCOMPARE(read.slides[n].colour, longest);
        }
        // The peak is in KiB and the size in bytes. For a page of 32 MiB the growth has to stay
        // below 160 MiB.
        QVERIFY2(grown * 1024 < 5 * size,
                 qPrintable(QString("peak grew by %1 KiB for %2 bytes").arg(grown).arg(size)));
    }

    // Anything but a regular file of a page's size is refused at once, without
    // reading it whole.
    void filesThatAreNoPage()
    {
        TempDir dir;
        const long peakBefore = peakKilobytes();
        // Opening a FIFO to read normally waits for a writer, and none comes here, so the kind of
        // file has to be found out without such a wait. /dev/zero below would never come to an
        // end.
        QVERIFY(::mkfifo(QFile::encodeName(dir.file("p.htm")).constData(), 0600) == 0);
        QCOMPARE(fileRefusalOf(dir.file("p.htm")), "'p.htm' is not a regular file");
        QCOMPARE(fileRefusalOf("/dev/zero"), "'zero' is not a regular file");
        QVERIFY(QDir().mkdir(dir.file("folder.htm")));
        QCOMPARE(fileRefusalOf(dir.file("folder.htm")), "'folder.htm' is a folder, not a file");
        QCOMPARE(fileRefusalOf(dir.file("gone.htm")), "'gone.htm': File not found");
        QCOMPARE(fileRefusalOf(dir.file("gone/x.htm")), "'x.htm': File not found");
        // A link to itself, which the system gives up on after following it too many times.
        QVERIFY(QFile::link(dir.file("loop.htm"), dir.file("loop.htm")));
        QCOMPARE(fileRefusalOf(dir.file("loop.htm")),
                 "'loop.htm': Too many levels of symbolic links");
        // Qt puts U+FFFD in place of bytes it cannot decode in a file name. No such file exists
        // here, so the message shows that the name is judged before the file is looked for.
        QCOMPARE(fileRefusalOf(dir.file(QStringView(u"caf\uFFFD.htm").toString())),
                 QStringView(u"'caf\uFFFD.htm': the file name is not valid UTF-8").toString());

        QFile large(dir.file("large.htm"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // Sets the length without writing any data, so the file can be over the limit at little
        // cost.
        QVERIFY(large.resize(200 * 1024 * 1024));
        large.close();
        QCOMPARE(fileRefusalOf(dir.file("large.htm")),
                 "'large.htm' is too large for a page written by Quarnel (over 64 MiB)");

        // 60 MiB of short lines is refused at its first line, after one piece of it.
        QFile lines(dir.file("lines.htm"));
        QVERIFY(lines.open(QIODevice::WriteOnly));
        // 3 bytes a million times over is 3 MiB, and twenty of these make 60 MiB. That is under
        // the 64 MiB limit, so the refusal must come from the first line and not from the size.
        const QByteArray block = QByteArray("x\r\n").repeated(1024 * 1024);
        for (int i = 0; i < 20; ++i)
            lines.write(block);
        lines.close();
        QCOMPARE(fileRefusalOf(dir.file("lines.htm")),
                 "'lines.htm' is not a page written by Quarnel (line 1)");
        // So is a scrolling text of 60 MiB, longer than its edit holds, at its line.
        const QByteArray page = startPageWithMessage("MESSAGE");
        QFile text(dir.file("text.htm"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(page.left(page.indexOf("MESSAGE")));
        // Written a mebibyte at a time, so that the test's own memory stays well under the bound
        // checked below.
        for (int i = 0; i < 60; ++i)
            text.write(QByteArray(1024 * 1024, 'x'));
        text.write(page.mid(page.indexOf("MESSAGE") + 7));
        text.close();
        QCOMPARE(fileRefusalOf(dir.file("text.htm")),
                 "'text.htm' is not a page written by Quarnel (line 21)");
        // One bound for all the refusals above: reading either 60 MiB file whole would break it.
        QVERIFY2(peakKilobytes() - peakBefore < 16 * 1024,
                 qPrintable(QString("peak grew by %1 KiB").arg(peakKilobytes() - peakBefore)));

        // Has to come after the peak is checked, since this array alone is larger than the bound.
        // It is padded to one byte over the limit, which readPage must refuse by size although the
        // page begins well.
        QByteArray justAbove = goldenBytes("startup.htm");
        justAbove.resize(maximumPageBytes + 1, ' ');
        QCOMPARE(refusalOf(justAbove, "above.htm"),
                 "'above.htm' is too large for a page written by Quarnel (over 64 MiB)");
    }

    void aFileWithoutReadPermission()
    {
        TempDir dir;
        writeBytes(dir.file("closed.htm"), goldenBytes("startup.htm"));
        QVERIFY(QFile::setPermissions(dir.file("closed.htm"), QFileDevice::WriteOwner));
        // Mode bits do not stop a process with root's rights. The object stays alive to the end of
        // the test, past the read below.
        FileModesEnforced modes;
        QCOMPARE(fileRefusalOf(dir.file("closed.htm")), "'closed.htm': File access denied");
    }
};

// Needs no display, as it sets up an application without a GUI. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ReaderTest)
#include "test_reader.moc"
