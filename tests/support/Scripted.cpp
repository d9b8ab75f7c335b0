// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Scripted.h"

#include "ui/MainWindow.h"

#include "system/RecentPages.h"

#include "BuildSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Plays the user's part in tests: dialogs answer from queues filled beforehand and log what was
// shown, dialling is recorded, and helpers press keys in widgets. Each question takes the answer
// at the front of its queue; an empty queue gives no, Cancel or no file.
bool ScriptedDialogs::confirm(const QString& text)
{
    shown << "confirm: " + text;
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

UnsavedChanges ScriptedDialogs::askAboutChanges(const QString& text)
{
    shown << "changes: " + text;
    if (changesAnswers.empty())
        return UnsavedChanges::Cancel;
    const UnsavedChanges answer = changesAnswers.front();
    changesAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::answer(FileDialog& dialog, const char* kind)
{
    shown << QString::fromLatin1(kind) + " dialog";
    // Copied before lastFile changes, so a test sees the settings the dialog was opened with.
    fileDialogsShown << dialog;
    if (fileAnswers.empty())
        return std::nullopt;
    const std::optional<QString> file = fileAnswers.front();
    fileAnswers.pop_front();
    if (file)
        dialog.lastFile = *file;
    return file;
}

QStringList ScriptedDialogs::take()
{
    QStringList taken = shown;
    shown.clear();
    return taken;
}

// Each dial after the first counts as hanging up the one before: three dials give two hang-ups.
void ScriptedDialUp::dial(const QString& entryName, const QString& userName,
                          const QString& password)
{
    if (!dials.isEmpty())
        ++hangUps;
    dials << entryName + '|' + userName + '|' + password;
}

namespace {

// Returns a value only so that it can initialise Program's first member, ahead of the windows.
bool prepareSettings(WebPlayerSetting webPlayer)
{
    if (webPlayer == WebPlayerSetting::Unchecked)
        RecentPages(QString::fromUtf8(BuildSettings::applicationId)).setWebPlayer(false);
    return true;
}

} // namespace

Program::Program(const QStringList& dialUpEntries, WebPlayerSetting webPlayer,
                 const QString& previewModule)
    : settingsPrepared(prepareSettings(webPlayer)), dialUp(dialUpEntries), preview(previewModule)
{
}

void Program::start()
{
    startUp.showMainWindow();
    // Waits with the event loop running until the window is enabled; on a timeout the test is
    // marked failed.
    QTRY_VERIFY(main().isEnabled());
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // Typing no keys would leave the selected text in place, so it is deleted instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void chooseItem(QComboBox* list, int index)
{
    list->setFocus();
    // Steps off the entry first so that the loops below come back to it: for index 2, up to 1 and
    // down again; for index 0, down to 1 and up.
    if (list->currentIndex() == index)
        QTest::keyClick(list, index > 0 ? Qt::Key_Up : Qt::Key_Down);
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}
