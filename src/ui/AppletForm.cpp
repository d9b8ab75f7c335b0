// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppletForm.h"

#include "page/Deployment.h"
#include "project/ColourTables.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "project/NumericCheck.h"
#include "project/SlideOperations.h"
#include "system/Paths.h"
#include "widgets/ColourSwatch.h"
#include "widgets/Guard.h"
#include "widgets/SlidePicture.h"
#include "widgets/SlideStrip.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUndoStack>

namespace NR = NumericRanges;

AppletForm::AppletForm(AppletProject& project, const SettingsControls& settings,
                       const SlideControls& slide, ThumbnailCache& thumbnails, UserDialogs& dialogs,
                       QObject* parent)
    : QObject(parent), project(project), settings(settings), slide(slide), dialogs(dialogs),
      m_strip(new SlideStripModel(project, thumbnails, this)), m_undo(new QUndoStack(this))
{
    using S = AppletSettings;
    using R = SlideRecord;
    const std::array<QLineEdit*, 6>& p = slide.paramEdits;
    fields = {
        {settings.A_width_box, &S::width, nullptr, 1, NR::width},
        {settings.A_height_box, &S::height, nullptr, 2, NR::height},
        {settings.A_numSlides_box, &S::slideCount, nullptr, 3, NR::slideCount},
        {settings.A_slideRate_box, &S::slideRate, nullptr, 4, NR::slideRate},
        {p[1], nullptr, &R::param1, 5, NR::effectParameter},
        {p[2], nullptr, &R::param2, 6, NR::effectParameter},
        {p[3], nullptr, &R::param3, 7, NR::effectParameter},
        {p[4], nullptr, &R::param4, 8, NR::effectParameter},
        {p[5], nullptr, &R::param5, 9, NR::fifthParameter},
        {slide.S_frameRate, nullptr, &R::frameRate, 10, NR::frameRate, true},
        {slide.S_numFrames, nullptr, &R::frameCount, 11, NR::frameCount, true},
        {settings.A_linkTo, &S::link},
        {settings.html_title, &S::pageTitle},
        {settings.A_text, &S::message},
        {settings.scroll_speedBox, &S::textSpeed},
        // Stored as typed, key by key, and by Browse.
        {slide.S_bkImage, nullptr, &R::backgroundImage, 0, std::nullopt, true},
    };
    fillControlTables();
    slide.strip->setModel(m_strip);
    connectHandlers();
}

AppletForm::~AppletForm() = default;

void AppletForm::fillControlTables()
{
    for (const BoundField& bound : fields)
        if (bound.editFieldsIndex > 0)
            editFields[std::size_t(bound.editFieldsIndex)] = bound.edit;
}

const AppletForm::BoundField& AppletForm::field(int index) const
{
    return *std::find_if(fields.begin(), fields.end(), [index](const BoundField& bound) {
        return bound.editFieldsIndex == index;
    });
}

