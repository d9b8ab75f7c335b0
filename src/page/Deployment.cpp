// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/Deployment.h"

#include "project/IntegerConversion.h"
#include "system/FileCopy.h"
#include "system/FileWriter.h"
#include "system/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace {

const QString classFiles[] = {QStringLiteral("quarnel1.class"), QStringLiteral("quarnel2.class")};

bool sameContent(const QString& one, const QString& other)
{
    QFile first(one);
    QFile second(other);
    return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) &&
           first.size() == second.size() && first.readAll() == second.readAll();
}

void copyInto(const QString& fromDirectory, const QString& toDirectory, const QString& name)
{
    copyFile(joinPath(fromDirectory, name), joinPath(toDirectory, name));
}

} // namespace

QString appletFileSource(const AppletProject& project, const QString& name)
{
    const QString inProgramDirectory = joinPath(project.programDirectory, name);
    if (QFileInfo::exists(inProgramDirectory) || project.appletDirectory.isEmpty())
        return inProgramDirectory;
    return joinPath(project.appletDirectory, name);
}

QString installedFile(const AppletProject& project, const QString& name)
{
    for (const QString& directory :
         {project.programDirectory, project.appletDirectory, project.installedDataDirectory}) {
        if (!directory.isEmpty() && QFileInfo::exists(joinPath(directory, name)))
            return joinPath(directory, name);
    }
    return {};
}

QString helpPagePath(const AppletProject& project)
{
    const QString name = QStringLiteral("Quarnel Help.htm");
    const QString found = installedFile(project, name);
    return found.isEmpty() ? joinPath(project.programDirectory, name) : found;
}

bool deployWebPlayer(const AppletProject& project)
{
    const QString source = installedFile(project, webPlayerScript);
    if (source.isEmpty())
        return false;
    const QString target = joinPath(project.workingDirectory, webPlayerScript);
    if (!sameContent(source, target))
        copyFile(source, target);
    return true;
}

void deployAppletFiles(const AppletProject& project)
{
    for (const QString& name : classFiles)
        copyFile(appletFileSource(project, name), joinPath(project.workingDirectory, name));
    // Held as an 8-bit count, as the slide count never passes 254.
    const auto slideCount = std::uint8_t(toInteger(project.settings.slideCount));
    for (int number = 1; number <= slideCount; ++number) {
        copyInto(project.previousWorkingDirectory, project.workingDirectory,
                 project.slides[number].backgroundImage);
    }
}

QString importImage(const AppletProject& project, const QString& fullPath)
{
    const QString name = bareFileName(fullPath);
    if (!project.workingDirectory.isEmpty())
        copyFile(fullPath, joinPath(project.workingDirectory, name));
    return name;
}

void writePageText(const QString& path, const QStringList& viewLines)
{
    FileWriter text(path);
    for (const QString& line : viewLines) {
        if (line.isEmpty())
            break;
        text.appendLine(line);
    }
    text.commit();
}

QStringList missingImages(const AppletProject& project)
{
    const int slideCount =
        std::clamp(parseInteger(project.settings.slideCount).value_or(0), 0, SlideTable::Size - 1);
    QStringList missing;
    for (int number = 1; number <= slideCount; ++number) {
        const QString& name = project.slides[number].backgroundImage;
        if (!name.isEmpty() && !missing.contains(name) &&
            !QFileInfo::exists(joinPath(project.workingDirectory, name)))
            missing << name;
    }
    return missing;
}

bool classFilesMissing(const AppletProject& project)
{
    return std::any_of(std::begin(classFiles), std::end(classFiles), [&](const QString& name) {
        return !QFileInfo::exists(joinPath(project.workingDirectory, name));
    });
}

bool appletClassPresent(const AppletProject& project)
{
    return QFileInfo::exists(joinPath(project.workingDirectory, classFiles[0]));
}
