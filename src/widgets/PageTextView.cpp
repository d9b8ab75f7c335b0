// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PageTextView.h"

#include "widgets/PageTextLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Keeps a read-only text document in step with a list of lines and paints the long lines that its
// layout leaves unshaped. showLines trims what the old and new lists share at both ends, then
// edits the blocks between or sets the whole text again; the helpers here work out those edits.
// m_shown mirrors the document and counts as current while m_shownRevision equals the document's
// revision. Painting, mouse and key handlers ask m_layout->columnText about a block: a null string
// leaves it to QPlainTextEdit, otherwise the work is done here by column width.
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
    // Leaving the prefix out of the limit keeps a line from being counted at both ends: going from
    // two equal lines to three of the same gives prefix 2 and suffix 0, so one line is appended.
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

// The runs of differing lines between two middles of equal length, last
// first; the middle's first and last lines are known to differ.
QList<Change> differingRuns(const QStringList& shown, const QStringList& lines, int first, int size)
{
    const int last = first + size - 1;
    // Middles of equal length mean lists of equal length, so index k names the same line in both.
    // The two ends need no comparison, since the prefix and suffix stopped there.
    const auto differs = [&](int k) { return k == first || k == last || shown[k] != lines[k]; };
    QList<Change> runs;
    int start = -1;
    for (int k = first; k <= last + 1; ++k) {
        const bool changed = k <= last && differs(k);
        if (changed && start < 0)
            start = k;
        if (!changed && start >= 0) {
            runs.prepend({start, k - start, start, k - start});
            start = -1;
        }
    }
    return runs;
}

// The length of the common start and end of two differing lines, so that
// only what lies between is replaced; neither splits a surrogate pair.
std::pair<qsizetype, qsizetype> commonEnds(QStringView a, QStringView b)
{
    const qsizetype limit = std::min(a.size(), b.size());
    qsizetype start = std::mismatch(a.begin(), a.begin() + limit, b.begin()).first - a.begin();
    // A shared high surrogate whose low half differs goes back to the part to replace; the check
    // at the other end does the same for a shared low half.
    if (start > 0 && a[start - 1].isHighSurrogate())
        --start;
    // Characters already matched at the start cannot match again at the end: "aa" against "aaa"
    // gives {2, 0}, an insertion of one character, not an overlap.
    const qsizetype endLimit = limit - start;
    qsizetype end = std::mismatch(a.rbegin(), a.rbegin() + endLimit, b.rbegin()).first - a.rbegin();
    if (end > 0 && a[a.size() - end].isLowSurrogate())
        --end;
    return {start, end};
}

