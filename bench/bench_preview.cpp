// SPDX-License-Identifier: GPL-3.0-or-later
// The preview in the real Qt WebEngine, under Xvfb:
//   preview update / engine round trip: a value changed in the live preview,
//     through the generator and the player's show(), until the script holds
//     it and has drawn the new frame, against a runJavaScript that does
//     nothing and returns;
//   editor memory with the preview / Qt WebEngine showing a blank page: the
//     proportional set size of the editor showing its Slide tab with the
//     live preview, with every process of its engine, against a program
//     showing a blank page in Qt WebEngine, with its engine's processes.
// Run as the program runs, with the engine's GPU process: its canvas without
// one draws some effects a hundred times slower.
// Usage: bench_preview MODULE [RUNS]
#include "bench/QuietServices.h"

#include "desktop/DialUp.h"
#include "ui/MainWindow.h"
#include "ui/PreviewModule.h"
#include "ui/QuarnelWindows.h"
#include "widgets/PreviewEngine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int engineWait = 60000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The answer as soon as it comes: a loop of its own, not a polling wait.
QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    QEventLoop answered;
    QTimer::singleShot(engineWait, &answered, &QEventLoop::quit);
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        answered.quit();
    });
    answered.exec();
    return result;
}

bool playerRuns(QWebEnginePage* page)
{
    return QTest::qWaitFor(
        [&] {
            return evaluate(page, QStringLiteral("!!window.quarnelWeb && "
                                                 "quarnelWeb.players.length > 0"))
                .toBool();
        },
        engineWait);
}

PreviewProject benchProject(const QString& folder)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(QDir(folder).filePath(QStringLiteral("picture.png")));
    PreviewProject project;
    AppletSettings& settings = project.document.settings;
    settings.width = QStringLiteral("320");
    settings.height = QStringLiteral("240");
    settings.slideRate = QStringLiteral("3000");
    settings.pageTitle = QStringLiteral("Bench");
    SlideRecord& slide = project.document.slides[1];
    slide.backgroundImage = QStringLiteral("picture.png");
    slide.effect = QStringLiteral("0");
    slide.frameCount = QStringLiteral("10");
    slide.frameRate = QStringLiteral("30");
    slide.colour = QStringLiteral("3");
    slide.param(1) = QStringLiteral("10");
    slide.param(2) = QStringLiteral("20");
    project.folders.workingDirectory = folder;
    project.folders.programDirectory = QStringLiteral(QUARNEL_WEB_DIR);
    return project;
}

int roundTrips(PreviewEngine& engine, int runs)
{
    QTemporaryDir folder;
    PreviewProject project = benchProject(folder.path());
    QWidget host;
    host.resize(480, 360);
    LivePreview* live = engine.makeLivePreview(&host);
    live->widget()->resize(host.size());
    host.show();
    live->showProject(project);
    QWebEnginePage* page = host.findChild<QWebEngineView*>()->page();
    // The live preview's own values: the current slide, again and again.
    if (!playerRuns(page) ||
        !QTest::qWaitFor(
            [&] {
                return evaluate(page, QStringLiteral("quarnelWeb.players[0].loopSlide === 0"))
                    .toBool();
            },
            engineWait))
        return 1;
    live->setPlaying(false);
    const QString drawn = QStringLiteral("quarnelWeb.players[0].stats().steps");
    std::vector<double> updates;
    std::vector<double> empties;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        const int before = evaluate(page, drawn).toInt();
        project.document.slides[1].param(1) = QString::number(100 + run % 500);
        clock.start();
        live->showProject(project);
        const int after = evaluate(page, drawn).toInt();
        updates.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (after <= before) {
            std::printf("the update drew no frame\n");
            return 1;
        }
        clock.start();
        evaluate(page, QStringLiteral("0"));
        empties.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("preview update: %.2f ms, engine round trip: %.2f ms (medians of %d)\n",
                median(updates), median(empties), runs);
    std::printf("preview update / engine round trip  %.2f\n", median(updates) / median(empties));
    return 0;
}

