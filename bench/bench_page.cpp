// Building the page, generating it into a real file, and a plain write of the
// same bytes with the same flush to disk.
#include "Timing.h"

#include "page/PageGenerator.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct NoView : PageView
{
    void clear() override {}
    void appendLine(const QString&) override {}
};

struct Editor : PageEditor
{
    void storeCurrentSlide() override {}
    bool alignmentSelected() const override { return true; }
    void enableTestTimer() override {}
};

AppletProject projectOf(int slides, const QString& directory)
{
    AppletProject project;
    initialiseSlides(project);
    project.workingDirectory = directory;
    project.settings.pageTitle = QStringLiteral("bench");
    project.settings.slideCount = QString::number(slides);
    project.settings.alignment = QStringLiteral("center");
    for (int n = 1; n <= slides; ++n) {
        SlideRecord& slide = project.slides[n];
        slide = {QStringLiteral("slide%1.gif").arg(n), "5", "10", "30", "3", "1", "2", "3", "", ""};
    }
    return project;
}

void plainWrite(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0)
        std::perror("baseline write");
    ::close(fd);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const int runs = 51;
    std::printf("%-8s %14s %16s %14s %8s\n", "slides", "build (us)", "generate (us)",
                "baseline (us)", "ratio");
    for (int slides : {1, 254}) {
        AppletProject project = projectOf(slides, dir.path());
        NoView view;
        Editor editor;
        const double build = medianMicroseconds(runs, [&] {
            int lines = 0;
            buildPage(project, true, QStringLiteral("quarnel.example.org"),
                      [&](PageTarget, const QString&) { ++lines; });
        });
        const double generate =
            medianMicroseconds(runs, [&] { generatePage(project, view, editor); });
        QFile file(dir.filePath("bench.htm"));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const double baseline =
            medianMicroseconds(runs, [&] { plainWrite(dir.filePath("baseline.htm"), bytes); });
        std::printf("%-8d %14.1f %16.1f %14.1f %8.2f\n", slides, build, generate, baseline,
                    generate / baseline);
    }
    return 0;
}
