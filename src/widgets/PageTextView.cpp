// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PageTextView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

int commonPrefix(const QStringList& a, const QStringList& b)
{
    const auto limit = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n < limit && a[n] == b[n])
        ++n;
    return int(n);
}

int commonSuffix(const QStringList& a, const QStringList& b, int prefix)
{
    const auto limit = std::min(a.size(), b.size()) - prefix;
    qsizetype n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return int(n);
}

// A run of lines to replace: `count` shown lines from `first` give way to
// `size` new lines from `from`.
struct Change
{
    int first, count, from, size;
};

// The runs of differing lines between two middles of equal length, last first.
QList<Change> differingRuns(const QStringList& shown, const QStringList& lines, int first, int size)
{
    QList<Change> runs;
    for (int k = first; k < first + size;) {
        if (shown[k] == lines[k]) {
            ++k;
            continue;
        }
        const int start = k;
        while (k < first + size && shown[k] != lines[k])
            ++k;
        runs.prepend({start, k - start, start, k - start});
    }
    return runs;
}

int changedLines(const QList<Change>& changes)
{
    int n = 0;
    for (const Change& change : changes)
        n += std::max(change.count, change.size);
    return n;
}

} // namespace

PageTextView::PageTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAccessibleName(QStringLiteral("HTML code"));
    // The page's text is plain ASCII in a fixed-pitch font: glyph lookup
    // without shaping or kerning draws it the same, several times faster.
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setStyleStrategy(QFont::PreferNoShaping);
    fixed.setKerning(false);
    setFont(fixed);
    // Nothing is typed here, and an undo history would keep every page shown.
    document()->setUndoRedoEnabled(false);
}

QStringList PageTextView::lines() const
{
    QStringList lines;
    lines.reserve(document()->blockCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void PageTextView::showLines(const QStringList& lines)
{
    const QStringList wanted = lines.isEmpty() ? QStringList{QString()} : lines;
    if (m_shownRevision != document()->revision())
        m_shown = this->lines();
    const int prefix = commonPrefix(m_shown, wanted);
    if (prefix == m_shown.size() && prefix == wanted.size())
        return;
    const int suffix = commonSuffix(m_shown, wanted, prefix);
    const int shownMiddle = int(m_shown.size()) - prefix - suffix;
    const int wantedMiddle = int(wanted.size()) - prefix - suffix;
    const QList<Change> changes = shownMiddle == wantedMiddle
                                      ? differingRuns(m_shown, wanted, prefix, shownMiddle)
                                      : QList<Change>{{prefix, shownMiddle, prefix, wantedMiddle}};
    if (2 * changedLines(changes) > wanted.size()) {
        rebuild(wanted);
    } else {
        QTextCursor edit(document());
        edit.beginEditBlock();
        for (const Change& change : changes)
            replaceBlocks(change.first, change.count, wanted, change.from, change.size);
        edit.endEditBlock();
    }
    m_shown = wanted;
    m_shownRevision = document()->revision();
    if (textCursor().hasSelection()) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
}

void PageTextView::rebuild(const QStringList& lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

// The blocks first .. first + count - 1 become lines from .. from + size - 1;
// the document keeps at least one block throughout.
void PageTextView::replaceBlocks(int first, int count, const QStringList& lines, int from, int size)
{
    QTextDocument* doc = document();
    const QString text = lines.mid(from, size).join(QLatin1Char('\n'));
    QTextCursor cursor(doc);
    const int blocks = doc->blockCount();
    if (count > 0 && size > 0) {
        cursor.setPosition(doc->findBlockByNumber(first).position());
        const QTextBlock last = doc->findBlockByNumber(first + count - 1);
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    } else if (size > 0) {
        if (first < blocks) {
            cursor.setPosition(doc->findBlockByNumber(first).position());
            cursor.insertText(text + QLatin1Char('\n'));
        } else {
            const QTextBlock last = doc->lastBlock();
            cursor.setPosition(last.position() + last.length() - 1);
            cursor.insertText(QLatin1Char('\n') + text);
        }
    } else if (count > 0) {
        if (first + count < blocks) {
            cursor.setPosition(doc->findBlockByNumber(first).position());
            cursor.setPosition(doc->findBlockByNumber(first + count).position(),
                               QTextCursor::KeepAnchor);
        } else {
            const QTextBlock before = doc->findBlockByNumber(first - 1);
            cursor.setPosition(before.position() + before.length() - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
}
