// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/UserDialogs.h"

#include "system/Failure.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

const QString QtDialogs::applicationTitle = QStringLiteral("Quarnel ");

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

QWidget* owner()
{
    return QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner());
    box.exec();
}

QStringList nameFilters(const FileDialog& dialog)
{
    QStringList filters;
    for (const QString& filter : dialog.filters)
        filters << filter.section('|', 0, 0) + " (" + filter.section('|', 1, 1) + ")";
    return filters;
}

std::optional<QString> runFileDialog(FileDialog& dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog fileDialog(owner());
    fileDialog.setAcceptMode(mode);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite, !dialog.askBeforeReplacing);
    fileDialog.setNameFilters(nameFilters(dialog));
    fileDialog.setDefaultSuffix(dialog.defaultExtension);
    if (!dialog.lastFile.isEmpty())
        fileDialog.selectFile(dialog.lastFile);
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
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    // Enter keeps the values: a yes replaces them with no way back.
    box.setDefaultButton(box.addButton(QStringLiteral("&No"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> QtDialogs::openFile(FileDialog& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(FileDialog& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}
