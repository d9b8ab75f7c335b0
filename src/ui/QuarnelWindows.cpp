// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QuarnelWindows.h"

#include "ui/AboutWindow.h"
#include "ui/ConnectionWindow.h"
#include "ui/DirectoryChooser.h"
#include "ui/FontDialog.h"
#include "ui/MainWindow.h"
#include "ui/MakeFolderWindow.h"
#include "ui/TipsWindow.h"

#include "widgets/Guard.h"
#include "widgets/Icons.h"
#include "widgets/SettleLayouts.h"
#include "widgets/StartUpWarming.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

void showWindow(QWidget* window)
{
    window->show();
    settleLayouts();
    window->raise();
    window->activateWindow();
}

// What is left of the start once the main window has painted: the icon
// theme, then the other windows, one step at a time with a pause before each.
// The first pause is longer: right after a window shows, the desktop and a
// screen reader ask about it, and their questions are answered first. All
// that is left is done at the start-up timer's tick, which enables the window
// and shows the chooser.
class QuarnelWindows::RestTrigger : public QObject
{
public:
    RestTrigger(QuarnelWindows& windows, QWidget* main)
        : m_windows(windows), m_main(main),
          m_startUp(main->findChild<QTimer*>(QStringLiteral("Timer1")))
    {
        m_steps.setSingleShot(true);
        connect(&m_steps, &QTimer::timeout, this, &RestTrigger::takeNextStep);
        // The first paint may go to the window's children alone.
        QCoreApplication::instance()->installEventFilter(this);
        if (m_startUp) {
            m_startUp->installEventFilter(this);
            connect(m_startUp, &QTimer::timeout, this, [this] {
                QTimer::singleShot(pauseBeforeFullPool, this, [this] { m_windows.m_pool.reset(); });
            });
        }
    }

    void stop()
    {
        m_steps.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_startUp)
            m_startUp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched == m_startUp) {
            askIconTheme();
            m_windows.buildRest();
        } else if (event->type() == QEvent::Paint && paintsMainWindow(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the pause counts from the end of the paint.
            QTimer::singleShot(0, this, [this] { m_steps.start(pauseAfterShowing); });
        }
        return false;
    }

private:
    // In milliseconds; all steps together end well before the start-up tick.
    static constexpr int pauseAfterShowing = 10;
    static constexpr int pauseBeforeStep = 2;
    // Well after the paints that follow the tick.
    static constexpr int pauseBeforeFullPool = 250;

    bool paintsMainWindow(const QObject* watched) const
    {
        return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == m_main;
    }

    void takeNextStep()
    {
        if (!std::exchange(m_themeAsked, true))
            askIconTheme();
        else if (!m_windows.buildNextWindow())
            return;
        m_steps.start(pauseBeforeStep);
    }

    QuarnelWindows& m_windows;
    QWidget* m_main;
    QTimer* m_startUp;
    QTimer m_steps;
    bool m_themeAsked = false;
};

// Qt's raster engine hands every fill taller than about a hundred lines to the
// global thread pool in parts, and the pool makes a thread for each part it
// cannot give to an idle one. Until the windows have painted after the tick,
// the pool keeps to two threads: making and waking a dozen threads for the
// first paints costs more than the fills.
class QuarnelWindows::StartUpPool
{
public:
    StartUpPool() : m_fullSize(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(std::min(m_fullSize, sizeAtStart));
    }

    ~StartUpPool() { QThreadPool::globalInstance()->setMaxThreadCount(m_fullSize); }

private:
    static constexpr int sizeAtStart = 2;
    const int m_fullSize;
};

QuarnelWindows::QuarnelWindows(AppletProject& project, Services& services)
    : m_project(project), m_services(services), m_pool(std::make_unique<StartUpPool>()),
      m_main(std::make_unique<MainWindow>(project, services))
{
    windows.mainWindow = m_main.get();
    centreOnScreen(m_main.get());
    // A minimised window is known by its icon text, to screen readers too.
    m_main->setWindowIconText(m_main->windowTitle());
    m_restTrigger = std::make_unique<RestTrigger>(*this, m_main.get());
}

void QuarnelWindows::showMainWindow()
{
    m_main->show();
    settleLayouts();
}

