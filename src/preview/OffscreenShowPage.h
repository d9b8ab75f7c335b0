// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/PreviewEngine.h"

#include <QImage>
#include <QObject>
#include <QVariantList>

// Declares the offscreen show that PreviewPlugin::makeOffscreenShow hands out, working on the
// PreviewSession shared with the other previews. Its size, slide count and slide rate are kept in
// members, and the getters only return what was last stored there. Two callbacks, one for loading
// and one for drawing, are kept beside the times still to draw and the frames drawn so far.
class PreviewSession;
class QWebEngineView;
class ShowPage;

// The offscreen show, on a view that is never on screen.
class OffscreenShowPage : public QObject, public OffscreenShow
{
public:
    explicit OffscreenShowPage(PreviewSession& session);
    ~OffscreenShowPage() override;

    void load(const PreviewProject& project, Loaded done) override;
    // Before a size is stored this is QSize's default, -1 by -1 and so not valid, while the two
    // counts below start at 0.
    QSize size() const override { return m_size; }
    int slides() const override { return m_slides; }
    int slideRate() const override { return m_slideRate; }
    void drawEach(const QList<qint64>& times, DrawnEach done) override;

private:
    void loadFinished(bool ok);
    void readSize();
    void playerMessage(const QString& message);
    void drawNext();
    void readCanvas();
    void takeCanvases(const QVariantList& reads);
    bool takeCanvas(const QVariantList& read);
    QImage canvasOf(const QVariantList& read);
    void finishLoad(const QString& failure);
    void finishDraw(const QString& failure);

    // A reference, not owned: the session must outlive this object.
    PreviewSession& m_session;
    QString m_host;
    QWebEngineView* m_view;
    ShowPage* m_page;
    Loaded m_loaded;
    DrawnEach m_drawn;
    QList<qint64> m_times;  // still to draw
    QList<QImage> m_frames; // drawn so far
    int m_drawing = 0;
    QImage m_canvas; // as last read back
    QSize m_size;
    int m_slides = 0;
    int m_slideRate = 0;
};
