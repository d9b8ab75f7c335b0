#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file so that it is either complete or not there at all:
// the bytes go to a temporary file beside the target, which replaces the
// target only once it is complete and on disk. A failure leaves an existing
// target as it was and removes the temporary file. Failures are thrown as
// the I/O messages.
class FileWriter
{
public:
    // Creates the temporary file; fails as creating the target would.
    explicit FileWriter(const QString& targetPath);
    ~FileWriter();

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void append(const QByteArray& bytes) { m_pending += bytes; }
    // Appends text as UTF-8, followed by CR LF.
    void appendLine(const QString& line);
    // Puts the file in place. Nothing is written after a failed commit.
    void commit();

private:
    void writeAll(const QByteArray& bytes);
    void discard();

    QByteArray m_targetPath;
    QByteArray m_temporaryPath;
    QByteArray m_pending;
    int m_fd = -1;
};

// Writes bytes as the whole content of path, replacing it only when complete.
void writeWholeFile(const QString& path, const QByteArray& bytes);
