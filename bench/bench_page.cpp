// SPDX-License-Identifier: GPL-3.0-or-later
// Building the page, generating it into a real file, and writing the same
// bytes three ways: through the program's writer, through QSaveFile, and the
// floor of truncating, one write and one flush to disk. Then reading a page
// whose texts are as long as their edits hold, non-ASCII, against generating it.
#include "bench/Ratios.h"

#include "page/PageGenerator.h"
#include "page/PageReader.h"
#include "project/NumericRanges.h"
#include "system/FileWriter.h"
#include "tests/support/PageDoubles.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Shared by building and generating, so that both are measured on the same kind of page.
const PageOptions options{true, QStringLiteral("quarnel.example.org")};

// Slides are numbered from 1: records 1 to slides are filled here, and the rest keep what
// initialiseSlides gave them.
DocumentInFolder projectOf(int slides, const QString& directory)
{
    DocumentInFolder project;
    initialiseSlides(project.slides);
    project.workingDirectory = directory;
    project.settings.pageTitle = QStringLiteral("bench");
    project.settings.slideCount = QString::number(slides);
    project.settings.alignment = QStringLiteral("center");
    for (int n = 1; n <= slides; ++n) {
        SlideRecord& slide = project.slides[n];
        slide = {
            QStringLiteral("slide%1.gif").arg(n), "5", "10", "30", "3", {"1", "2", "3", "", ""}};
    }
    return project;
}

// Truncates the target in place, with no temporary file and no rename. The fsync belongs to the
// measured cost: without it the time would stop while the bytes were still in the kernel's cache.
void floorWrite(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The order matters: a failed open skips the write and the flush, and a write that stores
    // fewer bytes than asked counts as a failure.
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0)
        std::perror("floor write");
    ::close(fd);
}

// QSaveFile writes to a temporary file, and only commit() puts it in the target's place, so that a
// failure before then leaves the old target as it was.
void saveFileWrite(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::perror("QSaveFile write");
}

