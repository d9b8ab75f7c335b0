// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// While alive, file modes bind this process as they bind an ordinary user:
// root's permission to override them is dropped from its effective set.
class FileModesEnforced
{
public:
    FileModesEnforced();
    ~FileModesEnforced();
    FileModesEnforced(const FileModesEnforced&) = delete;
    FileModesEnforced& operator=(const FileModesEnforced&) = delete;

private:
    unsigned m_saved[2] = {0, 0};
    bool m_changed = false;
};

// A tiny tmpfs mounted in a mount namespace private to this process. Empty
// path when the machine does not allow it.
class TinyFilesystem
{
public:
    explicit TinyFilesystem(const QString& mountPoint, int kilobytes);
    ~TinyFilesystem();
    bool mounted() const { return m_mounted; }
    void makeReadOnly();

private:
    QByteArray m_mountPoint;
    bool m_mounted = false;
};