void AppletForm::connectHandlers()
{
    for (const BoundField& bound : fields) {
        if (!bound.range || bound.edit == settings.A_numSlides_box)
            continue;
        connectGuarded(bound.edit, &QLineEdit::textChanged, this, dialogs,
                       [this, &bound] { numericFieldChange(bound); });
    }
    connectGuarded(settings.A_numSlides_box, &QLineEdit::textChanged, this, dialogs,
                   &AppletForm::A_numSlides_boxChange);
    connectGuarded(settings.A_alignment_box, &QComboBox::activated, this, dialogs,
                   &AppletForm::A_alignment_boxChange);
    connectGuarded(settings.No_Text_Check, &QCheckBox::toggled, this, dialogs,
                   &AppletForm::No_Text_CheckClick);
    connectGuarded(settings.scroll_speedBox, &QLineEdit::textChanged, this, dialogs,
                   &AppletForm::scroll_speedBoxChange);
    connectGuarded(slide.S_effectType, &QComboBox::activated, this, dialogs,
                   &AppletForm::S_effectTypeChange);
    for (int number = 1; number <= BackgroundPalette::Count; ++number)
        connectGuarded(slide.swatches[std::size_t(number)], &ColourSwatch::chosen, this, dialogs,
                       [this, number] { ImageClick(number); });
    slide.S_bkImage->installEventFilter(this);
    connectGuarded(slide.strip, &SlideStrip::slideClicked, this, dialogs,
                   &AppletForm::showSlideNumber);
    connectGuarded(m_strip, &SlideStripModel::moveRequested, this, dialogs, &AppletForm::moveSlide);
    connectGuarded(m_strip, &SlideStripModel::imagesDropped, this, dialogs,
                   &AppletForm::dropImages);
    // What the pictures show follows every change of a slide and of the count.
    connect(this, &AppletForm::slideShown, this, &AppletForm::showPicture);
    connect(this, &AppletForm::slideChanged, this, [this](int number) {
        m_strip->slideChanged(number);
        showPicture(number);
    });
    connect(this, &AppletForm::slideCountShown, this, [this] {
        if (const auto count = parseInteger(settings.A_numSlides_box->text()))
            m_strip->showCount(*count);
    });
}

void AppletForm::showPicture(int number)
{
    if (number != project.currentSlide)
        return;
    const SlideRecord& shown = project.slides[number];
    slide.preview->showSlide(number, shown.backgroundImage,
                             slideImagePath(project, shown.backgroundImage), shown.colour);
    slide.strip->setCurrentSlide(number);
}

bool AppletForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == slide.S_bkImage && event->type() == QEvent::KeyRelease)
        reportFailures(dialogs, [this] { S_bkImageKeyUp(); });
    return QObject::eventFilter(watched, event);
}

void AppletForm::FormCreate()
{
    project.settings.slideCount = QStringLiteral("1");
    initialiseSlides(project);
    slide.S_effectType->setCurrentIndex(0);
    refreshParameterPanel();
    showColour(project.current().colour);
    Q_EMIT slideShown(project.currentSlide);
    AppletProject start = project;
    store(start);
    startSettings = start.settings;
    startSlides = start.slides;
}

// ---- the project in the controls and back ----

void AppletForm::load(const AppletProject& values)
{
    const AppletSettings& s = values.settings;
    // The page gave every slide in use its frames: showing them keeps them.
    framesGiven.reset();
    const int slideCount = parseInteger(s.slideCount).value_or(0);
    for (int number = 1; number <= slideCount && number < SlideTable::Size; ++number)
        framesGiven.set(std::size_t(number));
    settings.A_alignment_box->setCurrentIndex(alignmentIndex(s.alignment));
    for (const BoundField& bound : fields) {
        if (!bound.setting)
            continue;
        // A page without a message keeps the text typed for later.
        if (bound.setting == &AppletSettings::message && s.message.isEmpty())
            continue;
        bound.edit->setText(s.*bound.setting);
    }
    settings.No_Text_Check->setChecked(s.message.isEmpty());
    showSlide(0, false);
}

void AppletForm::store(AppletProject& target) const
{
    const bool textShown = !settings.No_Text_Check->isChecked();
    SlideRecord& current = target.current();
    for (const BoundField& bound : fields) {
        if (bound.setting) {
            const bool scrollingText = bound.setting == &AppletSettings::message ||
                                       bound.setting == &AppletSettings::textSpeed;
            if (textShown || !scrollingText)
                target.settings.*bound.setting = bound.edit->text();
        }
        if (bound.slideValue && !bound.storedOnChange)
            current.*bound.slideValue = bound.edit->text();
    }
    current.effect = QString::number(slide.S_effectType->currentIndex());
}

bool AppletForm::valuesEntered() const
{
    AppletProject current = project;
    store(current);
    return current.settings != startSettings || current.slides != startSlides;
}

