// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HtmlPage.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"
#include "widgets/PageTextView.h"

#include <QGridLayout>
#include <QLabel>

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
    html_box = named(new PageTextView, "html_box");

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
    html_box->showLines(lines);
}

QStringList HtmlPage::lines() const
{
    return html_box->lines();
}

void HtmlPage::copyAll()
{
    html_box->selectAll();
    html_box->copy();
}
