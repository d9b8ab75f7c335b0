// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;
class ThumbnailCache;

// A slide's picture: its background colour, with its image centred over it,
// scaled down to fit with its aspect kept and never scaled up; "image
// missing" written on the colour where the image cannot be had.
void paintSlidePicture(QPainter& painter, const QRectF& area, const QColor& colour,
                       const QImage& image, bool imageMissing);
// The same picture as an image of size logical pixels.
QImage slidePicture(QSize size, qreal devicePixelRatio, QColor colour, const QImage& image,
                    bool imageMissing);

// The palette colour of a stored colour text; only "1" to "16" have one.
std::optional<QColor> backgroundColour(const QString& colourText);

// Where a slide's image lies: in the working directory; empty while there is
// none, or when the slide has no image.
QString slideImagePath(const QString& workingDirectory, const QString& imageName);

// "Slide 3: sunset.jpg on Navy", or "Slide 3: no image on Navy".
QString slideDescription(int number, const QString& imageName, const QString& colourName);

// The current slide's picture on the Slide tab. The image is read at the
// widget's own size through the cache; until it is ready the colour shows.
class SlidePreview : public QWidget
{
    Q_OBJECT

public:
    explicit SlidePreview(ThumbnailCache& cache, QWidget* parent = nullptr);

    // A colour text outside "1" to "16" leaves the colour as it was.
    void showSlide(int number, const QString& imageName, const QString& imagePath,
                   const QString& colourText);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void thumbnailReady(const QString& path);
    void describe();

    ThumbnailCache& m_cache;
    int m_number = 1;
    QString m_imageName;
    QString m_imagePath;
    int m_colourNumber = 1;
    // The last picture decoded of the image, shown while a decode at a new
    // size is under way.
    QImage m_lastImage;
};
