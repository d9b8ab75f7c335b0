// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include "ui/AppletForm.h"
#include "ui/CommandColumn.h"
#include "ui/Controls.h"
#include "ui/HtmlPage.h"
#include "ui/MainMenus.h"
#include "ui/SettingsPage.h"
#include "ui/ShowExportCommand.h"
#include "ui/SlideEditor.h"
#include "ui/SlidePage.h"
#include "ui/SlidePreviews.h"
#include "ui/StatusPanels.h"

#include "desktop/Shell.h"
#include "page/Deployment.h"
#include "page/PageReader.h"
#include "page/WebPictures.h"
#include "project/IntegerConversion.h"
#include "project/SlideOperations.h"
#include "system/Failure.h"
#include "system/RecentPages.h"
#include "widgets/FixedSize.h"
#include "widgets/FlatButton.h"
#include "widgets/Guard.h"
#include "widgets/SlideStrip.h"
#include "widgets/ThumbnailCache.h"
#include "widgets/WorkInProgress.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

namespace {

// The bytes the generator writes for the values of the page file at path,
// as they were written there unless changed since; nothing where the file is
// not there or is no page Quarnel reads.
std::optional<QByteArray> pageFileBytesOf(const QString& path, const QString& homePageAddress)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        const AppletDocument values = readPageFile(path);
        return pageFileBytes(values, {!values.settings.alignment.isEmpty(), homePageAddress});
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace

MainWindow::MainWindow(AppletDocument& document, EditingState& editing, Services& services)
    : document(document), editing(editing), services(services)
{
    // The start-up timer counts from the window's creation; its tick waits
    // for the message loop all the same. A coarse timer could tick 5 ms late.
    startUpTimer = named(new QTimer(this), "Timer1");
    startUpTimer->setInterval(100);
    startUpTimer->setTimerType(Qt::PreciseTimer);
    startUpTimer->start();
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(QStringLiteral("Quarnel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    thumbnails = new ThumbnailCache(nullptr, this);

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    tabs = named(new QTabWidget, "PageControl1");
    settingsPage = named(new SettingsPage, "TabSheet1");
    slidePage = named(new SlidePage(*thumbnails), "tabsheet2");
    htmlPage = named(new HtmlPage, "TabSheet3");
    tabs->addTab(settingsPage, QStringLiteral("Settings"));
    tabs->addTab(slidePage, QStringLiteral("Slide "));
    tabs->addTab(htmlPage, QStringLiteral("HTML"));
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs, 1);
    commands = buildCommandColumn();
    layout->addWidget(commands.group);
    setCentralWidget(central);
    statusPanels = std::make_unique<StatusPanels>(statusBar());
    form = new AppletForm(document, editing, settingsPage->controls(), slidePage->controls(),
                          *thumbnails, services.dialogs, this);
    slides = new SlideEditor(document, editing, *form, services.dialogs, this);
    form->showWebPlayer(RecentPages(QString::fromUtf8(BuildSettings::applicationId)).webPlayer());
    previews = new SlidePreviews(document, editing, *form, *slidePage, services.preview,
                                 services.dialogs, this);
    buildMenus();

    testTimer = named(new QTimer(this), "Timer3");
    testTimer->setInterval(1000);
    textFileDialog = {{QStringLiteral("txt|*.txt")}, QStringLiteral("txt"), {}, {}};
    imageDialog = {{QStringLiteral("Images|*.png *.jpg *.jpeg *.gif *.webp"),
                    QStringLiteral("Gif|*.gif"), QStringLiteral("JPEG|*.jpg"),
                    QStringLiteral("All Files|*.*")},
                   QStringLiteral("gif"),
                   {},
                   {}};
    pageDialog = {{QStringLiteral("Web page|*.htm *.html")}, QStringLiteral("htm"), {}, {}};

    connectHandlers();
    pageValues = storedDocument();
    keepFixedSize(this, QSize(602, 349));
    setEnabled(false);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    menus = buildMainMenus(menuBar(), slides->undoStack());
    const std::pair<QAction*, void (SlideEditor::*)()> slideOperations[] = {
        {menus.insertSlide, &SlideEditor::insertSlide},
        {menus.duplicateSlide, &SlideEditor::duplicateSlide},
        {menus.deleteSlide, &SlideEditor::deleteSlide},
        {menus.moveEarlier, &SlideEditor::moveEarlier},
        {menus.moveLater, &SlideEditor::moveLater},
    };
    for (const auto& [action, operation] : slideOperations) {
        connectGuarded(action, &QAction::triggered, slides, services.dialogs, operation);
        slidePage->controls().strip->addAction(action);
    }
    connectGuarded(menus.openRecent, &QMenu::aboutToShow, this, services.dialogs,
                   &MainWindow::showRecentPages);
    connectGuarded(menus.playShow, &QAction::triggered, previews, services.dialogs,
                   &SlidePreviews::playShow);
    connect(form, &AppletForm::slideCountShown, this, &MainWindow::enableSlideOperations);
    enableSlideOperations();
    addTabKeys();
}

// Ctrl+Tab and Ctrl+Shift+Tab switch tabs from anywhere in the window, the
// command column too, not only from within the tabs.
void MainWindow::addTabKeys()
{
    const auto switchBy = [this](QKeySequence::StandardKey key, int step) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, tabs, [this, step] {
            tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
        });
    };
    switchBy(QKeySequence::NextChild, +1);
    switchBy(QKeySequence::PreviousChild, -1);
}

