// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppletForm.h"

#include "project/ColourTables.h"
#include "project/EffectCatalogue.h"
#include "project/IntegerConversion.h"
#include "project/NumericCheck.h"
#include "project/SlideOperations.h"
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

namespace NR = NumericRanges;

AppletForm::AppletForm(AppletDocument& document, EditingState& editing,
                       const SettingsControls& settings, const SlideControls& slide,
                       ThumbnailCache& thumbnails, UserDialogs& dialogs, QObject* parent)
    : QObject(parent), document(document), editing(editing), settings(settings), slide(slide),
      dialogs(dialogs), m_strip(new SlideStripModel(document, editing.folders, thumbnails, this))
{
    bindControls();
    for (const Binding& bound : bindings)
        if (bound.editFieldsIndex > 0)
            editFields[std::size_t(bound.editFieldsIndex)] = static_cast<QLineEdit*>(bound.control);
    slide.strip->setModel(m_strip);
    connectChecks();
    connectHandlers();
    connectEdits();
    settings.messageEdit->setText(startMessageDraft.toString());
    load(startDocument(), Origin::Start);
    startValues = document;
    store(startValues);
}

AppletForm::~AppletForm() = default;

// ---- the table of bound controls ----

// Every control and the value it shows, in the order the store takes them.
void AppletForm::bindControls()
{
    using S = AppletSettings;
    using R = SlideRecord;
    const SettingsControls& c = settings;
    // Loads and stores walk the rows in this order. Field numbers 1 to 4 are given here, 5 to 8
    // come from parameter(), and 9 to 11 are given here again; each number must be used once, as
    // it is the place in editFields.
    bindings = {
        checked(text(c.widthEdit, &S::width), 1, NR::width),
        checked(text(c.heightEdit, &S::height), 2, NR::height),
        checked(text(c.slideCountEdit, &S::slideCount), 3, NR::slideCount),
        checked(text(c.slideRateEdit, &S::slideRate), 4, NR::slideRate),
        text(c.linkEdit, &S::link),
        text(c.titleEdit, &S::pageTitle),
        // An empty message leaves the field holding the text typed for later.
        textShownOnly({c.messageEdit, Scope::Applet, Stored::AtStore,
                       [this](const AppletDocument& values, const SlideRecord&, Origin) {
                           if (!values.settings.message.isEmpty())
                               settings.messageEdit->setText(values.settings.message);
                       },
                       [this](AppletDocument& target, SlideRecord&) {
                           target.settings.message = settings.messageEdit->text();
                       }}),
        // Also stored by its own check at every change it accepts.
        textShownOnly(text(c.textSpeedEdit, &S::textSpeed)),
        {slide.effectList, Scope::Slide, Stored::AtStore,
         [this](const AppletDocument&, const SlideRecord& shown, Origin) {
             // A text that does not parse counts as effect 0. A number beyond the list makes the
             // combo box report index -1, which the check below turns into the first entry.
             const int effect = parseInteger(shown.effect).value_or(0);
             slide.effectList->setCurrentIndex(effect);
             if (slide.effectList->currentIndex() < 0)
                 slide.effectList->setCurrentIndex(0);
         },
         [this](AppletDocument&, SlideRecord& target) {
             target.effect = QString::number(slide.effectList->currentIndex());
         }},
        parameter(1),
        parameter(2),
        parameter(3),
        parameter(4),
        checked(parameter(5), 9, NR::fifthParameter),
        checked(slideText(slide.frameRateEdit, &R::frameRate, Stored::OnChange), 10, NR::frameRate),
        checked(slideText(slide.frameCountEdit, &R::frameCount, Stored::OnChange), 11,
                NR::frameCount),
        // Stored key by key as typed, and by Browse.
        slideText(slide.imageEdit, &R::backgroundImage, Stored::OnChange),
        // The label names the colour of the swatch checked.
        {slide.colourLabel, Scope::Slide, Stored::OnChange,
         [this](const AppletDocument&, const SlideRecord& shown, Origin) {
             showColour(shown.colour);
         },
         [this](AppletDocument&, SlideRecord& target) {
             // The stored text is the number of the checked swatch, so the third one stores "3".
             // With no swatch checked the slide keeps the colour it had.
             for (int number = 1; number <= BackgroundPalette::Count; ++number)
                 if (slide.swatches[std::size_t(number)]->isChecked())
                     target.colour = QString::number(number);
         }},
        {c.alignmentList, Scope::Applet, Stored::OnChange,
         [this](const AppletDocument& values, const SlideRecord&, Origin) {
             settings.alignmentList->setCurrentIndex(alignmentIndex(values.settings.alignment));
         },
         [this](AppletDocument& target, SlideRecord&) {
             const int index = settings.alignmentList->currentIndex();
             // Index -1 means that no alignment is chosen; the document then keeps the word it
             // had.
             if (index >= 0 && index < int(alignmentWords.size()))
                 target.settings.alignment = alignmentWords[std::size_t(index)].toString();
         }},
        // Checked, it empties the message; unchecked, the next store takes the field's.
        {c.noTextCheck, Scope::Applet, Stored::OnChange,
         [this](const AppletDocument& values, const SlideRecord&, Origin) {
             // A change of state here fires toggled, which runs the store function below. That
             // loses nothing, since the box is only checked by a load when the message is already
             // empty.
             settings.noTextCheck->setChecked(values.settings.message.isEmpty());
         },
         [this](AppletDocument& target, SlideRecord&) {
             if (settings.noTextCheck->isChecked())
                 target.settings.message.clear();
         }},
        {c.webPlayerCheck, Scope::Applet, Stored::OnChange,
         [this](const AppletDocument& values, const SlideRecord&, Origin) {
             settings.webPlayerCheck->setChecked(values.webPlayer);
         },
         [this](AppletDocument& target, SlideRecord&) {
             target.webPlayer = settings.webPlayerCheck->isChecked();
         }},
        // Shown in the font window when a page brings one; stored by
        // setScrollingTextFont when the window reports a choice.
        {this, Scope::Applet, Stored::OnChange,
         [this](const AppletDocument& values, const SlideRecord&, Origin origin) {
             const AppletSettings& s = values.settings;
             // The form stands in as the control because the font has no edit in these tabs.
             // Having no store function, the row must stay OnChange, which keeps it out of
             // store(), and must not be passed to storeBound, as calling an empty std::function
             // throws.
             if (origin == Origin::Page)
                 Q_EMIT fontShown(s.fontSize, s.fontColour, s.fontStyle);
         },
         nullptr},
    };
}

