// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExportRunner.h"

#include "page/PageReader.h"
#include "page/ShowExport.h"
#include "system/Failure.h"

#include "BuildSettings.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Ctrl+C, a hang-up or a termination ends the export as Cancel does: the
// signal is only noted in its handler, and the event loop acts on it.
class Interruption
{
public:
    // The handlers go in last, once the socket pair and its notifier exist, so a signal finds
    // somewhere to write. Where the pair cannot be made, nothing is installed and the signals keep
    // the effect they had.
    explicit Interruption(std::function<void()> interrupted)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(s_pipe[1], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                         [interrupted = std::move(interrupted)] {
                             // Takes one byte for each activation; a byte left by a further signal
                             // activates the notifier again.
                             char byte = 0;
                             [[maybe_unused]] const ssize_t read = ::read(s_pipe[1], &byte, 1);
                             interrupted();
                         });
        struct sigaction action = {};
        action.sa_handler = &Interruption::noted;
        ::sigemptyset(&action.sa_mask);
        // System calls that can be restarted then resume after the handler instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(signals); ++i)
            ::sigaction(signals[i], &action, &m_previous[i]);
    }

    ~Interruption()
    {
        // No notifier means the constructor gave up early, so there is nothing to restore or
        // close.
        if (!m_notifier)
            return;
        // The earlier handlers return before the sockets close, or a late signal would write to a
        // closed descriptor.
        for (std::size_t i = 0; i < std::size(signals); ++i)
            ::sigaction(signals[i], &m_previous[i], nullptr);
        m_notifier.reset();
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
    }

    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

private:
    // Runs in signal context, where only async-signal-safe calls such as write() are allowed; no
    // Qt call belongs here.
    static void noted(int)
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
    }

    static constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
    // Static because a signal handler is given no object to find them through. For that reason
    // only one Interruption may exist at a time.
    static inline int s_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(signals)] = {};
};

void tell(const QString& line)
{
    std::fprintf(stderr, "quarnel: %s\n", qPrintable(line));
}

// One line a second of the show, and the last frame's.
void tellProgress(int framesDone, int frameCount)
{
    // Were the rate 25 and the show 60 frames long, the lines would come at 25, 50 and 60.
    if (framesDone % ShowExport::framesPerSecond == 0 || framesDone == frameCount)
        tell(QStringLiteral("frame %1 of %2").arg(framesDone).arg(frameCount));
}

// Runs the export to its end in a local event loop and throws Failure for whatever goes wrong. The
// file's extension is checked first, before the page is read or a source made.
int runExport(const QString& file, const QString& page, Folders folders,
              const FrameSourceMaker& makeFrames)
{
    const std::optional<VideoType> type = videoTypeOfFile(file);
    if (!type)
        throw Failure(
            QStringLiteral("%1: give the file the extension .mp4, .webm or .webp").arg(file));
    const AppletDocument document = readPageFile(page);
    changeWorkingDirectory(folders, QFileInfo(page).absolutePath());
    if (!makeFrames)
        throw Failure(QStringLiteral("This Quarnel was built without the web engine that "
                                     "draws the show"));
    PageOptions options;
    options.alignmentSelected = !document.settings.alignment.isEmpty();
    options.homePageAddress = QString::fromUtf8(BuildSettings::homePageAddress);
    // Owns the sources, while the list below lends plain pointers to the export. Both are declared
    // before showExport and so outlive it. Growth of this vector moves the owners, not the
    // sources, so the pointers stay good.
    std::vector<std::unique_ptr<FrameSource>> frames;
    std::vector<FrameSource*> sources;
    for (int i = 0; i < ShowExport::sourcesWanted(); ++i)
        sources.push_back(frames.emplace_back(makeFrames(document, folders, options)).get());
    VideoSettings settings;
    settings.target = file;
    settings.type = *type;
    ShowExport showExport(sources, settings);
    QEventLoop loop;
    QString failure;
    QObject::connect(&showExport, &ShowExport::progressed, &tellProgress);
    QObject::connect(&showExport, &ShowExport::finished, &loop,
                     [&loop] { loop.exit(EXIT_SUCCESS); });
    QObject::connect(&showExport, &ShowExport::failed, &loop, [&](const QString& message) {
        failure = message;
        loop.exit(EXIT_FAILURE);
    });
    // Declared after all that its callback refers to, so it is destroyed first and the callback
    // never meets a dead object.
    const Interruption interruption([&] {
        showExport.cancel();
        // Set after cancel(), so this message replaces one that a failed signal may have left
        // during the call.
        failure = QStringLiteral("The export to %1 was interrupted").arg(file);
        loop.exit(EXIT_FAILURE);
    });
    // Started inside the loop, which a failure at once then ends.
    QTimer::singleShot(0, &showExport, &ShowExport::start);
    const int status = loop.exec();
    if (status != EXIT_SUCCESS)
        throw Failure(failure);
    return status;
}

} // namespace

int exportPageShow(const QString& file, const QString& page, Folders folders,
                   const FrameSourceMaker& makeFrames)
{
    // Turns a Failure into one line and a failing status; other exceptions pass through to the
    // caller.
    try {
        return runExport(file, page, std::move(folders), makeFrames);
    } catch (const Failure& failure) {
        tell(failure.message() + '.');
    }
    return EXIT_FAILURE;
}
