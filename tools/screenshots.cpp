// Renders the program's windows into PNG files, for the documentation.
#include "../tests/support/Scripted.h"

#include "ui/About.h"
#include "ui/Directory.h"
#include "ui/FontDialog.h"
#include "ui/main.h"

#include "platform/FlatButton.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Without an argument the pictures go into the current directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    Program program;
    program.start();
    Tmain_window& main = program.main();
    // The short wait runs the event loop, so that a window just shown or switched to another tab
    // can be laid out before it is grabbed.
    auto save = [&](QWidget* w, const char* name) {
        QTest::qWait(50);
        w->grab().save(out + '/' + name + ".png");
    };
    save(program.windows.windows.DirectoryWindow, "chooser");
    // The chooser is saved before this click answers it, and the main window only afterwards.
    QTest::mouseClick(program.windows.windows.DirectoryWindow->Button2, Qt::LeftButton);
    main.PageControl1->setCurrentIndex(0);
    save(&main, "settings");
    main.PageControl1->setCurrentIndex(1);
    save(&main, "slide");
    // The page has to be generated before its tab is saved, or the picture would lack the text.
    main.ExplorerButton6->click();
    main.PageControl1->setCurrentIndex(2);
    save(&main, "html");
    program.windows.windows.font_window->show();
    save(program.windows.windows.font_window, "font");
    program.windows.windows.AboutWindow->show();
    save(program.windows.windows.AboutWindow, "about");
    return 0;
}
