// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletProject.h"

#include <QString>

#include <functional>

// The page view: the lines of the applet block, as the user copies them.
class PageView
{
public:
    virtual ~PageView() = default;
    virtual void clear() = 0;
    virtual void appendLine(QStringView line) = 0;
};

// What the generator needs from the editor around it.
class PageEditor
{
public:
    virtual ~PageEditor() = default;
    // Copies the editor's values into the project before anything is built.
    virtual void storeCurrentSlide() = 0;
    virtual bool alignmentSelected() const = 0;
    // Arms the test timer; an armed timer keeps its first start.
    virtual void enableTestTimer() = 0;
};

enum class PageTarget
{
    File,
    View,
    Both
};
using PageLineSink = std::function<void(PageTarget, QStringView)>;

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
QString pageFilePath(const AppletProject& project);

// Builds every line of the page in order and hands each to sink with where it
// belongs. A slide whose numbers do not convert stops the build with that
// failure, after the lines of the slides before it.
void buildPage(const AppletProject& project, bool alignmentSelected, const QString& homePageAddress,
               const PageLineSink& sink);

// Rebuilds the page file and the page view from the project. On failure the
// previous page file stays as it was and the view holds the lines built.
void generatePage(AppletProject& project, PageView& view, PageEditor& editor);
