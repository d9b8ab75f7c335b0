// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

// Which file a name stood for when it was opened.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// A regular file read from its start in pieces. Anything else (a folder, a
// pipe, a device) is refused before it is opened, and again after, as the
// opened file, so that reading never blocks. Every failure names the file:
// "'notes.htm': File not found".
class FileReader
{
public:
    // A file the user chose or the program keeps: links are followed.
    explicit FileReader(const QString& path);
    // A file that came with folder: its real path, links followed, must lie
    // inside folder, when it is looked up and as it is opened.
    FileReader(const QString& path, const QString& folder);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    FileIdentity identity() const { return m_identity; }
    // The next piece of the file, valid until the next call; empty at its end.
    QByteArrayView nextPiece();
    // The bytes handed out so far: more than size() where the file grows.
    qint64 bytesRead() const { return m_bytesRead; }
    // The rest of the file, refused where the whole is above maximumBytes.
    QByteArray readAll(qint64 maximumBytes);

    // The name a message gives the file: its bare name.
    const QString& name() const { return m_name; }

private:
    void open(const QByteArray& encoded, int flags);
    void checkStillInside(const QByteArray& realFolder);
    [[noreturn]] void fail(int systemError) const;

    // Closes the file however the reading ends, a failed opening too.
    struct Descriptor
    {
        int fd = -1;
        ~Descriptor();
    };

    QString m_name;
    Descriptor m_file;
    qint64 m_size = 0;
    qint64 m_bytesRead = 0;
    FileIdentity m_identity;
    QByteArray m_buffer;
};
