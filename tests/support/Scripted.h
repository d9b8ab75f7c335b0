// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/DialUp.h"
#include "desktop/Shell.h"
#include "project/AppletDocument.h"
#include "project/EditingState.h"
#include "ui/PreviewModule.h"
#include "ui/QuarnelWindows.h"
#include "ui/Services.h"
#include "ui/StartUp.h"
#include "widgets/UserDialogs.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <optional>

// Answers the program's boxes and file dialogs from a script and records
// every box shown, as "kind: text".
class ScriptedDialogs : public UserDialogs
{
public:
    void message(const QString& text) override { shown << "message: " + text; }
    void information(const QString& text) override { shown << "information: " + text; }
    void error(const QString& message) override { shown << "error: " + message + '.'; }
    bool confirm(const QString& text) override;
    // Cancel where the script has no answer left.
    UnsavedChanges askAboutChanges(const QString& text) override;
    std::optional<QString> openFile(FileDialog& dialog) override { return answer(dialog, "open"); }
    std::optional<QString> saveFile(FileDialog& dialog) override { return answer(dialog, "save"); }

    // Takes the boxes shown so far.
    QStringList take();

    QStringList shown;
    std::deque<bool> confirmAnswers;
    std::deque<UnsavedChanges> changesAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    QList<FileDialog> fileDialogsShown;

private:
    std::optional<QString> answer(FileDialog& dialog, const char* kind);
};

class RecordingShell : public Shell
{
public:
    void open(const QString& target) override { opened << target; }
    QStringList opened;
};

class ScriptedDialUp : public DialUp
{
    Q_OBJECT

public:
    explicit ScriptedDialUp(QStringList entries) : names(std::move(entries)) {}
    void readEntryNames() override { reportEntryNamesLater(names); }
    void dial(const QString& entryName, const QString& userName, const QString& password) override;
    void reportConnected() { Q_EMIT connected(); }

    QStringList names;
    QStringList dials;
    int hangUps = 0;
};

// How a program of the tests finds the browser player's setting at its start.
enum class WebPlayerSetting
{
    // Unchecked: the pages most tests compare are those without the player.
    Unchecked,
    // As the test left the settings file.
    AsFound,
};

// The whole program with scripted dialogs, created in the current directory.
struct Program
{
    explicit Program(const QStringList& dialUpEntries = {},
                     WebPlayerSetting webPlayer = WebPlayerSetting::Unchecked,
                     const QString& previewModule = {});
    // Without a preview module, the Slide tab keeps its still picture.
    Program(const QStringList& dialUpEntries, const QString& previewModule)
        : Program(dialUpEntries, WebPlayerSetting::Unchecked, previewModule)
    {
    }

    MainWindow& main() { return *windows.mainWindow(); }
    // Shows the main window and waits for the start-up step.
    void start();

    // Made first, as the windows read the settings file.
    bool settingsPrepared;
    AppletDocument document;
    EditingState editing;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    ScriptedDialUp dialUp;
    PreviewModule preview;
    Services services{dialogs, shell, dialUp, preview};
    QuarnelWindows windows{document, editing, services};
    StartUp startUp{windows, dialogs};
};

// The control of window with that object name; the test stops without it.
template <typename T = QWidget> T* control(const QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("%s has no %s", qPrintable(window->objectName()), name);
    return found;
}

class QComboBox;
class QLineEdit;
// Types text into an edit key by key after selecting what it holds.
void typeInto(QLineEdit* edit, const QString& text);
// Chooses entry index of a drop-down list with the keyboard, as a user
// does: the list reports the entry as activated, even when it showed it.
void chooseItem(QComboBox* list, int index);

// The main function of a widget test: offscreen, without native dialogs.
#define QUARNEL_WIDGET_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);                                   \
        /* the settings of the tests' own, never the user's */                                     \
        QTemporaryDir settings;                                                                    \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));                            \
        QApplication app(argc, argv);                                                              \
        QApplication::setQuitOnLastWindowClosed(false);                                            \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
