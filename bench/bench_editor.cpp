// SPDX-License-Identifier: GPL-3.0-or-later
// Make HTML with 254 slides through the real main window and its page view,
// against the generator alone into a view that only counts lines.
#include "bench/Ratios.h"

#include "system/DialUp.h"
#include "ui/QuarnelWindows.h"
#include "ui/main.h"
#include "widgets/FlatButton.h"
#include "widgets/Shell.h"
#include "widgets/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct CountingView : PageView
{
    int lines = 0;
    void clear() override { lines = 0; }
    void appendLine(QStringView) override { ++lines; }
};

struct Silent : UserDialogs
{
    void message(const QString&) override {}
    void information(const QString&) override {}
    void error(const QString& message) override { std::printf("error: %s\n", qPrintable(message)); }
    bool confirm(const QString&) override { return false; }
    std::optional<QString> openFile(FileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(FileDialog&) override { return std::nullopt; }
};

struct NoShell : Shell
{
    void open(const QString&) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    AppletProject project;
    Silent dialogs;
    NoShell shell;
    NoDialUp dialUp;
    Services services{dialogs, shell, dialUp};
    QuarnelWindows windows(project, services);
    Tmain_window& main = *windows.windows.main_window;
    main.show();
    if (!QTest::qWaitFor([&] { return main.isEnabled(); }))
        return 1;
    project.workingDirectory = dir.path();
    main.findChild<QLineEdit*>(QStringLiteral("A_numSlides_box"))->setText(QStringLiteral("254"));
    for (int n = 1; n <= 254; ++n)
        project.slides[n].effect = QStringLiteral("5");

    auto* makeHtml = main.findChild<FlatButton*>(QStringLiteral("ExplorerButton6"));
    repeated(benchmark::RegisterBenchmark("Make HTML through the window", [makeHtml](auto& state) {
        for (auto _ : state)
            makeHtml->click();
    }));

    // The project as the window's Make HTML left it.
    repeated(
        benchmark::RegisterBenchmark("generatePage into a counting view", [&project](auto& state) {
            const AppletProject alone = project;
            const PageOptions options{false, QStringLiteral("quarnel.example.org"), false};
            CountingView view;
            for (auto _ : state)
                generatePage(alone, options, view);
        }));
    return runWithRatios(argc, argv,
                         {{"window / generator", "Make HTML through the window",
                           "generatePage into a counting view"}});
}
