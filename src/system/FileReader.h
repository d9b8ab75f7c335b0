// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file. Failures are thrown as the I/O messages; a
// file that is not there is "File not found".
QByteArray readWholeFile(const QString& path);