// ---- memory ----

// Every process whose parent chain reaches root, root too.
QList<int> processTree(int root)
{
    QMap<int, int> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents.insert(pid, fields[1].toInt());
    }
    QList<int> tree{root};
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = parents.cbegin(); it != parents.cend(); ++it)
            if (tree.contains(it.value()) && !tree.contains(it.key())) {
                tree << it.key();
                grown = true;
            }
    }
    return tree;
}

double pssMegabytes(int root)
{
    static const QRegularExpression pss(QStringLiteral("^Pss:\\s+(\\d+) kB"),
                                        QRegularExpression::MultilineOption);
    double kilobytes = 0;
    for (int pid : processTree(root)) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (rollup.open(QIODevice::ReadOnly))
            kilobytes += pss.match(QString::fromLatin1(rollup.readAll())).captured(1).toDouble();
    }
    return kilobytes / 1024;
}

// Runs this program in mode until it says it is ready, lets it settle, and
// measures it with its engine.
double measured(const QString& mode, const QString& module)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {module, mode});
    if (!child.waitForReadyRead(engineWait) || !child.readAll().contains("ready"))
        return 0;
    QTest::qWait(2000);
    const double megabytes = pssMegabytes(int(child.processId()));
    child.kill();
    child.waitForFinished();
    return megabytes;
}

int memory(const QString& module, int runs)
{
    std::vector<double> editors;
    std::vector<double> blanks;
    for (int run = 0; run < runs; ++run) {
        const bool editorFirst = run % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == editorFirst)
                editors.push_back(measured(QStringLiteral("--editor"), module));
            else
                blanks.push_back(measured(QStringLiteral("--blank"), module));
        }
    }
    std::printf("editor with the preview: %.1f MB, Qt WebEngine showing a blank page: %.1f MB"
                " (PSS, medians of %d)\n",
                median(editors), median(blanks), runs);
    std::printf("editor memory with the preview / Qt WebEngine showing a blank page  %.2f\n",
                median(editors) / median(blanks));
    return 0;
}

void ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

int showEditor(const QString& module)
{
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    AppletDocument document;
    EditingState editing;
    Silent dialogs;
    NoShell shell;
    NoDialUp dialUp;
    PreviewModule preview(module);
    Services services{dialogs, shell, dialUp, preview};
    QuarnelWindows windows(document, editing, services);
    MainWindow& main = *windows.mainWindow();
    main.show();
    if (!QTest::qWaitFor([&] { return main.isEnabled(); }, engineWait))
        return 1;
    editing.folders.installedDataDirectory = QStringLiteral(QUARNEL_WEB_DIR);
    main.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    if (!QTest::qWaitFor([&] { return main.findChild<QWebEngineView*>() != nullptr; },
                         engineWait) ||
        !playerRuns(main.findChild<QWebEngineView*>()->page()))
        return 1;
    ready();
    return QApplication::exec();
}

int showBlank()
{
    QWebEngineProfile profile;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    view.resize(480, 360);
    view.show();
    bool loaded = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&] { loaded = true; });
    view.load(QUrl(QStringLiteral("about:blank")));
    if (!QTest::qWaitFor([&] { return loaded; }, engineWait))
        return 1;
    ready();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_preview MODULE [RUNS]\n");
        return 2;
    }
    // The editor runs in a folder of its own.
    const QString module = QFileInfo(arguments[1]).absoluteFilePath();
    if (arguments.value(2) == u"--editor")
        return showEditor(module);
    if (arguments.value(2) == u"--blank")
        return showBlank();
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 101;
    PreviewModule preview(module);
    PreviewEngine* engine = preview.engine();
    if (!engine) {
        std::fprintf(stderr, "bench_preview: %s\n", qPrintable(preview.whyNot()));
        return 1;
    }
    if (const int failed = roundTrips(*engine, runs))
        return failed;
    std::fflush(stdout);
    return memory(module, 5);
}
