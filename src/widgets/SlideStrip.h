// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"
#include "project/EditingState.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QUrl>

class ThumbnailCache;

// Splits dropped files into images, by their content, and the names of the
// others, each with why: "notes.txt (not an image)", a name the file
// system's encoding does not read, "caf\uFFFD.png (not a valid file name)",
// or anything that is not a local file.
QStringList imageFiles(const QList<QUrl>& urls, QStringList* refused);

// The slides in use, 1 to the project's slide count, as rows: the number to
// show, the slide's picture as a thumbnail, "Slide 3" to read out. The model
// changes nothing: moves and dropped images are only requested.
class SlideStripModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr QSize ThumbnailSize{64, 48};
    // A slide dragged within the strip: its number as text.
    static constexpr char MimeType[] = "application/x-quarnel-slide";

    SlideStripModel(const AppletDocument& document, const Folders& folders, ThumbnailCache& cache,
                    QObject* parent = nullptr);

    // The slide count changed, and with it possibly every slide.
    void refresh();
    // The rows are slides 1 to count, as the count field holds it.
    void showCount(int count);
    // The image or colour of one slide changed.
    void slideChanged(int number);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

Q_SIGNALS:
    // Slide from is to take the place of slide to.
    void moveRequested(int from, int to);
    // Files dropped from outside: the images among them, in the order
    // dropped, and the names of the files that are not images.
    void imagesDropped(const QStringList& images, const QStringList& refused);

private:
    int countInProject() const;
    QVariant thumbnail(int number) const;
    void thumbnailReady(const QString& path);
    void picturesChanged();
    int dropTarget(int from, int row, const QModelIndex& parent) const;

    const AppletDocument& m_document;
    const Folders& m_folders;
    ThumbnailCache& m_cache;
    int m_count = 0;
};

// Paints a slide of the strip: its thumbnail with its number below, on the
// selection's colour when selected. Lighter than the style's item, as the
// strip may show all 254 slides at once.
class SlideDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The strip of slide thumbnails above the Slide tab: one row, left to right,
// scrolled sideways. Its context menu is its actions, which work on the slide
// shown: opened on another slide, the menu has that slide shown first.
class SlideStrip : public QListView
{
    Q_OBJECT

public:
    explicit SlideStrip(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setCurrentSlide(int number);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user picked a slide: by a click, the keyboard or its context menu.
    void slideClicked(int number);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int stripHeight() const;
    void showBeforeMenu(const QModelIndex& index);

    // The slide the editor shows, as setCurrentSlide last said.
    int m_shown = 0;
};
