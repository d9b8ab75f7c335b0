// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/WebPictures.h"

#include "system/Failure.h"
#include "system/FileReader.h"
#include "system/FileWriter.h"
#include "system/Paths.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// The player's fallbacks where the page's width or height is not a number.
constexpr int fallbackWidth = 320;
constexpr int fallbackHeight = 240;
// A side doubled for the second picture is at most 65534, so the sizes worked out in prepare()
// stay within int.
constexpr int largestSide = 32767;
constexpr int webPictureQuality = 80;

// A number as the browser player reads one: blanks, an optional sign and
// decimal digits, within 1 to the largest side; the fallback otherwise.
int playerNumber(const QString& text, int fallback)
{
    // The pattern turns away text such as "12.5" or "640px" as a whole instead of reading its
    // leading digits.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!number.match(text).hasMatch())
        return fallback;
    // A run of digits too long for 64 bits leaves converted false and gives the fallback, as "0"
    // and "-5" do by the range check; " +640 " gives 640.
    bool converted = false;
    const qlonglong value = text.trimmed().toLongLong(&converted);
    return converted && value >= 1 && value <= largestSide ? int(value) : fallback;
}

// A name the player takes as a file in the page's folder: no scheme or
// drive, not absolute, no empty part and no "..".
bool playerReaches(const QString& name)
{
    // A colon is refused anywhere in the name, which covers both "http:" and "C:".
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return false;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Empty parts are kept by the split, so "a//b" and "pictures/" are refused, as is "a/../b"; a
    // single "." part passes.
    const QStringList parts = name.split(separators);
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString& part) { return part.isEmpty() || part == u".."; });
}

// What an image was when its picture was made.
struct SourceStamp
{
    // Size in bytes and modification time in milliseconds since 1970. Any difference in either
    // counts as a change, even an earlier time.
    qint64 size = 0;
    qint64 modified = 0;
    bool operator==(const SourceStamp&) const = default;
};

// The folder's index: each picture the folder holds that was written here,
// by its name within the folder.
class PreparedIndex
{
public:
    explicit PreparedIndex(QString folder) : m_path(joinPath(folder, webPicturesIndex))
    {
        // Without an index the table stays empty, so a file already lying under a picture's name
        // counts as not written here.
        if (!QFileInfo::exists(m_path))
            return;
        QByteArray text;
        FileReader file(m_path);
        for (QByteArrayView piece = file.nextPiece(); !piece.isEmpty(); piece = file.nextPiece())
            text.append(piece);
        for (const QByteArray& line : text.split('\n')) {
            // Names are percent-encoded and hold no blank, so a sound line has exactly three
            // fields. The empty piece after the last line break has one and is skipped; of two
            // lines with the same name the later wins.
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3)
                m_entries.insert(QUrl::fromPercentEncoding(fields[2]),
                                 {fields[0].toLongLong(), fields[1].toLongLong()});
        }
    }

    bool names(const QString& picture) const { return m_entries.contains(picture); }
    std::optional<SourceStamp> stampOf(const QString& picture) const
    {
        // An empty result compares unequal to every stamp, so a picture the index does not know is
        // never taken as up to date.
        const auto found = m_entries.constFind(picture);
        return found == m_entries.cend() ? std::nullopt : std::optional(*found);
    }

    void record(const QString& picture, SourceStamp stamp)
    {
        // The whole index is rewritten after each picture, so a run stopped midway keeps the
        // entries of the pictures already made.
        m_entries.insert(picture, stamp);
        QStringList names = m_entries.keys();
        // The hash has no fixed order; sorting gives the same entries the same file.
        names.sort();
        QByteArray text;
        for (const QString& name : names) {
            const SourceStamp& s = m_entries[name];
            // The slash is left unencoded so subfolders stay readable, while a blank becomes %20
            // and cannot split the line into a fourth field.
            text += QByteArray::number(s.size) + ' ' + QByteArray::number(s.modified) + ' ' +
                    QUrl::toPercentEncoding(name, "/") + '\n';
        }
        writeWholeFile(m_path, text);
    }

private:
    QString m_path;
    QHash<QString, SourceStamp> m_entries;
};

// One picture to make: its name within the folder, its path, and the size
// it fits into.
struct Target
{
    // Relative to quarnel-web and without that prefix, which is the form the index uses as its
    // key.
    QString name;
    QString path;
    QSize bounds;
};