AppletForm::Binding AppletForm::text(QLineEdit* edit, QString AppletSettings::*setting,
                                     Stored stored)
{
    // The functions capture the edit and the member pointer by value, because they are called long
    // after this method has returned.
    return {edit, Scope::Applet, stored,
            [edit, setting](const AppletDocument& values, const SlideRecord&, Origin) {
                edit->setText(values.settings.*setting);
            },
            [edit, setting](AppletDocument& target, SlideRecord&) {
                target.settings.*setting = edit->text();
            }};
}

AppletForm::Binding AppletForm::slideText(QLineEdit* edit, QString SlideRecord::*value,
                                          Stored stored)
{
    // Both functions work on the slide record they are handed, so the same row serves the live
    // document and a copy.
    return {edit, Scope::Slide, stored,
            [edit, value](const AppletDocument&, const SlideRecord& shown, Origin) {
                edit->setText(shown.*value);
            },
            [edit, value](AppletDocument&, SlideRecord& target) { target.*value = edit->text(); }};
}

// Stored from its edit whether the row is shown or not.
AppletForm::Binding AppletForm::parameter(int k)
{
    QLineEdit* edit = slide.paramEdits[std::size_t(k)];
    Binding bound{
        edit, Scope::Parameter, Stored::AtStore,
        [edit, k](const AppletDocument&, const SlideRecord& shown, Origin) {
            edit->setText(shown.param(k));
        },
        [edit, k](AppletDocument&, SlideRecord& target) { target.param(k) = edit->text(); }};
    // The numbers follow the four of the applet's fields: parameter 1 gets 5 and parameter 4 gets
    // 8. Parameter 5 gets 9, and bindControls then replaces its range with its own.
    return checked(bound, 4 + k, NR::effectParameter);
}

