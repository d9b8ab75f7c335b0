// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/StartUpWarming.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

#ifdef QUARNEL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

StartUpWarming::~StartUpWarming()
{
    if (m_fontConfiguration.joinable())
        m_fontConfiguration.join();
}

void StartUpWarming::applicationCreated()
{
#ifdef QUARNEL_HAS_FONTCONFIG
    // Safe beside the toolkit's own first call: fontconfig keeps one of the
    // two. Begun before the application object, it slowed the object's making.
    m_fontConfiguration = std::thread([] { FcInit(); });
#endif
    // The global pool, which the application waits for when it ends.
    QThreadPool::globalInstance()->start([] {
        QFontDatabase::families();
        QImageReader::supportedImageFormats();
    });
}

void readCursorShapes(QWidget* hiddenWindow)
{
    QWindow* window = hiddenWindow->windowHandle();
    if (!window || hiddenWindow->isVisible())
        return;
    for (Qt::CursorShape shape : {Qt::IBeamCursor, Qt::PointingHandCursor, Qt::ArrowCursor})
        window->setCursor(shape);
    window->unsetCursor();
}
