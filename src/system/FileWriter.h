// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// Writes a whole file so that it is either complete or not there at all:
// the bytes go to an unnamed file in the target's directory (or, where the
// file system has none, a short temporary name there), which replaces the
// target only once it is complete and on disk. A replaced file keeps its
// mode; a new one gets 0666 less the umask. A failure leaves an existing
// target as it was and removes the temporary file. Failures are thrown as the
// I/O messages.
class FileWriter
{
public:
    enum class Temporary
    {
        Unnamed,
        // For a file that another program writes: the temporary file has a
        // name from the start, temporaryPath().
        Named
    };

    // Opens the temporary file; fails as creating the target would.
    explicit FileWriter(const QString& targetPath, Temporary temporary = Temporary::Unnamed);
    ~FileWriter();

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The named temporary file's path; empty for an unnamed one.
    QString temporaryPath() const;

    void append(const QByteArray& bytes) { m_pending += bytes; }
    // The bytes appended so far: the file's content once committed.
    const QByteArray& content() const { return m_pending; }
    // Appends text as UTF-8, followed by CR LF.
    void appendLine(QStringView line);
    // Appends UTF-8 text byte for byte, followed by CR LF.
    void appendLine(QUtf8StringView line);
    // Puts the file in place. Nothing is written after a failed commit.
    void commit();
    // Puts the file in place where no file of its name is there; false, and
    // nothing written, where one is.
    bool commitAsNew();

private:
    enum class Existing
    {
        Replace,
        Keep
    };
    bool place(Existing existing);
    bool moveIntoPlace(Existing existing);
    void openTemporary(Temporary temporary);
    void writeAll(const QByteArray& bytes);
    void linkUnderShortName();
    void discard();

    QByteArray m_targetPath;
    QByteArray m_directory;
    QByteArray m_temporaryPath; // named temporary file, once it has a name
    QByteArray m_pending;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    int m_keptMode = -1; // the mode of the file replaced, if any
    int m_fd = -1;
    bool m_unnamed = false;
};

// Writes bytes as the whole content of path, replacing it only when complete.
void writeWholeFile(const QString& path, const QByteArray& bytes);
