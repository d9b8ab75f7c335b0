// SPDX-License-Identifier: GPL-3.0-or-later
// The preview in the real Qt WebEngine under Xvfb: the module the program
// loads, pages of the real generator, images made here.
#include "support/ProgramTest.h"
#include "support/TempDir.h"
#include "ui/AppletForm.h"
#include "ui/MainWindow.h"
#include "ui/PreviewModule.h"
#include "ui/SlidePage.h"
#include "widgets/ColourSwatch.h"
#include "widgets/PreviewEngine.h"
#include "widgets/SlidePicture.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <functional>

namespace {

// Milliseconds. An upper bound for waits on the web engine, which end as soon as their condition
// holds, so the length costs time only on failure.
constexpr int engineWait = 60000;

// An image of two halves: left red, right blue.
void writeHalves(const QString& path, QSize size)
{
    // Integer division sets the border: a width of 80 gives red for x from 0 to 39 and blue from
    // 40 to 79.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // A failed check inside a helper returns from the helper alone. The test is marked as failed
    // but its function goes on.
    QVERIFY(image.save(path));
}

// Numbers are passed as strings, as the document stores them. The image is named relative to
// folder, which becomes the project's working directory.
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
    // Slides are counted from 1, so this is the first and only one.
    SlideRecord& slide = document.slides[1];
    slide.backgroundImage = image;
    slide.effect = effect;
    slide.frameCount = QStringLiteral("10");
    slide.frameRate = QStringLiteral("30");
    slide.colour = colour;
    project.folders.workingDirectory = folder;
    // The player's files come from the source of the web part, while the image comes from the
    // project's folder.
    project.folders.programDirectory = QStringLiteral(QUARNEL_WEB_DIR);
    project.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    return project;
}

// Effect parameters the page carries, by effect number 0 to 18.
constexpr int parameterCounts[] = {2, 1, 1, 1, 1, 3, 0, 0, 1, 1, 0, 1, 2, 3, 1, 1, 1, 1, 1};

// The parameters a page of document carries, as the player reads them.
QJsonObject expectedPairs(const AppletDocument& document)
{
    // Builds the expectation apart from the generator, from the document alone. It needs effect
    // numbers from 0 to 18, because they index parameterCounts.
    const AppletSettings& s = document.settings;
    QJsonObject pairs{
        {"# of slides", s.slideCount}, {"slide rates", s.slideRate}, {"link", s.link},
        {"f_size", s.fontSize},        {"f_color", s.fontColour},    {"f_style", s.fontStyle},
        {"f_speed", s.textSpeed},      {"message", s.message}};
    for (int number = 1; number <= s.slideCount.toInt(); ++number) {
        const SlideRecord& slide = document.slides[number];
        // Each slide has a block of ten numeric keys: slide 1 starts at 0, slide 2 at 10. An
        // effect has at most three parameters, so the highest key used is base + 7 and the blocks
        // do not overlap.
        const int base = 10 * (number - 1);
        const int effect = slide.effect.toInt();
        const auto name = [base](int offset) { return QString::number(base + offset); };
        pairs[name(0)] = slide.backgroundImage;
        // The page carries the effect number plus 1 and the frame count plus 2. Effect "5" with
        // "10" frames is thus written as "6" and "12".
        pairs[name(1)] = QString::number(effect + 1);
        pairs[name(2)] = QString::number(slide.frameCount.toInt() + 2);
        pairs[name(3)] = slide.frameRate;
        pairs[name(4)] = slide.colour;
        // Parameters count from 1 and follow the colour. On slide 2 with effect 5 they take the
        // keys 15, 16 and 17. Parameters beyond the effect's count must be missing from the page.
        for (int k = 1; k <= parameterCounts[effect]; ++k)
            pairs[name(4 + k)] = slide.param(k);
    }
    return pairs;
}

// Allows 8 steps in each colour channel, so a red of 247 still passes for 255, because drawn
// pixels need not be exact. Alpha is not compared.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 &&
           qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

class TestPreview : public ProgramTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { stop(); }
    void offscreenShowReadsTheCanvas();
    void engineWaitsForTheSlideTab();
    void previewFollowsEdits();
    void pageReachesNothingElse();
    void hostileValuesRunNoScript();
    void restsWhileNotSeen();
    void playPauseIsAnnounced();
    void playShowPlaysTheWholePage();
    void stillPictureWhereTheEngineCannotStart();
    void stillPictureWhereThePageProcessDies();

