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
    Label9 =
        named(makeLabel(QStringLiteral("Copy the following HTML code and paste it on your page."),
                        nullptr, true),
              "Label9");
    ExplorerButton3 = named(new FlatButton(QStringLiteral("Copy "), QStringLiteral("edit-copy"),
                                           FlatButton::Bitmap::Left),
                            "ExplorerButton3");
    ExplorerButton4 = named(new FlatButton(QStringLiteral("Save"), QStringLiteral("document-save"),
                                           FlatButton::Bitmap::Left),
                            "ExplorerButton4");
    html_box = named(makeLinesView(QStringLiteral("HTML code")), "html_box");

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(ExplorerButton3, 0, 1);
    grid->addWidget(ExplorerButton4, 0, 2);
    grid->addWidget(html_box, 1, 0, 1, 3);
    connect(ExplorerButton3, &FlatButton::clicked, this, &HtmlPage::copyClicked);
    connect(ExplorerButton4, &FlatButton::clicked, this, &HtmlPage::saveClicked);
}

void HtmlPage::showLines(const QStringList& lines)
{
    const QStringList wanted = lines.isEmpty() ? QStringList{QString()} : lines;
    if (wanted == m_lines)
        return;
    const QStringList shown = std::exchange(m_lines, wanted);
    showShortened(html_box, shown, m_lines);
}

QStringList HtmlPage::lines() const
{
    return m_lines;
}

void HtmlPage::copyAll()
{
    html_box->selectAll();
    QGuiApplication::clipboard()->setText(m_lines.join(QLatin1Char('\n')));
}
