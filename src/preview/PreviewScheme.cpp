// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewScheme.h"

#include "system/Failure.h"
#include "system/FileReader.h"

#include <QBuffer>
#include <QDir>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

// No slide image or player the preview serves comes near it.
constexpr qint64 largestFile = 256 * 1024 * 1024;

// A name inside the working directory, as the player asks for it: no
// absolute path, no "..", no empty part, no drive or scheme.
bool staysInside(const QString& name)
{
    if (name.isEmpty() || name.contains(u':') || name.contains(u'\\'))
        return false;
    // Empty parts are kept by split, so "/a.gif", "a//b.gif" and "a/" each yield one and fail.
    // "a/../b.gif" fails too, though it would end up inside the folder.
    const QStringList parts = name.split(u'/');
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.isEmpty() || part == u"." || part == u"..";
    });
}

QByteArray readFile(const QString& path, const QString& folder)
{
    // A Failure thrown while reading is caught in requestStarted, which refuses the request.
    FileReader reader(path, folder);
    return reader.readAll(largestFile);
}

void reply(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes)
{
    // The engine reads the buffer after this function has returned, so it cannot be a local
    // object; as a child of the job it is freed with it.
    auto* buffer = new QBuffer(job);
    buffer->setData(bytes);
    job->reply(type, buffer);
}

} // namespace

void registerPreviewScheme()
{
    // An unknown scheme comes back with an empty name. The check lets a second session be made
    // without registering the scheme twice.
    if (QWebEngineUrlScheme::schemeByName(previewScheme).name() == previewScheme)
        return;
    QWebEngineUrlScheme scheme(previewScheme);
    // With the Host syntax the host is part of the origin, which is what keeps pages on different
    // hosts apart.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void PreviewSchemeHandler::setContent(const QString& host, PreviewContent content)
{
    // Content already held for the host is replaced, so later requests get the new page and
    // images.
    m_contents.insert(host, std::move(content));
}

void PreviewSchemeHandler::removeContent(const QString& host)
{
    m_contents.remove(host);
}

QUrl PreviewSchemeHandler::pageUrl(const QString& host)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(previewScheme));
    url.setHost(host);
    // Must stay "/", the path for which requestStarted serves the page.
    url.setPath(QStringLiteral("/"));
    return url;
}

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // QUrl gives hosts in lower case, so the keys passed to setContent must be lower case as well,
    // as in "show1".
    const auto content = m_contents.constFind(url.host());
    // The end test must come before content is used below.
    if (job->requestMethod() != "GET" || content == m_contents.constEnd() || url.hasQuery())
        return refuse(job);
    // Decoding comes before the checks, so "%2e%2e" is judged as ".." and "my%20pic.gif" finds the
    // image "my pic.gif".
    const QString path = url.path(QUrl::FullyDecoded);
    if (path == u"/")
        return reply(job, "text/html", content->page);
    const QString name = path.mid(1);
    if (!path.startsWith(u'/') || !staysInside(name))
        return refuse(job);
    try {
        // Tested before the images, so when a player was found this name means the player, even if
        // a slide's image has the same name.
        if (name == u"quarnel-web.js" && !content->playerScript.isEmpty()) {
            const QString script = content->playerScript;
            return reply(job, "text/javascript", readFile(script, QFileInfo(script).path()));
        }
        // The match is exact, case included, and a file in the folder that no slide in use names
        // is refused.
        if (!content->images.contains(name))
            return refuse(job);
        const QString folder = content->workingDirectory;
        const QByteArray bytes = readFile(QDir(folder).filePath(name), folder);
        // Both name and contents are used to find the type.
        const QByteArray type =
            QMimeDatabase().mimeTypeForFileNameAndData(name, bytes).name().toLatin1();
        reply(job, type, bytes);
    } catch (const Failure&) {
        // A file that cannot be read looks to the page like one that does not exist.
        refuse(job);
    }
}

void PreviewSchemeHandler::refuse(QWebEngineUrlRequestJob* job)
{
    m_refused.append(job->requestUrl());
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

void PreviewRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (info.requestUrl().scheme() != QLatin1String(previewScheme))
        info.block(true);
}

QWebEngineProfile* makePreviewProfile(PreviewSchemeHandler& handler, PreviewRequestGuard& guard,
                                      QObject* parent)
{
    // A profile without a storage name is off the record.
    auto* profile = new QWebEngineProfile(parent);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    // The guard blocks requests of other schemes; the handler answers those of the preview's own.
    profile->setUrlRequestInterceptor(&guard);
    profile->installUrlSchemeHandler(previewScheme, &handler);
    return profile;
}
