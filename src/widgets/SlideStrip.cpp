// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SlideStrip.h"

#include "project/ColourTables.h"
#include "project/IntegerConversion.h"
#include "project/SlideOperations.h"
#include "system/Paths.h"
#include "widgets/SlidePicture.h"
#include "widgets/ThumbnailCache.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// A name whose bytes the file system's encoding does not read reaches no file.
bool validFileName(const QUrl& url)
{
    // Where names are UTF-8, "caf%E9.png" gives the lone byte E9, which decodes to the replacement
    // character and encodes back as three other bytes, so the comparison fails.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// The name of a dropped file that is not taken, with why.
QString refusedName(const QUrl& url)
{
    // The reasons are tried in the order of imageFiles' own tests. What passes the first two ends
    // as "not an image", a folder or a vanished file included.
    if (!url.isLocalFile())
        return url.toDisplayString() + QStringLiteral(" (not a local file)");
    const QString name = QFileInfo(url.toLocalFile()).fileName();
    if (!validFileName(url))
        return name + QStringLiteral(" (not a valid file name)");
    return name + QStringLiteral(" (not an image)");
}

} // namespace

QStringList imageFiles(const QList<QUrl>& urls, QStringList* refused)
{
    QStringList images;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        // The cheap tests come first; imageFormat has to open the file.
        if (url.isLocalFile() && validFileName(url) && QFileInfo(path).isFile() &&
            !QImageReader::imageFormat(path).isEmpty())
            images << path;
        else if (refused)
            *refused << refusedName(url);
    }
    return images;
}

// The document and the folders are held by reference and read anew at each request, so they must
// outlive the model. It does not notice their changes: whoever makes them calls refresh, showCount
// or slideChanged.
SlideStripModel::SlideStripModel(const AppletDocument& document, const Folders& folders,
                                 ThumbnailCache& cache, QObject* parent)
    : QAbstractListModel(parent), m_document(document), m_folders(folders), m_cache(cache),
      m_count(countInProject())
{
    connect(&m_cache, &ThumbnailCache::thumbnailReady, this, &SlideStripModel::thumbnailReady);
    connect(&m_cache, &ThumbnailCache::folderChanged, this, &SlideStripModel::picturesChanged);
}

// A count that is not a number, as while the count field is being typed
// over, leaves the strip as it was.
int SlideStripModel::countInProject() const
{
    const std::optional<std::int32_t> count = parseInteger(m_document.settings.slideCount);
    return count ? std::clamp<int>(*count, 1, MaximumSlideCount) : std::max(m_count, 1);
}

void SlideStripModel::refresh()
{
    showCount(countInProject());
}

void SlideStripModel::showCount(int count)
{
    // At least one row stays, which the index(0) and index(m_count - 1) below rely on.
    count = std::clamp(count, 1, MaximumSlideCount);
    if (count > m_count) {
        // Growing from 5 to 8 slides inserts rows 5 to 7. The count changes between the begin and
        // end calls, because views compare rowCount before and after.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else if (count < m_count) {
        // Shrinking from 8 to 5 slides removes rows 5 to 7, counted while they still exist.
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    // Sent even when the count is the same, since the slides' contents may have changed without
    // it.
    Q_EMIT dataChanged(index(0), index(m_count - 1));
}

// Files of the working directory came, changed or went: every picture is
// asked for again, and the cache decodes only those whose file changed.
void SlideStripModel::picturesChanged()
{
    // Naming the role tells views that the numbers and texts are as before.
    Q_EMIT dataChanged(index(0), index(m_count - 1), {Qt::DecorationRole});
}

void SlideStripModel::slideChanged(int number)
{
    // A slide beyond the count may be changed in the document, but it has no row to repaint.
    if (number >= 1 && number <= m_count)
        Q_EMIT dataChanged(index(number - 1), index(number - 1));
}

int SlideStripModel::rowCount(const QModelIndex& parent) const
{
    // A list has rows only under the invalid root index; a valid parent is a slide, which has no
    // children.
    return parent.isValid() ? 0 : m_count;
}

QVariant SlideStripModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return {};
    // Rows count from 0, slides and m_document.slides from 1: row 0 is slide 1.
    const int number = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(number);
    case Qt::DecorationRole:
        return thumbnail(number);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("Slide %1").arg(number);
    case Qt::AccessibleDescriptionRole: {
        const SlideRecord& slide = m_document.slides[number];
        // The fallback name matches the black that thumbnail() paints for a colour text outside
        // the palette.
        return slideDescription(number, slide.backgroundImage,
                                BackgroundPalette::nameOf(slide.colour).value_or("Black"));
    }
    default:
        return {};
    }
}

