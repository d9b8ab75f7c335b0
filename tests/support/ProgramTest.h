// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QObject>

#include <memory>

class QWidget;

// The fixture of the widget tests: the whole program with scripted dialogs,
// started in a fresh temporary directory of the test's own.
class ProgramTest : public QObject
{
protected:
    // Creates the temporary directory; the program is not started yet.
    void makeDirectory();
    // Starts the program with directory as the current one.
    void startIn(const QString& directory, const QStringList& dialUpEntries = {});
    // Accepts the chooser's directory, as the first Ok does.
    void acceptChooserDirectory();
    // Ends the program and removes the directory.
    void stop();

    MainWindow& main() { return program->main(); }
    QuarnelWindows& windows() { return program->windows; }
    AppletDocument& document() { return program->document; }
    EditingState& editing() { return program->editing; }
    Folders& folders() { return program->editing.folders; }
    QStringList shown() { return program->dialogs.take(); }
    void click(QWidget* widget);
    // Drops files on target, as the desktop delivers a drop from the file manager.
    void dropFiles(QWidget* target, const QStringList& files);
    void dropUrls(QWidget* target, const QList<QUrl>& urls);

    // The preview's module the program loads; none unless a test sets it.
    QString previewModule;
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<Program> program;
};
