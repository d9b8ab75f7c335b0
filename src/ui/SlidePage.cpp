// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SlidePage.h"

#include "ui/Controls.h"

#include "project/ColourTables.h"
#include "project/EffectCatalogue.h"
#include "project/NumericRanges.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"
#include "widgets/SlidePicture.h"
#include "widgets/SlideStrip.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the panels for editing one slide and passes clicks, drops and the first showing on as
// signals, without acting on the slides itself. The build methods make the controls, keep them in
// m_controls and return group boxes, which the constructor puts into a grid. The preview's cell
// holds just the still picture until showLivePreview() first puts a stack of still and live
// pictures there; keepStillPicture() turns back to the still one. Hidden parameter rows keep their
// space, so the panels do not move when the effect changes.
SlidePage::SlidePage(ThumbnailCache& thumbnails)
{
    // Made in the order of the keyboard, which follows the panels row by
    // row from the top: the strip, then each row's panels from the left.
    auto* grid = new QGridLayout(this);
    m_controls.strip = named(new SlideStrip, "SlideStrip");
    grid->addWidget(m_controls.strip, 0, 0, 1, 3);
    grid->addWidget(buildDisplayedGroup(), 1, 0);
    grid->addWidget(buildParameterGroup(), 1, 1);
    grid->addWidget(buildGeneralGroup(), 2, 0);
    grid->addWidget(buildColourGroup(), 2, 1);
    m_controls.preview = named(new SlidePreview(thumbnails), "SlidePreview");
    // The preview takes the third column beside both rows of panels: from row 1, column 2, two
    // rows high and one column wide.
    grid->addWidget(m_controls.preview, 1, 2, 2, 1);
    // Kept for buildPreviewArea(), which later puts another widget in the preview's place.
    m_grid = grid;
    // A drop on a child that does not take drops itself reaches the page, so most of its surface
    // serves as a target.
    setAcceptDrops(true);
}

// The live preview, over the still picture, with its buttons below; made
// when the engine has started, so that the start makes none of it.
void SlidePage::buildPreviewArea()
{
    auto* area = named(new QWidget, "PreviewArea");
    m_grid->replaceWidget(m_controls.preview, area);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    // Also the sign that the preview area exists: showLivePreview() and keepStillPicture() test
    // it.
    m_pictures = new QStackedLayout;
    // The first widget of a stack is its current one, so the still picture stays in view until a
    // live one is chosen.
    m_pictures->addWidget(m_controls.preview);
    column->addLayout(m_pictures, 1);
    m_previewButtons = new QWidget;
    auto* row = new QHBoxLayout(m_previewButtons);
    row->setContentsMargins(0, 0, 0, 0);
    m_playPause = named(new QToolButton, "PlayPause");
    m_playPause->setCheckable(true);
    // Checked before the signal is connected, so that building the area does not send
    // playPauseToggled. The texts are therefore set by the direct call of showPlaying() below.
    m_playPause->setChecked(true);
    auto* playShow = named(new QToolButton, "PlayShow");
    playShow->setText(QStringLiteral("Play Show"));
    playShow->setToolTip(QStringLiteral("Plays the whole show in a window (F5)"));
    row->addWidget(m_playPause);
    row->addStretch(1);
    row->addWidget(playShow);
    column->addWidget(m_previewButtons);
    showPlaying(true);
    connect(m_playPause, &QToolButton::toggled, this, [this](bool playing) {
        showPlaying(playing);
        Q_EMIT playPauseToggled(playing);
    });
    connect(playShow, &QToolButton::clicked, this, &SlidePage::playShowClicked);
    // Made after the tab has shown: shown by hand.
    area->show();
}

// The button says what a press does; screen readers hear its checked state.
void SlidePage::showPlaying(bool playing)
{
    m_playPause->setText(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // The name stays the same in both states, since the checked state is read along with it: a
    // checked button named Pause would sound as if the preview were paused.
    m_playPause->setAccessibleName(QStringLiteral("Play preview"));
    m_playPause->setAccessibleDescription(playing ? QStringLiteral("The preview is playing")
                                                  : QStringLiteral("The preview is paused"));
}

// The stack's layout makes live a child of the preview area. The area is built at the first call
// only; later calls use the same stack.
void SlidePage::showLivePreview(QWidget* live)
{
    if (!m_pictures)
        buildPreviewArea();
    live->setObjectName(QStringLiteral("LivePreview"));
    m_pictures->addWidget(live);
    m_pictures->setCurrentWidget(live);
    // They may have been hidden by keepStillPicture().
    m_previewButtons->show();
    // Clears the reason for the still picture that keepStillPicture() may have left there.
    m_controls.preview->setToolTip({});
}

// May come before there is any live preview. The still picture is then in the grid already, and
// only its tooltip changes.
void SlidePage::keepStillPicture(const QString& why)
{
    if (m_pictures) {
        m_pictures->setCurrentWidget(m_controls.preview);
        m_previewButtons->hide();
    }
    // The reason is set into a sentence, so it should be a phrase without a full stop: "no engine"
    // gives "A still picture: no engine."
    m_controls.preview->setToolTip(QStringLiteral("A still picture: %1.").arg(why));
}

void SlidePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The exchange gives the old value, false only the first time, so firstShown goes out once
    // however often the page is shown. The flag is set before the signal, so a receiver that
    // causes another showing does not set it off again.
    if (!std::exchange(m_shown, true))
        Q_EMIT firstShown();
}

