// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Privileges.h"

#include <QFile>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Makes file permission errors and small or read-only disks testable on Linux, even for root. One
// class clears capabilities from the effective set, the other mounts a tmpfs; each remembers
// whether that worked, and its destructor undoes it only then.
constexpr unsigned dacCapabilities =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Version 3 of the interface spreads the sets over two 32-bit words, hence the array of two; pid 0
// means the calling thread.
bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

FileModesEnforced::FileModesEnforced()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    m_saved[0] = data[0].effective;
    m_saved[1] = data[1].effective;
    // These capabilities all have numbers below 32, so the first word is enough. The permitted set
    // stays as it is, which lets the destructor raise them again.
    data[0].effective &= ~dacCapabilities;
    m_changed = capabilities(data, true);
}

FileModesEnforced::~FileModesEnforced()
{
    if (!m_changed)
        return;
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    data[0].effective = m_saved[0];
    data[1].effective = m_saved[1];
    capabilities(data, true);
}

TinyFilesystem::TinyFilesystem(const QString& mountPoint, int kilobytes)
    : m_mountPoint(QFile::encodeName(mountPoint))
{
    // Static, so the process leaves the shared namespace once and later objects reuse the result.
    // Making the mounts private keeps the tmpfs from spreading to the parent namespace.
    static const bool privateNamespace =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!privateNamespace)
        return;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted = ::mount("tmpfs", m_mountPoint.constData(), "tmpfs", 0, options.constData()) == 0;
}

TinyFilesystem::~TinyFilesystem()
{
    if (m_mounted)
        ::umount2(m_mountPoint.constData(), MNT_DETACH);
}

void TinyFilesystem::makeReadOnly()
{
    ::mount(nullptr, m_mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
}
