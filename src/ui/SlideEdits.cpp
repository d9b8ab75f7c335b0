// SPDX-License-Identifier: GPL-3.0-or-later
// The form's slide operations: each rearranges the slide table as one step
// of the undo stack, and takes back only what it did.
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
        m_form.doChange(m_change);
    }
    void redo() override
    {
        if (m_done)
            m_form.doChange(m_change);
        m_done = true;
    }
    void undo() override { m_form.undoChange(m_change); }

private:
    AppletForm& m_form;
    SlideTableChange m_change;
    bool m_done = false;
};

} // namespace

// ---- slide operations ----

void AppletForm::showSlideNumber(int number)
{
    showSlide(number - project.currentSlide, true);
}

int AppletForm::slidesInUse() const
{
    return toInteger(project.settings.slideCount);
}

void AppletForm::change(const QString& name, std::optional<SlideRearrangement> arrangement,
                        const QList<std::pair<int, QString>>& images)
{
    if (!arrangement)
        return;
    SlideTableChange edit;
    edit.arrangement = std::make_shared<const SlideRearrangement>(*arrangement);
    edit.images = images;
    edit.countBefore = slidesInUse();
    edit.currentBefore = project.currentSlide;
    m_undo->push(new SlideTableEdit(*this, name, std::move(edit)));
}

namespace {

const QString fullMessage =
    QStringLiteral("A slide show holds %1 slides at most").arg(MaximumSlideCount);

} // namespace

// An operation on the current slide, after storing it; a refusal says why.
void AppletForm::changeCurrent(const QString& name, SlideOperation operation,
                               const QString& refusal)
{
    storeCurrentSlide();
    const auto arrangement = operation(slidesInUse(), project.currentSlide);
    if (!arrangement)
        dialogs.message(refusal);
    change(name, arrangement);
}

void AppletForm::insertSlide()
{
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
    moveSlide(project.currentSlide, project.currentSlide - 1);
}

void AppletForm::moveLater()
{
    moveSlide(project.currentSlide, project.currentSlide + 1);
}

void AppletForm::moveSlide(int from, int to)
{
    storeCurrentSlide();
    change(QStringLiteral("Move Slide"), ::moveSlide(slidesInUse(), from, to));
}

void AppletForm::dropImages(const QStringList& files, const QStringList& refused)
{
    if (!refused.isEmpty())
        dialogs.message(QStringLiteral("These files are not images and were not taken: %1")
                            .arg(refused.join(QStringLiteral(", "))));
    if (files.isEmpty())
        return;
    storeCurrentSlide();
    QStringList names;
    for (const QString& file : files)
        names << bareFileName(file);
    const ImageDrop drop =
        planImageDrop(project.slides, slidesInUse(), project.currentSlide, names);
    for (qsizetype i = 0; i < drop.images.size(); ++i)
        importImage(project, files.at(i));
    change(QStringLiteral("Drop Images"), drop.arrangement, drop.images);
    if (drop.leftOut > 0)
        dialogs.message(
            QStringLiteral("%1 of the images were left out: a slide show holds %2 slides at most")
                .arg(drop.leftOut)
                .arg(MaximumSlideCount));
}

// Record n takes the old record arrangement.source[n], or a new slide; the
// records no place takes are kept for the undo.
void AppletForm::doChange(SlideTableChange& change)
{
    storeCurrentSlide();
    const SlideRearrangement& arrangement = *change.arrangement;
    const SlideTable before = project.slides;
    const auto framesBefore = framesGiven;
    std::bitset<SlideTable::Size + 1> taken;
    for (int n = 1; n <= SlideTable::Size; ++n) {
        const int from = arrangement.source[std::size_t(n)];
        project.slides[n] = from > 0 ? before[from] : newSlide();
        framesGiven[std::size_t(n)] = from > 0 ? framesBefore[std::size_t(from)] : true;
        if (from > 0)
            taken.set(std::size_t(from));
    }
    change.removed.clear();
    change.removedFramesGiven.clear();
    for (int old = 1; old <= SlideTable::Size; ++old) {
        if (taken.test(std::size_t(old)))
            continue;
        change.removed[old] = before[old];
        change.removedFramesGiven[old] = framesBefore[std::size_t(old)];
    }
    change.imagesBefore.clear();
    for (const auto& [number, name] : change.images) {
        change.imagesBefore[number] = project.slides[number].backgroundImage;
        project.slides[number].backgroundImage = name;
    }
    showSlideTable(arrangement.slideCount, arrangement.currentSlide);
}

void AppletForm::undoChange(const SlideTableChange& change)
{
    storeCurrentSlide();
    for (const auto& [number, name] : change.imagesBefore)
        project.slides[number].backgroundImage = name;
    const SlideRearrangement& arrangement = *change.arrangement;
    const SlideTable after = project.slides;
    const auto framesAfter = framesGiven;
    for (int n = 1; n <= SlideTable::Size; ++n) {
        const int from = arrangement.source[std::size_t(n)];
        if (from == 0)
            continue;
        project.slides[from] = after[n];
        framesGiven[std::size_t(from)] = framesAfter[std::size_t(n)];
    }
    for (const auto& [old, record] : change.removed) {
        project.slides[old] = record;
        framesGiven[std::size_t(old)] = change.removedFramesGiven.at(old);
    }
    showSlideTable(change.countBefore, change.currentBefore);
}

// The count field and the editor show the table as it is now.
void AppletForm::showSlideTable(int count, int current)
{
    project.settings.slideCount = QString::number(count);
    project.currentSlide = std::uint8_t(current);
    // A count field that changes shows the current slide through its handler.
    settings.A_numSlides_box->setText(project.settings.slideCount);
    showSlide(0, false);
    Q_EMIT slideCountShown();
}
