#include "ui/main.h"
#include "system/DialUp.h"
#include "widgets/Shell.h"
#include "widgets/UserDialogs.h"
#include "widgets/Icons.h"
#include "ui/QuarnelWindows.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("quarnel: no display available; start it inside a desktop session.\n", stderr);
        return EXIT_FAILURE;
    }
    // The menu stays in the window: asking the desktop for a global menu bar
    // costs a round trip to the session bus before the window can show.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());

    AppletProject project;
    QtDialogs dialogs;
    DesktopShell shell;
    const std::unique_ptr<DialUp> dialUp = createDialUp();
    Services services{dialogs, shell, *dialUp};
    QuarnelWindows windows(project, services);
    windows.windows.main_window->show();
    return QApplication::exec();
}
