// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>

class QThreadPool;

// What is known of an image file's picture at one size.
struct Thumbnail
{
    enum class State
    {
        Pending, // being decoded
        Ready,   // image holds it
        Missing, // no such file, or not an image that can be read
    };
    State state = State::Pending;
    // When ready: the file's image scaled down to fit the size asked for,
    // its aspect kept; never larger than the file's own.
    QImage image;
};

// Images decoded scaled, off the user-interface thread, and kept by file
// name, modification time and size, so that the editor never waits for one.
class ThumbnailCache : public QObject
{
    Q_OBJECT

public:
    // Decodes on pool; the global pool when none is given.
    explicit ThumbnailCache(QThreadPool* pool = nullptr, QObject* parent = nullptr);

    enum class Priority
    {
        Normal,
        // Decoded before every normal one still waiting, as the slide's
        // own picture is.
        High,
    };

    // The picture of path at size, in device pixels. Pending starts its
    // decode; thumbnailReady follows when it is done, ready or missing.
    Thumbnail thumbnail(const QString& path, QSize size, Priority priority = Priority::Normal);

    // Watches folder, and each image in it asked for since, for files that
    // appear, change or go; the folder watched before is let go.
    void watchFolder(const QString& folder);

Q_SIGNALS:
    void thumbnailReady(const QString& path);
    // A file of the watched folder appeared, changed or went: pictures of
    // it asked for again show it as it is now.
    void folderChanged();

private:
    struct Key
    {
        QString path;
        QSize size;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.path, key.size.width(), key.size.height());
        }
    };
    // A file as it was when its decode started: a change of either means
    // the picture has to be decoded again.
    struct Version
    {
        QDateTime modified;
        qint64 bytes = 0;
        bool operator==(const Version&) const = default;
    };
    struct Entry
    {
        Version version;
        Thumbnail thumbnail;
    };

    struct Decode
    {
        Key key;
        Version version;
        Priority priority;
    };

    void queueDecode(const Decode& decode);
    void startQueuedDecodes();
    void decoded(const Key& key, const Version& version, const QImage& image);
    void watchFile(const QString& path);
    void fileChanged(const QString& path);

    QThreadPool* m_pool;
    QCache<Key, Entry> m_decoded;
    QHash<Key, Version> m_pending;
    // Decodes asked for while painting start in events of their own, a few
    // at a time, so that a paint of many thumbnails stays short.
    QList<Decode> m_queued;
    QTimer m_starter;

    QFileSystemWatcher m_watcher;
    QString m_watchedFolder;
    QSet<QString> m_watchedFiles;
    // The events of one file being written are told once.
    QTimer m_changeTold;
};