void SlidePage::dragEnterEvent(QDragEnterEvent* event)
{
    // Without accepting here, Qt would not deliver the drop. Any URLs will do at this point; they
    // are sorted into images and refused files when dropped.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void SlidePage::dropEvent(QDropEvent* event)
{
    QStringList refused;
    const QStringList images = imageFiles(event->mimeData()->urls(), &refused);
    event->acceptProposedAction();
    // Sent even when no image was among the files, so that the receiver can still name the refused
    // ones.
    Q_EMIT imagesDropped(images, refused);
}

// The buttons only pass their clicks on; the page keeps no slide number, and the label starts
// empty for others to fill through the controls.
QGroupBox* SlidePage::buildDisplayedGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Slide Displayed")), "GroupBox1");
    infoCaption =
        named(makeLabel(QStringLiteral("Current Slide Info Displayed"), nullptr, true), "Label14");
    QLabel* number = m_controls.slideNumber =
        named(makeLabel(QString(), nullptr, true), "display_num");
    number->setAccessibleDescription(QStringLiteral("Slide number"));
    QFont big = number->font();
    big.setBold(true);
    // Sized from the label's own font, so it follows the user's setting: 10 points become 14.
    big.setPointSize(big.pointSize() + 4);
    number->setFont(big);
    lastButton = named(new FlatButton(QStringLiteral("Last"), QStringLiteral("go-previous"),
                                      FlatButton::Bitmap::Left),
                       "ExplorerButton1");
    nextButton = named(new FlatButton(QStringLiteral("Next  "), QStringLiteral("go-next"),
                                      FlatButton::Bitmap::Right),
                       "ExplorerButton2");
    auto* layout = new QGridLayout(group);
    layout->addWidget(infoCaption, 0, 0, 1, 3);
    layout->addWidget(lastButton, 1, 0);
    layout->addWidget(number, 1, 1);
    layout->addWidget(nextButton, 1, 2);
    connect(lastButton, &FlatButton::clicked, this, &SlidePage::lastClicked);
    connect(nextButton, &FlatButton::clicked, this, &SlidePage::nextClicked);
    return group;
}

QGroupBox* SlidePage::buildGeneralGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("General")), "General_group2");
    SlideControls& c = m_controls;
    // Each edit is made before its spinner, which takes it as an argument.
    c.frameRateEdit = makeEdit("S_frameRate", NumericLengths::slideField);
    frameRateSpinner = named(new UpDown(c.frameRateEdit, 0, 32767, 1), "UpDown1");
    c.frameCountEdit = makeEdit("S_numFrames", NumericLengths::slideField);
    frameCountSpinner = named(new UpDown(c.frameCountEdit, 1, 32767, 1), "UpDown6");
    // Made before the image's edit and placed before it too, as the keyboard goes through the row
    // from the left.
    browseButton = named(new FlatButton(QStringLiteral("Browse"), QStringLiteral("folder-open"),
                                        FlatButton::Bitmap::Left),
                         "ExplorerButton10");
    c.imageEdit = makeEdit("S_bkImage", TextLengths::freeText);
    // Known by its entry, as Qt names a list, and by its caption as its label.
    c.effectList = named(new QComboBox, "S_effectType");
    c.effectList->addItems(EffectCatalogue::names());
    QLabel* effectCaption = makeLabel(QStringLiteral("Effect"));
    effectCaption->setBuddy(c.effectList);
    auto* layout = new QGridLayout(group);
    layout->addWidget(makeLabel(QStringLiteral("Frame Rate"), c.frameRateEdit), 0, 0);
    layout->addWidget(spinRow(c.frameRateEdit, frameRateSpinner), 0, 1);
    layout->addWidget(makeLabel(QStringLiteral("Number of Frames"), c.frameCountEdit), 1, 0);
    layout->addWidget(spinRow(c.frameCountEdit, frameCountSpinner), 1, 1);
    layout->addWidget(makeLabel(QStringLiteral("Background Image"), c.imageEdit, true), 2, 0, 1, 2);
    layout->addWidget(browseButton, 3, 0);
    layout->addWidget(c.imageEdit, 3, 1);
    layout->addWidget(effectCaption, 4, 0);
    layout->addWidget(c.effectList, 4, 1);
    connect(browseButton, &FlatButton::clicked, this, &SlidePage::browseClicked);
    return group;
}

