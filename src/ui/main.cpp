// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main.h"

#include "ui/AppletForm.h"
#include "ui/CommandColumn.h"
#include "ui/Controls.h"
#include "ui/HtmlPage.h"
#include "ui/MainMenus.h"
#include "ui/SettingsPage.h"
#include "ui/SlidePage.h"
#include "ui/StatusPanels.h"

#include "page/Deployment.h"
#include "page/PageReader.h"
#include "system/RecentPages.h"
#include "widgets/FixedSize.h"
#include "widgets/FlatButton.h"
#include "widgets/Guard.h"
#include "widgets/Shell.h"
#include "widgets/SlideStrip.h"
#include "widgets/ThumbnailCache.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

// Runs the main window: it builds the tabs, command column, menus and status bar, and turns their
// signals into work on the shared project. AppletForm handles the input fields, while this class
// covers start-up, page generation, saving, testing and opening. Windows it does not own are asked
// for by signals such as tipsWanted. Construction order matters: the form needs the tabs'
// controls, the menus need the form's undo stack, and connectHandlers needs them all. The first
// Timer1 tick then enables the window and opens the start page or asks for a directory.
Tmain_window::Tmain_window(AppletProject& project, Services& services)
    : project(project), services(services)
{
    // The start-up timer counts from the window's creation; its tick waits
    // for the message loop all the same. A coarse timer could tick 5 ms late.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(100);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->start();
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(QStringLiteral("Quarnel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Made before the slide page and the form, which both take a reference to it.
    thumbnails = new ThumbnailCache(nullptr, this);

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    PageControl1 = named(new QTabWidget, "PageControl1");
    TabSheet1 = named(new SettingsPage, "TabSheet1");
    tabsheet2 = named(new SlidePage(*thumbnails), "tabsheet2");
    TabSheet3 = named(new HtmlPage, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Settings"));
    PageControl1->addTab(tabsheet2, QStringLiteral("Slide "));
    PageControl1->addTab(TabSheet3, QStringLiteral("HTML"));
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1, 1);
    commands = buildCommandColumn();
    layout->addWidget(commands.GroupBox6);
    setCentralWidget(central);
    statusPanels = std::make_unique<StatusPanels>(statusBar());
    form = new AppletForm(project, TabSheet1->controls(), tabsheet2->controls(), *thumbnails,
                          services.dialogs, this);
    buildMenus();

    // Only set up here; a test run starts it through enableTestTimer.
    Timer3 = named(new QTimer(this), "Timer3");
    Timer3->setInterval(1000);
    save_box = {{QStringLiteral("txt|*.txt")}, QStringLiteral("txt"), {}};
    moveimages = {{QStringLiteral("Gif|*.gif"), QStringLiteral("JPEG|*.jpg"),
                   QStringLiteral("All Files|*.*")},
                  QStringLiteral("gif"),
                  {}};
    open_box = {{QStringLiteral("Web page|*.htm *.html")}, QStringLiteral("htm"), {}};

    connectHandlers();
    form->FormCreate();
    keepFixedSize(this, QSize(602, 349));
    // No input is taken until Timer1Timer enables the window again.
    setEnabled(false);
}

Tmain_window::~Tmain_window() = default;

void Tmain_window::buildMenus()
{
    menus = buildMainMenus(menuBar(), form->undoStack());
    // Pairs each action with the form's method, so a new slide operation needs just one more row.
    // The form is the receiver here, not this window.
    const std::pair<QAction*, void (AppletForm::*)()> slideOperations[] = {
        {menus.InsertSlide, &AppletForm::insertSlide},
        {menus.DuplicateSlide, &AppletForm::duplicateSlide},
        {menus.DeleteSlide, &AppletForm::deleteSlide},
        {menus.MoveEarlier, &AppletForm::moveEarlier},
        {menus.MoveLater, &AppletForm::moveLater},
    };
    for (const auto& [action, operation] : slideOperations) {
        connectGuarded(action, &QAction::triggered, form, services.dialogs, operation);
        // The strip gets the same action objects, so they need no second connection and share
        // their enabled state with the menu.
        tabsheet2->controls().strip->addAction(action);
    }
    connectGuarded(menus.OpenRecent, &QMenu::aboutToShow, this, services.dialogs,
                   &Tmain_window::showRecentPages);
}

// Fills in the receiver and the dialogs, so that connectHandlers lists just sender, signal and
// handler. As a template defined in a source file, it can be used from this file alone.
template <typename Sender, typename Signal, typename Handler>
void Tmain_window::on(Sender* sender, Signal signal, Handler handler)
{
    connectGuarded(sender, signal, this, services.dialogs, handler);
}

void Tmain_window::connectHandlers()
{
    on(Timer1, &QTimer::timeout, &Tmain_window::Timer1Timer);
    on(Timer3, &QTimer::timeout, &Tmain_window::Timer3Timer);
    on(menus.Open1, &QAction::triggered, &Tmain_window::Open1Click);
    on(menus.Save1, &QAction::triggered, &Tmain_window::Save1Click);
    on(menus.SaveAs1, &QAction::triggered, &Tmain_window::SaveAs1Click);
    on(menus.Exit1, &QAction::triggered, &Tmain_window::Exit1Click);
    on(menus.Help2, &QAction::triggered, &Tmain_window::Help2Click);
    on(menus.N1, &QAction::triggered, &Tmain_window::N1Click);
    on(menus.About2, &QAction::triggered, &Tmain_window::About2Click);
    on(commands.ExplorerButton6, &FlatButton::clicked, &Tmain_window::ExplorerButton6Click);
    on(commands.ExplorerButton5, &FlatButton::clicked, &Tmain_window::ExplorerButton5Click);
    on(commands.ExplorerButton9, &FlatButton::clicked, &Tmain_window::ExplorerButton9Click);
    on(commands.ExplorerButton8, &FlatButton::clicked, &Tmain_window::ExplorerButton8Click);
    on(TabSheet1, &SettingsPage::fontClicked, &Tmain_window::ExplorerButton7Click);
    on(tabsheet2, &SlidePage::browseClicked, &Tmain_window::ExplorerButton10Click);
    on(tabsheet2, &SlidePage::lastClicked, &Tmain_window::ExplorerButton1Click);
    on(tabsheet2, &SlidePage::nextClicked, &Tmain_window::ExplorerButton2Click);
    on(TabSheet3, &HtmlPage::copyClicked, &Tmain_window::ExplorerButton3Click);
    on(TabSheet3, &HtmlPage::saveClicked, &Tmain_window::ExplorerButton4Click);
    connectGuarded(tabsheet2, &SlidePage::imagesDropped, form, services.dialogs,
                   &AppletForm::dropImages);
    on(&services.shell, &Shell::pagePlayerEnded, &Tmain_window::pagePlayerEnded);
}

// The program ends at once, whatever window is open: quit() would first ask
// every window to close, and the chooser refuses.
void Tmain_window::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::exit(0);
}

// Only the panel's text comes from directory. The missing files are worked out from the project,
// so project.workingDirectory has to be set before the call, as openPage does.
void Tmain_window::showWorkingDirectory(const QString& directory)
{
    statusPanels->showWorkingDirectory(directory);
    statusPanels->showMissingFiles(project);
}

void Tmain_window::setScrollingTextFont(const QString& size, const QString& colour,
                                        const QString& style)
{
    project.settings.fontSize = size;
    project.settings.fontColour = colour;
    project.settings.fontStyle = style;
}

// ---- start-up and menus ----

void Tmain_window::Timer1Timer()
{
    form->enableLink();
    setEnabled(true);
    // The timer repeats every 100 ms, so it is stopped before a page is opened: a message box runs
    // its own event loop, in which it could tick again.
    Timer1->stop();
    // A page named on the command line answers the chooser's question.
    bool opened = false;
    if (!startPage.isEmpty()) {
        reportFailures(services.dialogs, [this, &opened] {
            openPage(startPage);
            // Reached only when openPage returns; an exception leaves opened false.
            opened = true;
        });
    }
    if (!opened)
        Q_EMIT firstDirectoryWanted();
}

void Tmain_window::openAtStart(const QString& path)
{
    startPage = path;
}

void Tmain_window::Exit1Click()
{
    close();
}

void Tmain_window::Help2Click()
{
    services.shell.open(helpPagePath(project));
}

void Tmain_window::N1Click()
{
    Q_EMIT tipsWanted();
}

void Tmain_window::About2Click()
{
    Q_EMIT aboutWanted();
}

void Tmain_window::ExplorerButton7Click()
{
    Q_EMIT fontWindowWanted();
}

void Tmain_window::ExplorerButton9Click()
{
    Q_EMIT directoryChooserWanted();
}

void Tmain_window::ExplorerButton8Click()
{
    resetAll();
}

void Tmain_window::ExplorerButton1Click()
{
    form->showSlide(-1, true);
}

void Tmain_window::ExplorerButton2Click()
{
    form->showSlide(+1, true);
}

// ---- page generation, export and test ----

// The view is emptied and the form stored before the page is written; only
// a page written in full arms the test timer.
void Tmain_window::generatePage()
{
    const PageOptions options = pageOptions();
    {
        // The block ends the view's lifetime before the timer is armed and the player deployed.
        HtmlPageView view(TabSheet3);
        view.clear();
        form->storeCurrentSlide();
        ::generatePage(project, options, view);
    }
    if (project.testPending) {
        // Only testApplet sets testPending. Clearing it here keeps a later plain generation from
        // opening the page.
        enableTestTimer();
        project.testPending = false;
    }
    deployWebPlayer(options);
    // Reached only after the page was written without an exception, so a failed one does not enter
    // the recent list.
    pageUsed(pageFilePath(project));
    // Generation may have changed what the working directory holds, so the panel is worked out
    // afresh.
    statusPanels->showMissingFiles(project);
}

PageOptions Tmain_window::pageOptions() const
{
    PageOptions options = form->pageOptions();
    options.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    return options;
}

// The page loads the browser player from beside it; without one found, the
// page is written all the same.
void Tmain_window::deployWebPlayer(const PageOptions& options)
{
    if (options.webPlayer && !::deployWebPlayer(project))
        services.dialogs.error(QStringLiteral(
            "The browser player quarnel-web.js was not found beside the program, in your applet "
            "folder or among the installed files, so the page plays only where Java does"));
}

void Tmain_window::enableTestTimer()
{
    // Calling start() on a running timer would begin its 1000 ms again; the check lets the first
    // countdown finish.
    if (!Timer3->isActive())
        Timer3->start();
}

QStringList Tmain_window::pageViewLines() const
{
    return TabSheet3->lines();
}

void Tmain_window::ExplorerButton6Click()
{
    generatePage();
}

void Tmain_window::savePageText()
{
    // The file is asked for first, so cancelling leaves the page and the project as they were.
    const std::optional<QString> file = services.dialogs.saveFile(save_box);
    if (!file)
        return;
    // The text written below is read back from the HTML tab, so the page must be generated first
    // to carry the current values.
    generatePage();
    writePageText(*file, pageViewLines());
    // Remembered only after the write, so an exception on the way keeps the earlier file as Save's
    // target.
    project.lastTextFile = *file;
}

void Tmain_window::saveToLastTextFile()
{
    // Nothing has been saved in this run yet, so Save acts as Save As and asks for a file.
    if (project.lastTextFile.isEmpty()) {
        savePageText();
        return;
    }
    generatePage();
    writePageText(project.lastTextFile, pageViewLines());
}

void Tmain_window::SaveAs1Click()
{
    savePageText();
}

void Tmain_window::ExplorerButton4Click()
{
    savePageText();
}

void Tmain_window::Save1Click()
{
    saveToLastTextFile();
}

void Tmain_window::ExplorerButton3Click()
{
    TabSheet3->copyAll();
}

void Tmain_window::testApplet()
{
    // Must be set before generatePage, which reads it to start Timer3. The page is then opened
    // about a second later, once the windows are out of the way.
    project.testPending = true;
    generatePage();
    minimiseApplication();
}

void Tmain_window::minimiseApplication()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // showMinimized() also shows a hidden window, so those not visible are passed over.
        if (window->isVisible() && window->isWindow())
            window->showMinimized();
    }
}