// While "No text" is checked, the store leaves the value alone.
AppletForm::Binding AppletForm::textShownOnly(Binding binding) const
{
    // The capture takes a copy of the row's own store function before the assignment replaces it;
    // reading binding.store inside the new function would not reach the original.
    binding.store = [this, store = binding.store](AppletDocument& target, SlideRecord& slide) {
        if (!settings.noTextCheck->isChecked())
            store(target, slide);
    };
    return binding;
}

AppletForm::Binding AppletForm::checked(Binding binding, int editFieldsIndex, NumericRange range)
{
    // Having a range is what makes connectChecks connect the row to its check.
    binding.editFieldsIndex = editFieldsIndex;
    binding.range = range;
    return binding;
}

// Every change of a checked field runs its check; a field stored on change
// stores the checked text.
void AppletForm::connectChecks()
{
    for (const Binding& bound : bindings) {
        // The slide count has its own handler, slideCountChange, which runs the same check and
        // then also shows the slide again.
        if (!bound.range || bound.control == settings.slideCountEdit)
            continue;
        // The handler refers to the row inside the vector, so the table must not grow, shrink or
        // be filled again once this has run.
        connectGuarded(static_cast<QLineEdit*>(bound.control), &QLineEdit::textChanged, this,
                       dialogs, [this, &bound] { numericFieldChange(bound); });
    }
}

void AppletForm::storeBound(QObject* control)
{
    // Writes to the live document and its current slide, whatever the row's Stored value says;
    // this lets storeEffect write an AtStore row early. A control without a row changes nothing.
    for (const Binding& bound : bindings)
        if (bound.control == control)
            bound.store(document, current());
}

void AppletForm::connectHandlers()
{
    const auto storesOnChange = [this](QObject* control) {
        return [this, control] { storeBound(control); };
    };
    connectGuarded(settings.slideCountEdit, &QLineEdit::textChanged, this, dialogs,
                   &AppletForm::slideCountChange);
    connectGuarded(settings.textSpeedEdit, &QLineEdit::textChanged, this, dialogs,
                   &AppletForm::textSpeedChange);
    connectGuarded(settings.alignmentList, &QComboBox::activated, this, dialogs,
                   storesOnChange(settings.alignmentList));
    connectGuarded(settings.noTextCheck, &QCheckBox::toggled, this, dialogs,
                   storesOnChange(settings.noTextCheck));
    connectGuarded(settings.webPlayerCheck, &QCheckBox::toggled, this, dialogs,
                   storesOnChange(settings.webPlayerCheck));
    connect(settings.webPlayerCheck, &QCheckBox::clicked, this, &AppletForm::webPlayerChosen);
    connectGuarded(slide.effectList, &QComboBox::activated, this, dialogs,
                   &AppletForm::effectChosen);
    for (int number = 1; number <= BackgroundPalette::Count; ++number)
        connectGuarded(slide.swatches[std::size_t(number)], &ColourSwatch::chosen, this, dialogs,
                       &AppletForm::colourChosen);
    slide.imageEdit->installEventFilter(this);
    connectGuarded(slide.strip, &SlideStrip::slideClicked, this, dialogs,
                   &AppletForm::showSlideNumber);
    // What the pictures show follows every change of a slide and of the count.
    connect(this, &AppletForm::slideShown, this, &AppletForm::showPicture);
    connect(this, &AppletForm::slideChanged, this, [this](int number) {
        m_strip->slideChanged(number);
        showPicture(number);
    });
    connect(this, &AppletForm::slideCountShown, this, [this] {
        if (const auto count = parseInteger(settings.slideCountEdit->text()))
            m_strip->showCount(*count);
    });
}

// After the control's own handlers, which store and check its value.
void AppletForm::connectEdits()
{
    for (const Binding& bound : bindings) {
        if (auto* edit = qobject_cast<QLineEdit*>(bound.control))
            connect(edit, &QLineEdit::textChanged, this, &AppletForm::valuesEdited);
        else if (auto* list = qobject_cast<QComboBox*>(bound.control))
            connect(list, &QComboBox::activated, this, &AppletForm::valuesEdited);
        else if (auto* check = qobject_cast<QCheckBox*>(bound.control))
            connect(check, &QCheckBox::toggled, this, &AppletForm::valuesEdited);
    }
    connect(this, &AppletForm::slideShown, this, &AppletForm::valuesEdited);
    connect(this, &AppletForm::slideChanged, this, &AppletForm::valuesEdited);
    connect(this, &AppletForm::slideCountShown, this, &AppletForm::valuesEdited);
}

