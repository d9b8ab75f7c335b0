// SPDX-License-Identifier: GPL-3.0-or-later
// Make HTML through the real main window and its page view, against the
// generator alone into a view that only counts lines: 254 slides with the
// HTML tab hidden, as they are and with one value changed before each click;
// one slide with a scrolling text as long as its edit holds, ASCII and not,
// changed before each
// click, with the HTML tab visible and painted.
#include "bench/QuietServices.h"
#include "bench/Ratios.h"

#include "desktop/DialUp.h"
#include "desktop/Shell.h"
#include "project/NumericRanges.h"
#include "ui/MainWindow.h"
#include "ui/PreviewModule.h"
#include "ui/QuarnelWindows.h"
#include "widgets/FlatButton.h"
#include "widgets/UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct CountingView : PageView
{
    int lines = 0;
    void clear() override { lines = 0; }
    void appendLine(QStringView) override { ++lines; }
};

// A scrolling text as long as its edit holds; the two variants differ in the last.
QStringList longTexts(QChar letter)
{
    QString text(TextLengths::freeText, letter);
    QStringList variants{text, text};
    variants[1].back() = QLatin1Char('x');
    return variants;
}

class Bench
{
public:
    Bench(MainWindow& main, AppletDocument& document, EditingState& editing)
        : m_main(main), m_document(document), m_editing(editing),
          m_makeHtml(main.findChild<FlatButton*>(QStringLiteral("ExplorerButton6")))
    {
    }

    QLineEdit* edit(const char* name) const
    {
        return m_main.findChild<QLineEdit*>(QLatin1String(name));
    }

    // The form as a benchmark wants it, with "No text" checked for an empty
    // message; the click stores it into the project.
    void prepare(int slides, const QString& message, bool htmlTabVisible)
    {
        edit("A_numSlides_box")->setText(QString::number(slides));
        edit("A_text")->setText(message);
        m_main.findChild<QCheckBox*>(QStringLiteral("No_Text_Check"))
            ->setChecked(message.isEmpty());
        // The page of the applet alone, whatever the settings file says.
        m_main.findChild<QCheckBox*>(QStringLiteral("A_webPlayer"))->setChecked(false);
        auto* tabs = m_main.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        tabs->setCurrentIndex(htmlTabVisible ? tabs->count() - 1 : 0);
        makeHtml();
    }

    // Make HTML as the user sees it: the click, then the painting it causes.
    void makeHtml()
    {
        m_makeHtml->click();
        QCoreApplication::processEvents();
    }

    void window(const char* name, int slides, const QString& message, bool htmlTabVisible)
    {
        repeated(benchmark::RegisterBenchmark(name, [=, this](auto& state) {
            prepare(slides, message, htmlTabVisible);
            for (auto _ : state)
                makeHtml();
        }));
    }

    // Each click follows a change of one value in the form, made outside the
    // timing where the edit itself is slow to lay out a long text.
    void windowChanging(const char* name, int slides, const char* field, const QStringList& values,
                        bool htmlTabVisible)
    {
        repeated(benchmark::RegisterBenchmark(name, [=, this](auto& state) {
            prepare(slides, values[0], htmlTabVisible);
            QLineEdit* changed = edit(field);
            int next = 1;
            for (auto _ : state) {
                state.PauseTiming();
                changed->setText(values[next]);
                next = 1 - next;
                state.ResumeTiming();
                makeHtml();
            }
        }));
    }

    void generator(const char* name, int slides, const QString& message)
    {
        repeated(benchmark::RegisterBenchmark(name, [=, this](auto& state) {
            prepare(slides, message, false);
            const AppletDocument alone = m_document;
            const PageOptions options{false, QStringLiteral("quarnel.example.org")};
            CountingView view;
            for (auto _ : state)
                generatePage(alone, m_editing.folders.workingDirectory, options, view);
        }));
    }

private:
    MainWindow& m_main;
    AppletDocument& m_document;
    EditingState& m_editing;
    FlatButton* m_makeHtml;
};

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    AppletDocument document;
    EditingState editing;
    Silent dialogs;
    NoShell shell;
    NoDialUp dialUp;
    PreviewModule preview{QString()};
    Services services{dialogs, shell, dialUp, preview};
    QuarnelWindows windows(document, editing, services);
    MainWindow& main = *windows.mainWindow();
    main.show();
    if (!QTest::qWaitFor([&] { return main.isEnabled(); }))
        return 1;
    editing.folders.workingDirectory = dir.path();
    for (int n = 1; n <= 254; ++n)
        document.slides[n].effect = QStringLiteral("5");

    const QString noText;
    const QStringList ascii = longTexts(QLatin1Char('a'));
    const QStringList nonAscii = longTexts(QChar(0xe9));
    Bench bench(main, document, editing);
    bench.window("Make HTML through the window", 254, noText, false);
    bench.windowChanging("Make HTML through the window, one value changed", 254, "A_slideRate_box",
                         {QStringLiteral("3000"), QStringLiteral("3001")}, false);
    bench.generator("generatePage into a counting view", 254, noText);
    bench.windowChanging("Make HTML through the window, longest text", 1, "A_text", ascii, true);
    bench.generator("generatePage, longest text", 1, ascii[0]);
    bench.windowChanging("Make HTML through the window, longest non-ASCII text", 1, "A_text",
                         nonAscii, true);
    bench.generator("generatePage, longest non-ASCII text", 1, nonAscii[0]);
    return runWithRatios(
        argc, argv,
        {{"window / generator", "Make HTML through the window",
          "generatePage into a counting view"},
         {"window / generator, one value changed",
          "Make HTML through the window, one value changed", "generatePage into a counting view"},
         {"window / generator, longest text", "Make HTML through the window, longest text",
          "generatePage, longest text"},
         {"window / generator, longest non-ASCII text",
          "Make HTML through the window, longest non-ASCII text",
          "generatePage, longest non-ASCII text"}});
}