// Delete has nothing to take at one slide; Insert and Duplicate have no
// room at the most. A count being typed leaves them as they are.
void MainWindow::enableSlideOperations()
{
    const std::optional<std::int32_t> count =
        parseInteger(settingsPage->controls().slideCountEdit->text());
    if (!count)
        return;
    menus.insertSlide->setEnabled(*count < MaximumSlideCount);
    menus.duplicateSlide->setEnabled(*count < MaximumSlideCount);
    menus.deleteSlide->setEnabled(*count > 1);
}

// Shorthand for a guarded connection whose receiver is this window, with failures going to the
// user dialogs. Handlers that belong to another object, such as the slide editor, call
// connectGuarded directly.
template <typename Sender, typename Signal, typename Handler>
void MainWindow::on(Sender* sender, Signal signal, Handler handler)
{
    connectGuarded(sender, signal, this, services.dialogs, handler);
}

void MainWindow::connectHandlers()
{
    on(startUpTimer, &QTimer::timeout, &MainWindow::finishStartUp);
    on(testTimer, &QTimer::timeout, &MainWindow::openTestedPage);
    on(menus.openPage, &QAction::triggered, &MainWindow::openChosenPage);
    on(menus.save, &QAction::triggered, &MainWindow::saveToLastTextFile);
    on(menus.saveAs, &QAction::triggered, &MainWindow::savePageText);
    on(menus.exportShow, &QAction::triggered, &MainWindow::exportShow);
    on(menus.exit, &QAction::triggered, &QWidget::close);
    on(menus.help, &QAction::triggered, &MainWindow::showHelp);
    connect(menus.quickTips, &QAction::triggered, this, &MainWindow::tipsWanted);
    connect(menus.about, &QAction::triggered, this, &MainWindow::aboutWanted);
    on(commands.makeHtmlButton, &FlatButton::clicked, &MainWindow::generatePage);
    on(commands.testAppletButton, &FlatButton::clicked, &MainWindow::testApplet);
    connect(commands.setDirectoryButton, &FlatButton::clicked, this,
            &MainWindow::directoryChooserWanted);
    on(commands.resetAllButton, &FlatButton::clicked, &MainWindow::resetAll);
    connect(settingsPage, &SettingsPage::fontClicked, this, &MainWindow::fontWindowWanted);
    on(slidePage, &SlidePage::browseClicked, &MainWindow::browseForImage);
    on(slidePage, &SlidePage::lastClicked, &MainWindow::showPreviousSlide);
    on(slidePage, &SlidePage::nextClicked, &MainWindow::showNextSlide);
    on(htmlPage, &HtmlPage::saveClicked, &MainWindow::savePageText);
    connect(form, &AppletForm::fontShown, this, &MainWindow::scrollingTextFontRead);
    on(form, &AppletForm::webPlayerChosen,
       [this](bool chosen) { recentPages().setWebPlayer(chosen); });
    connectGuarded(slidePage, &SlidePage::imagesDropped, slides, services.dialogs,
                   &SlideEditor::dropImages);
    on(&services.shell, &Shell::pagePlayerEnded, &MainWindow::pagePlayerEnded);
}

