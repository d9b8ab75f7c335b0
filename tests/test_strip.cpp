// SPDX-License-Identifier: GPL-3.0-or-later
// The slide's picture, the thumbnails decoded off the user-interface thread
// and the strip of slides, with real image files and real drops.
#include "support/TempDir.h"

#include "project/SlideOperations.h"
#include "widgets/SlidePicture.h"
#include "widgets/SlideStrip.h"
#include "widgets/ThumbnailCache.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {

// None of the three carries an alpha byte. An exact comparison therefore masks the pixel with
// 0xFFFFFF first, as pixelsNotOf does, while near looks at the three channels and needs no mask.
constexpr QRgb navy = 0x000066;
constexpr QRgb red = 0xFF0000;
constexpr QRgb blue = 0x0000FF;

// 80 × 40, the left half red and the right half blue, as a GIF (Qt writes
// no GIF of its own).
const char twoColourGif[] =
    "\x47\x49\x46\x38\x37\x61\x50\x00\x28\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff\x2c\x00\x00\x00"
    "\x00\x50\x00\x28\x00\x00\x02\x84\x84\x8f\xa9\xcb\x18\x0f\xa3\x9c\xb4\xc6\x86\x33\xb6\xbc\x73"
    "\x0d\x86\x80\x47\x96\x81\x88\x36\xe6\x6a\xa5\x6e\xc2\xc6\xd2\x4b\x8f\xf2\x5d\xbf\x37\x9e\xa7"
    "\xbb\xdc\xf3\xfd\x58\x41\xd4\x90\x58\x0c\x1d\x57\x49\xe5\xb2\xd4\x04\x3d\xa1\xd1\xcc\x94\x54"
    "\xb5\x5e\x3b\xd9\xcd\xf6\xd3\x65\x7c\xc1\x61\xc5\xb8\x55\x36\x9f\x29\x69\xf5\x7a\xd6\x76\xbc"
    "\xe1\x71\xc3\x9c\x5e\xbf\x5f\xea\x76\xfd\x83\xdf\xe7\x07\x68\x23\x08\xe8\xf7\x67\x78\x38\x78"
    "\x78\x92\x58\xc8\xc7\xb8\xa8\xe8\xa8\x27\xf9\x98\x37\x09\x99\x89\x79\x19\x17\x49\x79\x67\xa9"
    "\x57\x00\x00\x3b";

// The image starts uninitialised, so the two rectangles have to cover it completely. The right one
// takes the remaining width rather than half: a width of 41 gives 20 red and 21 blue columns.
QImage twoColours(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), QColor(red));
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(),
                     QColor(blue));
    return image;
}

// For "gif" the size is ignored and the file is 80 × 40, so a GIF row has to expect that size. A
// QVERIFY that fails in here returns from this helper alone, and the calling test runs on with its
// failure recorded.
void writeImage(const QString& path, const char* format, QSize size)
{
    // The explicit length keeps the zero bytes inside the GIF data, which would end a plain C
    // string early, and the minus one drops the terminator that the literal adds.
    if (QByteArray(format) == "gif")
        writeBytes(path, QByteArray(twoColourGif, sizeof twoColourGif - 1));
    else
        QVERIFY(twoColours(size).save(path, format, 95));
}

// JPEG keeps colours only approximately.
bool near(QRgb actual, QRgb expected)
{
    // The tolerance of 24 a channel absorbs compression error yet keeps the test colours apart:
    // navy and blue differ by 255 - 102 = 153 in the blue channel alone.
    return std::abs(qRed(actual) - qRed(expected)) <= 24 &&
           std::abs(qGreen(actual) - qGreen(expected)) <= 24 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 24;
}

// A macro rather than a function, because QVERIFY2 has to return from the test itself and report
// the line where the check stands. The arguments are repeated in the expansion, so they must have
// no side effects.
#define QUARNEL_COMPARE_PIXEL(image, x, y, expected)                                               \
    QVERIFY2(near((image).pixel(x, y), expected),                                                  \
             qPrintable(QString("pixel %1,%2 is %3, expected %4")                                  \
                            .arg(x)                                                                \
                            .arg(y)                                                                \
                            .arg((image).pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))                \
                            .arg(expected, 6, 16, QChar('0'))))

// Pixels of the picture that are not the colour: the writing on it.
int pixelsNotOf(const QImage& image, QRgb colour)
{
    // The match is exact, so this suits flat colours and writing but not JPEG content. The colour
    // passed must have a zero top byte, or every pixel would count as different.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != colour;
    }
    return count;
}

