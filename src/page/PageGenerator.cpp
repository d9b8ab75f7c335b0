// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageGenerator.h"

#include "page/PageReader.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "project/NumericCheck.h"
#include "project/NumericRanges.h"
#include "system/Failure.h"
#include "system/FileReader.h"
#include "system/FileWriter.h"
#include "system/IoError.h"
#include "system/Paths.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

bool plainInPage(char32_t c)
{
    return c >= u' ' && c <= u'~' && c != u'&' && c != u'"' && c != u'<' && c != u'>';
}

// Room for text that keeps what it holds as it grows, and is never filled
// before it is written.
template <typename Unit> class Room
{
public:
    Unit* data() const { return m_units.get(); }
    // At least size units, the first kept ones kept.
    void reserve(qsizetype size, qsizetype kept)
    {
        if (size <= m_capacity) [[likely]]
            return;
        m_capacity = std::max(2 * m_capacity, size);
        std::unique_ptr<Unit[]> grown(new Unit[std::size_t(m_capacity)]);
        std::copy_n(m_units.get(), kept, grown.get());
        m_units = std::move(grown);
    }

private:
    std::unique_ptr<Unit[]> m_units;
    qsizetype m_capacity = 0;
};

// A line being built, as UTF-8 bytes in room kept from line to line. Each
// piece asks for the most room it can take and is written in place, so that
// a line costs no allocation and no conversion.
class LineBuffer
{
public:
    LineBuffer() { m_room.reserve(256, 0); }

    void clear()
    {
        m_size = 0;
        m_ascii = true;
    }
    // The line, tagged Latin-1 while it is ASCII, which both encodings share.
    QAnyStringView line() const
    {
        if (m_ascii)
            return QLatin1StringView(m_room.data(), m_size);
        return QUtf8StringView(m_room.data(), m_size);
    }
    QByteArrayView bytes() const { return {m_room.data(), m_size}; }
    void setNotAscii() { m_ascii = false; }

    // At least room more bytes at the end of the line.
    char* end(qsizetype room)
    {
        m_room.reserve(m_size + room, m_size);
        return m_room.data() + m_size;
    }
    void setEnd(const char* end) { m_size = end - m_room.data(); }

private:
    Room<char> m_room;
    qsizetype m_size = 0;
    bool m_ascii = true;
};

template <std::size_t N> void append(LineBuffer& line, const char (&ascii)[N])
{
    char* end = line.end(N - 1);
    std::memcpy(end, ascii, N - 1);
    line.setEnd(end + N - 1);
}

void append(LineBuffer& line, QByteArrayView bytes)
{
    char* end = line.end(bytes.size());
    std::memcpy(end, bytes.data(), std::size_t(bytes.size()));
    line.setEnd(end + bytes.size());
}

void appendChar(LineBuffer& line, char c)
{
    char* end = line.end(1);
    *end = c;
    line.setEnd(end + 1);
}

// A text the page carries as it is: ASCII byte for byte, anything else as UTF-8.
void appendVerbatim(LineBuffer& line, QStringView text)
{
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        append(line, text.toUtf8());
        line.setNotAscii();
        return;
    }
    char* end = line.end(text.size());
    for (const QChar c : text)
        *end++ = char(c.unicode());
    line.setEnd(end);
}

// The decimal digits of number, with a minus before a negative one; out has
// room for 20 characters.
char* writeNumber(char* out, qint64 number)
{
    return std::to_chars(out, out + 20, number).ptr;
}

void appendNumber(LineBuffer& line, qint64 number)
{
    line.setEnd(writeNumber(line.end(20), number));
}

char* writeReference(char* out, char32_t codePoint)
{
    const auto named = [&](const char* name, std::size_t size) {
        return std::copy_n(name, size, out);
    };
    switch (codePoint) {
    case '&':
        return named("&amp;", 5);
    case '"':
        return named("&quot;", 6);
    case '<':
        return named("&lt;", 4);
    case '>':
        return named("&gt;", 4);
    }
    *out++ = '&';
    *out++ = '#';
    out = writeNumber(out, codePoint);
    *out++ = ';';
    return out;
}

// A reference takes at most this many bytes more than the units it stands
// for: "&#1114111;" for a pair.
constexpr qsizetype longestReference = 8;

void appendEscaped(LineBuffer& line, QStringView text)
{
    // Room for a byte a unit, and more at each reference.
    char* out = line.end(text.size());
    const QChar* const last = text.end();
    for (const QChar* c = text.begin(); c != last; ++c) {
        char32_t codePoint = c->unicode();
        if (plainInPage(codePoint)) {
            *out++ = char(codePoint);
            continue;
        }
        line.setEnd(out);
        out = line.end((last - c) + longestReference);
        // A surrogate without its other half stands for the replacement character.
        if (c->isHighSurrogate() && c + 1 != last && c[1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c[0], c[1]);
            ++c;
        } else if (c->isSurrogate()) {
            codePoint = QChar::ReplacementCharacter;
        }
        out = writeReference(out, codePoint);
    }
    line.setEnd(out);
}

