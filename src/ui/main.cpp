// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main.h"

#include "ui/About.h"
#include "ui/Directory.h"
#include "ui/FontDialog.h"
#include "ui/Unit1.h"
#include "widgets/Icons.h"

#include "page/Deployment.h"
#include "project/ColourTables.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "project/NumericCheck.h"
#include "system/FileCopy.h"
#include "system/FileReader.h"
#include "system/Paths.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"
#include "widgets/Guard.h"
#include "widgets/PageTextView.h"
#include "widgets/Shell.h"
#include "widgets/UpDown.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

#include <limits>

namespace {

// The page view takes the generated lines in one go when the generation
// ends, however it ends; only the lines that differ are redone.
class HtmlBoxView : public PageView
{
public:
    explicit HtmlBoxView(QPlainTextEdit* box) : m_box(static_cast<PageTextView*>(box)) {}
    ~HtmlBoxView() override { m_box->showLines(m_lines); }
    void clear() override { m_lines.clear(); }
    void appendLine(QStringView line) override { m_lines << line.toString(); }

private:
    PageTextView* m_box;
    QStringList m_lines;
};

template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The free texts (link, scrolling text, image name) have no limit of their own.
constexpr int unlimited = std::numeric_limits<int>::max();

QLineEdit* makeEdit(const char* name, const QString& text, int maxLength = 32767)
{
    auto* edit = named(new QLineEdit, name);
    edit->setMaxLength(maxLength);
    edit->setText(text);
    return edit;
}

QLabel* makeLabel(const QString& text, QWidget* buddy = nullptr, bool centred = false)
{
    auto* label = new QLabel(text);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

// An edit with its spinner attached to its right side.
QWidget* spinRow(QLineEdit* edit, UpDown* spinner)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(spinner);
    return row;
}

} // namespace

Tmain_window::Tmain_window(AppletProject& project, Windows& windows, Services& services)
    : project(project), windows(windows), services(services)
{
    // The start-up timer counts from the window's creation; its tick waits
    // for the message loop all the same.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(100);
    Timer1->start();
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(QStringLiteral("Quarnel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildMenus();

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    PageControl1 = named(new QTabWidget, "PageControl1");
    TabSheet1 = named(buildSettingsPage(), "TabSheet1");
    tabsheet2 = named(buildSlidePage(), "tabsheet2");
    TabSheet3 = named(buildHtmlPage(), "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Settings"));
    PageControl1->addTab(tabsheet2, QStringLiteral("Slide "));
    PageControl1->addTab(TabSheet3, QStringLiteral("HTML"));
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(buildCommandColumn());
    setCentralWidget(central);
    buildStatusBar();

    Timer3 = named(new QTimer(this), "Timer3");
    Timer3->setInterval(1000);
    save_box = {{QStringLiteral("txt|*.txt")}, QStringLiteral("txt"), {}};
    moveimages = {{QStringLiteral("Gif|*.gif"), QStringLiteral("JPEG|*.jpg"),
                   QStringLiteral("All Files|*.*")},
                  QStringLiteral("gif"),
                  {}};
    open_box = {{QStringLiteral("Web page|*.htm *.html")}, QStringLiteral("htm"), {}};

    connectHandlers();
    FormCreate();
    setFixedSize(sizeHint().expandedTo(QSize(602, 349)));
    setEnabled(false);
    AppletProject start = project;
    storeFormInto(start);
    startValues = {start.settings, start.slides};
}

Tmain_window::~Tmain_window() = default;

void Tmain_window::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    File1 = named(menuBar()->addMenu(QStringLiteral("&File")), "File1");
    Open1 = named(File1->addAction(QStringLiteral("&Open...")), "Open1");
    Save1 = named(File1->addAction(QStringLiteral("&Save")), "Save1");
    SaveAs1 = named(File1->addAction(QStringLiteral("Save As...")), "SaveAs1");
    N2 = named(File1->addSeparator(), "N2");
    Exit1 = named(File1->addAction(QStringLiteral("E&xit")), "Exit1");
    Help1 = named(menuBar()->addMenu(QStringLiteral("Help")), "Help1");
    Help2 = named(Help1->addAction(QStringLiteral("Help")), "Help2");
    N1 = named(Help1->addAction(QStringLiteral("QuickTips")), "N1");
    About1 = named(Help1->addSeparator(), "About1");
    About2 = named(Help1->addAction(QStringLiteral("About")), "About2");
}