QGroupBox* SlidePage::buildParameterGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Parameters")), "Parameter_Group");
    auto* layout = new QGridLayout(group);
    // The object names are written out because they follow no rule: the second label has a small
    // l, and the spinners of rows 1 to 5 are ud5, ud1, ud4, ud2 and ud3. Code that finds a control
    // by its name depends on them.
    const char* labelNames[] = {"Param_Label1", "Param_label2", "Param_Label3", "Param_Label4",
                                "Param_Label5"};
    const char* editNames[] = {"S_param1", "S_param2", "S_param3", "S_param4", "S_param5"};
    const char* spinnerNames[] = {"ud5", "ud1", "ud4", "ud2", "ud3"};
    SlideControls& c = m_controls;
    // The control arrays are used from 1, the names and grid rows from 0: k = 3 fills
    // paramEdits[3], takes the names S_param3 and ud4, and goes into grid row 2.
    for (int k = 1; k <= 5; ++k) {
        QLineEdit* edit = c.paramEdits[k] = makeEdit(editNames[k - 1], NumericLengths::slideField);
        c.paramSpinners[k] = named(new UpDown(edit, 0, 32767, 1), spinnerNames[k - 1]);
        c.paramLabels[k] = named(makeLabel(QStringLiteral("misc param"), edit), labelNames[k - 1]);
        // A row the effect has no use for keeps its place, so that no other
        // row or panel moves.
        for (QWidget* part :
             std::initializer_list<QWidget*>{c.paramLabels[k], edit, c.paramSpinners[k]}) {
            // The flag is part of the size policy, so the policy is read, altered and set back,
            // which keeps the rest of it.
            QSizePolicy policy = part->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            part->setSizePolicy(policy);
        }
        c.paramLabels[k]->hide();
        layout->addWidget(c.paramLabels[k], k - 1, 0);
        layout->addWidget(edit, k - 1, 1);
        layout->addWidget(c.paramSpinners[k], k - 1, 2);
    }
    // Row 5 lies below the five rows and is empty. It takes the spare height, so that the rows
    // stay together at the top.
    layout->setRowStretch(5, 1);
    // Set before fitParameterCaptions() runs, which uses this layout and the first label.
    parameterLayout = layout;
    fitParameterCaptions();
    return group;
}

// The caption column is as wide as the widest caption of every effect, so
// that the panel keeps its width whatever the effect.
void SlidePage::fitParameterCaptions()
{
    // The first label's font stands for all five, so they should share one font.
    const QFontMetrics metrics = m_controls.paramLabels[1]->fontMetrics();
    int widest = 0;
    // Goes through all effects, not just the chosen one, and five captions for each, keeping the
    // greatest width.
    for (int number = 0; number < EffectCatalogue::Count; ++number)
        for (int row = 1; row <= 5; ++row)
            widest = std::max(
                widest, metrics.horizontalAdvance(EffectCatalogue::effect(number).caption(row)));
    // One average character is added as a gap: a widest caption of 90 pixels and an average of 7
    // give a column of at least 97.
    parameterLayout->setColumnMinimumWidth(0, widest + metrics.averageCharWidth());
}

void SlidePage::changeEvent(QEvent* event)
{
    // The column width was measured in the old font, so it is worked out again; otherwise larger
    // captions could widen the panel from one effect to the next.
    if (event->type() == QEvent::FontChange)
        fitParameterCaptions();
    QWidget::changeEvent(event);
}

QGroupBox* SlidePage::buildColourGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Background Color")), "color_group");
    auto* layout = new QGridLayout(group);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(7);
    SlideControls& c = m_controls;
    // Palette entries and swatches are both numbered from 1, so a swatch's index is its palette
    // number.
    for (int number = 1; number <= BackgroundPalette::Count; ++number) {
        const Swatch& entry = BackgroundPalette::entry(number);
        c.swatches[number] =
            named(new ColourSwatch(QString::fromLatin1(entry.name), entry.rgb), entry.image);
        // Eight to a row: number 1 goes to row 0, column 0, number 8 to row 0, column 7, and
        // number 9 to row 1, column 0.
        layout->addWidget(c.swatches[number], (number - 1) / 8, (number - 1) % 8);
    }
    currentColourCaption = named(makeLabel(QStringLiteral("Current Color:")), "Label12");
    c.colourLabel = named(makeLabel(QString()), "color_label");
    // The label's text is to be the colour alone, so the description tells screen readers what it
    // stands for.
    c.colourLabel->setAccessibleDescription(QStringLiteral("Current colour"));
    // Caption and colour share row 2, four of the eight columns each. This leaves two rows for
    // swatches: a palette of more than 16 would run into this row.
    layout->addWidget(currentColourCaption, 2, 0, 1, 4);
    layout->addWidget(c.colourLabel, 2, 4, 1, 4);
    return group;
}