// The program ends at once, whatever window is open: quit() would first ask
// every window to close, and the chooser refuses.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

bool MainWindow::mayClose()
{
    if (storedDocument() == pageValues)
        return true;
    switch (services.dialogs.askAboutChanges(
        QStringLiteral("Some values are not in the page yet. Make HTML before closing?"))) {
    case UnsavedChanges::MakeHtml: {
        bool written = false;
        reportFailures(services.dialogs, [this, &written] { written = generatePage(); });
        return written;
    }
    case UnsavedChanges::Discard:
        return true;
    case UnsavedChanges::Cancel:
        break;
    }
    return false;
}

AppletDocument MainWindow::storedDocument() const
{
    AppletDocument stored = document;
    form->store(stored);
    return stored;
}

void MainWindow::showWorkingDirectory(const QString& directory)
{
    // The deployment may have copied the slide's image under a free name.
    form->showSlide(0, false);
    thumbnails->watchFolder(directory);
    statusPanels->showWorkingDirectory(directory);
    statusPanels->showMissingFiles(editing.folders, document);
}

void MainWindow::setScrollingTextFont(const QString& size, const QString& colour,
                                      const QString& style)
{
    form->setScrollingTextFont(size, colour, style);
}

// ---- start-up and menus ----

void MainWindow::finishStartUp()
{
    // The link is enabled before the window takes input, and startUpTick goes out last, so its
    // receivers find the window ready. The timer repeats, so without stop() the signal would come
    // again every 100 ms.
    form->enableLink();
    setEnabled(true);
    startUpTimer->stop();
    Q_EMIT startUpTick();
}

void MainWindow::showHelp()
{
    services.shell.open(helpPagePath(editing.folders));
}

void MainWindow::showPreviousSlide()
{
    // The first argument is a step from the current slide: -1 goes back one, +1 in showNextSlide()
    // goes forward one.
    form->showSlide(-1, true);
}

void MainWindow::showNextSlide()
{
    form->showSlide(+1, true);
}

// ---- page generation, export and test ----

// The view is emptied and the form stored before the page is written; only
// a page written in full arms the test timer.
bool MainWindow::generatePage()
{
    const PageOptions options = pageOptions();
    form->storeCurrentSlide();
    const QString path =
        QFileInfo(pageFilePath(editing.folders.workingDirectory, document.settings))
            .absoluteFilePath();
    if (!editing.folders.workingDirectory.isEmpty() && !mayWriteOver(path, options))
        return false;
    {
        HtmlPageView view(htmlPage);
        view.clear();
        writtenPages.insert(
            path, ::generatePage(document, editing.folders.workingDirectory, options, view));
    }
    pageValues = document;
    if (testPending) {
        enableTestTimer();
        testPending = false;
    }
    deployWebPlayer();
    prepareWebPictures();
    pageUsed(pageFilePath(editing.folders.workingDirectory, document.settings));
    statusPanels->showMissingFiles(editing.folders, document);
    return true;
}

