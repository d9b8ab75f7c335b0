// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The read-only text box that shows the page's applet code, one line per
// block. A new set of lines replaces only the blocks that differ, so that
// regenerating an unchanged or slightly changed page costs next to nothing.
class PageTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PageTextView(QWidget* parent = nullptr);

    // Shows exactly these lines; no lines show as one empty line.
    void showLines(const QStringList& lines);
    // The text of each block, from the first.
    QStringList lines() const;

private:
    void replaceBlocks(int first, int count, const QStringList& lines, int from, int size);
    void rebuild(const QStringList& lines);

    // The lines the document holds, kept to compare a new set against without
    // reading every block back; valid while the document's revision is unchanged.
    QStringList m_shown{QString()};
    int m_shownRevision = -1;
};
