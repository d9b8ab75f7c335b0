// SPDX-License-Identifier: GPL-3.0-or-later
// The page view updated line by line holds exactly what a view filled in one
// go holds, whatever the sequence of pages shown.
#include "widgets/PageTextView.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// Lines drawn from a small pool, so that repeated and shifted lines occur.
QString randomLine(QRandomGenerator& random)
{
    static const QStringList pool{
        QString(),
        QStringLiteral("<applet code=\"quarnel1.class\" width=\"300\" height=\"200\">"),
        QStringLiteral("<param name=\"slides\"      value=\"3\">"),
        QStringLiteral("<param name=\"effect1\"     value=\"6\">"),
        QStringLiteral("<param name=\"message\"     value=\"caf&#233;\">"),
        QStringLiteral("</applet>"),
        QStringLiteral("a"),
        QStringLiteral(" "),
    };
    if (random.bounded(4) == 0)
        return QStringLiteral("line %1").arg(random.bounded(1000));
    // Lines long enough to be drawn in columns, and one that is not ASCII.
    if (random.bounded(20) == 0)
        return QString(1025 + random.bounded(3000), QLatin1Char('a' + random.bounded(3)));
    if (random.bounded(40) == 0)
        return QString(2000, QChar(0xe9));
    return pool[random.bounded(int(pool.size()))];
}

QStringList randomLines(QRandomGenerator& random, int count)
{
    QStringList lines;
    for (int n = 0; n < count; ++n)
        lines << randomLine(random);
    return lines;
}

// One edit of the kind a new generation makes: lines inserted, removed,
// changed, all changed, none left, or nothing changed.
void edit(QStringList& lines, QRandomGenerator& random)
{
    const int size = int(lines.size());
    const int at = random.bounded(size + 1);
    const int length = random.bounded(1, 6);
    switch (random.bounded(7)) {
    case 0:
        for (int n = 0; n < length; ++n)
            lines.insert(at, randomLine(random));
        break;
    case 1:
        lines.remove(std::min(at, size), std::min(length, size - std::min(at, size)));
        break;
    case 2:
        for (int n = 0; n < length && size > 0; ++n)
            lines[random.bounded(size)] = randomLine(random);
        break;
    case 3:
        lines = randomLines(random, random.bounded(40));
        break;
    case 4:
        lines.clear();
        break;
    case 5:
        break;
    default:
        if (size > 0)
            lines[random.bounded(size)] += QLatin1Char('x');
        break;
    }
}