private:
    // Looks in the main window. The default type allows a bare control("name") where a plain
    // widget will do, as for a mouse click.
    template <typename T = QWidget> T* control(const char* name)
    {
        // The leading colons reach the free function. Without them the name would find this member
        // itself.
        return ::control<T>(&main(), name);
    }
    QTabWidget* tabs() { return control<QTabWidget>("PageControl1"); }
    SlidePage* slidePage() { return control<SlidePage>("tabsheet2"); }
    void showSlideTab() { tabs()->setCurrentIndex(1); }
    QWebEngineView* liveView();
    QVariant evaluate(QWebEnginePage* page, const QString& script);
    // The live preview's page once its player runs; null where it does not.
    QWebEnginePage* livePage();
    // Waits for the live page's player to hold the values of the project.
    void waitForValues(QWebEnginePage* page);
    AppletDocument projectValues();
    int frameRequests(QWebEnginePage* page);

    // One module and one engine serve all the tests of the run, while the program is started anew
    // for each test.
    PreviewModule module{QStringLiteral(QUARNEL_PREVIEW_MODULE)};
    PreviewEngine* engine = nullptr;
};

void TestPreview::initTestCase()
{
    // A null engine fails here with the module's own reason. Qt Test then skips the tests, which
    // could not work without it.
    engine = module.engine();
    QVERIFY2(engine, qPrintable(module.whyNot()));
}

// Runs before each test. The module's path and the images have to be in place before startIn
// starts the program in that directory.
void TestPreview::init()
{
    // Set again each time, because one test points it at a module that does not exist.
    previewModule = QStringLiteral(QUARNEL_PREVIEW_MODULE);
    makeDirectory();
    writeHalves(dir->file(QStringLiteral("halves.png")), QSize(80, 60));
    // A good image in the project's folder that no slide uses. The page must not be able to load
    // it.
    writeHalves(dir->file(QStringLiteral("secret.png")), QSize(20, 20));
    startIn(dir->path());
    acceptChooserDirectory();
    folders().installedDataDirectory = QStringLiteral(QUARNEL_WEB_DIR);
    shown();
}

// Null until the live preview has been made. It is looked up at each call, so it can be used as
// the condition of a wait.
QWebEngineView* TestPreview::liveView()
{
    QWidget* live = slidePage()->findChild<QWidget*>(QStringLiteral("LivePreview"));
    return live ? live->findChild<QWebEngineView*>() : nullptr;
}

// Waits in two steps, first for the view to be made after the tab is shown, then for a player to
// run in its page. Each step has the full engineWait.
QWebEnginePage* TestPreview::livePage()
{
    showSlideTab();
    if (!QTest::qWaitFor([this] { return liveView() != nullptr; }, engineWait))
        return nullptr;
    QWebEnginePage* page = liveView()->page();
    const bool started = QTest::qWaitFor(
        [&] {
            // Asking through window gives undefined while the player's script has not loaded,
            // where the bare name would throw. The double negation turns the answer into a plain
            // boolean.
            return evaluate(page, QStringLiteral("!!window.quarnelWeb && "
                                                 "quarnelWeb.players.length > 0"))
                .toBool();
        },
        engineWait);
    return started ? page : nullptr;
}

// runJavaScript answers through a callback, so this runs the event loop until the answer is there.
// A script that yields undefined gives an invalid QVariant, and so does a timeout, which also
// leaves a warning.
QVariant TestPreview::evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, engineWait))
        qWarning("no answer to %s", qPrintable(script));
    return result;
}

// What is typed in the applet form may not be in the document yet, so the form's values are stored
// over a copy. The program's own document is not changed by asking.
AppletDocument TestPreview::projectValues()
{
    AppletDocument values = document();
    main().findChild<AppletForm*>()->store(values);
    return values;
}

void TestPreview::waitForValues(QWebEnginePage* page)
{
    // The canvas keeps its parameters as a list of name and value pairs. Turning them into an
    // object makes the comparison independent of their order.
    const QString held = QStringLiteral("JSON.stringify(Object.fromEntries(JSON.parse("
                                        "quarnelWeb.players[0].canvas.dataset.quarnelParams)))");
    // A lambda, so that each attempt of the polling check asks the page again and does not look at
    // an old answer.
    const auto pairs = [&] {
        return QJsonDocument::fromJson(evaluate(page, held).toString().toUtf8()).object();
    };
    QTRY_COMPARE_WITH_TIMEOUT(pairs(), expectedPairs(projectValues()), engineWait);
    // The size is not among the parameters, so it is compared apart. Once the parameters match,
    // one look without polling is enough.
    const QSize size(projectValues().settings.width.toInt(),
                     projectValues().settings.height.toInt());
    const QVariantMap values =
        evaluate(page, QStringLiteral("quarnelWeb.players[0].values()")).toMap();
    QCOMPARE(
        QSize(values[QStringLiteral("width")].toInt(), values[QStringLiteral("height")].toInt()),
        size);
    // Besides holding the values, the player must have moved to the slide being edited.
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(page, QStringLiteral("quarnelWeb.players[0].canvas.dataset.quarnelSlide")).toInt(),
        int(editing().currentSlide), engineWait);
}