void AppletForm::showPicture(int number)
{
    // The preview shows the current slide only, so a change to another slide must not replace its
    // picture.
    if (number != editing.currentSlide)
        return;
    const SlideRecord& shown = document.slides[number];
    slide.preview->showSlide(
        number, shown.backgroundImage,
        slideImagePath(editing.folders.workingDirectory, shown.backgroundImage), shown.colour);
    slide.strip->setCurrentSlide(number);
}

bool AppletForm::eventFilter(QObject* watched, QEvent* event)
{
    // By the key's release the edit has already taken the character from the key press, so the
    // stored text includes it. Qt calls this filter directly and not through connectGuarded, hence
    // the reporting of failures here. The event still goes on to the edit.
    if (watched == slide.imageEdit && event->type() == QEvent::KeyRelease)
        reportFailures(dialogs, [this] { imageTyped(); });
    return QObject::eventFilter(watched, event);
}

// ---- the document in the controls and back ----

void AppletForm::load(AppletDocument values, Origin origin)
{
    document = std::move(values);
    // The document and the slide number must both be in place before any control is set, because a
    // changed count field runs slideCountChange, which shows the current slide from them.
    editing.currentSlide = 1;
    loadApplet(origin);
    // The parameter fields of rows the effect hides are stored as they
    // stand: they take the slide's values here, and keep them when another
    // slide is shown.
    for (const Binding& bound : bindings)
        if (bound.scope == Scope::Parameter)
            bound.load(document, current(), origin);
    // The controls may still hold values of the former document, so storing first would write them
    // over the new one.
    showSlide(0, false);
    Q_EMIT slideCountShown();
}

void AppletForm::loadApplet(Origin origin)
{
    // The origin is passed to each row, but only the font row looks at it.
    for (const Binding& bound : bindings)
        if (bound.scope == Scope::Applet)
            bound.load(document, current(), origin);
}

void AppletForm::loadSlide(const SlideRecord& shown)
{
    // Parameter rows are left out here; showParameterRows loads the ones the effect shows.
    for (const Binding& bound : bindings)
        if (bound.scope == Scope::Slide)
            bound.load(document, shown, Origin::Start);
}

void AppletForm::store(AppletDocument& target) const
{
    // The slide is taken from target, so a copy can be filled without touching the live document.
    // OnChange rows are skipped as their values are already in the document, which is why a target
    // should start as a copy of it.
    SlideRecord& slideTarget = target.slides[editing.currentSlide];
    for (const Binding& bound : bindings)
        if (bound.stored == Stored::AtStore)
            bound.store(target, slideTarget);
}

bool AppletForm::valuesEntered() const
{
    // The controls are stored into a copy, so asking the question changes nothing in the document.
    AppletDocument now = document;
    store(now);
    return now.settings != startValues.settings || now.slides != startValues.slides;
}

PageOptions AppletForm::pageOptions() const
{
    PageOptions options;
    // This tells an unchosen alignment, index -1, from the word the document still keeps in that
    // case.
    options.alignmentSelected = settings.alignmentList->currentIndex() >= 0;
    return options;
}

void AppletForm::enableLink()
{
    settings.linkEdit->setEnabled(true);
    settings.linkEdit->setText(QString());
}

void AppletForm::setCurrentImage(const QString& name)
{
    slide.imageEdit->setText(name);
    // Setting the text from code releases no key, so the event filter does not see it and the
    // change is stored and announced here.
    imageTyped();
}

void AppletForm::setScrollingTextFont(const QString& size, const QString& colour,
                                      const QString& style)
{
    document.settings.fontSize = size;
    document.settings.fontColour = colour;
    document.settings.fontStyle = style;
    Q_EMIT valuesEdited();
}

void AppletForm::showWebPlayer(bool chosen)
{
    settings.webPlayerCheck->setChecked(chosen);
    document.webPlayer = chosen;
}

// ---- slides ----