// Builds each line of the page in one buffer that keeps its room from line
// to line, and hands it to the sink.
class PageBuilder
{
public:
    PageBuilder(const AppletDocument& document, const PageLineSink& sink)
        : m_document(document), m_sink(sink)
    {
    }

    void head()
    {
        fixed(PageTarget::File, "<html>");
        fixed(PageTarget::File, "");
        fixed(PageTarget::File, "<head>");
        start("<title>");
        appendEscaped(m_line, m_document.settings.pageTitle);
        append(m_line, "</title>");
        emit(PageTarget::File);
        if (m_document.webPlayer)
            verbatim(PageTarget::File, viewportLine);
        fixed(PageTarget::File, "</head>");
        fixed(PageTarget::File, "");
        fixed(PageTarget::File, "<body background bgcolor=\"#000000\">");
        fixed(PageTarget::File, "");
        fixed(PageTarget::File, "<body>");
        fixed(PageTarget::File, "");
    }

    void alignment()
    {
        start("<p align=");
        appendVerbatim(m_line, m_document.settings.alignment);
        appendChar(m_line, '>');
        emit(PageTarget::Both);
    }

    void appletOpening(const QString& homePageAddress)
    {
        const AppletSettings& s = m_document.settings;
        fixed(PageTarget::File, "<!- This Applet Created With the applet Quarnel ->");
        fixed(PageTarget::View, "<!- This applet created with the Quarnel ->");
        start("<!- Availible at ");
        appendVerbatim(m_line, homePageAddress);
        append(m_line, " ->");
        emit(PageTarget::Both);
        start("<applet code=quarnel1 width=");
        appendEscaped(m_line, s.width);
        append(m_line, " height=");
        appendEscaped(m_line, s.height);
        appendChar(m_line, '>');
        emit(PageTarget::Both);
        for (const AppletParameter& parameter : appletParameters)
            this->parameter(parameter.name, parameter.blanks, s.*parameter.setting);
    }

    // Both numbers are converted before the first line of the slide, so a
    // slide that does not convert leaves no line.
    void slide(int number)
    {
        const SlideRecord& slide = m_document.slides[number];
        const int effect = toInteger(slide.effect);
        const int frameCount = toInteger(slide.frameCount);
        if (effect < 0 || effect >= EffectCatalogue::Count)
            throw Failure(QStringLiteral("Slide %1 has the effect %2, which is not one of the "
                                         "effects 0 to %3")
                              .arg(number)
                              .arg(effect)
                              .arg(EffectCatalogue::Count - 1));
        const int base = 10 * (number - 1);
        slideParameter(base, slide.backgroundImage);
        slideNumber(base + 1, qint64(effect) + 1);
        slideNumber(base + 2, qint64(frameCount) + 2);
        slideParameter(base + 3, slide.frameRate);
        slideParameter(base + 4, slide.colour);
        const EffectInfo& info = EffectCatalogue::effect(effect);
        for (int k = 1; k <= info.paramCount; ++k)
            slideParameter(base + 4 + k, slide.param(k));
    }

    void appletClosing(const PageOptions& options)
    {
        fixed(PageTarget::Both, "</applet>");
        if (m_document.webPlayer)
            verbatim(PageTarget::Both, webPlayerLine);
        if (options.alignmentSelected)
            fixed(PageTarget::Both, "</p>");
        fixed(PageTarget::File, "");
        fixed(PageTarget::File, "</body>");
        fixed(PageTarget::File, "");
        fixed(PageTarget::File, "</html>");
        fixed(PageTarget::File, "");
    }

private:
    template <std::size_t N> void start(const char (&text)[N])
    {
        m_line.clear();
        append(m_line, text);
    }
    void emit(PageTarget target) { m_sink(target, m_line.line()); }
    template <std::size_t N> void fixed(PageTarget target, const char (&text)[N])
    {
        start(text);
        emit(target);
    }
    void verbatim(PageTarget target, QStringView text)
    {
        m_line.clear();
        appendVerbatim(m_line, text);
        emit(target);
    }

    void parameterStart(QStringView name, int blanks)
    {
        static constexpr QByteArrayView spaces("                ");
        start("<param name=\"");
        appendVerbatim(m_line, name);
        appendChar(m_line, '"');
        append(m_line, spaces.first(blanks));
        append(m_line, "value=\"");
    }
    void parameter(QStringView name, int blanks, QStringView value)
    {
        parameterStart(name, blanks);
        appendEscaped(m_line, value);
        append(m_line, "\">");
        emit(PageTarget::Both);
    }
    void slideParameterStart(int name)
    {
        start("<param name=\"");
        appendNumber(m_line, name);
        append(m_line, "\"            value=\"");
    }
    void slideParameter(int name, QStringView value)
    {
        slideParameterStart(name);
        appendEscaped(m_line, value);
        append(m_line, "\">");
        emit(PageTarget::Both);
    }
    void slideNumber(int name, qint64 value)
    {
        slideParameterStart(name);
        appendNumber(m_line, value);
        append(m_line, "\">");
        emit(PageTarget::Both);
    }

