// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsPage.h"

#include "ui/Controls.h"

#include "project/NumericRanges.h"

#include "widgets/FlatButton.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// Lays out the settings form as four titled groups in a two by two grid: applet settings and HTML
// page above, link and scrolling text below. Each build method makes one group, keeps its input
// controls in m_controls and returns the group without a parent; adding it to the grid here gives
// it to the page. The methods fill separate fields of m_controls, so they do not depend on each
// other's order, but the controls do not exist until all four have run.
SettingsPage::SettingsPage()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(buildSettingsGroup(), 0, 0);
    grid->addWidget(buildPageGroup(), 0, 1);
    grid->addWidget(buildLinkGroup(), 1, 0);
    grid->addWidget(buildTextGroup(), 1, 1);
}

QGroupBox* SettingsPage::buildSettingsGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Applet Settings")), "Settings_group");
    // A reference, not a copy: the pointers assigned through c have to land in m_controls, where
    // the rest of the class finds them.
    SettingsControls& c = m_controls;
    c.widthEdit = makeEdit("A_width_box", NumericLengths::appletField);
    c.heightEdit = makeEdit("A_height_box", NumericLengths::appletField);
    c.slideCountEdit = makeEdit("A_numSlides_box", NumericLengths::slideCount);
    c.slideRateEdit = makeEdit("A_slideRate_box", NumericLengths::appletField);
    // Each spinner is handed the pointer of its edit, so the four edits above have to be made
    // first.
    widthSpinner = named(new UpDown(c.widthEdit, 1, 32767, 1), "UpDown3");
    heightSpinner = named(new UpDown(c.heightEdit, 1, 32767, 1), "UpDown4");
    slideCountSpinner = named(new UpDown(c.slideCountEdit, 1, 999, 1), "UpDown5");
    // The limits start at 0 here, where the other three start at 1. The rate is in milliseconds,
    // so 3000 stands for 3 seconds.
    slideRateSpinner = named(new UpDown(c.slideRateEdit, 0, 32767, 3000), "UpDown2");
    c.widthEdit->setToolTip(QStringLiteral("Width of the applet"));
    c.heightEdit->setToolTip(QStringLiteral("Height of the applet"));
    c.slideCountEdit->setToolTip(QStringLiteral("Total number of slides"));
    c.slideRateEdit->setToolTip(QStringLiteral("Number of milliseconds before slides change"));
    auto* layout = new QGridLayout(group);
    // The order of the entries is the order on screen: Applet Width gets row 0 and Slide Rate row
    // 3. A further number needs only its edit, its spinner and an entry here. The captions are
    // read as Latin-1, so other characters would come out wrong.
    const std::pair<const char*, std::pair<QLineEdit*, UpDown*>> rows[] = {
        {"Applet Width", {c.widthEdit, widthSpinner}},
        {"Applet Height", {c.heightEdit, heightSpinner}},
        {"Number of Slides", {c.slideCountEdit, slideCountSpinner}},
        {"Slide Rate", {c.slideRateEdit, slideRateSpinner}},
    };
    int row = 0;
    for (const auto& [caption, controls] : rows) {
        layout->addWidget(makeLabel(QString::fromLatin1(caption), controls.first), row, 0);
        layout->addWidget(spinRow(controls.first, controls.second), row, 1);
        ++row;
    }
    return group;
}

QGroupBox* SettingsPage::buildLinkGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Link")), "Link_group");
    m_controls.linkEdit = makeEdit("A_linkTo", TextLengths::freeText);
    // The box starts disabled and takes no typing until other code enables it.
    m_controls.linkEdit->setEnabled(false);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(makeLabel(QStringLiteral("If the Applet is clicked go to page:"),
                                m_controls.linkEdit, true));
    layout->addWidget(m_controls.linkEdit);
    return group;
}

QGroupBox* SettingsPage::buildPageGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("HTML Page")), "Html_page");
    SettingsControls& c = m_controls;
    // No length is passed, unlike for the other edits of this page, so makeEdit's default applies
    // to the title.
    c.titleEdit = makeEdit("html_title");
    c.alignmentList = named(new QComboBox, "A_alignment_box");
    // The order fixes the indexes: Left is 0, Right 1 and Center 2. Qt selects the first item
    // added to an empty list, so Left shows at the start.
    c.alignmentList->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    auto* layout = new QGridLayout(group);
    // The title's label and box each span both columns, while the alignment's label and list share
    // row 2, one column each.
    layout->addWidget(makeLabel(QStringLiteral("Title of page"), c.titleEdit, true), 0, 0, 1, 2);
    layout->addWidget(c.titleEdit, 1, 0, 1, 2);
    layout->addWidget(makeLabel(QStringLiteral("Align Applet"), c.alignmentList), 2, 0);
    layout->addWidget(c.alignmentList, 2, 1);
    c.webPlayerCheck =
        named(new QCheckBox(QStringLiteral("Play in browsers without Java")), "A_webPlayer");
    c.webPlayerCheck->setToolTip(
        QStringLiteral("The page takes quarnel-web.js along, which plays the slide show in "
                       "today's browsers. Without it they show nothing: none of them runs Java "
                       "applets any more"));
    layout->addWidget(c.webPlayerCheck, 3, 0, 1, 2);
    return group;
}

QGroupBox* SettingsPage::buildTextGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Applet Scrolling Text")), "Text_Group");
    SettingsControls& c = m_controls;
    c.noTextCheck = named(new QCheckBox(QStringLiteral("No text")), "No_Text_Check");
    c.textSpeedEdit = makeEdit("scroll_speedBox", NumericLengths::textSpeed);
    c.textSpeedEdit->setToolTip(
        QStringLiteral("Negative numbers scroll left, positive scroll right."));
    // The sign carries the direction, so the limits lie evenly about 0: -5 scrolls left and 5
    // scrolls right at the same speed. With its sign, -999 is four characters long, one more than
    // 999, which matters to the length given to the edit.
    textSpeedSpinner = named(new UpDown(c.textSpeedEdit, -999, 999, 0), "UpDown7");
    fontButton =
        named(new FlatButton(QStringLiteral("Font"), QStringLiteral("preferences-desktop-font"),
                             FlatButton::Bitmap::Left),
              "ExplorerButton7");
    c.messageEdit = makeEdit("A_text", TextLengths::freeText);
    // This box has no label beside it in the layout, so its name for screen readers is set by
    // hand.
    c.messageEdit->setAccessibleName(QStringLiteral("Scrolling text"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(c.noTextCheck, 0, 0);
    layout->addWidget(fontButton, 0, 2, Qt::AlignRight);
    layout->addWidget(makeLabel(QStringLiteral("Text Scroll Speed"), c.textSpeedEdit), 1, 0);
    layout->addWidget(spinRow(c.textSpeedEdit, textSpeedSpinner), 1, 1);
    // Spans three columns to reach under the Font button, which sits in column 2 of the first row.
    layout->addWidget(c.messageEdit, 2, 0, 1, 3);
    // The click is passed on as the page's own fontClicked, so listeners need not know the button.
    connect(fontButton, &FlatButton::clicked, this, &SettingsPage::fontClicked);
    return group;
}