void AppletForm::showSlideNumber(int number)
{
    // Turns a number into a step: from slide 3, number 5 gives 2. The current slide's own number
    // gives 0, which stores it and shows it again.
    showSlide(number - editing.currentSlide, true);
}

// The count field and the editor show the table as it is now.
void AppletForm::showSlideTable(int count, int current)
{
    // The count and the slide number are written before the field, since the field's handler runs
    // nested in setText and showSlide compares with the document's count.
    document.settings.slideCount = QString::number(count);
    editing.currentSlide = std::uint8_t(current);
    // A count field that changes shows the current slide through its handler.
    settings.slideCountEdit->setText(document.settings.slideCount);
    // Needed when the field already held this count, as no handler runs then. Nothing is stored
    // first, because the controls may still show a slide from before the table changed.
    showSlide(0, false);
    Q_EMIT slideCountShown();
}

void AppletForm::showSlide(int step, bool storeFirst)
{
    // The store also brings a newly typed count into the document, ahead of the range check below.
    // With 5 stored, 8 typed and slide 5 shown, a step of 1 is allowed only because 8 has been
    // stored by then.
    if (storeFirst)
        storeCurrentSlide();
    // A step that leaves the range ends here with the current slide unchanged, though a requested
    // store has been done: step -1 from slide 1 gives 0 and returns.
    const int target = editing.currentSlide + step;
    if (target < 1)
        return;
    if (target > toInteger(document.settings.slideCount))
        return;
    // The number must change before the load: setting the frame fields runs their checks, which
    // store into the current slide at once and would otherwise write to the slide being left.
    editing.currentSlide = std::uint8_t(target);
    loadSlide(current());
    // A slide shown again keeps the frames it was given; a slide shown for
    // the first time starts at the usual 10 frames, 30 ms apart.
    if (current().framesGiven)
        showParameterRows();
    else
        refreshParameterPanel();
    slide.slideNumber->setText(QString::number(editing.currentSlide));
    Q_EMIT slideShown(editing.currentSlide);
}

// The rows of the slide's effect, with the slide's parameters; a choice of
// effect also starts the slide's frames anew at 10 frames, 30 ms apart.
void AppletForm::refreshParameterPanel()
{
    showParameterRows();
    // An effect with five or more parameters keeps the slide's frames. For the others the record
    // is written as well as the fields, because a field that already holds the text runs no
    // handler.
    if (EffectCatalogue::effect(toInteger(current().effect)).paramCount < 5) {
        current().frameCount = QStringLiteral("10");
        current().frameRate = QStringLiteral("30");
        slide.frameCountEdit->setText(QStringLiteral("10"));
        slide.frameRateEdit->setText(QStringLiteral("30"));
    }
    // From now on showSlide takes the branch that leaves the frames alone.
    current().framesGiven = true;
}

void AppletForm::showParameterRows()
{
    // The record must hold the list's choice before the catalogue is asked which rows that effect
    // has.
    storeEffect();
    const EffectInfo& effect = EffectCatalogue::effect(toInteger(current().effect));
    for (int k = 1; k <= SlideRecord::ParameterCount; ++k) {
        const bool shown = effect.shown(k);
        QLineEdit* edit = slide.paramEdits[std::size_t(k)];
        QLabel* label = slide.paramLabels[std::size_t(k)];
        if (shown) {
            label->setText(effect.caption(k));
            edit->setAccessibleName(effect.caption(k));
        }
        label->setVisible(shown);
        edit->setVisible(shown);
        slide.paramSpinners[std::size_t(k)]->setVisible(shown);
        if (!shown)
            continue;
        // Loads this one parameter from the slide. A text outside its range is corrected here,
        // with the message, as if it had been typed.
        for (const Binding& bound : bindings)
            if (bound.control == edit)
                bound.load(document, current(), Origin::Start);
    }
}

// The slide's effect is the effect list's choice.
void AppletForm::storeEffect()
{
    storeBound(slide.effectList);
}

void AppletForm::effectChosen(int)
{
    // The list shows the new effect already; the document holds the one before.
    AppletDocument before = document;
    store(before);
    before.slides[editing.currentSlide].effect = current().effect;
    m_recordStep(QStringLiteral("Choose Effect"), before, [this] { refreshParameterPanel(); });
}

