#include "TempDir.h"

#include "BuildSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TempDir::TempDir()
{
    EXPECT_TRUE(m_dir.isValid());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray goldenBytes(const QString& name)
{
    QByteArray bytes = readBytes(QStringLiteral(QUARNEL_TEST_DATA "/") + name);
    return bytes.replace("quarnel.example.org", BuildSettings::homePageAddress);
}

QStringList fileNames(const QString& directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