// Pictures are kept in the pixmap cache by colour, state and decoded image,
// so that a paint of the strip composes only what changed, and the slides
// still waiting for their images share one picture per colour.
QVariant SlideStripModel::thumbnail(int number) const
{
    const SlideRecord& slide = m_document.slides[number];
    // The application's ratio is the highest among the screens, so one pixmap is sharp on each of
    // them.
    const qreal ratio = qGuiApp->devicePixelRatio();
    Thumbnail picture;
    // Without a working directory the path is empty, which the cache answers with Missing, so the
    // slide shows that its image cannot be had.
    if (!slide.backgroundImage.isEmpty())
        picture =
            m_cache.thumbnail(slideImagePath(m_folders.workingDirectory, slide.backgroundImage),
                              ThumbnailSize * ratio);
    const QColor colour = backgroundColour(slide.colour).value_or(QColor(Qt::black));
    const bool missing = picture.state == Thumbnail::State::Missing;
    // A newly decoded image has a new cacheKey, so a changed file never finds its old pixmap; a
    // null image has the key 0, by which waiting slides share theirs. The ratio belongs in the key
    // because it sets the pixmap's size in pixels.
    const QString key = QStringLiteral("quarnel-slide-%1-%2-%3-%4")
                            .arg(colour.rgb())
                            .arg(missing)
                            .arg(picture.image.cacheKey())
                            .arg(ratio);
    QPixmap pixmap;
    // The pixmap cache may drop entries at any time, so a miss is ordinary and the picture is
    // composed again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap =
            QPixmap::fromImage(slidePicture(ThumbnailSize, ratio, colour, picture.image, missing));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

void SlideStripModel::thumbnailReady(const QString& path)
{
    // Compared in place: this runs for every image decoded, over every slide.
    if (m_folders.workingDirectory.isEmpty())
        return;
    // Made by the same joinPath as the paths given to the cache, so that both are spelt alike:
    // with "/a/pics/" as directory, "/a/pics/sunset.jpg" leaves "sunset.jpg" to compare.
    const QString directory = joinPath(m_folders.workingDirectory, QString());
    if (!path.startsWith(directory))
        return;
    const QStringView name = QStringView(path).sliced(directory.size());
    // The search goes on after a match, since several slides may use the same image.
    for (int number = 1; number <= m_count; ++number) {
        if (m_document.slides[number].backgroundImage == name)
            slideChanged(number);
    }
}

Qt::ItemFlags SlideStripModel::flags(const QModelIndex& index) const
{
    // The invalid index takes drops too; it stands for the gaps between slides and the space after
    // the last.
    const Qt::ItemFlags flags = QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    return index.isValid() ? flags | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren : flags;
}

QStringList SlideStripModel::mimeTypes() const
{
    return {QString::fromLatin1(MimeType), QStringLiteral("text/uri-list")};
}

QMimeData* SlideStripModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Carries the slide's number, not its row: row 4 is sent as "5". The strip selects a single
    // slide, so the first index is the only one.
    data->setData(QString::fromLatin1(MimeType), QByteArray::number(indexes.first().row() + 1));
    return data;
}

Qt::DropActions SlideStripModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions SlideStripModel::supportedDropActions() const
{
    // Slides are moved, while files from other programs are commonly offered as copies.
    return Qt::MoveAction | Qt::CopyAction;
}

bool SlideStripModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                      const QModelIndex&) const
{
    // Asked repeatedly while a drag hovers, so the files are not opened here. Files that are no
    // images are let in as well, for dropMimeData to name them as refused.
    return data && (data->hasFormat(QString::fromLatin1(MimeType)) || data->hasUrls());
}

bool SlideStripModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                   const QModelIndex& parent)
{
    if (!data || action == Qt::IgnoreAction)
        return false;
    if (data->hasFormat(QString::fromLatin1(MimeType))) {
        // Text that is not a number gives 0, which the range test below turns away.
        const int from = data->data(QString::fromLatin1(MimeType)).toInt();
        const int to = dropTarget(from, row, parent);
        if (from < 1 || from > m_count || to == from)
            return false;
        // Nothing has moved yet when this returns true. The view may then call removeRows to
        // finish a move, but the model does not implement it, so no slide is lost.
        Q_EMIT moveRequested(from, to);
        return true;
    }
    if (!data->hasUrls())
        return false;
    QStringList refused;
    const QStringList images = imageFiles(data->urls(), &refused);
    // Sent even when no file was an image, so that the receiver learns of the refused ones.
    Q_EMIT imagesDropped(images, refused);
    return true;
}

// The place a dragged slide takes: that of the slide it is dropped on, or,
// dropped between two, the gap's; dropped past the last, the last place.
int SlideStripModel::dropTarget(int from, int row, const QModelIndex& parent) const
{
    // A valid parent is the slide dropped on; its row plus one is its number.
    if (parent.isValid())
        return parent.row() + 1;
    // The view gives row -1 for a drop on empty space.
    if (row < 0 || row >= m_count)
        return m_count;
    // The row is that of the slide after the gap. Slide 5 dropped between 2 and 3 has row 2 and
    // becomes slide 3. Slide 2 dropped between 4 and 5 has row 4 and becomes slide 4, as those
    // after it move up by one. Either gap beside a slide gives its own number, which dropMimeData
    // turns down.
    return row < from ? row + 1 : row;
}