// A drag that enters the strip's viewport at a point, moves there and drops,
// as the window system delivers it.
bool dropOnto(QAbstractItemView& view, QPoint at, const QMimeData& data, Qt::DropAction action)
{
    // The order matters: QApplication hands the move and the drop to the widget that accepted the
    // enter. The events go to the viewport because that is where an item view receives its drags.
    QDragEnterEvent enter(at, action, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &enter);
    // A refused enter ends the drag here, as no drop would follow it. After an accepted one, the
    // result is whether the drop itself was accepted.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, action, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(at, action, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &drop);
    return drop.isAccepted();
}

QImage pictureOf(QWidget& widget)
{
    // grab() paints the widget at once, so a test sees the current state without waiting for a
    // paint event. The tests index the result by logical position, which presumes a device pixel
    // ratio of 1.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A document with the folders the strip finds its images in.
struct StripProject : AppletDocument
{
    Folders folders;
};

// A strip of a project's slides over a model of its own, shown 600 pixels wide.
struct ShownStrip
{
    // The parameter has a name of its own so that "project" in the initialiser list means the
    // member. The model has to refer to the copy that lives as long as it does, not to the
    // argument.
    explicit ShownStrip(StripProject slides)
        : project(std::move(slides)), model(project, project.folders, cache)
    {
        view.setModel(&model);
        view.resize(600, view.sizeHint().height());
        view.show();
    }

    // The order of these members is needed: the project and the cache are built before the model
    // that uses them. In destruction the view goes first, then the model, and only then what they
    // refer to.
    StripProject project;
    ThumbnailCache cache;
    SlideStripModel model;
    SlideStrip view;
};

// Qt Test runs each private slot as a test, paired with the rows of the _data slot of the same
// name if there is one. The helpers stand outside the slots section so that they are not run as
// tests. One object serves the whole run, so files written by one test are still there for the
// next.
class StripTest : public QObject
{
    Q_OBJECT

private:
    // A preview shown at 160 × 120 logical pixels.
    std::unique_ptr<SlidePreview> preview(ThumbnailCache& cache)
    {
        // The preview goes on using the cache after this returns, so callers declare the cache
        // first and the widget is destroyed before it.
        auto widget = std::make_unique<SlidePreview>(cache);
        widget->setFixedSize(160, 120);
        widget->show();
        return widget;
    }

    StripProject projectWithSlides(int count)
    {
        // Slides are addressed by number from 1 in project.slides, whereas the rows of the model
        // count from 0: slides[2] is row 1. The count is held as text, which lets
        // modelFollowsTheCount leave it empty.
        StripProject project;
        initialiseSlides(project.slides);
        project.folders.workingDirectory = dir.path();
        project.settings.slideCount = QString::number(count);
        return project;
    }

private Q_SLOTS:
    void previewShowsTheImage_data()
    {
        // imageRect is where the image should lie in the 160 × 120 preview: centred, and not
        // enlarged. For 80 × 40 that is left (160 - 80) / 2 = 40 and top (120 - 40) / 2 = 40.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<QRect>("imageRect");
        QTest::newRow("png, smaller than the preview")
            << "png" << QSize(80, 40) << QRect(40, 40, 80, 40);
        QTest::newRow("jpeg, smaller") << "jpg" << QSize(80, 40) << QRect(40, 40, 80, 40);
        QTest::newRow("gif, smaller") << "gif" << QSize(80, 40) << QRect(40, 40, 80, 40);
        // The width limits the scale: 160 / 400 = 0.4 makes the image 160 × 40, which leaves 40
        // rows of colour above and below.
        QTest::newRow("png, wider, scaled down")
            << "png" << QSize(400, 100) << QRect(0, 40, 160, 40);
        // Here the height limits it: 120 / 300 = 0.4 gives 40 × 120, with 60 columns of colour on
        // either side.
        QTest::newRow("jpeg, taller, scaled down")
            << "jpg" << QSize(100, 300) << QRect(60, 0, 40, 120);
        QTest::newRow("jpeg, 2000 × 1500") << "jpg" << QSize(2000, 1500) << QRect(0, 0, 160, 120);
    }

    void previewShowsTheImage()
    {
        QFETCH(QString, format);
        QFETCH(QSize, imageSize);
        QFETCH(QRect, imageRect);
        const QString name = "sunset." + format;
        writeImage(dir.file(name), qPrintable(format), imageSize);
        ThumbnailCache cache;
        // The spy is connected before the image is asked for. wait() reacts only to a signal
        // emitted while it runs, so the test relies on the result arriving through the event loop
        // and not during the grab before it.
        QSignalSpy ready(&cache, &ThumbnailCache::thumbnailReady);
        const auto widget = preview(cache);
        // The last argument is the colour as text: "3" is Navy, as the accessible description
        // checked at the end says.
        widget->showSlide(3, name, dir.file(name), "3");
        // Until the image is decoded, the colour alone.
        QCOMPARE(pixelsNotOf(pictureOf(*widget), navy), 0);
        QVERIFY(ready.wait());

        const QImage picture = pictureOf(*widget);
        // The probes keep a few pixels away from edges, where scaling and JPEG blend the colours.
        // For the 80 × 40 image at 40,40 the blue half starts at x = 80; the centre is 79, so x =
        // 76 must be red and x = 82 blue.
        const int middle = imageRect.center().y();
        QUARNEL_COMPARE_PIXEL(picture, imageRect.left() + 2, middle, red);
        QUARNEL_COMPARE_PIXEL(picture, imageRect.right() - 2, middle, blue);
        QUARNEL_COMPARE_PIXEL(picture, imageRect.center().x() - 3, imageRect.top() + 1, red);
        QUARNEL_COMPARE_PIXEL(picture, imageRect.center().x() + 3, imageRect.bottom() - 1, blue);
        // An image that reaches the edge of the preview has no border to probe on that side. The
        // 2000 × 1500 one fills the preview and skips both checks.
        if (imageRect.left() > 0)
            QUARNEL_COMPARE_PIXEL(picture, imageRect.left() - 2, middle, navy);
        if (imageRect.top() > 0)
            QUARNEL_COMPARE_PIXEL(picture, imageRect.center().x(), imageRect.top() - 2, navy);
        QCOMPARE(widget->accessibleDescription(), "Slide 3: " + name + " on Navy");
    }

    void previewOfAnImageMissing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // This row has to come before the next one, which writes notes.jpg into the directory that
        // both share. Empty bytes mean that no file is written.
        QTest::newRow("no such file") << QByteArray();
        QTest::newRow("not an image") << QByteArray("plain text, not a picture\n");
    }

    void previewOfAnImageMissing()
    {
        QFETCH(QByteArray, bytes);
        if (!bytes.isEmpty())
            writeBytes(dir.file("notes.jpg"), bytes);
        ThumbnailCache cache;
        const auto widget = preview(cache);
        widget->showSlide(2, "notes.jpg", dir.file("notes.jpg"), "3");
        // Polling serves both rows. The cache knows at the first request that a file is not there,
        // but finds out that a file is no image only after trying to decode it. More than 30
        // pixels off the background count as writing.
        QTRY_VERIFY(pixelsNotOf(pictureOf(*widget), navy) > 30);
        const QImage picture = pictureOf(*widget);
        QCOMPARE(picture.pixel(0, 0) & 0xFFFFFF, navy);
        QCOMPARE(picture.pixel(159, 119) & 0xFFFFFF, navy);
        // White writing on the dark colour.
        QCOMPARE(pixelsNotOf(picture.copy(0, 0, 160, 30), navy), 0);
        // Navy has a grey value of 5 × 102 / 32 = 15, so a pixel above 160 can only come from
        // light writing and not from the background.
        int light = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                light += qGray(picture.pixel(x, y)) > 160;
        }
        QVERIFY(light > 10);
    }

    void previewFollowsTheSlide()
    {
        ThumbnailCache cache;
        const auto widget = preview(cache);
        QCOMPARE(widget->accessibleName(), "Slide preview");
        QCOMPARE(widget->accessibleDescription(), "Slide 1: no image on Black");
        QCOMPARE(pixelsNotOf(pictureOf(*widget), 0x000000), 0);

        // With neither a name nor a path the preview is the plain colour, without the writing that
        // an image not found brings. The calls below build on the navy set here, so their order
        // matters.
        widget->showSlide(3, "", "", "3");
        QCOMPARE(widget->accessibleDescription(), "Slide 3: no image on Navy");
        QCOMPARE(pixelsNotOf(pictureOf(*widget), navy), 0);

        // A colour text outside the palette leaves the colour as it was.
        widget->showSlide(4, "", "", "17");
        QCOMPARE(widget->accessibleDescription(), "Slide 4: no image on Navy");
        QCOMPARE(pixelsNotOf(pictureOf(*widget), navy), 0);

        // An image named before there is a working directory to hold it.
        widget->showSlide(4, "sunset.jpg", "", "16");
        QCOMPARE(widget->accessibleDescription(), "Slide 4: sunset.jpg on White");
        // There is no file to decode, so the writing has to be there at once, without any wait.
        QVERIFY(pixelsNotOf(pictureOf(*widget), 0xFFFFFF) > 30);
    }

    void previewSize()
    {
        ThumbnailCache cache;
        SlidePreview widget(cache);
        const QSize minimum = widget.minimumSizeHint();
        QVERIFY(minimum.width() >= 120 && minimum.height() >= 90);
        // Multiplying out tests the 4 : 3 ratio without rounding: 120 × 3 equals 90 × 4.
        QCOMPARE(minimum.width() * 3, minimum.height() * 4);
        QFont larger = widget.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        widget.setFont(larger);
        // The minimum has to grow with the font. Twice the point size must add more than half to
        // the width, so a minimum of 120 would have to pass 180.
        QVERIFY(widget.minimumSizeHint().width() > minimum.width() * 3 / 2);
    }

    void pictureAtTwiceTheDensity()
    {
        // The size is in logical pixels and the result has twice as many each way. The 80 × 40
        // image covers 160 × 80 of the 320 × 240 pixels, from x = 80 to 239, and each probe lies
        // two pixels or so from one of those edges.
        const QImage picture =
            slidePicture(QSize(160, 120), 2, QColor(navy), twoColours({80, 40}), false);
        QCOMPARE(picture.size(), QSize(320, 240));
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QUARNEL_COMPARE_PIXEL(picture, 78, 120, navy);
        QUARNEL_COMPARE_PIXEL(picture, 82, 120, red);
        QUARNEL_COMPARE_PIXEL(picture, 238, 120, blue);
        QUARNEL_COMPARE_PIXEL(picture, 242, 120, navy);
    }

    void cacheScalesDown_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<QSize>("thumbnailSize");
        // The thumbnail is the largest of the image's own proportions that fits in 64 × 48. For
        // 400 × 100 the width decides: 64 / 400 × 100 = 16.
        QTest::newRow("2000 × 1500 JPEG") << QSize(2000, 1500) << QSize(64, 48);
        QTest::newRow("wide") << QSize(400, 100) << QSize(64, 16);
        QTest::newRow("smaller, not scaled up") << QSize(40, 30) << QSize(40, 30);
    }

    void cacheScalesDown()
    {
        QFETCH(QSize, imageSize);
        writeImage(dir.file("picture.jpg"), "jpg", imageSize);
        ThumbnailCache cache;
        QSignalSpy ready(&cache, &ThumbnailCache::thumbnailReady);
        // The first request only starts the decoding and answers Pending. The caller has to ask
        // again after thumbnailReady, which carries the path and not the picture.
        QCOMPARE(cache.thumbnail(dir.file("picture.jpg"), {64, 48}).state,
                 Thumbnail::State::Pending);
        QVERIFY(ready.wait());
        QCOMPARE(ready.first().first().toString(), dir.file("picture.jpg"));
        const Thumbnail thumbnail = cache.thumbnail(dir.file("picture.jpg"), {64, 48});
        QCOMPARE(thumbnail.state, Thumbnail::State::Ready);
        QTEST(thumbnail.image.size(), "thumbnailSize");
    }

    void cacheFollowsModificationTime()
    {
        const QString path = dir.file("changing.png");
        // The file holds the red half alone, and PNG is lossless, so the colour can be compared
        // exactly below.
        QVERIFY(QImage(twoColours({40, 30}).copy(0, 0, 20, 30)).save(path)); // red
        ThumbnailCache cache;
        QSignalSpy ready(&cache, &ThumbnailCache::thumbnailReady);
        cache.thumbnail(path, {64, 48});
        QVERIFY(ready.wait());
        QCOMPARE(cache.thumbnail(path, {64, 48}).image.pixel(5, 5) & 0xFFFFFF, red);
        // Asked again, it is ready at once and not decoded again.
        QCOMPARE(cache.thumbnail(path, {64, 48}).state, Thumbnail::State::Ready);
        // The wait runs the event loop, so that the signal of an unwanted second decoding would
        // have time to arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(ready.count(), 1);
        // Each size is a picture of its own.
        QCOMPARE(cache.thumbnail(path, {32, 24}).state, Thumbnail::State::Pending);
        QVERIFY(ready.wait());

        QVERIFY(QImage(twoColours({40, 30}).copy(20, 0, 20, 30)).save(path)); // blue, same size
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Both versions may be saved within the resolution of the file system's clock, so the time
        // is moved ten seconds ahead. This has to follow the save, which sets the time itself.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(10),
                                 QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(cache.thumbnail(path, {64, 48}).state, Thumbnail::State::Pending);
        QVERIFY(ready.wait());
        QCOMPARE(cache.thumbnail(path, {64, 48}).image.pixel(5, 5) & 0xFFFFFF, blue);
    }

    // The slide's own picture is decoded before the thumbnails asked for
    // before it.
    void cacheDecodesHighPriorityFirst()
    {
        for (int n = 1; n <= 4; ++n)
            QVERIFY(twoColours({400, 300}).save(dir.file(QString("queued%1.png").arg(n))));
        // A single thread makes the order of decoding observable. The cache only borrows the pool,
        // which is declared first and so outlives it.
        QThreadPool onePool;
        onePool.setMaxThreadCount(1);
        ThumbnailCache cache(&onePool);
        QSignalSpy ready(&cache, &ThumbnailCache::thumbnailReady);
        for (int n = 1; n <= 3; ++n)
            cache.thumbnail(dir.file(QString("queued%1.png").arg(n)), {64, 48});
        cache.thumbnail(dir.file("queued4.png"), {160, 120}, ThumbnailCache::Priority::High);
        QTRY_COMPARE(ready.count(), 4);
        // The thread is free when queued1 is asked for, yet queued4 has to come first, so requests
        // must not simply start in the order they are made. Of the normal ones, only the last
        // place of queued3 is checked.
        QCOMPARE(ready.first().first().toString(), dir.file("queued4.png"));
        QCOMPARE(ready.last().first().toString(), dir.file("queued3.png"));
    }

    void cacheReportsMissing()
    {
        ThumbnailCache cache;
        QSignalSpy ready(&cache, &ThumbnailCache::thumbnailReady);
        // A path that does not exist and one that is a directory are refused at once. The text
        // file looks like a PNG by its name, so it is Pending until the decoding fails, and
        // thumbnailReady is emitted for that failure too.
        QCOMPARE(cache.thumbnail(dir.file("gone.png"), {64, 48}).state, Thumbnail::State::Missing);
        QCOMPARE(cache.thumbnail(dir.path(), {64, 48}).state, Thumbnail::State::Missing);
        writeBytes(dir.file("text.png"), "not a picture");
        QCOMPARE(cache.thumbnail(dir.file("text.png"), {64, 48}).state, Thumbnail::State::Pending);
        QVERIFY(ready.wait());
        QCOMPARE(cache.thumbnail(dir.file("text.png"), {64, 48}).state, Thumbnail::State::Missing);
    }

    void modelRows()
    {
        StripProject project = projectWithSlides(3);
        project.slides[2].colour = "12";
        project.slides[3].backgroundImage = "sunset.png";
        QVERIFY(twoColours({64, 48}).save(dir.file("sunset.png")));
        ThumbnailCache cache;
        SlideStripModel model(project, project.folders, cache);
        QCOMPARE(model.rowCount(), 3);
        const QModelIndex second = model.index(1);
        QCOMPARE(model.data(second, Qt::DisplayRole).toString(), "2");
        QCOMPARE(model.data(second, Qt::AccessibleTextRole).toString(), "Slide 2");
        QCOMPARE(model.data(second, Qt::ToolTipRole).toString(), "Slide 2");
        QCOMPARE(model.data(second, Qt::AccessibleDescriptionRole).toString(),
                 "Slide 2: no image on Red");
        const QImage redSlide = model.data(second, Qt::DecorationRole).value<QPixmap>().toImage();
        QCOMPARE(redSlide.size(), QSize(64, 48));
        QCOMPARE(pixelsNotOf(redSlide.convertToFormat(QImage::Format_RGB32), red), 0);

        // The thumbnail shows the colour until the image is ready.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex third = model.index(2);
        QImage picture = model.data(third, Qt::DecorationRole).value<QPixmap>().toImage();
        QCOMPARE(pixelsNotOf(picture.convertToFormat(QImage::Format_RGB32), 0x000000), 0);
        QVERIFY(changed.wait());
        QCOMPARE(changed.first().first().toModelIndex(), third);
        picture = model.data(third, Qt::DecorationRole).value<QPixmap>().toImage();
        // The 64 × 48 image fills the thumbnail, with red up to x = 31 and blue from x = 32. The
        // probes at 5 and 58 lie well inside each half.
        QUARNEL_COMPARE_PIXEL(picture, 5, 24, red);
        QUARNEL_COMPARE_PIXEL(picture, 58, 24, blue);
    }

    void modelFollowsTheCount()
    {
        StripProject project = projectWithSlides(3);
        ThumbnailCache cache;
        SlideStripModel model(project, project.folders, cache);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // The model reads the project it was given but does not notice a change by itself;
        // refresh() compares the count with its rows. Going from 3 to 254 has to be one insertion
        // of rows 3 to 253.
        project.settings.slideCount = "254";
        model.refresh();
        QCOMPARE(model.rowCount(), 254);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 3);
        QCOMPARE(inserted.first().at(2).toInt(), 253);
        // Every slide may have changed with the count.
        QCOMPARE(changed.last().at(1).toModelIndex().row(), 253);

        // A count being typed over leaves the strip as it was.
        project.settings.slideCount = "";
        model.refresh();
        QCOMPARE(model.rowCount(), 254);

        project.settings.slideCount = "2";
        model.refresh();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(removed.count(), 1);

        changed.clear();
        // With a count of 2, slide 2 is row 1 and slide 3 has no row, so only the first call may
        // emit a signal.
        model.slideChanged(2);
        model.slideChanged(3); // hidden
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toModelIndex().row(), 1);
    }

    void dragAndDropOfSlides_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("onto");
        QTest::addColumn<int>("to");
        // onto: the slide dropped on, 0 for a drop between slides at row.
        QTest::newRow("onto a later slide") << 1 << -1 << 3 << 3;
        QTest::newRow("onto an earlier slide") << 4 << -1 << 2 << 2;
        QTest::newRow("before the first") << 3 << 0 << 0 << 1;
        // Row 3 is the gap before slide 4. Taking slide 1 out moves the slides before that gap
        // down by one, so it ends as number 3: the order becomes 2, 3, 1, 4, 5.
        QTest::newRow("between later slides") << 1 << 3 << 0 << 3;
        // Row -1 without a slide underneath is the empty space after the thumbnails, which stands
        // for the end: number 5 of 5.
        QTest::newRow("past the last") << 2 << -1 << 0 << 5;
    }

    void dragAndDropOfSlides()
    {
        QFETCH(int, from);
        QFETCH(int, row);
        QFETCH(int, onto);
        StripProject project = projectWithSlides(5);
        ThumbnailCache cache;
        SlideStripModel model(project, project.folders, cache);
        QSignalSpy moves(&model, &SlideStripModel::moveRequested);
        // mimeData() returns a new object that belongs to the caller, hence the unique_ptr.
        const std::unique_ptr<QMimeData> data(model.mimeData({model.index(from - 1)}));
        QVERIFY(data->hasFormat(SlideStripModel::MimeType));
        QVERIFY(model.canDropMimeData(data.get(), Qt::MoveAction, row, 0, {}));
        const QModelIndex parent = onto ? model.index(onto - 1) : QModelIndex();
        QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, row, 0, parent));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.first().at(0).toInt(), from);
        QTEST(moves.first().at(1).toInt(), "to");
        // The model only asks; the project is as it was.
        QCOMPARE(project.slides[1], projectWithSlides(5).slides[1]);
        QCOMPARE(model.rowCount(), 5);
    }

    void dropOfASlideOntoItself()
    {
        StripProject project = projectWithSlides(3);
        ThumbnailCache cache;
        SlideStripModel model(project, project.folders, cache);
        QSignalSpy moves(&model, &SlideStripModel::moveRequested);
        const std::unique_ptr<QMimeData> data(model.mimeData({model.index(1)}));
        QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, model.index(1)));
        // Row 2 is the gap just after slide 2. Once the slide is taken out, that gap is its old
        // place, so nothing would move and the drop is refused like the one onto itself.
        QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, 2, 0, {}));
        QCOMPARE(moves.count(), 0);
    }

    void strip()
    {
        ShownStrip shown(projectWithSlides(5));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        SlideStripModel& model = shown.model;
        SlideStrip& view = shown.view;
        QCOMPARE(view.objectName(), "SlideStrip");
        QCOMPARE(view.accessibleName(), "Slides");
        QCOMPARE(view.viewMode(), QListView::IconMode);
        QCOMPARE(view.flow(), QListView::LeftToRight);
        QVERIFY(!view.isWrapping());
        QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
        // One row: every thumbnail at the same height, each right of the one before.
        const QRect first = view.visualRect(model.index(0));
        const QRect fifth = view.visualRect(model.index(4));
        QCOMPARE(fifth.top(), first.top());
        QVERIFY(fifth.left() > first.right());
        QVERIFY(view.viewport()->rect().contains(first));

        // This takes a slide number, so 3 selects row 2. The spy is created afterwards and does
        // not record this selection.
        view.setCurrentSlide(3);
        QCOMPARE(view.currentIndex().row(), 2);
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(2)});

        QSignalSpy clicked(&view, &SlideStrip::slideClicked);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, fifth.center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().first().toInt(), 5);
        // The key starts from slide 5, which the click has just made current, and it is reported
        // through the same signal as a click. takeFirst() empties the spy each time, so every
        // count starts from zero.
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().first().toInt(), 4);

        // The context menu works on the slide under it, which it makes current.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, first.center(),
                               view.viewport()->mapToGlobal(first.center()));
        QApplication::sendEvent(view.viewport(), &menu);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().first().toInt(), 1);
        QCOMPARE(view.currentIndex().row(), 0);
    }

    void slideDroppedOnTheStrip()
    {
        ShownStrip shown(projectWithSlides(5));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        SlideStripModel& model = shown.model;
        SlideStrip& view = shown.view;
        QSignalSpy moves(&model, &SlideStripModel::moveRequested);
        const std::unique_ptr<QMimeData> data(model.mimeData({model.index(0)}));
        // The centre of the thumbnail makes this a drop onto slide 4 and not between two slides,
        // so slide 1 has to be asked to become number 4.
        QVERIFY(dropOnto(view, view.visualRect(model.index(3)).center(), *data, Qt::MoveAction));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.first().at(0).toInt(), 1);
        QCOMPARE(moves.first().at(1).toInt(), 4);
    }

    void filesDroppedOnTheStrip()
    {
        QVERIFY(twoColours({40, 30}).save(dir.file("sunset.png")));
        QVERIFY(twoColours({40, 30}).save(dir.file("photo.jpg")));
        writeBytes(dir.file("notes.txt"), "plain text");
        // An image by its content, whatever its name says.
        QVERIFY(twoColours({40, 30}).save(dir.file("misnamed.txt"), "png"));
        ShownStrip shown(projectWithSlides(2));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        SlideStripModel& model = shown.model;
        SlideStrip& view = shown.view;

        QSignalSpy dropped(&model, &SlideStripModel::imagesDropped);
        QSignalSpy moves(&model, &SlideStripModel::moveRequested);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.file("sunset.png")),
                      QUrl::fromLocalFile(dir.file("notes.txt")),
                      QUrl::fromLocalFile(dir.file("photo.jpg")),
                      QUrl::fromLocalFile(dir.file("misnamed.txt")),
                      QUrl("https://example.org/remote.png")});
        QVERIFY(dropOnto(view, view.visualRect(model.index(1)).center(), data, Qt::CopyAction));
        QCOMPARE(dropped.count(), 1);
        // The accepted images keep the order in which they were dropped, with the rejected ones
        // left out between them.
        QCOMPARE(
            dropped.first().at(0).toStringList(),
            QStringList({dir.file("sunset.png"), dir.file("photo.jpg"), dir.file("misnamed.txt")}));
        // A rejected local file is listed by its bare name and a remote one by its whole address,
        // each with the reason in brackets.
        QCOMPARE(dropped.first().at(1).toStringList(),
                 QStringList({"notes.txt (not an image)",
                              "https://example.org/remote.png (not a local file)"}));
        QCOMPARE(moves.count(), 0);
    }

private:
    // Removing or renaming files here affects later tests as well. Tests that reuse a name such as
    // sunset.png overwrite it and start with a cache of their own.
    TempDir dir;
};

// This supplies main() with a QApplication, which the widgets need. The .moc file is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(StripTest)
#include "test_strip.moc"