    const AppletDocument& m_document;
    const PageLineSink& m_sink;
    LineBuffer m_line;
};

// The bytes of a line of the builder: ASCII or UTF-8, never UTF-16.
QByteArrayView bytesOf(QAnyStringView line)
{
    return {static_cast<const char*>(line.data()), line.size_bytes()};
}

// The view takes UTF-16: each of its lines is widened into room kept from
// line to line.
class ViewLines
{
public:
    explicit ViewLines(PageView& view) : m_view(view) {}

    void append(QAnyStringView line)
    {
        line.visit([this](auto text) { widen(text); });
    }

private:
    void widen(QStringView line) { m_view.appendLine(line); }
    void widen(QLatin1StringView line) { widen(m_latin1, line); }
    void widen(QUtf8StringView line) { widen(m_utf8, line); }
    void widen(QStringDecoder& decoder, QByteArrayView line)
    {
        // A line has at least as many bytes as UTF-16 units.
        m_line.reserve(line.size(), 0);
        QChar* const first = reinterpret_cast<QChar*>(m_line.data());
        const QChar* const end = decoder.appendToBuffer(first, line);
        m_view.appendLine(QStringView(first, end));
    }

    PageView& m_view;
    Room<char16_t> m_line;
    // Qt's UTF-8 decoder takes several times as long over ASCII as Latin-1's.
    QStringDecoder m_latin1{QStringDecoder::Latin1};
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
};

} // namespace

void appendPageText(QString& written, QStringView text)
{
    LineBuffer line;
    appendEscaped(line, text);
    written.append(QLatin1StringView(line.bytes()));
}

QString pageText(QStringView text)
{
    QString written;
    appendPageText(written, text);
    return written;
}

QString pageFilePath(const QString& workingDirectory, const AppletSettings& settings)
{
    return joinPath(workingDirectory, settings.pageTitle + ".htm");
}

void buildPage(const AppletDocument& document, const PageOptions& options, const PageLineSink& sink)
{
    PageBuilder page(document, sink);
    page.head();
    if (options.alignmentSelected)
        page.alignment();
    page.appletOpening(options.homePageAddress);
    const int slideCount = toInteger(document.settings.slideCount);
    // A count below one makes no slides; one above what a show holds is refused.
    if (slideCount > NumericRanges::slideCount.maximum)
        throw Failure(
            rangeMessage(NumericRanges::slideCount.minimum, NumericRanges::slideCount.maximum));
    for (int number = 1; number <= slideCount; ++number)
        page.slide(number);
    page.appletClosing(options);
}

QByteArray generatePage(const AppletDocument& document, const QString& workingDirectory,
                        const PageOptions& options, PageView& view)
{
    view.clear();
    // Without a working directory the page would land in the file system's root.
    if (workingDirectory.isEmpty())
        throwIoFailure(ENOENT);
    FileWriter page(pageFilePath(workingDirectory, document.settings));
    ViewLines viewLines(view);
    buildPage(document, options, [&](PageTarget target, QAnyStringView line) {
        if (target != PageTarget::View)
            page.appendLine(QUtf8StringView(bytesOf(line)));
        if (target != PageTarget::File)
            viewLines.append(line);
    });
    page.commit();
    return page.content();
}

QByteArray pageFileBytes(const AppletDocument& document, const PageOptions& options)
{
    QByteArray bytes;
    buildPage(document, options, [&bytes](PageTarget target, QAnyStringView line) {
        if (target != PageTarget::View)
            bytes.append(bytesOf(line)).append("\r\n");
    });
    return bytes;
}

std::optional<ChangedLine> firstChangedLine(const QString& path, const QByteArray& written)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    FileReader file(path);
    const QByteArray onDisk = file.readAll(maximumPageBytes);
    if (onDisk == written)
        return std::nullopt;
    qsizetype at = 0;
    qsizetype number = 1;
    for (;;) {
        const qsizetype diskEnd = onDisk.indexOf('\n', at);
        const qsizetype writtenEnd = written.indexOf('\n', at);
        if (diskEnd != writtenEnd || diskEnd < 0 ||
            QByteArrayView(onDisk).sliced(at, diskEnd - at) !=
                QByteArrayView(written).sliced(at, diskEnd - at))
            break;
        at = diskEnd + 1;
        ++number;
    }
    if (at >= onDisk.size())
        return ChangedLine{number, {}, true};
    QByteArrayView line = QByteArrayView(onDisk).sliced(at);
    // Enough of the line to know it by.
    line = line.first(std::min(line.size(), qsizetype(120)));
    if (const qsizetype end = line.indexOf('\n'); end >= 0)
        line = line.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return ChangedLine{number, QString::fromUtf8(line), false};
}
