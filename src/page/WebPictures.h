// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/AppletDocument.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// The pictures the browser player shows in place of the slide images: each
// image scaled to fit the show, never enlarged, as WebP, at the applet's size
// and at twice it, for screens of a higher pixel ratio.
//
// They lie in the folder quarnel-web/ of the working directory, each named
// after the image, as the slide names it, and the size it was fitted into:
//
//     quarnel-web/sun.gif.640x480.webp     quarnel-web/sun.gif.1280x960.webp
//     quarnel-web/pictures/moon.jpg.640x480.webp   (an image in a subfolder)
//
// The size is the applet's as the browser player reads it (decimal digits;
// 320 × 240 where the page's width or height is not one), so that the player
// finds the picture from the image's name and the applet's size alone.
//
// The folder's index, quarnel-web/prepared.txt, has one line for each
// picture written: the size in bytes and the modification time in
// milliseconds since 1970 (UTC) of the image it was made from, then the
// picture's name within the folder, percent-encoded:
//
//     1234567 1766361600000 sun.gif.640x480.webp
//
// A picture is made again only when its image's size or time has changed. A
// file in the folder that the index does not name is someone else's and is
// never replaced; the source images are only read.
inline const QString webPicturesFolder = QStringLiteral("quarnel-web");
inline const QString webPicturesIndex = QStringLiteral("prepared.txt");

// The picture of image for a show of width × height, within the working
// directory: "quarnel-web/sun.gif.640x480.webp".
QString webPictureName(const QString& image, int width, int height);

// What is to be prepared: plain values, so the work can run on any thread.
struct WebPictureWork
{
    QString workingDirectory;
    // The images of the slides in use, each once, in slide order.
    QStringList images;
    // The applet's size as the browser player reads it.
    int width = 0;
    int height = 0;
};

// The work for the document as it stands in its working directory: the
// images of slides 1 to the slide count that the player can reach, and its size.
WebPictureWork webPictureWork(const AppletDocument& document, const QString& workingDirectory);

struct WebPictureOutcome
{
    // Pictures written, and pictures found up to date.
    int written = 0;
    int kept = 0;
    // One line per image that could not be prepared: "'sun.gif': reason".
    QStringList failures;
    // The cancel flag stopped the work before its end.
    bool cancelled = false;
};

// Called after each image with the images done and their total.
using WebPictureProgress = std::function<void(int done, int total)>;

// Writes the pictures of work that are missing or older than their image,
// each atomically (a temporary file renamed into place). An image that fails
// is named in the outcome with its reason and the others go on. Safe to call
// on a worker thread; stops before the next image once cancel is set.
WebPictureOutcome prepareWebPictures(const WebPictureWork& work, const WebPictureProgress& progress,
                                     const std::atomic_bool& cancel);