QStringList blockTexts(const QPlainTextEdit& box)
{
    QStringList lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

class TestView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void incrementalUpdatesMatchAFreshFill_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void incrementalUpdatesMatchAFreshFill()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        PageTextView view;
        QStringList lines = randomLines(random, random.bounded(30));
        for (int step = 0; step < 150; ++step) {
            edit(lines, random);
            view.showLines(lines);
            QPlainTextEdit fresh;
            fresh.setPlainText(lines.join(QLatin1Char('\n')));
            const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
            QVERIFY2(blockTexts(view) == blockTexts(fresh), qPrintable(where));
            QVERIFY2(view.toPlainText() == fresh.toPlainText(), qPrintable(where));
            QVERIFY2(view.lines() == (lines.isEmpty() ? QStringList{QString()} : lines),
                     qPrintable(where));
        }
    }

    void theSameLinesLeaveTheDocumentAlone()
    {
        PageTextView view;
        const QStringList lines{QStringLiteral("<applet>"), QStringLiteral("</applet>")};
        view.showLines(lines);
        const int revision = view.document()->revision();
        view.showLines(lines);
        QCOMPARE(view.document()->revision(), revision);
    }

    // One value edited in a long page replaces that value's characters and no
    // others, in a short line and in a line of a million characters alike.
    void oneChangedValueIsTheOnlyTextReplaced_data()
    {
        QTest::addColumn<int>("mebibytes");
        QTest::newRow("short lines") << 0;
        QTest::newRow("a long line") << 1;
    }

    void oneChangedValueIsTheOnlyTextReplaced()
    {
        QFETCH(int, mebibytes);
        QStringList lines;
        for (int n = 0; n < 2000; ++n)
            lines << QStringLiteral("<param name=\"p%1\" value=\"%1\">").arg(n);
        lines[1234].insert(lines[1234].size() - 2, QString(mebibytes << 20, QLatin1Char('x')));
        PageTextView view;
        view.showLines(lines);
        const int value = view.document()->findBlockByNumber(1234).position() +
                          int(QStringLiteral("<param name=\"p1234\" value=\"").size());
        lines[1234].replace(QStringLiteral("\"1234"), QStringLiteral("\"changed"));
        QList<QList<int>> changes;
        connect(view.document(), &QTextDocument::contentsChange, this,
                [&](int from, int removed, int added) {
                    changes << QList{from, removed, added};
                });
        view.showLines(lines);
        QCOMPARE(changes, (QList<QList<int>>{{value, 4, 7}}));
        QCOMPARE(view.lines(), lines);
    }

    // A line drawn in columns is as wide as its characters, and a drag across
    // part of it selects exactly those characters.
    void partOfALongLineIsSelectedWithTheMouse()
    {
        QString digits;
        for (int n = 0; n < 400; ++n)
            digits += QStringLiteral("%1").arg(n % 10) + QStringLiteral("abcdefghi");
        PageTextView view;
        view.resize(400, 200);
        view.showLines({QStringLiteral("<applet>"), digits, QStringLiteral("</applet>")});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const qreal column = QFontMetricsF(view.document()->defaultFont()).horizontalAdvance('M');
        QVERIFY(view.horizontalScrollBar()->maximum() + view.viewport()->width() >=
                int(digits.size() * column));

        const QRect firstLine = view.cursorRect(QTextCursor(view.document()));
        const int y = firstLine.bottom() + firstLine.height() / 2;
        const qreal margin = view.document()->documentMargin();
        const auto at = [&](int c) { return QPoint(int(margin + (c + 0.2) * column), y); };
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(10));
        QTest::mouseMove(view.viewport(), at(25));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(25));
        QCOMPARE(view.textCursor().selectedText(), digits.mid(10, 15));
        QCOMPARE(view.lines()[1], digits);
    }

    void aDoubleClickInALongLineSelectsAWord()
    {
        QString words;
        for (int n = 0; n < 300; ++n)
            words += QStringLiteral("word%1 ").arg(n, 3, 10, QLatin1Char('0'));
        PageTextView view;
        view.resize(400, 200);
        view.showLines({QStringLiteral("<applet>"), words});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const qreal column = QFontMetricsF(view.document()->defaultFont()).horizontalAdvance('M');
        const QRect firstLine = view.cursorRect(QTextCursor(view.document()));
        const QPoint at(int(view.document()->documentMargin() + (8 * 3 + 2.2) * column),
                        firstLine.bottom() + firstLine.height() / 2);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(view.textCursor().selectedText(), QStringLiteral("word003"));
    }

    // The arrow keys pass through a line drawn in columns, and End in it
    // brings its last column into sight.
    void theKeyboardMovesThroughALongLine()
    {
        const QString longLine(5000, QLatin1Char('x'));
        PageTextView view;
        view.resize(400, 200);
        view.showLines({QStringLiteral("<applet>"), longLine, QStringLiteral("</applet>")});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.textCursor().blockNumber(), 1);
        QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(view.textCursor().selectedText(), longLine);
        QCOMPARE(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->maximum());
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.textCursor().blockNumber(), 2);
    }

    void anEmptyPageIsOneEmptyLine()
    {
        PageTextView view;
        QCOMPARE(view.lines(), QStringList{QString()});
        view.showLines({QStringLiteral("a"), QStringLiteral("b")});
        view.showLines({});
        QCOMPARE(view.lines(), QStringList{QString()});
        QCOMPARE(view.toPlainText(), QString());
    }
};

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestView test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_view.moc"