// The windows the test minimised come back when the player ends; a player
// that failed says why.
void Tmain_window::pagePlayerEnded(const QString& reason)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Qt still counts a minimised window as visible, so this pair picks out the minimised ones
        // and leaves hidden windows hidden.
        if (window->isVisible() && window->isMinimized())
            window->showNormal();
    }
    activateWindow();
    if (!reason.isEmpty())
        services.dialogs.error(reason);
}

void Tmain_window::ExplorerButton5Click()
{
    testApplet();
}

// Opens the page under test. The timer repeats, so it is stopped to open one page per test.
void Tmain_window::Timer3Timer()
{
    services.shell.openPage(pageFilePath(project), appletClassPresent(project));
    Timer3->stop();
}

// ---- opening a page ----

void Tmain_window::Open1Click()
{
    const std::optional<QString> file = services.dialogs.openFile(open_box);
    if (file)
        openPage(*file);
}

void Tmain_window::openPage(const QString& path)
{
    if (form->valuesEntered() &&
        !services.dialogs.confirm(QStringLiteral("Replace all values with those of the page?")))
        return;
    // Read in full before the project is touched: if reading throws, the current values stay.
    const PageValues values = readPageFile(path);
    project.settings = values.settings;
    project.slides = values.slides;
    project.currentSlide = 1;
    const QString folder = QFileInfo(path).absolutePath();
    // The old directory is kept as the previous one. Opening a page in A and then one in B gives
    // previous A and current B; for the very first page there is no old one, so both become A.
    project.previousWorkingDirectory = project.workingDirectory;
    project.workingDirectory = folder;
    if (project.previousWorkingDirectory.isEmpty())
        project.previousWorkingDirectory = folder;
    // The form is loaded from the project, so this follows the assignments above.
    form->load(project);
    form->showWebPlayer(values.webPlayer);
    pageUsed(path);
    const AppletSettings& s = values.settings;
    Q_EMIT scrollingTextFontRead(s.fontSize, s.fontColour, s.fontStyle);
    showWorkingDirectory(folder);
    Q_EMIT pageOpened(folder);
}

