// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page of a project described in JSON, with the real generator,
// for the browser player's tests. Usage: write_page DESCRIPTION.json
// The description: {"folder", "webPlayer", "settings": {field: text},
// "slides": [{field: text}], "preparePictures"}, fields named as in the
// project; with preparePictures the browser player's pictures are made as
// Make HTML makes them. Prints the page file's path.

#include "web/ProjectDescription.h"

#include "page/PageGenerator.h"
#include "page/WebPictures.h"
#include "support/TempDir.h"
#include "system/Failure.h"

#include "support/PageDoubles.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_page DESCRIPTION.json\n");
        return 2;
    }
    try {
        const QJsonObject description =
            QJsonDocument::fromJson(readBytes(QString::fromLocal8Bit(argv[1]))).object();
        const DocumentInFolder project = projectOf(description);
        const QString page = writePage(project, description[u"webPlayer"].toBool());
        if (description[u"preparePictures"].toBool()) {
            const std::atomic_bool cancel = false;
            const WebPictureOutcome outcome = prepareWebPictures(
                webPictureWork(project, project.workingDirectory), nullptr, cancel);
            for (const QString& failure : outcome.failures)
                std::fprintf(stderr, "write_page: %s\n", failure.toUtf8().constData());
        }
        std::printf("%s\n", page.toUtf8().constData());
        return 0;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "write_page: %s\n", failure.message().toUtf8().constData());
        return 1;
    }
}
