// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageReader.h"

#include "page/PageGenerator.h"

#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "project/NumericCheck.h"
#include "project/NumericRanges.h"
#include "system/Failure.h"
#include "system/FileReader.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// ---- character references ----

// HTML reads the numbers 128 to 159 as the characters Windows-1252 has there;
// the five it has none for stay as they are.
constexpr char16_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t htmlCharacter(char32_t number)
{
    if (number == 0 || number > 0x10FFFF || (number >= 0xD800 && number <= 0xDFFF))
        return 0xFFFD;
    if (number >= 0x80 && number <= 0x9F)
        return windows1252[number - 0x80];
    return number;
}

struct Reference
{
    qsizetype length = 0; // 0 where no reference starts
    char32_t character = 0;
};

// The reference that starts at text[at], an '&', as HTML decodes it. Works on
// bytes and on UTF-16 alike.
template <typename Char> Reference referenceAt(const Char* text, qsizetype size, qsizetype at)
{
    const Char* const start = text + at;
    const Char* const end = text + size;
    const Char* p = start + 1;
    if (p < end && *p == '#') {
        const Char* const digits = ++p;
        char32_t number = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            number = number > 0x10FFFF ? number : number * 10 + char32_t(*p - '0');
        if (p == digits || p == end || *p != ';')
            return {};
        return {p + 1 - start, htmlCharacter(number)};
    }
    static constexpr std::pair<std::string_view, char16_t> named[] = {
        {"amp;", u'&'}, {"quot;", u'"'}, {"lt;", u'<'}, {"gt;", u'>'}};
    for (const auto& [name, character] : named) {
        if (end - p >= qsizetype(name.size()) && std::equal(name.begin(), name.end(), p))
            return {qsizetype(name.size()) + 1, character};
    }
    return {};
}

// A line whose bytes are all printable ASCII: with every '&' opening a
// reference it may belong to a page written with references.
struct AsciiLine
{
    bool ascii = true;
    bool referencesOnly = true;
};

AsciiLine scanBytes(QByteArrayView line)
{
    AsciiLine scan;
    const char* const bytes = line.data();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = bytes[i];
        if (c < 0x20 || c > 0x7E)
            return {false, false};
        if (c == '&' && scan.referencesOnly) {
            const Reference reference = referenceAt(bytes, line.size(), i);
            if (reference.length == 0)
                scan.referencesOnly = false;
            else
                i += reference.length - 1;
        }
    }
    return scan;
}

// ---- lines ----

// No line Quarnel writes is longer: a parameter whose text is as long as an
// edit holds, each unit written as a reference of at most eight bytes.
constexpr qsizetype longestLine = 64 + 8 * qsizetype(TextLengths::freeText);

[[noreturn]] void refuseLine(const QString& fileName, qsizetype number)
{
    throw Failure(QStringLiteral("'%1' is not a page written by Quarnel (line %2)")
                      .arg(fileName)
                      .arg(number));
}

[[noreturn]] void refuseSize(const QString& fileName)
{
    throw Failure(QStringLiteral("'%1' is too large for a page written by Quarnel (over %2 MiB)")
                      .arg(fileName)
                      .arg(maximumPageBytes / (1024 * 1024)));
}

// The page's lines, taken one after the other as the bytes come in; only the
// line being read is held. A line that does not fit ends the reading with the
// file's name and the line's number; so does a line that does not end in
// CR LF, as it ends in a lone CR or LF or not at all.
class PageLines
{
public:
    // Hands out the next piece of the file, an empty one at its end.
    using PieceSource = std::function<QByteArrayView()>;

    PageLines(QByteArray start, PieceSource more, QString fileName)
        : m_pending(std::move(start)), m_more(std::move(more)), m_fileName(std::move(fileName)),
          m_bytes(m_pending.size())
    {
        if (m_bytes > maximumPageBytes)
            refuseSize(m_fileName);
    }