bool MainWindow::mayWriteOver(const QString& path, const PageOptions& options)
{
    auto written = writtenPages.constFind(path);
    // A page of an earlier run: what its values make is what Quarnel wrote.
    if (written == writtenPages.constEnd()) {
        const std::optional<QByteArray> earlier = pageFileBytesOf(path, options.homePageAddress);
        if (!earlier)
            return true;
        written = writtenPages.insert(path, *earlier);
    }
    const std::optional<ChangedLine> changed = firstChangedLine(path, *written);
    if (!changed)
        return true;
    const QString name = QFileInfo(path).fileName();
    const QString line =
        changed->pastTheEnd ? QStringLiteral("the page ends before it") : changed->text;
    return services.dialogs.confirm(
        QStringLiteral("'%1' has been changed outside Quarnel, from line %2 on: %3\n\n"
                       "Write the page over it?")
            .arg(name)
            .arg(changed->number)
            .arg(line));
}

PageOptions MainWindow::pageOptions() const
{
    PageOptions options = form->pageOptions();
    // The form knows the options the user sets; the home page address is fixed at build time and
    // is added here.
    options.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    return options;
}

// The page loads the browser player from beside it; without one found or
// copied, the page is written all the same.
void MainWindow::deployWebPlayer()
{
    if (!document.webPlayer)
        return;
    // Failures are reported here rather than passed on, so that generatePage() still goes on to
    // the pictures, the recent list and the missing files.
    reportFailures(services.dialogs, [this] {
        if (!::deployWebPlayer(editing.folders))
            services.dialogs.error(QStringLiteral(
                "The browser player quarnel-web.js was not found beside the program, in your "
                "applet folder or among the installed files, so the page plays only where Java "
                "does"));
    });
}

// The pictures the browser player shows, scaled for the show, are made on a
// worker thread; the page is written already, whatever becomes of them.
void MainWindow::prepareWebPictures()
{
    if (!document.webPlayer)
        return;
    const WebPictureWork work = webPictureWork(document, editing.folders.workingDirectory);
    // With no pictures to make, no worker is started and no progress is shown.
    if (work.images.isEmpty())
        return;
    const WebPictureOutcome outcome = runInBackground<WebPictureOutcome>(
        this, QStringLiteral("Preparing the pictures for the browser player"),
        int(work.images.size()),
        [&work](const ProgressReport& report, const std::atomic_bool& cancel) {
            // The worker counts done and total, while the report takes done alone, as the total
            // was given above. With 5 images, (2, 5) becomes report(2). Capturing work by
            // reference relies on runInBackground() returning only when the task has ended.
            return ::prepareWebPictures(
                work, [&report](int done, int) { report(done); }, cancel);
        });
    if (!outcome.failures.isEmpty())
        services.dialogs.error(
            QStringLiteral("These pictures for the browser player could not be made: %1")
                .arg(outcome.failures.join(QStringLiteral("; "))));
}

// Every file dialog starts in the working directory, as it is now.
FileDialog& MainWindow::inWorkingDirectory(FileDialog& dialog) const
{
    dialog.startFolder = editing.folders.workingDirectory;
    return dialog;
}

void MainWindow::enableTestTimer()
{
    // start() on a running timer would begin its second again, so a further page written meanwhile
    // does not put off the test.
    if (!testTimer->isActive())
        testTimer->start();
}

QStringList MainWindow::pageViewLines() const
{
    return htmlPage->lines();
}

void MainWindow::savePageText()
{
    const std::optional<QString> file =
        services.dialogs.saveFile(inWorkingDirectory(textFileDialog));
    if (!file)
        return;
    if (!generatePage())
        return;
    writePageText(*file, pageViewLines());
    editing.lastTextFile = *file;
}

void MainWindow::saveToLastTextFile()
{
    if (editing.lastTextFile.isEmpty()) {
        savePageText();
        return;
    }
    if (generatePage())
        writePageText(editing.lastTextFile, pageViewLines());
}

void MainWindow::exportShow()
{
    if (!showExport)
        showExport = new ShowExportCommand(this, services.dialogs, services.showFrames);
    form->storeCurrentSlide();
    showExport->exportShow(document, editing.folders, pageOptions());
}

