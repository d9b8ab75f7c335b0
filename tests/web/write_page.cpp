// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page of a project described in JSON, with the real generator,
// for the browser player's tests. Usage: write_page DESCRIPTION.json
// The description: {"folder", "webPlayer", "settings": {field: text},
// "slides": [{field: text}], "preparePictures"}, fields named as in the
// project; with preparePictures the browser player's pictures are made as
// Make HTML makes them. Prints the page file's path.

#include "page/PageGenerator.h"
#include "page/WebPictures.h"
#include "support/TempDir.h"
#include "system/Failure.h"

#include "support/PageDoubles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Pairs a key of the description with a pointer to the member it fills, so that projectOf can
// handle all settings in one loop.
struct Field
{
    const char* name;
    QString AppletSettings::*setting;
};
// A new setting needs only a row here. A key that has no row is ignored without a message.
constexpr Field settingFields[] = {
    {"width", &AppletSettings::width},
    {"height", &AppletSettings::height},
    {"slideCount", &AppletSettings::slideCount},
    {"slideRate", &AppletSettings::slideRate},
    {"link", &AppletSettings::link},
    {"alignment", &AppletSettings::alignment},
    {"pageTitle", &AppletSettings::pageTitle},
    {"message", &AppletSettings::message},
    {"textSpeed", &AppletSettings::textSpeed},
    {"fontSize", &AppletSettings::fontSize},
    {"fontColour", &AppletSettings::fontColour},
    {"fontStyle", &AppletSettings::fontStyle},
};

struct SlideField
{
    const char* name;
    QString SlideRecord::*field;
};
// The numbered parameters are not in this table because they are reached through param(k) and not
// through a member of their own; projectOf reads them in a separate loop.
constexpr SlideField slideFields[] = {
    {"backgroundImage", &SlideRecord::backgroundImage},
    {"effect", &SlideRecord::effect},
    {"frameCount", &SlideRecord::frameCount},
    {"frameRate", &SlideRecord::frameRate},
    {"colour", &SlideRecord::colour},
};

// Fills a project from the description and leaves whatever is not mentioned at its default. Values
// must be JSON strings, even for numbers: toString() gives an empty text for anything else, so 640
// without quotes would arrive as an empty width.
DocumentInFolder projectOf(const QJsonObject& description)
{
    DocumentInFolder project;
    project.workingDirectory = description[u"folder"].toString();
    const QJsonObject settings = description[u"settings"].toObject();
    for (const Field& field : settingFields)
        if (settings.contains(QLatin1String(field.name)))
            project.settings.*field.setting = settings[QLatin1String(field.name)].toString();
    const QJsonArray slides = description[u"slides"].toArray();
    // Slides are numbered from 1 and the array from 0, so the first object fills slide 1. Objects
    // beyond the table's size are ignored, which keeps the index within the table.
    for (int number = 1; number <= slides.size() && number <= SlideTable::Size; ++number) {
        const QJsonObject slide = slides[number - 1].toObject();
        SlideRecord& record = project.slides[number];
        for (const SlideField& field : slideFields)
            if (slide.contains(QLatin1String(field.name)))
                record.*field.field = slide[QLatin1String(field.name)].toString();
        // The keys run from param1 to the parameter count, numbered from 1 as param(k) expects.
        for (int k = 1; k <= SlideRecord::ParameterCount; ++k) {
            const QString name = QStringLiteral("param%1").arg(k);
            if (slide.contains(name))
                record.param(k) = slide[name].toString();
        }
    }
    return project;
}

} // namespace

int main(int argc, char** argv)
{
    // The exit code tells the caller what happened: 2 for a wrong call, 1 for a Failure that was
    // thrown, 0 once the page is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_page DESCRIPTION.json\n");
        return 2;
    }
    try {
        const QJsonObject description =
            QJsonDocument::fromJson(readBytes(QString::fromLocal8Bit(argv[1]))).object();
        const DocumentInFolder project = projectOf(description);
        // The page comes first, so a Failure here ends the run before any picture is made.
        const QString page = writePage(project, description[u"webPlayer"].toBool());
        if (description[u"preparePictures"].toBool()) {
            const std::atomic_bool cancel = false;
            const WebPictureOutcome outcome =
                prepareWebPictures(webPictureWork(project, project.workingDirectory), nullptr, cancel);
            // A picture that fails does not fail the run; it is reported on stderr and the exit
            // code stays 0.
            for (const QString& failure : outcome.failures)
                std::fprintf(stderr, "write_page: %s\n", failure.toUtf8().constData());
        }
        // The path is the only thing written to stdout, so a calling script can take that output
        // as it is.
        std::printf("%s\n", page.toUtf8().constData());
        return 0;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "write_page: %s\n", failure.message().toUtf8().constData());
        return 1;
    }
}