    bool atEnd()
    {
        load();
        return !m_loaded;
    }
    // The next line; empty at the end of the file.
    const QString& peek()
    {
        load();
        return m_line;
    }
    void take()
    {
        const bool referencesOnly = m_lineReferencesOnly;
        takeForeign();
        m_referenced = m_referenced && referencesOnly;
    }
    // Takes a line of the user's own, which tells nothing of how the page
    // writes its texts.
    void takeForeign()
    {
        if (atEnd())
            refuse();
        m_loaded = false;
        m_line.clear();
        ++m_taken;
    }
    // The number of the line taken last.
    qsizetype taken() const { return m_taken; }
    // Every line of Quarnel's taken so far is printable ASCII with references only.
    bool referenced() const { return m_referenced; }
    const QString& fileName() const { return m_fileName; }

    [[noreturn]] void refuse() const { refuseLine(m_fileName, m_taken + 1); }
    [[noreturn]] void refuseTaken() const { refuseLine(m_fileName, m_taken); }

    void expect(QStringView line)
    {
        if (atEnd() || peek() != line)
            refuse();
        take();
    }
    bool skipIf(QStringView line)
    {
        if (atEnd() || peek() != line)
            return false;
        take();
        return true;
    }
    // The text between prefix and suffix of the next line, which must have them.
    QString between(QStringView prefix, QStringView suffix)
    {
        const QString& line = peek();
        if (atEnd() || line.size() < prefix.size() + suffix.size() || !line.startsWith(prefix) ||
            !line.endsWith(suffix))
            refuse();
        // Cut in place: the line of a large text is not copied.
        QString inner = std::move(m_line);
        inner.chop(suffix.size());
        inner.remove(0, prefix.size());
        take();
        return inner;
    }

private:
    void load()
    {
        if (m_loaded || m_ended)
            return;
        const std::optional<QByteArrayView> raw = nextRawLine();
        if (!raw) {
            m_ended = true;
            return;
        }
        m_line = textOf(*raw);
        m_loaded = true;
    }

    // The bytes of the next line with its end, if it has one.
    std::optional<QByteArrayView> nextRawLine()
    {
        for (;;) {
            const qsizetype lineFeed = m_pending.indexOf('\n', m_scanned);
            // A line too long is refused before the rest of it comes in.
            if ((lineFeed >= 0 ? lineFeed : m_pending.size()) - m_start > longestLine)
                refuse();
            if (lineFeed >= 0)
                return cut(lineFeed + 1);
            m_scanned = m_pending.size();
            if (!m_more)
                return m_start < m_pending.size() ? std::optional(cut(m_pending.size()))
                                                  : std::nullopt;
            pull();
        }
    }

    QByteArrayView cut(qsizetype end)
    {
        const QByteArrayView line(m_pending.constData() + m_start, end - m_start);
        m_start = m_scanned = end;
        return line;
    }

    void pull()
    {
        m_pending.remove(0, m_start);
        m_scanned -= m_start;
        m_start = 0;
        const QByteArrayView piece = m_more();
        if (piece.isEmpty()) {
            m_more = nullptr;
            return;
        }
        m_bytes += piece.size();
        if (m_bytes > maximumPageBytes)
            refuseSize(m_fileName);
        m_pending.append(piece);
    }

    QString textOf(QByteArrayView raw)
    {
        if (!raw.endsWith("\r\n"))
            refuse();
        const QByteArrayView bytes = raw.chopped(2);
        const AsciiLine scan = scanBytes(bytes);
        m_lineReferencesOnly = scan.referencesOnly;
        if (scan.ascii)
            return QString::fromLatin1(bytes);
        // Pages hold text: no NUL, no lone CR, well-formed UTF-8.
        if (bytes.contains('\0') || bytes.contains('\r'))
            refuse();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf8.decode(bytes);
        if (utf8.hasError())
            refuse();
        return text;
    }

    QByteArray m_pending;
    PieceSource m_more;
    QString m_fileName;
    qint64 m_bytes = 0;
    qsizetype m_start = 0;   // where the next line begins in m_pending
    qsizetype m_scanned = 0; // how far m_pending is known to hold no line feed
    QString m_line;
    bool m_loaded = false;
    bool m_ended = false;
    bool m_referenced = true;
    bool m_lineReferencesOnly = true; // of the line loaded
    qsizetype m_taken = 0;
};

