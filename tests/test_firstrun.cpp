// SPDX-License-Identifier: GPL-3.0-or-later
// What a newcomer meets first: ending the program at any moment, the keys
// every desktop program has, captions that fit the desktop's font, answers
// that keep values, and what the page player says when it fails.
#include "support/ProgramTest.h"

#include "desktop/Shell.h"
#include "ui/DirectoryChooser.h"
#include "ui/FontDialog.h"
#include "ui/MainWindow.h"
#include "widgets/ColourSwatch.h"
#include "widgets/FlatButton.h"
#include "widgets/UpDown.h"
#include "widgets/UserDialogs.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

// Drives the running program the way a newcomer would, by keys, clicks and accessibility calls,
// and compares what its windows, document and messages then hold. init() starts a new program in a
// new directory before every test and data row, and cleanup() stops it afterwards. The directory
// chooser is up at the start, so tests that need the main window's controls mostly accept a
// directory first. Controls are found by object name, so renaming one breaks the lookups here. The
// last test leaves the windows aside and runs a real player script through the desktop's shell.
class FirstRunTest : public ProgramTest
{
    Q_OBJECT

private:
    template <typename T = QWidget> T* control(const char* name)
    {
        // The leading :: picks the free function; the bare name would find this member, which
        // takes no parent window.
        return ::control<T>(&main(), name);
    }
    // Asks the accessibility interface rather than the button, so the answer is what a screen
    // reader is told.
    static bool checked(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->state().checked;
    }

private Q_SLOTS:
    void init()
    {
        makeDirectory();
        startIn(dir->path());
    }
    void cleanup()
    {
        // The application object outlives each program, so the point size set by
        // captionsFitTheFont() would otherwise carry over into later tests.
        QApplication::setFont(QFont());
        stop();
    }

    // The chooser refuses to close, and used to keep the program running
    // with no window once the main window was closed.
    void closingTheMainWindowEndsTheProgramWhileTheChooserIsUp()
    {
        // Without the chooser on screen the test would prove nothing about it.
        QVERIFY(windows().directoryChooser()->isVisible());
        bool ended = false;
        // Queued so that the close happens inside exec(); a quit asked for before the loop runs is
        // lost.
        QTimer::singleShot(0, &main(), [this] { main().close(); });
        QTimer::singleShot(5000, [&ended] {
            if (!ended)
                QApplication::exit(1);
        });
        // Closing the program gives status 0, while the five-second timer gives 1, so a program
        // that stays alive fails the comparison instead of hanging.
        const int status = QApplication::exec();
        ended = true;
        QCOMPARE(status, 0);
    }

    void exitEndsTheProgramToo()
    {
        QTimer::singleShot(0, &main(), [this] { control<QAction>("Exit1")->trigger(); });
        QTimer::singleShot(5000, [] { QApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void menuItemsHaveTheStandardKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Open") << "Open1" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Save") << "Save1" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Save As") << "SaveAs1" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("Exit") << "Exit1" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("Help") << "Help2" << QKeySequence(Qt::Key_F1);
    }

    // Checks the shortcut stored in the action first, then that pressing the keys in the main
    // window really reaches it.
    void menuItemsHaveTheStandardKeys()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        acceptChooserDirectory();
        auto* action = control<QAction>(qPrintable(item));
        QCOMPARE(action->shortcut(), keys);
        QSignalSpy triggered(action, &QAction::triggered);
        // Exit would end the test's own loop; its key is checked by its sequence.
        if (item == "Exit1")
            return;
        // Qt matches shortcuts against the active window, so the keys are sent only once the main
        // window is active.
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QTest::keySequence(&main(), keys);
        // Two items claiming the same keys would give 0 here, since Qt triggers neither when a
        // shortcut is ambiguous.
        QCOMPARE(triggered.count(), 1);
    }

    // Works in two halves: the real message box must answer no to Enter, then the program, given a
    // no, must leave the typed 320 alone.
    void enterOnTheResetQuestionKeepsTheValues()
    {
        acceptChooserDirectory();
        typeInto(control<QLineEdit>("A_width_box"), "320");
        QtDialogs desktop;
        // confirm() blocks in the box's own event loop, so the key press has to be queued
        // beforehand and runs once the box is up.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QCOMPARE(qobject_cast<QMessageBox*>(box)->defaultButton()->text(), QString("&No"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(!desktop.confirm(QStringLiteral("Are you sure you want to reset all values?")));
        // The program's own question is answered from this list and not by a real box, so the
        // click below meets a refusal.
        program->dialogs.confirmAnswers = {false};
        QTest::mouseClick(control("ExplorerButton8"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("A_width_box")->text(), QString("320"));
    }

    // Sizes given in pixels are minimums: each caption fits at the
    // desktop's font, whatever its size.
    void captionsFitTheFont_data()
    {
        QTest::addColumn<int>("points");
        for (int points : {9, 11, 14})
            QTest::addRow("%d points", points) << points;
    }

    void captionsFitTheFont()
    {
        QFETCH(int, points);
        QFont font = QApplication::font();
        font.setPointSize(points);
        // init() has already started the program at the default font, so it is started again for
        // its windows to be built with this one.
        QApplication::setFont(font);
        startIn(dir->path());
        QTest::qWait(0);
        // The casts give both windows one type, which the braced list needs.
        for (QWidget* window :
             {static_cast<QWidget*>(&main()), static_cast<QWidget*>(windows().fontDialog())}) {
            window->show();
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                // The swatches and the spinners' arrows have sizes of their own.
                if (!button->isVisibleTo(window) || qobject_cast<ColourSwatch*>(button) ||
                    qobject_cast<UpDown*>(button->parent()))
                    continue;
                // The size hint is measured from the caption in the current font. A button 70 wide
                // with a hint of 80 fails as "is cut: 70 of 80".
                QVERIFY2(button->width() >= button->sizeHint().width(),
                         qPrintable(button->objectName() +
                                    " is cut: " + QString::number(button->width()) + " of " +
                                    QString::number(button->sizeHint().width())));
            }
        }
        for (QLabel* label : control<QStatusBar>("StatusBar1")->findChildren<QLabel*>())
            QVERIFY2(label->width() >= label->sizeHint().width(),
                     qPrintable(label->objectName() + " is cut"));
    }

