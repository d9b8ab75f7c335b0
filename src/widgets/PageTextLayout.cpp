// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PageTextLayout.h"

#include <QFontInfo>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

bool printableAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

} // namespace

PageTextLayout::PageTextLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

// The font's column width and line height, as Qt lays out a short line of it.
const PageTextLayout::Metrics& PageTextLayout::metrics() const
{
    const QFont font = document()->defaultFont();
    if (m_metrics.height > 0 && m_metrics.font == font)
        return m_metrics;
    QTextLayout sample(QStringLiteral("MMMMMMMMMM"), font);
    sample.beginLayout();
    QTextLine line = sample.createLine();
    line.setLeadingIncluded(true);
    sample.endLayout();
    m_metrics = {font, line.naturalTextWidth() / 10, line.height(), line.ascent(),
                 QFontInfo(font).fixedPitch()};
    return m_metrics;
}

QString PageTextLayout::columnText(const QTextBlock& block) const
{
    if (block.length() <= longLine || !metrics().fixedPitch)
        return {};
    for (const LongBlock& known : std::as_const(m_longBlocks)) {
        if (known.position == block.position() && known.length == block.length() &&
            known.revision == block.revision())
            return known.text;
    }
    const QString text = block.text();
    const LongBlock found{block.position(), block.length(), block.revision(),
                          printableAscii(text) ? text : QString()};
    m_longBlocks << found;
    return found.text;
}

qreal PageTextLayout::columnWidth() const
{
    return metrics().column;
}

qreal PageTextLayout::lineHeight() const
{
    return metrics().height;
}

qreal PageTextLayout::ascent() const
{
    return metrics().ascent;
}

QRectF PageTextLayout::blockBoundingRect(const QTextBlock& block) const
{
    const QString text = columnText(block);
    if (text.isNull() || !block.isVisible())
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    const qreal margin = document()->documentMargin();
    QRectF rect(0, 0, text.size() * columnWidth() + 2 * margin, lineHeight());
    if (!block.next().isValid())
        rect.adjust(0, 0, 0, margin);
    return rect;
}

QSizeF PageTextLayout::documentSize() const
{
    const QSizeF size = QPlainTextDocumentLayout::documentSize();
    const qreal longest = m_longestColumns * columnWidth() + 2 * document()->documentMargin();
    return {std::max(size.width(), m_longestColumns > 0 ? longest : 0.0), size.height()};
}

// Whether a block from `from` to `from + chars` is long.
bool PageTextLayout::reachesLongBlock(int from, int chars) const
{
    const QTextBlock last = document()->findBlock(from + chars);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() > longLine)
            return true;
        if (block == last)
            break;
    }
    return false;
}

// The long blocks are found again after a change that may have made or
// moved one, and the document's width follows the longest of them.
void PageTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // Qt lays out at once a block that an edit stays within; a long one is
    // rather left to be laid out when drawn, as after an edit across blocks.
    const QTextBlock changed = document()->findBlock(from);
    const int changedEnd = from + charsRemoved + charsAdded;
    int layoutFrom = from;
    int layoutAdded = charsAdded;
    if (changed.length() > longLine && changedEnd <= changed.position() + changed.length()) {
        const QTextBlock next = changed.next();
        if (next.isValid()) {
            layoutAdded = next.position() + 1 - from - charsRemoved;
        } else if (changed.previous().isValid()) {
            layoutAdded += from - changed.previous().position();
            layoutFrom = changed.previous().position();
        }
    }
    QPlainTextDocumentLayout::documentChanged(layoutFrom, charsRemoved, layoutAdded);
    // With no long block before, only the edited blocks can have become one.
    if (m_longBlocks.isEmpty() && !reachesLongBlock(from, charsAdded))
        return;
    QList<LongBlock> known;
    qreal longest = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= longLine)
            continue;
        const QString text = columnText(block);
        known << LongBlock{block.position(), block.length(), block.revision(), text};
        longest = std::max(longest, qreal(text.size()));
    }
    m_longBlocks = known;
    if (longest != m_longestColumns) {
        m_longestColumns = longest;
        Q_EMIT documentSizeChanged(documentSize());
    }
}
