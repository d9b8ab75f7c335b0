// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/UserDialogs.h"

#include "system/Failure.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Shows the program's boxes, questions and file dialogs through Qt, each run with exec, so a call
// returns once the user has answered. Boxes are parented to the active window and made modal to it
// alone. Both file dialogs go through one runner, which takes its settings from the caller's
// FileDialog and writes the choice back there. Exceptions from an operation end up in the error
// box by way of reportFailures.
const QString QtDialogs::applicationTitle = QStringLiteral("Quarnel ");

// An exception that is neither a Failure nor a std::exception passes on to the caller.
void reportFailures(UserDialogs& dialogs, const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const Failure& failure) {
        dialogs.error(failure.message());
    } catch (const std::exception& failure) {
        dialogs.error(QString::fromLocal8Bit(failure.what()));
    }
}

namespace {

// Null when no window of the program is active; a box then has no parent.
QWidget* owner()
{
    return QApplication::activeWindow();
}

// A box blocks the window it is shown over, not every window: the main
// window's close box must end the program while a box is up over the
// chooser, and Qt drops a close request to a window a box blocks.
void keepToOwner(QMessageBox& box)
{
    // Without a parent there is no window to be modal to, and exec makes the box block the whole
    // application.
    if (box.parentWidget())
        box.setWindowModality(Qt::WindowModal);
}

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner());
    keepToOwner(box);
    box.exec();
}

QStringList nameFilters(const FileDialog& dialog)
{
    QStringList filters;
    // "Pages|*.html" becomes "Pages (*.html)", the form Qt reads its patterns from.
    for (const QString& filter : dialog.filters)
        filters << filter.section('|', 0, 0) + " (" + filter.section('|', 1, 1) + ")";
    return filters;
}

std::optional<QString> runFileDialog(FileDialog& dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog fileDialog(owner());
    fileDialog.setAcceptMode(mode);
    // Accepts a name that does not exist yet, which saving needs; opening shares this, so its
    // result may name no existing file.
    fileDialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one, hence the inverted flag.
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite, !dialog.askBeforeReplacing);
    fileDialog.setNameFilters(nameFilters(dialog));
    fileDialog.setDefaultSuffix(dialog.defaultExtension);
    if (!dialog.startFolder.isEmpty())
        fileDialog.setDirectory(dialog.startFolder);
    // Only the name is taken, so the folder set above stands: /a/x.html with start folder /b
    // offers x.html in /b.
    if (!dialog.lastFile.isEmpty())
        fileDialog.selectFile(QFileInfo(dialog.lastFile).fileName());
    // Cancelling returns before lastFile is touched, so the earlier choice is offered next time.
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return std::nullopt;
    dialog.lastFile = fileDialog.selectedFiles().constFirst();
    return dialog.lastFile;
}

} // namespace

void QtDialogs::message(const QString& text)
{
    showBox(QMessageBox::NoIcon, applicationTitle, text);
}

void QtDialogs::information(const QString& text)
{
    showBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

void QtDialogs::error(const QString& message)
{
    showBox(QMessageBox::Critical, applicationTitle, message + '.');
}

bool QtDialogs::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text,
                    QMessageBox::NoButton, owner());
    keepToOwner(box);
    // A question may quote a line of a page, which is no markup of the box's.
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    // Enter keeps the values: a yes replaces them with no way back.
    box.setDefaultButton(box.addButton(QStringLiteral("&No"), QMessageBox::NoRole));
    box.exec();
    // Closing the box without pressing Yes counts as no.
    return box.clickedButton() == yes;
}

UnsavedChanges QtDialogs::askAboutChanges(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle, text, QMessageBox::NoButton, owner());
    keepToOwner(box);
    QPushButton* makeHtml = box.addButton(QStringLiteral("Make HTML"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QMessageBox::Discard);
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    box.setDefaultButton(makeHtml);
    box.exec();
    if (box.clickedButton() == makeHtml)
        return UnsavedChanges::MakeHtml;
    if (box.clickedButton() == discard)
        return UnsavedChanges::Discard;
    // Whatever is neither of the two buttons above falls here, so changes are discarded only on an
    // explicit click.
    return UnsavedChanges::Cancel;
}

std::optional<QString> QtDialogs::openFile(FileDialog& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(FileDialog& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}