// The leading "'image': " is what prepareWebPictures() looks for to avoid naming the image twice;
// change both together.
[[noreturn]] void refuse(const QString& image, const QString& reason)
{
    throw Failure(QStringLiteral("'%1': %2").arg(image, reason));
}

QByteArray readWhole(const QString& path)
{
    FileReader file(path);
    QByteArray bytes;
    bytes.reserve(file.size());
    for (QByteArrayView piece = file.nextPiece(); !piece.isEmpty(); piece = file.nextPiece())
        bytes.append(piece);
    return bytes;
}

// The image decoded at no more than bounds, the way a browser shows it.
QImage decodeFitted(const QString& image, const QByteArray& bytes, QSize bounds)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Formats that do not tell their size before decoding give an invalid size; these are decoded
    // in full and left to fitted() to shrink.
    const QSize natural = reader.size();
    // Scaling is asked for only when a side is too long, so small images are not enlarged. With
    // bounds of 1280 × 960, an image of 2000 × 1000 is decoded at 1280 × 640.
    if (natural.isValid() &&
        (natural.width() > bounds.width() || natural.height() > bounds.height()))
        reader.setScaledSize(natural.scaled(bounds, Qt::KeepAspectRatio));
    QImage decoded = reader.read();
    if (decoded.isNull())
        refuse(image,
               QStringLiteral("not an image Quarnel can read (%1)").arg(reader.errorString()));
    return decoded;
}

QImage fitted(const QImage& picture, QSize bounds)
{
    // Still needed after decodeFitted(): one decoded image serves both sizes, and its bounds were
    // applied before any rotation stored in the image. A decoded 1280 × 640 becomes 640 × 320 for
    // bounds of 640 × 480.
    if (picture.width() <= bounds.width() && picture.height() <= bounds.height())
        return picture;
    return picture.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray encodeWebP(const QString& image, const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(webPictureQuality);
    // Also fails when Qt has no WebP writer installed; the message then carries the writer's own
    // reason.
    if (!writer.write(picture))
        refuse(image,
               QStringLiteral("the WebP picture could not be made (%1)").arg(writer.errorString()));
    return buffer.data();
}

// Holds what the images of one run share: the folder and the index, read once on construction. It
// keeps only a reference to the work, which must outlive it.
class Preparation
{
public:
    explicit Preparation(const WebPictureWork& work)
        : m_work(work), m_folder(joinPath(work.workingDirectory, webPicturesFolder)),
          m_index(m_folder)
    {
    }

    // Makes the pictures of one image that are missing or out of date.
    void prepare(const QString& image, WebPictureOutcome& outcome)
    {
        const QString source = joinPath(m_work.workingDirectory, image);
        const QFileInfo info(source);
        if (!info.exists())
            refuse(image, QStringLiteral("File not found"));
        // Taken before the image's bytes are read: if the image changes in between, the older
        // stamp is recorded and the next run makes the pictures again.
        const SourceStamp stamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
        QList<Target> due;
        // The smaller size comes first; write() relies on the last due target being the largest.
        for (const int scale : {1, 2}) {
            const QSize bounds(m_work.width * scale, m_work.height * scale);
            // Cuts off "quarnel-web/", 12 characters, leaving "sun.gif.640x480.webp".
            const QString name = webPictureName(image, bounds.width(), bounds.height())
                                     .mid(webPicturesFolder.size() + 1);
            const QString path = joinPath(m_folder, name);
            // Checked before anything is written, so one foreign file stops both sizes of this
            // image.
            if (QFileInfo::exists(path) && !m_index.names(name))
                refuse(image,
                       QStringLiteral("%1/%2 is a file Quarnel did not write; it is left as it is")
                           .arg(webPicturesFolder, name));
            // The file must exist as well as match: a picture deleted by hand is made again though
            // the index still names it.
            if (QFileInfo::exists(path) && m_index.stampOf(name) == stamp)
                ++outcome.kept;
            else
                due.append({name, path, bounds});
        }
        // With both pictures up to date the image is neither read nor decoded.
        if (due.isEmpty())
            return;
        write(image, readWhole(source), stamp, due);
        outcome.written += int(due.size());
    }

private:
    void write(const QString& image, const QByteArray& bytes, SourceStamp stamp,
               const QList<Target>& due)
    {
        // Decoding once, at the largest size due, is enough for each target, since the others are
        // scaled down from it.
        const QSize largest = due.last().bounds;
        const QImage decoded = decodeFitted(image, bytes, largest);
        for (const Target& target : due) {
            const QByteArray webp = encodeWebP(image, fitted(decoded, target.bounds));
            const QString directory = QFileInfo(target.path).path();
            if (!QDir().mkpath(directory))
                refuse(image,
                       QStringLiteral("the folder %1 could not be made").arg(webPicturesFolder));
            // Must come after mkpath(), because the canonical path of a folder that does not exist
            // is empty.
            if (!insideFolder(directory))
                refuse(image, QStringLiteral("%1 leads out of the working directory through a link")
                                  .arg(webPicturesFolder));
            // The file goes first, so a failed write never records the new stamp for a picture
            // that was not made.
            writeWholeFile(target.path, webp);
            m_index.record(target.name, stamp);
        }
    }

    // Whether directory, links followed, lies in the working directory's own
    // quarnel-web: a link there must not send the pictures elsewhere.
    bool insideFolder(const QString& directory) const
    {
        const QString folder = QFileInfo(m_folder).canonicalFilePath();
        const QString expected =
            joinPath(QFileInfo(m_work.workingDirectory).canonicalFilePath(), webPicturesFolder);
        // The first test catches quarnel-web itself being a link, the second a link below it. The
        // added separator keeps a neighbour such as "quarnel-web-old" from passing as inside.
        const QString real = QFileInfo(directory).canonicalFilePath();
        return folder == expected &&
               (real == folder || real.startsWith(folder + QDir::separator()));
    }

    const WebPictureWork& m_work;
    QString m_folder;
    // Built from m_folder, so it has to be declared after it.
    PreparedIndex m_index;
};

} // namespace

