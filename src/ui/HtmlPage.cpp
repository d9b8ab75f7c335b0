// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HtmlPage.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"
#include "widgets/LinesView.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <utility>

HtmlPage::HtmlPage()
{
    caption =
        named(makeLabel(QStringLiteral("Copy the following HTML code and paste it on your page."),
                        nullptr, true),
              "Label9");
    copyButton = named(new FlatButton(QStringLiteral("Copy "), QStringLiteral("edit-copy"),
                                      FlatButton::Bitmap::Left),
                       "ExplorerButton3");
    saveButton = named(new FlatButton(QStringLiteral("Save"), QStringLiteral("document-save"),
                                      FlatButton::Bitmap::Left),
                       "ExplorerButton4");
    view = named(makeLinesView(QStringLiteral("HTML code")), "html_box");

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(copyButton, 0, 1);
    grid->addWidget(saveButton, 0, 2);
    grid->addWidget(view, 1, 0, 1, 3);
    connect(copyButton, &FlatButton::clicked, this, &HtmlPage::copyAll);
    // Saving is left to the listener, which can fetch the whole text through lines().
    connect(saveButton, &FlatButton::clicked, this, &HtmlPage::saveClicked);
}

// An empty list becomes one empty line, the same value m_lines starts with, so clearing a page
// that is already empty returns early and leaves the view alone.
void HtmlPage::showLines(const QStringList& lines)
{
    const QStringList wanted = lines.isEmpty() ? QStringList{QString()} : lines;
    if (wanted == m_lines)
        return;
    // The old lines are kept for showShortened(), which is given both lists; m_lines already holds
    // the new ones by then.
    const QStringList shown = std::exchange(m_lines, wanted);
    showShortened(view, shown, m_lines);
}

QStringList HtmlPage::lines() const
{
    return m_lines;
}

// The clipboard text comes from m_lines because the view may hold shortened lines. The selection
// only shows the user what was copied. Lines are joined by a newline, with none after the last.
void HtmlPage::copyAll()
{
    view->selectAll();
    QGuiApplication::clipboard()->setText(m_lines.join(QLatin1Char('\n')));
}