// ---- recent pages ----

// The settings file is written only when the page is not the newest already.
void Tmain_window::pageUsed(const QString& path)
{
    if (path == newestRecentPage)
        return;
    RecentPages(QString::fromUtf8(BuildSettings::applicationId)).add(path);
    newestRecentPage = path;
}

void Tmain_window::showRecentPages()
{
    // The list may be cleared from the menu now.
    newestRecentPage.clear();
    RecentPages recent(QString::fromUtf8(BuildSettings::applicationId));
    // Choosing an entry goes through openPage, with the same question about replacing values as
    // the Open command.
    fillRecentPages(menus.OpenRecent, recent, [this](const QString& page) {
        reportFailures(services.dialogs, [this, &page] { openPage(page); });
    });
}

// ---- slides and their images ----

void Tmain_window::resetAll()
{
    if (!services.dialogs.confirm(QStringLiteral("Are you sure you want to reset all values?")))
        return;
    form->resetAll();
}

void Tmain_window::browseForImage()
{
    const std::optional<QString> full = services.dialogs.openFile(moveimages);
    // The slide gets the name importImage returns, not the path chosen; cancelling leaves its
    // image unchanged.
    if (full)
        form->setCurrentImage(importImage(project, *full));
}

void Tmain_window::ExplorerButton10Click()
{
    browseForImage();
}
