// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/Failure.h"

#include <QString>

// The message of a failed file output or directory creation, chosen by the
// meaning of the system's error number.
QString ioErrorMessage(int systemError);

// Throws the failure of an I/O step that the system refused with systemError.
[[noreturn]] void throwIoFailure(int systemError);
