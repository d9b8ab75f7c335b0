#include "QuarnelWindows.h"

#include "About.h"
#include "Directory.h"
#include "FontDialog.h"
#include "Unit1.h"
#include "connection.h"
#include "main.h"
#include "makeDirectory.h"

#include <QGuiApplication>
#include <QScreen>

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
    window->raise();
    window->activateWindow();
}

QuarnelWindows::QuarnelWindows(AppletProject& project, Services& services)
    : m_main(std::make_unique<Tmain_window>(project, windows, services)),
      m_about(std::make_unique<TAboutWindow>(project, windows)),
      m_connection(std::make_unique<Tconnection_window>(project, windows, services)),
      m_font(std::make_unique<Tfont_window>(project, windows)),
      m_directory(std::make_unique<TDirectoryWindow>(project, windows, services)),
      m_makeDirectory(std::make_unique<TmakeDirectoryWindow>(project, windows, services)),
      m_tips(std::make_unique<TForm1>(windows))
{
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_main.get(), m_about.get(), m_connection.get(),
                                         m_font.get(), m_directory.get(), m_makeDirectory.get()})
        centreOnScreen(window);
    // A minimised window is known by its icon text, to screen readers too.
    for (QWidget* window : std::initializer_list<QWidget*>{
             m_main.get(), m_about.get(), m_connection.get(), m_font.get(), m_directory.get(),
             m_makeDirectory.get(), m_tips.get()})
        window->setWindowIconText(window->windowTitle());
}

QuarnelWindows::~QuarnelWindows()
{
    m_tips.reset();
    m_makeDirectory.reset();
    m_directory.reset();
    m_font.reset();
    m_connection.reset();
    m_about.reset();
    m_main.reset();
}