PageOptions AppletForm::pageOptions() const
{
    PageOptions options;
    options.alignmentSelected = settings.A_alignment_box->currentIndex() >= 0;
    options.webPlayer = settings.A_webPlayer->isChecked();
    return options;
}

void AppletForm::showWebPlayer(bool carried)
{
    settings.A_webPlayer->setChecked(carried);
}

void AppletForm::enableLink()
{
    settings.A_linkTo->setEnabled(true);
    settings.A_linkTo->setText(QString());
}

void AppletForm::setCurrentImage(const QString& name)
{
    project.current().backgroundImage = name;
    slide.S_bkImage->setText(name);
    Q_EMIT slideChanged(project.currentSlide);
}

// ---- slides ----

void AppletForm::showSlide(int step, bool storeFirst)
{
    if (storeFirst)
        storeCurrentSlide();
    const int target = project.currentSlide + step;
    if (target < 1)
        return;
    if (target > toInteger(project.settings.slideCount))
        return;
    project.currentSlide = std::uint8_t(target);
    const SlideRecord& shown = project.current();
    slide.S_effectType->setCurrentIndex(parseInteger(shown.effect).value_or(0));
    if (slide.S_effectType->currentIndex() < 0)
        slide.S_effectType->setCurrentIndex(0);
    slide.S_frameRate->setText(project.current().frameRate);
    slide.S_numFrames->setText(project.current().frameCount);
    slide.S_bkImage->setText(project.current().backgroundImage);
    showColour(project.current().colour);
    // A slide shown again keeps the frames it was given; a slide shown for
    // the first time starts at the usual 10 frames, 30 ms apart.
    if (framesGiven.test(project.currentSlide))
        showParameterRows();
    else
        refreshParameterPanel();
    slide.display_num->setText(QString::number(project.currentSlide));
    Q_EMIT slideShown(project.currentSlide);
}

// The rows of the slide's effect, with the slide's parameters; a choice of
// effect also starts the slide's frames anew at 10 frames, 30 ms apart.
void AppletForm::refreshParameterPanel()
{
    showParameterRows();
    if (EffectCatalogue::effect(toInteger(project.current().effect)).paramCount < 5) {
        project.current().frameCount = QStringLiteral("10");
        project.current().frameRate = QStringLiteral("30");
        slide.S_numFrames->setText(QStringLiteral("10"));
        slide.S_frameRate->setText(QStringLiteral("30"));
    }
    framesGiven.set(project.currentSlide);
}

void AppletForm::showParameterRows()
{
    project.current().effect = QString::number(slide.S_effectType->currentIndex());
    const EffectInfo& effect = EffectCatalogue::effect(toInteger(project.current().effect));
    for (std::size_t k = 1; k <= 5; ++k) {
        const bool shown = effect.shown(int(k));
        QLineEdit* edit = slide.paramEdits[k];
        if (shown) {
            slide.paramLabels[k]->setText(effect.caption(int(k)));
            edit->setAccessibleName(effect.caption(int(k)));
        }
        slide.paramLabels[k]->setVisible(shown);
        edit->setVisible(shown);
        slide.paramSpinners[k]->setVisible(shown);
        if (shown)
            edit->setText(project.current().param(int(k)));
    }
}

void AppletForm::S_effectTypeChange(int index)
{
    project.current().effect = QString::number(index);
    refreshParameterPanel();
}

void AppletForm::A_numSlides_boxChange()
{
    const QString text = settings.A_numSlides_box->text();
    if (text == QLatin1String(" ") || text.isEmpty())
        return;
    // A correction has run this handler again for the corrected text, which
    // did the rest; a failure there ends this handler too.
    if (checkNumericField(3, NR::slideCount.minimum, NR::slideCount.maximum))
        return;
    const int count = toInteger(settings.A_numSlides_box->text());
    if (count < project.currentSlide)
        project.currentSlide = 1;
    showSlide(0, false);
    Q_EMIT slideCountShown();
}