// ---- values ----

// What the editor's check lets a numeric field hold: a single blank, an empty
// text or an integer within the range, within the field's length.
bool fieldHolds(const QString& text, NumericRange range, qsizetype maxLength)
{
    return text.size() <= maxLength && !correctedFieldText(text, range.minimum, range.maximum);
}

// A number the generator wrote in plain decimal digits, within the range.
std::optional<int> writtenNumber(const QString& text, NumericRange range)
{
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    int number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    if (number < range.minimum || number > range.maximum)
        return std::nullopt;
    return number;
}

// A text read from disk must not lead a file out of its folder.
bool holdsSeparator(QStringView text)
{
    return text.contains(u'/') || text.contains(u'\\');
}

bool leavesFolder(QStringView name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\'))
        return true;
    for (const QStringView part : name.tokenize(u'/'))
        for (const QStringView piece : part.tokenize(u'\\'))
            if (piece == u"..")
                return true;
    return false;
}

// The first line of the applet block in the file.
constexpr QStringView appletComment = u"<!- This Applet Created With the applet Quarnel ->";

class PageParser
{
public:
    explicit PageParser(PageLines& lines) : m_lines(lines) {}

    AppletDocument parse()
    {
        initialiseSlidesOf(m_values);
        readHead();
        const bool aligned = findApplet();
        readAppletOpening();
        for (int number = 1; number <= m_slideCount; ++number)
            readSlide(number);
        m_lines.expect(u"</applet>");
        const bool scriptLine =
            m_lines.skipIf(webPlayerLine) || m_lines.skipIf(earlierWebPlayerLine);
        m_values.webPlayer = m_viewportLine || scriptLine;
        if (aligned)
            m_lines.expect(u"</p>");
        readTail();
        if (m_lines.referenced())
            decodeTexts();
        checkNames();
        checkLengths();
        return m_values;
    }

private:
    static void initialiseSlidesOf(AppletDocument& values)
    {
        values.settings = AppletSettings();
        initialiseSlides(values.slides);
    }

    // Around the applet block the page may hold lines of the user's own,
    // from the line after "<html>" to "</html>": in the head, where the
    // title and the viewport line are Quarnel's, and in the body. A line that
    // only Quarnel writes is refused out of its place, as it would make the
    // page read otherwise than it shows.
    void readHead()
    {
        m_lines.expect(u"<html>");
        skipForeignUntil(u"<head>");
        m_lines.take();
        while (m_lines.peek() != u"</head>") {
            if (m_lines.atEnd())
                m_lines.refuse();
            const QString& line = m_lines.peek();
            if (m_titleLine == 0 && line.startsWith(u"<title>") && line.endsWith(u"</title>"))
                readTitle();
            else if (line == viewportLine && !m_viewportLine)
                takeViewportLine();
            else
                takeForeign();
        }
        m_lines.take();
        if (m_titleLine == 0)
            m_values.settings.pageTitle = titleFromFileName();
    }

    void takeViewportLine()
    {
        m_lines.take();
        m_viewportLine = true;
    }

    void readTitle()
    {
        m_values.settings.pageTitle = m_lines.between(u"<title>", u"</title>");
        m_titleLine = m_lines.taken();
        m_freeTexts.push_back({&m_values.settings.pageTitle, m_titleLine});
        refuseTakenIf(holdsSeparator(m_values.settings.pageTitle));
    }

    void takeForeign()
    {
        const QString& line = m_lines.peek();
        if (line == viewportLine || line == webPlayerLine || line == earlierWebPlayerLine)
            m_lines.refuse();
        m_lines.takeForeign();
    }

    void skipForeignUntil(QStringView line)
    {
        while (m_lines.peek() != line || m_lines.atEnd())
            takeForeign();
    }

