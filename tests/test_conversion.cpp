#include "platform/Failure.h"
#include "project/IntegerConversion.h"

#include <gtest/gtest.h>

namespace {

struct Accepted
{
    const char* text;
    std::int32_t value;
};

TEST(Conversion, AcceptsIntegerTextsAsTyped)
{
    const Accepted cases[] = {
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
    for (const Accepted& c : cases) {
        const auto value = parseInteger(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

TEST(Conversion, RefusesEverythingElse)
{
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
    for (const char* text : cases)
        EXPECT_FALSE(parseInteger(QString::fromLatin1(text)).has_value()) << '"' << text << '"';
    EXPECT_FALSE(parseInteger(QStringLiteral("\u0661\u0662")).has_value()) << "non-ASCII digits";
}

TEST(Conversion, FailureNamesTheText)
{
    try {
        toInteger(QStringLiteral(" "));
        FAIL() << "a blank converted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("' ' is not a valid integer value"));
    }
    EXPECT_EQ(toInteger(QStringLiteral("$1F")), 31);
}

} // namespace
