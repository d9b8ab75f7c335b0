// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class PageTextLayout;

// The read-only text box that shows the page's applet code, one line per
// block. A new set of lines replaces only the blocks that differ, so that
// regenerating an unchanged or slightly changed page costs next to nothing.
// Over-long lines are drawn by the view itself (see PageTextLayout).
class PageTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PageTextView(QWidget* parent = nullptr);

    // Shows exactly these lines; no lines show as one empty line.
    void showLines(const QStringList& lines);
    // The text of each block, from the first.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintColumns(QPainter& painter, const QTextBlock& block, QPointF origin,
                      const QRect& exposed);
    // The text position under a viewport point in a long line, else -1.
    int columnPositionAt(QPointF point) const;
    int positionAt(QPointF point) const;
    void setCursorKeepingScroll(const QTextCursor& cursor);
    void moveCursorKeepingScroll(int position, bool keepAnchor);
    void scrollToCursorColumn();
    void replaceWithinLine(int number, const QString& shown, const QString& line);
    void replaceBlocks(int first, int count, const QStringList& lines, int from, int size);
    void rebuild(const QStringList& lines);

    // The lines the document holds, kept to compare a new set against without
    // reading every block back; valid while the document's revision is unchanged.
    QStringList m_shown{QString()};
    PageTextLayout* m_layout;
    bool m_selectingColumns = false;
    int m_shownRevision = -1;
};
