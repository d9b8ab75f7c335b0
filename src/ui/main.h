// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Windows.h"

#include "page/PageGenerator.h"
#include "page/PageReader.h"
#include "project/AppletProject.h"
#include "widgets/UserDialogs.h"

#include <QMainWindow>

#include <array>
#include <bitset>

class ColourSwatch;
class FlatButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class UpDown;

// The main window: the Settings, Slide and HTML tabs, the command buttons and
// the menus, bound to the project.
class Tmain_window : public QMainWindow
{
    Q_OBJECT

public:
    Tmain_window(AppletProject& project, Windows& windows, Services& services);
    ~Tmain_window() override;

    void storeCurrentSlide();

    void showSlide(int step, bool storeFirst);
    void refreshParameterPanel();
    // True when the field was corrected, after the range message.
    bool checkNumericField(int index, int minimum, int maximum);
    void generatePage();
    void savePageText();
    QStringList pageViewLines() const;

    // The status bar's working-directory panel shows directory.
    void showWorkingDirectory(const QString& directory);
    // Reads a page written by Quarnel into the project and shows its values,
    // after asking when values entered would be replaced.
    void openPage(const QString& path);
    // The page to open when the start-up step runs, in place of the chooser.
    void openAtStart(const QString& path);
    // The scrolling text's font as the font dialog reports it.
    void setScrollingTextFont(const QString& size, const QString& colour, const QString& style);

Q_SIGNALS:
    // A page was opened: its folder is the working directory now.
    void pageOpened(const QString& folder);
    // The scrolling text's font of an opened page.
    void scrollingTextFontRead(const QString& size, const QString& colour, const QString& style);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildMenus();
    QWidget* buildSettingsPage();
    QWidget* buildSlidePage();
    QWidget* buildHtmlPage();
    QWidget* buildCommandColumn();
    void buildStatusBar();
    void fillControlTables();
    void connectHandlers();
    template <typename Sender, typename Signal, typename Handler>
    void on(Sender* sender, Signal signal, Handler handler);

    // Handlers
    void Timer1Timer();
    void Timer3Timer();
    void Exit1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Help2Click();
    void N1Click();
    void About2Click();
    void ExplorerButton6Click();
    void ExplorerButton5Click();
    void ExplorerButton9Click();
    void ExplorerButton8Click();
    void ExplorerButton7Click();
    void ExplorerButton10Click();
    void ExplorerButton1Click();
    void ExplorerButton2Click();
    void ExplorerButton3Click();
    void ExplorerButton4Click();
    void A_width_boxChange();
    void A_height_boxChange();
    void A_numSlides_boxChange();
    void A_slideRate_boxChange();
    void A_alignment_boxChange(int index);
    void No_Text_CheckClick();
    void scroll_speedBoxChange();
    void S_effectTypeChange(int index);
    void S_bkImageKeyUp();
    void S_frameRateChange();
    void S_numFramesChange();
    void S_param1Change();
    void S_param2Change();
    void S_param3Change();
    void S_param4Change();
    void S_param5Change();
    void ImageClick(int colourNumber);

    // Operations
    void storeFormInto(AppletProject& target) const;
    void showParameterRows();
    bool valuesEntered() const;
    void showPageValues(const PageValues& values, const QString& path);
    void showMissingImages();
    void resetAll();
    void slideCountChanged();
    void browseForImage();
    void saveToLastTextFile();
    void copyPageText();
    void testApplet();
    void minimiseApplication();
    PageOptions pageOptions() const;
    void enableTestTimer();

    AppletProject& project;
    Windows& windows;
    Services& services;

    // Menus
    QMenu* File1;
    QAction* Open1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* N2;
    QAction* Exit1;
    QMenu* Help1;
    QAction* Help2;
    QAction* N1;
    QAction* About1;
    QAction* About2;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* tabsheet2;
    QWidget* TabSheet3;

    QGroupBox* GroupBox6;
    FlatButton* ExplorerButton6;
    FlatButton* ExplorerButton5;
    FlatButton* ExplorerButton9;
    FlatButton* ExplorerButton8;

    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> statusPanels;

    // Settings tab
    QGroupBox* Settings_group;
    QLineEdit* A_width_box;
    QLineEdit* A_height_box;
    QLineEdit* A_numSlides_box;
    QLineEdit* A_slideRate_box;
    UpDown* UpDown3;
    UpDown* UpDown4;
    UpDown* UpDown5;
    UpDown* UpDown2;
    QGroupBox* Link_group;
    QLineEdit* A_linkTo;
    QGroupBox* Html_page;
    QLineEdit* html_title;
    QComboBox* A_alignment_box;
    QGroupBox* Text_Group;
    QCheckBox* No_Text_Check;
    QLineEdit* scroll_speedBox;
    UpDown* UpDown7;
    FlatButton* ExplorerButton7;
    QLineEdit* A_text;

    // Slide tab
    QGroupBox* GroupBox1;
    QLabel* Label14;
    QLabel* display_num;
    FlatButton* ExplorerButton1;
    FlatButton* ExplorerButton2;
    QGroupBox* General_group2;
    QLineEdit* S_frameRate;
    UpDown* UpDown1;
    QLineEdit* S_numFrames;
    UpDown* UpDown6;
    FlatButton* ExplorerButton10;
    QLineEdit* S_bkImage;
    QComboBox* S_effectType;
    QGroupBox* Parameter_Group;
    QLabel* Param_Label1;
    QLabel* Param_label2;
    QLabel* Param_Label3;
    QLabel* Param_Label4;
    QLabel* Param_Label5;
    QLineEdit* S_param1;
    QLineEdit* S_param2;
    QLineEdit* S_param3;
    QLineEdit* S_param4;
    QLineEdit* S_param5;
    UpDown* ud5;
    UpDown* ud1;
    UpDown* ud4;
    UpDown* ud2;
    UpDown* ud3;
    QGroupBox* color_group;
    std::array<ColourSwatch*, 17> swatches; // by palette number 1 to 16
    QLabel* Label12;
    QLabel* color_label;

    // HTML tab
    QLabel* Label9;
    FlatButton* ExplorerButton3;
    FlatButton* ExplorerButton4;
    QPlainTextEdit* html_box;

    QTimer* Timer1;
    QTimer* Timer3;
    FileDialog save_box;
    FileDialog moveimages;
    FileDialog open_box;

    // The slides whose frame count and rate were given, by start-up, the
    // first showing, the user or an opened page: showing them keeps both.
    std::bitset<SlideTable::Size + 1> framesGiven;

    // What the project holds right after start, and the page to open then.
    PageValues startValues;
    QString startPage;

    // Control tables, numbered from 1.
    std::array<QLineEdit*, 12> editFields{};
    std::array<QLabel*, 6> paramLabels{};
    std::array<UpDown*, 6> paramSpinners{};
};
