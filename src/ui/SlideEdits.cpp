// SPDX-License-Identifier: GPL-3.0-or-later
// The form's slide operations: each changes the slide table as one step of
// the undo stack, and takes back only what it did.
#include "ui/AppletForm.h"

#include "page/Deployment.h"
#include "project/IntegerConversion.h"
#include "project/SlideOperations.h"
#include "system/Paths.h"
#include "widgets/UserDialogs.h"

#include <QLineEdit>
#include <QUndoStack>

namespace {

// A slide operation as one step of the undo stack. It is done when pushed.
class SlideTableEdit : public QUndoCommand
{
public:
    SlideTableEdit(AppletForm& form, const QString& name, SlideTableChange change)
        : QUndoCommand(name), m_form(form), m_change(std::move(change))
    {
        // Working in the constructor means that push() receives a command already carried out. An
        // exception here leaves the stack as it was, since push() has not been entered yet.
        m_form.doChange(m_change);
    }
    void redo() override
    {
        // False only for the redo() that push() itself makes. Later calls follow an undo and must
        // carry the change out again.
        if (m_done)
            m_form.doChange(m_change);
        m_done = true;
    }
    void undo() override { m_form.undoChange(m_change); }

private:
    AppletForm& m_form;
    // Held by value and handed to doChange() by non-const reference, so whatever doChange()
    // records in it is there for undoChange().
    SlideTableChange m_change;
    bool m_done = false;
};

// Shared by insertSlide() and duplicateSlide() as the reason given when their operation returns
// nothing.
const QString fullMessage =
    QStringLiteral("A slide show holds %1 slides at most").arg(MaximumSlideCount);

} // namespace

void AppletForm::showSlideNumber(int number)
{
    // showSlide() takes a step and not a slide number: from slide 3, asking for slide 7 gives 4,
    // and asking for slide 1 gives -2.
    showSlide(number - editing.currentSlide, true);
}

int AppletForm::slidesInUse() const
{
    return toInteger(document.settings.slideCount);
}

// The form is stored first, so that the operation sees what the controls
// hold; a refusal says why.
void AppletForm::change(const QString& name,
                        const std::function<std::optional<SlideTableChange>()>& operation,
                        const QString& refusal)
{
    storeCurrentSlide();
    // The operation only plans: it returns the change to make, or nothing when it cannot be done.
    // The table is changed later, by the command's constructor.
    std::optional<SlideTableChange> change = operation();
    if (!change) {
        if (!refusal.isEmpty())
            dialogs.message(refusal);
        return;
    }
    // Noted while the old count and current slide still stand; the push below replaces both
    // through showSlideTable().
    change->countBefore = slidesInUse();
    change->currentBefore = editing.currentSlide;
    m_undo->push(new SlideTableEdit(*this, name, std::move(*change)));
}

void AppletForm::changeCurrent(const QString& name, SlideOperation operation,
                               const QString& refusal)
{
    change(
        name,
        [this, operation]() -> std::optional<SlideTableChange> {
            // The operation is a plain function of count and current slide, which lets insert,
            // duplicate and delete share this path. The change gets the arrangement alone;
            // change() fills in the state before it.
            const auto arrangement = operation(slidesInUse(), editing.currentSlide);
            if (!arrangement)
                return std::nullopt;
            return SlideTableChange{*arrangement};
        },
        refusal);
}

void AppletForm::insertSlide()
{
    // The :: is needed, as the bare name would find this method instead of the free function with
    // the matching signature.
    changeCurrent(QStringLiteral("Insert Slide"), ::insertSlide, fullMessage);
}

void AppletForm::duplicateSlide()
{
    changeCurrent(QStringLiteral("Duplicate Slide"), ::duplicateSlide, fullMessage);
}

void AppletForm::deleteSlide()
{
    changeCurrent(QStringLiteral("Delete Slide"), ::deleteSlide,
                  QStringLiteral("The only slide in use cannot be deleted"));
}

void AppletForm::moveEarlier()
{
    // No check for the first slide here: the step to the slide before it goes to ::moveSlide, and
    // an empty result ends the move without a message.
    moveSlide(editing.currentSlide, editing.currentSlide - 1);
}

void AppletForm::moveLater()
{
    moveSlide(editing.currentSlide, editing.currentSlide + 1);
}

void AppletForm::moveSlide(int from, int to)
{
    change(QStringLiteral("Move Slide"), [this, from, to]() -> std::optional<SlideTableChange> {
        const auto arrangement = ::moveSlide(slidesInUse(), from, to);
        if (!arrangement)
            return std::nullopt;
        return SlideTableChange{*arrangement};
    });
}

void AppletForm::dropImages(const QStringList& files, const QStringList& refused)
{
    if (!refused.isEmpty())
        dialogs.message(QStringLiteral("These files are not images and were not taken: %1")
                            .arg(refused.join(QStringLiteral(", "))));
    // With nothing but refused files there is no change to make, so the form is not stored and no
    // undo step appears.
    if (files.isEmpty())
        return;
    int leftOut = 0;
    // The lambda runs before change() returns, so capturing the local variables by reference
    // holds.
    change(QStringLiteral("Drop Images"), [this, &files, &leftOut] {
        QStringList names;
        for (const QString& file : files)
            names << bareFileName(file);
        // The plan comes before the copying, because only it knows how many files find a slide.
        const ImageDrop drop =
            planImageDrop(document.slides, slidesInUse(), editing.currentSlide, names);
        // Stops at the number of planned images, so files left out for want of room are not copied
        // into the project's folders.
        for (qsizetype i = 0; i < drop.images.size(); ++i)
            importImage(editing.folders, files.at(i));
        leftOut = drop.leftOut;
        return std::optional<SlideTableChange>(SlideTableChange{drop.arrangement, drop.images});
    });
    if (leftOut > 0)
        dialogs.message(
            QStringLiteral("%1 of the images were left out: a slide show holds %2 slides at most")
                .arg(leftOut)
                .arg(MaximumSlideCount));
}

void AppletForm::doChange(SlideTableChange& change)
{
    // What was typed since the last step still sits in the controls. It has to reach the table
    // before the slides change places, or it would be lost or stored with another slide.
    storeCurrentSlide();
    ::doChange(change, document.slides);
    showSlideTable(change.arrangement.slideCount, change.arrangement.currentSlide);
}

void AppletForm::undoChange(const SlideTableChange& change)
{
    storeCurrentSlide();
    ::undoChange(change, document.slides);
    // Uses the state that change() noted and not the arrangement, which describes the table after
    // the change.
    showSlideTable(change.countBefore, change.currentBefore);
}

// The count field and the editor show the table as it is now.
void AppletForm::showSlideTable(int count, int current)
{
    // The settings and the current slide are set before any control is touched, because setting
    // the count field runs its handler, which shows the current slide.
    document.settings.slideCount = QString::number(count);
    editing.currentSlide = std::uint8_t(current);
    // A count field that changes shows the current slide through its handler.
    settings.slideCountEdit->setText(document.settings.slideCount);
    // QLineEdit sends no change signal when the text stays the same. Moving a slide in a show of 5
    // leaves "5" in the field, so the slide has to be shown from here; a step of 0 stays on the
    // current one.
    showSlide(0, false);
    Q_EMIT slideCountShown();
}
