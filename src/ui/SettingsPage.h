// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class FlatButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class UpDown;

// The controls of the Settings tab that the form binds to the document.
struct SettingsControls
{
    QLineEdit* widthEdit;
    QLineEdit* heightEdit;
    QLineEdit* slideCountEdit;
    QLineEdit* slideRateEdit;
    QLineEdit* linkEdit;
    QLineEdit* titleEdit;
    QComboBox* alignmentList;
    QCheckBox* webPlayerCheck;
    QCheckBox* noTextCheck;
    QLineEdit* textSpeedEdit;
    QLineEdit* messageEdit;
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