namespace {

// Shared by paint, sizeHint and stripHeight, which must agree or the numbers are cut off.
constexpr int itemMargin = 2;

} // namespace

void SlideDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    // In logical pixels: a pixmap of 128 × 96 at a ratio of 2 takes up 64 × 48.
    const QSize pixmapSize = pixmap.deviceIndependentSize().toSize();
    const QRect rect = option.rect.adjusted(itemMargin, itemMargin, -itemMargin, -itemMargin);
    painter->drawPixmap(rect.left() + (rect.width() - pixmapSize.width()) / 2, rect.top(), pixmap);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(rect.adjusted(0, pixmapSize.height(), 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Takes over the base part of the option, such as rectangle, state and palette; the focus
        // rectangle's own field is set next.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget* widget = option.widget;
        // An option need not name a widget; the application's style then draws.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

QSize SlideDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QSize icon = SlideStripModel::ThumbnailSize;
    return {icon.width() + 2 * itemMargin,
            icon.height() + option.fontMetrics.height() + 2 * itemMargin};
}

SlideStrip::SlideStrip(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new SlideDelegate(this));
    setObjectName(QStringLiteral("SlideStrip"));
    setAccessibleName(QStringLiteral("Slides"));
    setViewMode(QListView::IconMode);
    // Static: a dragged thumbnail moves its slide through the model, not
    // only its place on the screen.
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setResizeMode(QListView::Adjust);
    // The view then measures one item for all, which holds because the delegate's size does not
    // depend on the index.
    setUniformItemSizes(true);
    setIconSize(SlideStripModel::ThumbnailSize);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Has to come after setMovement: making the items static turns dragging and dropping off.
    setDragDropMode(QAbstractItemView::DragDrop);
    // Drags reach the view through its viewport.
    viewport()->setAcceptDrops(true);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // Always shown, so that the height stripHeight reserves for it is in use at any slide count.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT slideClicked(index.row() + 1); });
}

void SlideStrip::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    updateGeometry();
}

void SlideStrip::setCurrentSlide(int number)
{
    // Without a model, or for a number that has no row, the selection and m_shown stay as they
    // are.
    if (!model())
        return;
    const QModelIndex index = model()->index(number - 1, 0);
    if (!index.isValid())
        return;
    // slideClicked is not sent from here, so the editor can answer that signal by calling this
    // without starting a loop.
    m_shown = number;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// One row of thumbnails with their numbers, and the scroll bar below.
int SlideStrip::stripHeight() const
{
    // With 48 for the icon, 16 for the text, 4 for margins and 8 for spacing, an item needs 76.
    // The margins repeat what SlideDelegate::sizeHint adds, so the two change together.
    const int item = iconSize().height() + fontMetrics().height() + 2 * itemMargin + 2 * spacing();
    return item + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
}

QSize SlideStrip::sizeHint() const
{
    return {QListView::sizeHint().width(), stripHeight()};
}

QSize SlideStrip::minimumSizeHint() const
{
    return {iconSize().width() * 2, stripHeight()};
}

void SlideStrip::keyPressEvent(QKeyEvent* event)
{
    // Compared afterwards, so that a key that leads nowhere, such as Left on the first slide, does
    // not report a pick.
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex().isValid() && currentIndex() != before)
        Q_EMIT slideClicked(currentIndex().row() + 1);
}

// The menu's actions work on the slide shown. A right button press has made
// the slide under it the view's current one already, and the menu's key
// opens the menu on the current one: either is shown in the editor first,
// as a click shows it.
void SlideStrip::showBeforeMenu(const QModelIndex& index)
{
    // A menu opened on empty space keeps to the slide already shown, and one opened on that slide
    // does not load it again.
    if (!index.isValid() || index.row() + 1 == m_shown)
        return;
    // Goes before the signal and records the slide in m_shown, so a second call for the same slide
    // ends at the test above.
    setCurrentSlide(index.row() + 1);
    Q_EMIT slideClicked(index.row() + 1);
}

bool SlideStrip::viewportEvent(QEvent* event)
{
    // Comes before the base class handles the event, since that opens the menu. A menu asked for
    // with the mouse arrives here, with its position in the viewport.
    if (event->type() == QEvent::ContextMenu)
        showBeforeMenu(indexAt(static_cast<QContextMenuEvent*>(event)->pos()));
    return QListView::viewportEvent(event);
}

bool SlideStrip::event(QEvent* event)
{
    // A menu asked for by key goes to the view itself and its position says nothing about a slide,
    // so the current index counts. Mouse events are left to viewportEvent.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        showBeforeMenu(currentIndex());
    return QListView::event(event);
}
