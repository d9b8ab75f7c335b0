# SPDX-License-Identifier: GPL-3.0-or-later
"""The exported show plays in a browser as the page plays it: quarnel
--export writes a page of the real generator to MP4, WebM and animated
WebP; headless Chromium (or Firefox ESR) decodes each, the videos in a
<video> element that plays to its end and seeks to chosen frames, the
picture through ImageDecoder, frame by frame; each frame equals the same
browser's drawing of the page at that time, loaded from file://, within
the codec's tolerance.

Usage: test_export_playback.py [--firefox] WRITE_PAGE QUARNEL QUARNEL_WEB_JS
Exits 77 where there is no such browser."""

import base64
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drivers"))
import test_web  # noqa: E402
from test_web import default_settings, slide  # noqa: E402

FRAMES_PER_SECOND = 30
# Odd both ways: H.264's copy is padded to 162 x 122.
SETTINGS = default_settings(width="161", height="121", slideCount="2", slideRate="1000",
                            message="Shared where no script runs", textSpeed="3", fontSize="18")
SLIDES = [slide(0, image="quadrants.png", colour="3", params=("10", "20")),
          slide(11, image="halves.gif", colour="6", params=("30",))]
SHOW_FRAMES = 2 * 1000 * FRAMES_PER_SECOND // 1000
# During each effect, after each, and the text moving on.
FRAMES = [1, 7, 22, 37, 44, 58]
# The mean difference of red, green and blue, at most: 3.4 to 4.6 measured
# in both browsers for H.264 at quality 20, VP9 at 32 and WebP at 80; a
# video read by another matrix than its own came out at 8.
TYPES = {"mp4": 6.0, "webm": 6.0, "webp": 6.0}

# The file's frames as the browser decodes them, each as RGBA in base64;
# the videos are played to their end first.
DECODE = """(async (name, bytes, type, frames, width, height) => {
  const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext("2d", { willReadFrequently: true });
  const pixels = () => {
    const rgba = ctx.getImageData(0, 0, width, height).data;
    let text = "";
    for (let i = 0; i < rgba.length; i += 0x8000) text += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const event = (target, name) => new Promise((resolve, reject) => {
    target.addEventListener(name, resolve, { once: true });
    target.addEventListener("error", () => reject(new Error(`${name}: ${target.error?.message}`)), { once: true });
  });
  if (type === "image/webp") {
    const decoder = new ImageDecoder({ data, type });
    await decoder.tracks.ready;
    const track = decoder.tracks.selectedTrack;
    const read = [];
    for (const index of frames) {
      const { image } = await decoder.decode({ frameIndex: index });
      ctx.drawImage(image, 0, 0);
      image.close();
      read.push(pixels());
    }
    return { frameCount: track.frameCount, animated: track.animated, width: width, frames: read };
  }
  const video = document.createElement("video");
  video.muted = true;
  video.src = URL.createObjectURL(new Blob([data], { type }));
  await event(video, "loadeddata");
  const played = event(video, "ended");
  await video.play();
  await played;
  const read = [];
  for (const index of frames) {
    const seeked = event(video, "seeked");
    video.currentTime = (index + 0.5) / %(fps)d;
    await seeked;
    ctx.drawImage(video, 0, 0);
    read.push(pixels());
  }
  return { width: video.videoWidth, height: video.videoHeight, duration: video.duration, frames: read };
})""" % {"fps": FRAMES_PER_SECOND}

MIME = {"mp4": "video/mp4", "webm": "video/webm", "webp": "image/webp"}


def export(quarnel, page_file, target):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", QTWEBENGINE_DISABLE_SANDBOX="1",
                       QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
    done = subprocess.run([quarnel, "--export", target, page_file], capture_output=True, text=True,
                          env=environment, timeout=300)
    if done.returncode != 0:
        raise AssertionError(f"quarnel --export failed: {done.stderr}")