// A running count kept by the player. The tests compare two readings and do not rely on its value.
int TestPreview::frameRequests(QWebEnginePage* page)
{
    return evaluate(page, QStringLiteral("quarnelWeb.players[0].stats().frameRequests")).toInt();
}

void TestPreview::offscreenShowReadsTheCanvas()
{
    TempDir dir;
    writeHalves(dir.file(QStringLiteral("halves.png")), QSize(80, 60));
    // No Effect: the picture as it stands, centred on the colour.
    const PreviewProject project = oneSlide(dir.path(), QStringLiteral("halves.png"),
                                            QStringLiteral("7"), QStringLiteral("8"));
    std::unique_ptr<OffscreenShow> show = engine->makeOffscreenShow();
    // An empty text means success, so the start value has to be something else to show that the
    // callback has not run yet.
    QString loadFailure = QStringLiteral("not yet");
    show->load(project, [&](const QString& failure) { loadFailure = failure; });
    QTRY_VERIFY_WITH_TIMEOUT(loadFailure != u"not yet", engineWait);
    QCOMPARE(loadFailure, QString());
    QCOMPARE(show->size(), QSize(160, 120));
    QImage frame;
    QString drawFailure = QStringLiteral("not yet");
    // Asks for a single picture. value(0) gives a null image when the list is empty, so a failure
    // shows up in the checks below and does not crash the test.
    show->drawEach({0}, [&](const QList<QImage>& drawn, const QString& failure) {
        frame = drawn.value(0);
        drawFailure = failure;
    });
    QTRY_VERIFY_WITH_TIMEOUT(drawFailure != u"not yet", engineWait);
    QCOMPARE(drawFailure, QString());
    QCOMPARE(frame.size(), QSize(160, 120));
    // The 80 by 60 picture is centred on 160 by 120, so it covers x from 40 to 119 and y from 30
    // to 89. The point (2, 2) is background, x = 50 lies in the red half and x = 110 in the blue
    // one.
    QVERIFY(near(frame.pixelColor(2, 2), QColor(0xff, 0xff, 0x00)));
    QVERIFY(near(frame.pixelColor(50, 60), QColor(255, 0, 0)));
    QVERIFY(near(frame.pixelColor(110, 60), QColor(0, 0, 255)));
}

// Nothing of the engine is made while the Slide tab has not shown.
void TestPreview::engineWaitsForTheSlideTab()
{
    QVERIFY(!slidePage()->findChild<QWebEngineView*>());
    // Looks through the whole window as well, in case a view were made outside the Slide tab.
    QVERIFY(main().findChildren<QWebEngineView*>().isEmpty());
    showSlideTab();
    QTRY_VERIFY_WITH_TIMEOUT(liveView(), engineWait);
    QVERIFY(slidePage()->playPauseButton()->isVisible());
}

