// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QHash>

class DirectoryListBox;

// The machine's mounted volumes, linked to a directory list: choosing one
// shows that volume's current directory (its root the first time) in the list.
class DriveComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    void setDirList(DirectoryListBox* list);

private:
    void driveChosen(int index);
    void followList(const QString& directory);
    int volumeIndexOf(const QString& directory) const;

    DirectoryListBox* m_list = nullptr;
    QHash<QString, QString> m_currentDirectories; // by volume root
};
