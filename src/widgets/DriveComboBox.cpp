// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DriveComboBox.h"

#include "widgets/DirectoryListBox.h"

#include <QDir>
#include <QStorageInfo>

// Lists the mounted volumes that are ready and keeps the choice in step with a directory list,
// both ways. Choosing a volume sends the list to the directory last seen there; a change in the
// list selects its volume and records the directory under that volume's root. The root, stored as
// item data, is the key that joins the two.
DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setAccessibleName(tr("Drive"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = QDir::toNativeSeparators(volume.rootPath());
        const QString name = volume.displayName();
        addItem(name == volume.rootPath() ? root : root + QStringLiteral("  [") + name + ']', root);
    }
    // activated() comes from the user's choice and not from setCurrentIndex(), so followList()
    // cannot set off driveChosen() in a loop.
    connect(this, &QComboBox::activated, this, &DriveComboBox::driveChosen);
}

void DriveComboBox::setDirList(DirectoryListBox* list)
{
    m_list = list;
    connect(list, &DirectoryListBox::directoryChanged, this, &DriveComboBox::followList);
    // The list set its first directory before this connection existed, so it is fetched by hand.
    // The list must not be null.
    followList(list->directory());
}

void DriveComboBox::driveChosen(int index)
{
    const QString root = itemData(index).toString();
    if (m_list)
        m_list->setDirectory(m_currentDirectories.value(root, root));
}

void DriveComboBox::followList(const QString& directory)
{
    // A directory on no listed volume leaves the selection and the records unchanged.
    const int index = volumeIndexOf(directory);
    if (index < 0)
        return;
    setCurrentIndex(index);
    m_currentDirectories.insert(itemData(index).toString(), directory);
}

// The volume holding a directory is the one with the longest matching root.
int DriveComboBox::volumeIndexOf(const QString& directory) const
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        QString root = itemData(i).toString();
        // The separator keeps /homework out of the volume /home. For /home/user both / and /home
        // match, and /home wins with length 5 against 1.
        const QString prefix = root.endsWith(QDir::separator()) ? root : root + QDir::separator();
        const bool inside = directory == root || directory.startsWith(prefix);
        if (inside && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}
