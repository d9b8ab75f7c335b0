// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/DialUp.h"

#include <memory>

// The desktop's dial-up service: NetworkManager where it answers, else none.
// Connecting to the system bus and asking it for the service waits for the
// bus, so which of the two it is is found when it is first used, not while
// the program starts.
class DesktopDialUp : public DialUp
{
    Q_OBJECT

public:
    using DialUp::DialUp;

    void readEntryNames() override;
    void dial(const QString& entryName, const QString& userName, const QString& password) override;

private:
    DialUp& service();

    std::unique_ptr<DialUp> m_service;
};
