// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramTest.h"

#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "widgets/FlatButton.h"
#include "widgets/Icons.h"
#include "widgets/QuarnelStyle.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Undoes the sRGB transfer curve for each channel, then adds the three with the weights the eye
// gives red, green and blue. The weights sum to 1, so black gives 0 and white gives 1. Alpha is
// ignored.
double luminance(QColor colour)
{
    const auto channel = [](double c) {
        // Dark channels lie on the straight part of the curve, the rest on the power part. A
        // channel of 0x80 is about 0.502 and becomes ((0.502 + 0.055) / 1.055) ^ 2.4, about 0.216.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The lighter colour goes on top whatever the order of the arguments, so the ratio runs from 1 for
// equal luminance to 1.05 / 0.05 = 21 for black and white. The 0.05 also keeps the divisor above
// zero.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel of image against background.
double strongestContrast(const QImage& image, QColor background)
{
    // No ratio is below 1, so an image without pixels, or one of the background colour alone,
    // yields 1 and fails a threshold of 3.
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrast(image.pixelColor(x, y), background));
    return strongest;
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    // Setting a role without a group writes it for all the colour groups, so the greyed text has
    // to be set after the colours above or they would overwrite it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

// The largest difference of one colour channel between two images of a size.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    // The bounds come from a, so b has to be at least as large for its pixels to exist.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// Shown, so that the widget has laid itself out at that size.
QImage picture(QWidget& widget, QSize size)
{
    widget.resize(size);
    widget.show();
    // A window that is never exposed gives a null image, which the callers test for before they
    // compare.
    if (!QTest::qWaitForWindowExposed(&widget))
        return {};
    return widget.grab().toImage();
}

// The program's icons, by their names in the resource.
const char* const iconNames[] = {
    "go-previous",   "go-next",
    "folder-open",   "folder",
    "document-save", "media-playback-start",
    "view-refresh",  "preferences-desktop-font",
    "edit-copy",     "folder-check",
    "text-html",     "quarnel",
};

} // namespace

// The program's look on light and dark palettes and at every scale.
class LookTest : public ProgramTest
{
    Q_OBJECT

private:
    // Pictures for a person to look at, where QUARNEL_PICTURES names a folder.
    void keepPicture(QWidget* window, const QString& name)
    {
        // An unset variable reads as an empty string, so an ordinary run writes no files. Saving
        // does not create the folder; it has to exist already.
        const QString folder = qEnvironmentVariable("QUARNEL_PICTURES");
        if (!folder.isEmpty())
            window->grab().save(folder + '/' + name + ".png");
    }

private Q_SLOTS:
    // The application takes ownership of the style, so nothing here deletes it.
    void initTestCase() { QApplication::setStyle(new QuarnelStyle); }
    void cleanup()
    {
        stop();
        // The palette belongs to the whole application. The test that sets the dark one would
        // otherwise pass it on to the tests that run later.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void iconsAreDrawnForEveryScale_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("scale");
        // Twelve icons at three scales make 36 rows, with names such as "go-next at 1.5".
        for (int i = 0; i < int(std::size(iconNames)); ++i)
            for (qreal scale : {1.0, 1.5, 2.0})
                QTest::newRow(qPrintable(QString("%1 at %2").arg(iconNames[i]).arg(scale)))
                    << i << scale;
    }

    void iconsAreDrawnForEveryScale()
    {
        QFETCH(int, index);
        QFETCH(qreal, scale);
        const QPixmap pixmap = programIcon(iconNames[index]).pixmap(QSize(32, 32), scale);
        // The size asked for is in logical pixels and the pixmap's own in device pixels: 32 x 32
        // at scale 1.5 has to come out as 48 x 48.
        QCOMPARE(pixmap.size(), QSize(32, 32) * scale);
        QCOMPARE(pixmap.devicePixelRatio(), scale);
    }

    void iconsStandOutOnLightAndDarkPalettes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("dark");
        for (int i = 0; i < int(std::size(iconNames)); ++i)
            for (bool dark : {false, true})
                QTest::newRow(
                    qPrintable(QString("%1 %2").arg(iconNames[i], dark ? "dark" : "light")))
                    << i << dark;
    }

    void iconsStandOutOnLightAndDarkPalettes()
    {
        QFETCH(int, index);
        QFETCH(bool, dark);
        // The palette supplies just the background here and is not set on the application, so the
        // icon has to stand out on either button colour without being told which it is.
        const QColor background = (dark ? darkPalette() : QApplication::style()->standardPalette())
                                      .color(QPalette::Button);
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(background);
        {
            // The painter ends with this block, before the pixels are read.
            QPainter painter(&image);
            programIcon(iconNames[index]).paint(&painter, image.rect());
        }
        // One pixel that reaches the ratio is enough; thin or blended edges of the icon may stay
        // below it.
        QVERIFY2(strongestContrast(image, background) >= 3.0,
                 qPrintable(QString::number(strongestContrast(image, background))));
    }

    // Every flat button's icon is one of the resource's.
    void everyButtonsIconIsInTheResource()
    {
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
        QStringList names;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* button = qobject_cast<FlatButton*>(widget); button)
                names << button->iconName();
        // Buttons without an icon have an empty name and are taken off the total. The fixed count
        // keeps the loop below from passing because no icons were found; it changes when a button
        // with an icon is added or removed.
        QCOMPARE(names.size() - names.count(QString()), 10);
        for (const QString& name : std::as_const(names))
            QVERIFY2(name.isEmpty() || QFile::exists(":/icons/" + name + ".svg"), qPrintable(name));
    }

    // The program's style paints group boxes and tab widgets its own way, and
    // they look as Fusion's own do.
    void groupBoxesLookAsFusionsOwn_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        for (const QString& title : {QString(), QStringLiteral("Applet Settings")})
            for (QSize size : {QSize(40, 30), QSize(300, 97), QSize(260, 380)})
                QTest::newRow(qPrintable(
                    QString("'%1' %2x%3").arg(title).arg(size.width()).arg(size.height())))
                    << title << size;
    }

    void groupBoxesLookAsFusionsOwn()
    {
        QFETCH(QString, title);
        QFETCH(QSize, size);
        // A widget does not own the style set on it, so the style is declared before the boxes and
        // outlives them.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        QGroupBox ours(title);
        QGroupBox fusions(title);
        fusions.setStyle(fusion.get());
        const QImage ourPicture = picture(ours, size);
        QVERIFY(!ourPicture.isNull());
        // A difference of one step in a channel passes as rounding, so 200 against 201 is accepted
        // and 200 against 202 is not.
        QVERIFY(largestChannelDifference(ourPicture, picture(fusions, size)) <= 1);
    }

    void tabWidgetsLookAsFusionsOwn()
    {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        QTabWidget ours;
        QTabWidget fusions;
        fusions.setStyle(fusion.get());
        for (QTabWidget* tabs : {&ours, &fusions})
            for (const char* caption : {"Settings", "Slide ", "HTML"})
                tabs->addTab(new QWidget, QString::fromLatin1(caption));
        for (QSize size : {QSize(120, 60), QSize(875, 379)}) {
            const QImage ourPicture = picture(ours, size);
            QVERIFY(!ourPicture.isNull());
            // Unlike the group boxes, the tab widgets have to match pixel for pixel, with no
            // tolerance.
            QCOMPARE(ourPicture, picture(fusions, size));
        }
    }

    void aboutLinksTakeThePalettesLinkColour()
    {
        makeDirectory();
        // Set before the program starts, so that its windows are created under the dark palette.
        QApplication::setPalette(darkPalette());
        startIn(dir->path());
        acceptChooserDirectory();
        control<QAction>(&main(), "About2")->trigger();
        QWidget* about = windows().aboutWindow();
        const QImage link = control<QPushButton>(about, "Label1")->grab().toImage();
        const QColor wanted = darkPalette().color(QPalette::Link);
        // Larger than any real distance, which is at most 255 times the root of 3, about 442.
        double nearest = 1e9;
        for (int y = 0; y < link.height(); ++y)
            for (int x = 0; x < link.width(); ++x) {
                const QColor c = link.pixelColor(x, y);
                // Straight-line distance in RGB: a pixel 16 steps off in red alone is at distance
                // 16.
                nearest =
                    std::min(nearest, std::hypot(c.red() - wanted.red(), c.green() - wanted.green(),
                                                 c.blue() - wanted.blue()));
            }
        // Smoothed text may hold no pixel of the exact link colour, so coming near it is enough.
        QVERIFY2(nearest < 40, qPrintable(QString::number(nearest)));
        keepPicture(about, "about-dark");
        auto* tabs = control<QTabWidget>(&main(), "PageControl1");
        // Nothing is checked from here on; the loop brings up each tab so that its picture can be
        // kept.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            keepPicture(&main(), QString("main-dark-%1").arg(tab));
        }
    }
};

QUARNEL_WIDGET_TEST_MAIN(LookTest)
#include "test_look.moc"
