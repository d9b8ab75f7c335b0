// SPDX-License-Identifier: GPL-3.0-or-later
// Arranging slides in the real main window: the Slide menu, its keys, the
// strip, images dropped in, undo and redo; recent pages; and the browser
// player that a page can carry.
#include "support/ProgramTest.h"

#include "page/PageGenerator.h"
#include "ui/MainWindow.h"
#include "widgets/SlideStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Plays a user at the real main window: finds controls and actions by object name, clicks and
// types, then compares the document, the widgets, the files on disk and the messages given. init()
// and cleanup() start and stop the program around each test, in a fresh directory. Many slide
// tests begin from threeSlides(), whose images tell where a slide went, and read the outcome with
// images(). Slides count from 1, while the strip's rows count from 0. Calling shown() takes the
// messages gathered so far, so a bare call clears them before the step under test.
class ArrangeTest : public ProgramTest
{
    Q_OBJECT

private:
    // Looks a control up in the main window. T defaults to QWidget, which is enough for a click;
    // give a class where its own members are needed, such as QLabel for text().
    template <typename T = QWidget> T* control(const char* name)
    {
        // The leading :: is needed: this member hides the free function of the same name, so an
        // unqualified call with two arguments would find the member alone and not compile.
        return ::control<T>(&main(), name);
    }
    QAction* action(const char* name) { return control<QAction>(name); }
    void trigger(const char* name) { action(name)->trigger(); }
    QString shownSlide() { return control<QLabel>("display_num")->text(); }
    SlideStrip* strip() { return control<SlideStrip>("SlideStrip"); }

