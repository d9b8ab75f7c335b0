// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window first shows: one paint of its pages, and the desktop's
// icon theme read only after it. The theme is asked once per process, so this
// is a program of its own.
#include "support/ProgramTest.h"

#include "ui/MainWindow.h"
#include "widgets/FlatButton.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// An icon theme of one icon, text-html, all red.
void writeRedTheme(const QString& root)
{
    QDir(root).mkpath(QStringLiteral("redtheme/32x32/mimetypes"));
    QFile index(root + QStringLiteral("/redtheme/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=redtheme\nDirectories=32x32/mimetypes\n\n"
                "[32x32/mimetypes]\nSize=32\nType=Fixed\nContext=MimeTypes\n");
    index.close();
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(root + QStringLiteral("/redtheme/32x32/mimetypes/text-html.png")));
}

QColor centreOf(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Counts the paints of a widget that cover all of it.
class WholePaints : public QObject
{
public:
    explicit WholePaints(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect() == m_widget->rect())
            ++count;
        return false;
    }

private:
    QWidget* m_widget;
};

} // namespace

class ShowingTest : public ProgramTest
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        QDir::setCurrent(dir->path());
        writeRedTheme(dir->path());
        QIcon::setThemeSearchPaths({dir->path()});
        QIcon::setThemeName(QStringLiteral("redtheme"));
    }

    void cleanup() { stop(); }

    // Nested layouts settle before the first paint, so that the tab pages
    // are painted once before the start-up tick enables the window, and once
    // more for the enabled look; on a machine so slow that the tick comes
    // first, the one paint is in the enabled look. The theme's icon replaces
    // the drawn one after the first paint.
    void paintsItsPagesOnceThenTakesTheThemesIcons()
    {
        program = std::make_unique<Program>();
        auto* pages = ::control<QTabWidget>(&main(), "PageControl1");
        auto* makeHtml = ::control<FlatButton>(&main(), "ExplorerButton6");
        auto* startUp = ::control<QTimer>(&main(), "Timer1");
        WholePaints paints(pages);
        int paintsBeforeTheTick = -1;
        connect(startUp, &QTimer::timeout, this, [&] { paintsBeforeTheTick = paints.count; });

        program->startUp.showMainWindow();
        QVERIFY(centreOf(makeHtml->icon()) != QColor(Qt::red));
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        QTRY_COMPARE(centreOf(makeHtml->icon()), QColor(Qt::red));
        QTRY_VERIFY(main().isEnabled());
        QVERIFY(paintsBeforeTheTick == 0 || paintsBeforeTheTick == 1);
        QTRY_COMPARE(paints.count, paintsBeforeTheTick + 1);
        QTest::qWait(100);
        QCOMPARE(paints.count, paintsBeforeTheTick + 1);
    }
};

QUARNEL_WIDGET_TEST_MAIN(ShowingTest)
#include "test_showing.moc"