# The page's canvas, drawn at a frame's time, from the screen: a page from
# file:// cannot read its own canvas back.
def player_frame(page, index):
    page.evaluate(f"quarnelWeb.players[0].drawAt({index * 1000 // FRAMES_PER_SECOND})", awaited=True)
    box = page.evaluate("(() => { const r = quarnelWeb.players[0].canvas.getBoundingClientRect();"
                        " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")
    return page.screenshot(box["x"], box["y"], box["width"], box["height"])


def mean_difference(decoded, width, drawn):
    total = 0
    for y in range(drawn.height):
        for x in range(drawn.width):
            i = (y * width + x) * 4
            total += sum(abs(a - b) for a, b in zip(decoded[i:i + 3], drawn.pixel(x, y)))
    return total / (drawn.width * drawn.height * 3)


def check_type(browser, folder, page_file, quarnel, drawn, extension, tolerance):
    target = os.path.join(folder.path, f"Show.{extension}")
    export(quarnel, page_file, target)
    with open(target, "rb") as f:
        bytes64 = base64.b64encode(f.read()).decode()
    page = browser.new_page()
    try:
        page.goto(test_web.file_url(os.path.join(folder.path, "blank.html")))
        width = 162 if extension == "mp4" else 161
        height = 122 if extension == "mp4" else 121
        read = page.evaluate(f"{DECODE}({extension!r}, {bytes64!r}, {MIME[extension]!r}, {FRAMES}, "
                             f"{width}, {height})", awaited=True)
    finally:
        page.release()
    if extension == "webp":
        if (read["frameCount"], read["animated"]) != (SHOW_FRAMES, True):
            raise AssertionError(f"the picture has {read['frameCount']} frames, animated {read['animated']}")
    else:
        if (read["width"], read["height"]) != (width, height):
            raise AssertionError(f"the video is {read['width']}x{read['height']}")
        if abs(read["duration"] - SHOW_FRAMES / FRAMES_PER_SECOND) > 1 / FRAMES_PER_SECOND:
            raise AssertionError(f"the video lasts {read['duration']} s")
    frames = [base64.b64decode(f) for f in read["frames"]]
    for k, index in enumerate(FRAMES):
        own = mean_difference(frames[k], width, drawn[index])
        other_index = FRAMES[(k + 1) % len(FRAMES)]
        other = mean_difference(frames[k], width, drawn[other_index])
        print(f"  {extension} frame {index}: {own:.2f}, against frame {other_index}: {other:.2f}")
        if own > tolerance or other <= 2 * own:
            raise AssertionError(f"{extension} frame {index} differs by {own:.2f} from the page's,"
                                 f" by {other:.2f} from frame {other_index}'s")


def main():
    args = sys.argv[1:]
    firefox = "--firefox" in args
    args = [a for a in args if a != "--firefox"]
    if len(args) != 3:
        print(__doc__)
        return 2
    write_page, quarnel, script = args
    browser, _ = test_web.start_browser(firefox)
    if browser is None:
        print(f"no {'firefox-esr' if firefox else 'chromium'}: skipped")
        return 77
    folder = test_web.Folder(write_page, script)
    failures = 0
    try:
        page_file = folder.write_page(SETTINGS, SLIDES)
        with open(os.path.join(folder.path, "blank.html"), "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html><title>Blank</title>")
        page = browser.new_page()
        try:
            page.goto(test_web.file_url(page_file))
            page.wait_for("window.quarnelWeb && quarnelWeb.players.length > 0")
            page.evaluate("quarnelWeb.players[0].ready", awaited=True)
            drawn = {index: player_frame(page, index) for index in FRAMES}
        finally:
            page.release()
        for extension, tolerance in TYPES.items():
            if not test_web.passes(extension, lambda: check_type(browser, folder, page_file, quarnel, drawn,
                                                                 extension, tolerance)):
                failures += 1
    finally:
        browser.close()
        folder.remove()
    print(f"{len(TYPES) - failures} of {len(TYPES)} passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
