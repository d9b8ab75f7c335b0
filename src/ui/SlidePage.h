// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class ColourSwatch;
class FlatButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;
class SlidePreview;
class SlideStrip;
class ThumbnailCache;
class UpDown;

// The controls of the Slide tab that the form binds to the document. The
// parameter rows are numbered from 1, as the effects number them.
struct SlideControls
{
    QLabel* slideNumber;
    QLineEdit* frameRateEdit;
    QLineEdit* frameCountEdit;
    QLineEdit* imageEdit;
    QComboBox* effectList;
    std::array<QLabel*, 6> paramLabels;
    std::array<QLineEdit*, 6> paramEdits; // S_param1 to S_param5
    std::array<UpDown*, 6> paramSpinners;
    std::array<ColourSwatch*, 17> swatches; // by palette number 1 to 16
    QLabel* colourLabel;
    SlidePreview* preview;
    SlideStrip* strip;
};

// The Slide tab: one slide at a time, its frames, image, effect, parameters
// and background colour.
class SlidePage : public QWidget
{
    Q_OBJECT

public:
    explicit SlidePage(ThumbnailCache& thumbnails);

    const SlideControls& controls() const { return m_controls; }

    // The live preview in place of the still picture, with its play and
    // pause button and Play Show.
    void showLivePreview(QWidget* live);
    // The still picture stays: its tooltip says why.
    void keepStillPicture(const QString& why);
    // Null until the live preview shows.
    QToolButton* playPauseButton() const { return m_playPause; }

Q_SIGNALS:
    // The tab shows for the first time.
    void firstShown();
    void playPauseToggled(bool playing);
    void playShowClicked();
    void lastClicked();
    void nextClicked();
    void browseClicked();
    // Files dropped onto the tab: the images among them, in the order
    // dropped, and the names of the others.
    void imagesDropped(const QStringList& images, const QStringList& refused);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitParameterCaptions();
    QGroupBox* buildDisplayedGroup();
    QGroupBox* buildGeneralGroup();
    QGroupBox* buildParameterGroup();
    QGroupBox* buildColourGroup();
    void buildPreviewArea();
    void showPlaying(bool playing);

    SlideControls m_controls{};
    QLabel* infoCaption;
    FlatButton* lastButton;
    FlatButton* nextButton;
    UpDown* frameRateSpinner;
    UpDown* frameCountSpinner;
    FlatButton* browseButton;
    QLabel* currentColourCaption;
    QGridLayout* parameterLayout;
    QGridLayout* m_grid;
    // Null until the live preview shows.
    QStackedLayout* m_pictures = nullptr;
    QWidget* m_previewButtons = nullptr;
    QToolButton* m_playPause = nullptr;
    bool m_shown = false;
};
