// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A regular file read from its start in pieces. Anything else (a folder, a
// pipe, a device) is refused before it is opened, so that reading never
// blocks. Every failure names the file: "'notes.htm': File not found".
class FileReader
{
public:
    explicit FileReader(const QString& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    // The next piece of the file, valid until the next call; empty at its end.
    QByteArrayView nextPiece();
    // The bytes handed out so far: more than size() where the file grows.
    qint64 bytesRead() const { return m_bytesRead; }

    // The name a message gives the file: its bare name.
    const QString& name() const { return m_name; }

private:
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
    QByteArray m_buffer;
};
