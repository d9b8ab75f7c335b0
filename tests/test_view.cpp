// SPDX-License-Identifier: GPL-3.0-or-later
// The page view shows a line longer than longestShownLine cut, with a mark of
// what is left out; Copy and Save take the generated lines whole.
#include "support/ProgramTest.h"

#include "project/NumericRanges.h"
#include "ui/MainWindow.h"
#include "widgets/LinesView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

namespace {

// The tests look for the whole generated line by exact equality, so the run of blanks before value
// must match what the generator writes.
const QString messageStart = QStringLiteral("<param name=\"message\"       value=\"");

// Builds the expected mark apart from the code under test. Both numbers count QString's UTF-16
// units, so a character beyond the first plane counts as two.
QString mark(qsizetype shown, qsizetype length)
{
    return QStringLiteral(" … (%1 of %2 characters shown; Copy and Save take the whole line)")
        .arg(shown)
        .arg(length);
}

// Gives one entry for each block of the document, so that a line's index here can be compared with
// its index in the copied text.
QStringList blockTexts(const QPlainTextEdit* view)
{
    QStringList lines;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

class ViewTest : public ProgramTest
{
    Q_OBJECT

private:
    QPlainTextEdit* view() { return control<QPlainTextEdit>(&main(), "html_box"); }
    void makeHtml() { click(control(&main(), "ExplorerButton6")); }
    // Keeps the text box and the check box in step: an empty text ticks No_Text_Check, any other
    // clears it. A test that generates twice can thus go from no text to some and back.
    void setMessage(const QString& text)
    {
        control<QLineEdit>(&main(), "A_text")->setText(text);
        control<QCheckBox>(&main(), "No_Text_Check")->setChecked(text.isEmpty());
    }
    // Goes through the program's own button rather than reading the view, since the view may hold
    // shortened lines. The click also leaves the view's text selected, which
    // copyAndSaveTakeTheWholeLines checks afterwards.
    QString copied()
    {
        click(control(&main(), "ExplorerButton3"));
        return QApplication::clipboard()->text();
    }

private Q_SLOTS:
    // Runs before every data row, so each row gets a new directory and a newly started program.
    // The directory must exist before startIn takes its path. The result of shown() is dropped
    // here, as later checks expect only what the test itself brings up.
    void init()
    {
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
        shown();
    }
    void cleanup() { stop(); }

    void aLongLineIsShownCut_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The limit comes from the constant, but the marks below spell out 1024 and 1023, so these
        // rows must be changed along with longestShownLine.
        const QString limit(longestShownLine, QLatin1Char('x'));
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short") << QStringLiteral("<applet>") << QStringLiteral("<applet>");
        QTest::newRow("at the limit") << limit << limit;
        QTest::newRow("one past it") << limit + 'y' << limit + mark(1024, 1025);
        QTest::newRow("a million past it")
            << limit + QString(1'000'000, 'y') << limit + mark(1024, 1'001'024);
        // The pair of a character beyond the first plane is not split.
        const QString pair = QStringLiteral("\U0001F600");
        // The line is 1023 + 2 + 2 = 1027 units long. A cut at 1024 would fall between the two
        // halves of the pair, so the cut moves back to 1023 and the mark says 1023.
        QTest::newRow("a pair across the limit")
            << limit.first(1023) + pair + "yy" << limit.first(1023) + mark(1023, 1027);
    }

    void aLongLineIsShownCut()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(shortenedLine(line), expected);
    }

    // The view shows every generated line, shortened where it is long, and
    // holds no more; Copy puts the lines on the clipboard and Save writes
    // them, whole, whatever the view shows.
    void copyAndSaveTakeTheWholeLines_data()
    {
        QTest::addColumn<int>("messageLength");
        QTest::addColumn<bool>("cut");
        // The line is the start, the message and the two closing characters. With a limit of 1024
        // and a start of 35 that leaves 987 for the message, and one more character makes the
        // first line that is cut.
        const int atTheLimit = int(longestShownLine - messageStart.size() - 2);
        QTest::newRow("no text") << 0 << false;
        QTest::newRow("a line at the limit") << atTheLimit << false;
        QTest::newRow("a line one past it") << atTheLimit + 1 << true;
        QTest::newRow("the longest message") << TextLengths::freeText << true;
    }