QString webPictureName(const QString& image, int width, int height)
{
    return QStringLiteral("%1/%2.%3x%4.webp").arg(webPicturesFolder, image).arg(width).arg(height);
}

WebPictureWork webPictureWork(const AppletDocument& project, const QString& workingDirectory)
{
    WebPictureWork work;
    work.workingDirectory = workingDirectory;
    work.width = playerNumber(project.settings.width, fallbackWidth);
    work.height = playerNumber(project.settings.height, fallbackHeight);
    // The count ends up within 1 to 254: "300" gives 254, while "0" or an empty text gives 1.
    const int slideCount =
        std::clamp(playerNumber(project.settings.slideCount, 1), 1, SlideTable::Size - 1);
    for (int number = 1; number <= slideCount; ++number) {
        const QString& image = project.slides[number].backgroundImage;
        // Names the player cannot reach are left out without a failure, the empty name of a slide
        // without an image among them. Slides with sun, moon, sun give sun, moon.
        if (playerReaches(image) && !work.images.contains(image))
            work.images << image;
    }
    return work;
}

WebPictureOutcome prepareWebPictures(const WebPictureWork& work, const WebPictureProgress& progress,
                                     const std::atomic_bool& cancel)
{
    WebPictureOutcome outcome;
    const int total = int(work.images.size());
    std::optional<Preparation> preparation;
    try {
        // An index that cannot be read ends the run with this one failure; going on without it
        // would make every existing picture look foreign.
        preparation.emplace(work);
    } catch (const Failure& failure) {
        outcome.failures << failure.message();
        return outcome;
    }
    for (int done = 0; done < total; ++done) {
        // Looked at only between images, so an image already begun gets both its pictures.
        if (cancel) {
            outcome.cancelled = true;
            break;
        }
        const QString& image = work.images[done];
        try {
            preparation->prepare(image, outcome);
        } catch (const Failure& failure) {
            // Every line names the image, whatever step failed.
            const QString named = QStringLiteral("'%1': ").arg(image);
            // Failures from refuse() already start with the name; those from reading or writing
            // files may not.
            outcome.failures << (failure.message().startsWith(named) ? failure.message()
                                                                     : named + failure.message());
        }
        // Failed images count as done too, so an uncancelled run reaches the total. An empty
        // function is allowed and skipped.
        if (progress)
            progress(done + 1, total);
    }
    return outcome;
}
