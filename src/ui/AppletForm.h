// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/SettingsPage.h"
#include "ui/SlidePage.h"

#include "page/PageGenerator.h"
#include "project/AppletDocument.h"
#include "project/EditingState.h"
#include "project/NumericRanges.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class SlideStripModel;
class ThumbnailCache;
class UserDialogs;

// The one binding between the document and the controls of the Settings and
// Slide tabs: it shows the document in the controls, stores the controls
// into the document, walks the slides and checks the numeric fields.
//
// Setting a control's text from code to a different text runs that
// control's change handler at once, nested in the code that set it, as a
// user's change does; setting the same text does nothing. The handlers below
// rely on this: a load runs the checks, and a correction runs its handler again.
class AppletForm : public QObject
{
    Q_OBJECT

public:
    AppletForm(AppletDocument& document, EditingState& editing, const SettingsControls& settings,
               const SlideControls& slide, ThumbnailCache& thumbnails, UserDialogs& dialogs,
               QObject* parent = nullptr);
    ~AppletForm() override;

    // Where the values that load shows come from.
    enum class Origin
    {
        Start,
        Page,
        Reset
    };
    // The document takes values, and every control shows them, with slide 1
    // current; a page also shows its font in the font window.
    void load(AppletDocument values, Origin origin);
    // Copies the controls that are stored at the store moment into target.
    void store(AppletDocument& target) const;
    void storeCurrentSlide() { store(document); }
    // Whether the controls hold other values than right after start.
    bool valuesEntered() const;

    void showSlide(int step, bool storeFirst);
    void refreshParameterPanel();
    // True when the field was corrected, after the range message.
    bool checkNumericField(int index, int minimum, int maximum);

    // Reset All's new values, once the user has said yes.
    void resetAll();
    // The document takes values, and the controls show them with slide
    // current, as an undo step leaves them.
    void restore(const AppletDocument& values, int current);

    // Makes a choice of the user one undo step: the step's name, the
    // document with the controls stored as it was before the choice, and
    // the change, which the recorder carries out.
    using StepRecorder = std::function<void(const QString& name, const AppletDocument& before,
                                            const std::function<void()>& change)>;
    void recordStepsWith(StepRecorder recorder) { m_recordStep = std::move(recorder); }
    // The start-up step: the link edit takes input, empty.
    void enableLink();
    // The current slide's image, as Browse names it.
    void setCurrentImage(const QString& name);
    // The scrolling text's font, as the font window reports it.
    void setScrollingTextFont(const QString& size, const QString& colour, const QString& style);
    // The browser player's check box shows chosen, and the document takes it.
    void showWebPlayer(bool chosen);

    // What the page carries beside the document: the alignment paragraph,
    // as the alignment list chooses it.
    PageOptions pageOptions() const;

    // Shows slide number, storing the current one first, as Next does.
    void showSlideNumber(int number);
    // The count field and the editor show the slide table with count slides
    // in use, slide current shown.
    void showSlideTable(int count, int current);

    // The slides as the strip shows them, which asks for moves and drops.
    SlideStripModel* stripModel() const { return m_strip; }

Q_SIGNALS:
    // The slide numbered number is in the editor now.
    void slideShown(int number);
    // A slide's image or colour changed.
    void slideChanged(int number);
    // The count of slides in use may have changed.
    void slideCountShown();
    // The user checked or unchecked the browser player's box.
    void webPlayerChosen(bool chosen);
    // A control's value or the slide shown changed: the values as the
    // controls hold them, stored into a copy, are the project's now.
    void valuesEdited();
    // The font of an opened page, for the font window to show.
    void fontShown(const QString& size, const QString& colour, const QString& style);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // When a control's value reaches the document: when it changes, or at
    // the store that comes before every generation and every step to
    // another slide.
    enum class Stored
    {
        OnChange,
        AtStore
    };
    // What a control shows: a value of the whole applet, loaded with the
    // document; one of the current slide, loaded with the slide; or one of
    // the slide's parameters, loaded while its row is shown.
    enum class Scope
    {
        Applet,
        Slide,
        Parameter
    };
    // One bound control: where its value lies, when it is stored and how it
    // is shown. A text edit may have a range its changes are checked against.
    struct Binding
    {
        QObject* control;
        Scope scope;
        Stored stored;
        std::function<void(const AppletDocument&, const SlideRecord&, Origin)> load;
        std::function<void(AppletDocument&, SlideRecord&)> store;
        int editFieldsIndex = 0; // 1 to 11 for the checked numeric fields
        std::optional<NumericRange> range = std::nullopt;
    };

    void bindControls();
    Binding text(QLineEdit* edit, QString AppletSettings::*setting,
                 Stored stored = Stored::AtStore);
    Binding slideText(QLineEdit* edit, QString SlideRecord::*value, Stored stored);
    Binding parameter(int k);
    Binding textShownOnly(Binding binding) const;
    Binding checked(Binding binding, int editFieldsIndex, NumericRange range);
    void connectChecks();
    void connectHandlers();
    void connectEdits();

    void loadApplet(Origin origin);
    void loadSlide(const SlideRecord& shown);
    void showParameterRows();
    void storeEffect();
    // Stores the value of control's row now.
    void storeBound(QObject* control);
    void showPicture(int number);
    void showColour(const QString& colour);
    SlideRecord& current() { return document.slides[editing.currentSlide]; }

    // Change handlers
    void numericFieldChange(const Binding& bound);
    void slideCountChange();
    void textSpeedChange();
    void effectChosen(int index);
    void colourChosen();
    void imageTyped();

    AppletDocument& document;
    EditingState& editing;
    const SettingsControls& settings;
    const SlideControls& slide;
    UserDialogs& dialogs;
    SlideStripModel* m_strip;
    std::vector<Binding> bindings;

    // Control tables, numbered from 1.
    std::array<QLineEdit*, 12> editFields{};

    // What the controls hold right after start.
    AppletDocument startValues;
    StepRecorder m_recordStep = [](const QString&, const AppletDocument&,
                                   const std::function<void()>& change) { change(); };
};
