// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"

#include <QAnyStringView>
#include <QString>

#include <functional>
#include <optional>

// The page view: the lines of the applet block, as the user copies them.
class PageView
{
public:
    virtual ~PageView() = default;
    virtual void clear() = 0;
    virtual void appendLine(QStringView line) = 0;
};

// What the page carries beside the project's values.
struct PageOptions
{
    // The alignment list has a selection: the applet sits in an aligned paragraph.
    bool alignmentSelected = false;
    // The maker's home page without its scheme, named in the page's comment.
    QString homePageAddress;
};

enum class PageTarget
{
    File,
    View,
    Both
};
// A line of the page without its line end: tagged Latin-1 when it is ASCII,
// as every line is unless the home page address or the alignment is not;
// UTF-8 otherwise.
using PageLineSink = std::function<void(PageTarget, QAnyStringView)>;

// The applet-wide parameter lines, in the page's order: the parameter's name,
// the blanks before "value=" and the setting it carries.
struct AppletParameter
{
    QStringView name;
    int blanks;
    QString AppletSettings::*setting;
};
inline constexpr AppletParameter appletParameters[] = {
    {u"# of slides", 5, &AppletSettings::slideCount},
    {u"slide rates", 5, &AppletSettings::slideRate},
    {u"link", 15, &AppletSettings::link},
    {u"f_size", 12, &AppletSettings::fontSize},
    {u"f_color", 10, &AppletSettings::fontColour},
    {u"f_style", 11, &AppletSettings::fontStyle},
    {u"f_speed", 9, &AppletSettings::textSpeed},
    {u"message", 7, &AppletSettings::message},
};

// A text of the project as the page carries it: printable ASCII, with
// '&', '"', '<' and '>' and every other character written as a character
// reference, one per code point, so that every HTML reader decodes the text
// exactly as typed.
QString pageText(QStringView text);
// The same, appended to written.
void appendPageText(QString& written, QStringView text);

// The page file of the project: working directory, separator, title, ".htm".
QString pageFilePath(const QString& workingDirectory, const AppletSettings& settings);

// Builds every line of the page in order and hands each to sink with where it
// belongs. A slide whose numbers do not convert, or whose effect is none of
// the catalogue's, stops the build with that failure, after the lines of the
// slides before it; so does a slide count above the slides a show holds,
// after the applet's parameters.
void buildPage(const AppletDocument& document, const PageOptions& options,
               const PageLineSink& sink);

// The line that loads the browser player, right after the applet, with the
// folder of the pictures prepared for it.
inline constexpr QStringView webPlayerLine =
    u"<script src=\"quarnel-web.js\" data-pictures=\"quarnel-web/\" defer></script>";
// The line that loaded it before the pictures were prepared, which the
// reader still takes.
inline constexpr QStringView earlierWebPlayerLine =
    u"<script src=\"quarnel-web.js\" defer></script>";
// The line in the head, after the title, that lets a phone's browser lay the
// page out at the screen's own width, so that the show can fit it.
inline constexpr QStringView viewportLine =
    u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";

// Rebuilds the page file and the page view from the project as it stands,
// and returns the bytes written. On failure the previous page file stays as
// it was and the view holds the lines built.
QByteArray generatePage(const AppletDocument& document, const QString& workingDirectory,
                        const PageOptions& options, PageView& view);

// The bytes of the page file of the project, as generatePage writes them.
QByteArray pageFileBytes(const AppletDocument& document, const PageOptions& options);

// A line of a page file that is not the line written there.
struct ChangedLine
{
    qsizetype number = 0; // from 1
    QString text;         // as the file has it
    bool pastTheEnd = false;
};
// The first line where the page file at path differs from the bytes written
// there, or nothing where it holds them or is not there.
std::optional<ChangedLine> firstChangedLine(const QString& path, const QByteArray& written);
