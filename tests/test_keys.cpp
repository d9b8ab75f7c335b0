// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at the desktop's font and from the keyboard: controls and
// indicators that grow with the font, panels that stay put whatever the
// effect, a tab order that follows the layout, and the keys of the commands
// and the tabs.
#include "support/ProgramTest.h"

#include "ui/MainWindow.h"
#include "ui/QuarnelWindows.h"
#include "ui/TipsWindow.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"
#include "widgets/QuarnelStyle.h"
#include "widgets/UpDown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A control cut by its panel or squeezed below its size hint, named.
QString cutControl(QWidget* window)
{
    // Returns at the first control found wrong, with a text naming it; an empty string means that
    // nothing is cut.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget);
        // Controls on the tabs not in front are hidden and passed over, so the caller has to bring
        // each tab forward in turn. The tab bar's own scroll buttons are no part of the layout
        // under test.
        if (!control || !widget->isVisibleTo(window) || qobject_cast<QTabBar*>(widget->parent()))
            continue;
        // A spinner's arrows have sizes of their own: they must not be cut.
        const bool arrow = qobject_cast<UpDown*>(widget->parent());
        // The arrows carry no object name, so the report names the spinner they belong to.
        const QString name = widget->objectName().isEmpty()
                                 ? widget->parentWidget()->objectName() + "'s arrow"
                                 : widget->objectName();
        const QSize hint = widget->sizeHint();
        if (!arrow && (widget->width() < hint.width() || widget->height() < hint.height()))
            return QStringLiteral("%1 is %2×%3 of %4×%5")
                .arg(name)
                .arg(widget->width())
                .arg(widget->height())
                .arg(hint.width())
                .arg(hint.height());
        // Climbs to the nearest group box around the control, however deeply it is nested. A
        // control in no group box is checked for its size only.
        auto* panel = qobject_cast<QGroupBox*>(widget->parentWidget());
        for (QWidget* up = widget->parentWidget(); up && !panel; up = up->parentWidget())
            panel = qobject_cast<QGroupBox*>(up);
        // The control's corner is brought into the panel's coordinates first; its own geometry is
        // relative to its direct parent, which may lie between the two.
        if (panel && !panel->rect().contains(QRect(widget->mapTo(panel, QPoint()), widget->size())))
            return name + " is cut by " + panel->objectName();
    }
    return {};
}

// Fusion's own check box indicator, at any font.
int fusionIndicator()
{
    // The factory hands over ownership, so the style is deleted when the function returns.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->pixelMetric(QStyle::PM_IndicatorWidth);
}

} // namespace

// Works the main window at a chosen font size and through the keyboard. The tests begin with
// startAt, which gives a window that is laid out at that font and active; they then switch tabs
// and effects, and read geometry, focus and style metrics from the live widgets.
class KeysTest : public ProgramTest
{
    Q_OBJECT

private:
    template <typename T = QWidget> T* control(const char* name)
    {
        return ::control<T>(&main(), name);
    }
    QTabWidget* tabs() { return control<QTabWidget>("PageControl1"); }
    void startAt(int points)
    {
        // Set before the program starts, so that the window is built and laid out at this size
        // from the beginning.
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
        startIn(dir->path());
        acceptChooserDirectory();
        main().activateWindow();
        // Focus changes and shortcuts work only in an active window, and the activation may arrive
        // some time after it was asked for.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }
    void chooseEffect(int number) { chooseItem(control<QComboBox>("S_effectType"), number); }
    // The geometry of the Slide tab's panels and of the parameter rows shown.
    QList<QRect> slidePanels()
    {
        QList<QRect> panels;
        // Each geometry is relative to the widget's own parent, so a panel that moves shows in its
        // own entry and not in those of its children.
        for (const char* name : {"GroupBox1", "General_group2", "Parameter_Group", "color_group",
                                 "SlidePreview", "SlideStrip", "S_effectType", "UpDown1"})
            panels << control(name)->geometry();
        return panels;
    }
    // The object names the focus goes through from first, Tab by Tab,
    // while it stays within page.
    QStringList tabOrder(QWidget* first, QWidget* page)
    {
        QStringList order;
        first->setFocus(Qt::TabFocusReason);
        // The walk ends when the focus leaves the page or comes back to a name already seen; the
        // limit of 40 is a further stop should neither happen. The names must differ, as a
        // repeated one ends the list early.
        for (int presses = 0; presses < 40; ++presses) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !page->isAncestorOf(focus) || order.contains(focus->objectName()))
                break;
            order << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return order;
    }

private Q_SLOTS:
    // Done once before the tests, so that the indicators are measured in the program's own style;
    // the application takes ownership of it.
    void initTestCase() { QApplication::setStyle(new QuarnelStyle); }
    void init() { makeDirectory(); }
    void cleanup()
    {
        QApplication::setFont(QFont());
        stop();
    }

