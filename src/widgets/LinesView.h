// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QPlainTextEdit;

// A line longer than this is shown cut: Qt's text view lays out a line of
// millions of characters in seconds, and holding the page's lines twice,
// once in the view, would double what a long page takes.
constexpr qsizetype longestShownLine = 1024;

// A read-only view of lines of code: a fixed-pitch font, no wrapping, both
// scroll bars.
QPlainTextEdit* makeLinesView(const QString& accessibleName);

// The line as the view shows it: whole up to longestShownLine characters,
// else cut there, with a mark of how many characters are left out.
QString shortenedLine(const QString& line);

// The view, which shows the lines `shown`, shows `lines` instead, one a line,
// each shortened, scrolled where it was.
void showShortened(QPlainTextEdit* view, const QStringList& shown, const QStringList& lines);
