// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh directory for one test, removed afterwards.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// A file of tests/data, with the build's home-page address in place of the
// default one.
QByteArray goldenBytes(const QString& name);
QStringList fileNames(const QString& directory);

// Where two files' bytes first differ: the line number and both lines;
// empty when they are the same.
QString firstDifference(const QByteArray& actual, const QByteArray& expected);

// Compares bytes with a golden file's, naming the first line that differs.
#define QUARNEL_COMPARE_BYTES(actual, expected)                                                    \
    do {                                                                                           \
        const QString difference = firstDifference((actual), (expected));                          \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)
