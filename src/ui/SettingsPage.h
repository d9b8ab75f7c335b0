// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class FlatButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class UpDown;

// The controls of the Settings tab that the form binds to the project.
struct SettingsControls
{
    QLineEdit* A_width_box;
    QLineEdit* A_height_box;
    QLineEdit* A_numSlides_box;
    QLineEdit* A_slideRate_box;
    QLineEdit* A_linkTo;
    QLineEdit* html_title;
    QComboBox* A_alignment_box;
    QCheckBox* A_webPlayer;
    QCheckBox* No_Text_Check;
    QLineEdit* scroll_speedBox;
    QLineEdit* A_text;
};

// The Settings tab: the applet's size, slides and rate, the link, the page
// and the scrolling text.
class SettingsPage : public QWidget
{
    Q_OBJECT

public:
    SettingsPage();

    const SettingsControls& controls() const { return m_controls; }

Q_SIGNALS:
    void fontClicked();

private:
    QGroupBox* buildSettingsGroup();
    QGroupBox* buildLinkGroup();
    QGroupBox* buildPageGroup();
    QGroupBox* buildTextGroup();

    SettingsControls m_controls{};
    UpDown* widthSpinner;
    UpDown* heightSpinner;
    UpDown* slideCountSpinner;
    UpDown* slideRateSpinner;
    UpDown* textSpeedSpinner;
    FlatButton* fontButton;
};
