// SPDX-License-Identifier: GPL-3.0-or-later
// Any text through the integer conversion and the numeric field check: no
// crash, no undefined behaviour, values as an independent reading gives them,
// and a checked field always blank, empty or in range.
#include "project/IntegerConversion.h"
#include "project/NumericCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

// The same rule read another way: a regular expression for the form, strtoll
// for the value.
std::optional<long long> referenceValue(const QString& text)
{
    const std::string bytes = text.toStdString();
    static const std::regex form("^ *([+-]?)(\\$[0-9A-Fa-f]+|[0-9]+)$");
    std::smatch match;
    if (bytes.find('\0') != std::string::npos || !std::regex_match(bytes, match, form))
        return std::nullopt;
    const std::string digits = match[2].str();
    const bool hex = digits[0] == '$';
    errno = 0;
    char* end = nullptr;
    const unsigned long long magnitude =
        std::strtoull(digits.c_str() + (hex ? 1 : 0), &end, hex ? 16 : 10);
    if (errno == ERANGE || magnitude > 2147483648ULL)
        return std::nullopt;
    const long long value = match[1].str() == "-" ? -(long long)magnitude : (long long)magnitude;
    if (value > INT32_MAX)
        return std::nullopt;
    return value;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int minimum = data[0] & 1;
    static const int maxima[] = {254, 1000, 32767, 999, 1, 0, INT32_MAX};
    // Every caller passes a maximum at least its minimum.
    const int maximum = std::max(minimum, maxima[data[1] % (sizeof maxima / sizeof *maxima)]);
    const QString text =
        (data[2] & 1)
            ? QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3))
            : QString::fromLatin1(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    const std::optional<std::int32_t> value = parseInteger(text);
    const std::optional<long long> expected = referenceValue(text);
    check(value.has_value() == expected.has_value());
    if (value)
        check(*value == *expected);

    const std::optional<QString> corrected = correctedFieldText(text, minimum, maximum);
    const QString field = corrected.value_or(text);
    if (field != QLatin1String(" ") && !field.isEmpty()) {
        const std::optional<std::int32_t> checked = parseInteger(field);
        check(checked && *checked >= minimum && *checked <= maximum);
    }
    check(!correctedFieldText(field, minimum, maximum));
    if (!corrected)
        check(field == text);
    return 0;
}