    // The lines of the body up to the applet block: its comment line, after
    // an alignment paragraph of Quarnel's where the page has one. True for
    // the paragraph.
    bool findApplet()
    {
        for (;;) {
            const QString line = m_lines.peek();
            if (line == appletComment)
                return false;
            takeForeign();
            if (line.startsWith(u"<p align=") && line.endsWith(u'>') &&
                m_lines.peek() == appletComment) {
                const QString alignment = line.mid(9, line.size() - 10);
                refuseTakenIf(alignmentIndex(alignment) < 0);
                m_values.settings.alignment = alignment;
                return true;
            }
        }
    }

    // After the applet block, lines of the user's own up to "</html>",
    // which ends the file.
    void readTail()
    {
        skipForeignUntil(u"</html>");
        m_lines.take();
        m_lines.expect(u"");
        if (!m_lines.atEnd())
            m_lines.refuse();
    }

    QString titleFromFileName() const
    {
        const QString& name = m_lines.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot > 0 ? name.left(dot) : name;
    }

    void readAppletOpening()
    {
        m_lines.expect(appletComment);
        m_lines.between(u"<!- Availible at ", u" ->");
        const QString size = m_lines.between(u"<applet code=quarnel1 width=", u">");
        const qsizetype height = size.indexOf(u" height=");
        refuseTakenIf(height < 0);
        AppletSettings& s = m_values.settings;
        s.width = size.left(height);
        s.height = size.mid(height + 8);
        refuseTakenIf(!fieldHolds(s.width, NumericRanges::width, NumericLengths::appletField) ||
                      !fieldHolds(s.height, NumericRanges::height, NumericLengths::appletField));
        for (const AppletParameter& applet : appletParameters) {
            QString& value = s.*applet.setting;
            value = parameter(applet.name, applet.blanks);
            refuseTakenIf(!appletValueFits(applet.setting, value));
        }
    }

    bool appletValueFits(QString AppletSettings::*setting, const QString& value)
    {
        if (setting == &AppletSettings::slideCount) {
            // The generator converts the count, so it is never blank.
            const std::optional<std::int32_t> count = parseInteger(value);
            if (value.size() > NumericLengths::slideCount || !count ||
                *count < NumericRanges::slideCount.minimum ||
                *count > NumericRanges::slideCount.maximum)
                return false;
            m_slideCount = *count;
            return true;
        }
        if (setting == &AppletSettings::slideRate)
            return fieldHolds(value, NumericRanges::slideRate, NumericLengths::appletField);
        if (setting == &AppletSettings::textSpeed)
            return value == u"-" ||
                   fieldHolds(value, NumericRanges::textSpeed, NumericLengths::textSpeed);
        m_freeTexts.push_back({&value, m_lines.taken()});
        return true;
    }

    QString parameter(QStringView name, int blanks)
    {
        static constexpr QStringView spaces = u"                ";
        QString prefix = QStringLiteral("<param name=\"");
        prefix += name;
        prefix += u'"';
        prefix += spaces.left(blanks);
        prefix += u"value=\"";
        return m_lines.between(prefix, u"\">");
    }

    void readSlide(int number)
    {
        const int base = 10 * (number - 1);
        SlideRecord& slide = m_values.slides[number];
        const auto slideParameter = [&](int offset) {
            return parameter(QString::number(base + offset), 12);
        };
        slide.backgroundImage = slideParameter(0);
        m_imageLines[number - 1] = m_lines.taken();
        m_freeTexts.push_back({&slide.backgroundImage, m_lines.taken()});
        refuseTakenIf(leavesFolder(slide.backgroundImage));
        const std::optional<int> effect =
            writtenNumber(slideParameter(1), {1, EffectCatalogue::Count});
        refuseTakenIf(!effect);
        const NumericRange frames = NumericRanges::frameCount;
        const std::optional<int> frameValue =
            writtenNumber(slideParameter(2), {frames.minimum + 2, frames.maximum + 2});
        refuseTakenIf(!frameValue);
        slide.effect = QString::number(*effect - 1);
        slide.frameCount = QString::number(*frameValue - 2);
        slide.frameRate = slideParameter(3);
        refuseTakenIf(
            !fieldHolds(slide.frameRate, NumericRanges::frameRate, NumericLengths::slideField));
        slide.colour = slideParameter(4);
        m_freeTexts.push_back({&slide.colour, m_lines.taken()});
        slide.framesGiven = true;
        const int count = EffectCatalogue::effect(*effect - 1).paramCount;
        for (int k = 1; k <= count; ++k) {
            slide.param(k) = slideParameter(4 + k);
            const NumericRange range =
                k == 5 ? NumericRanges::fifthParameter : NumericRanges::effectParameter;
            refuseTakenIf(!fieldHolds(slide.param(k), range, NumericLengths::slideField));
        }
    }

