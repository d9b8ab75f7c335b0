// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/Deployment.h"

#include "project/IntegerConversion.h"
#include "system/Failure.h"
#include "system/FileCopy.h"
#include "system/FileReader.h"
#include "system/FileWriter.h"
#include "system/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace {

// Brings the files a page needs into the working directory, and tells which of them are missing
// there. The Folders value says where each file is looked for, and copyPresent() does the copying
// for the class files, the web player's script and the slide images. deployAppletFiles() and
// importImages() collect the message of each Failure and go on with the next file; elsewhere a
// failed copy is left to the caller. importImages() also records the size and hash of the copies
// it made, by which removeUnchangedCopy() later knows them again.
const QString classFiles[] = {QStringLiteral("quarnel1.class"), QStringLiteral("quarnel2.class")};

// Copies name from a folder the copy must not leave; nothing where the
// folder does not hold it.
std::optional<QString> copyPresent(const QString& fromFolder, const QString& name,
                                   const QString& toFolder, NameTaken whenTaken)
{
    const QString source = joinPath(fromFolder, name);
    // A slide without an image has an empty name, which counts as nothing to copy and not as a
    // failure.
    if (name.isEmpty() || !QFileInfo::exists(source))
        return std::nullopt;
    FileReader file(source, fromFolder);
    return copyFile(file, toFolder, name, whenTaken);
}

} // namespace

// The program directory wins when it holds the file. Otherwise the applet directory is returned
// without a look inside, so the file may be in neither; copyPresent() then copies nothing.
QString appletFileFolder(const Folders& folders, const QString& name)
{
    if (QFileInfo::exists(joinPath(folders.programDirectory, name)) ||
        folders.appletDirectory.isEmpty())
        return folders.programDirectory;
    return folders.appletDirectory;
}

QString installedFileFolder(const Folders& folders, const QString& name)
{
    // The order is the precedence: the first folder holding the file is taken, and an empty result
    // means that none does.
    for (const QString& directory :
         {folders.programDirectory, folders.appletDirectory, folders.installedDataDirectory}) {
        if (!directory.isEmpty() && QFileInfo::exists(joinPath(directory, name)))
            return directory;
    }
    return {};
}

QString helpPagePath(const Folders& folders)
{
    const QString name = QStringLiteral("Quarnel Help.htm");
    const QString found = installedFileFolder(folders, name);
    // Falls back to the program directory so that there is still a path to name when the help page
    // is not installed.
    return joinPath(found.isEmpty() ? folders.programDirectory : found, name);
}

bool deployWebPlayer(const Folders& folders)
{
    const QString folder = installedFileFolder(folders, webPlayerScript);
    if (folder.isEmpty())
        return false;
    // True tells that the script was found; a copy that fails leaves by its Failure instead.
    copyPresent(folder, webPlayerScript, folders.workingDirectory, NameTaken::Replace);
    return true;
}

QStringList deployAppletFiles(const Folders& folders, AppletDocument& document)
{
    QStringList failures;
    // Catches per file, so that one unreadable image does not keep the others from being copied.
    const auto attempt = [&failures](const std::function<void()>& copy) {
        try {
            copy();
        } catch (const Failure& failure) {
            failures << failure.message();
        }
    };
    for (const QString& name : classFiles) {
        attempt([&] {
            copyPresent(appletFileFolder(folders, name), name, folders.workingDirectory,
                        NameTaken::Replace);
        });
    }
    // Held as an 8-bit count, as the slide count never passes 254.
    const auto slideCount = std::uint8_t(toInteger(document.settings.slideCount));
    for (int number = 1; number <= slideCount; ++number) {
        // A reference, because the copy may get another name when its own is taken, and the
        // document must then name the copy. Where nothing is copied or the copy fails, the old
        // name stays.
        QString& image = document.slides[number].backgroundImage;
        attempt([&] {
            if (const std::optional<QString> copied =
                    copyPresent(folders.previousWorkingDirectory, image, folders.workingDirectory,
                                NameTaken::FreeName))
                image = *copied;
        });
    }
    return failures;
}

