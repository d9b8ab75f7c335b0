// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SlideEditor.h"

#include "ui/AppletForm.h"

#include "page/Deployment.h"
#include "project/IntegerConversion.h"
#include "project/SlideOperations.h"
#include "system/Failure.h"
#include "system/Paths.h"
#include "widgets/Guard.h"
#include "widgets/SlideStrip.h"
#include "widgets/UserDialogs.h"

#include <QLineEdit>
#include <QUndoStack>

#include <algorithm>

namespace {

// A slide operation as one step of the undo stack. It is done when pushed.
class SlideTableEdit : public QUndoCommand
{
public:
    // The change is carried out here, before the step is on the stack. If it throws, no step
    // exists and nothing is pushed.
    SlideTableEdit(SlideEditor& editor, const QString& name, SlideTableChange change,
                   QList<ImageCopy> copies)
        : QUndoCommand(name), m_editor(editor), m_change(std::move(change)),
          m_copies(std::move(copies))
    {
        m_editor.doChange(m_change);
    }
    // The copies the undo removed are made again, from the files dropped.
    void redo() override
    {
        // QUndoStack::push() calls redo() at once. That first call only sets the flag, as the
        // constructor has done the change already.
        if (m_done) {
            // Copied before the change is done again, because a copy may come back under another
            // name, which copyAgain() writes into m_change for the slides to take.
            m_editor.copyAgain(m_removed, m_copies, m_change);
            m_removed.clear();
            m_editor.doChange(m_change);
        }
        m_done = true;
    }
    void undo() override
    {
        // The slides must let go of the images first: removeUnusedCopies() keeps each copy that a
        // slide still names.
        m_editor.undoChange(m_change);
        m_removed = m_editor.removeUnusedCopies(m_copies);
    }

private:
    // The editor is the parent of the stack that owns this step, so the step does not outlive it.
    SlideEditor& m_editor;
    // Not constant: copyAgain() may rename its images between an undo and the redo.
    SlideTableChange m_change;
    QList<ImageCopy> m_copies;  // made by the operation and there
    QList<ImageCopy> m_removed; // by the undo
    bool m_done = false;
};

// A change of the whole document, done before it is pushed: the document as
// it was and as it became, each with the slide that was shown.
class DocumentEdit : public QUndoCommand
{
public:
    DocumentEdit(AppletForm& form, UserDialogs& dialogs, const QString& name, AppletDocument before,
                 int currentBefore, AppletDocument after, int currentAfter)
        : QUndoCommand(name), m_form(form), m_dialogs(dialogs), m_before(std::move(before)),
          m_after(std::move(after)), m_currentBefore(currentBefore), m_currentAfter(currentAfter)
    {
    }
    void redo() override
    {
        // The first call comes from push(), when the document is already as m_after has it.
        if (m_done)
            restore(m_after, m_currentAfter);
        m_done = true;
    }
    void undo() override { restore(m_before, m_currentBefore); }

private:
    // The stack's actions call in without the guard; a count field left
    // blank is shown as every showing of a slide shows it.
    void restore(const AppletDocument& values, int current)
    {
        reportFailures(m_dialogs, [&] { m_form.restore(values, current); });
    }

    AppletForm& m_form;
    UserDialogs& m_dialogs;
    AppletDocument m_before;
    AppletDocument m_after;
    int m_currentBefore;
    int m_currentAfter;
    bool m_done = false;
};

// Lets dropImages() plan a drop before a file is copied. It gives one name for each file, in the
// same order.
QStringList bareNames(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files)
        names << bareFileName(file);
    return names;
}

const QString fullMessage =
    QStringLiteral("A slide show holds %1 slides at most").arg(MaximumSlideCount);

} // namespace

SlideEditor::SlideEditor(AppletDocument& document, EditingState& editing, AppletForm& form,
                         UserDialogs& dialogs, QObject* parent)
    : QObject(parent), document(document), editing(editing), form(form), dialogs(dialogs),
      m_undo(new QUndoStack(this))
{
    // A move or drop on the strip runs the same methods as a command does, so it becomes a step of
    // the same stack.
    connectGuarded(form.stripModel(), &SlideStripModel::moveRequested, this, dialogs,
                   &SlideEditor::moveSlide);
    connectGuarded(form.stripModel(), &SlideStripModel::imagesDropped, this, dialogs,
                   &SlideEditor::dropImages);
    // The form hands its changes of the whole document to changeDocument() through this call. It
    // holds this, so it may be used only while the editor lives.
    form.recordStepsWith(
        [this](const QString& name, const AppletDocument& before,
               const std::function<void()>& change) { changeDocument(name, before, change); });
}

