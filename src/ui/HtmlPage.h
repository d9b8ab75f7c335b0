// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/PageGenerator.h"

#include <QStringList>
#include <QWidget>

class FlatButton;
class QLabel;
class QPlainTextEdit;

// The HTML tab: the page view, which holds the applet's lines of the page
// as the last generation left them, to copy or save.
class HtmlPage : public QWidget
{
    Q_OBJECT

public:
    HtmlPage();

    // The view shows lines, one a line, an over-long one shortened.
    void showLines(const QStringList& lines);
    // The lines the view was given, whole, as Save writes them.
    QStringList lines() const;
    // Selects the whole view and puts the whole lines on the clipboard.
    void copyAll();

Q_SIGNALS:
    void saveClicked();

private:
    QLabel* caption;
    FlatButton* copyButton;
    FlatButton* saveButton;
    QPlainTextEdit* view;
    // No lines are one empty line.
    QStringList m_lines{QString()};
};

// The generated lines, shown in the page view in one go when the generation
// ends, however it ends; only the lines that differ are redone. A line the
// view holds already at its place is shared with the view, not copied.
class HtmlPageView : public PageView
{
public:
    explicit HtmlPageView(HtmlPage* page) : m_page(page), m_shown(page->lines())
    {
        m_lines.reserve(m_shown.size());
    }
    ~HtmlPageView() override { m_page->showLines(m_lines); }
    void clear() override { m_lines.clear(); }
    void appendLine(QStringView line) override
    {
        const qsizetype next = m_lines.size();
        if (next < m_shown.size() && m_shown.at(next) == line)
            m_lines << m_shown.at(next);
        else
            m_lines << line.toString();
    }

private:
    HtmlPage* m_page;
    QStringList m_shown;
    QStringList m_lines;
};
