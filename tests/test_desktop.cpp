// SPDX-License-Identifier: GPL-3.0-or-later
// What the program learns from the desktop: a page or the help that no
// program can show is said so, and image files that come, change or go in
// the working directory show at once in the strip and the preview.
#include "support/ProgramTest.h"

#include "desktop/Shell.h"
#include "ui/DirectoryChooser.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"
#include "widgets/SlidePicture.h"
#include "widgets/SlideStrip.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// The program with the desktop's own shell, where no program can open a
// page: there is no xdg-open on the path and no browser named.
struct ProgramWithDesktopShell
{
    AppletDocument document;
    EditingState editing;
    ScriptedDialogs dialogs;
    DesktopShell shell{QString()};
    ScriptedDialUp dialUp{{}};
    // No module: the still picture stays.
    PreviewModule preview{QString()};
    Services services{dialogs, shell, dialUp, preview};
    QuarnelWindows windows{document, editing, services};
    StartUp startUp{windows, dialogs};
};

void writeImage(const QString& path, QColor colour)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "png"));
}

// The colour at the centre of widget as it was last painted on the screen,
// so that looking does not paint it anew.
QColor shownCentre(QWidget* widget, QRect area = {})
{
    if (area.isNull())
        area = widget->rect();
    const QPoint centre = widget->mapTo(widget->window(), area.center());
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(widget->window()->winId(), centre.x(), centre.y(), 1, 1)
                             .toImage();
    return shown.pixelColor(0, 0);
}

} // namespace

class DesktopTest : public ProgramTest
{
    Q_OBJECT

private:
    QWidget* preview() { return ::control(&main(), "SlidePreview"); }
    SlideStrip* strip() { return ::control<SlideStrip>(&main(), "SlideStrip"); }
    QColor stripCentre()
    {
        return shownCentre(strip()->viewport(), strip()->visualRect(strip()->model()->index(0, 0)));
    }
    // Slide 1 names pic.png, shown on the Slide tab.
    void showPicture()
    {
        acceptChooserDirectory();
        ::control<QTabWidget>(&main(), "PageControl1")->setCurrentIndex(1);
        typeInto(::control<QLineEdit>(&main(), "S_bkImage"), "pic.png");
        QTest::keyClick(::control<QLineEdit>(&main(), "S_bkImage"), Qt::Key_Tab);
    }

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        startIn(dir->path());
    }
    void cleanup() { stop(); }

    void aPageOrHelpNoProgramCanShowIsSaidSo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("Help") << "Help2"
                              << "Quarnel Help.htm";
        QTest::newRow("Test Applet") << "ExplorerButton5"
                                     << "Sample .htm";
    }
    void aPageOrHelpNoProgramCanShowIsSaidSo()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        program.reset();
        const QByteArray path = qgetenv("PATH");
        TempDir emptyPath;
        qputenv("PATH", QFile::encodeName(emptyPath.path()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        {
            ProgramWithDesktopShell quarnel;
            quarnel.startUp.showMainWindow();
            MainWindow& window = *quarnel.windows.mainWindow();
            QTRY_VERIFY(window.isEnabled());
            quarnel.windows.directoryChooser()->acceptDirectory(dir->path());
            quarnel.dialogs.take();
            QObject* control = window.findChild<QObject*>(command);
            QVERIFY(control);
            if (auto* action = qobject_cast<QAction*>(control))
                action->trigger();
            else
                click(static_cast<QWidget*>(control));
            const QString said = "error: The desktop could not open " + dir->file(file) +
                                 ": no program to show it was found.";
            QTRY_VERIFY_WITH_TIMEOUT(quarnel.dialogs.shown.contains(said), 10000);
            // Said once, with the windows Test Applet minimised back.
            QCOMPARE(quarnel.dialogs.shown.count(said), 1);
            QVERIFY(!::control<QTimer>(&window, "Timer3")->isActive());
            QVERIFY(!window.isMinimized());
        }
        qputenv("PATH", path);
    }

    void anImageThatAppearsShows()
    {
        showPicture();
        QTRY_VERIFY(shownCentre(preview()) != QColor(Qt::red));
        writeImage(dir->file("pic.png"), Qt::red);
        QTRY_COMPARE_WITH_TIMEOUT(shownCentre(preview()), QColor(Qt::red), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stripCentre(), QColor(Qt::red), 10000);
    }

    void anImageWrittenOverShowsAnew()
    {
        writeImage(dir->file("pic.png"), Qt::red);
        showPicture();
        QTRY_COMPARE_WITH_TIMEOUT(shownCentre(preview()), QColor(Qt::red), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stripCentre(), QColor(Qt::red), 10000);
        // Written over in place, as an image editor saves.
        QImage blue(200, 200, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QFile file(dir->file("pic.png"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(blue.save(&file, "png"));
        file.close();
        QTRY_COMPARE_WITH_TIMEOUT(shownCentre(preview()), QColor(Qt::blue), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stripCentre(), QColor(Qt::blue), 10000);
    }

    void anImageThatGoesIsShownMissing()
    {
        writeImage(dir->file("pic.png"), Qt::red);
        showPicture();
        QTRY_COMPARE_WITH_TIMEOUT(shownCentre(preview()), QColor(Qt::red), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stripCentre(), QColor(Qt::red), 10000);
        QVERIFY(QFile::remove(dir->file("pic.png")));
        QTRY_VERIFY_WITH_TIMEOUT(shownCentre(preview()) != QColor(Qt::red), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(stripCentre() != QColor(Qt::red), 10000);
        QCOMPARE(preview()->accessibleDescription(), QString("Slide 1: pic.png on Black"));
        writeImage(dir->file("pic.png"), Qt::green);
        QTRY_COMPARE_WITH_TIMEOUT(shownCentre(preview()), QColor(Qt::green), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stripCentre(), QColor(Qt::green), 10000);
    }
};

QUARNEL_WIDGET_TEST_MAIN(DesktopTest)
#include "test_desktop.moc"