    void controlsAndIndicatorsFollowTheFont_data()
    {
        QTest::addColumn<int>("points");
        for (int points : {9, 11, 14})
            QTest::addRow("%d points", points) << points;
    }
    void controlsAndIndicatorsFollowTheFont()
    {
        QFETCH(int, points);
        startAt(points);
        // The line height of the window's font is the measure that the expected sizes below are
        // derived from.
        const int unit = main().fontMetrics().height();
        for (int tab = 0; tab < tabs()->count(); ++tab) {
            tabs()->setCurrentIndex(tab);
            // A few effects spread over the list stand for the parameter rows they bring up. On
            // the other tabs the effect is not chosen and the check simply repeats.
            for (int effect : {0, 5, 11, 17}) {
                if (tab == 1)
                    chooseEffect(effect);
                // Layout changes arrive as posted events; without this the sizes would still be
                // those of the previous effect.
                QCoreApplication::processEvents();
                const QString cut = cutControl(&main());
                QVERIFY2(cut.isEmpty(), qPrintable(cut));
            }
        }
        // The indicators grow with the font, as the captions beside them do.
        auto* check = control<QCheckBox>("No_Text_Check");
        // Whole-number arithmetic: a line height of 20 asks for an indicator of at least 16.
        QVERIFY(check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) >=
                unit * 4 / 5);
        auto* swatch = control<ColourSwatch>("Image9");
        // The swatch is 4 larger than a line of text but never under 20: a height of 15 gives 20,
        // a height of 22 gives 26.
        QCOMPARE(swatch->size(), QSize(std::max(20, unit + 4), std::max(20, unit + 4)));
        QVERIFY(swatch->width() > unit);
        for (QToolButton* arrow : control<UpDown>("UpDown1")->findChildren<QToolButton*>()) {
            QVERIFY(arrow->width() >= std::max(16, unit));
            // The two arrows share the height of the field. One pixel may be lost to halving: in a
            // field 25 high, two arrows of 12 make 24, which is enough.
            QVERIFY(2 * arrow->height() >= control<QLineEdit>("S_frameRate")->height() - 1);
        }
        // At the largest size the lower limits must no longer be what decides, so real growth is
        // asked for here.
        if (points == 14) {
            QVERIFY(swatch->width() > 20);
            QVERIFY(check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) >
                    fusionIndicator());
        }
    }

    void slidePanelsKeepTheirSizesWhateverTheEffect()
    {
        startAt(11);
        tabs()->setCurrentIndex(1);
        chooseEffect(0);
        QCoreApplication::processEvents();
        // Effect 0 gives the reference; the loop compares the remaining effects, 1 to 18, with it.
        const QList<QRect> first = slidePanels();
        QRect firstRow;
        for (int effect = 1; effect < 19; ++effect) {
            chooseEffect(effect);
            QCoreApplication::processEvents();
            QCOMPARE(slidePanels(), first);
            // A row shown sits where it always does.
            if (control("S_param1")->isVisible()) {
                // The first effect that shows the row sets the reference for the later ones.
                if (firstRow.isNull())
                    firstRow = control("S_param1")->geometry();
                QCOMPARE(control("S_param1")->geometry(), firstRow);
            }
        }
        // Had no effect shown the row, the loop would have compared nothing about it.
        QVERIFY(!firstRow.isNull());
    }

    void quickTipsWrapAndGrowWithTheFont()
    {
        startAt(9);
        TipsWindow* tips = windows().tipsWindow();
        tips->show();
        // The size is taken once the window is really on the screen, so that it can be compared
        // with the later one.
        QVERIFY(QTest::qWaitForWindowExposed(tips));
        const QSize small = tips->size();
        auto* view = ::control<QPlainTextEdit>(tips, "RichEdit1");
        QCOMPARE(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QFont larger = QApplication::font();
        larger.setPointSize(14);
        // The font changes while the window is open, so the window has to follow by itself without
        // being opened again.
        QApplication::setFont(larger);
        QCoreApplication::processEvents();
        QVERIFY(tips->width() > small.width());
        QVERIFY(tips->height() > small.height());
        // The text is wrapped again only after some events, hence the repeated try. A maximum of 0
        // means there is nothing to scroll to sideways.
        QTRY_COMPARE(view->horizontalScrollBar()->maximum(), 0);
        tips->resize(200, tips->height());
        QTRY_COMPARE(view->horizontalScrollBar()->maximum(), 0);
    }

    void tabOrderFollowsTheLayout_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Settings") << 0 << QStringList{"A_width_box",     "A_height_box",
                                                      "A_numSlides_box", "A_slideRate_box",
                                                      "html_title",      "A_alignment_box",
                                                      "A_webPlayer",     "A_linkTo",
                                                      "No_Text_Check",   "ExplorerButton7",
                                                      "scroll_speedBox", "A_text"};
        // The list ends with a single swatch, because Tab enters the colours at one of them and
        // the next Tab leaves the group.
        QTest::newRow("Slide") << 1 << QStringList{"SlideStrip",      "ExplorerButton1",
                                                   "ExplorerButton2", "S_param1",
                                                   "S_param2",        "S_frameRate",
                                                   "S_numFrames",     "ExplorerButton10",
                                                   "S_bkImage",       "S_effectType",
                                                   "Image2"};
    }
    void tabOrderFollowsTheLayout()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, order);
        startAt(11);
        tabs()->setCurrentIndex(tab);
        // Which parameter rows are visible depends on the effect, and hidden ones take no focus;
        // the expected order belongs to effect 0.
        chooseEffect(0);
        QWidget* page = tabs()->currentWidget();
        QWidget* first = main().findChild<QWidget*>(order.constFirst());
        QCOMPARE(tabOrder(first, page), order);
    }

    void tabEntersTheSwatchesAtTheCurrentColour()
    {
        startAt(11);
        tabs()->setCurrentIndex(1);
        auto* navy = control<ColourSwatch>("Image9");
        click(navy);
        QVERIFY(navy->isChecked());
        // The effect list is the stop just before the swatches, so one Tab from here has to enter
        // the group.
        control("S_effectType")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control("S_effectType"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), navy);
        // The ring shows in the text and base colours, on the swatch's edge.
        const QImage shown = navy->grab().toImage();
        // Reads the column one pixel in from the left. The ring must contain both colours, so that
        // it stands out on a light swatch as well as on a dark one.
        QSet<QRgb> edge;
        for (int y = 0; y < shown.height(); ++y)
            edge << shown.pixel(1, y);
        QVERIFY(edge.contains(navy->palette().color(QPalette::Text).rgb()));
        QVERIFY(edge.contains(navy->palette().color(QPalette::Base).rgb()));
        // The arrows move among the colours and choose, as in a radio group.
        QTest::keyClick(navy, Qt::Key_Right);
        auto* next = qobject_cast<ColourSwatch*>(QApplication::focusWidget());
        QVERIFY(next && next != navy);
        QVERIFY(next->isChecked());
        QCOMPARE(control<QLabel>("color_label")->text(), next->accessibleName());
        control("S_effectType")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control("S_effectType"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        // Back from after the group lands on it too.
        QTest::keyClick(next, Qt::Key_Tab);
        // One Tab leaves the whole group instead of going to the next colour.
        QVERIFY(!qobject_cast<ColourSwatch*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    void commandKeysWorkFromAnywhere()
    {
        startAt(11);
        // The tooltips name the keys tried below, so a changed shortcut has to be changed in both
        // places.
        QCOMPARE(control<FlatButton>("ExplorerButton6")->toolTip(),
                 QString("Write the page into the working directory (Ctrl+M)"));
        QCOMPARE(control<FlatButton>("ExplorerButton5")->toolTip(),
                 QString("Write the page and play it (F9)"));
        tabs()->setCurrentIndex(1);
        QWidget* strip = control("SlideStrip");
        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_M, Qt::ControlModifier);
        // A key presses the button as a click does, shown down for a moment.
        QTRY_VERIFY(QFileInfo(dir->file("Sample .htm")).isFile());
        // Timer3 tells the two commands apart: Ctrl+M only writes the page, while F9 writes it and
        // leaves the timer running for the play that follows.
        QVERIFY(!control<QTimer>("Timer3")->isActive());
        // Removed so that the next check can succeed only through a page written by F9.
        QFile::remove(dir->file("Sample .htm"));
        control("A_width_box")->setFocus();
        QTest::keyClick(control("A_width_box"), Qt::Key_F9);
        QTRY_VERIFY(QFileInfo(dir->file("Sample .htm")).isFile());
        QVERIFY(control<QTimer>("Timer3")->isActive());
        // Stopped here so that what it would set off does not happen during the cleanup.
        control<QTimer>("Timer3")->stop();
    }

    void ctrlTabSwitchesTabsFromAnywhere_data()
    {
        QTest::addColumn<QString>("focus");
        // The three rows start outside the tabs, inside a page and on the tab widget itself.
        QTest::newRow("command column") << "ExplorerButton6";
        QTest::newRow("field") << "A_width_box";
        QTest::newRow("tabs") << "PageControl1";
    }
    void ctrlTabSwitchesTabsFromAnywhere()
    {
        QFETCH(QString, focus);
        startAt(11);
        QWidget* widget = main().findChild<QWidget*>(focus);
        const auto press = [](Qt::KeyboardModifiers modifiers) {
            // The key goes to whatever has the focus at that moment, since switching tabs can hide
            // the widget that had it before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        };
        const auto pressBack = [] {
            // Qt reports Tab with Shift as Key_Backtab, so that is the key to send for going back.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                            Qt::ControlModifier | Qt::ShiftModifier);
        };
        widget->setFocus();
        // The lambdas press keys on the focus widget, so there has to be one.
        QCOMPARE(QApplication::focusWidget() != nullptr, true);
        press(Qt::ControlModifier);
        QCOMPARE(tabs()->currentIndex(), 1);
        // The field lies on the first tab and is hidden after the switch; a hidden widget cannot
        // take the focus, so the keys then continue from where the focus went.
        if (widget->isVisible())
            widget->setFocus();
        press(Qt::ControlModifier);
        QCOMPARE(tabs()->currentIndex(), 2);
        // From the last of the three tabs the next one is the first again, and going back from the
        // first leads to the last: 0, 1, 2, 0, then 2 and 1.
        press(Qt::ControlModifier);
        QCOMPARE(tabs()->currentIndex(), 0);
        pressBack();
        QCOMPARE(tabs()->currentIndex(), 2);
        pressBack();
        QCOMPARE(tabs()->currentIndex(), 1);
    }
};

QUARNEL_WIDGET_TEST_MAIN(KeysTest)
#include "test_keys.moc"