void QuarnelWindows::buildRest()
{
    while (buildNextWindow()) {
    }
}

bool QuarnelWindows::buildNextWindow()
{
    if (!m_about) {
        m_about = std::make_unique<AboutWindow>(m_services);
        windows.aboutWindow = m_about.get();
    } else if (!m_connection) {
        m_connection = std::make_unique<ConnectionWindow>(m_project, m_services);
        windows.connectionWindow = m_connection.get();
    } else if (!m_font) {
        m_font = std::make_unique<FontDialog>(m_services);
        windows.fontDialog = m_font.get();
    } else if (!m_directory) {
        m_directory = std::make_unique<DirectoryChooser>(m_project, m_services);
        // The chooser shows at the start-up tick; polished and with its native
        // window made now, it shows sooner.
        m_directory->ensurePolished();
        m_directory->winId();
        readCursorShapes(m_directory.get());
        windows.directoryChooser = m_directory.get();
    } else if (!m_makeDirectory) {
        m_makeDirectory = std::make_unique<MakeFolderWindow>(folderParent(), m_services);
        windows.makeFolderWindow = m_makeDirectory.get();
    } else if (!m_tips) {
        m_tips = std::make_unique<TipsWindow>();
        windows.tipsWindow = m_tips.get();
        finishRest();
    } else {
        return false;
    }
    return true;
}

void QuarnelWindows::finishRest()
{
    m_restTrigger->stop();
    connectResults(m_services.dialogs);
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_about.get(), m_connection.get(), m_font.get(),
                                         m_directory.get(), m_makeDirectory.get()})
        centreOnScreen(window);
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_about.get(), m_connection.get(), m_font.get(),
                                         m_directory.get(), m_makeDirectory.get(), m_tips.get()})
        window->setWindowIconText(window->windowTitle());
}

// The make-folder window's new directory goes into the chooser's current one
// and is accepted there.
FolderParent QuarnelWindows::folderParent()
{
    DirectoryChooser* chooser = m_directory.get();
    return {[chooser] { return chooser->currentDirectory(); },
            [chooser](const QString& directory) { chooser->acceptDirectory(directory); }};
}

// What one window asks for, or reports, the window that owns the widgets it
// changes acts on.
void QuarnelWindows::connectResults(UserDialogs& dialogs)
{
    const auto shows = [this, &dialogs](auto* sender, auto signal, QWidget* window) {
        connectGuarded(sender, signal, window, dialogs, [window] { showWindow(window); });
    };
    shows(m_main.get(), &MainWindow::directoryChooserWanted, m_directory.get());
    shows(m_main.get(), &MainWindow::fontWindowWanted, m_font.get());
    shows(m_main.get(), &MainWindow::tipsWanted, m_tips.get());
    shows(m_main.get(), &MainWindow::aboutWanted, m_about.get());
    shows(m_directory.get(), &DirectoryChooser::makeFolderWanted, m_makeDirectory.get());
    connectGuarded(m_main.get(), &MainWindow::firstDirectoryWanted, m_directory.get(), dialogs,
                   &DirectoryChooser::showWithoutCancel);
    connectGuarded(m_directory.get(), &DirectoryChooser::workingDirectoryAccepted, m_main.get(),
                   dialogs, &MainWindow::showWorkingDirectory);
    connectGuarded(m_font.get(), &FontDialog::fontChosen, m_main.get(), dialogs,
                   &MainWindow::setScrollingTextFont);
    connectGuarded(m_main.get(), &MainWindow::scrollingTextFontRead, m_font.get(), dialogs,
                   &FontDialog::showFont);
    connectGuarded(m_main.get(), &MainWindow::pageOpened, m_directory.get(), dialogs,
                   &DirectoryChooser::workingDirectoryChosenElsewhere);
    connectGuarded(m_about.get(), &AboutWindow::addressChosen, m_connection.get(), dialogs,
                   &ConnectionWindow::openAddress);
}

QuarnelWindows::~QuarnelWindows()
{
    m_restTrigger.reset();
    m_pool.reset();
    m_tips.reset();
    m_makeDirectory.reset();
    m_directory.reset();
    m_font.reset();
    m_connection.reset();
    m_about.reset();
    m_main.reset();
}