QWidget* Tmain_window::buildSettingsPage()
{
    Settings_group = named(new QGroupBox(QStringLiteral("Applet Settings")), "Settings_group");
    A_width_box = makeEdit("A_width_box", QStringLiteral("1"), 8);
    A_height_box = makeEdit("A_height_box", QStringLiteral("1"), 8);
    A_numSlides_box = makeEdit("A_numSlides_box", QStringLiteral("1"), 5);
    A_slideRate_box = makeEdit("A_slideRate_box", QStringLiteral("3000"), 8);
    UpDown3 = named(new UpDown(A_width_box, 1, 32767, 1), "UpDown3");
    UpDown4 = named(new UpDown(A_height_box, 1, 32767, 1), "UpDown4");
    UpDown5 = named(new UpDown(A_numSlides_box, 1, 999, 1), "UpDown5");
    UpDown2 = named(new UpDown(A_slideRate_box, 0, 32767, 3000), "UpDown2");
    A_width_box->setToolTip(QStringLiteral("Width of the applet"));
    A_height_box->setToolTip(QStringLiteral("Height of the applet"));
    A_numSlides_box->setToolTip(QStringLiteral("Total number of slides"));
    A_slideRate_box->setToolTip(QStringLiteral("Number of milliseconds before slides change"));
    auto* settings = new QGridLayout(Settings_group);
    const std::pair<const char*, std::pair<QLineEdit*, UpDown*>> rows[] = {
        {"Applet Width", {A_width_box, UpDown3}},
        {"Applet Height", {A_height_box, UpDown4}},
        {"Number of Slides", {A_numSlides_box, UpDown5}},
        {"Slide Rate", {A_slideRate_box, UpDown2}},
    };
    int row = 0;
    for (const auto& [caption, controls] : rows) {
        settings->addWidget(makeLabel(QString::fromLatin1(caption), controls.first), row, 0);
        settings->addWidget(spinRow(controls.first, controls.second), row, 1);
        ++row;
    }

    Link_group = named(new QGroupBox(QStringLiteral("Link")), "Link_group");
    A_linkTo = makeEdit("A_linkTo", QString(), unlimited);
    A_linkTo->setEnabled(false);
    auto* link = new QVBoxLayout(Link_group);
    link->addWidget(
        makeLabel(QStringLiteral("If the Applet is clicked go to page:"), A_linkTo, true));
    link->addWidget(A_linkTo);

    Html_page = named(new QGroupBox(QStringLiteral("HTML Page")), "Html_page");
    html_title = makeEdit("html_title", QStringLiteral("Sample "));
    A_alignment_box = named(new QComboBox, "A_alignment_box");
    A_alignment_box->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    A_alignment_box->setCurrentIndex(-1);
    auto* page = new QGridLayout(Html_page);
    page->addWidget(makeLabel(QStringLiteral("Title of page"), html_title, true), 0, 0, 1, 2);
    page->addWidget(html_title, 1, 0, 1, 2);
    page->addWidget(makeLabel(QStringLiteral("Align Applet"), A_alignment_box), 2, 0);
    page->addWidget(A_alignment_box, 2, 1);

    Text_Group = named(new QGroupBox(QStringLiteral("Applet Scrolling Text")), "Text_Group");
    No_Text_Check = named(new QCheckBox(QStringLiteral("No text")), "No_Text_Check");
    No_Text_Check->setChecked(true);
    scroll_speedBox = makeEdit("scroll_speedBox", QStringLiteral("0"), 6);
    scroll_speedBox->setToolTip(
        QStringLiteral("Negative numbers scroll left, positive scroll right."));
    UpDown7 = named(new UpDown(scroll_speedBox, -999, 999, 0), "UpDown7");
    ExplorerButton7 =
        named(new FlatButton(QStringLiteral("Font"), fontIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton7");
    A_text = makeEdit("A_text", QStringLiteral("place your message here"), unlimited);
    A_text->setAccessibleName(QStringLiteral("Scrolling text"));
    auto* text = new QGridLayout(Text_Group);
    text->addWidget(No_Text_Check, 0, 0);
    text->addWidget(ExplorerButton7, 0, 2, Qt::AlignRight);
    text->addWidget(makeLabel(QStringLiteral("Text Scroll Speed"), scroll_speedBox), 1, 0);
    text->addWidget(spinRow(scroll_speedBox, UpDown7), 1, 1);
    text->addWidget(A_text, 2, 0, 1, 3);

    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(Settings_group, 0, 0);
    grid->addWidget(Html_page, 0, 1);
    grid->addWidget(Link_group, 1, 0);
    grid->addWidget(Text_Group, 1, 1);
    return sheet;
}

QWidget* Tmain_window::buildSlidePage()
{
    GroupBox1 = named(new QGroupBox(QStringLiteral("Slide Displayed")), "GroupBox1");
    Label14 =
        named(makeLabel(QStringLiteral("Current Slide Info Displayed"), nullptr, true), "Label14");
    display_num = named(makeLabel(QStringLiteral("1"), nullptr, true), "display_num");
    display_num->setAccessibleDescription(QStringLiteral("Slide number"));
    QFont big = display_num->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    display_num->setFont(big);
    ExplorerButton1 =
        named(new FlatButton(QStringLiteral("Last"), previousIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton1");
    ExplorerButton2 =
        named(new FlatButton(QStringLiteral("Next  "), nextIcon(), FlatButton::Bitmap::Right),
              "ExplorerButton2");
    auto* displayed = new QGridLayout(GroupBox1);
    displayed->addWidget(Label14, 0, 0, 1, 3);
    displayed->addWidget(ExplorerButton1, 1, 0);
    displayed->addWidget(display_num, 1, 1);
    displayed->addWidget(ExplorerButton2, 1, 2);

    General_group2 = named(new QGroupBox(QStringLiteral("General")), "General_group2");
    S_frameRate = makeEdit("S_frameRate", QStringLiteral("1"), 5);
    UpDown1 = named(new UpDown(S_frameRate, 0, 32767, 1), "UpDown1");
    S_numFrames = makeEdit("S_numFrames", QStringLiteral("1"), 5);
    UpDown6 = named(new UpDown(S_numFrames, 1, 32767, 1), "UpDown6");
    ExplorerButton10 =
        named(new FlatButton(QStringLiteral("Browse"), openIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton10");
    S_bkImage = makeEdit("S_bkImage", QString(), unlimited);
    S_effectType = named(new QComboBox, "S_effectType");
    S_effectType->addItems(EffectCatalogue::names());
    S_effectType->setAccessibleName(QStringLiteral("Effect"));
    auto* general = new QGridLayout(General_group2);
    general->addWidget(makeLabel(QStringLiteral("Frame Rate"), S_frameRate), 0, 0);
    general->addWidget(spinRow(S_frameRate, UpDown1), 0, 1);
    general->addWidget(makeLabel(QStringLiteral("Number of Frames"), S_numFrames), 1, 0);
    general->addWidget(spinRow(S_numFrames, UpDown6), 1, 1);
    general->addWidget(makeLabel(QStringLiteral("Background Image"), S_bkImage, true), 2, 0, 1, 2);
    general->addWidget(ExplorerButton10, 3, 0);
    general->addWidget(S_bkImage, 3, 1);
    general->addWidget(makeLabel(QStringLiteral("Effect"), S_effectType), 4, 0);
    general->addWidget(S_effectType, 4, 1);

    Parameter_Group = named(new QGroupBox(QStringLiteral("Parameters")), "Parameter_Group");
    auto* parameters = new QGridLayout(Parameter_Group);
    const char* labelNames[] = {"Param_Label1", "Param_label2", "Param_Label3", "Param_Label4",
                                "Param_Label5"};
    const char* editNames[] = {"S_param1", "S_param2", "S_param3", "S_param4", "S_param5"};
    const char* spinnerNames[] = {"ud5", "ud1", "ud4", "ud2", "ud3"};
    QLabel** labels[] = {&Param_Label1, &Param_label2, &Param_Label3, &Param_Label4, &Param_Label5};
    QLineEdit** edits[] = {&S_param1, &S_param2, &S_param3, &S_param4, &S_param5};
    UpDown** spinners[] = {&ud5, &ud1, &ud4, &ud2, &ud3};
    for (int k = 0; k < 5; ++k) {
        *edits[k] = makeEdit(editNames[k], QStringLiteral("1"), 5);
        *spinners[k] = named(new UpDown(*edits[k], 0, 32767, 1), spinnerNames[k]);
        *labels[k] = named(makeLabel(QStringLiteral("misc param"), *edits[k]), labelNames[k]);
        (*labels[k])->hide();
        parameters->addWidget(*labels[k], k, 0);
        parameters->addWidget(*edits[k], k, 1);
        parameters->addWidget(*spinners[k], k, 2);
    }
    parameters->setRowStretch(5, 1);

    color_group = named(new QGroupBox(QStringLiteral("Background Color")), "color_group");
    auto* colours = new QGridLayout(color_group);
    colours->setHorizontalSpacing(4);
    colours->setVerticalSpacing(7);
    swatches[0] = nullptr;
    for (int number = 1; number <= BackgroundPalette::Count; ++number) {
        const Swatch& entry = BackgroundPalette::entry(number);
        swatches[number] =
            named(new ColourSwatch(QString::fromLatin1(entry.name), entry.rgb), entry.image);
        colours->addWidget(swatches[number], (number - 1) / 8, (number - 1) % 8);
    }
    Label12 = named(makeLabel(QStringLiteral("Current Color:")), "Label12");
    color_label = named(makeLabel(QStringLiteral("Black")), "color_label");
    color_label->setAccessibleDescription(QStringLiteral("Current colour"));
    colours->addWidget(Label12, 2, 0, 1, 4);
    colours->addWidget(color_label, 2, 4, 1, 4);

    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(GroupBox1, 0, 0);
    grid->addWidget(General_group2, 1, 0);
    grid->addWidget(Parameter_Group, 0, 1);
    grid->addWidget(color_group, 1, 1);
    return sheet;
}

QWidget* Tmain_window::buildHtmlPage()
{
    Label9 =
        named(makeLabel(QStringLiteral("Copy the following HTML code and paste it on your page."),
                        nullptr, true),
              "Label9");
    ExplorerButton3 =
        named(new FlatButton(QStringLiteral("Copy "), copyIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton3");
    ExplorerButton4 =
        named(new FlatButton(QStringLiteral("Save"), saveIcon(), FlatButton::Bitmap::Left),
              "ExplorerButton4");
    html_box = named(new PageTextView, "html_box");

    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(ExplorerButton3, 0, 1);
    grid->addWidget(ExplorerButton4, 0, 2);
    grid->addWidget(html_box, 1, 0, 1, 3);
    return sheet;
}

QWidget* Tmain_window::buildCommandColumn()
{
    GroupBox6 = named(new QGroupBox, "GroupBox6");
    ExplorerButton6 =
        named(new FlatButton(QStringLiteral("Make HTML"), htmlIcon(), FlatButton::Bitmap::Above),
              "ExplorerButton6");
    ExplorerButton5 =
        named(new FlatButton(QStringLiteral("Test Applet"), playIcon(), FlatButton::Bitmap::Above),
              "ExplorerButton5");
    ExplorerButton9 = named(
        new FlatButton(QStringLiteral("Set Directory"), folderIcon(), FlatButton::Bitmap::Above),
        "ExplorerButton9");
    ExplorerButton8 =
        named(new FlatButton(QStringLiteral("Reset All"), resetIcon(), FlatButton::Bitmap::Above),
              "ExplorerButton8");
    auto* column = new QVBoxLayout(GroupBox6);
    for (FlatButton* button : {ExplorerButton6, ExplorerButton5, ExplorerButton9})
        column->addWidget(button);
    column->addStretch(1);
    column->addWidget(ExplorerButton8);
    for (FlatButton* button : {ExplorerButton6, ExplorerButton5, ExplorerButton9, ExplorerButton8})
        button->setMinimumWidth(96);
    return GroupBox6;
}

void Tmain_window::buildStatusBar()
{
    StatusBar1 = named(statusBar(), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    statusPanels[0] = named(new QLabel(QStringLiteral(" Working Directory")), "StatusBar1Panel0");
    statusPanels[1] = named(new QLabel, "StatusBar1Panel1");
    statusPanels[2] = named(new QLabel, "StatusBar1Panel2");
    statusPanels[0]->setFixedWidth(130);
    statusPanels[1]->setMinimumWidth(350);
    statusPanels[1]->setAccessibleDescription(QStringLiteral("Working Directory"));
    for (QLabel* panel : statusPanels)
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(statusPanels[0]);
    StatusBar1->addWidget(statusPanels[1], 1);
    statusPanels[2]->setMinimumWidth(120);
    StatusBar1->addWidget(statusPanels[2]);
}

// The first steps of the window's creation: the project's start values.
void Tmain_window::FormCreate()
{
    project.settings.slideCount = QStringLiteral("1");
    fillControlTables();
    initialiseSlides(project);
    S_effectType->setCurrentIndex(0);
    refreshParameterPanel();
}

void Tmain_window::fillControlTables()
{
    editFields = {nullptr,         A_width_box, A_height_box, A_numSlides_box,
                  A_slideRate_box, S_param1,    S_param2,     S_param3,
                  S_param4,        S_param5,    S_frameRate,  S_numFrames};
    paramLabels = {nullptr, Param_Label1, Param_label2, Param_Label3, Param_Label4, Param_Label5};
    paramSpinners = {nullptr, ud5, ud1, ud4, ud2, ud3};
}

template <typename Sender, typename Signal, typename Handler>
void Tmain_window::on(Sender* sender, Signal signal, Handler handler)
{
    connectGuarded(sender, signal, this, services.dialogs, handler);
}

void Tmain_window::connectHandlers()
{
    on(Timer1, &QTimer::timeout, &Tmain_window::Timer1Timer);
    on(Timer3, &QTimer::timeout, &Tmain_window::Timer3Timer);
    on(Open1, &QAction::triggered, &Tmain_window::Open1Click);
    on(Save1, &QAction::triggered, &Tmain_window::Save1Click);
    on(SaveAs1, &QAction::triggered, &Tmain_window::SaveAs1Click);
    on(Exit1, &QAction::triggered, &Tmain_window::Exit1Click);
    on(Help2, &QAction::triggered, &Tmain_window::Help2Click);
    on(N1, &QAction::triggered, &Tmain_window::N1Click);
    on(About2, &QAction::triggered, &Tmain_window::About2Click);
    on(ExplorerButton6, &FlatButton::clicked, &Tmain_window::ExplorerButton6Click);
    on(ExplorerButton5, &FlatButton::clicked, &Tmain_window::ExplorerButton5Click);
    on(ExplorerButton9, &FlatButton::clicked, &Tmain_window::ExplorerButton9Click);
    on(ExplorerButton8, &FlatButton::clicked, &Tmain_window::ExplorerButton8Click);
    on(ExplorerButton7, &FlatButton::clicked, &Tmain_window::ExplorerButton7Click);
    on(ExplorerButton10, &FlatButton::clicked, &Tmain_window::ExplorerButton10Click);
    on(ExplorerButton1, &FlatButton::clicked, &Tmain_window::ExplorerButton1Click);
    on(ExplorerButton2, &FlatButton::clicked, &Tmain_window::ExplorerButton2Click);
    on(ExplorerButton3, &FlatButton::clicked, &Tmain_window::ExplorerButton3Click);
    on(ExplorerButton4, &FlatButton::clicked, &Tmain_window::ExplorerButton4Click);
    on(A_width_box, &QLineEdit::textChanged, &Tmain_window::A_width_boxChange);
    on(A_height_box, &QLineEdit::textChanged, &Tmain_window::A_height_boxChange);
    on(A_numSlides_box, &QLineEdit::textChanged, &Tmain_window::A_numSlides_boxChange);
    on(A_slideRate_box, &QLineEdit::textChanged, &Tmain_window::A_slideRate_boxChange);
    on(A_alignment_box, &QComboBox::activated, &Tmain_window::A_alignment_boxChange);
    on(No_Text_Check, &QCheckBox::toggled, &Tmain_window::No_Text_CheckClick);
    on(scroll_speedBox, &QLineEdit::textChanged, &Tmain_window::scroll_speedBoxChange);
    on(S_effectType, &QComboBox::activated, &Tmain_window::S_effectTypeChange);
    on(S_frameRate, &QLineEdit::textChanged, &Tmain_window::S_frameRateChange);
    on(S_numFrames, &QLineEdit::textChanged, &Tmain_window::S_numFramesChange);
    on(S_param1, &QLineEdit::textChanged, &Tmain_window::S_param1Change);
    on(S_param2, &QLineEdit::textChanged, &Tmain_window::S_param2Change);
    on(S_param3, &QLineEdit::textChanged, &Tmain_window::S_param3Change);
    on(S_param4, &QLineEdit::textChanged, &Tmain_window::S_param4Change);
    on(S_param5, &QLineEdit::textChanged, &Tmain_window::S_param5Change);
    for (int number = 1; number <= BackgroundPalette::Count; ++number)
        on(swatches[number], &ColourSwatch::clicked, [this, number] { ImageClick(number); });
    S_bkImage->installEventFilter(this);
}

void Tmain_window::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

bool Tmain_window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == S_bkImage && event->type() == QEvent::KeyRelease)
        S_bkImageKeyUp();
    return QMainWindow::eventFilter(watched, event);
}

void Tmain_window::showWorkingDirectory(const QString& directory)
{
    statusPanels[1]->setText(directory);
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
    A_linkTo->setEnabled(true);
    A_linkTo->setText(QString());
    setEnabled(true);
    Timer1->stop();
    // A page named on the command line answers the chooser's question.
    bool opened = false;
    if (!startPage.isEmpty()) {
        reportFailures(services.dialogs, [this, &opened] {
            openPage(startPage);
            opened = true;
        });
    }
    if (!opened)
        windows.DirectoryWindow->showWithoutCancel();
}

void Tmain_window::openAtStart(const QString& path)
{
    startPage = path;
}

void Tmain_window::Exit1Click()
{
    QCoreApplication::quit();
}

void Tmain_window::Help2Click()
{
    services.shell.open(helpPagePath(project));
}

void Tmain_window::N1Click()
{
    showWindow(windows.Form1);
}

void Tmain_window::About2Click()
{
    showWindow(windows.AboutWindow);
}

void Tmain_window::ExplorerButton7Click()
{
    showWindow(windows.font_window);
}

void Tmain_window::ExplorerButton9Click()
{
    showWindow(windows.DirectoryWindow);
}

// ---- page generation, export and test ----

// The view is emptied and the form stored before the page is written; only
// a page written in full arms the test timer.
void Tmain_window::generatePage()
{
    {
        HtmlBoxView view(html_box);
        view.clear();
        storeCurrentSlide();
        ::generatePage(project, pageOptions(), view);
    }
    if (project.testPending) {
        enableTestTimer();
        project.testPending = false;
    }
    showMissingImages();
}

PageOptions Tmain_window::pageOptions() const
{
    return {A_alignment_box->currentIndex() >= 0, QString::fromUtf8(BuildSettings::homePageAddress),
            false};
}

void Tmain_window::showMissingImages()
{
    const QStringList missing = missingImages(project);
    QLabel* panel = statusPanels[2];
    if (missing.isEmpty())
        panel->clear();
    else if (missing.size() == 1)
        panel->setText(QStringLiteral("1 image missing"));
    else
        panel->setText(QStringLiteral("%1 images missing").arg(missing.size()));
    panel->setToolTip(missing.join(QLatin1Char('\n')));
    panel->setAccessibleDescription(missing.join(QStringLiteral(", ")));
}

// ---- opening a page ----

void Tmain_window::Open1Click()
{
    const std::optional<QString> file = services.dialogs.openFile(open_box);
    if (file)
        openPage(*file);
}

bool Tmain_window::valuesEntered() const
{
    AppletProject current = project;
    storeFormInto(current);
    return current.settings != startValues.settings || current.slides != startValues.slides;
}

void Tmain_window::openPage(const QString& path)
{
    if (valuesEntered() &&
        !services.dialogs.confirm(QStringLiteral("Replace all values with those of the page?")))
        return;
    const PageValues values = readPage(readWholeFile(path), path);
    project.settings = values.settings;
    project.slides = values.slides;
    project.currentSlide = 1;
    framesGiven.reset();
    for (int number = 1; number <= toInteger(values.settings.slideCount); ++number)
        framesGiven.set(std::size_t(number));
    const QString folder = QFileInfo(path).absolutePath();
    project.previousWorkingDirectory = project.workingDirectory;
    project.workingDirectory = folder;
    if (project.previousWorkingDirectory.isEmpty())
        project.previousWorkingDirectory = folder;
    showPageValues(values, folder);
}

// The controls take the page's values; their handlers see the same values
// the project holds already.
void Tmain_window::showPageValues(const PageValues& values, const QString& folder)
{
    const AppletSettings& s = values.settings;
    static const QStringList alignments = {QStringLiteral("left"), QStringLiteral("right"),
                                           QStringLiteral("center")};
    A_alignment_box->setCurrentIndex(int(alignments.indexOf(s.alignment)));
    A_width_box->setText(s.width);
    A_height_box->setText(s.height);
    A_numSlides_box->setText(s.slideCount);
    A_slideRate_box->setText(s.slideRate);
    A_linkTo->setText(s.link);
    html_title->setText(s.pageTitle);
    if (!s.message.isEmpty())
        A_text->setText(s.message);
    scroll_speedBox->setText(s.textSpeed);
    No_Text_Check->setChecked(s.message.isEmpty());
    Q_EMIT scrollingTextFontRead(s.fontSize, s.fontColour, s.fontStyle);
    showSlide(0, false);
    showWorkingDirectory(folder);
    Q_EMIT pageOpened(folder);
    showMissingImages();
}

void Tmain_window::enableTestTimer()
{
    if (!Timer3->isActive())
        Timer3->start();
}

QStringList Tmain_window::pageViewLines() const
{
    return static_cast<const PageTextView*>(html_box)->lines();
}

void Tmain_window::ExplorerButton6Click()
{
    generatePage();
}

void Tmain_window::savePageText()
{
    const std::optional<QString> file = services.dialogs.saveFile(save_box);
    if (!file)
        return;
    generatePage();
    writePageText(*file, pageViewLines());
    project.lastTextFile = *file;
}

void Tmain_window::saveToLastTextFile()
{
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

void Tmain_window::copyPageText()
{
    html_box->selectAll();
    html_box->copy();
}

void Tmain_window::ExplorerButton3Click()
{
    copyPageText();
}

void Tmain_window::testApplet()
{
    project.testPending = true;
    generatePage();
    minimiseApplication();
}

void Tmain_window::minimiseApplication()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow())
            window->showMinimized();
    }
}

void Tmain_window::ExplorerButton5Click()
{
    testApplet();
}

void Tmain_window::Timer3Timer()
{
    services.shell.openPage(pageFilePath(project));
    Timer3->stop();
}

// ---- background images ----

void Tmain_window::browseForImage()
{
    const std::optional<QString> full = services.dialogs.openFile(moveimages);
    if (!full)
        return;
    const QString name = bareFileName(*full);
    // Before a working directory is chosen there is nowhere to copy to.
    if (!project.workingDirectory.isEmpty())
        copyFile(*full, joinPath(project.workingDirectory, name));
    project.current().backgroundImage = name;
    S_bkImage->setText(name);
}

void Tmain_window::ExplorerButton10Click()
{
    browseForImage();
}

void Tmain_window::S_bkImageKeyUp()
{
    project.current().backgroundImage = S_bkImage->text();
}

// ---- slides ----

void Tmain_window::storeCurrentSlide()
{
    storeFormInto(project);
}

void Tmain_window::storeFormInto(AppletProject& target) const
{
    AppletSettings& settings = target.settings;
    settings.width = A_width_box->text();
    settings.height = A_height_box->text();
    settings.slideCount = A_numSlides_box->text();
    settings.slideRate = A_slideRate_box->text();
    settings.link = A_linkTo->text();
    settings.pageTitle = html_title->text();
    if (!No_Text_Check->isChecked()) {
        settings.message = A_text->text();
        settings.textSpeed = scroll_speedBox->text();
    }
    SlideRecord& slide = target.current();
    slide.effect = QString::number(S_effectType->currentIndex());
    for (int k = 1; k <= 5; ++k)
        slide.param(k) = editFields[4 + k]->text();
}

void Tmain_window::showSlide(int step, bool storeFirst)
{
    if (storeFirst)
        storeCurrentSlide();
    const int target = project.currentSlide + step;
    if (target < 1)
        return;
    if (target > toInteger(project.settings.slideCount))
        return;
    project.currentSlide = std::uint8_t(target);
    const SlideRecord& slide = project.current();
    S_effectType->setCurrentIndex(parseInteger(slide.effect).value_or(0));
    if (S_effectType->currentIndex() < 0)
        S_effectType->setCurrentIndex(0);
    S_frameRate->setText(project.current().frameRate);
    S_numFrames->setText(project.current().frameCount);
    S_bkImage->setText(project.current().backgroundImage);
    if (const auto name = BackgroundPalette::nameOf(project.current().colour))
        color_label->setText(*name);
    // A slide shown again keeps the frames it was given; a slide shown for
    // the first time starts at the usual 10 frames, 30 ms apart.
    if (framesGiven.test(project.currentSlide))
        showParameterRows();
    else
        refreshParameterPanel();
    display_num->setText(QString::number(project.currentSlide));
}

// The rows of the slide's effect, with the slide's parameters; a choice of
// effect also starts the slide's frames anew at 10 frames, 30 ms apart.
void Tmain_window::refreshParameterPanel()
{
    showParameterRows();
    if (EffectCatalogue::effect(toInteger(project.current().effect)).paramCount < 5) {
        project.current().frameCount = QStringLiteral("10");
        project.current().frameRate = QStringLiteral("30");
        S_numFrames->setText(QStringLiteral("10"));
        S_frameRate->setText(QStringLiteral("30"));
    }
    framesGiven.set(project.currentSlide);
}

void Tmain_window::showParameterRows()
{
    project.current().effect = QString::number(S_effectType->currentIndex());
    const EffectInfo& effect = EffectCatalogue::effect(toInteger(project.current().effect));
    for (int k = 1; k <= 5; ++k) {
        const bool shown = effect.shown(k);
        if (shown) {
            paramLabels[k]->setText(effect.caption(k));
            editFields[4 + k]->setAccessibleName(effect.caption(k));
        }
        paramLabels[k]->setVisible(shown);
        editFields[4 + k]->setVisible(shown);
        paramSpinners[k]->setVisible(shown);
        if (shown)
            editFields[4 + k]->setText(project.current().param(k));
    }
}

void Tmain_window::ExplorerButton2Click()
{
    showSlide(+1, true);
}

void Tmain_window::ExplorerButton1Click()
{
    showSlide(-1, true);
}

void Tmain_window::S_effectTypeChange(int index)
{
    project.current().effect = QString::number(index);
    refreshParameterPanel();
}

void Tmain_window::slideCountChanged()
{
    const QString text = A_numSlides_box->text();
    if (text == QLatin1String(" ") || text.isEmpty())
        return;
    // A correction has run this handler again for the corrected text, which
    // did the rest; a failure there ends this handler too.
    if (checkNumericField(3, 1, 254))
        return;
    const int count = toInteger(A_numSlides_box->text());
    if (count < project.currentSlide)
        project.currentSlide = 1;
    showSlide(0, false);
}

void Tmain_window::A_numSlides_boxChange()
{
    slideCountChanged();
}

void Tmain_window::ImageClick(int colourNumber)
{
    project.current().colour = QString::number(colourNumber);
    color_label->setText(QString::fromLatin1(BackgroundPalette::entry(colourNumber).name));
}

// ---- applet-wide choices ----

void Tmain_window::A_alignment_boxChange(int index)
{
    static const char* const words[] = {"left", "right", "center"};
    if (index >= 0 && index < 3)
        project.settings.alignment = QString::fromLatin1(words[index]);
}

void Tmain_window::No_Text_CheckClick()
{
    if (No_Text_Check->isChecked())
        project.settings.message.clear();
}

void Tmain_window::resetAll()
{
    if (!services.dialogs.confirm(QStringLiteral("Are you sure you want to reset all values?")))
        return;
    resetProject(project);
    framesGiven.reset();
    const AppletSettings& settings = project.settings;
    A_alignment_box->setCurrentIndex(-1);
    A_width_box->setText(settings.width);
    A_height_box->setText(settings.height);
    A_numSlides_box->setText(settings.slideCount);
    A_slideRate_box->setText(settings.slideRate);
    html_title->setText(QStringLiteral("Quarnel"));
    A_linkTo->setText(settings.link);
    scroll_speedBox->setText(QStringLiteral("0"));
    A_text->setText(QString());
    No_Text_Check->setChecked(true);
    color_label->setText(QStringLiteral("Black"));
    if (toInteger(A_numSlides_box->text()) < project.currentSlide)
        project.currentSlide = 1;
    showSlide(0, false);
}

void Tmain_window::ExplorerButton8Click()
{
    resetAll();
}

// ---- numeric checks ----

bool Tmain_window::checkNumericField(int index, int minimum, int maximum)
{
    QLineEdit* field = editFields[index];
    const std::optional<QString> corrected = correctedFieldText(field->text(), minimum, maximum);
    if (!corrected)
        return false;
    services.dialogs.message(rangeMessage(minimum, maximum));
    field->setText(*corrected);
    return true;
}

void Tmain_window::A_width_boxChange()
{
    checkNumericField(1, 1, 32767);
}

void Tmain_window::A_height_boxChange()
{
    checkNumericField(2, 1, 32767);
}

void Tmain_window::A_slideRate_boxChange()
{
    checkNumericField(4, 1, 32767);
}

void Tmain_window::S_param1Change()
{
    checkNumericField(5, 0, 1000);
}

void Tmain_window::S_param2Change()
{
    checkNumericField(6, 0, 1000);
}

void Tmain_window::S_param3Change()
{
    checkNumericField(7, 0, 1000);
}

void Tmain_window::S_param4Change()
{
    checkNumericField(8, 0, 1000);
}

void Tmain_window::S_param5Change()
{
    checkNumericField(9, 0, 32767);
}

void Tmain_window::S_frameRateChange()
{
    checkNumericField(10, 0, 32767);
    project.current().frameRate = S_frameRate->text();
}

void Tmain_window::S_numFramesChange()
{
    checkNumericField(11, 1, 32767);
    project.current().frameCount = S_numFrames->text();
}

void Tmain_window::scroll_speedBoxChange()
{
    const QString text = scroll_speedBox->text();
    if (text == QLatin1String(" ") || text.isEmpty() || text == QLatin1String("-"))
        return;
    const QString message = rangeMessage(-999, 999);
    const std::optional<std::int32_t> value = parseInteger(text);
    if (!value) {
        services.dialogs.message(message);
        scroll_speedBox->setText(QStringLiteral("0"));
        project.settings.textSpeed = QStringLiteral("0");
        return;
    }
    project.settings.textSpeed = text;
    if (*value < -999) {
        services.dialogs.message(message);
        scroll_speedBox->setText(QStringLiteral("-999"));
    } else if (*value > 999) {
        services.dialogs.message(message);
        scroll_speedBox->setText(QStringLiteral("999"));
    }
}
