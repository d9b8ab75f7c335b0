// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/WebPictures.h"
#include "support/PageDoubles.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <sys/stat.h>

namespace {

// An image file of a size, in the format its name's ending says, with a
// different colour in each half so that a mirrored or turned picture shows.
QByteArray imageBytes(QSize size, const char* format, QColor left = Qt::red)
{
    // The left half gets the given colour and the right half stays blue. For an odd width the
    // division rounds down, so the blue half is one column wider.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, left);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// Gives each test its own directory and a show of 160×120. dir must stay declared before work,
// because members are initialised in that order and work takes its path from dir.
struct Fixture
{
    TempDir dir;
    WebPictureWork work{dir.path(), {}, 160, 120};

    // Writes the file and also lists it in the work, making the subfolder first when the name has
    // one. A test that needs a listed image without a proper file appends to work.images directly.
    void image(const QString& name, QSize size, const char* format = "png", QColor left = Qt::red)
    {
        QDir().mkpath(QFileInfo(dir.file(name)).path());
        writeBytes(dir.file(name), imageBytes(size, format, left));
        work.images << name;
    }
    // Runs to the end without reporting: no progress function is passed and the cancel flag stays
    // false. progressAndCancel calls prepareWebPictures itself for that reason.
    WebPictureOutcome prepare()
    {
        const std::atomic_bool cancel = false;
        return prepareWebPictures(work, nullptr, cancel);
    }
    // The name carries the size of the box the picture must fit, not the size of the picture. A
    // 40×30 image at scale 1 is therefore found under a name with 160x120, and at scale 2 under
    // 320x240.
    QString picture(const QString& image, int scale) const
    {
        return dir.file(webPictureName(image, work.width * scale, work.height * scale));
    }
};

// The format and size of an image file, as read back.
QPair<QByteArray, QSize> formatAndSize(const QString& path)
{
    // A missing or unreadable file gives an empty format and an invalid size, so a comparison with
    // the expected pair fails without a separate check that the file exists.
    QImageReader reader(path);
    return {reader.format(), reader.size()};
}

// Takes seconds, whereas modified() returns milliseconds, so callers multiply by 1000 to compare.
// The file has to be open for setFileTime to work, and opening it read-only leaves its contents
// alone. A failed QVERIFY here marks the test as failed but returns only from this helper.
void setModified(const QString& path, qint64 seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds),
                             QFileDevice::FileModificationTime));
}

qint64 modified(const QString& path)
{
    return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

} // namespace

class WebPicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesCarryTheImageAndTheSize()
    {
        // The image's own ending stays in the name, so sun.gif and sun.png would get different
        // pictures. A subfolder is kept below quarnel-web, as the second case shows.
        QCOMPARE(webPictureName("sun.gif", 640, 480), "quarnel-web/sun.gif.640x480.webp");
        QCOMPARE(webPictureName("pictures/my moon.jpg", 1280, 960),
                 "quarnel-web/pictures/my moon.jpg.1280x960.webp");
    }

    // Each image fits the show at 1× and 2×, as WebP, never enlarged.
    void bothSizesAsWebPWithinTheShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("single");
        QTest::addColumn<QSize>("twice");
        // The tighter side decides the scale. For the 100×400 image that is the height: 120 / 400
        // = 0.3 gives 30×120, and 240 / 400 = 0.6 gives 60×240. The 200×150 image is reduced for
        // 160×120 but already fits 320×240, so there it keeps its own size.
        QTest::newRow("a large PNG")
            << "large.png" << QSize(800, 600) << QSize(160, 120) << QSize(320, 240);
        QTest::newRow("a tall JPEG")
            << "tall.jpg" << QSize(100, 400) << QSize(30, 120) << QSize(60, 240);
        QTest::newRow("a BMP between the sizes")
            << "mid.bmp" << QSize(200, 150) << QSize(160, 120) << QSize(200, 150);
        QTest::newRow("a small PNG, never enlarged")
            << "small.png" << QSize(40, 30) << QSize(40, 30) << QSize(40, 30);
        QTest::newRow("in a subfolder")
            << "pictures/sun.png" << QSize(320, 240) << QSize(160, 120) << QSize(320, 240);
    }

    void bothSizesAsWebPWithinTheShow()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QSize, single);
        QFETCH(QSize, twice);
        Fixture f;
        // The ending picks the format the file is written in. The temporary byte array lives until
        // the call ends, so the pointer into it stays valid throughout.
        f.image(name, size, QFileInfo(name).suffix().toLatin1().constData());
        const QByteArray source = readBytes(f.dir.file(name));
        const WebPictureOutcome outcome = f.prepare();
        QCOMPARE(outcome.failures, QStringList());
        // One image gives two pictures, even where both come out at the same size as with the
        // small PNG.
        QCOMPARE(outcome.written, 2);
        QCOMPARE(formatAndSize(f.picture(name, 1)), qMakePair(QByteArray("webp"), single));
        QCOMPARE(formatAndSize(f.picture(name, 2)), qMakePair(QByteArray("webp"), twice));
        // The picture is the image, the right way round.
        const QImage shown(f.picture(name, 1));
        // The samples lie two pixels in from the left and right edges, far from the border between
        // the colours. The threshold is 200 and not 255 because scaling and compression may shift
        // the colours a little; a mirrored picture would have blue on the left and fail clearly.
        QVERIFY(qRed(shown.pixel(2, shown.height() / 2)) > 200);
        QVERIFY(qBlue(shown.pixel(shown.width() - 3, shown.height() / 2)) > 200);
        QCOMPARE(readBytes(f.dir.file(name)), source);
    }

    // An image that lies in the working directory already is only read, and
    // the folder holds the pictures and their index alone.
    void theSourceIsNeverTouched()
    {
        Fixture f;
        f.image("sun.png", {400, 300});
        const QString source = f.dir.file("sun.png");
        // A fixed time makes the index predictable: 1700000000 seconds must appear there as
        // 1700000000000 milliseconds. It would also give away any rewriting of the source.
        setModified(source, 1700000000);
        const QByteArray bytes = readBytes(source);
        QCOMPARE(f.prepare().written, 2);
        QCOMPARE(readBytes(source), bytes);
        QCOMPARE(modified(source), qint64(1700000000) * 1000);
        // The quarnel-web folder exists by now but is not expected in this list, which names files
        // only.
        QCOMPARE(fileNames(f.dir.path()), QStringList({"sun.png"}));
        QCOMPARE(fileNames(f.dir.file("quarnel-web")),
                 QStringList({"prepared.txt", "sun.png.160x120.webp", "sun.png.320x240.webp"}));
        // Each index line holds the source's size in bytes, the source's modification time in
        // milliseconds and the picture's name without its folder. Both lines carry the same source
        // values, as both pictures come from one image.
        QCOMPARE(readBytes(f.dir.file("quarnel-web/prepared.txt")),
                 QByteArray::number(bytes.size()) + " 1700000000000 sun.png.160x120.webp\n" +
                     QByteArray::number(bytes.size()) + " 1700000000000 sun.png.320x240.webp\n");
    }

    void madeAgainOnlyWhenTheImageChanged()
    {
        Fixture f;
        f.image("sun.png", {400, 300});
        QCOMPARE(f.prepare().written, 2);
        const QByteArray first = readBytes(f.picture("sun.png", 1));
        // The picture's own time is moved into the past, so that writing it again would show. It
        // also makes the picture older than its source, and the run must still keep it: the age of
        // the picture is not what decides.
        setModified(f.picture("sun.png", 1), 1600000000);

        WebPictureOutcome again = f.prepare();
        QCOMPARE(again.written, 0);
        QCOMPARE(again.kept, 2);
        QCOMPARE(modified(f.picture("sun.png", 1)), qint64(1600000000) * 1000);

        // The same name, another picture: its size and time differ.
        writeBytes(f.dir.file("sun.png"), imageBytes({300, 300}, "png", Qt::green));
        // A square image makes the change visible in the result: 300×300 within 160×120 is bounded
        // by the height and gives 120×120.
        again = f.prepare();
        QCOMPARE(again.written, 2);
        QCOMPARE(formatAndSize(f.picture("sun.png", 1)).second, QSize(120, 120));
        QVERIFY(readBytes(f.picture("sun.png", 1)) != first);

        // A picture removed is made again.
        QFile::remove(f.picture("sun.png", 2));
        again = f.prepare();
        QCOMPARE(again.written, 1);
        QCOMPARE(again.kept, 1);
    }

    // Each image that fails is named with its reason; the others go on.
    void failuresNameTheImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The messages are only beginnings, compared with startsWith, so a reason may go on after
        // them. Empty bytes mean that the test body writes no regular file; the names folder.png
        // and pipe.png select what it makes in its place.
        QTest::newRow("not an image") << "notes.png" << QByteArray("just text\n")
                                      << "'notes.png': not an image Quarnel can read";
        QTest::newRow("missing") << "gone.png" << QByteArray() << "'gone.png': File not found";
        QTest::newRow("a folder") << "folder.png" << QByteArray()
                                  << "'folder.png': 'folder.png' is a folder";
        QTest::newRow("a pipe") << "pipe.png" << QByteArray()
                                << "'pipe.png': 'pipe.png' is not a regular file";
    }

    void failuresNameTheImage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Fixture f;
        f.image("before.png", {400, 300});
        if (!bytes.isEmpty())
            writeBytes(f.dir.file(name), bytes);
        if (name == "folder.png")
            QVERIFY(QDir().mkdir(f.dir.file(name)));
        // Opening a pipe for reading normally waits for a writer, and there is none here. The pipe
        // must be recognised before it is opened, or the test would hang instead of failing.
        if (name == "pipe.png")
            QCOMPARE(::mkfifo(QFile::encodeName(f.dir.file(name)).constData(), 0600), 0);
        // The bad image is listed between two good ones, so the test sees both that earlier work
        // stands and that later work goes on. The two good images at two sizes each make the 4
        // pictures expected below.
        f.work.images << name;
        f.image("after.png", {400, 300});
        const WebPictureOutcome outcome = f.prepare();
        QCOMPARE(outcome.failures.size(), 1);
        QVERIFY2(outcome.failures[0].startsWith(message), qPrintable(outcome.failures[0]));
        QCOMPARE(outcome.written, 4);
        QVERIFY(QFileInfo::exists(f.picture("after.png", 2)));
    }

    // A file in the folder that Quarnel did not write stays as it is.
    void aFileOfTheUsersIsLeftAlone()
    {
        Fixture f;
        f.image("sun.png", {400, 300});
        QVERIFY(QDir().mkpath(f.dir.file("quarnel-web")));
        // No prepared.txt is written beside it, so nothing records this file as one of the
        // program's pictures.
        writeBytes(f.picture("sun.png", 1), "mine");
        const WebPictureOutcome outcome = f.prepare();
        QCOMPARE(
            outcome.failures,
            QStringList("'sun.png': quarnel-web/sun.png.160x120.webp is a file Quarnel did not "
                        "write; it is left as it is"));
        QCOMPARE(readBytes(f.picture("sun.png", 1)), QByteArray("mine"));
        // The file in the way at 160×120 stops the whole image: the 320×240 picture is not made
        // either, although its name is free.
        QVERIFY(!QFileInfo::exists(f.picture("sun.png", 2)));
    }

    // A folder of the page's that links elsewhere gets no picture.
    void noPictureLeavesThroughALink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("image");
        // In the first row quarnel-web itself is the link. In the second it is a real folder and
        // only the subfolder the picture would go into is a link, so checking the top folder alone
        // would not be enough.
        QTest::newRow("the folder itself") << "quarnel-web"
                                           << "sun.png";
        QTest::newRow("a subfolder") << "quarnel-web/pictures"
                                     << "pictures/sun.png";
    }

    void noPictureLeavesThroughALink()
    {
        QFETCH(QString, link);
        QFETCH(QString, image);
        Fixture f;
        f.image(image, {400, 300});
        QVERIFY(QDir().mkpath(f.dir.file("elsewhere")));
        // QFile::link does not make folders, so the link's parent has to exist. For the second row
        // this creates a real quarnel-web; for the first it is the working directory, which is
        // there already.
        QVERIFY(QDir().mkpath(QFileInfo(f.dir.file(link)).path()));
        QVERIFY(QFile::link(f.dir.file("elsewhere"), f.dir.file(link)));
        const WebPictureOutcome outcome = f.prepare();
        // The message names quarnel-web in both rows, whichever folder is the link.
        QCOMPARE(outcome.failures,
                 QStringList(
                     QString("'%1': quarnel-web leads out of the working directory through a link")
                         .arg(image)));
        QCOMPARE(fileNames(f.dir.file("elsewhere")), QStringList());
    }

    void progressAndCancel()
    {
        Fixture f;
        for (const QString name : {"a.png", "b.png", "c.png"})
            f.image(name, {200, 100});
        std::atomic_bool cancel = false;
        QList<QPair<int, int>> reported;
        const WebPictureOutcome outcome = prepareWebPictures(
            f.work,
            [&](int done, int total) {
                reported.append({done, total});
                // The flag is set from inside the report for the second image. That image's
                // pictures are already written by then, so 2 images × 2 sizes give 4, and the
                // third image is neither made nor reported.
                if (done == 2)
                    cancel = true;
            },
            cancel);
        QCOMPARE(reported, (QList<QPair<int, int>>{{1, 3}, {2, 3}}));
        QVERIFY(outcome.cancelled);
        QCOMPARE(outcome.written, 4);
        QVERIFY(!QFileInfo::exists(f.picture("c.png", 1)));
    }

    // The size is the one the player reads from the page, and only images
    // the player can reach are prepared, each once.
    void theWorkOfAProject_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("size");
        // Each side falls back by itself: an unreadable width becomes 320 while a good height of
        // 480 stays, and an out-of-range height becomes 240.
        QTest::newRow("plain") << "640"
                               << "480" << QSize(640, 480);
        QTest::newRow("with blanks and a sign") << " +640 "
                                                << " 480" << QSize(640, 480);
        QTest::newRow("hexadecimal, which the player does not read") << "$280"
                                                                     << "480" << QSize(320, 480);
        QTest::newRow("blank and out of range") << " "
                                                << "40000" << QSize(320, 240);
    }

    void theWorkOfAProject()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, size);
        DocumentInFolder project;
        initialiseSlides(project.slides);
        // The test puts no files under this path, so the list of images has to follow from the
        // project's names and not from what is on disk.
        project.workingDirectory = "/site";
        project.settings.width = width;
        project.settings.height = height;
        // Six slides are in the show but seven get an image, so z.png on slide 7 must be left out.
        // Of the rest, the empty name, the one leading out of the directory, the web address and
        // the second a.png are dropped, and the order of first appearance is kept.
        project.settings.slideCount = "6";
        const QStringList images{"a.png",          "",     "../up.png", "a.png", "b/c.gif",
                                 "http://x/y.png", "z.png"};
        // Slides are numbered from 1 while the list starts at 0.
        for (int number = 1; number <= images.size(); ++number)
            project.slides[number].backgroundImage = images[number - 1];
        const WebPictureWork work = webPictureWork(project, project.workingDirectory);
        QCOMPARE(work.workingDirectory, "/site");
        QCOMPARE(QSize(work.width, work.height), size);
        QCOMPARE(work.images, QStringList({"a.png", "b/c.gif"}));
    }
};

QTEST_GUILESS_MAIN(WebPicturesTest)
#include "test_webpictures.moc"
