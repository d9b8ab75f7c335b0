// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QuarnelWindows;
class UserDialogs;

// The start's timeline. The main window shows first, disabled, with its
// layouts settled so that its first paint is its only one. Once it has
// painted, the desktop's icon theme is asked and the working-directory
// chooser is made, which the start-up tick shows. The tick comes from the
// main window's own timer; it opens the page named on the command line in
// place of the chooser.
class StartUp : public QObject
{
    Q_OBJECT

public:
    StartUp(QuarnelWindows& windows, UserDialogs& dialogs);

    // The page to open at the tick, in place of the chooser.
    void openAtStart(const QString& page);
    void showMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterFirstPaint();
    void tick();

    QuarnelWindows& m_windows;
    UserDialogs& m_dialogs;
    QString m_startPage;
    QTimer m_afterFirstPaint;
    bool m_prepared = false;
};
