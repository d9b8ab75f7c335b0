// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SlidePreviews.h"

#include "ui/AppletForm.h"
#include "ui/PreviewModule.h"
#include "ui/SlidePage.h"

#include "system/Failure.h"
#include "widgets/Guard.h"
#include "widgets/PreviewEngine.h"

#include "BuildSettings.h"

#include <QDialog>

// Feeds the Slide tab's live preview and the Play Show player, each with a project put together
// afresh from the document, the form's controls and the editing state. The page's signals drive
// it: its first showing makes the preview, and later edits start a timer whose timeout sends the
// project again. Both views come from the module's engine; without one the still picture stays and
// Play Show throws.
SlidePreviews::SlidePreviews(const AppletDocument& document, const EditingState& editing,
                             AppletForm& form, SlidePage& page, PreviewModule& module,
                             UserDialogs& dialogs, QWidget* window)
    : QObject(window), m_document(document), m_editing(editing), m_form(form), m_page(page),
      m_module(module), m_dialogs(dialogs), m_window(window)
{
    m_update.setSingleShot(true);
    m_update.setInterval(0);
    connectGuarded(&page, &SlidePage::firstShown, this, dialogs, &SlidePreviews::startLivePreview);
    connectGuarded(&page, &SlidePage::playShowClicked, this, dialogs, &SlidePreviews::playShow);
    connect(&page, &SlidePage::playPauseToggled, this, [this](bool playing) {
        if (m_live)
            m_live->setPlaying(playing);
    });
    // Edits made before the preview exists need no update, as startLivePreview() sends the current
    // values itself.
    connect(&form, &AppletForm::valuesEdited, this, [this] {
        if (m_live)
            m_update.start();
    });
    connectGuarded(&m_update, &QTimer::timeout, this, dialogs, &SlidePreviews::updateLivePreview);
}

void SlidePreviews::playShow()
{
    PreviewEngine* engine = m_module.engine();
    // A direct caller has to be ready for this Failure; nothing is made or played before it is
    // thrown.
    if (!engine)
        throw Failure(QStringLiteral("Play Show needs the web engine: %1").arg(m_module.whyNot()));
    if (!m_show) {
        m_show = engine->makeShowPlayer(m_window);
        m_show->failed = [this](const QString& why) { m_dialogs.error(why); };
    }
    m_show->play(project());
}

void SlidePreviews::startLivePreview()
{
    PreviewEngine* engine = m_module.engine();
    // m_live stays null on this path, so later edits and the play and pause button do nothing
    // here.
    if (!engine)
        return m_page.keepStillPicture(m_module.whyNot());
    m_live = engine->makeLivePreview(&m_page);
    // Set before the first project is sent, so that a failure to show it already reaches the page.
    m_live->failed = [this](const QString& why) { m_page.keepStillPicture(why); };
    m_page.showLivePreview(m_live->widget());
    updateLivePreview();
}

// Needs m_live: the timer that leads here starts only once it is set.
void SlidePreviews::updateLivePreview()
{
    m_live->showProject(project());
}

PreviewProject SlidePreviews::project() const
{
    PreviewProject project;
    // The form stores into this copy, so values still only in the controls are previewed while
    // m_document stays as it is.
    project.document = m_document;
    m_form.store(project.document);
    project.folders = m_editing.folders;
    project.alignmentSelected = m_form.pageOptions().alignmentSelected;
    project.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    project.slide = m_editing.currentSlide;
    return project;
}
