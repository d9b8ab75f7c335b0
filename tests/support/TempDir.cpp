// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDir.h"

#include "BuildSettings.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <QTest>

// Gives a test its own directory and helps it read, write and compare whole files. A directory or
// file that cannot be made ends the test program, while an unreadable file fails the current test
// and yields empty bytes. Golden files are read through readBytes and compared by firstDifference.
TempDir::TempDir()
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary directory: %s", qPrintable(m_dir.errorString()));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // This marks the test as failed but does not leave it; the caller goes on with the empty
        // bytes.
        QTest::qFail(qPrintable("cannot read " + path), __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

QByteArray goldenBytes(const QString& name)
{
    QByteArray bytes = readBytes(QStringLiteral(QUARNEL_TEST_DATA "/") + name);
    return bytes.replace("quarnel.example.org", BuildSettings::homePageAddress);
}

QStringList fileNames(const QString& directory)
{
    // Hidden adds names that start with a dot; subdirectories are left out, and the names come
    // sorted.
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return {};
    const QList<QByteArray> got = actual.split('\n');
    const QList<QByteArray> want = expected.split('\n');
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
        const QByteArray a = i < got.size() ? got.at(i) : QByteArray("(end)");
        const QByteArray b = i < want.size() ? want.at(i) : QByteArray("(end)");
        // Bytes that would not show are percent-encoded, so a stray carriage return appears as
        // %0D. Both lines go into one arg call, so an encoded %1F in the first is not taken for a
        // place marker.
        if (a != b)
            return QStringLiteral("line %1 differs:\n   actual: %2\n expected: %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(a.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]^`{|}~")),
                     QString::fromLatin1(b.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]^`{|}~")));
    }
    // Reached when real text equals the filler, as with "a" against "a\n(end)".
    return QStringLiteral("the bytes differ");
}
