# SPDX-License-Identifier: GPL-3.0-or-later
"""The editor's preview draws what a visitor's browser draws: for a table of
slides, the canvas of the preview module's offscreen show, read back through
its private origin, against headless Chromium's canvas of the same page of
the real generator, loaded from file://.

Usage: test_preview_pixels.py WRITE_PAGE PREVIEW_FRAMES MODULE QUARNEL_WEB_JS
Exits 77 where there is no Chromium."""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drivers"))
import cdp  # noqa: E402
import test_web  # noqa: E402
from test_web import default_settings, slide  # noqa: E402

# Two Chromiums of other versions draw the same canvas: each channel within
# this of the other, but for a few pixels of smoothing; text, which the two
# lay out with their own font machinery, differs along its glyphs' edges.
CHANNEL_TOLERANCE = 12
STRAY_SHARE = 0.01
STRAY_SHARE_WITH_TEXT = 0.03

# Each case: settings, slides, times drawn (ms from the show's start).
CASES = {
    "colour alone, no effect": (default_settings(), [slide(7, colour="8")], [0]),
    "picture on its colour": (default_settings(), [slide(7, image="quadrants.png", colour="3")], [0]),
    "large picture fitted": (default_settings(), [slide(7, image="large.png")], [0]),
    "waterbed steps": (default_settings(), [slide(0, image="quadrants.png", params=("10", "20"))],
                       [0, 90, 270]),
    "squish steps": (default_settings(), [slide(1, image="halves.gif", params=("40",))], [0, 120]),
    "spiral tap on a jpeg": (default_settings(), [slide(18, image="green.jpg", colour="5", params=("30",))],
                             [60, 240]),
    "second slide after the rate": (default_settings(slideCount="2", slideRate="500"),
                                    [slide(7, colour="4"), slide(7, image="halves.gif", colour="6")],
                                    [100, 600]),
    "text over the picture": (default_settings(message="Hello there", textSpeed="0", fontSize="20"),
                              [slide(7, image="quadrants.png")], [0]),
}


def compare(preview, browser, stray_share=STRAY_SHARE):
    if (preview.width, preview.height) != (browser.width, browser.height):
        return f"sizes {preview.width}x{preview.height} and {browser.width}x{browser.height}"
    stray = 0
    for y in range(browser.height):
        for x in range(browser.width):
            if any(abs(a - b) > CHANNEL_TOLERANCE for a, b in zip(preview.pixel(x, y), browser.pixel(x, y))):
                stray += 1
    share = stray / (browser.width * browser.height)
    return None if share <= stray_share else f"{share:.1%} of the pixels differ"


# A page from file:// has no origin its pictures share, so its canvas cannot
# be read: Chromium's drawing is taken from the screen.
def browser_frame(page, ms):
    page.evaluate(f"quarnelWeb.players[0].drawAt({ms})", awaited=True)
    box = page.evaluate("(() => { const r = quarnelWeb.players[0].canvas.getBoundingClientRect();"
                        " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")
    return page.screenshot(box["x"], box["y"], box["width"], box["height"])


def run_case(folder, page, frames_tool, module, settings, slides, times):
    page_file = folder.write_page(settings, slides)
    described = os.path.join(folder.root, "description.json")
    output = tempfile.mkdtemp(prefix="quarnel-frames-", dir=folder.root)
    done = subprocess.run([frames_tool, module, described, output] + [str(t) for t in times],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"preview_frames failed: {done.stderr}")
    page.goto(test_web.file_url(page_file))
    page.wait_for("window.quarnelWeb && quarnelWeb.players.length > 0")
    page.evaluate("quarnelWeb.players[0].ready", awaited=True)
    previews = {}
    for ms in times:
        with open(os.path.join(output, f"{ms}.png"), "rb") as f:
            previews[ms] = cdp.read_png(f.read())
        stray_share = STRAY_SHARE_WITH_TEXT if settings["message"] else STRAY_SHARE
        difference = compare(previews[ms], browser_frame(page, ms), stray_share)
        if difference:
            raise AssertionError(f"at {ms} ms: {difference}")
    # The comparison tells the frames of a case apart.
    if len(times) > 1 and compare(previews[times[0]], browser_frame(page, times[-1])) is None:
        raise AssertionError(f"the frames at {times[0]} and {times[-1]} ms compare equal")


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    write_page, frames_tool, module, script = sys.argv[1:]
    chromium = cdp.find_chromium()
    if chromium is None:
        print("no chromium: skipped")
        return 77
    browser = cdp.Browser(chromium)
    folder = test_web.Folder(write_page, script)
    failures = 0
    try:
        for name, (settings, slides, times) in CASES.items():
            page = browser.new_page()
            try:
                if not test_web.passes(name, lambda: run_case(folder, page, frames_tool, module, settings,
                                                              slides, times)):
                    failures += 1
            finally:
                page.release()
    finally:
        browser.close()
        folder.remove()
    print(f"{len(CASES) - failures} of {len(CASES)} passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
