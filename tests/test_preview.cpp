// SPDX-License-Identifier: GPL-3.0-or-later
// The preview in the real Qt WebEngine under Xvfb: the module the program
// loads, pages of the real generator, images made here.
#include "support/TempDir.h"
#include "ui/PreviewModule.h"
#include "widgets/PreviewEngine.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

constexpr int engineWait = 60000;

// An image of two halves: left red, right blue.
void writeHalves(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    QVERIFY(image.save(path));
}

PreviewProject oneSlide(const QString& folder, const QString& image, const QString& effect,
                        const QString& colour)
{
    PreviewProject project;
    AppletDocument& document = project.document;
    document.settings.width = QStringLiteral("160");
    document.settings.height = QStringLiteral("120");
    document.settings.slideCount = QStringLiteral("1");
    document.settings.slideRate = QStringLiteral("3000");
    document.settings.pageTitle = QStringLiteral("Preview");
    SlideRecord& slide = document.slides[1];
    slide.backgroundImage = image;
    slide.effect = effect;
    slide.frameCount = QStringLiteral("10");
    slide.frameRate = QStringLiteral("30");
    slide.colour = colour;
    project.folders.workingDirectory = folder;
    project.folders.programDirectory = QStringLiteral(QUARNEL_WEB_DIR);
    project.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    return project;
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 &&
           qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void offscreenShowReadsTheCanvas();

private:
    PreviewModule module{QStringLiteral(QUARNEL_PREVIEW_MODULE)};
    PreviewEngine* engine = nullptr;
};

void TestPreview::initTestCase()
{
    engine = module.engine();
    QVERIFY2(engine, qPrintable(module.whyNot()));
}

void TestPreview::offscreenShowReadsTheCanvas()
{
    TempDir dir;
    writeHalves(dir.file(QStringLiteral("halves.png")), QSize(80, 60));
    // No Effect: the picture as it stands, centred on the colour.
    const PreviewProject project = oneSlide(dir.path(), QStringLiteral("halves.png"),
                                            QStringLiteral("7"), QStringLiteral("8"));
    std::unique_ptr<OffscreenShow> show = engine->makeOffscreenShow();
    QString loadFailure = QStringLiteral("not yet");
    show->load(project, [&](const QString& failure) { loadFailure = failure; });
    QTRY_VERIFY_WITH_TIMEOUT(loadFailure != u"not yet", engineWait);
    QCOMPARE(loadFailure, QString());
    QCOMPARE(show->size(), QSize(160, 120));
    QImage frame;
    QString drawFailure = QStringLiteral("not yet");
    show->drawAt(0, [&](const QImage& drawn, const QString& failure) {
        frame = drawn;
        drawFailure = failure;
    });
    QTRY_VERIFY_WITH_TIMEOUT(drawFailure != u"not yet", engineWait);
    QCOMPARE(drawFailure, QString());
    QCOMPARE(frame.size(), QSize(160, 120));
    QVERIFY(near(frame.pixelColor(2, 2), QColor(0xff, 0xff, 0x00)));
    QVERIFY(near(frame.pixelColor(50, 60), QColor(255, 0, 0)));
    QVERIFY(near(frame.pixelColor(110, 60), QColor(0, 0, 255)));
}

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview.moc"
