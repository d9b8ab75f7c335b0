// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/PageGenerator.h"

#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "system/FileWriter.h"
#include "system/IoError.h"
#include "system/Paths.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>

namespace {

bool plainInPage(QChar c)
{
    return c >= u' ' && c <= u'~' && c != u'&' && c != u'"' && c != u'<' && c != u'>';
}

// A line being built: plain UTF-16 with its room kept from line to line.
using LineBuffer = std::u16string;

void append(LineBuffer& line, QStringView text)
{
    line.append(text.utf16(), std::size_t(text.size()));
}

void append(QString& line, QStringView text)
{
    line.append(text);
}

template <typename Line> void appendNumber(Line& line, qint64 number)
{
    char16_t digits[24];
    char16_t* end = digits + std::size(digits);
    char16_t* first = end;
    const bool negative = number < 0;
    quint64 left = negative ? 0 - quint64(number) : quint64(number);
    do {
        *--first = char16_t(u'0' + left % 10);
        left /= 10;
    } while (left != 0);
    if (negative)
        *--first = u'-';
    append(line, QStringView(first, end));
}

template <typename Line> void appendEscaped(Line& written, QStringView text)
{
    // Most texts need no reference at all, and go in as they are.
    if (std::all_of(text.begin(), text.end(), plainInPage)) {
        append(written, text);
        return;
    }
    for (const uint codePoint : text.toUcs4()) {
        if (codePoint < 0x80 && plainInPage(QChar(char16_t(codePoint))))
            written.push_back(char16_t(codePoint));
        else if (codePoint == '&')
            append(written, u"&amp;");
        else if (codePoint == '"')
            append(written, u"&quot;");
        else if (codePoint == '<')
            append(written, u"&lt;");
        else if (codePoint == '>')
            append(written, u"&gt;");
        else {
            append(written, u"&#");
            appendNumber(written, codePoint);
            written.push_back(u';');
        }
    }
}

// Builds each line of the page in one buffer that keeps its room from line
// to line, and hands it to the sink.
class PageBuilder
{
public:
    PageBuilder(const AppletProject& project, const PageLineSink& sink)
        : m_project(project), m_sink(sink)
    {
        m_line.reserve(256);
    }

    void head()
    {
        for (const char16_t* line : {u"<html>", u"", u"<head>"})
            fixed(PageTarget::File, line);
        start(u"<title>");
        appendEscaped(m_line, m_project.settings.pageTitle);
        append(m_line, u"</title>");
        emit(PageTarget::File);
        for (const char16_t* line :
             {u"</head>", u"", u"<body background bgcolor=\"#000000\">", u"", u"<body>", u""})
            fixed(PageTarget::File, line);
    }

    void alignment()
    {
        start(u"<p align=");
        append(m_line, m_project.settings.alignment);
        m_line.push_back(u'>');
        emit(PageTarget::Both);
    }

    void appletOpening(const QString& homePageAddress)
    {
        const AppletSettings& s = m_project.settings;
        fixed(PageTarget::File, u"<!- This Applet Created With the applet Quarnel ->");
        fixed(PageTarget::View, u"<!- This applet created with the Quarnel ->");
        start(u"<!- Availible at ");
        append(m_line, homePageAddress);
        append(m_line, u" ->");
        emit(PageTarget::Both);
        start(u"<applet code=quarnel1 width=");
        appendEscaped(m_line, s.width);
        append(m_line, u" height=");
        appendEscaped(m_line, s.height);
        m_line.push_back(u'>');
        emit(PageTarget::Both);
        for (const AppletParameter& parameter : appletParameters)
            this->parameter(parameter.name, parameter.blanks, s.*parameter.setting);
    }

    // Both numbers are converted before the first line of the slide, so a
    // slide that does not convert leaves no line.
    void slide(int number)
    {
        const SlideRecord& slide = m_project.slides[number];
        const int effect = toInteger(slide.effect);
        const int frameCount = toInteger(slide.frameCount);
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
        fixed(PageTarget::Both, u"</applet>");
        if (options.webPlayer)
            fixed(PageTarget::Both, webPlayerLine);
        if (options.alignmentSelected)
            fixed(PageTarget::Both, u"</p>");
        for (const char16_t* line : {u"", u"</body>", u"", u"</html>", u""})
            fixed(PageTarget::File, line);
    }

private:
    void start(QStringView text)
    {
        m_line.clear();
        append(m_line, text);
    }
    void emit(PageTarget target)
    {
        m_sink(target, QStringView(m_line.data(), qsizetype(m_line.size())));
    }
    void fixed(PageTarget target, QStringView text)
    {
        start(text);
        emit(target);
    }

    void parameterStart(QStringView name, int blanks)
    {
        static constexpr QStringView spaces = u"                ";
        start(u"<param name=\"");
        append(m_line, name);
        m_line.push_back(u'"');
        append(m_line, spaces.left(blanks));
        append(m_line, u"value=\"");
    }
    void parameter(QStringView name, int blanks, QStringView value)
    {
        parameterStart(name, blanks);
        appendEscaped(m_line, value);
        append(m_line, u"\">");
        emit(PageTarget::Both);
    }
    void slideParameterStart(int name)
    {
        start(u"<param name=\"");
        appendNumber(m_line, name);
        append(m_line, u"\"            value=\"");
    }
    void slideParameter(int name, QStringView value)
    {
        slideParameterStart(name);
        appendEscaped(m_line, value);
        append(m_line, u"\">");
        emit(PageTarget::Both);
    }
    void slideNumber(int name, qint64 value)
    {
        slideParameterStart(name);
        appendNumber(m_line, value);
        append(m_line, u"\">");
        emit(PageTarget::Both);
    }

    const AppletProject& m_project;
    const PageLineSink& m_sink;
    LineBuffer m_line;
};

} // namespace

void appendPageText(QString& written, QStringView text)
{
    appendEscaped(written, text);
}

QString pageText(QStringView text)
{
    QString written;
    appendPageText(written, text);
    return written;
}

QString pageFilePath(const AppletProject& project)
{
    return joinPath(project.workingDirectory, project.settings.pageTitle + ".htm");
}

void buildPage(const AppletProject& project, const PageOptions& options, const PageLineSink& sink)
{
    PageBuilder page(project, sink);
    page.head();
    if (options.alignmentSelected)
        page.alignment();
    page.appletOpening(options.homePageAddress);
    const int slideCount = toInteger(project.settings.slideCount);
    for (int number = 1; number <= slideCount; ++number)
        page.slide(number);
    page.appletClosing(options);
}

void generatePage(const AppletProject& project, const PageOptions& options, PageView& view)
{
    view.clear();
    // Without a working directory the page would land in the file system's root.
    if (project.workingDirectory.isEmpty())
        throwIoFailure(ENOENT);
    FileWriter page(pageFilePath(project));
    buildPage(project, options, [&](PageTarget target, QStringView line) {
        if (target != PageTarget::View)
            page.appendLine(line);
        if (target != PageTarget::File)
            view.appendLine(line);
    });
    page.commit();
}