void MainWindow::testApplet()
{
    testPending = true;
    // Not written as the user chose: there is nothing to test.
    if (!generatePage()) {
        testPending = false;
        return;
    }
    minimiseApplication();
}

void MainWindow::minimiseApplication()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets, such as a secondary window already closed, are passed over;
        // showMinimized() would bring them back as icons.
        if (window->isVisible() && window->isWindow())
            window->showMinimized();
    }
}

// The windows the test minimised come back when the player ends; a player
// that failed says why.
void MainWindow::pagePlayerEnded(const QString& reason)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Qt counts a minimised window as visible, so the two tests together pick the minimised
        // ones and leave hidden windows hidden.
        if (window->isVisible() && window->isMinimized())
            window->showNormal();
    }
    activateWindow();
    if (!reason.isEmpty())
        services.dialogs.error(reason);
}

void MainWindow::openTestedPage()
{
    testTimer->stop();
    services.shell.openPage(pageFilePath(editing.folders.workingDirectory, document.settings),
                            appletClassPresent(editing.folders));
}

// ---- opening a page ----

void MainWindow::openChosenPage()
{
    const std::optional<QString> file = services.dialogs.openFile(inWorkingDirectory(pageDialog));
    if (file)
        openPage(*file);
}

void MainWindow::openPage(const QString& path)
{
    if (form->valuesEntered() &&
        !services.dialogs.confirm(QStringLiteral("Replace all values with those of the page?")))
        return;
    AppletDocument values = readPageFile(path);
    const QString folder = QFileInfo(path).absolutePath();
    changeWorkingDirectory(editing.folders, folder);
    form->load(std::move(values), AppletForm::Origin::Page);
    // The steps taken before were steps of another show.
    slides->undoStack()->clear();
    pageValues = storedDocument();
    // Make HTML asks before it writes over the lines of the user's own.
    writtenPages.insert(QFileInfo(path).absoluteFilePath(),
                        pageFileBytes(pageValues, pageOptions()));
    pageUsed(path);
    showWorkingDirectory(folder);
    Q_EMIT pageOpened(folder);
}

// ---- recent pages ----

// The settings file is written only when the page is not the newest already.
void MainWindow::pageUsed(const QString& path)
{
    // For pages used in the order A, A, B, A the list is written three times: only the second A is
    // skipped.
    if (path == newestRecentPage)
        return;
    recentPages().add(path);
    // Set after add(), so a page whose adding threw is tried again next time.
    newestRecentPage = path;
}

void MainWindow::showRecentPages()
{
    // The list may be cleared from the menu now.
    newestRecentPage.clear();
    RecentPages recent = recentPages();
    fillRecentPages(menus.openRecent, recent, [this](const QString& page) {
        // The chosen page is opened from a callback rather than a guarded connection of this
        // class, so failures are caught and reported here.
        reportFailures(services.dialogs, [this, &page] { openPage(page); });
    });
}

// Where the settings file cannot hold the list, the user hears so once a run.
RecentPages MainWindow::recentPages()
{
    // Made anew on each call, so no copy of the list is kept between uses; only newestRecentPage
    // is.
    RecentPages recent(QString::fromUtf8(BuildSettings::applicationId));
    const QString refusal = recent.refusal();
    if (!refusal.isEmpty() && !settingsRefusalShown) {
        // Set before the message is shown, so a call arriving while it is open does not show a
        // second one.
        settingsRefusalShown = true;
        services.dialogs.error(refusal);
    }
    return recent;
}

// ---- slides and their images ----

void MainWindow::resetAll()
{
    if (!services.dialogs.confirm(QStringLiteral("Are you sure you want to reset all values?")))
        return;
    slides->changeDocument(QStringLiteral("Reset All"), storedDocument(),
                           [this] { form->resetAll(); });
}

void MainWindow::browseForImage()
{
    const std::optional<QString> full = services.dialogs.openFile(inWorkingDirectory(imageDialog));
    if (full)
        form->setCurrentImage(importImage(editing.folders, *full));
}