void TestPreview::previewFollowsEdits()
{
    QWebEnginePage* page = livePage();
    QVERIFY(page);
    waitForValues(page);
    const auto type = [this](const char* name, const QString& text) {
        typeInto(control<QLineEdit>(name), text);
    };
    // The order matters, as each edit builds on those before it. By parameterCounts effect 5 has
    // three parameters, so all three edits after it can reach the page, and the slide count must
    // be raised before Next can move on.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"effect", [&] { chooseItem(control<QComboBox>("S_effectType"), 5); }},
        {"parameter 1", [&] { type("S_param1", QStringLiteral("33")); }},
        {"parameter 2", [&] { type("S_param2", QStringLiteral("44")); }},
        {"parameter 3", [&] { type("S_param3", QStringLiteral("55")); }},
        {"frames", [&] { type("S_numFrames", QStringLiteral("20")); }},
        {"frame rate", [&] { type("S_frameRate", QStringLiteral("50")); }},
        {"colour", [&] { QTest::mouseClick(slidePage()->controls().swatches[5], Qt::LeftButton); }},
        {"image", [&] { type("S_bkImage", QStringLiteral("halves.png")); }},
        {"message", [&] { type("A_text", QStringLiteral("Hello there")); }},
        {"font", [&] { main().setScrollingTextFont("30", "Red", "1"); }},
        {"text speed", [&] { type("scroll_speedBox", QStringLiteral("5")); }},
        {"applet width", [&] { type("A_width_box", QStringLiteral("200")); }},
        {"slide count", [&] { type("A_numSlides_box", QStringLiteral("3")); }},
        {"Next", [&] { QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton); }},
        {"effect of slide 2", [&] { chooseItem(control<QComboBox>("S_effectType"), 1); }},
        {"Next again", [&] { QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton); }},
        {"Last", [&] { QTest::mouseClick(control("ExplorerButton1"), Qt::LeftButton); }},
    };
    for (const auto& [name, edit] : edits) {
        edit();
        waitForValues(page);
        // A failed check in waitForValues returns only from there. Without this test the loop
        // would go on, and the message would not say which edit was at fault.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after the edit of the %1").arg(QLatin1String(name))));
    }
    // Next went from slide 1 to 2 and then to 3. Last steps back by one, so the slide is 2 and not
    // the final one.
    QCOMPARE(editing().currentSlide, 2);
    // One page for all of them: the values came through show(), not loads.
    QCOMPARE(
        evaluate(page, QStringLiteral("performance.getEntriesByType('navigation').length")).toInt(),
        1);
}

// The page may load the project's images and the player, and nothing else.
void TestPreview::pageReachesNothingElse()
{
    // Set before the page is first loaded, so that the slide has an image of its own for the
    // comparison below.
    typeInto(control<QLineEdit>("S_bkImage"), QStringLiteral("halves.png"));
    QWebEnginePage* page = livePage();
    QVERIFY(page);
    waitForValues(page);
    // A valid image just above the project's folder. As the file exists, failing to load it shows
    // a refusal and not a wrong path.
    writeBytes(dir->file(QStringLiteral("../outside-the-folder.png")),
               readBytes(dir->file(QStringLiteral("secret.png"))));
    // A listening server on this machine shows whether the page tries the network at all, even if
    // the image would fail to load anyway.
    QTcpServer network;
    QVERIFY(network.listen(QHostAddress::LocalHost));
    const QString base = page->url().toString();
    // In turn: an unused image in the folder, the outer image by a plain path and by two encoded
    // forms of it, a file address of the slide's own image, and an address on the network.
    const QStringList refused = {
        base + QStringLiteral("secret.png"),
        base + QStringLiteral("../outside-the-folder.png"),
        base + QStringLiteral("%2e%2e/outside-the-folder.png"),
        base + QStringLiteral("..%2foutside-the-folder.png"),
        QUrl::fromLocalFile(dir->file(QStringLiteral("halves.png"))).toString(),
        QStringLiteral("http://127.0.0.1:%1/halves.png").arg(network.serverPort()),
    };
    // runJavaScript does not wait for a promise: the answer is left in the page.
    const auto tried = [&](const QString& address) {
        // Writes the address as a one-element JSON array and cuts off the brackets, which leaves a
        // quoted and escaped string that can stand in the script.
        const QString literal = QString::fromUtf8(
            QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
        // The outer braces give the script a block of its own, so const image can be declared
        // again on the next run in the same page.
        evaluate(page,
                 QStringLiteral("{ window.quarnelTried = undefined; const image = new Image();"
                                " image.onload = () => { window.quarnelTried = true; };"
                                " image.onerror = () => { window.quarnelTried = false; };"
                                " image.src = %1; }")
                     .arg(literal));
        QVariant answer;
        (void)QTest::qWaitFor(
            [&] {
                answer = evaluate(page, QStringLiteral("window.quarnelTried"));
                return answer.isValid();
            },
            engineWait);
        return answer.toBool();
    };
    // Shows that the method can succeed. Without it, a test that failed to load any image would
    // pass for the wrong reason.
    QVERIFY2(tried(base + QStringLiteral("halves.png")), "the slide's own image");
    for (const QString& address : refused)
        QVERIFY2(!tried(address), qPrintable(address));
    QVERIFY(!network.hasPendingConnections());
    // Leaves 200 ms for a connection that comes in late.
    QVERIFY(!network.waitForNewConnection(200));
}

void TestPreview::hostileValuesRunNoScript()
{
    // Written into the page unescaped, this would end the script element and start one of its own.
    // The values 1, 2 and 3 tell which of the three ways ran.
    typeInto(control<QLineEdit>("A_text"),
             QStringLiteral("</script><script>window.quarnelOwned = 1</script><img src=x "
                            "onerror=\"window.quarnelOwned = 2\">"));
    typeInto(control<QLineEdit>("A_linkTo"), QStringLiteral("javascript:window.quarnelOwned = 3"));
    QWebEnginePage* page = livePage();
    QVERIFY(page);
    waitForValues(page);
    // A click on the canvas follows the link, so the javascript address gets its chance in the
    // preview, and below in the full show.
    evaluate(page, QStringLiteral("quarnelWeb.players[0].canvas.click()"));
    control<QAction>("PlayShow")->trigger();
    auto* show = main().findChild<QDialog*>(QStringLiteral("ShowPlayer"));
    QVERIFY(show);
    QWebEnginePage* whole = show->findChild<QWebEngineView*>()->page();
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluate(whole, QStringLiteral("!!window.quarnelWeb && quarnelWeb.players.length > 0"))
            .toBool(),
        engineWait);
    evaluate(whole, QStringLiteral("quarnelWeb.players[0].canvas.click()"));
    // Effects of the clicks would come later than the answers to evaluate, so they get a moment to
    // appear.
    QTest::qWait(300);
    for (QWebEnginePage* shown : {page, whole})
        QCOMPARE(evaluate(shown, QStringLiteral("String(window.quarnelOwned)")).toString(),
                 QStringLiteral("undefined"));
    // The path is still that of the page itself, so the click has not led it elsewhere.
    QCOMPARE(whole->url().path(), QStringLiteral("/"));
}

