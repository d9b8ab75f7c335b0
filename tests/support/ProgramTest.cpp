// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "ui/DirectoryChooser.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

// Runs the whole program inside a temporary directory and feeds its widgets simulated clicks and
// drops. A test calls makeDirectory before it uses dir, then startIn, and finally stop.
void ProgramTest::makeDirectory()
{
    dir = std::make_unique<TempDir>();
}

void ProgramTest::startIn(const QString& directory, const QStringList& dialUpEntries)
{
    // The old program is destroyed before the directory changes, and the new one is created after,
    // since it starts out in the current directory.
    program.reset();
    QDir::setCurrent(directory);
    program = std::make_unique<Program>(dialUpEntries, previewModule);
    program->start();
}

void ProgramTest::acceptChooserDirectory()
{
    click(control(windows().directoryChooser(), "Button2"));
}

void ProgramTest::stop()
{
    program.reset();
    // The process steps out of the directory before it is removed, and the program is gone by
    // then.
    QDir::setCurrent(QDir::tempPath());
    dir.reset();
}

void ProgramTest::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void ProgramTest::dropFiles(QWidget* target, const QStringList& files)
{
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    dropUrls(target, urls);
}

void ProgramTest::dropUrls(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    // A drop is sent as enter, move and drop in turn; sendEvent returns after delivery, so the
    // local data outlives its use.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
