// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DirectoryListBox.h"

#include "widgets/Icons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Lists the path from the root down to the open directory as an indented tree, followed by that
// directory's subfolders. setDirectory() rebuilds the rows and then emits directoryChanged().
// Activating a row and pressing Enter both lead through openEntry(), which reads the path that
// addEntry() stored in the row and hands it back to setDirectory().
constexpr int indentStep = 12;
constexpr int folderSize = 16;

// A folder icon set in by its level, on a strip as wide as the deepest level
// needs, so that the icons show the path's tree.
QIcon indentedFolder(const QIcon& folder, int level, int deepestLevel)
{
    // With a deepest level of 3 the strip is 16 + 3 * 12 = 52 wide; a level 1 folder starts at 12,
    // and a level 3 folder fills 36 to 52.
    QPixmap strip(folderSize + deepestLevel * indentStep, folderSize);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    folder.paint(&painter, QRect(level * indentStep, 0, folderSize, folderSize));
    return QIcon(strip);
}

} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setAccessibleName(tr("Directories"));
    connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::openEntry);
    // This first directoryChanged() goes out before an owner can connect to it.
    setDirectory(QDir::currentPath());
}

void DirectoryListBox::setDirectory(const QString& path)
{
    const QFileInfo info(path);
    // A path that is no existing directory leaves the rows and m_directory as they were, and no
    // signal is sent.
    if (!info.isDir())
        return;
    m_directory = QDir::toNativeSeparators(info.absoluteFilePath());
    // This deletes the item openEntry() was called with; path stays valid because it is a string
    // of its own.
    clear();

    QStringList ancestors;
    for (QDir dir(m_directory);;) {
        ancestors.prepend(dir.absolutePath());
        // cdUp() can fail below the root, and the list then starts at the last directory reached.
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    // For /usr/share the ancestors are /, /usr and /usr/share at levels 0 to 2, so the subfolders
    // sit at level 3. addEntry() needs this before the first row is added.
    m_deepestLevel = int(ancestors.size());
    setIconSize(QSize(folderSize + m_deepestLevel * indentStep, folderSize));
    const QIcon openFolder = themedIcon(QStringLiteral("folder-open"));
    const QIcon closedFolder = themedIcon(QStringLiteral("folder"));
    int level = 0;
    for (const QString& ancestor : ancestors) {
        // fileName() is empty for a root, so a root shows its whole path.
        const QString name = QDir(ancestor).isRoot() ? QDir::toNativeSeparators(ancestor)
                                                     : QFileInfo(ancestor).fileName();
        addEntry(name, ancestor, level++, openFolder);
    }
    // The open directory is the last row only until its subfolders are added.
    setCurrentRow(count() - 1);
    const QStringList children =
        QDir(m_directory)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children)
        addEntry(child, QDir(m_directory).filePath(child), level, closedFolder);
    Q_EMIT directoryChanged(m_directory);
}

void DirectoryListBox::addEntry(const QString& text, const QString& path, int level,
                                const QIcon& folder)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, QDir::toNativeSeparators(path));
    item->setIcon(indentedFolder(folder, level, m_deepestLevel));
}

void DirectoryListBox::openEntry(QListWidgetItem* item)
{
    if (item)
        setDirectory(item->data(Qt::UserRole).toString());
}

// Enter opens the highlighted folder; on the folder already open it goes on
// to the dialog, whose default button accepts.
void DirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QListWidget::keyPressEvent(event);
        return;
    }
    QListWidgetItem* item = currentItem();
    if (item && item->data(Qt::UserRole).toString() != m_directory) {
        openEntry(item);
        event->accept();
        return;
    }
    event->ignore();
}