// Runs the change, then compares the document before and after, and pushes a step only if
// something differs. The step gets whole copies of both, so undoing it needs no knowledge of what
// the change did.
void SlideEditor::changeDocument(const QString& name, const AppletDocument& before,
                                 const std::function<void()>& change)
{
    // Read before change() runs, which may show another slide.
    const int currentBefore = editing.currentSlide;
    change();
    // The controls are stored into a copy, so that the comparison and the step include what they
    // hold while the document itself is not written to here.
    AppletDocument after = document;
    form.store(after);
    // A choice of what was chosen already is no step.
    if (after == before && editing.currentSlide == currentBefore)
        return;
    m_undo->push(new DocumentEdit(form, dialogs, name, before, currentBefore, std::move(after),
                                  editing.currentSlide));
}

// Converted anew at each call, so it follows the document. The operations call it after change()
// has stored the form.
int SlideEditor::slidesInUse() const
{
    return toInteger(document.settings.slideCount);
}

// The form is stored first, so that the operation sees what the controls
// hold; a refusal says why.
void SlideEditor::change(const QString& name,
                         const std::function<std::optional<SlideTableChange>()>& operation,
                         const QString& refusal, const QList<ImageCopy>* copies)
{
    form.storeCurrentSlide();
    std::optional<SlideTableChange> change = operation();
    // No arrangement means that nothing is pushed and the table stays as it was. Without a refusal
    // text, as for moves and drops, this is silent.
    if (!change) {
        if (!refusal.isEmpty())
            dialogs.message(refusal);
        return;
    }
    // Filled in here for every operation, before the step changes the table; undoChange() shows
    // this count and this slide again.
    change->countBefore = slidesInUse();
    change->currentBefore = editing.currentSlide;
    // The list of copies comes by pointer because the operation fills it while it runs; it is read
    // only now, after that. Making the step carries out the change.
    m_undo->push(
        new SlideTableEdit(*this, name, std::move(*change), copies ? *copies : QList<ImageCopy>()));
}

// Fits a plain function of slide count and current slide to change(). Both numbers are read inside
// the lambda, so after the form has been stored.
void SlideEditor::changeCurrent(const QString& name, SlideOperation operation,
                                const QString& refusal)
{
    change(
        name,
        [this, operation]() -> std::optional<SlideTableChange> {
            const auto arrangement = operation(slidesInUse(), editing.currentSlide);
            if (!arrangement)
                return std::nullopt;
            return SlideTableChange{*arrangement};
        },
        refusal);
}

void SlideEditor::insertSlide()
{
    // The leading colons pick the free function that works out the arrangement; without them the
    // name would mean this method.
    changeCurrent(QStringLiteral("Insert Slide"), ::insertSlide, fullMessage);
}

void SlideEditor::duplicateSlide()
{
    changeCurrent(QStringLiteral("Duplicate Slide"), ::duplicateSlide, fullMessage);
}

void SlideEditor::deleteSlide()
{
    changeCurrent(QStringLiteral("Delete Slide"), ::deleteSlide,
                  QStringLiteral("The only slide in use cannot be deleted"));
}

void SlideEditor::moveEarlier()
{
    // The target is not checked here: on slide 3 this asks for 3 to 2, and at the end of the row
    // the free moveSlide() decides. When it gives no arrangement, nothing happens and no message
    // shows.
    moveSlide(editing.currentSlide, editing.currentSlide - 1);
}

void SlideEditor::moveLater()
{
    moveSlide(editing.currentSlide, editing.currentSlide + 1);
}

void SlideEditor::moveSlide(int from, int to)
{
    change(QStringLiteral("Move Slide"), [this, from, to]() -> std::optional<SlideTableChange> {
        const auto arrangement = ::moveSlide(slidesInUse(), from, to);
        if (!arrangement)
            return std::nullopt;
        return SlideTableChange{*arrangement};
    });
}