    // Three slides told apart by their images: a, b and c.
    void threeSlides()
    {
        typeInto(control<QLineEdit>("A_numSlides_box"), "3");
        for (const char* image : {"a.png", "b.png", "c.png"}) {
            typeInto(control<QLineEdit>("S_bkImage"), image);
            // Steps on to the next slide. After c.png there is none, so the third click stays on
            // slide 3, and the two steps back below end at 1.
            QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        }
        QTest::mouseClick(control("ExplorerButton1"), Qt::LeftButton);
        QTest::mouseClick(control("ExplorerButton1"), Qt::LeftButton);
        // A failed check in a helper returns from the helper and not from the test, which then
        // runs on although it is already marked as failed.
        QCOMPARE(shownSlide(), QString("1"));
    }
    QStringList images(int count)
    {
        QStringList names;
        // Runs from 1 to count because slides[1] is the first slide. The table is read whatever
        // number is in the count box, and a slide without an image gives an empty entry.
        for (int n = 1; n <= count; ++n)
            names << document().slides[n].backgroundImage;
        return names;
    }
    void writeImage(const QString& path)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
    }
    void dropOnto(QWidget* target, const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        // As the desktop delivers a drop: the drag enters, moves, and is let go.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The enter event has to come first: QApplication hands the later move and drop to the
        // widget that accepted it, so without an accepted enter both would reach nobody.
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        startIn(dir->path());
        acceptChooserDirectory();
        control<QTabWidget>("PageControl1")->setCurrentIndex(1);
        // Takes out whatever was reported while starting, so that a test compares just the
        // messages of its own steps.
        shown();
    }
    void cleanup() { stop(); }

    void operationsDoAndUndo_data()
    {
        // Each row names an action, the slide shown when it is triggered, the images that follow
        // and the slide shown then. The length of after is also the new slide count.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("shown");
        // A new slide goes in behind the one shown and is shown itself: from slide 2 the empty one
        // becomes 3 and c.png moves to 4.
        QTest::newRow("insert") << "InsertSlide" << 2 << QStringList{"a.png", "b.png", "", "c.png"}
                                << "3";
        QTest::newRow("duplicate")
            << "DuplicateSlide" << 1 << QStringList{"a.png", "a.png", "b.png", "c.png"} << "2";
        // The next slide moves up into the gap, so the number shown stays 2 and c.png is seen
        // there.
        QTest::newRow("delete") << "DeleteSlide" << 2 << QStringList{"a.png", "c.png"} << "2";
        // Nothing follows slide 3, so the one before it is shown.
        QTest::newRow("delete the last")
            << "DeleteSlide" << 3 << QStringList{"a.png", "b.png"} << "2";
        QTest::newRow("earlier") << "MoveEarlier" << 3 << QStringList{"a.png", "c.png", "b.png"}
                                 << "2";
        QTest::newRow("later") << "MoveLater" << 1 << QStringList{"b.png", "a.png", "c.png"} << "2";
    }

    void operationsDoAndUndo()
    {
        QFETCH(QString, operation);
        QFETCH(int, from);
        QFETCH(QStringList, after);
        // Declares a local variable that hides the function shown(), which is why the messages are
        // fetched below as ProgramTest::shown().
        QFETCH(QString, shown);
        threeSlides();
        for (int n = 1; n < from; ++n)
            QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        trigger(qPrintable(operation));
        QCOMPARE(images(int(after.size())), after);
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString::number(after.size()));
        QCOMPARE(shownSlide(), shown);
        QCOMPARE(strip()->model()->rowCount(), after.size());
        QCOMPARE(strip()->currentIndex().row() + 1, shown.toInt());
        QCOMPARE(ProgramTest::shown(), QStringList());

        trigger("Undo");
        QCOMPARE(images(3), QStringList({"a.png", "b.png", "c.png"}));
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("3"));
        // Undo brings back the slide that was shown as well as the order: after "delete the last"
        // slide 2 is shown, and undoing returns to 3.
        QCOMPARE(shownSlide(), QString::number(from));
        trigger("Redo");
        QCOMPARE(images(int(after.size())), after);
    }

    // The strip's context menu, opened by the mouse or by the menu key on
    // another slide than the one shown, shows that slide first: each of its
    // operations acts on it.
    void theContextMenuActsOnItsSlide_data() { operationsDoAndUndo_data(); }

    void theContextMenuActsOnItsSlide()
    {
        QFETCH(QString, operation);
        QFETCH(int, from);
        QFETCH(QStringList, after);
        threeSlides();
        // A slide other than the one to act on: 1 when from is 3, otherwise 3. Were they the same,
        // the test could not tell whether the menu switched slides.
        const int elsewhere = from == 3 ? 1 : 3;
        for (int n = 1; n < elsewhere; ++n)
            QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        QCOMPARE(shownSlide(), QString::number(elsewhere));
        const QRect slide = strip()->visualRect(strip()->model()->index(from - 1, 0));
        // The menu opens and is left at once; the action is then chosen.
        QTimer::singleShot(0, this, [] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        });
        QTest::mousePress(strip()->viewport(), Qt::RightButton, {}, slide.center());
        QContextMenuEvent menu(QContextMenuEvent::Mouse, slide.center(),
                               strip()->viewport()->mapToGlobal(slide.center()));
        QApplication::sendEvent(strip()->viewport(), &menu);
        QTest::mouseRelease(strip()->viewport(), Qt::RightButton, {}, slide.center());
        QCOMPARE(shownSlide(), QString::number(from));
        trigger(qPrintable(operation));
        QCOMPARE(images(int(after.size())), after);
        QCOMPARE(ProgramTest::shown(), QStringList());
    }

    void theMenuKeyOpensTheMenuOnTheCurrentSlide()
    {
        threeSlides();
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        // The view's current slide moves without showing it, as a press does.
        strip()->selectionModel()->setCurrentIndex(strip()->model()->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect);
        QTimer::singleShot(0, this, [] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        });
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               strip()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(strip(), &menu);
        QCOMPARE(shownSlide(), QString("1"));
        trigger("DeleteSlide");
        // With slide 3 still shown, the deletion would have left a.png and b.png; b.png and c.png
        // prove that slide 1 was taken.
        QCOMPARE(images(2), QStringList({"b.png", "c.png"}));
    }

    void anInsertedSlideStartsAsAFirstShowingDoes()
    {
        threeSlides();
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        trigger("InsertSlide");
        const SlideRecord& inserted = document().slides[3];
        QCOMPARE(inserted.effect, QString("0"));
        QCOMPARE(inserted.frameCount, QString("10"));
        QCOMPARE(inserted.frameRate, QString("30"));
        QCOMPARE(inserted.colour, QString("1"));
        QCOMPARE(control<QLineEdit>("S_numFrames")->text(), QString("10"));
    }

    // Hidden slides above the count move with the others and come back.
    void hiddenSlidesMoveAlong()
    {
        threeSlides();
        // Lowering the count hides c.png in slot 3 without erasing it. The insertion after slide 1
        // then gives a, empty, b, with c pushed to the hidden slot 4, and a count of 4 uncovers
        // it.
        typeInto(control<QLineEdit>("A_numSlides_box"), "2");
        trigger("InsertSlide");
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("3"));
        typeInto(control<QLineEdit>("A_numSlides_box"), "4");
        QCOMPARE(images(4), QStringList({"a.png", "", "b.png", "c.png"}));
    }

    // The operations that can only refuse are disabled, in the menu, the
    // strip's context menu and their keys alike.
    void disabledAtTheLimits()
    {
        const auto enabled = [this] {
            return QList<bool>{action("InsertSlide")->isEnabled(),
                               action("DuplicateSlide")->isEnabled(),
                               action("DeleteSlide")->isEnabled()};
        };
        // A show keeps at least one slide, so deletion is off while the count is 1, and the key
        // sent next must leave the count alone.
        QCOMPARE(enabled(), QList<bool>({true, true, false}));
        QTest::keyClick(strip(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("1"));
        trigger("InsertSlide");
        QCOMPARE(enabled(), QList<bool>({true, true, true}));
        // 254 slides are the most, so insertion and duplication are off; 253 leaves room for one
        // more and turns them on again.
        typeInto(control<QLineEdit>("A_numSlides_box"), "254");
        QCOMPARE(enabled(), QList<bool>({false, false, true}));
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        const SlideTable before = document().slides;
        QTest::keyClick(strip(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(strip(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(document().slides == before);
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("254"));
        typeInto(control<QLineEdit>("A_numSlides_box"), "253");
        QCOMPARE(enabled(), QList<bool>({true, true, true}));
        // The one operation to undo is the insertion made at count 1. The counts typed since, 254
        // and 253, are no steps of their own, so the box goes straight back to 1.
        control<QAction>("Undo")->trigger();
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("1"));
        QCOMPARE(enabled(), QList<bool>({true, true, false}));
        QCOMPARE(shown(), QStringList());
    }

    // What was typed into the slides after an operation stays when it is undone.
    void undoKeepsLaterEdits()
    {
        threeSlides();
        trigger("InsertSlide");
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        // The insertion made the slides a, empty, b, c and showed 2; one step on is b.png at 3,
        // which gets the 77. Undo removes slide 2, and b.png returns to 2 with its 77.
        typeInto(control<QLineEdit>("S_numFrames"), "77");
        trigger("Undo");
        QCOMPARE(document().slides[2].backgroundImage, QString("b.png"));
        QCOMPARE(document().slides[2].frameCount, QString("77"));
    }

    void keysReachTheOperations()
    {
        threeSlides();
        main().activateWindow();
        // Shortcuts work in the active window alone, and activation comes later from the window
        // system, so it has to be waited for.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        // A line edit with the focus would take Ctrl+Z for its own text; with the focus on the
        // strip the key reaches the window's Undo.
        strip()->setFocus();
        QTest::keySequence(&main(), action("DuplicateSlide")->shortcut());
        QCOMPARE(images(4), QStringList({"a.png", "a.png", "b.png", "c.png"}));
        QTest::keySequence(&main(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(images(3), QStringList({"a.png", "b.png", "c.png"}));
        QTest::keySequence(&main(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(images(4), QStringList({"a.png", "a.png", "b.png", "c.png"}));
        // The strip's context menu holds the same operations.
        QVERIFY(strip()->actions().contains(action("DeleteSlide")));
        QCOMPARE(strip()->contextMenuPolicy(), Qt::ActionsContextMenu);
    }

    void theStripShowsAndMovesSlides()
    {
        threeSlides();
        // Goes into slide 1. Showing slide 3 must store it there first, which the check of
        // slides[1] below confirms.
        typeInto(control<QLineEdit>("S_param1"), "9");
        QAbstractItemModel* slides = strip()->model();
        QCOMPARE(slides->index(1, 0).data(Qt::AccessibleTextRole).toString(), QString("Slide 2"));
        QTest::mouseClick(strip()->viewport(), Qt::LeftButton, {},
                          strip()->visualRect(slides->index(2, 0)).center());
        QCOMPARE(shownSlide(), QString("3"));
        QCOMPARE(document().slides[1].param(1), QString("9"));

        // A thumbnail dragged onto the first place moves its slide there.
        std::unique_ptr<QMimeData> dragged(slides->mimeData({slides->index(2, 0)}));
        // Row 0 with no parent means in front of the first slide. The moved slide is followed:
        // c.png goes from 3 to 1, and 1 is shown.
        QVERIFY(slides->dropMimeData(dragged.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(images(3), QStringList({"c.png", "a.png", "b.png"}));
        QCOMPARE(shownSlide(), QString("1"));
        trigger("Undo");
        QCOMPARE(images(3), QStringList({"a.png", "b.png", "c.png"}));
    }

    void imagesDroppedBecomeSlides()
    {
        for (const char* name : {"sun.png", "moon.png", "star.png"})
            writeImage(dir->file("from/" + QString(name)));
        // Named second in the drop, so that the two images after it show that a refused file does
        // not end the run.
        writeBytes(dir->file("from/notes.txt"), "not a picture");
        dropOnto(control("tabsheet2"), {dir->file("from/sun.png"), dir->file("from/notes.txt"),
                                        dir->file("from/moon.png"), dir->file("from/star.png")});
        QCOMPARE(shown(), QStringList{"message: These files were not taken: notes.txt (not an "
                                      "image)"});
        // The first image fills slide 1, which had none, and the others get new slides: three
        // images make three slides, not four.
        QCOMPARE(images(3), QStringList({"sun.png", "moon.png", "star.png"}));
        for (const char* name : {"sun.png", "moon.png", "star.png"})
            QVERIFY(QFile::exists(dir->file(name)));
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("3"));
        // One drop, one undo.
        trigger("Undo");
        QCOMPARE(control<QLineEdit>("A_numSlides_box")->text(), QString("1"));
        QCOMPARE(document().slides[1].backgroundImage, QString());
    }

    void aDropStopsAt254Slides()
    {
        for (const char* name : {"one.png", "two.png", "three.png"})
            writeImage(dir->file("from/" + QString(name)));
        typeInto(control<QLineEdit>("A_numSlides_box"), "253");
        for (int n = 1; n < 253; ++n)
            QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        // Gives the last slide an image, so the drop may not fill it. One place is left: one.png
        // takes slide 254, and two.png and three.png are the 2 counted in the message.
        typeInto(control<QLineEdit>("S_bkImage"), "kept.png");
        dropOnto(strip()->viewport(), {dir->file("from/one.png"), dir->file("from/two.png"),
                                       dir->file("from/three.png")});
        QCOMPARE(shown(), QStringList{"message: 2 of the images were left out: a slide show "
                                      "holds 254 slides at most"});
        QCOMPARE(document().slides[253].backgroundImage, QString("kept.png"));
        QCOMPARE(document().slides[254].backgroundImage, QString("one.png"));
        QVERIFY(!QFile::exists(dir->file("two.png")));
    }

    void recentPagesListTheNewestFirst()
    {
        typeInto(control<QLineEdit>("html_title"), "first");
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        typeInto(control<QLineEdit>("html_title"), "second");
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        // A page whose file is gone stays in the list but cannot be chosen.
        QFile::remove(dir->file("first.htm"));
        auto* recent = control<QMenu>("OpenRecent");
        // The entries are made when the menu is about to open; emitting the signal by hand fills
        // it without a popup.
        Q_EMIT recent->aboutToShow();
        const QList<QAction*> entries = recent->actions();
        QCOMPARE(entries.at(0)->text(), QString("second.htm"));
        QVERIFY(entries.at(0)->isEnabled());
        QCOMPARE(entries.at(1)->text(), QString("first.htm"));
        QVERIFY(!entries.at(1)->isEnabled());
        entries.at(0)->trigger();
        QCOMPARE(control<QLineEdit>("html_title")->text(), QString("second"));
        ::control<QAction>(recent, "ClearRecent")->trigger();
        Q_EMIT recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 2); // the separator and Clear List
    }

    // With the browser player, Make HTML also makes each slide's picture for
    // it at 1x and 2x the show; an image it cannot read is named, and the page
    // is written all the same. A changed image is made again.
    void makeHtmlPreparesThePicturesForTheBrowser()
    {
        const QString installed = dir->file("installed");
        QVERIFY(QDir().mkpath(installed));
        // The player has to be found: its absence would add a message of its own, and exactly one
        // is expected below.
        writeBytes(installed + "/quarnel-web.js", "// the player\n");
        folders().installedDataDirectory = installed;
        QVERIFY(QDir().mkpath(dir->file("site")));
        folders().workingDirectory = dir->file("site");
        writeImage(dir->file("site/a.png"));
        writeBytes(dir->file("site/broken.png"), "not a picture");
        // The show's size ends up in the file names: 40 by 30 gives 40x30 for 1x and 80x60 for 2x.
        typeInto(control<QLineEdit>("A_width_box"), "40");
        typeInto(control<QLineEdit>("A_height_box"), "30");
        typeInto(control<QLineEdit>("A_numSlides_box"), "2");
        typeInto(control<QLineEdit>("S_bkImage"), "a.png");
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        typeInto(control<QLineEdit>("S_bkImage"), "broken.png");
        control<QCheckBox>("A_webPlayer")->setChecked(true);
        shown();
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        const QStringList said = shown();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith("error: ") && said.first().contains("'broken.png'"),
                 qPrintable(said.first()));
        QVERIFY(QFile::exists(dir->file("site/Sample .htm")));
        for (const char* name :
             {"site/quarnel-web/a.png.40x30.webp", "site/quarnel-web/a.png.80x60.webp"}) {
            const QImage picture(dir->file(name));
            QVERIFY2(!picture.isNull(), name);
            QVERIFY(picture.width() <= 80 && picture.height() <= 60);
        }
        const QByteArray first = readBytes(dir->file("site/quarnel-web/a.png.40x30.webp"));

        QImage blue(8, 6, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(dir->file("site/a.png")));
        QFile image(dir->file("site/a.png"));
        QVERIFY(image.open(QIODevice::ReadWrite));
        // Sets the time 5 seconds ahead, so the image counts as changed even where file times are
        // too coarse to tell two quick writes apart. The file has to be open for this, and
        // ReadWrite keeps its contents.
        QVERIFY(image.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                  QFileDevice::FileModificationTime));
        image.close();
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        QVERIFY(readBytes(dir->file("site/quarnel-web/a.png.40x30.webp")) != first);
    }

    void theBrowserPlayerGoesAlongWhenChosen()
    {
        const QString installed = dir->file("installed");
        QVERIFY(QDir().mkpath(installed));
        writeBytes(installed + "/quarnel-web.js", "// the player\n");
        folders().installedDataDirectory = installed;
        // The working directory is not the program's, which would hold a copy itself.
        QVERIFY(QDir().mkpath(dir->file("site")));
        folders().workingDirectory = dir->file("site");
        auto* option = control<QCheckBox>("A_webPlayer");
        QCOMPARE(option->text(), QString("Play in browsers without Java"));
        QVERIFY(!option->isChecked());
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        QVERIFY(!readBytes(dir->file("site/"
                                     "Sample .htm"))
                     .contains("quarnel-web.js"));
        QVERIFY(!QFile::exists(dir->file("site/"
                                         "quarnel-web.js")));

        option->setChecked(true);
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        QVERIFY(readBytes(dir->file("site/"
                                    "Sample .htm"))
                    .contains("</applet>\r\n" + webPlayerLine.toUtf8() + "\r\n"));
        QCOMPARE(main().pageViewLines().last(), webPlayerLine.toString());
        QCOMPARE(readBytes(dir->file("site/"
                                     "quarnel-web.js")),
                 QByteArray("// the player\n"));
        // Changes the installed player while an older copy lies beside the page; making the page
        // again must replace that copy.
        writeBytes(installed + "/quarnel-web.js", "// a newer player\n");
        program->dialogs.confirmAnswers = {true};
        QTest::mouseClick(control("ExplorerButton8"), Qt::LeftButton);
        QVERIFY(option->isChecked());
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        QCOMPARE(readBytes(dir->file("site/"
                                     "quarnel-web.js")),
                 QByteArray("// a newer player\n"));

        // A page that carries it checks the box when opened.
        option->setChecked(false);
        // The box was unchecked just before, so finding it checked after Open1 shows that the page
        // read set it.
        program->dialogs.fileAnswers = {dir->file("site/"
                                                  "Quarnel.htm")};
        program->dialogs.confirmAnswers = {true};
        trigger("Open1");
        QVERIFY(option->isChecked());

        // Found nowhere: said so, and the page is written all the same.
        QFile::remove(installed + "/quarnel-web.js");
        // Takes away the page written before, so that finding it afterwards proves a new one was
        // written despite the missing player.
        QFile::remove(dir->file("site/"
                                "Quarnel.htm"));
        shown();
        QTest::mouseClick(control("ExplorerButton6"), Qt::LeftButton);
        QCOMPARE(shown().size(), 1);
        QVERIFY(QFile::exists(dir->file("site/"
                                        "Quarnel.htm")));
    }
};

QUARNEL_WIDGET_TEST_MAIN(ArrangeTest)
#include "test_arrange.moc"
