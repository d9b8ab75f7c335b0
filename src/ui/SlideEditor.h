// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/Deployment.h"
#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class AppletForm;
class QUndoStack;
class UserDialogs;
struct SlideRearrangement;
struct SlideTableChange;

// The slide operations of the editor: each changes the slide table as one
// step of the undo stack, after storing the form, and shows the table as it
// is then through the form.
class SlideEditor : public QObject
{
    Q_OBJECT

public:
    SlideEditor(AppletDocument& document, EditingState& editing, AppletForm& form,
                UserDialogs& dialogs, QObject* parent = nullptr);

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

    // Carries out a change of the whole document as one step of the undo
    // stack named name; before is the document, the controls stored, as it
    // was. Undone, the document and the controls are as they were before.
    void changeDocument(const QString& name, const AppletDocument& before,
                        const std::function<void()>& change);

    // Carries a slide table change out, or takes it back.
    void doChange(SlideTableChange& change);
    void undoChange(const SlideTableChange& change);
    // Removes the copies no slide names that hold what was copied, and
    // returns them, leaving the others in copies.
    QList<ImageCopy> removeUnusedCopies(QList<ImageCopy>& copies);
    // Copies the images of removed copies again, into copies, and the
    // change names the copies' names; a copy that fails is shown.
    void copyAgain(const QList<ImageCopy>& removed, QList<ImageCopy>& copies,
                   SlideTableChange& change);

private:
    int slidesInUse() const;
    // The operation may make copies of images, which its undo removes.
    void change(const QString& name,
                const std::function<std::optional<SlideTableChange>()>& operation,
                const QString& refusal = {}, const QList<ImageCopy>* copies = nullptr);
    using SlideOperation = std::optional<SlideRearrangement> (*)(int slideCount, int current);
    void changeCurrent(const QString& name, SlideOperation operation, const QString& refusal);

    AppletDocument& document;
    EditingState& editing;
    AppletForm& form;
    UserDialogs& dialogs;
    QUndoStack* m_undo;
};
