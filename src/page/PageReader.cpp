// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageReader.h"

#include "page/PageGenerator.h"

#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "system/Failure.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

// The page's lines, read one after the other; a line that does not fit ends
// the reading with the file's name and the line's number.
class LineReader
{
public:
    LineReader(QStringList lines, QString fileName)
        : m_lines(std::move(lines)), m_fileName(std::move(fileName))
    {
    }

    bool atEnd() const { return m_next >= m_lines.size(); }
    const QString& peek() const
    {
        static const QString none;
        return atEnd() ? none : m_lines.at(m_next);
    }
    [[noreturn]] void refuse() const
    {
        throw Failure(QStringLiteral("'%1' is not a page written by Quarnel (line %2)")
                          .arg(m_fileName)
                          .arg(m_next + 1));
    }
    void expect(QStringView line)
    {
        if (atEnd() || peek() != line)
            refuse();
        ++m_next;
    }
    bool skipIf(QStringView line)
    {
        if (atEnd() || peek() != line)
            return false;
        ++m_next;
        return true;
    }
    // The text between prefix and suffix of the next line, which must have them.
    QString between(QStringView prefix, QStringView suffix)
    {
        const QString& line = peek();
        if (atEnd() || !line.startsWith(prefix) || !line.endsWith(suffix) ||
            line.size() < prefix.size() + suffix.size())
            refuse();
        ++m_next;
        return line.mid(prefix.size(), line.size() - prefix.size() - suffix.size());
    }
    // Steps back onto the line just read, so that a refusal names it.
    void back() { --m_next; }

private:
    QStringList m_lines;
    QString m_fileName;
    qsizetype m_next = 0;
};

// Pages written before the texts were referenced hold them as typed; a page
// whose lines are all printable ASCII, with every '&' opening a reference,
// was written with references.
bool writtenWithReferences(const QString& text)
{
    static const QRegularExpression stray(
        QStringLiteral("[^\\x20-\\x7E\\r\\n]|&(?!(amp|quot|lt|gt|#[0-9]{1,7});)"));
    return !stray.match(text).hasMatch();
}

QString decodeReferences(const QString& written)
{
    static const QRegularExpression reference(QStringLiteral("&(amp|quot|lt|gt|#([0-9]{1,7}));"));
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(written)) {
        text += QStringView(written).mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        if (name == u"amp")
            text += u'&';
        else if (name == u"quot")
            text += u'"';
        else if (name == u"lt")
            text += u'<';
        else if (name == u"gt")
            text += u'>';
        else {
            const char32_t codePoint = match.captured(2).toUInt();
            text += QString::fromUcs4(&codePoint, 1);
        }
        from = match.capturedEnd();
    }
    text += QStringView(written).mid(from);
    return text;
}

class PageParser
{
public:
    PageParser(const QString& text, const QString& fileName)
        : m_lines(splitLines(text), fileName), m_fileName(fileName),
          m_referenced(writtenWithReferences(text))
    {
    }

    PageValues parse()
    {
        initialiseSlidesOf(m_values);
        readHead();
        const bool aligned = readAlignment();
        readAppletOpening();
        const int slideCount = readSlideCount();
        for (int number = 1; number <= slideCount; ++number)
            readSlide(number);
        m_lines.expect(u"</applet>");
        if (aligned)
            m_lines.expect(u"</p>");
        for (const char16_t* line : {u"", u"</body>", u"", u"</html>", u""})
            m_lines.expect(line);
        if (!m_lines.atEnd())
            m_lines.refuse();
        return m_values;
    }

private:
    // Lines end in CR LF, the last of them too, so the text ends in an empty piece.
    QStringList splitLines(const QString& text)
    {
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        else
            lines << QStringLiteral("\n"); // the last line lacks its end: it does not fit
        return lines;
    }

    static void initialiseSlidesOf(PageValues& values)
    {
        AppletProject start;
        initialiseSlides(start);
        values.settings = start.settings;
        values.slides = start.slides;
    }

    QString text(const QString& written) const
    {
        return m_referenced ? decodeReferences(written) : written;
    }