    void refuseTakenIf(bool refused) const
    {
        if (refused)
            m_lines.refuseTaken();
    }

    // The numbers hold no '&', so only the free texts change.
    void decodeTexts()
    {
        AppletSettings& s = m_values.settings;
        if (m_titleLine > 0)
            s.pageTitle = decodePageText(s.pageTitle);
        for (QString* text : {&s.link, &s.fontSize, &s.fontColour, &s.fontStyle, &s.message})
            *text = decodePageText(*text);
        for (int number = 1; number <= m_slideCount; ++number) {
            SlideRecord& slide = m_values.slides[number];
            slide.backgroundImage = decodePageText(slide.backgroundImage);
            slide.colour = decodePageText(slide.colour);
        }
    }

    // The names again as decoded: a reference may have made a separator.
    void checkNames() const
    {
        if (m_titleLine > 0 && holdsSeparator(m_values.settings.pageTitle))
            refuseLine(m_lines.fileName(), m_titleLine);
        for (int number = 1; number <= m_slideCount; ++number)
            if (leavesFolder(m_values.slides[number].backgroundImage))
                refuseLine(m_lines.fileName(), m_imageLines[number - 1]);
    }

    // A text no edit holds, as a number outside its range, is refused.
    void checkLengths() const
    {
        for (const auto& [text, line] : m_freeTexts)
            if (text->size() > TextLengths::freeText)
                refuseLine(m_lines.fileName(), line);
    }

    // A free text of the values, with the line it was read from.
    struct FreeText
    {
        const QString* text;
        qsizetype line;
    };

    PageLines& m_lines;
    AppletDocument m_values;
    std::vector<FreeText> m_freeTexts;
    int m_slideCount = 0;
    qsizetype m_titleLine = 0; // 0 where the title comes from the file's name
    bool m_viewportLine = false;
    std::array<qsizetype, SlideTable::Size> m_imageLines{};
};

} // namespace

QString decodePageText(QStringView written)
{
    qsizetype next = written.indexOf(u'&');
    if (next < 0)
        return written.toString();
    QString text(written.size(), Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype from = 0;
    for (; next >= 0; next = written.indexOf(u'&', from)) {
        const QStringView plain = written.mid(from, next - from);
        out = std::copy(plain.begin(), plain.end(), out);
        const Reference reference = referenceAt(written.utf16(), written.size(), next);
        if (reference.length == 0) {
            *out++ = u'&';
            from = next + 1;
            continue;
        }
        if (QChar::requiresSurrogates(reference.character)) {
            *out++ = QChar(QChar::highSurrogate(reference.character));
            *out++ = QChar(QChar::lowSurrogate(reference.character));
        } else {
            *out++ = QChar(char16_t(reference.character));
        }
        from = next + reference.length;
    }
    const QStringView rest = written.mid(from);
    out = std::copy(rest.begin(), rest.end(), out);
    text.resize(out - text.constData());
    return text;
}

AppletDocument readPage(const QByteArray& bytes, const QString& fileName)
{
    PageLines lines(bytes, nullptr, QFileInfo(fileName).fileName());
    return PageParser(lines).parse();
}

AppletDocument readPageFile(const QString& path)
{
    FileReader file(path);
    if (file.size() > maximumPageBytes)
        refuseSize(file.name());
    // Room for the whole file at once: the long line of a large text grows in place.
    QByteArray room;
    room.reserve(file.size());
    PageLines lines(
        std::move(room), [&file] { return file.nextPiece(); }, file.name());
    return PageParser(lines).parse();
}
