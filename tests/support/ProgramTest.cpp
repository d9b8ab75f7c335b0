// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "ui/DirectoryChooser.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

void ProgramTest::makeDirectory()
{
    dir = std::make_unique<TempDir>();
}

void ProgramTest::startIn(const QString& directory, const QStringList& dialUpEntries)
{
    program.reset();
    QDir::setCurrent(directory);
    program = std::make_unique<Program>(dialUpEntries);
    program->start();
}

void ProgramTest::acceptChooserDirectory()
{
    click(control(windows().directoryChooser(), "Button2"));
}

void ProgramTest::stop()
{
    program.reset();
    QDir::setCurrent(QDir::tempPath());
    dir.reset();
}

void ProgramTest::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}