// A change costs the larger of its two sides, so a pure deletion weighs as much as a pure
// insertion.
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
    auto* pageDocument = new QTextDocument(this);
    m_layout = new PageTextLayout(pageDocument);
    // The layout must be in place before setDocument, because QPlainTextEdit accepts only
    // documents whose layout is a QPlainTextDocumentLayout.
    pageDocument->setDocumentLayout(m_layout);
    setDocument(pageDocument);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Comes after setReadOnly, which sets interaction flags of its own; the keyboard flag lets the
    // cursor move and select without editing.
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
    // The revision changes with the document's content, so an equal number means the kept list can
    // be returned without a walk over the blocks.
    if (m_shownRevision == document()->revision())
        return m_shown;
    QStringList lines;
    lines.reserve(document()->blockCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void PageTextView::showLines(const QStringList& lines)
{
    // A QTextDocument has at least one block, so an empty list is compared as one empty line.
    // `wanted` is therefore never empty, which replaceBlocks relies on when it deletes.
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
    // Past half of the new lines, setting the whole text takes over. With 10 wanted lines, 5
    // changed ones are edited in place (10 > 10 fails) and 6 cause a rebuild; a document going to
    // a single different line is always rebuilt.
    if (2 * changedLines(changes) > wanted.size()) {
        rebuild(wanted);
    } else {
        QTextCursor edit(document());
        // Grouped in one edit block, the edits reach the document layout as one change instead of
        // one for each run.
        edit.beginEditBlock();
        for (const Change& change : changes) {
            if (change.count == 1 && change.size == 1)
                replaceWithinLine(change.first, m_shown[change.first], wanted[change.from]);
            else
                replaceBlocks(change.first, change.count, wanted, change.from, change.size);
        }
        edit.endEditBlock();
    }
    m_shown = wanted;
    // Read after the edits, which raise the revision; an earlier value would make the next call
    // read every block back.
    m_shownRevision = document()->revision();
    // A selection made in the old text has no sure meaning in the new one, so it is dropped while
    // the cursor's position stays.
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

// One line that differs from the shown one in its middle: a long line
// edited by a character is not copied whole.
void PageTextView::replaceWithinLine(int number, const QString& shown, const QString& line)
{
    // "width=100" becoming "width=250" gives start 6 and end 1: the selection covers "10" at
    // offsets 6 to 8, and "25" is typed over it.
    const auto [start, end] = commonEnds(shown, line);
    const int position = document()->findBlockByNumber(number).position();
    QTextCursor cursor(document());
    cursor.setPosition(position + int(start));
    cursor.setPosition(position + int(shown.size() - end), QTextCursor::KeepAnchor);
    cursor.insertText(QStringView(line).sliced(start, line.size() - start - end).toString());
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
        // A block's length counts its separator, so the minus one stops before it and the block
        // that follows stays apart. Each newline in the inserted text starts a block.
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    } else if (size > 0) {
        // New lines go in front of block `first`, and the trailing newline pushes that block down.
        // When `first` is past the last block there is nothing to push, so the newline comes
        // before the text instead.
        if (first < blocks) {
            cursor.setPosition(doc->findBlockByNumber(first).position());
            cursor.insertText(text + QLatin1Char('\n'));
        } else {
            const QTextBlock last = doc->lastBlock();
            cursor.setPosition(last.position() + last.length() - 1);
            cursor.insertText(QLatin1Char('\n') + text);
        }
    } else if (count > 0) {
        // Deleting up to the start of the next block takes the run's separators along. A run at
        // the document's end has no next block, so the separator before it goes instead. Block
        // first - 1 exists there, since showLines keeps at least one line.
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

void PageTextView::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    QPointF origin = contentOffset();
    const QRect exposed = event->rect();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        // The box is relative to its block, so `origin` carries the running top, starting from the
        // scrolled content offset and growing by each block's height.
        const QRectF box = blockBoundingRect(block).translated(origin);
        if (box.top() > exposed.bottom())
            break;
        if (!m_layout->columnText(block).isNull())
            paintColumns(painter, block, box.topLeft(), exposed);
        origin.ry() += box.height();
    }
}

// Only the columns in sight are laid out and drawn, with the selected ones
// highlighted as Qt highlights a selection.
void PageTextView::paintColumns(QPainter& painter, const QTextBlock& block, QPointF origin,
                                const QRect& exposed)
{
    const QString text = m_layout->columnText(block);
    const qreal column = m_layout->columnWidth();
    const qreal left = origin.x() + document()->documentMargin();
    // One spare column on the left and two on the right cover characters cut by the edges. With
    // 8-pixel columns, left at -796 and 0..399 exposed, first is 98 and last is 151, so 53
    // characters are drawn. Clamping before the conversion keeps both within the text.
    const auto first =
        qsizetype(std::clamp((exposed.left() - left) / column - 1, 0.0, qreal(text.size())));
    const auto last =
        qsizetype(std::clamp((exposed.right() - left) / column + 2, 0.0, qreal(text.size())));
    const qreal baseline = origin.y() + m_layout->ascent();
    painter.setFont(document()->defaultFont());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(left + first * column, baseline), text.mid(first, last - first));

    const QTextCursor cursor = textCursor();
    const qsizetype at = cursor.position() - block.position();
    // `at` may equal the text's length, which puts the caret after the last character. It is one
    // pixel wide and shown only with focus.
    if (hasFocus() && cursor.block() == block && at >= first && at <= last)
        painter.fillRect(QRectF(left + at * column, origin.y(), 1, m_layout->lineHeight()),
                         palette().color(QPalette::Text));
    // The selection is cut to this block's drawn columns. No selection, or one that lies in other
    // blocks or out of sight, leaves from >= to.
    const qsizetype from = std::max<qsizetype>(cursor.selectionStart() - block.position(), first);
    const qsizetype to = std::min<qsizetype>(cursor.selectionEnd() - block.position(), last);
    if (from >= to)
        return;
    const QRectF selected(left + from * column, origin.y(), (to - from) * column,
                          m_layout->lineHeight());
    painter.fillRect(selected, palette().brush(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The selected characters are drawn again over the highlight, which has covered the first
    // drawing of them.
    painter.drawText(QPointF(selected.left(), baseline), text.mid(from, to - from));
}

int PageTextView::columnPositionAt(QPointF point) const
{
    QPointF origin = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block).translated(origin);
        // The last block also takes points below it, so a click under the text lands in that line.
        if (point.y() < box.bottom() || !block.next().isValid()) {
            const QString text = m_layout->columnText(block);
            if (text.isNull() || point.y() < box.top())
                return -1;
            const qreal x = point.x() - box.left() - document()->documentMargin();
            // Rounding picks the nearest gap between characters: with 8-pixel columns, x = 19
            // gives 2 and x = 20 gives 3. Points left or right of the text clamp to its ends.
            const auto column = qsizetype(std::round(x / m_layout->columnWidth()));
            return block.position() + int(std::clamp<qsizetype>(column, 0, text.size()));
        }
        origin.ry() += box.height();
    }
    return -1;
}

