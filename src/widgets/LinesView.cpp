// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/LinesView.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

QPlainTextEdit* makeLinesView(const QString& accessibleName)
{
    auto* view = new QPlainTextEdit;
    view->setAccessibleName(accessibleName);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    view->setFont(fixed);
    // Nothing is typed here, and an undo history would keep every text shown.
    view->document()->setUndoRedoEnabled(false);
    return view;
}

QString shortenedLine(const QString& line)
{
    if (line.size() <= longestShownLine)
        return line;
    qsizetype kept = longestShownLine;
    if (line.at(kept - 1).isHighSurrogate())
        --kept;
    return line.first(kept) +
           QStringLiteral(" … (%1 of %2 characters shown; Copy and Save take the whole line)")
               .arg(kept)
               .arg(line.size());
}

namespace {

void fill(QPlainTextEdit* view, const QStringList& lines)
{
    QStringList shortened;
    shortened.reserve(lines.size());
    for (const QString& line : lines)
        shortened << shortenedLine(line);
    const int horizontal = view->horizontalScrollBar()->value();
    const int vertical = view->verticalScrollBar()->value();
    view->setPlainText(shortened.join(QLatin1Char('\n')));
    view->horizontalScrollBar()->setValue(horizontal);
    view->verticalScrollBar()->setValue(vertical);
}

} // namespace

// As many lines as before, as when one value of a page changes: only the
// lines that differ are replaced, since filling the view anew takes several
// times as long as generating a page of a few thousand lines.
void showShortened(QPlainTextEdit* view, const QStringList& shown, const QStringList& lines)
{
    QTextDocument* document = view->document();
    if (shown.size() != lines.size() || document->blockCount() != lines.size()) {
        fill(view, lines);
        return;
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (lines[n] == shown[n])
            continue;
        const QTextBlock block = document->findBlockByNumber(int(n));
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(shortenedLine(lines[n]));
    }
    cursor.endEditBlock();
}
