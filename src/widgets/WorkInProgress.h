// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <functional>

// Reports how many of the work's steps are done; callable on any thread.
using ProgressReport = std::function<void(int done)>;

// Runs work on a worker thread while a progress dialog over parent shows its
// steps done of total, with Cancel, which sets the flag work watches. The
// window's input waits meanwhile; its paints and the event loop go on. The
// dialog shows only where the work takes longer than a moment.
template <typename Result>
Result runInBackground(
    QWidget* parent, const QString& label, int total,
    const std::function<Result(const ProgressReport&, const std::atomic_bool& cancel)>& work)
{
    std::atomic_bool cancel = false;
    QProgressDialog progress(label, QStringLiteral("Cancel"), 0, total, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });
    const ProgressReport report = [&progress](int done) {
        QMetaObject::invokeMethod(
            &progress, [&progress, done] { progress.setValue(done); }, Qt::QueuedConnection);
    };
    QFutureWatcher<Result> watcher;
    QEventLoop waiting;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &waiting, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&] { return work(report, cancel); }));
    waiting.exec();
    return watcher.result();
}