// No display frame is asked for while the preview cannot be seen.
void TestPreview::restsWhileNotSeen()
{
    // A moving message keeps the player asking for frames. On a page at rest the checks below
    // would hold without showing anything.
    typeInto(control<QLineEdit>("A_text"), QStringLiteral("Moving on and on"));
    typeInto(control<QLineEdit>("scroll_speedBox"), QStringLiteral("5"));
    QWebEnginePage* page = livePage();
    QVERIFY(page);
    waitForValues(page);
    const int before = frameRequests(page);
    // More than five new requests show that the animation runs on, and that the count is a fit
    // measure for the rest.
    QTRY_VERIFY_WITH_TIMEOUT(frameRequests(page) > before + 5, engineWait);
    const std::pair<const char*, std::function<void()>> hidings[] = {
        {"another tab", [&] { tabs()->setCurrentIndex(0); }},
        {"minimised", [&] { main().showMinimized(); }},
    };
    for (const auto& [name, hide] : hidings) {
        // Undoes the hiding of the round before. The page must report visible first, or the old
        // hidden state could pass for the effect of the new hiding.
        showSlideTab();
        main().showNormal();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(page, QStringLiteral("document.visibilityState")).toString(),
            QStringLiteral("visible"), engineWait);
        hide();
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(page, QStringLiteral("document.visibilityState")).toString(),
            QStringLiteral("hidden"), engineWait);
        // Read once the page knows that it is hidden. One request in the following second would
        // change the count and fail the check.
        const int resting = frameRequests(page);
        QTest::qWait(1000);
        QVERIFY2(frameRequests(page) == resting, name);
    }
    main().showNormal();
    showSlideTab();
    // Rest must end when the preview is seen again, so the count has to grow from here.
    const int woken = frameRequests(page);
    QTRY_VERIFY_WITH_TIMEOUT(frameRequests(page) > woken, engineWait);
}

void TestPreview::playPauseIsAnnounced()
{
    QWebEnginePage* page = livePage();
    QVERIFY(page);
    waitForValues(page);
    QToolButton* button = slidePage()->playPauseButton();
    QVERIFY(button);
    QVERIFY(button->isCheckable());
    // Checked means playing. The name for assistive tools stays the same, while the text names
    // what a press will do: Pause while it plays, Play while it is paused.
    QVERIFY(button->isChecked());
    QCOMPARE(button->accessibleName(), QStringLiteral("Play preview"));
    QCOMPARE(button->text(), QStringLiteral("Pause"));
    button->click();
    QVERIFY(!button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("Play"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("The preview is paused"));
    // The button changes at once, but the page hears of it later, so the player's own flag is
    // polled.
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluate(page, QStringLiteral("quarnelWeb.players[0].userPaused")).toBool(), engineWait);
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        !evaluate(page, QStringLiteral("quarnelWeb.players[0].userPaused")).toBool(), engineWait);
    QCOMPARE(button->accessibleDescription(), QStringLiteral("The preview is playing"));
}

