// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HtmlPage.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"
#include "widgets/Icons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

HtmlPage::HtmlPage()
{
    Label9 =
        named(makeLabel(QStringLiteral("Copy the following HTML code and paste it on your page."),
                        nullptr, true),
              "Label9");
    ExplorerButton3 =
        named(new FlatButton(QStringLiteral("Copy "), copyIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton3");
    ExplorerButton4 =
        named(new FlatButton(QStringLiteral("Save"), saveIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton4");
    html_box = named(new QPlainTextEdit, "html_box");
    html_box->setReadOnly(true);
    html_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    html_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    html_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    html_box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    html_box->setAccessibleName(QStringLiteral("HTML code"));
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    html_box->setFont(fixed);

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
    html_box->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList HtmlPage::lines() const
{
    QStringList lines;
    for (QTextBlock block = html_box->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void HtmlPage::copyAll()
{
    html_box->selectAll();
    html_box->copy();
}