void AppletForm::ImageClick(int colourNumber)
{
    project.current().colour = QString::number(colourNumber);
    showColour(project.current().colour);
    Q_EMIT slideChanged(project.currentSlide);
}

// The label names the colour and its swatch is checked; a text that names no
// colour of the palette leaves the label as it was, with no swatch checked.
void AppletForm::showColour(const QString& colour)
{
    const std::optional<QString> name = BackgroundPalette::nameOf(colour);
    if (!name) {
        for (ColourSwatch* swatch : slide.swatches)
            if (swatch)
                swatch->showChosen(false);
        return;
    }
    slide.color_label->setText(*name);
    slide.swatches[std::size_t(colour.toInt())]->showChosen(true);
}

void AppletForm::S_bkImageKeyUp()
{
    project.current().backgroundImage = slide.S_bkImage->text();
    Q_EMIT slideChanged(project.currentSlide);
}

// ---- applet-wide choices ----

void AppletForm::A_alignment_boxChange(int index)
{
    if (index >= 0 && index < int(alignmentWords.size()))
        project.settings.alignment = alignmentWords[std::size_t(index)].toString();
}

void AppletForm::No_Text_CheckClick()
{
    if (settings.No_Text_Check->isChecked())
        project.settings.message.clear();
}

void AppletForm::resetAll()
{
    resetProject(project);
    framesGiven.reset();
    const AppletSettings& s = project.settings;
    settings.A_alignment_box->setCurrentIndex(-1);
    for (int index = 1; index <= 4; ++index)
        field(index).edit->setText(s.*field(index).setting);
    settings.html_title->setText(QStringLiteral("Quarnel"));
    settings.A_linkTo->setText(s.link);
    settings.scroll_speedBox->setText(QStringLiteral("0"));
    settings.A_text->setText(QString());
    settings.No_Text_Check->setChecked(true);
    showColour(QStringLiteral("1"));
    if (toInteger(settings.A_numSlides_box->text()) < project.currentSlide)
        project.currentSlide = 1;
    showSlide(0, false);
    Q_EMIT slideCountShown();
}

// ---- numeric checks ----

bool AppletForm::checkNumericField(int index, int minimum, int maximum)
{
    QLineEdit* edit = editFields[std::size_t(index)];
    const std::optional<QString> corrected = correctedFieldText(edit->text(), minimum, maximum);
    if (!corrected)
        return false;
    dialogs.message(rangeMessage(minimum, maximum));
    edit->setText(*corrected);
    return true;
}

// A_width_boxChange, S_param1Change, S_frameRateChange and the other checked
// fields: the check, and for the frames the slide's value at once.
void AppletForm::numericFieldChange(const BoundField& bound)
{
    checkNumericField(bound.editFieldsIndex, bound.range->minimum, bound.range->maximum);
    if (bound.storedOnChange)
        project.current().*bound.slideValue = bound.edit->text();
}

void AppletForm::scroll_speedBoxChange()
{
    const QString text = settings.scroll_speedBox->text();
    if (text == QLatin1String(" ") || text.isEmpty() || text == QLatin1String("-"))
        return;
    const NumericRange range = NR::textSpeed;
    const QString message = rangeMessage(range.minimum, range.maximum);
    const std::optional<std::int32_t> value = parseInteger(text);
    if (!value) {
        dialogs.message(message);
        settings.scroll_speedBox->setText(QStringLiteral("0"));
        project.settings.textSpeed = QStringLiteral("0");
        return;
    }
    project.settings.textSpeed = text;
    if (*value < range.minimum) {
        dialogs.message(message);
        settings.scroll_speedBox->setText(QString::number(range.minimum));
    } else if (*value > range.maximum) {
        dialogs.message(message);
        settings.scroll_speedBox->setText(QString::number(range.maximum));
    }
}