void TestPreview::playShowPlaysTheWholePage()
{
    typeInto(control<QLineEdit>("A_numSlides_box"), QStringLiteral("2"));
    typeInto(control<QLineEdit>("A_linkTo"), QStringLiteral("https://example.org/"));
    // Moves the editor to slide 2, so that starting from slide 1 below cannot come from the
    // current slide.
    QTest::mouseClick(control("ExplorerButton2"), Qt::LeftButton);
    QCOMPARE(editing().currentSlide, 2);
    showSlideTab();
    QTRY_VERIFY_WITH_TIMEOUT(liveView(), engineWait);
    main().activateWindow();
    // The shortcut is tested through the keyboard, which needs the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    QTest::keyClick(&main(), Qt::Key_F5);
    auto* show = main().findChild<QDialog*>(QStringLiteral("ShowPlayer"));
    QVERIFY(show);
    QVERIFY(show->isVisible());
    QWebEnginePage* page = show->findChild<QWebEngineView*>()->page();
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluate(page, QStringLiteral("!!window.quarnelWeb && quarnelWeb.players.length > 0"))
            .toBool(),
        engineWait);
    // The page as written, from slide 1, the applet at its size.
    QCOMPARE(
        evaluate(page, QStringLiteral("quarnelWeb.players[0].canvas.dataset.quarnelSlide")).toInt(),
        1);
    QCOMPARE(evaluate(page, QStringLiteral("document.title")).toString(),
             document().settings.pageTitle.trimmed());
    QCOMPARE(evaluate(page, QStringLiteral("quarnelWeb.players[0].canvas.width")).toInt(),
             document().settings.width.toInt());
    // The dialog's width is polled, as it need not have its final size when the player starts.
    QTRY_VERIFY_WITH_TIMEOUT(show->width() >= document().settings.width.toInt(), engineWait);
    // A click on the show opens no link.
    evaluate(page, QStringLiteral("quarnelWeb.players[0].canvas.click()"));
    QTest::qWait(300);
    QCOMPARE(page->url().path(), QStringLiteral("/"));
    RecordingShell& shell = program->shell;
    QVERIFY(shell.opened.isEmpty());
    // In a web view the keyboard goes to an inner widget, the focus proxy. A key sent to the view
    // itself would not take the path of a real one.
    QTest::keyClick(show->findChild<QWebEngineView*>()->focusProxy(), Qt::Key_Escape);
    QTRY_VERIFY(!show->isVisible());
}

void TestPreview::stillPictureWhereTheEngineCannotStart()
{
    // init has already started the program with the working module, so it is ended and started
    // again with a path where there is none.
    stop();
    previewModule = QStringLiteral("/nonexistent/quarnel_preview.so");
    makeDirectory();
    startIn(dir->path());
    acceptChooserDirectory();
    showSlideTab();
    QTRY_VERIFY(slidePage()->controls().preview->isVisible());
    QVERIFY(!liveView());
    QCOMPARE(slidePage()->controls().preview->toolTip(),
             QStringLiteral("A still picture: The preview's module is not installed."));
    // Without an engine the button may be missing or hidden. Both count as right.
    QVERIFY(!slidePage()->playPauseButton() || !slidePage()->playPauseButton()->isVisible());
    control<QAction>("PlayShow")->trigger();
    // Play Show gives the reason in an error box, in the same words as the tooltip of the still
    // picture.
    QCOMPARE(shown(), QStringList{QStringLiteral(
                          "error: Play Show needs the web engine: The preview's module is not "
                          "installed.")});
}

void TestPreview::stillPictureWhereThePageProcessDies()
{
    QWebEnginePage* page = livePage();
    QVERIFY(page);
    waitForValues(page);
    const qint64 process = page->renderProcessPid();
    // Keeps kill from getting 0, which would send the signal to the test's own process group. The
    // number is 0 when the page has no process.
    QVERIFY(process > 0);
    ::kill(pid_t(process), SIGKILL);
    // The death is reported through the event loop, so the change to the still picture is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(slidePage()->controls().preview->isVisible(), engineWait);
    QCOMPARE(slidePage()->controls().preview->toolTip(),
             QStringLiteral("A still picture: The web engine's page process was killed."));
}

QUARNEL_WIDGET_TEST_MAIN(TestPreview)

#include "test_preview.moc"
