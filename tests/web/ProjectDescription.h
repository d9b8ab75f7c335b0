// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/PageDoubles.h"

#include <QJsonArray>
#include <QJsonObject>

// The project a test describes in JSON: {"folder", "settings": {field:
// text}, "slides": [{field: text}]}, fields named as in the project.

struct DescribedField
{
    const char* name;
    // A pointer to member lets one loop in projectOf write whichever setting a row names, so a
    // further text setting needs a row in the table and no new code.
    QString AppletSettings::*setting;
};
inline constexpr DescribedField settingFields[] = {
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

struct DescribedSlideField
{
    const char* name;
    QString SlideRecord::*field;
};
// The numbered parameters are absent here because projectOf builds their keys itself. A key that
// is neither in this table nor one of those is passed over silently, so a misspelt field shows up
// only as a default value.
inline constexpr DescribedSlideField slideFields[] = {
    {"backgroundImage", &SlideRecord::backgroundImage},
    {"effect", &SlideRecord::effect},
    {"frameCount", &SlideRecord::frameCount},
    {"frameRate", &SlideRecord::frameRate},
    {"colour", &SlideRecord::colour},
};

// Fields the description leaves out keep the defaults of DocumentInFolder. Values must be JSON
// strings: "width": "640" is stored, while a bare 640 makes toString() return an empty string,
// which replaces the default.
inline DocumentInFolder projectOf(const QJsonObject& description)
{
    DocumentInFolder project;
    project.workingDirectory = description[u"folder"].toString();
    const QJsonObject settings = description[u"settings"].toObject();
    for (const DescribedField& field : settingFields)
        if (settings.contains(QLatin1String(field.name)))
            project.settings.*field.setting = settings[QLatin1String(field.name)].toString();
    const QJsonArray slides = description[u"slides"].toArray();
    // Slide records count from 1 and the JSON array from 0, so slides[0] fills record 1. Entries
    // beyond SlideTable::Size are dropped, and slideCount is not derived from the array: the
    // settings must give it.
    for (int number = 1; number <= slides.size() && number <= SlideTable::Size; ++number) {
        const QJsonObject slide = slides[number - 1].toObject();
        SlideRecord& record = project.slides[number];
        for (const DescribedSlideField& field : slideFields)
            if (slide.contains(QLatin1String(field.name)))
                record.*field.field = slide[QLatin1String(field.name)].toString();
        for (int k = 1; k <= SlideRecord::ParameterCount; ++k) {
            const QString name = QStringLiteral("param%1").arg(k);
            if (slide.contains(name))
                record.param(k) = slide[name].toString();
        }
    }
    return project;
}
