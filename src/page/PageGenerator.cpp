#include "page/PageGenerator.h"

#include "BuildSettings.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "system/FileWriter.h"
#include "system/IoError.h"
#include "system/Paths.h"

#include <QStringBuilder>

#include <algorithm>
#include <cerrno>

namespace {

QString parameterLine(QStringView name, int blanks, QStringView value)
{
    static constexpr QStringView spaces = u"                ";
    return u"<param name=\"" % name % u'"' % spaces.left(blanks) % u"value=\"" % pageText(value) %
           u"\">";
}

void emitHead(const AppletProject& project, const PageLineSink& sink)
{
    const QStringList head = {
        "<html>",
        "",
        "<head>",
        "<title>" + pageText(project.settings.pageTitle) + "</title>",
        "</head>",
        "",
        "<body background bgcolor=\"#000000\">",
        "",
        "<body>",
        "",
    };
    for (const QString& line : head)
        sink(PageTarget::File, line);
}

void emitAppletOpening(const AppletProject& project, const QString& homePageAddress,
                       const PageLineSink& sink)
{
    const AppletSettings& s = project.settings;
    sink(PageTarget::File, QStringLiteral("<!- This Applet Created With the applet Quarnel ->"));
    sink(PageTarget::View, QStringLiteral("<!- This applet created with the Quarnel ->"));
    sink(PageTarget::Both, "<!- Availible at " + homePageAddress + " ->");

    const QStringList lines = {
        "<applet code=quarnel1 width=" + pageText(s.width) + " height=" + pageText(s.height) + ">",
        parameterLine(u"# of slides", 5, s.slideCount),
        parameterLine(u"slide rates", 5, s.slideRate),
        parameterLine(u"link", 15, s.link),
        parameterLine(u"f_size", 12, s.fontSize),
        parameterLine(u"f_color", 10, s.fontColour),
        parameterLine(u"f_style", 11, s.fontStyle),
        parameterLine(u"f_speed", 9, s.textSpeed),
        parameterLine(u"message", 7, s.message),
    };
    for (const QString& line : lines)
        sink(PageTarget::Both, line);
}

void emitSlide(const SlideRecord& slide, int number, const PageLineSink& sink)
{
    const int base = 10 * (number - 1);
    auto line = [base](int offset, QStringView value) {
        return parameterLine(QString::number(base + offset), 12, value);
    };
    const int effect = toInteger(slide.effect);
    const int frameCount = toInteger(slide.frameCount);
    const QStringList fixedLines = {
        line(0, slide.backgroundImage),
        line(1, QString::number(qint64(effect) + 1)),
        line(2, QString::number(qint64(frameCount) + 2)),
        line(3, slide.frameRate),
        line(4, slide.colour),
    };
    for (const QString& fixed : fixedLines)
        sink(PageTarget::Both, fixed);

    const EffectInfo& info = EffectCatalogue::effect(effect);
    for (int k = 1; k <= info.paramCount; ++k)
        sink(PageTarget::Both, line(4 + k, slide.param(k)));
}

void emitTail(const PageLineSink& sink)
{
    for (const char* line : {"", "</body>", "", "</html>", ""})
        sink(PageTarget::File, QString::fromLatin1(line));
}

} // namespace

QString pageText(QStringView text)
{
    // Most texts need no reference at all, and are returned as they are.
    const auto plain = [](QChar c) {
        return c >= u' ' && c <= u'~' && c != u'&' && c != u'"' && c != u'<' && c != u'>';
    };
    if (std::all_of(text.begin(), text.end(), plain))
        return text.toString();
    QString written;
    written.reserve(text.size() + 16);
    for (const uint codePoint : text.toUcs4()) {
        if (codePoint < 0x80 && plain(QChar(char16_t(codePoint))))
            written += QChar(char16_t(codePoint));
        else if (codePoint == '&')
            written += u"&amp;";
        else if (codePoint == '"')
            written += u"&quot;";
        else if (codePoint == '<')
            written += u"&lt;";
        else if (codePoint == '>')
            written += u"&gt;";
        else
            written += u"&#" % QString::number(quint32(codePoint)) % u';';
    }
    return written;
}

QString pageFilePath(const AppletProject& project)
{
    return joinPath(project.workingDirectory, project.settings.pageTitle + ".htm");
}

void buildPage(const AppletProject& project, bool alignmentSelected, const QString& homePageAddress,
               const PageLineSink& sink)
{
    emitHead(project, sink);
    if (alignmentSelected)
        sink(PageTarget::Both, "<p align=" + project.settings.alignment + ">");
    emitAppletOpening(project, homePageAddress, sink);

    const int slideCount = toInteger(project.settings.slideCount);
    for (int number = 1; number <= slideCount; ++number)
        emitSlide(project.slides[number], number, sink);

    sink(PageTarget::Both, QStringLiteral("</applet>"));
    if (alignmentSelected)
        sink(PageTarget::Both, QStringLiteral("</p>"));
    emitTail(sink);
}

void generatePage(AppletProject& project, PageView& view, PageEditor& editor)
{
    view.clear();
    editor.storeCurrentSlide();
    // Without a working directory the page would land in the file system's root.
    if (project.workingDirectory.isEmpty())
        throwIoFailure(ENOENT);
    FileWriter page(pageFilePath(project));
    buildPage(project, editor.alignmentSelected(),
              QString::fromUtf8(BuildSettings::homePageAddress),
              [&](PageTarget target, const QString& line) {
                  if (target != PageTarget::View)
                      page.appendLine(line);
                  if (target != PageTarget::File)
                      view.appendLine(line);
              });
    page.commit();
    if (project.testPending) {
        editor.enableTestTimer();
        project.testPending = false;
    }
}
