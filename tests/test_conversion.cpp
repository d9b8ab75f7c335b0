// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/IntegerConversion.h"
#include "system/Failure.h"

#include <QTest>

// Runs table-driven checks of parseInteger, which returns an optional, and of toInteger, which
// throws a Failure with a message when the text cannot be converted. Qt Test calls a slot ending
// in _data first and then runs the slot of the same stem once for each row, where QFETCH reads the
// columns by name. The column names and types in such a pair must therefore agree.
class ConversionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsIntegerTextsAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Leading blanks come first, then one optional sign, then an optional $ for hexadecimal,
        // so " +$ff" gives 255 and "-$10" gives -16.
        const std::pair<const char*, std::int32_t> cases[] = {
            {"0", 0},
            {"12", 12},
            {" 12", 12},
            {"   7", 7},
            {"+5", 5},
            {"-5", -5},
            {"$A", 10},
            {"$1F", 31},
            {"$1f", 31},
            {"-$10", -16},
            {" +$ff", 255},
            {"007", 7},
            {"2147483647", 2147483647},
            {"-2147483648", INT32_MIN},
            {"$7FFFFFFF", INT32_MAX},
            {"-$80000000", INT32_MIN},
            {"00000000000000000000042", 42},
        };
        for (const auto& [text, value] : cases)
            QTest::newRow(text) << QString::fromLatin1(text) << int(value);
    }

    void acceptsIntegerTextsAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<std::int32_t> parsed = parseInteger(text);
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, value);
    }

    void refusesEverythingElse_data()
    {
        QTest::addColumn<QString>("text");
        // The range is judged with the sign applied: "-2147483648" is accepted above, while
        // "2147483648" and "$80000000" are one past the maximum and are refused, not wrapped.
        const char* cases[] = {
            "",
            " ",
            "   ",
            "+",
            "-",
            "$",
            "-$",
            "12 ",
            "1 2",
            "12a",
            "a12",
            "1.5",
            "1e3",
            "0x1F",
            "--1",
            "+-1",
            "$G",
            "2147483648",
            "-2147483649",
            "$80000000",
            "$FFFFFFFF",
            "99999999999999999999",
            "\t12",
            "12\n",
        };
        // The quotes keep the empty and the blank texts apart in the row names.
        for (const char* text : cases)
            QTest::newRow(qPrintable('"' + QString::fromLatin1(text) + '"'))
                << QString::fromLatin1(text);
        // QChar::isDigit accepts these digits, so a parser that relied on it would let them
        // through.
        QTest::newRow("non-ASCII digits") << QStringLiteral("\u0661\u0662");
    }

    void refusesEverythingElse()
    {
        QFETCH(QString, text);
        QVERIFY(!parseInteger(text).has_value());
    }

    void failureNamesTheText()
    {
        try {
            toInteger(QStringLiteral(" "));
            QFAIL("a blank converted");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), QStringLiteral("' ' is not a valid integer value"));
        }
        QCOMPARE(toInteger(QStringLiteral("$1F")), 31);
    }
};

QTEST_GUILESS_MAIN(ConversionTest)
#include "test_conversion.moc"