    void readHead()
    {
        for (const char16_t* line : {u"<html>", u"", u"<head>"})
            m_lines.expect(line);
        if (m_lines.peek().startsWith(u"<title>"))
            m_values.settings.pageTitle = text(m_lines.between(u"<title>", u"</title>"));
        else
            m_values.settings.pageTitle = titleFromFileName();
        for (const char16_t* line :
             {u"</head>", u"", u"<body background bgcolor=\"#000000\">", u"", u"<body>", u""})
            m_lines.expect(line);
    }

    QString titleFromFileName() const
    {
        const QString name = QFileInfo(m_fileName).fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot > 0 ? name.left(dot) : name;
    }

    bool readAlignment()
    {
        if (!m_lines.peek().startsWith(u"<p align="))
            return false;
        const QString alignment = m_lines.between(u"<p align=", u">");
        if (alignmentIndex(alignment) < 0) {
            m_lines.back();
            m_lines.refuse();
        }
        m_values.settings.alignment = alignment;
        return true;
    }

    void readAppletOpening()
    {
        m_lines.expect(u"<!- This Applet Created With the applet Quarnel ->");
        m_lines.between(u"<!- Availible at ", u" ->");
        const QString size = m_lines.between(u"<applet code=quarnel1 width=", u">");
        const qsizetype height = size.indexOf(u" height=");
        if (height < 0) {
            m_lines.back();
            m_lines.refuse();
        }
        AppletSettings& s = m_values.settings;
        s.width = text(size.left(height));
        s.height = text(size.mid(height + 8));
        for (const AppletParameter& applet : appletParameters)
            s.*applet.setting = parameter(applet.name, applet.blanks);
    }

    QString parameter(QStringView name, int blanks)
    {
        const QString prefix = QStringLiteral("<param name=\"") + name.toString() + u'"' +
                               QString(blanks, u' ') + QStringLiteral("value=\"");
        return text(m_lines.between(prefix, u"\">"));
    }

    int readSlideCount()
    {
        const std::optional<std::int32_t> count = parseInteger(m_values.settings.slideCount);
        // The count line is the first of the eight after the applet tag.
        if (!count || *count < 0 || *count > SlideTable::Size - 1)
            refuseLineAfterTag(1);
        return *count;
    }

    [[noreturn]] void refuseLineAfterTag(int offset)
    {
        for (int k = 8; k >= offset; --k)
            m_lines.back();
        m_lines.refuse();
    }

    void readSlide(int number)
    {
        const int base = 10 * (number - 1);
        SlideRecord& slide = m_values.slides[number];
        const auto slideParameter = [&](int offset) {
            return parameter(QString::number(base + offset), 12);
        };
        slide.backgroundImage = slideParameter(0);
        const std::optional<qint64> effect = numberIn(slideParameter(1), 1, 19);
        const std::optional<qint64> frames = numberIn(slideParameter(2), 2, INT32_MAX + 2LL);
        if (!effect || !frames)
            m_lines.refuse();
        slide.effect = QString::number(*effect - 1);
        slide.frameCount = QString::number(*frames - 2);
        slide.frameRate = slideParameter(3);
        slide.colour = slideParameter(4);
        const int count = EffectCatalogue::effect(int(*effect - 1)).paramCount;
        for (int k = 1; k <= count; ++k)
            slide.param(k) = slideParameter(4 + k);
    }

    // A value the generator wrote as a plain decimal number within the range;
    // otherwise the reader steps back onto its line.
    std::optional<qint64> numberIn(const QString& value, qint64 minimum, qint64 maximum)
    {
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,11}$"));
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (decimal.match(value).hasMatch() && ok && number >= minimum && number <= maximum)
            return number;
        m_lines.back();
        return std::nullopt;
    }

    LineReader m_lines;
    QString m_fileName;
    bool m_referenced;
    PageValues m_values;
};

} // namespace

PageValues readPage(const QByteArray& bytes, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // Pages hold text: a NUL byte or malformed UTF-8 does not fit at line 1.
    const QString text = QString::fromUtf8(bytes);
    if (bytes.contains('\0') || text.toUtf8() != bytes)
        LineReader({}, name).refuse();
    return PageParser(text, name).parse();
}
