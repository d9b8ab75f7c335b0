// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewContent.h"

#include "page/Deployment.h"
#include "page/PageGenerator.h"
#include "project/IntegerConversion.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Turns a project into the content one preview page may be served, and page bytes into a script
// for a player that is already running. previewContent gathers the generated page, the image names
// and the player's path into one PreviewContent, which PreviewSchemeHandler later serves from.
// showValuesScript takes such page bytes and embeds them as a string literal made by
// javaScriptString.
QByteArray pageBytes(const PreviewProject& project)
{
    // The browser player is switched on in a copy, so the preview has its line even when the
    // project leaves it off, and the caller's project is unchanged.
    AppletDocument document = project.document;
    document.webPlayer = true;
    PageOptions options;
    options.alignmentSelected = project.alignmentSelected;
    options.homePageAddress = project.homePageAddress;
    QByteArray page;
    buildPage(document, options, [&page](PageTarget target, QAnyStringView line) {
        // The generator sends lines to more than one target; those for View are no part of the
        // served page.
        if (target == PageTarget::View)
            return;
        // The bytes are copied without conversion, so the line must be 8-bit text.
        // showValuesScript reads the result back as UTF-8.
        page += QByteArrayView(static_cast<const char*>(line.data()), line.size_bytes());
        page += "\r\n";
    });
    return page;
}

// The names as the player asks for them; one that leaves the folder, it
// never asks for.
QSet<QString> slideImages(const AppletDocument& document)
{
    QSet<QString> images;
    // A slide count that does not parse as a number counts as one slide.
    const int count = parseInteger(document.settings.slideCount).value_or(1);
    // Both bounds matter: a count of 300 stops at slide 254, the last one that can be in use.
    for (int number = 1; number <= count && number < SlideTable::Size; ++number) {
        QString name = document.slides[number].backgroundImage;
        // The handler looks names up exactly as requested, so "pics\a.gif" has to be stored as
        // "pics/a.gif".
        name.replace(u'\\', u'/');
        if (!name.isEmpty())
            images.insert(name);
    }
    return images;
}

} // namespace

QString javaScriptString(const QString& text)
{
    // The text is wrapped in a one-element array for the JSON writer to escape, then the brackets
    // are cut off: a"b becomes ["a\"b"] and then "a\"b", quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

PreviewContent previewContent(const PreviewProject& project)
{
    PreviewContent content;
    // A failure of the generator leaves the function here, before any content is returned.
    content.page = pageBytes(project);
    content.workingDirectory = project.folders.workingDirectory;
    content.images = slideImages(project.document);
    const QString folder = installedFileFolder(project.folders, webPlayerScript);
    // With no folder found the path stays empty, and the handler then does not serve the player
    // from it.
    if (!folder.isEmpty())
        content.playerScript = QDir(folder).filePath(webPlayerScript);
    return content;
}

QString showValuesScript(const QByteArray& page, int slide, bool loopSlide)
{
    // The script gives false without calling the player when the page has no applet or no player
    // is running, and true after show(). Only direct param children of the applet are read; a
    // repeated name keeps its first value, and a missing value becomes an empty string.
    return QStringLiteral(R"((() => {
  const page = new DOMParser().parseFromString(%1, "text/html");
  const applet = page.querySelector("applet");
  const player = window.quarnelWeb && window.quarnelWeb.players[0];
  if (!applet || !player) return false;
  const parameters = {};
  for (const element of applet.children) {
    if (element.localName !== "param") continue;
    const name = element.getAttribute("name") ?? "";
    if (!(name in parameters)) parameters[name] = element.getAttribute("value") ?? "";
  }
  player.show({ width: applet.getAttribute("width"), height: applet.getAttribute("height"),
                parameters, slide: %2, loopSlide: %3 });
  return true;
})())")
        .arg(javaScriptString(QString::fromUtf8(page)))
        .arg(slide)
        .arg(loopSlide ? u"true" : u"false");
}
