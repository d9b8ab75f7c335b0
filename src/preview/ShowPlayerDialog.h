// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/PreviewEngine.h"

#include <QDialog>

class PreviewSession;
class QWebEngineView;
class ShowPage;

// Play Show: the page as a visitor sees it, its whole show from slide 1,
// in a window at the applet's size that the user may enlarge.
class ShowPlayerDialog : public QDialog, public ShowPlayer
{
public:
    ShowPlayerDialog(PreviewSession& session, QWidget* parent);
    ~ShowPlayerDialog() override;

    QDialog* dialog() override { return this; }
    void play(const PreviewProject& project) override;

private:
    void loadFinished(bool ok);
    void fitPage();
    void fail(const QString& why);

    PreviewSession& m_session;
    QString m_host;
    QWebEngineView* m_view;
    ShowPage* m_page;
};
