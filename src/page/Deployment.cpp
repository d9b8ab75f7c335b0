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

QString appletFileSource(const Folders& folders, const QString& name)
{
    const QString inProgramDirectory = joinPath(folders.programDirectory, name);
    if (QFileInfo::exists(inProgramDirectory) || folders.appletDirectory.isEmpty())
        return inProgramDirectory;
    return joinPath(folders.appletDirectory, name);
}

QString installedFile(const Folders& folders, const QString& name)
{
    for (const QString& directory :
         {folders.programDirectory, folders.appletDirectory, folders.installedDataDirectory}) {
        if (!directory.isEmpty() && QFileInfo::exists(joinPath(directory, name)))
            return joinPath(directory, name);
    }
    return {};
}

QString helpPagePath(const Folders& folders)
{
    const QString name = QStringLiteral("Quarnel Help.htm");
    const QString found = installedFile(folders, name);
    return found.isEmpty() ? joinPath(folders.programDirectory, name) : found;
}

bool deployWebPlayer(const Folders& folders)
{
    const QString source = installedFile(folders, webPlayerScript);
    if (source.isEmpty())
        return false;
    const QString target = joinPath(folders.workingDirectory, webPlayerScript);
    if (!sameContent(source, target))
        copyFile(source, target);
    return true;
}

void deployAppletFiles(const Folders& folders, const AppletDocument& document)
{
    for (const QString& name : classFiles)
        copyFile(appletFileSource(folders, name), joinPath(folders.workingDirectory, name));
    // Held as an 8-bit count, as the slide count never passes 254.
    const auto slideCount = std::uint8_t(toInteger(document.settings.slideCount));
    for (int number = 1; number <= slideCount; ++number) {
        copyInto(folders.previousWorkingDirectory, folders.workingDirectory,
                 document.slides[number].backgroundImage);
    }
}

QString importImage(const Folders& folders, const QString& fullPath)
{
    const QString name = bareFileName(fullPath);
    if (!folders.workingDirectory.isEmpty())
        copyFile(fullPath, joinPath(folders.workingDirectory, name));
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

QStringList missingImages(const Folders& folders, const AppletDocument& document)
{
    const int slideCount =
        std::clamp(parseInteger(document.settings.slideCount).value_or(0), 0, SlideTable::Size - 1);
    QStringList missing;
    for (int number = 1; number <= slideCount; ++number) {
        const QString& name = document.slides[number].backgroundImage;
        if (!name.isEmpty() && !missing.contains(name) &&
            !QFileInfo::exists(joinPath(folders.workingDirectory, name)))
            missing << name;
    }
    return missing;
}

bool classFilesMissing(const Folders& folders)
{
    return std::any_of(std::begin(classFiles), std::end(classFiles), [&](const QString& name) {
        return !QFileInfo::exists(joinPath(folders.workingDirectory, name));
    });
}

bool appletClassPresent(const Folders& folders)
{
    return QFileInfo::exists(joinPath(folders.workingDirectory, classFiles[0]));
}
