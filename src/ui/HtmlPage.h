// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class FlatButton;
class QLabel;
class PageTextView;

// The HTML tab: the page view, which holds the applet's lines of the page
// as the last generation left them, to copy or save.
class HtmlPage : public QWidget
{
    Q_OBJECT

public:
    HtmlPage();

    // The view shows lines, one a line.
    void showLines(const QStringList& lines);
    // The lines the view holds, as Save writes them.
    QStringList lines() const;
    // Selects the whole view and copies it to the clipboard.
    void copyAll();

Q_SIGNALS:
    void copyClicked();
    void saveClicked();

private:
    QLabel* Label9;
    FlatButton* ExplorerButton3;
    FlatButton* ExplorerButton4;
    PageTextView* html_box;
};
