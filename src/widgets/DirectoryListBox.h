// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

// A list of directories: the current directory's path, one entry for each
// ancestor, indented, then its subdirectories. Opening an entry (double-click
// or Enter) makes it the current directory; Enter on the current directory
// is left to the dialog. It starts at the process's current directory.
class DirectoryListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    // No trailing separator, except for a root.
    QString directory() const { return m_directory; }
    void setDirectory(const QString& path);

Q_SIGNALS:
    void directoryChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openEntry(QListWidgetItem* item);
    void addEntry(const QString& text, const QString& path, int level, const QIcon& folder);

    QString m_directory;
    int m_deepestLevel = 0;
};