// Reads back what generatePage wrote for this project, so the page has to be generated first.
QByteArray pageBytes(const DocumentInFolder& project)
{
    QFile file(pageFilePath(project));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One slide whose free texts are as long as their edits hold, none of them
// plain ASCII for long: a mebibyte and more of references in the page.
DocumentInFolder longestTextsProject(const QString& directory)
{
    DocumentInFolder project = projectOf(1, directory);
    project.settings.pageTitle = QStringLiteral("text");
    // The size counts UTF-16 units, the emoji being two of them, which makes 13 for one pattern.
    // The division below drops the remainder: a limit of 100 would give 7 repeats, or 91 units.
    const QString pattern = QStringLiteral("Fête ça ✓ 🎉 ");
    // Whole repeats, so that no pair of surrogates is cut.
    const QString longest = pattern.repeated(TextLengths::freeText / pattern.size());
    AppletSettings& s = project.settings;
    for (QString* text : {&s.link, &s.fontSize, &s.fontColour, &s.fontStyle, &s.message})
        *text = longest;
    // Slide 1 is the only slide of this project, so its two texts join the five settings above:
    // seven long texts in the page.
    project.slides[1].backgroundImage = project.slides[1].colour = longest;
    return project;
}

// The lambdas keep a reference to the project and run only later, inside runWithRatios, so the
// caller must keep it alive until then. The page must also be on disk by that time: interleaving
// may run readPage/text before generatePage/text has written anything.
void registerTextPair(const DocumentInFolder& project, std::vector<Ratio>& ratios)
{
    repeated(benchmark::RegisterBenchmark("generatePage/text", [&project](auto& state) {
        NoView view;
        for (auto _ : state)
            generatePage(project, options, view);
    }));
    repeated(benchmark::RegisterBenchmark("readPage/text", [&project](auto& state) {
        // Loading the file comes before the loop, so that only the parsing is timed, not the disk.
        const QString fileName = pageFilePath(project);
        const QByteArray page = pageBytes(project);
        for (auto _ : state) {
            try {
                benchmark::DoNotOptimize(readPage(page, fileName));
            } catch (...) {
                // SkipWithError only marks the run as failed; a range-based loop over the state
                // has to be left explicitly.
                state.SkipWithError("the page does not read");
                break;
            }
        }
    }));
    ratios.push_back(
        {"readPage / generatePage, longest non-ASCII texts", "readPage/text", "generatePage/text"});
}

// Gives "writer/254" for "writer" and 254. Registration and ratios both build their names here,
// because a ratio whose name matches no benchmark finds no times and is not printed.
std::string name(const char* what, int slides)
{
    return std::string(what) + "/" + std::to_string(slides);
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    std::vector<Ratio> ratios;
    // The benchmarks hold references to the elements of these two maps until runWithRatios
    // returns, so the maps live outside the loop. Adding the entry for 254 slides does not move
    // the one for 1, as it could in a vector.
    std::map<int, DocumentInFolder> projects;
    std::map<int, QByteArray> bytes;
    for (int slides : {1, 254}) {
        DocumentInFolder& project = projects[slides] = projectOf(slides, dir.path());
        NoView view;
        // Generated once before any benchmark runs, so that pageBytes has a file to read and the
        // three writers get the bytes of a real page.
        generatePage(project, options, view);
        bytes[slides] = pageBytes(project);
        const QByteArray& page = bytes[slides];
        // Local to this pass of the loop, hence captured by value below, unlike the project and
        // the page. The three writers share this one target, so after the first write they replace
        // an existing file.
        const QString target = dir.filePath(QStringLiteral("copy%1.htm").arg(slides));

        repeated(benchmark::RegisterBenchmark(
            name("build lines", slides).c_str(), [&project](auto& state) {
                // Building alone: the lines are counted and dropped, which leaves out encoding and
                // disk. DoNotOptimize keeps the count, and with it the work, from being optimised
                // away.
                for (auto _ : state) {
                    int lines = 0;
                    buildPage(project, options, [&](PageTarget, QAnyStringView) { ++lines; });
                    benchmark::DoNotOptimize(lines);
                }
            }));
        repeated(benchmark::RegisterBenchmark(name("generatePage", slides).c_str(),
                                              [&project](auto& state) {
                                                  NoView view;
                                                  for (auto _ : state)
                                                      generatePage(project, options, view);
                                              }));
        repeated(benchmark::RegisterBenchmark(name("writer", slides).c_str(),
                                              [&page, target](auto& state) {
                                                  for (auto _ : state)
                                                      writeWholeFile(target, page);
                                              }));
        repeated(benchmark::RegisterBenchmark(name("QSaveFile", slides).c_str(),
                                              [&page, target](auto& state) {
                                                  for (auto _ : state)
                                                      saveFileWrite(target, page);
                                              }));
        repeated(benchmark::RegisterBenchmark(name("floor", slides).c_str(),
                                              [&page, target](auto& state) {
                                                  for (auto _ : state)
                                                      floorWrite(target, page);
                                              }));

        const std::string of = " at " + std::to_string(slides) + " slides";
        // The label reads "generatePage / floor at 254 slides" and the times come from
        // "generatePage/254" and "floor/254"; each ratio compares benchmarks of the same slide
        // count.
        ratios.push_back(
            {"generatePage / floor" + of, name("generatePage", slides), name("floor", slides)});
        ratios.push_back({"writer / floor" + of, name("writer", slides), name("floor", slides)});
        ratios.push_back(
            {"QSaveFile / floor" + of, name("QSaveFile", slides), name("floor", slides)});
        ratios.push_back(
            {"writer / QSaveFile" + of, name("writer", slides), name("QSaveFile", slides)});
    }
    const DocumentInFolder textProject = longestTextsProject(dir.path());
    NoView view;
    // Writes the page that readPage/text loads, whichever of the two text benchmarks happens to
    // run first.
    generatePage(textProject, options, view);
    registerTextPair(textProject, ratios);
    // The benchmarks run inside this call, while the projects, the bytes and the temporary
    // directory they use still exist.
    return runWithRatios(argc, argv, ratios);
}