int PageTextView::positionAt(QPointF point) const
{
    const int position = columnPositionAt(point);
    // Lines shaped by Qt use its own hit test, so a drag can cross both kinds of line.
    return position >= 0 ? position : cursorForPosition(point.toPoint()).position();
}

// Setting the cursor scrolls it into view, which Qt cannot place within a
// line drawn in columns: the scroll bars keep where the user left them.
void PageTextView::setCursorKeepingScroll(const QTextCursor& cursor)
{
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
    viewport()->update();
}

void PageTextView::moveCursorKeepingScroll(int position, bool keepAnchor)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(position, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setCursorKeepingScroll(cursor);
}

void PageTextView::mousePressEvent(QMouseEvent* event)
{
    const int position = columnPositionAt(event->position());
    // Other buttons and shaped lines go to Qt. A press handled here sets m_selectingColumns, which
    // holds until the release; Shift keeps the old anchor and extends the selection.
    if (event->button() != Qt::LeftButton || position < 0) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    m_selectingColumns = true;
    moveCursorKeepingScroll(position, event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void PageTextView::mouseMoveEvent(QMouseEvent* event)
{
    const bool overColumns = columnPositionAt(event->position()) >= 0;
    // A drag begun in a shaped line is taken over once it reaches a long one, keeping its anchor.
    // From then on the flag keeps it here, even back over shaped lines.
    if (!(event->buttons() & Qt::LeftButton) || !(m_selectingColumns || overColumns)) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    m_selectingColumns = true;
    moveCursorKeepingScroll(positionAt(event->position()), true);
    event->accept();
}

void PageTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int position = columnPositionAt(event->position());
    if (event->button() != Qt::LeftButton || position < 0) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    QTextCursor word = textCursor();
    word.setPosition(position);
    word.select(QTextCursor::WordUnderCursor);
    setCursorKeepingScroll(word);
    event->accept();
}

void PageTextView::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends a drag handled here without passing the release to Qt; other releases go through.
    if (!m_selectingColumns) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    m_selectingColumns = false;
    event->accept();
}

// Qt scrolls a moved cursor into view by its line layout, which a line drawn
// in columns does not have: there the view keeps the cursor's column in sight.
void PageTextView::keyPressEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyPressEvent(event);
    if (!m_layout->columnText(textCursor().block()).isNull())
        scrollToCursorColumn();
}

void PageTextView::scrollToCursorColumn()
{
    const QTextCursor cursor = textCursor();
    const qreal x = document()->documentMargin() +
                    (cursor.position() - cursor.block().position()) * m_layout->columnWidth();
    QScrollBar* bar = horizontalScrollBar();
    const int width = viewport()->width();
    // A column already wholly in sight moves nothing; otherwise it is brought to the middle. With
    // margin 4, 8-pixel columns, cursor column 1000 and a viewport 400 wide at scroll 0, x is 8004
    // and the bar goes to 7804.
    if (x < bar->value() || x + m_layout->columnWidth() > bar->value() + width)
        bar->setValue(int(x) - width / 2);
    viewport()->update();
}