void AppletForm::slideCountChange()
{
    const QString text = settings.slideCountEdit->text();
    // An emptied field is a step in typing a new count, so it brings no message and leaves the
    // slide and the strip as they are.
    if (text == QLatin1String(" ") || text.isEmpty())
        return;
    // A correction has run this handler again for the corrected text, which
    // did the rest; a failure there ends this handler too.
    if (checkNumericField(3, NR::slideCount.minimum, NR::slideCount.maximum))
        return;
    const int count = toInteger(settings.slideCountEdit->text());
    // When the slide shown falls outside the new count, the editor returns to the first: on slide
    // 7, a count of 5 shows slide 1.
    if (count < editing.currentSlide)
        editing.currentSlide = 1;
    showSlide(0, false);
    Q_EMIT slideCountShown();
}

void AppletForm::colourChosen()
{
    // The colour is stored on its change only: the document holds the one before.
    AppletDocument before = document;
    store(before);
    m_recordStep(QStringLiteral("Choose Colour"), before, [this] {
        storeBound(slide.colourLabel);
        showColour(current().colour);
        Q_EMIT slideChanged(editing.currentSlide);
    });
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
    slide.colourLabel->setText(*name);
    // Relies on nameOf naming only texts that toInt reads as the number of an existing swatch.
    slide.swatches[std::size_t(colour.toInt())]->showChosen(true);
}

void AppletForm::imageTyped()
{
    // The record is stored before the signal, because showPicture reads the image name from it.
    storeBound(slide.imageEdit);
    Q_EMIT slideChanged(editing.currentSlide);
}

// ---- applet-wide choices ----

void AppletForm::resetAll()
{
    AppletDocument reset = document;
    resetDocument(reset);
    // Loading an empty message would leave the old text in the field, so it is cleared by hand.
    settings.messageEdit->setText(QString());
    load(std::move(reset), Origin::Reset);
}

void AppletForm::restore(const AppletDocument& values, int current)
{
    load(values, Origin::Reset);
    showSlide(current - editing.currentSlide, false);
}

// ---- numeric checks ----

bool AppletForm::checkNumericField(int index, int minimum, int maximum)
{
    // The index must be one of the 1 to 11 given out in bindControls.
    QLineEdit* edit = editFields[std::size_t(index)];
    const std::optional<QString> corrected = correctedFieldText(edit->text(), minimum, maximum);
    if (!corrected)
        return false;
    dialogs.message(rangeMessage(minimum, maximum));
    // This runs the field's handler again, nested, before true is returned; the corrected text
    // must therefore pass the check, or the message would come again.
    edit->setText(*corrected);
    return true;
}

// The width, the parameters, the frames and the other checked fields: the
// check, and for the frames the slide's value at once.
void AppletForm::numericFieldChange(const Binding& bound)
{
    checkNumericField(bound.editFieldsIndex, bound.range->minimum, bound.range->maximum);
    // The store function reads the edit again, so after a correction it stores the corrected text
    // and not the one that was refused.
    if (bound.stored == Stored::OnChange)
        bound.store(document, current());
}

void AppletForm::textSpeedChange()
{
    const QString text = settings.textSpeedEdit->text();
    // A lone minus sign may be the start of a negative number, so it is let through without a
    // message and without being stored.
    if (text == QLatin1String(" ") || text.isEmpty() || text == QLatin1String("-"))
        return;
    const NumericRange range = NR::textSpeed;
    const QString message = rangeMessage(range.minimum, range.maximum);
    const std::optional<std::int32_t> value = parseInteger(text);
    if (!value) {
        dialogs.message(message);
        settings.textSpeedEdit->setText(QStringLiteral("0"));
        document.settings.textSpeed = QStringLiteral("0");
        return;
    }
    // A text outside the range is stored only briefly: setting the limit below runs this handler
    // again, and that run stores the limit. Unlike the store, this writes even while "No text" is
    // checked.
    document.settings.textSpeed = text;
    if (*value < range.minimum) {
        dialogs.message(message);
        settings.textSpeedEdit->setText(QString::number(range.minimum));
    } else if (*value > range.maximum) {
        dialogs.message(message);
        settings.textSpeedEdit->setText(QString::number(range.maximum));
    }
}