    // Chooses Navy on the first slide, moves to a second one that is still Black and comes back,
    // so the checked swatch has to follow the slide and not the last choice.
    void swatchesSayWhichColourIsChosen()
    {
        acceptChooserDirectory();
        auto* black = control<ColourSwatch>("Image2");
        auto* navy = control<ColourSwatch>("Image9");
        QCOMPARE(QAccessible::queryAccessibleInterface(navy)->text(QAccessible::Name),
                 QString("Navy"));
        QVERIFY(QAccessible::queryAccessibleInterface(navy)->state().checkable);
        QVERIFY(checked(black));
        QVERIFY(!checked(navy));
        // A screen reader's toggle chooses the colour as a click does.
        QAccessible::queryAccessibleInterface(navy)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QCOMPARE(document().slides[editing().currentSlide].colour, QString("3"));
        QCOMPARE(control<QLabel>("color_label")->text(), QString("Navy"));
        QVERIFY(checked(navy));
        QVERIFY(!checked(black));
        // With two slides there is somewhere to move to; the next two clicks go forward and back.
        typeInto(control<QLineEdit>("A_numSlides_box"), "2");
        QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
        QVERIFY(checked(black));
        QTest::mouseClick(control("ExplorerButton1"), Qt::LeftButton);
        QVERIFY(checked(navy));
    }

    // Screen readers say the chosen effect, as Qt names a list by its entry,
    // and the caption, as the list's label.
    void theEffectListIsKnownByItsEntryAndItsCaption()
    {
        auto* effects = control<QComboBox>("S_effectType");
        chooseItem(effects, 5);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(effects);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), QString("Qubes"));
        QCOMPARE(list->text(QAccessible::Value), QString("Qubes"));
        QStringList labels;
        for (const auto& [label, relation] : list->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        // The caption, and the group box it lies in.
        labels.sort();
        QCOMPARE(labels, QStringList({"Effect", "General"}));
        chooseItem(effects, 11);
        // The same interface is asked again, so the name must follow the current entry. The
        // trailing blank belongs to the entry's text.
        QCOMPARE(list->text(QAccessible::Name), QString("Rotate "));
    }

    void theSlidePreviewIsAPicture()
    {
        QAccessibleInterface* preview =
            QAccessible::queryAccessibleInterface(control("SlidePreview"));
        QCOMPARE(preview->role(), QAccessible::Graphic);
        QCOMPARE(preview->text(QAccessible::Name), QString("Slide preview"));
        // The description is put together from the slide's number, its image and its colour, here
        // in the state right after the start.
        QCOMPARE(preview->text(QAccessible::Description), QString("Slide 1: no image on Black"));
    }

    void fontDialogFocusStartsOnTheChosenStyle()
    {
        acceptChooserDirectory();
        FontDialog* font = windows().fontDialog();
        QTest::mouseClick(control("ExplorerButton7"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(font));
        QTest::mouseClick(::control(font, "italic"), Qt::LeftButton);
        // Hiding and opening again is the point: the second opening must put the focus on the
        // style chosen in the first.
        font->hide();
        QTest::mouseClick(control("ExplorerButton7"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(font));
        // The dialog's own focusWidget() answers even when the dialog is not the active window, so
        // being exposed is enough.
        QCOMPARE(font->focusWidget(), ::control(font, "italic"));
    }

    void aFailingPlayerSaysWhyAndTheWindowsComeBack()
    {
        acceptChooserDirectory();
        // Reading the messages also empties the record, so the later comparison sees just what the
        // failure adds.
        shown();
        QTest::mouseClick(control("ExplorerButton5"), Qt::LeftButton);
        QVERIFY(main().isMinimized());
        // The signal is emitted by hand in place of a player that ends; its text is the reason,
        // and an empty text means there is nothing to report.
        Q_EMIT program->shell.pagePlayerEnded(
            QStringLiteral("quarnel-player: class 'quarnel1' not found in /tmp/x"));
        QVERIFY(!main().isMinimized());
        // The reason comes without a full stop, and the program adds it.
        QCOMPARE(shown(),
                 QStringList{"error: quarnel-player: class 'quarnel1' not found in /tmp/x."});
        Q_EMIT program->shell.pagePlayerEnded(QString());
        QCOMPARE(shown(), QStringList());
    }

    // The desktop's shell runs the player beside the editor and hands on the
    // last line it says when it fails.
    void theDesktopShellHandsOnThePlayersReason()
    {
        const QString player = dir->file("player");
        QFile script(player);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Two lines go to the error output, and just the second may be handed on. $1 is the page
        // name as the script receives it.
        script.write("#!/bin/sh\necho 'starting' >&2\necho \"quarnel-player: no page $1\" >&2\n"
                     "exit 1\n");
        // Closing writes out the buffer, and Linux refuses to run a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        DesktopShell shell(player);
        QSignalSpy ended(&shell, &Shell::pagePlayerEnded);
        // The blank in the name shows that it arrives as one argument; split in two, the script
        // would say "no page my".
        shell.openPage(QStringLiteral("my page.htm"), true);
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.first().first().toString(), QString("quarnel-player: no page my page.htm"));
    }
};

QUARNEL_WIDGET_TEST_MAIN(FirstRunTest)
#include "test_firstrun.moc"
