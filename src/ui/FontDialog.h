#pragma once

#include "Windows.h"

#include "project/AppletProject.h"

#include <QWidget>

#include <array>

class ColourSwatch;
class FlatButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The font of the scrolling text: size, colour and style, written into the
// project on Ok. The dialog never reads the project.
class Tfont_window : public QWidget
{
    Q_OBJECT

public:
    Tfont_window(AppletProject& project, Windows& windows);

    QGroupBox* GroupBox1;
    QRadioButton* plain;
    QRadioButton* italic;
    QRadioButton* bold;
    QLabel* Label2;
    QComboBox* fntsize;
    QGroupBox* GroupBox2;
    std::array<ColourSwatch*, 12> swatches; // in TextColourNames order
    QLabel* Label1;
    QLineEdit* Edit1;
    FlatButton* ExplorerButton7;
    FlatButton* ExplorerButton1;

private:
    void ExplorerButton1Click();
    void ExplorerButton7Click();
    void ImageClick(int colourIndex);

    AppletProject& project;
};
