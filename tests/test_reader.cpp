// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageReader.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "support/PageDoubles.h"
#include "support/TempDir.h"
#include "system/Failure.h"

#include <QTest>

#include <memory>
#include <random>

namespace {

QByteArray pageOf(AppletProject& project)
{
    return readBytes(writePage(project));
}

QString refusalOf(const QByteArray& bytes, const QString& name)
{
    try {
        readPage(bytes, name);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("read");
}

// Random projects of every kind of text the fields take.
class RandomProject
{
public:
    explicit RandomProject(unsigned seed) : m_random(seed) {}

    AppletProject make(const QString& directory)
    {
        AppletProject project;
        initialiseSlides(project);
        project.workingDirectory = directory;
        AppletSettings& s = project.settings;
        s.width = number();
        s.height = number();
        const int count = below(4) == 0 ? 254 : below(12) + 1;
        s.slideCount = below(3) == 0 ? " " + QString::number(count) : QString::number(count);
        s.slideRate = text();
        s.link = text();
        s.alignment = QStringList{"", "left", "right", "center"}.at(below(4));
        s.pageTitle = text().remove('/').left(60);
        s.message = text();
        s.textSpeed = text();
        s.fontSize = text();
        s.fontColour = text();
        s.fontStyle = text();
        for (int n = 1; n <= count; ++n) {
            SlideRecord& slide = project.slides[n];
            slide.backgroundImage = text();
            slide.effect = QString::number(below(19));
            slide.frameCount = QString::number(below(32767) + 1);
            slide.frameRate = text();
            slide.colour = text();
            for (int k = 1; k <= 5; ++k)
                slide.param(k) = text();
        }
        return project;
    }

private:
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    QString number()
    {
        static const QStringList forms = {"12", " 12", "+5", "$1F", "32767", "", " "};
        return forms.at(below(int(forms.size())));
    }

    QString text()
    {
        static const QStringList pieces = {
            "a",          "Z",  "0",  "9",    " ", "  ", "\"", "'",  "&",        "&amp;",
            "<",          ">",  "=",  "-",    "+", "$",  "é",  "ü",  "€",        "東",
            "\U0001F600", "\t", "\n", "\r\n", "#", ";",  "%",  "\\", "value=\"",
        };
        QString text;
        for (int i = below(8); i > 0; --i)
            text += pieces.at(below(int(pieces.size())));
        return text;
    }

    std::mt19937 m_random;
};

} // namespace

class ReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesReadBackExactly_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed = 1; seed <= 60; ++seed)
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void pagesReadBackExactly()
    {
        QFETCH(unsigned, seed);
        TempDir dir;
        AppletProject written = RandomProject(seed).make(dir.path());
        const QByteArray page = pageOf(written);
        const PageValues read = readPage(page, pageFilePath(written));

        QCOMPARE(read.settings, written.settings);
        AppletProject start;
        initialiseSlides(start);
        const int count = toInteger(written.settings.slideCount);
        for (int n = 1; n <= SlideTable::Size; ++n) {
            SlideRecord expected = start.slides[n];
            if (n <= count) {
                const SlideRecord& slide = written.slides[n];
                expected = slide;
                for (int k = EffectCatalogue::effect(toInteger(slide.effect)).paramCount + 1;
                     k <= 5; ++k)
                    expected.param(k) = start.slides[n].param(k);
            }
            QCOMPARE(read.slides[n], expected);
        }

        AppletProject again;
        again.workingDirectory = dir.path();
        again.settings = read.settings;
        again.slides = read.slides;
        QUARNEL_COMPARE_BYTES(pageOf(again), page);
    }

    void pagesWrittenWithoutReferences()
    {
        const PageValues read = readPage(goldenBytes("three-slides-right-unreferenced.htm"),
                                         "/somewhere/Three slides.htm");
        QCOMPARE(read.settings.link, "http://example.org/?a=1&b=2");
        QCOMPARE(read.settings.message, "Say \"hi\" <now>");
        QCOMPARE(read.settings.alignment, "right");
        QCOMPARE(read.settings.width, "320");
        QCOMPARE(read.slides[2].effect, "5");
        QCOMPARE(read.slides[2].param3, "3");
        QCOMPARE(read.slides[3].frameCount, "100");

        QByteArray utf8 = goldenBytes("startup.htm");
        utf8.replace("<title>Sample </title>", "<title>F\xc3\xaate & co</title>");
        QCOMPARE(readPage(utf8, "x.htm").settings.pageTitle, QString("Fête & co"));
    }

    void titleFromTheFileNameWhenItsRowIsMissing()
    {
        QByteArray page = goldenBytes("startup.htm");
        page.replace("<title>Sample </title>\r\n", "");
        QCOMPARE(readPage(page, "/pages/My show.htm").settings.pageTitle, QString("My show"));
    }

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
        QTest::newRow("last line without its end") << page.chopped(2) << notOurs.arg(49);
        QTest::newRow("empty") << QByteArray() << notOurs.arg(1);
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
        QTest::newRow("effect out of the catalogue")
            << QByteArray(page).replace("\"11\"            value=\"6\"",
                                        "\"11\"            value=\"20\"")
            << notOurs.arg(31);
        QTest::newRow("line feeds only")
            << QByteArray(page).replace("\r\n", "\n") << notOurs.arg(1);
        QTest::newRow("something after the end") << page + "<script></script>\r\n"
                                                 << notOurs.arg(50);
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(refusalOf(bytes, "/home/user/notes.htm"), message);
    }
};

QTEST_GUILESS_MAIN(ReaderTest)
#include "test_reader.moc"