    void copyAndSaveTakeTheWholeLines()
    {
        QFETCH(int, messageLength);
        QFETCH(bool, cut);
        // Length 0 gives an empty text, and the line with an empty value is still expected in the
        // page.
        const QString text(messageLength, QLatin1Char('m'));
        const QString messageLine = messageStart + text + "\">";
        setMessage(text);
        makeHtml();

        const QString copiedText = copied();
        const QStringList lines = copiedText.split('\n');
        QVERIFY(lines.contains(messageLine));
        // Only the sizes are compared, because selectedText() separates lines with U+2029 where
        // toPlainText() has a newline.
        QCOMPARE(view()->textCursor().selectedText().size(), view()->toPlainText().size());
        const QStringList viewLines = blockTexts(view());
        QCOMPARE(viewLines.size(), lines.size());
        // The checks above make this index valid in both lists: the line is known to be present,
        // and both lists have the same length.
        const qsizetype number = lines.indexOf(messageLine);
        for (qsizetype n = 0; n < lines.size(); ++n)
            if (n != number)
                QCOMPARE(viewLines[n], lines[n]);
        // Only an uncut page can be compared as a whole; with a cut line the view's text and the
        // copied text differ by design.
        if (cut) {
            QCOMPARE(viewLines[number], messageLine.first(longestShownLine) +
                                            mark(longestShownLine, messageLine.size()));
        } else {
            QCOMPARE(viewLines[number], messageLine);
            QCOMPARE(view()->toPlainText(), copiedText);
        }

        // The answer has to be in place before the click, because the save dialog is answered
        // while the click is handled.
        program->dialogs.fileAnswers = {dir->file("code.txt")};
        click(control(&main(), "ExplorerButton4"));
        QCOMPARE(shown(), QStringList{"save dialog"});
        // The clipboard separates lines with a bare newline and has none added at the end, while
        // the file ends every line, the last included, with CR LF.
        QUARNEL_COMPARE_BYTES(readBytes(dir->file("code.txt")),
                              (lines.join("\r\n") + "\r\n").toUtf8());
    }

    // A page generated after another shows as the first generation of it
    // would: with as many lines, only the changed ones are replaced.
    void aChangedPageIsShownWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("slidesAfter");
        const QString longText(3000, 'a');
        QTest::newRow("a text given") << QString() << QStringLiteral("short") << "1";
        // Both texts run past the limit and differ only in the part left out. The shown beginning
        // stays the same, but the mark must go from 3037 to 3038 characters, so comparing the
        // shown beginnings alone would miss the change.
        QTest::newRow("a long text changed") << longText << longText + 'b' << "1";
        QTest::newRow("a long text shortened") << longText << QStringLiteral("short") << "1";
        QTest::newRow("a text lengthened") << QStringLiteral("short") << longText << "1";
        QTest::newRow("a slide more") << longText << longText << "2";
    }

    void aChangedPageIsShownWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, slidesAfter);
        setMessage(before);
        makeHtml();
        setMessage(after);
        // Set only before the second generation, so the first page has the slide count the program
        // started with.
        control<QLineEdit>(&main(), "A_numSlides_box")->setText(slidesAfter);
        makeHtml();
        // The expected view is derived from the copied lines, so the test need not know the page's
        // text. It relies on shortenedLine, which aLongLineIsShownCut checks by itself.
        QStringList shortened;
        for (const QString& line : copied().split('\n'))
            shortened << shortenedLine(line);
        QCOMPARE(blockTexts(view()), shortened);
    }

    void theSameLinesLeaveTheViewAlone()
    {
        makeHtml();
        // Each edit raises the document's revision, even one that puts the same text back, so an
        // equal number shows that nothing was replaced.
        const int revision = view()->document()->revision();
        makeHtml();
        QCOMPARE(view()->document()->revision(), revision);
    }

    // A new page keeps the view where the user scrolled it.
    void aNewPageKeepsTheViewScrolled()
    {
        control<QLineEdit>(&main(), "A_numSlides_box")->setText("40");
        auto* tabs = control<QTabWidget>(&main(), "PageControl1");
        // The tab is brought to the front first, since a view on a hidden page is not laid out and
        // has no dependable scroll range.
        tabs->setCurrentIndex(tabs->count() - 1);
        makeHtml();
        // The range is settled in the event loop, hence the waiting check. It must exceed 100, or
        // setValue(100) would be clamped and the final comparison would fail for the wrong reason.
        QTRY_VERIFY(view()->verticalScrollBar()->maximum() > 100);
        view()->verticalScrollBar()->setValue(100);
        control<QLineEdit>(&main(), "A_width_box")->setText("640");
        makeHtml();
        // Shows that the page was really replaced; without this an unchanged view would pass the
        // scroll check too.
        QVERIFY(view()->toPlainText().contains("width=640"));
        QCOMPARE(view()->verticalScrollBar()->value(), 100);
    }
};

QUARNEL_WIDGET_TEST_MAIN(ViewTest)
#include "test_view.moc"