void SlideEditor::dropImages(const QStringList& files, const QStringList& refused)
{
    // Told first, so that the user hears of refused files even when no image is left to place.
    if (!refused.isEmpty())
        dialogs.message(QStringLiteral("These files were not taken: %1")
                            .arg(refused.join(QStringLiteral(", "))));
    if (files.isEmpty())
        return;
    // Filled by the lambda through references, which is sound because change() calls it before
    // returning. The messages below need them afterwards.
    int leftOut = 0;
    QStringList notCopied;
    QList<ImageCopy> copies;
    change(
        QStringLiteral("Drop Images"),
        [&]() -> std::optional<SlideTableChange> {
            // Only the images that find a slide are copied; each slide names its copy.
            const int inUse = slidesInUse();
            // This first plan serves only to count the images that fit. With five files and room
            // for three, leftOut becomes 2 and just the first three are copied.
            const qsizetype room =
                planImageDrop(document.slides, inUse, editing.currentSlide, bareNames(files))
                    .images.size();
            leftOut = int(files.size() - room);
            ImportedImages imported = importImages(editing.folders, files.first(room));
            notCopied = imported.failures;
            copies = imported.copies;
            // With no image copied there is no step to undo; the failures are still shown below.
            if (imported.names.isEmpty())
                return std::nullopt;
            // Planned again with the names of the copies, as some files may have failed: if one of
            // three did, two names are placed and no slide is made for the third.
            const ImageDrop drop =
                planImageDrop(document.slides, inUse, editing.currentSlide, imported.names);
            return SlideTableChange{drop.arrangement, drop.images};
        },
        {}, &copies);
    if (!notCopied.isEmpty())
        dialogs.error(notCopied.join(u'\n'));
    if (leftOut > 0)
        dialogs.message(
            QStringLiteral("%1 of the images were left out: a slide show holds %2 slides at most")
                .arg(leftOut)
                .arg(MaximumSlideCount));
}

// Used for the first doing and for each redo. The controls are stored while they still belong to
// the slide shown; once the table is rearranged, that number may mean another slide.
void SlideEditor::doChange(SlideTableChange& change)
{
    form.storeCurrentSlide();
    ::doChange(change, document.slides);
    form.showSlideTable(change.arrangement.slideCount, change.arrangement.currentSlide);
}

// The test given to removeIf() also does the work: it removes the file and moves the entry from
// copies to the returned list. Call it only after the table has been taken back.
QList<ImageCopy> SlideEditor::removeUnusedCopies(QList<ImageCopy>& copies)
{
    QList<ImageCopy> removed;
    copies.removeIf([&](const ImageCopy& copy) {
        // Looks through all records, not only those of the slides in use.
        const bool named = std::any_of(
            document.slides.records.begin(), document.slides.records.end(),
            [&](const SlideRecord& slide) { return slide.backgroundImage == copy.name; });
        // The file is touched only when no slide names it. A copy that was not removed stays in
        // copies, so the next undo tries it again.
        if (named || !removeUnchangedCopy(copy))
            return false;
        removed << copy;
        return true;
    });
    return removed;
}

void SlideEditor::copyAgain(const QList<ImageCopy>& removed, QList<ImageCopy>& copies,
                            SlideTableChange& change)
{
    QStringList notCopied;
    for (const ImageCopy& copy : removed) {
        // Copied one at a time, so that each new name can be matched with the old one.
        const ImportedImages again = importImages(editing.folders, {copy.source});
        notCopied << again.failures;
        copies << again.copies;
        if (again.names.isEmpty() || again.names.first() == copy.name)
            continue;
        // If photo.png comes back as photo-2.png, every slide of the change that was to show
        // photo.png gets the new name. A copy that failed leaves its old name in the change.
        for (auto& [slide, name] : change.images)
            if (name == copy.name)
                name = again.names.first();
    }
    if (!notCopied.isEmpty())
        dialogs.error(notCopied.join(u'\n'));
}

// The mirror of doChange(): what was typed since is stored first, then the table goes back, then
// the count and slide noted by change() are shown.
void SlideEditor::undoChange(const SlideTableChange& change)
{
    form.storeCurrentSlide();
    ::undoChange(change, document.slides);
    form.showSlideTable(change.countBefore, change.currentBefore);
}
