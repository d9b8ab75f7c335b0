// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ThumbnailCache.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>

namespace {

// Enough for every thumbnail of 254 slides and a few full-window previews.
constexpr qsizetype cacheBytes = 96 * 1024 * 1024;
// The rest of the queue waits for the next turn of the event loop, which lets input through and
// urgent requests go ahead of it.
constexpr int decodesStartedAtOnce = 64;
// Each further change starts the wait anew, so a burst of them is told once, after it has paused.
constexpr int changesGatheredMs = 100;

// Runs on the pool: reads the image already scaled where the format can,
// as JPEG can. The picture is shown as the applet shows it, so the file's
// orientation tag is not applied.
QImage decodeScaled(const QString& path, QSize box)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // Usually known from the header alone, before any pixel is decoded; invalid when the format
    // cannot tell.
    const QSize full = reader.size();
    // An image of 10000 × 10 in a box of 64 × 48 would scale to 64 × 0; expandedTo makes it 64 ×
    // 1.
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage image = reader.read();
    // Only for formats that hid their size above: the image was read whole and is scaled
    // afterwards.
    if (!full.isValid() && !image.isNull() &&
        (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QFuture<QImage> spawnDecode(QThreadPool& pool, const QString& path, QSize box, int priority)
{
    // Path and box are copied into the task, which outlives this call.
    return QtConcurrent::task([path, box] { return decodeScaled(path, box); })
        .onThreadPool(pool)
        .withPriority(priority)
        .spawn();
}

} // namespace

ThumbnailCache::ThumbnailCache(QThreadPool* pool, QObject* parent)
    : QObject(parent), m_pool(pool ? pool : QThreadPool::globalInstance()), m_decoded(cacheBytes)
{
    m_starter.setSingleShot(true);
    // Fires on return to the event loop, so the requests of one paint are gathered before a decode
    // starts.
    m_starter.setInterval(0);
    connect(&m_starter, &QTimer::timeout, this, &ThumbnailCache::startQueuedDecodes);
    m_changeTold.setSingleShot(true);
    m_changeTold.setInterval(changesGatheredMs);
    connect(&m_changeTold, &QTimer::timeout, this, &ThumbnailCache::folderChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_changeTold,
            qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ThumbnailCache::fileChanged);
}

void ThumbnailCache::watchFolder(const QString& folder)
{
    const QString absolute = QDir(folder).absolutePath();
    if (absolute == m_watchedFolder)
        return;
    // Tested first because removePaths warns about an empty list.
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_watchedFiles.clear();
    m_watchedFolder = absolute;
    m_watcher.addPath(absolute);
}

// A file written over in place changes nothing in its folder's listing, so
// the images shown are watched one by one too.
void ThumbnailCache::watchFile(const QString& path)
{
    if (m_watchedFolder.isEmpty() || m_watchedFiles.contains(path))
        return;
    // Both sides are absolute paths, so a relative folder still matches; files elsewhere,
    // subfolders included, are not watched.
    if (QFileInfo(path).absolutePath() != m_watchedFolder)
        return;
    // Recorded only on success, so that a file the watcher did not take is tried again at the next
    // request.
    if (m_watcher.addPath(path))
        m_watchedFiles.insert(path);
}

// A file removed or replaced is no longer watched; it is again when asked
// for next.
void ThumbnailCache::fileChanged(const QString& path)
{
    if (!m_watcher.files().contains(path))
        m_watchedFiles.remove(path);
    m_changeTold.start();
}

// Does not wait for a decode: the caller gets Pending and asks again after thumbnailReady.
Thumbnail ThumbnailCache::thumbnail(const QString& path, QSize size, Priority priority)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return {Thumbnail::State::Missing, {}};
    watchFile(path);
    const Key key{path, size};
    // Read from the disk at each call, so a changed file makes its old entry fail the comparison,
    // and nothing has to be purged.
    const Version version{file.lastModified(), file.size()};
    // Failed decodes are kept as well, so a broken image is not read again until its file changes.
    if (const Entry* entry = m_decoded.object(key); entry && entry->version == version)
        return entry->thumbnail;
    // The same version under way is not queued twice; a newer one is.
    if (const auto pending = m_pending.constFind(key);
        pending == m_pending.constEnd() || *pending != version)
        queueDecode({key, version, priority});
    return {Thumbnail::State::Pending, {}};
}

void ThumbnailCache::queueDecode(const Decode& decode)
{
    // Replaces an older pending version, whose result decoded() then drops.
    m_pending.insert(decode.key, decode.version);
    if (decode.priority == Priority::High)
        m_queued.prepend(decode);
    else
        m_queued.append(decode);
    if (!m_starter.isActive())
        m_starter.start();
}

void ThumbnailCache::startQueuedDecodes()
{
    const qsizetype count = std::min<qsizetype>(m_queued.size(), decodesStartedAtOnce);
    for (const Decode& decode : QList<Decode>(m_queued.first(count))) {
        auto* watcher = new QFutureWatcher<QImage>(this);
        // Connected before setFuture, so that a decode that ends at once is not missed. The lambda
        // runs on this object's thread, so the maps need no lock.
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, decode] {
            decoded(decode.key, decode.version, watcher->result());
            watcher->deleteLater();
        });
        watcher->setFuture(spawnDecode(*m_pool, decode.key.path, decode.key.size,
                                       decode.priority == Priority::High ? 1 : 0));
    }
    m_queued.remove(0, count);
    // With 150 queued, 64, 64 and 22 start in three turns.
    if (!m_queued.isEmpty())
        m_starter.start();
}

void ThumbnailCache::decoded(const Key& key, const Version& version, const QImage& image)
{
    const auto pending = m_pending.constFind(key);
    // The file changed while it was decoded: the newer decode will tell.
    if (pending != m_pending.constEnd() && *pending != version)
        return;
    m_pending.remove(key);
    const auto state = image.isNull() ? Thumbnail::State::Missing : Thumbnail::State::Ready;
    // The cache owns the entry. Its cost is its bytes, at least 1, as a null image has none.
    m_decoded.insert(key, new Entry{version, {state, image}},
                     std::max<qsizetype>(1, image.sizeInBytes()));
    // Names only the path, so every listener asks again at its own size.
    Q_EMIT thumbnailReady(key.path);
}
