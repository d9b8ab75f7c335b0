// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SlidePicture.h"

#include "project/ColourTables.h"
#include "system/Paths.h"
#include "widgets/ThumbnailCache.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The preview is a picture to screen readers, described by its slide.
QAccessibleInterface* previewAccessible(const QString&, QObject* object)
{
    // Qt offers every object that needs an accessible interface to the installed factories; null
    // here leaves other objects to the next one.
    auto* preview = qobject_cast<SlidePreview*>(object);
    return preview ? new QAccessibleWidget(preview, QAccessible::Graphic) : nullptr;
}

QColor paletteColour(int number)
{
    return QColor::fromRgb(BackgroundPalette::entry(number).rgb);
}

// Light writing on dark colours, dark writing on light ones.
QColor writingOn(const QColor& colour)
{
    // qGray weighs green most and blue least: pure yellow comes to 215 and gets black writing,
    // pure blue to 39 and gets white.
    return qGray(colour.rgb()) < 128 ? Qt::white : Qt::black;
}

} // namespace

void paintSlidePicture(QPainter& painter, const QRectF& area, const QColor& colour,
                       const QImage& image, bool imageMissing)
{
    painter.fillRect(area, colour);
    if (!image.isNull()) {
        const QSizeF natural = image.deviceIndependentSize();
        // A 400 × 100 image in a 64 × 48 area becomes 64 × 16 and is centred 16 below the top; one
        // of 40 × 30 keeps its size.
        const QSizeF fitted = natural.width() <= area.width() && natural.height() <= area.height()
                                  ? natural
                                  : natural.scaled(area.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(area.center());
        // Saved and restored so that the smoothing does not stay on in the caller's painter.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
        painter.restore();
    }
    if (imageMissing) {
        painter.save();
        painter.setPen(writingOn(colour));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("image missing"));
        painter.restore();
    }
}

QImage slidePicture(QSize size, qreal devicePixelRatio, QColor colour, const QImage& image,
                    bool imageMissing)
{
    // Allocated in device pixels, 128 × 96 for 64 × 48 at a ratio of 2. The pixels start
    // undefined; the fill that begins paintSlidePicture sets them.
    QImage picture(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, which takes its scale from it and so draws in logical pixels.
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    paintSlidePicture(painter, QRectF(QPointF(), QSizeF(size)), colour, image, imageMissing);
    return picture;
}

std::optional<QColor> backgroundColour(const QString& colourText)
{
    const std::optional<int> number = BackgroundPalette::numberOf(colourText);
    if (!number)
        return std::nullopt;
    return paletteColour(*number);
}

QString slideImagePath(const QString& workingDirectory, const QString& imageName)
{
    if (imageName.isEmpty() || workingDirectory.isEmpty())
        return {};
    return joinPath(workingDirectory, imageName);
}

QString slideDescription(int number, const QString& imageName, const QString& colourName)
{
    // The two names go in by one call, so that a file called "a%3.png" keeps its "%3" instead of
    // having the colour name put there.
    return QStringLiteral("Slide %1: %2 on %3")
        .arg(number)
        .arg(imageName.isEmpty() ? QStringLiteral("no image") : imageName, colourName);
}

SlidePreview::SlidePreview(ThumbnailCache& cache, QWidget* parent) : QWidget(parent), m_cache(cache)
{
    // A static local is initialised once, so that further previews do not install the factory
    // again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(previewAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("SlidePreview"));
    setAccessibleName(QStringLiteral("Slide preview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_cache, &ThumbnailCache::thumbnailReady, this, &SlidePreview::thumbnailReady);
    connect(&m_cache, &ThumbnailCache::folderChanged, this, qOverload<>(&QWidget::update));
    describe();
}

void SlidePreview::showSlide(int number, const QString& imageName, const QString& imagePath,
                             const QString& colourText)
{
    // Another slide's image must not show while the new one is decoded. With the path unchanged it
    // is kept, so a new colour or number does not blank the picture.
    if (imagePath != m_imagePath)
        m_lastImage = QImage();
    m_number = number;
    m_imageName = imageName;
    m_imagePath = imagePath;
    m_colourNumber = BackgroundPalette::numberOf(colourText).value_or(m_colourNumber);
    describe();
    update();
}

QSize SlidePreview::minimumSizeHint() const
{
    // 160 × 120 at the usual font, growing with it.
    const int unit = fontMetrics().height();
    return {unit * 10, unit * 15 / 2};
}

QSize SlidePreview::sizeHint() const
{
    return minimumSizeHint() * 2;
}

void SlidePreview::paintEvent(QPaintEvent*)
{
    QImage image;
    // An image name without a path means there is no working directory to find it in.
    bool missing = !m_imageName.isEmpty() && m_imagePath.isEmpty();
    if (!m_imagePath.isEmpty()) {
        // Asked for at each paint in device pixels, so that a resize requests the new size by
        // itself; high priority puts it before the strip's thumbnails in the queue.
        const Thumbnail thumbnail = m_cache.thumbnail(m_imagePath, size() * devicePixelRatio(),
                                                      ThumbnailCache::Priority::High);
        missing = thumbnail.state == Thumbnail::State::Missing;
        if (thumbnail.state == Thumbnail::State::Ready)
            m_lastImage = thumbnail.image;
        // While a decode is pending this is the previous picture of the same file, or null, which
        // leaves the bare colour.
        if (!missing)
            image = m_lastImage;
    }
    QPainter painter(this);
    paintSlidePicture(painter, rect(), paletteColour(m_colourNumber), image, missing);
}

void SlidePreview::thumbnailReady(const QString& path)
{
    // The cache tells of every image it decodes, the strip's too; the repaint then fetches this
    // one from it.
    if (path == m_imagePath)
        update();
}

void SlidePreview::describe()
{
    setAccessibleDescription(slideDescription(
        m_number, m_imageName, QString::fromLatin1(BackgroundPalette::entry(m_colourNumber).name)));
}
