// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An open or save dialog that lives for the run: its settings, and the file
// chosen last time, which it offers again by its name in the folder it
// starts in.
struct FileDialog
{
    QStringList filters; // "label|pattern"
    QString defaultExtension;
    QString lastFile;
    // The folder it shows first; the process's current one where empty.
    QString startFolder;
    // A save dialog asks before it gives a file that is there already.
    bool askBeforeReplacing = false;
};

// The answers to the question before changes not in the page would go.
enum class UnsavedChanges
{
    MakeHtml,
    Discard,
    Cancel
};

// The boxes and file dialogs of the program. Every box is modal to the
// window it is shown over, the active one.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // A plain message: the application title as caption, one OK button.
    virtual void message(const QString& text) = 0;
    // An information box: caption "Information", one OK button.
    virtual void information(const QString& text) = 0;
    // The standard error box: the failure's message followed by ".".
    virtual void error(const QString& message) = 0;
    // An information question with "&Yes" and "&No", No the default; true
    // only for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The standard question before changes are lost: "Make HTML", the
    // default, "Discard" and "Cancel", which closing the box also gives.
    virtual UnsavedChanges askAboutChanges(const QString& text) = 0;

    // The chosen file's full path, or nothing when cancelled. The chosen file
    // becomes the dialog's last file.
    virtual std::optional<QString> openFile(FileDialog& dialog) = 0;
    virtual std::optional<QString> saveFile(FileDialog& dialog) = 0;
};

// Runs a handler's operation; a failure stops it and is shown in the
// standard error box.
void reportFailures(UserDialogs& dialogs, const std::function<void()>& operation);

// The dialogs of the desktop, through Qt.
class QtDialogs : public UserDialogs
{
public:
    static const QString applicationTitle;

    void message(const QString& text) override;
    void information(const QString& text) override;
    void error(const QString& message) override;
    bool confirm(const QString& text) override;
    UnsavedChanges askAboutChanges(const QString& text) override;
    std::optional<QString> openFile(FileDialog& dialog) override;
    std::optional<QString> saveFile(FileDialog& dialog) override;
};
