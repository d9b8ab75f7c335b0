// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/SettingsPage.h"
#include "ui/SlidePage.h"

#include "page/PageGenerator.h"
#include "project/AppletProject.h"
#include "project/NumericRanges.h"

#include <QObject>

#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QUndoStack;
class SlideStripModel;
class ThumbnailCache;
class UserDialogs;
struct SlideRearrangement;

// What a slide operation did to the slide table, so that it can be done
// again or undone, whatever was edited in the slides meanwhile.
struct SlideTableChange
{
    std::shared_ptr<const SlideRearrangement> arrangement;
    QList<std::pair<int, QString>> images; // the images dropped, by slide
    int countBefore = 1;
    int currentBefore = 1;
    // Filled when the change is done: what it took away or wrote over.
    std::map<int, SlideRecord> removed;
    std::map<int, bool> removedFramesGiven;
    std::map<int, QString> imagesBefore;
};

// The one binding between the project and the controls of the Settings and
// Slide tabs: it shows the project in the controls, stores the controls
// into the project, walks the slides and checks the numeric fields.
//
// Setting a control's text from code to a different text runs that
// control's change handler at once, nested in the code that set it, as a
// user's change does; setting the same text does nothing. The handlers below
// rely on this: a load runs the checks, and a correction runs its handler again.
class AppletForm : public QObject
{
    Q_OBJECT

public:
    AppletForm(AppletProject& project, const SettingsControls& settings, const SlideControls& slide,
               ThumbnailCache& thumbnails, UserDialogs& dialogs, QObject* parent = nullptr);
    ~AppletForm() override;

    // The start-up values: the slides' defaults and slide 1 with effect 0.
    void FormCreate();

    // Shows values, a page's, in every control and shows the project's
    // current slide; the project already holds the values.
    void load(const AppletProject& values);
    // Copies the controls that are stored only now into target.
    void store(AppletProject& target) const;
    void storeCurrentSlide() { store(project); }
    // Whether the controls hold other values than right after start.
    bool valuesEntered() const;

    void showSlide(int step, bool storeFirst);
    void refreshParameterPanel();
    // True when the field was corrected, after the range message.
    bool checkNumericField(int index, int minimum, int maximum);

    // Reset All's new values, once the user has said yes.
    void resetAll();
    // The start-up step: the link edit takes input, empty.
    void enableLink();
    // The current slide's image, as Browse names it.
    void setCurrentImage(const QString& name);

    // What the page carries beside the project: the alignment paragraph and
    // the browser player, as the controls choose them.
    PageOptions pageOptions() const;
    // Shows whether an opened page carries the browser player.
    void showWebPlayer(bool carried);

    // Shows slide number, storing the current one first, as Next does.
    void showSlideNumber(int number);

    // The slide operations; each is one step of the undo stack.
    QUndoStack* undoStack() const { return m_undo; }
    void insertSlide();
    void duplicateSlide();
    void deleteSlide();
    void moveEarlier();
    void moveLater();
    void moveSlide(int from, int to);
    // Image files dropped in: the first onto the current slide when it has no
    // image, the others as new slides after it; each copied as Browse does.
    void dropImages(const QStringList& files, const QStringList& refused);

    // Carry a slide table change out, or take it back.
    void doChange(SlideTableChange& change);
    void undoChange(const SlideTableChange& change);

Q_SIGNALS:
    // The slide numbered number is in the editor now.
    void slideShown(int number);
    // A slide's image or colour changed.
    void slideChanged(int number);
    // The count of slides in use may have changed.
    void slideCountShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A text control bound to a text of the project, with the check its
    // changes go through, if any.
    struct BoundField
    {
        QLineEdit* edit;
        QString AppletSettings::*setting = nullptr;
        QString SlideRecord::*slideValue = nullptr;
        int editFieldsIndex = 0; // 1 to 11 for the checked numeric fields
        std::optional<NumericRange> range = std::nullopt;
        bool storedOnChange = false; // else by storeCurrentSlide
    };

    void fillControlTables();
    void connectHandlers();
    const BoundField& field(int index) const;
    void showParameterRows();
    int slidesInUse() const;
    void change(const QString& name, std::optional<SlideRearrangement> arrangement,
                const QList<std::pair<int, QString>>& images = {});
    void showSlideTable(int count, int current);
    using SlideOperation = std::optional<SlideRearrangement> (*)(int slideCount, int current);
    void changeCurrent(const QString& name, SlideOperation operation, const QString& refusal);
    void showPicture(int number);
    void showColour(const QString& colour);

    // Change handlers
    void numericFieldChange(const BoundField& bound);
    void A_numSlides_boxChange();
    void A_alignment_boxChange(int index);
    void No_Text_CheckClick();
    void scroll_speedBoxChange();
    void S_effectTypeChange(int index);
    void S_bkImageKeyUp();
    void ImageClick(int colourNumber);

    AppletProject& project;
    const SettingsControls& settings;
    const SlideControls& slide;
    UserDialogs& dialogs;
    SlideStripModel* m_strip;
    QUndoStack* m_undo;
    std::vector<BoundField> fields;

    // Control tables, numbered from 1.
    std::array<QLineEdit*, 12> editFields{};

    // The slides whose frame count and rate were given, by start-up, the
    // first showing, the user or an opened page: showing them keeps both.
    std::bitset<SlideTable::Size + 1> framesGiven;

    // What the controls hold right after start.
    AppletSettings startSettings;
    SlideTable startSlides;
};
