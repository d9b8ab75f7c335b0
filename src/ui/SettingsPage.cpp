// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsPage.h"

#include "ui/Controls.h"

#include "widgets/FlatButton.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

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
    SettingsControls& c = m_controls;
    c.A_width_box = makeEdit("A_width_box", QStringLiteral("1"), 8);
    c.A_height_box = makeEdit("A_height_box", QStringLiteral("1"), 8);
    c.A_numSlides_box = makeEdit("A_numSlides_box", QStringLiteral("1"), 5);
    c.A_slideRate_box = makeEdit("A_slideRate_box", QStringLiteral("3000"), 8);
    UpDown3 = named(new UpDown(c.A_width_box, 1, 32767, 1), "UpDown3");
    UpDown4 = named(new UpDown(c.A_height_box, 1, 32767, 1), "UpDown4");
    UpDown5 = named(new UpDown(c.A_numSlides_box, 1, 999, 1), "UpDown5");
    UpDown2 = named(new UpDown(c.A_slideRate_box, 0, 32767, 3000), "UpDown2");
    c.A_width_box->setToolTip(QStringLiteral("Width of the applet"));
    c.A_height_box->setToolTip(QStringLiteral("Height of the applet"));
    c.A_numSlides_box->setToolTip(QStringLiteral("Total number of slides"));
    c.A_slideRate_box->setToolTip(QStringLiteral("Number of milliseconds before slides change"));
    auto* layout = new QGridLayout(group);
    const std::pair<const char*, std::pair<QLineEdit*, UpDown*>> rows[] = {
        {"Applet Width", {c.A_width_box, UpDown3}},
        {"Applet Height", {c.A_height_box, UpDown4}},
        {"Number of Slides", {c.A_numSlides_box, UpDown5}},
        {"Slide Rate", {c.A_slideRate_box, UpDown2}},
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
    m_controls.A_linkTo = makeEdit("A_linkTo", QString(), unlimitedLength);
    m_controls.A_linkTo->setEnabled(false);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(makeLabel(QStringLiteral("If the Applet is clicked go to page:"),
                                m_controls.A_linkTo, true));
    layout->addWidget(m_controls.A_linkTo);
    return group;
}

QGroupBox* SettingsPage::buildPageGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("HTML Page")), "Html_page");
    SettingsControls& c = m_controls;
    c.html_title = makeEdit("html_title", QStringLiteral("Sample "));
    c.A_alignment_box = named(new QComboBox, "A_alignment_box");
    c.A_alignment_box->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    c.A_alignment_box->setCurrentIndex(-1);
    auto* layout = new QGridLayout(group);
    layout->addWidget(makeLabel(QStringLiteral("Title of page"), c.html_title, true), 0, 0, 1, 2);
    layout->addWidget(c.html_title, 1, 0, 1, 2);
    layout->addWidget(makeLabel(QStringLiteral("Align Applet"), c.A_alignment_box), 2, 0);
    layout->addWidget(c.A_alignment_box, 2, 1);
    c.A_webPlayer =
        named(new QCheckBox(QStringLiteral("Play in browsers without Java")), "A_webPlayer");
    c.A_webPlayer->setToolTip(QStringLiteral(
        "The page takes quarnel-web.js along, which plays the slide show in today's browsers"));
    layout->addWidget(c.A_webPlayer, 3, 0, 1, 2);
    return group;
}

QGroupBox* SettingsPage::buildTextGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Applet Scrolling Text")), "Text_Group");
    SettingsControls& c = m_controls;
    c.No_Text_Check = named(new QCheckBox(QStringLiteral("No text")), "No_Text_Check");
    c.No_Text_Check->setChecked(true);
    c.scroll_speedBox = makeEdit("scroll_speedBox", QStringLiteral("0"), 6);
    c.scroll_speedBox->setToolTip(
        QStringLiteral("Negative numbers scroll left, positive scroll right."));
    UpDown7 = named(new UpDown(c.scroll_speedBox, -999, 999, 0), "UpDown7");
    ExplorerButton7 =
        named(new FlatButton(QStringLiteral("Font"), QStringLiteral("preferences-desktop-font"),
                             FlatButton::Bitmap::Left),
              "ExplorerButton7");
    c.A_text = makeEdit("A_text", QStringLiteral("place your message here"), unlimitedLength);
    c.A_text->setAccessibleName(QStringLiteral("Scrolling text"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(c.No_Text_Check, 0, 0);
    layout->addWidget(ExplorerButton7, 0, 2, Qt::AlignRight);
    layout->addWidget(makeLabel(QStringLiteral("Text Scroll Speed"), c.scroll_speedBox), 1, 0);
    layout->addWidget(spinRow(c.scroll_speedBox, UpDown7), 1, 1);
    layout->addWidget(c.A_text, 2, 0, 1, 3);
    connect(ExplorerButton7, &FlatButton::clicked, this, &SettingsPage::fontClicked);
    return group;
}
