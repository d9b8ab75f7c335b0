// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextBlock>

// The page view's layout. A line of plain printable ASCII longer than
// `longLine` characters in a fixed-pitch font is not shaped at all: each
// character takes one column, and the view draws only the columns in sight.
// Qt's own line layout costs seconds on a line of millions of characters and
// its fixed-point positions overflow past about 33 million pixels.
class PageTextLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    static constexpr int longLine = 1024;

    explicit PageTextLayout(QTextDocument* document);

    // The block's text when it is laid out in columns, else a null string.
    QString columnText(const QTextBlock& block) const;
    qreal columnWidth() const;
    qreal lineHeight() const;
    qreal ascent() const;

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    QSizeF documentSize() const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Metrics
    {
        QFont font;
        qreal column = 0, height = 0, ascent = 0;
        bool fixedPitch = false;
    };
    const Metrics& metrics() const;
    bool reachesLongBlock(int from, int chars) const;

    // The long blocks met so far, so that a block's text is read and checked once.
    struct LongBlock
    {
        int position, length, revision;
        QString text;
    };
    mutable QList<LongBlock> m_longBlocks;
    mutable Metrics m_metrics;
    qreal m_longestColumns = 0;
};
