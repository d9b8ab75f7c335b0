// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HtmlPage.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"
#include "widgets/Icons.h"
#include "widgets/PageTextView.h"

#include <QGridLayout>
#include <QLabel>

HtmlPage::HtmlPage()
{
    caption =
        named(makeLabel(QStringLiteral("Copy the following HTML code and paste it on your page."),
                        nullptr, true),
              "Label9");
    copyButton = named(new FlatButton(QStringLiteral("Copy "), copyIcon, FlatButton::Bitmap::Left),
                       "ExplorerButton3");
    saveButton = named(new FlatButton(QStringLiteral("Save"), saveIcon, FlatButton::Bitmap::Left),
                       "ExplorerButton4");
    view = named(new PageTextView, "html_box");

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(copyButton, 0, 1);
    grid->addWidget(saveButton, 0, 2);
    grid->addWidget(view, 1, 0, 1, 3);
    connect(copyButton, &FlatButton::clicked, this, &HtmlPage::copyAll);
    connect(saveButton, &FlatButton::clicked, this, &HtmlPage::saveClicked);
}

void HtmlPage::showLines(const QStringList& lines)
{
    view->showLines(lines);
}

QStringList HtmlPage::lines() const
{
    return view->lines();
}

void HtmlPage::copyAll()
{
    view->selectAll();
    view->copy();
}