QString importImage(const Folders& folders, const QString& fullPath)
{
    const QString name = bareFileName(fullPath);
    // With no working directory yet there is nowhere to copy to: the bare name is returned and the
    // file is not even opened.
    if (folders.workingDirectory.isEmpty())
        return name;
    FileReader file(fullPath);
    return copyFile(file, folders.workingDirectory, name, NameTaken::FreeName);
}

namespace {

// The size and hash of the file at path, read with the one reader.
std::pair<qint64, QByteArray> fingerprint(const QString& path)
{
    FileReader file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    // An empty piece marks the end. Size and hash are taken from the same bytes, so they agree
    // with each other.
    for (QByteArrayView piece = file.nextPiece(); !piece.isEmpty(); piece = file.nextPiece()) {
        hash.addData(piece);
        size += piece.size();
    }
    return {size, hash.result()};
}

} // namespace

ImportedImages importImages(const Folders& folders, const QStringList& fullPaths)
{
    ImportedImages imported;
    const QString& folder = folders.workingDirectory;
    // A name there before holds the same bytes, or the copy takes another.
    QSet<QString> present;
    // Hidden and System bring in dot files and broken links, which occupy a name too. The listing
    // must come before the first import, or new copies would pass for old files.
    if (!folder.isEmpty())
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot))
            present.insert(name);
    for (const QString& fullPath : fullPaths) {
        try {
            const QString name = importImage(folders, fullPath);
            imported.names << name;
            // Only files made by this call are recorded. If "a.png" was there and the import
            // returns "a.png", nothing is added to copies, so a later removal cannot take the
            // earlier file.
            if (folder.isEmpty() || present.contains(name))
                continue;
            // The same picture chosen twice may return the same name twice; it is then recorded
            // once.
            present.insert(name);
            const auto [size, hash] = fingerprint(joinPath(folder, name));
            imported.copies << ImageCopy{fullPath, folder, name, size, hash};
        } catch (const Failure& failure) {
            imported.failures << failure.message();
        }
    }
    return imported;
}

bool removeUnchangedCopy(const ImageCopy& copy)
{
    const QString path = joinPath(copy.folder, copy.name);
    const QFileInfo file(path);
    // isFile() follows links, so a link is ruled out separately. Comparing sizes first spares
    // reading a file that has plainly changed.
    if (!file.isFile() || file.isSymLink() || file.size() != copy.size)
        return false;
    try {
        if (fingerprint(path) != std::pair(copy.size, copy.hash))
            return false;
    } catch (const Failure&) {
        // A file that cannot be read cannot be shown to be unchanged, so it is kept.
        return false;
    }
    return QFile::remove(path);
}

void writePageText(const QString& path, const QStringList& viewLines)
{
    FileWriter text(path);
    for (const QString& line : viewLines) {
        // The first empty line ends the text: of "a", "", "b" only "a" is written.
        if (line.isEmpty())
            break;
        text.appendLine(line);
    }
    text.commit();
}

QStringList missingImages(const Folders& folders, const AppletDocument& document)
{
    // A count that is no integer, or is negative, gives 0 and so no missing images; a count too
    // high stops at the last slide of the table.
    const int slideCount =
        std::clamp(parseInteger(document.settings.slideCount).value_or(0), 0, SlideTable::Size - 1);
    QStringList missing;
    for (int number = 1; number <= slideCount; ++number) {
        const QString& name = document.slides[number].backgroundImage;
        // An image used by several slides is listed once, at the place of its first slide.
        if (!name.isEmpty() && !missing.contains(name) &&
            !QFileInfo::exists(joinPath(folders.workingDirectory, name)))
            missing << name;
    }
    return missing;
}

// One absent class file is enough for true.
bool classFilesMissing(const Folders& folders)
{
    return std::any_of(std::begin(classFiles), std::end(classFiles), [&](const QString& name) {
        return !QFileInfo::exists(joinPath(folders.workingDirectory, name));
    });
}

// Looks for the first class file alone, so this and classFilesMissing() can both be true when only
// the second is absent.
bool appletClassPresent(const Folders& folders)
{
    return QFileInfo::exists(joinPath(folders.workingDirectory, classFiles[0]));
}
