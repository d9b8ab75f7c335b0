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
#include "widgets/ShowWindow.h"

// Owns the program's windows and passes signals between them. The main window is made here, and
// the others by their accessors on first call, each of which connects the new window and registers
// it through made(). Later calls return the same window, so its contents last and its connections
// are made only once. The windows do not know each other: a request leaves one as a signal, and a
// handler set up here calls the other.
QuarnelWindows::QuarnelWindows(AppletProject& project, Services& services)
    : m_project(project), m_services(services),
      m_main(std::make_unique<MainWindow>(project, services))
{
    m_made.mainWindow = m_main.get();
    centreOnScreen(m_main.get());
    // A minimised window is known by its icon text, to screen readers too.
    m_main->setWindowIconText(m_main->windowTitle());
    connectMainWindow();
}

// The secondary windows are destroyed before the main one, in the reverse
// order of the start.
QuarnelWindows::~QuarnelWindows()
{
    // The make-folder window goes before the chooser because its callbacks hold a plain pointer to
    // it. The main window goes last, as it receives signals from the font dialog and the chooser.
    m_tips.reset();
    m_makeFolder.reset();
    m_directory.reset();
    m_font.reset();
    m_connection.reset();
    m_about.reset();
    m_main.reset();
}

void QuarnelWindows::connectMainWindow()
{
    MainWindow* main = m_main.get();
    UserDialogs& dialogs = m_services.dialogs;
    // Ties a signal of the main window to an accessor, given as a member pointer. The accessor
    // runs when the signal comes, not now, so connecting makes no window.
    const auto shows = [this, main, &dialogs](auto signal, auto window) {
        connectGuarded(main, signal, main, dialogs,
                       [this, window] { showWindow((this->*window)()); });
    };
    shows(&MainWindow::directoryChooserWanted, &QuarnelWindows::directoryChooser);
    shows(&MainWindow::fontWindowWanted, &QuarnelWindows::fontDialog);
    shows(&MainWindow::tipsWanted, &QuarnelWindows::tipsWindow);
    shows(&MainWindow::aboutWanted, &QuarnelWindows::aboutWindow);
    // Makes the font dialog if need be but does not show it, so it already holds the opened page's
    // font when the user asks for it.
    connectGuarded(main, &MainWindow::scrollingTextFontRead, main, dialogs,
                   [this](const QString& size, const QString& colour, const QString& style) {
                       fontDialog()->showFont(size, colour, style);
                   });
    // The chooser follows the opened page's folder in the same way, without being shown.
    connectGuarded(main, &MainWindow::pageOpened, main, dialogs, [this](const QString& folder) {
        directoryChooser()->workingDirectoryChosenElsewhere(folder);
    });
}

// The last step of each accessor, called once the window is constructed, since it reads the title.
// The slot names the field of Windows to fill: &Windows::fontDialog sets m_made.fontDialog.
template <typename Window>
Window* QuarnelWindows::made(std::unique_ptr<Window>& window, Window* Windows::*slot, bool centred)
{
    if (centred)
        centreOnScreen(window.get());
    window->setWindowIconText(window->windowTitle());
    m_made.*slot = window.get();
    return window.get();
}

AboutWindow* QuarnelWindows::aboutWindow()
{
    if (m_about)
        return m_about.get();
    m_about = std::make_unique<AboutWindow>(m_services);
    // The connection window is made only when an address is first chosen, not together with the
    // About window.
    connectGuarded(m_about.get(), &AboutWindow::addressChosen, m_about.get(), m_services.dialogs,
                   [this](const QString& address) { connectionWindow()->openAddress(address); });
    return made(m_about, &Windows::aboutWindow);
}

ConnectionWindow* QuarnelWindows::connectionWindow()
{
    if (m_connection)
        return m_connection.get();
    m_connection = std::make_unique<ConnectionWindow>(m_project, m_services);
    return made(m_connection, &Windows::connectionWindow);
}

FontDialog* QuarnelWindows::fontDialog()
{
    if (m_font)
        return m_font.get();
    m_font = std::make_unique<FontDialog>(m_services);
    // The main window is the receiver, so the chosen font goes straight to its form; the signal's
    // arguments must match setScrollingTextFont().
    connectGuarded(m_font.get(), &FontDialog::fontChosen, m_main.get(), m_services.dialogs,
                   &MainWindow::setScrollingTextFont);
    return made(m_font, &Windows::fontDialog);
}

DirectoryChooser* QuarnelWindows::directoryChooser()
{
    if (m_directory)
        return m_directory.get();
    m_directory = std::make_unique<DirectoryChooser>(m_project, m_services);
    DirectoryChooser* chooser = m_directory.get();
    connectGuarded(chooser, &DirectoryChooser::makeFolderWanted, chooser, m_services.dialogs,
                   [this] { showWindow(makeFolderWindow()); });
    // The main window shows the new directory and checks again for missing files once the chooser
    // has accepted it.
    connectGuarded(chooser, &DirectoryChooser::workingDirectoryAccepted, m_main.get(),
                   m_services.dialogs, &MainWindow::showWorkingDirectory);
    return made(m_directory, &Windows::directoryChooser);
}

// The make-folder window's new directory goes into the chooser's current one
// and is accepted there.
MakeFolderWindow* QuarnelWindows::makeFolderWindow()
{
    if (m_makeFolder)
        return m_makeFolder.get();
    // Makes the chooser if there is none yet. Both callbacks keep this pointer, which holds good
    // because the chooser is never replaced and is destroyed after the make-folder window.
    DirectoryChooser* chooser = directoryChooser();
    FolderParent parent{
        [chooser] { return chooser->currentDirectory(); },
        [chooser](const QString& directory) { chooser->acceptDirectory(directory); }};
    m_makeFolder = std::make_unique<MakeFolderWindow>(std::move(parent), m_services);
    return made(m_makeFolder, &Windows::makeFolderWindow);
}

TipsWindow* QuarnelWindows::tipsWindow()
{
    if (m_tips)
        return m_tips.get();
    m_tips = std::make_unique<TipsWindow>();
    // Passing false leaves the window where it places itself instead of centring it.
    return made(m_tips, &Windows::tipsWindow, false);
}
