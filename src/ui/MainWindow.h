// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/CommandColumn.h"
#include "ui/MainMenus.h"
#include "ui/Services.h"

#include "page/PageGenerator.h"
#include "project/AppletDocument.h"
#include "project/EditingState.h"
#include "widgets/UserDialogs.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <memory>

class AppletForm;
class FlatButton;
class HtmlPage;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class SettingsPage;
class ShowExportCommand;
class SlideEditor;
class SlidePage;
class SlidePreviews;
class StatusPanels;
class ThumbnailCache;

// The main window: the Settings, Slide and HTML tabs, the command buttons,
// the menus and the status bar, and the commands they give.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(AppletDocument& document, EditingState& editing, Services& services);
    ~MainWindow() override;

    // The lines the page view holds.
    QStringList pageViewLines() const;
    // Test Applet waits for a page written in full.
    bool isTestPending() const { return testPending; }

    // The status bar's working-directory panel shows directory.
    void showWorkingDirectory(const QString& directory);
    // Reads a page written by Quarnel into the document and shows its values,
    // after asking when values entered would be replaced.
    void openPage(const QString& path);
    // The scrolling text's font as the font dialog reports it.
    void setScrollingTextFont(const QString& size, const QString& colour, const QString& style);

Q_SIGNALS:
    // The start-up timer has ticked: the window takes input now.
    void startUpTick();
    // Set Directory, Font, QuickTips and About ask for their windows.
    void directoryChooserWanted();
    void fontWindowWanted();
    void tipsWanted();
    void aboutWanted();
    // A page was opened: its folder is the working directory now.
    void pageOpened(const QString& folder);
    // The scrolling text's font of an opened page.
    void scrollingTextFontRead(const QString& size, const QString& colour, const QString& style);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void enableSlideOperations();
    void addTabKeys();
    void showRecentPages();
    RecentPages recentPages();
    void pageUsed(const QString& path);
    void connectHandlers();
    template <typename Sender, typename Signal, typename Handler>
    void on(Sender* sender, Signal signal, Handler handler);

    void finishStartUp();
    void openTestedPage();
    void openChosenPage();
    void showHelp();
    void showPreviousSlide();
    void showNextSlide();

    // Whether the window may close: asks first where values are not in the
    // page, and makes it when the user says so.
    bool mayClose();
    // The document with the controls stored, as Make HTML would write it.
    AppletDocument storedDocument() const;

    // Operations
    // False where the page was not written, as the user chose.
    bool generatePage();
    // Whether the page at path may be written: asks first where it holds
    // lines other than those Quarnel wrote or read there last.
    bool mayWriteOver(const QString& path, const PageOptions& options);
    PageOptions pageOptions() const;
    void deployWebPlayer();
    void prepareWebPictures();
    void enableTestTimer();
    FileDialog& inWorkingDirectory(FileDialog& dialog) const;
    void savePageText();
    void saveToLastTextFile();
    void testApplet();
    void minimiseApplication();
    void pagePlayerEnded(const QString& reason);
    void resetAll();
    void browseForImage();
    void exportShow();

    AppletDocument& document;
    EditingState& editing;
    Services& services;

    MainMenus menus;
    ThumbnailCache* thumbnails;

    QTabWidget* tabs;
    SettingsPage* settingsPage;
    SlidePage* slidePage;
    HtmlPage* htmlPage;
    AppletForm* form;
    SlideEditor* slides;
    SlidePreviews* previews;

    CommandColumn commands;

    std::unique_ptr<StatusPanels> statusPanels;
    // Made when first used.
    ShowExportCommand* showExport = nullptr;

    // Counts from the window's creation to the start-up tick.
    QTimer* startUpTimer;
    // Opens the tested page a second after Test Applet minimised the windows.
    QTimer* testTimer;
    // Test Applet waits for a page written in full to open it.
    bool testPending = false;
    FileDialog textFileDialog;
    FileDialog imageDialog;
    FileDialog pageDialog;

    // The values of the page written or opened last, or those of the start.
    AppletDocument pageValues;
    // The bytes of each page written this run, by its absolute path; of an
    // opened page, those of its values, as Make HTML writes them.
    QHash<QString, QByteArray> writtenPages;

    // The page put first in the recent pages last.
    QString newestRecentPage;
    bool settingsRefusalShown = false;
};
