// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopDialUp.h"
#include "desktop/Shell.h"
#include "system/StandardFolders.h"
#include "ui/EngineFrames.h"
#include "ui/ExportRunner.h"
#include "ui/MainWindow.h"
#include "ui/PreviewModule.h"
#include "ui/QuarnelWindows.h"
#include "ui/StartUp.h"
#include "widgets/Icons.h"
#include "widgets/QuarnelStyle.h"
#include "widgets/StartUpWarming.h"
#include "widgets/UserDialogs.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Builds the web page of a Java slide-show applet."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("export"),
                      QStringLiteral("Exports the page's show to file, a video (.mp4, .webm) "
                                     "or an animated picture (.webp), without a window."),
                      QStringLiteral("file")});
    parser.addPositionalArgument(QStringLiteral("page"),
                                 QStringLiteral("A page written by Quarnel, to go on with."),
                                 QStringLiteral("[page]"));
}

bool hasArgument(int argc, char* argv[], std::initializer_list<const char*> names)
{
    for (int i = 1; i < argc; ++i)
        for (const char* name : names)
            if (std::strcmp(argv[i], name) == 0)
                return true;
    return false;
}

// --export runs without a window, so on the offscreen platform.
bool exportAsked(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--export") == 0 || std::strncmp(argv[i], "--export=", 9) == 0)
            return true;
    return false;
}

// Qt's own -platform option chooses a platform that may need no display.
bool displayAvailable(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        hasArgument(argc, argv, {"-platform", "--platform"}))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

// Says what is wrong with the command line, or tells help or the version and
// ends the program. Qt's own options are already out of the arguments.
bool readCommandLine(QCommandLineParser& parser, const QApplication& application)
{
    describeCommandLine(parser);
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "quarnel: %s\n", qPrintable(parser.errorText()));
        return false;
    }
    parser.process(application);
    if (parser.positionalArguments().size() > 1) {
        std::fputs("quarnel: give one page at most.\n", stderr);
        return false;
    }
    if (parser.isSet(QStringLiteral("export")) && parser.positionalArguments().isEmpty()) {
        std::fputs("quarnel: --export needs the page whose show it exports.\n", stderr);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Quarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Without a display the command line is still read, on Qt's offscreen
    // platform, so that help, the version and a wrong option need none.
    const bool exporting = exportAsked(argc, argv);
    const bool display = exporting || displayAvailable(argc, argv);
    if (!display || exporting)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no OpenGL context to share later, when the
    // engine's module loads; Qt WebEngine then ends the program. The window's
    // start does without it: the attribute costs it about 40 ms.
    if (exporting)
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The menu stays in the window: asking the desktop for a global menu bar
    // costs a round trip to the session bus before the window can show.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QCommandLineParser parser;
    if (!readCommandLine(parser, application))
        return EXIT_FAILURE;
    if (!display) {
        std::fputs("quarnel: no display available; start it inside a desktop session.\n", stderr);
        return EXIT_FAILURE;
    }
    // The web engine's module, loaded when the show is first drawn.
    PreviewModule previewModule(PreviewModule::installedPath());
    const FrameSourceMaker showFrames = engineFrameSources(previewModule);
    Folders folders;
    folders.programDirectory = QDir::currentPath();
    folders.appletDirectory = userAppletDirectory();
    folders.installedDataDirectory =
        installedDataDirectory(QString::fromUtf8(BuildSettings::dataFromProgram));
    if (exporting)
        return exportPageShow(parser.value(QStringLiteral("export")),
                              parser.positionalArguments().constFirst(), folders, showFrames);
    readFontsAndImageFormats();
    QApplication::setStyle(new QuarnelStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(BuildSettings::applicationId));
    QApplication::setWindowIcon(applicationIcon());

    AppletDocument document;
    EditingState editing;
    editing.folders.appletDirectory = folders.appletDirectory;
    editing.folders.installedDataDirectory = folders.installedDataDirectory;
    QtDialogs dialogs;
    DesktopShell shell(pagePlayer());
    DesktopDialUp dialUp;
    Services services{dialogs, shell, dialUp, previewModule, showFrames};
    QuarnelWindows windows(document, editing, services);
    StartUp startUp(windows, dialogs);
    if (!parser.positionalArguments().isEmpty())
        startUp.openAtStart(parser.positionalArguments().constFirst());
    startUp.showMainWindow();
    return QApplication::exec();
}
