// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StartUp.h"

#include "ui/DirectoryChooser.h"
#include "ui/MainWindow.h"
#include "ui/QuarnelWindows.h"

#include "widgets/FlatButton.h"
#include "widgets/SettleLayouts.h"
#include "widgets/StartUpWarming.h"
#include "widgets/UserDialogs.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Right after a window shows, the desktop and a screen reader ask about it;
// their questions are answered first.
constexpr int pauseAfterFirstPaint = 10;

} // namespace

StartUp::StartUp(QuarnelWindows& windows, UserDialogs& dialogs)
    : m_windows(windows), m_dialogs(dialogs)
{
    m_afterFirstPaint.setSingleShot(true);
    m_afterFirstPaint.setInterval(pauseAfterFirstPaint);
    connect(&m_afterFirstPaint, &QTimer::timeout, this, &StartUp::afterFirstPaint);
    connect(m_windows.mainWindow(), &MainWindow::startUpTick, this, &StartUp::tick);
    // The first paint may go to the window's children alone.
    QCoreApplication::instance()->installEventFilter(this);
}

void StartUp::openAtStart(const QString& page)
{
    m_startPage = page;
}

void StartUp::showMainWindow()
{
    m_windows.mainWindow()->show();
    settleLayouts();
}

bool StartUp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_windows.mainWindow()) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so that the pause counts from the end of the paint.
        QMetaObject::invokeMethod(&m_afterFirstPaint, qOverload<>(&QTimer::start),
                                  Qt::QueuedConnection);
    }
    return false;
}

// The chooser shows at the tick; polished and with its native window and
// cursor shapes made now, it shows sooner.
void StartUp::afterFirstPaint()
{
    m_prepared = true;
    askIconTheme();
    DirectoryChooser* chooser = m_windows.directoryChooser();
    chooser->ensurePolished();
    chooser->winId();
    readCursorShapes(chooser);
}

// A page named on the command line answers the chooser's question; one that
// cannot be opened shows its error, then the chooser.
void StartUp::tick()
{
    QCoreApplication::instance()->removeEventFilter(this);
    m_afterFirstPaint.stop();
    if (!m_prepared)
        afterFirstPaint();
    DirectoryChooser* chooser = m_windows.directoryChooser();
    bool opened = false;
    if (!m_startPage.isEmpty())
        reportFailures(m_dialogs, [this, &opened] {
            m_windows.mainWindow()->openPage(m_startPage);
            opened = true;
        });
    if (!opened)
        chooser->showWithoutCancel();
}
