// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a page: no crash, no undefined behaviour, and every page the
// reader accepts makes a page that reads back to the same values.
#include "page/PageGenerator.h"
#include "page/PageReader.h"
#include "system/Failure.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::optional<AppletDocument> read(const QByteArray& bytes)
{
    try {
        return readPage(bytes, QStringLiteral("fuzz.htm"));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The page the generator makes of values, as its file holds it.
QByteArray generated(const AppletDocument& values)
{
    const PageOptions options{!values.settings.alignment.isEmpty(),
                              QStringLiteral("fuzz.example.org")};
    QByteArray page;
    buildPage(values, options, [&](PageTarget target, QAnyStringView line) {
        if (target != PageTarget::View)
            page += line.toString().toUtf8() + "\r\n";
    });
    return page;
}

// HTML reads the reference of a C1 control (U+0080 to U+009F) as the
// character Windows-1252 has at that number, so a text holding one, as a
// page written without references may, comes back changed once; that is
// the one exception.
bool holdsC1Control(const AppletDocument& values)
{
    const auto inText = [](const QString& text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; });
    };
    const AppletSettings& s = values.settings;
    for (const QString* text :
         {&s.link, &s.pageTitle, &s.message, &s.fontSize, &s.fontColour, &s.fontStyle})
        if (inText(*text))
            return true;
    return std::any_of(values.slides.records.begin(), values.slides.records.end(),
                       [&](const SlideRecord& slide) {
                           return inText(slide.backgroundImage) || inText(slide.colour);
                       });
}

// The values of a page read back, generated again, read the same, and their
// page stays as it is.
void checkSettled(const AppletDocument& values, const QByteArray& page)
{
    const std::optional<AppletDocument> again = read(page);
    check(again.has_value() && *again == values);
    check(generated(*again) == page);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<AppletDocument> first = read(bytes);
    if (!first)
        return 0;
    const QByteArray page = generated(*first);
    const std::optional<AppletDocument> second = read(page);
    check(second.has_value());
    if (holdsC1Control(*first)) {
        // Changed once, by the references of the C1 controls, then settled.
        checkSettled(*second, generated(*second));
        return 0;
    }
    check(*second == *first);
    checkSettled(*second, page);
    return 0;
}
